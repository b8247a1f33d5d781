// A post-effect manager without a device over an effects file the test writes, in a working
// folder of its own, with the kernel clock stepping a fixed number of milliseconds per frame.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/PostEffects/PostEffect.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "support/CVarOverride.h"
#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace posteffectstest {

class PostEffectFixture : public ::testing::Test {
protected:
    PostEffectFixture()
    {
        // The first step after start-up or a skipped frame is a short one.
        tkx::g_Kernel->GetTimer()->Tick();
    }

    // The effects file holds the elements given (inside "Effects"); false when it did not load.
    bool Load(const std::string& elements)
    {
        m_folder.Write("data/PostEffects.xml", "<Effects>\n" + elements + "</Effects>\n");
        manager.reset();
        m_working.reset();
        m_working = std::make_unique<test::WorkingFolder>(m_folder.path());
        m_working->Register("data/PostEffects.xml");
        manager = std::make_unique<tkx::PostEffectManager>(nullptr);
        return manager->Initialize();
    }

    // One frame: the clock advances, the queue is carried out, the frame is rendered.
    void Frame(int milliseconds = kStep)
    {
        CVAR(timer_timestepvalue).SetInt(milliseconds, true);
        tkx::g_Kernel->GetTimer()->Tick();
        manager->ProcessRequests();
        manager->Render(false);
    }

    float Value(const char* name) const
    {
        float value = -12345.0f;
        EXPECT_TRUE(manager->GetParam(CStr(name), value)) << name;
        return value;
    }
    void Set(const char* name, float value) { ASSERT_TRUE(manager->SetParam(CStr(name), value)) << name; }
    bool Start(const char* name, float value = 0.0f, int step = 0)
    {
        return manager->StartEffect(CStr(name), value, step);
    }
    bool Running(const char* name) const { return manager->IsSequenceRunning(CStr(name)); }
    // The steps of the running effects, in list order.
    std::vector<int> Steps() const
    {
        std::vector<int> steps;
        for (const tkx::PostEffect* effect : manager->GetActiveEffects())
            steps.push_back(effect->GetStep());
        return steps;
    }

    static constexpr int kStep = 100;

private:
    test::CVarOverride m_fixed{CVAR(timer_fixedtimestep), "yes"};
    test::CVarOverride m_stepValue{CVAR(timer_timestepvalue), "100"};
    test::TempFolder m_folder;
    std::unique_ptr<test::WorkingFolder> m_working;

protected:
    std::unique_ptr<tkx::PostEffectManager> manager;
};

}  // namespace posteffectstest

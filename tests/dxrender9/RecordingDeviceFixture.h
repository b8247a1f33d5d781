// A render device on the recording backend: the test edits the adapter profile, then brings
// the device up with Create and Init3D and reads the calls the device made.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "dxrender9/CDevice.h"
#include "platform/d3d9gl/AdapterProfile.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/d3d9gl/RecordingDirect3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>
#include <vector>
#include <memory>

using test::Logged;

// The assertion text of the device's guard against calls from a thread other than the render
// thread.
inline constexpr const char* kRenderThreadGuardText =
    "!m_bThreadSafeGuardEnabled || !CVAR( mt_render_in_separate_thread ).GetB() || "
    "GetCurrentThreadId() == m_renderThreadId";

// The recorded text of a render-state call.
inline std::string State(uint32_t state, uint32_t value)
{
    return "SetRenderState(" + std::to_string(state) + "," + std::to_string(value) + ")";
}
inline std::string State(uint32_t state, int value) { return State(state, static_cast<uint32_t>(value)); }
inline std::string State(uint32_t state, float value) { return State(state, std::bit_cast<uint32_t>(value)); }

// The lines from the first one equal to first, count of them (fewer at the end).
inline std::vector<std::string> LinesFrom(const test::LogCapture& log, const std::string& first, size_t count)
{
    const std::vector<std::string> texts = log.texts();
    const auto begin = std::find(texts.begin(), texts.end(), first);
    const auto end = begin + std::min<ptrdiff_t>(ptrdiff_t(count), texts.end() - begin);
    return {begin, end};
}

class RecordingDeviceTest : public ::testing::Test {
protected:
    RecordingDeviceTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_profile.adapters[0].VendorId = 0x1234;
        m_profile.adapters[0].DeviceId = 0x5678;
        m_previousWindow = tkx::g_Kernel->GetEngineCfg()->m_mainWnd;
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = &m_window;
    }
    ~RecordingDeviceTest() override
    {
        if (m_device)
            m_device->Release();
        SetAdapterProfileOverride(nullptr);
        tkx::g_Kernel->GetEngineCfg()->m_mainWnd = m_previousWindow;
    }

    tkx::CDevice* NewDevice()
    {
        SetAdapterProfileOverride(&m_profile);
        m_device = static_cast<tkx::CDevice*>(tkx::CreateRenderDevice());
        m_device->AddRef();
        m_device->EnableThreadSafeGuard(false);
        return m_device;
    }
    // Create and Init3D on a new device, windowed at 256 x 256.
    bool Bring()
    {
        NewDevice();
        return m_device->Create() && m_device->Init3D();
    }
    testsupport::CallLog& Calls() { return m_backend.Log(); }

    std::unique_ptr<test::CVarOverride> Set(tkx::CVar& variable, const char* text)
    {
        return std::make_unique<test::CVarOverride>(variable, text);
    }

    testsupport::RecordingBackend m_backend;
    AdapterProfile m_profile = DefaultAdapterProfile();
    tkx::CDevice* m_device = nullptr;
    test::CVarOverride m_fullScreen{CVAR(r_fullScreen), "no"};
    test::CVarOverride m_width{CVAR(r_width), "256"};
    test::CVarOverride m_height{CVAR(r_height), "256"};
    test::CVarOverride m_separateThread{CVAR(mt_render_in_separate_thread), "no"};

private:
    int m_window = 0;
    void* m_previousWindow = nullptr;
};

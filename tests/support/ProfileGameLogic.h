// A game logic with the real profile manager for tests, made current while it lives (the classes
// it needs are registered meanwhile). Its profiles live in pathToProfiles, "data\profiles" below
// the working folder by default.
#pragma once
#include "Core/Kernel.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace test {

class ProfileGameLogic {
public:
    ProfileGameLogic()
    {
        for (tkx::Class* cl : {ai::ObjContainer::StaticClass(), ai::DynamicScene::StaticClass(),
                               ai::Profile::StaticClass(), ai::ProfileManager::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name)) {
                tkx::g_Kernel->RegisterClass(cl);
                m_registered.push_back(cl);
            }
        logic = std::make_unique<ai::GameLogic>();
        ai::g_GameLogic = logic.get();
    }
    ~ProfileGameLogic()
    {
        logic.reset();
        ai::g_GameLogic = nullptr;
        for (tkx::Class* cl : m_registered)
            tkx::g_Kernel->UnregisterClass(cl);
    }
    ProfileGameLogic(const ProfileGameLogic&) = delete;
    ProfileGameLogic& operator=(const ProfileGameLogic&) = delete;

    ai::ProfileManager& profiles() const { return *ai::GetProfileManager(); }
    // A new profile of the name, made current.
    void SelectNewProfile(const char* name) const
    {
        ASSERT_NE(profiles().CreateNewProfile(CStr(name)), nullptr);
        ASSERT_TRUE(profiles().SetCurProfile(CStr(name)));
    }

    std::unique_ptr<ai::GameLogic> logic;

private:
    std::vector<tkx::Class*> m_registered;
};

}  // namespace test

// The game application for the game's unit tests: made but never started (no window, device or
// sound of its own), with a root window, the recording interface manager the test holds, and the
// doubles a test lends it (a sound manager, a render device, a music server, the interface server,
// a video player, a window system, a world). It records
// the events it is sent and the mode requests it gets, runs a hook of the test on every main-loop
// pass and answers its message boxes as the test says. The fixture runs each
// test in a temporary working folder with the log captured.
#pragma once
#include "Core/Kernel.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/video/VideoPlayer.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/ProfileGameLogic.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/WorkingFolder.h"
#include "support/game/RecordingUiManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

struct SentEvent {
    int type;
    int i0;
    int i1;
    bool operator==(const SentEvent&) const = default;
};

class TestGame final : public CTessark3d {
public:
    TestGame() { m_rootWnd = CreateRootWindow(); }
    ~TestGame() override
    {
        m_device = nullptr;
        m_videoPlayer.reset();
        m_sound = nullptr;
        m_dataServers[kMusicServer] = nullptr;
        m_uiServer = nullptr;
    }

    bool CreateUiManager(IUiManager*& manager) override
    {
        if (useRegisteredUiManager)
            return CTessark3d::CreateUiManager(manager);
        manager = ui;
        if (manager)
            manager->AddRef();
        return uiMade;
    }
    bool ChangeMode(const tkx::ImpulseRecord& request) override
    {
        modeRequests.push_back(request.m_impulse);
        return CTessark3d::ChangeMode(request);
    }
    void OnLoopPass() override
    {
        if (onLoopPass)
            onLoopPass();
        CTessark3d::OnLoopPass();
    }
    int OnEvent(const tkx::ApplicationEvent& event) override
    {
        events.push_back({event.m_type, event.m_payload.i[0], event.m_payload.i[1]});
        received.push_back(event);
        return CTessark3d::OnEvent(event);
    }
    void StartPostEffect(const CStr& name, float value) override
    {
        if (recordPostEffects)
            postEffects.push_back({name.c_str(), value});
        else
            CTessark3d::StartPostEffect(name, value);
    }
    int ShowMsgBox(const CStr&, const CStr& text, int, bool) override
    {
        questions.push_back(text.c_str());
        if (onQuestion)
            onQuestion();
        return answer;
    }

    // Not owned: the test keeps the doubles.
    void UseSound(tkx::ISoundManager* sound) { m_sound = sound; }
    void UseDevice(tkx::IDevice* device) { m_device = device; }
    void UseMusicServer(DataServer* music) { m_dataServers[kMusicServer] = music; }
    void UseUiServer(tkx::GfxServer* server) { m_uiServer = server; }
    void UseVideoPlayer() { m_videoPlayer = std::make_unique<tkx::VideoPlayer>(*this); }
    // A window system with the window it made.
    void UseWindows(std::unique_ptr<platform::WindowSystem> windows, void* window)
    {
        m_windows = std::move(windows);
        m_window = window;
    }
    // A world holder, with a World in it when made is set.
    void UseWorld(bool made)
    {
        auto holder = std::make_unique<WorldHolder>(WorldServices{});
        if (made)
            holder->CreateWorld();
        SetWorldHolder(std::move(holder));
    }

    test::RecordingUiManager* ui = nullptr;
    bool uiMade = true;
    // The interface manager of the class registry, as in the game.
    bool useRegisteredUiManager = false;
    int answer = 2;
    std::vector<SentEvent> events;
    // The same events whole.
    std::vector<tkx::ApplicationEvent> received;
    // The impulses of the mode requests, in order.
    std::vector<int> modeRequests;
    // Runs at the start of every main-loop pass (a nested loop's too).
    std::function<void()> onLoopPass;
    std::vector<std::string> questions;
    std::function<void()> onQuestion;
    // With the flag the post effects started are recorded in place of starting them.
    bool recordPostEffects = false;
    std::vector<std::pair<std::string, float>> postEffects;
};

class GameTest : public ::testing::Test {
protected:
    GameTest()
    {
        testlog::Open();
        ui->AddRef();
        game.ui = ui;
    }
    ~GameTest() override
    {
        game.ui = nullptr;
        ui->Release();
        EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
    }

    // The media start-up in a folder without the game's data: only the post effects' failure is
    // asserted.
    bool StartMedia()
    {
        const bool started = game.InitMedia();
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_postEffect->Initialize()"});
        asserts.clear();
        return started;
    }

    test::TempFolder folder;
    test::WorkingFolder working{folder.path()};
    test::LogCapture log;
    test::RecordingUiManager* ui = new test::RecordingUiManager;
    TestGame game;
    // After the application, which installs its own handler.
    test::AssertRecorder asserts;
};

}  // namespace gametest

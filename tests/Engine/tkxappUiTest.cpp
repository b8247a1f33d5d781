// The application's interface: the root window and the server it makes at start-up, input
// through the application's event path to the windows, the once-a-frame preparation and update
// walk, and the shutdown's destroy-at-once switch and end of the interface.
#include "ApplicationDoubles.h"
#include "impulses/ImpulseTestDoubles.h"

#include "Core/timer/Timer.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ApplicationRootWnd.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/IUiDrawing.h"
#include "Engine/ui/IWndGfx.h"
#include "platform/Thread.h"

namespace apptest {
namespace {

using platform::WindowMessageKind;

// Records its input, its notifications and its updates.
class Probe final : public Wnd {
public:
    explicit Probe(std::vector<std::string>* log, bool* deleted = nullptr) : m_log(log), m_deleted(deleted) {}
    ~Probe() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    bool OnLeftButton(int state, const CVector2& point) override
    {
        m_log->push_back("left" + std::to_string(state));
        return Wnd::OnLeftButton(state, point);
    }
    bool OnKey(int key, int, bool down) override
    {
        m_log->push_back("key" + std::to_string(key) + (down ? "d" : "u"));
        return true;
    }
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override
    {
        m_log->push_back("event" + std::to_string(type) + " from " + std::to_string(senderId));
        return Wnd::OnEvent(sender, senderId, type, param);
    }
    bool Update(uint32_t now, int frameMs) override
    {
        updates.push_back(now);
        updateThreads.push_back(platform::CurrentThreadId());
        return Wnd::Update(now, frameMs);
    }
    std::vector<uint32_t> updates;
    std::vector<uint32_t> updateThreads;

private:
    std::vector<std::string>* m_log;
    bool* m_deleted;
};

// A game's root window: the engine's preparation, then the station's deferred work.
class GameRootWnd final : public ApplicationRootWnd {
public:
    explicit GameRootWnd(tkx::tkxApplication& application, std::vector<std::string>* log)
        : ApplicationRootWnd(application), m_log(log)
    {
    }
    void ProcessDeferred() override
    {
        m_log->push_back("deferred");
        ApplicationRootWnd::ProcessDeferred();
        WndStation::ProcessDeferred();
    }

private:
    std::vector<std::string>* m_log;
};

class ApplicationUi : public ApplicationTest {
protected:
    // One main-loop pass without the frame.
    void Pass(TestApplication& application)
    {
        application.PumpMessages();
        application.PollInput();
        application.DispatchEvents();
    }
    Probe* AddProbe(WndStation* root, const UiRect& rect, uint32_t style, int id)
    {
        auto* probe = new Probe(&log);
        probe->Create(CStr("probe"), style, rect, id);
        root->AddChild(probe);
        return probe;
    }
    std::vector<std::string> log;
};

TEST_F(ApplicationUi, StartUpMakesTheRootWindowAndTheServerAndRegistersTheWindowClass)
{
    TestApplication& application = Started();
    WndStation* root = application.GetRootWindow();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, GetWndStation());
    EXPECT_NE(nullptr, dynamic_cast<ApplicationRootWnd*>(root));
    ASSERT_NE(nullptr, application.GetUiServer());
    EXPECT_TRUE(application.GetUiServer()->IsReady());
    // The server draws the windows and the frame's interface, as one object.
    ASSERT_NE(nullptr, root->GetGfx());
    EXPECT_EQ(dynamic_cast<tkx::IUiDrawing*>(root->GetGfx()), application.GetUiDrawing());
    // The application's mouse (100, 100) in interface units on the 1024 x 768 screen.
    EXPECT_FLOAT_EQ(100.0f, root->GetMousePos().x);
    EXPECT_FLOAT_EQ(100.0f, root->GetMousePos().y);

    for (const char* className : {"Wnd", "ButtonWnd", "CheckWnd", "GlyphButton", "ModalWnd"}) {
        Object* made = tkx::g_Kernel->New(className);
        EXPECT_NE(nullptr, dynamic_cast<Wnd*>(made)) << className;
        delete made;
    }
}

TEST_F(ApplicationUi, InputTheApplicationDoesNotTakeReachesTheWindows)
{
    TestApplication& application = Started();
    WndStation* root = application.GetRootWindow();
    Probe* parent = AddProbe(root, {100, 100, 400, 300}, Wnd::kDefaultStyle, 1);
    auto* button = new Probe(&log);
    button->Create(CStr("button"), Wnd::kDefaultStyle, {50, 50, 100, 40}, 7);
    parent->AddChild(button);

    // The system cursor over the button, then a press and a release of the left button.
    WindowMessage move = Message(WindowMessageKind::MouseMove);
    move.x = 200;
    move.y = 170;
    application.windows->messages.push_back(move);
    Pass(application);
    application.input->buttons = 1;
    Pass(application);
    EXPECT_NE(0, button->GetPressed()) << "pressed while held";
    application.input->buttons = 0;
    Pass(application);
    // The notifications (mouse enter, click) are queued and reach the parent on the next pass.
    Pass(application);
    EXPECT_EQ((std::vector<std::string>{"event7 from 7", "left1", "left0", "event1 from 7"}), log);

    log.clear();
    root->SetFocus(button);
    application.input->keys.push_back({'a', 30, 1});
    Pass(application);
    EXPECT_EQ((std::vector<std::string>{"key97d"}), log);
}

// The key bindings the application holds hear the input the windows leave, in the binding
// table of the application's control mode.
TEST_F(ApplicationUi, InputReachesTheApplicationsKeyBindings)
{
    TestApplication& application = Started();
    auto* impulses = new test::TestImpulse;
    application.SetImpulses(impulses);
    ASSERT_EQ(impulses->Init(), 1);
    ASSERT_EQ(impulses->BindKey1("CS_VEHICLE", "KEY_A", "IM_FWD"), 1);
    application.controlMode = 0;
    application.input->keys.push_back({'a', 30, 1});
    Pass(application);
    EXPECT_EQ(impulses->TakeSwitches(), std::vector<std::string>{"IM_FWD+"});
    application.DoneImpulses();
    EXPECT_EQ(application.GetImpulses(), nullptr);
}

TEST_F(ApplicationUi, EveryFramePreparesAndUpdatesTheWindowsOnTheMainThread)
{
    TestApplication& application = Make();
    application.makeRootWindow = [this](tkx::tkxApplication& app) { return new GameRootWnd(app, &log); };
    ASSERT_TRUE(application.init(CStr(Config().c_str()), nullptr, CStr()));
    application.SendEvent(tkx::AE_ACTIVATE, 1);
    WndStation* root = application.GetRootWindow();
    Probe* probe = AddProbe(root, {0, 0, 10, 10}, Wnd::kDefaultStyle, 1);
    bool deleted = false;
    root->DeleteLater(new Probe(&log, &deleted));

    ASSERT_TRUE(application.Frame());
    EXPECT_EQ((std::vector<std::string>{"deferred"}), log);
    EXPECT_TRUE(deleted);
    ASSERT_EQ(1u, probe->updates.size());
    EXPECT_EQ(tkx::g_Kernel->GetTimer()->GetRealFrameStart(), probe->updates[0]);

    // Drawing on the render thread: the update walk still runs here, before the hand-over.
    CVAR(mt_render_in_separate_thread).SetInt(1, true);
    CVAR(mt_allow_render_in_separate_thread).SetInt(1, true);
    application.SetSystemCursor(false);
    ASSERT_TRUE(application.Frame());
    tkx::WaitForRenderThread();
    ASSERT_EQ(2u, probe->updateThreads.size());
    EXPECT_EQ(platform::CurrentThreadId(), probe->updateThreads[1]);
    EXPECT_EQ(tkx::g_Kernel->GetTimer()->GetRealFrameStart(), probe->updates[1]);
    application.Shutdown();
}

TEST_F(ApplicationUi, ShutdownDeletesAtOnceThenEndsTheInterface)
{
    TestApplication& application = Started();
    WndStation* root = application.GetRootWindow();
    bool childDeleted = false, laterDeleted = false;
    root->AddChild(new Probe(&log, &childDeleted));
    application.onDoneMedia = [&] {
        root->DeleteLater(new Probe(&log, &laterDeleted));
        EXPECT_TRUE(laterDeleted) << "deleted while the game releases its media";
    };
    application.Shutdown();
    EXPECT_TRUE(laterDeleted);
    EXPECT_TRUE(childDeleted);
    EXPECT_EQ(nullptr, root->GetFirstChild());
    EXPECT_EQ(nullptr, application.GetUiServer());
    EXPECT_EQ(nullptr, application.GetUiDrawing());
}

}  // namespace
}  // namespace apptest

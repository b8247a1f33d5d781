// Mouse input from SDL through the headless application (its window system, input device and
// event queue) to a window of the interface: pressing shows the window pressed and releasing
// gives its parent the click notification.
#include "ApplicationDoubles.h"

#include "Engine/ui/WndStation.h"
#include "support/GlTestEnvironment.h"
#include "support/HeadlessApplication.h"
#include "support/MouseEvents.h"

#include <SDL.h>

namespace apptest {
namespace {

// A quarter of the 1024 x 768 interface screen on each axis, so one window pixel covers four
// interface units both ways.
constexpr int kWidth = 256, kHeight = 192;

class SdlApplication final : public testsupport::HeadlessApplication {
public:
    SdlApplication() : HeadlessApplication("Skidrail.log") {}

protected:
    bool LogSystemInfo() override { return true; }
    void Sleep(unsigned) override {}
};

// Keeps the notifications it receives.
class Panel final : public Wnd {
public:
    // The pair is stored before the base class handles the event, so it is kept whatever
    // Wnd::OnEvent returns.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override
    {
        notifications.push_back({senderId, type});
        return Wnd::OnEvent(sender, senderId, type, param);
    }
    std::vector<std::pair<int, int>> notifications;
};

class ApplicationUiInput : public ApplicationTest {
protected:
    // A failed assertion leaves only this helper, and the test body goes on. m_windowId must be
    // set first, because each event carries it.
    void Push(Uint32 type, int x, int y, Uint8 button = 0)
    {
        ASSERT_EQ(1, testsupport::PushMouseEvent(m_windowId, type, x, y, button)) << SDL_GetError();
    }
    // One pass of the main loop with its frame.
    void Pass(SdlApplication& application)
    {
        application.PumpMessages();
        application.PollInput();
        // Dispatching follows pumping and polling so that input gathered in this pass reaches the
        // windows before its frame. Notifications the windows queue meanwhile wait for the next
        // pass.
        application.DispatchEvents();
        application.Frame();
    }
    Uint32 m_windowId = 0;
};

TEST_F(ApplicationUiInput, SdlMouseClickReachesANotifyingWindow)
{
    // The final 0 keeps a driver already chosen in the environment. The call has to precede init,
    // since SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    UseRepositoryDecalShaders();
    SdlApplication application;
    const std::string config = m_folder.Write(
        "config.cfg", "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<config r_fullScreen=\"no\" "
                      "r_width=\"" + std::to_string(kWidth) + "\" r_height=\"" + std::to_string(kHeight) + "\" />\n");
    const bool started = application.init(CStr(config.c_str()), nullptr, CStr());
    REQUIRE_GL(started && application.GetDevice(), "application start-up");
    testsupport::PinLoadedLibraries();
    ASSERT_NE(nullptr, application.GetInput());
    m_windowId = SDL_GetWindowID(static_cast<SDL_Window*>(application.GetWindowHandle()));
    application.SendEvent(tkx::AE_ACTIVATE, 1);

    WndStation* root = application.GetRootWindow();
    ASSERT_NE(nullptr, root);
    auto* panel = new Panel;
    // Rectangles are relative to the parent: the panel starts at (128, 96), and the button's own
    // (128, 96) puts it at (256, 192) on the interface screen.
    panel->Create(CStr("panel"), Wnd::kDefaultStyle, {128, 96, 512, 384}, 1);
    root->AddChild(panel);
    auto* button = new Wnd;
    button->Create(CStr("button"), Wnd::kDefaultStyle, {128, 96, 256, 192}, 7);
    panel->AddChild(button);

    // Pixel (96, 72) is (384, 288) on the interface screen: inside the button (256..512 x 192..384).
    const int x = kWidth * 3 / 8, y = kHeight * 3 / 8;
    // The move comes first to make the button the cursor window, which also causes the enter
    // notification expected below.
    Push(SDL_MOUSEMOTION, x, y);
    Pass(application);
    EXPECT_EQ(button, root->GetCursorWindow());
    Push(SDL_MOUSEBUTTONDOWN, x, y, SDL_BUTTON_LEFT);
    Pass(application);
    EXPECT_NE(0, button->GetPressed()) << "pressed while the button is held";
    Push(SDL_MOUSEBUTTONUP, x, y, SDL_BUTTON_LEFT);
    Pass(application);
    // The release queues the click during the first pass, and this second one delivers it to the
    // panel.
    Pass(application);
    EXPECT_EQ(0, button->GetPressed());
    // The whole list is compared, so a notification sent by the press, or a second click, would
    // fail here.
    const std::vector<std::pair<int, int>> expected{{7, WE_MOUSE_ENTER}, {7, WE_CLICK}};
    EXPECT_EQ(expected, panel->notifications);
    application.Shutdown();
}

}  // namespace
}  // namespace apptest

// A small window tree in the headless application: nested panes and a button with a tooltip.
// SDL mouse events are pushed into the application's window; the program prints each event
// the windows receive as the station routes them, then the tree with its rectangles, hover and
// focus. Run with SDL_VIDEODRIVER=offscreen.
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ApplicationRootWnd.h"
#include "platform/MonotonicClock.h"
#include "support/TempFolder.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 512, kHeight = 384;

class DemoApplication final : public tkx::tkxApplication {
public:
    DemoApplication() : tkxApplication("ui_tree_demo.log") {}
    bool InitMedia() override { return true; }
    void DoneMedia() override {}
    void RenderDebugInfo(bool) override {}
    void UpdateGame() override {}
    void OnLoopPass() override {}

protected:
    // The game's form of the root window: the station's deferred work runs every frame.
    class Root final : public ApplicationRootWnd {
    public:
        using ApplicationRootWnd::ApplicationRootWnd;
        void ProcessDeferred() override
        {
            ApplicationRootWnd::ProcessDeferred();
            WndStation::ProcessDeferred();
        }
    };
    WndStation* CreateRootWindow() override { return new Root(*this); }
    void InstallCrashHandler() override {}
    void RemoveCrashHandler() override {}
};

const char* NotificationName(int type)
{
    static const char* const names[] = {"?", "click", "right click", "middle click", "double click",
                                        "changed", "changing", "mouse enter", "mouse leave"};
    return type >= 0 && type <= WE_MOUSE_LEAVE ? names[type] : "?";
}

// A pane that prints what reaches it.
class LoggingWnd final : public Wnd {
public:
    bool OnMouseEnter() override
    {
        std::printf("  %-8s mouse enter\n", GetCaption().c_str());
        return Wnd::OnMouseEnter();
    }
    bool OnMouseLeave() override
    {
        std::printf("  %-8s mouse leave\n", GetCaption().c_str());
        return Wnd::OnMouseLeave();
    }
    bool OnLeftButton(int state, const CVector2& point) override
    {
        std::printf("  %-8s left button %s at (%.0f, %.0f)\n", GetCaption().c_str(), state & 1 ? "down" : "up",
                    point.x, point.y);
        return Wnd::OnLeftButton(state, point);
    }
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override
    {
        std::printf("  %-8s notification (event 40) from %s: %s\n", GetCaption().c_str(),
                    sender->GetCaption().c_str(), NotificationName(type));
        return Wnd::OnEvent(sender, senderId, type, param);
    }
};

Wnd* AddWindow(Wnd* parent, const char* caption, const UiRect& rect, int id, const char* tip = nullptr)
{
    auto* window = new LoggingWnd;
    window->Create(CStr(caption), Wnd::kDefaultStyle, rect, id);
    if (tip) {
        const CStr text(tip);
        window->SetParam(Wnd::kTooltipParam, &text);
    }
    parent->AddChild(window);
    return window;
}

void PrintTree(const WndStation& root, const Wnd* window, int depth)
{
    const UiRect r = window->GetRect();
    std::printf("%*s%s \"%s\" id %d serial %d at (%.0f, %.0f) %.0f x %.0f%s%s%s\n", depth * 2, "",
                window->GetClass()->m_name, window->GetCaption().c_str(), window->GetId(), window->GetSerial(), r.x,
                r.y, r.width, r.height, window->IsVisible() ? "" : " hidden",
                window == root.GetCursorWindow() ? " [hover]" : "", window == root.GetFocus() ? " [focus]" : "");
    for (Object* child = window->GetFirstChild(); child; child = child->GetNextSibling())
        if (const Wnd* wnd = dynamic_cast<const Wnd*>(child))
            PrintTree(root, wnd, depth + 1);
}

void Push(Uint32 windowId, Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = 1;
    } else {
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

// Main-loop passes for about the given time.
void RunFor(DemoApplication& application, int milliseconds)
{
    const uint32_t end = platform::MonotonicMilliseconds() + uint32_t(milliseconds);
    do {
        application.PumpMessages();
        application.PollInput();
        application.DispatchEvents();
        application.Frame();
        SDL_Delay(10);
    } while (platform::MonotonicMilliseconds() < end);
}

}  // namespace

int main()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    test::TempFolder folder;
    const std::string config = folder.Write(
        "config.cfg", "<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<config r_fullScreen=\"no\" r_width=\"" +
                          std::to_string(kWidth) + "\" r_height=\"" + std::to_string(kHeight) + "\" />\n");
    DemoApplication application;
    if (!application.init(CStr(config.c_str()), nullptr, CStr())) {
        std::fprintf(stderr, "ui_tree_demo: the application did not start (see ui_tree_demo.log)\n");
        return 1;
    }
    const Uint32 windowId = SDL_GetWindowID(static_cast<SDL_Window*>(application.GetWindowHandle()));
    application.SendEvent(tkx::AE_ACTIVATE, 1);
    WndStation* root = application.GetRootWindow();

    Wnd* outer = AddWindow(root, "outer", {100, 100, 600, 400}, 1);
    Wnd* inner = AddWindow(outer, "inner", {50, 50, 400, 250}, 2);
    AddWindow(inner, "button", {100, 100, 160, 60}, 3, "Press to fire");
    AddWindow(outer, "side", {460, 50, 120, 300}, 4);

    // Interface units are pixels x 2 on this 512 x 384 window: the button covers pixels (125..205, 125..155).
    std::printf("move over the button, wait for its tooltip:\n");
    Push(windowId, SDL_MOUSEMOTION, 180, 140);
    RunFor(application, 700);
    std::printf("  tooltip %s; window tree:\n", root->GetTooltipOwner() ? "shown" : "not shown");
    PrintTree(*root, root, 1);
    std::printf("click the button:\n");
    Push(windowId, SDL_MOUSEBUTTONDOWN, 180, 140);
    RunFor(application, 50);
    Push(windowId, SDL_MOUSEBUTTONUP, 180, 140);
    RunFor(application, 50);
    std::printf("move to the side pane:\n");
    Push(windowId, SDL_MOUSEMOTION, 300, 150);
    RunFor(application, 50);

    std::printf("window tree:\n");
    PrintTree(*root, root, 1);
    std::printf("shutdown:\n");
    application.Shutdown();
    return 0;
}

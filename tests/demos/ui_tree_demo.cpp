// ui_tree_demo [GAME_FOLDER] [OUT.png]
//
// A small window tree in the headless application: nested panes and a button with a tooltip.
// SDL mouse events are pushed into the application's window; the program prints each event
// the windows receive as the station routes them, then the tree with its rectangles, hover and
// focus. Once the tooltip shows, the application draws the sprite cursor and a pushed SysRq key
// has it save its screenshot (screenNNNNN.tga in the game folder, default build/game, where
// texgen wrote the theme and cursor textures), which goes to OUT.png (default
// build/screens/ui_tree_demo.png, relative to the start folder). Run with
// SDL_VIDEODRIVER=offscreen (and LIBGL_ALWAYS_SOFTWARE=1 without a GPU).
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/file/FileServer.h"
#include "Core/timer/Timer.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ApplicationRootWnd.h"
#include "platform/MonotonicClock.h"
#include "support/HeadlessApplication.h"
#include "support/MouseEvents.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 512, kHeight = 384;

class DemoApplication final : public testsupport::HeadlessApplication {
public:
    DemoApplication() : HeadlessApplication("ui_tree_demo.log") {}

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
    testsupport::PushMouseEvent(windowId, type, x, y, SDL_BUTTON_LEFT);
}

void PushKey(Uint32 windowId, Uint32 type, SDL_Scancode code)
{
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&event);
}

// The newest "screenNNNNN.tga" of the working folder, empty when there is none.
std::string NewestScreenshot()
{
    std::string newest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 15 && name.rfind("screen", 0) == 0 && name.ends_with(".tga") && name > newest)
            newest = name;
    }
    return newest;
}

// The application's TGA screenshot as a PNG; the TGA is removed.
bool ConvertScreenshot(const std::string& tga, const std::string& png)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(tga.c_str(), &width, &height, &channels, 3);
    if (!pixels)
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(png).parent_path(), error);
    const bool written = stbi_write_png(png.c_str(), width, height, 3, pixels, width * 3) != 0;
    stbi_image_free(pixels);
    std::filesystem::remove(tga, error);
    return written;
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

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string game = argc > 1 ? argv[1] : "build/game";
    std::string out = argc > 2 ? argv[2] : "build/screens/ui_tree_demo.png";
    std::error_code error;
    out = std::filesystem::absolute(out, error).string();
    std::filesystem::current_path(game, error);
    if (error) {
        std::fprintf(stderr, "ui_tree_demo: cannot use the game folder %s: %s\n", game.c_str(), error.message().c_str());
        return 2;
    }
    // The kernel listed the start folder's data: list the game folder's instead.
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    files->Reset(R"(data\datasources.txt)");
    files->SetRoot(std::filesystem::current_path(error).c_str());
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
    // The sprite cursor stays where the system cursor was.
    application.SetSystemCursor(false);
    const std::string before = NewestScreenshot();
    PushKey(windowId, SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN);
    RunFor(application, 50);
    PushKey(windowId, SDL_KEYUP, SDL_SCANCODE_PRINTSCREEN);
    RunFor(application, 50);
    const std::string shot = NewestScreenshot();
    const bool saved = shot != before && !shot.empty() && ConvertScreenshot(shot, out);
    std::printf("screenshot %s: %s\n", saved ? "written" : "failed", out.c_str());
    application.SetSystemCursor(true);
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
    return saved ? 0 : 1;
}

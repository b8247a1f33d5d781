// The window system over SDL2. One SDL event may stand for two desktop messages (a focus change
// activates the application and sets the cursor again), so translated messages wait in a small
// queue of their own before the next SDL event is read.
#include "platform/input/SdlInputEvent.h"
#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>
#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// A message of the kind, every other field at its default.
WindowMessage MessageOf(WindowMessageKind kind)
{
    WindowMessage message;
    message.kind = kind;
    return message;
}

// Both requests travel under one registered SDL event type; this code in the event's user data
// tells them apart.
enum PostedCode : Sint32 { POSTED_CLOSE = 1, POSTED_DESTROY = 2 };

SDL_Window* Sdl(void* window)
{
    return static_cast<SDL_Window*>(window);
}

// Every window a window system made and hasn't destroyed: ClientToScreen answers for these only.
std::mutex g_liveWindowsLock;
std::vector<SDL_Window*> g_liveWindows;

// A window is added after its creation and must be taken out before SDL destroys it, so that the
// list never holds a dead pointer.
void SetLive(SDL_Window* window, bool live)
{
    std::lock_guard<std::mutex> lock(g_liveWindowsLock);
    if (live)
        g_liveWindows.push_back(window);
    else
        g_liveWindows.erase(std::remove(g_liveWindows.begin(), g_liveWindows.end(), window), g_liveWindows.end());
}

// SDL gives a null driver name while its video is not started; that counts as not headless.
bool HeadlessDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Messages pass through two queues. Post and PostQuit push into SDL's own queue; PeekMessage and
// WaitMessage draw events from there through Translate into m_pending and hand out its front.
// Activation writes to m_pending directly.
class SdlWindowSystem final : public WindowSystem {
public:
    // The event type is reserved at run time, so the posted events can't be mistaken for SDL's own
    // or for those of another part of the program that registers its types.
    SdlWindowSystem() : m_postedType(SDL_RegisterEvents(1)) {}

    ~SdlWindowSystem() override
    {
        // Windows hidden by DestroyWindow are still in m_windows, so this loop is where they are
        // really freed. It has to run before the video subsystem is shut down.
        for (SDL_Window* window : m_windows) {
            SetLive(window, false);
            SDL_DestroyWindow(window);
        }
        // Balances the SDL_InitSubSystem call in CreateWindowSystem; SDL counts these calls for
        // each subsystem.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void* CreateMainWindow(const char* title, int width, int height, bool fullscreen) override
    {
        // SDL needs the OpenGL flag at creation for a GL context to be made on the window later.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
        flags |= fullscreen ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_RESIZABLE;
        SDL_Window* window =
            SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
        if (!window)
            return nullptr;
        m_windows.push_back(window);
        SetLive(window, true);
        SDL_DisableScreenSaver();
        // Without a window manager (offscreen and dummy drivers) no window ever gets the focus:
        // the application is active from the start, as a shown desktop window would be.
        if (HeadlessDriver())
            Activation(true);
        return window;
    }

    void DestroyWindow(void* window) override
    {
        SDL_HideWindow(Sdl(window));
        // The message goes behind the events SDL already holds, so the caller meets it in a later
        // PeekMessage or WaitMessage and not during this call.
        Post(POSTED_DESTROY);
    }

    bool SetWindowStyle(void* window, bool fullscreen) override
    {
        // The one step here that reports failure. It comes first, so a refused mode change leaves
        // border and resizing as they were.
        if (SDL_SetWindowFullscreen(Sdl(window), fullscreen ? SDL_WINDOW_FULLSCREEN : 0) != 0)
            return false;
        SDL_SetWindowBordered(Sdl(window), fullscreen ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowResizable(Sdl(window), fullscreen ? SDL_FALSE : SDL_TRUE);
        return true;
    }

    bool PlaceWindow(void* window, int left, int top, int width, int height) override
    {
        // SDL's size and position calls return nothing, so a bad size is caught here, and
        // SDL_SetError makes LastError give the reason.
        if (width <= 0 || height <= 0) {
            SDL_SetError("window size %d x %d", width, height);
            return false;
        }
        SDL_SetWindowSize(Sdl(window), width, height);
        SDL_SetWindowPosition(Sdl(window), left, top);
        return true;
    }

    void ShowWindow(void* window) override { SDL_ShowWindow(Sdl(window)); }

    bool SetWindowIcon(void* window, const void* imageBytes, size_t size) override
    {
        const auto* bytes = static_cast<const stbi_uc*>(imageBytes);
        int width = 0, height = 0, channels = 0;
        // The length is checked before it is narrowed to the int that stb_image takes. stbi_info
        // reads only the image's header, so an oversized picture is refused before its pixels are
        // decoded.
        if (!bytes || size > size_t(INT_MAX) || !stbi_info_from_memory(bytes, int(size), &width, &height, &channels) ||
            width <= 0 || height <= 0 || width > kMaxIconSide || height > kMaxIconSide)
            return false;
        // The last argument forces four channels whatever the file holds, which is what the RGBA32
        // format and the row length below rely on: 32 pixels make 128 bytes.
        stbi_uc* rgba = stbi_load_from_memory(bytes, int(size), &width, &height, &channels, 4);
        // The surface borrows the pixels without copying them, so rgba has to outlive it and is
        // freed last. SDL_SetWindowIcon keeps its own copy.
        SDL_Surface* icon = rgba ? SDL_CreateRGBSurfaceWithFormatFrom(rgba, width, height, 32, 4 * width,
                                                                      SDL_PIXELFORMAT_RGBA32)
                                 : nullptr;
        if (icon) {
            SDL_SetWindowIcon(Sdl(window), icon);
            SDL_FreeSurface(icon);
        }
        stbi_image_free(rgba);
        return icon != nullptr;
    }

    WindowRect GetWindowRect(void* window) override
    {
        // Client area at 100, 130 with size 800 x 600, top border 30 and the others 8: the result
        // is 92, 100, 908, 738. Where SDL can't tell the borders they count as 0 and the client
        // area is returned.
        int x = 0, y = 0, width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowPosition(Sdl(window), &x, &y);
        SDL_GetWindowSize(Sdl(window), &width, &height);
        SDL_GetWindowBordersSize(Sdl(window), &top, &left, &bottom, &right);
        return {x - left, y - top, x + width + right, y + height + bottom};
    }

    WindowRect GetClientRect(void* window) override
    {
        int width = 0, height = 0;
        SDL_GetWindowSize(Sdl(window), &width, &height);
        return {0, 0, width, height};
    }

    const char* LastError() override { return SDL_GetError(); }

    bool PeekMessage(WindowMessage& message) override
    {
        SDL_Event event;
        // Some events translate to nothing, so polling goes on until one yields a message or SDL's
        // queue is empty. SDL is not asked while older messages wait, which keeps the order.
        while (m_pending.empty() && SDL_PollEvent(&event))
            Translate(event);
        return TakePending(message);
    }

    void WaitMessage(WindowMessage& message) override
    {
        SDL_Event event;
        while (m_pending.empty() && SDL_WaitEvent(&event))
            Translate(event);
        // SDL_WaitEvent returns 0 only on an error. The caller then gets a quit message, so its
        // loop ends instead of handling an empty message again and again.
        if (!TakePending(message))
            message = MessageOf(WindowMessageKind::Quit);
    }

    void PostClose(void*) override { Post(POSTED_CLOSE); }

    void PostQuit() override
    {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    void ClipCursor(void* window, bool clip) override
    {
        SDL_SetWindowGrab(Sdl(window), clip ? SDL_TRUE : SDL_FALSE);
    }

    void ReleaseCapture() override { SDL_CaptureMouse(SDL_FALSE); }

    void ShowSystemCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    void WarpMouse(void* window, int x, int y) override { SDL_WarpMouseInWindow(Sdl(window), x, y); }

private:
    void Post(Sint32 code)
    {
        // SDL_PushEvent copies the event, so a local one is enough.
        SDL_Event event{};
        event.type = m_postedType;
        event.user.code = code;
        SDL_PushEvent(&event);
    }

    // Gaining the focus queues two messages, ActivateApp before Activate; losing it queues
    // ActivateApp alone.
    void Activation(bool active)
    {
        WindowMessage message = MessageOf(WindowMessageKind::ActivateApp);
        message.active = active;
        m_pending.push_back(message);
        if (active)
            m_pending.push_back(MessageOf(WindowMessageKind::Activate));
    }

    void Translate(const SDL_Event& event)
    {
        WindowMessage message;
        // Done before the kind is chosen, so a mouse move can carry its input along with its
        // position.
        message.hasInput = TranslateSdlInputEvent(event, message.input);
        if (event.type == SDL_QUIT) {
            // The posted type is known only at run time, hence a chain of comparisons and not a
            // switch over the types.
            message.kind = WindowMessageKind::Quit;
        } else if (event.type == m_postedType) {
            message.kind = event.user.code == POSTED_CLOSE ? WindowMessageKind::Close : WindowMessageKind::Destroy;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: message.kind = WindowMessageKind::Close; break;
            // Activation has queued its own messages, so both focus cases return before the push
            // at the end.
            case SDL_WINDOWEVENT_FOCUS_GAINED: Activation(true); return;
            case SDL_WINDOWEVENT_FOCUS_LOST: Activation(false); return;
            case SDL_WINDOWEVENT_ENTER: message.kind = WindowMessageKind::Activate; break;
            default: return;
            }
        } else if (event.type == SDL_MOUSEMOTION) {
            // Tested ahead of the general input case, which would take the motion without its x
            // and y.
            message.kind = WindowMessageKind::MouseMove;
            message.x = event.motion.x;
            message.y = event.motion.y;
        } else if (message.hasInput) {
            message.kind = WindowMessageKind::Input;
        } else {
            return;
        }
        m_pending.push_back(message);
    }

    bool TakePending(WindowMessage& message)
    {
        if (m_pending.empty())
            return false;
        message = m_pending.front();
        m_pending.pop_front();
        return true;
    }

    const Uint32 m_postedType;
    // Translated messages not yet handed out, oldest first.
    std::deque<WindowMessage> m_pending;
    // Owned by this object, including windows that are only hidden.
    std::deque<SDL_Window*> m_windows;
};

}  // namespace

bool ClientToScreen(void* window, int& x, int& y)
{
    // Held until the position is read: the destructor must take the same lock to unlist a window
    // before destroying it, so the window can't vanish in between. The pointer is only compared
    // until it is found in the list.
    std::lock_guard<std::mutex> lock(g_liveWindowsLock);
    if (std::find(g_liveWindows.begin(), g_liveWindows.end(), Sdl(window)) == g_liveWindows.end())
        return false;
    // SDL places a window by the top-left corner of its client area.
    int left = 0, top = 0;
    SDL_GetWindowPosition(Sdl(window), &left, &top);
    // With the client area at 100, 50 the point 10, 20 becomes 110, 70.
    x += left;
    y += top;
    return true;
}

std::unique_ptr<WindowSystem> CreateWindowSystem()
{
    // On failure no object is made, so the destructor's SDL_QuitSubSystem runs only after a
    // successful start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return std::make_unique<SdlWindowSystem>();
}

}  // namespace platform

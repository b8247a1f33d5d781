// The window system as the application sees it: one main window, its modes and rectangles, the
// message queue that feeds the main loop, and the mouse cursor. The application reaches it only
// through this interface (CreateWindowSystem gives the SDL one), so the main loop runs the same
// against a scripted window system in tests.
//
// Messages follow the life of a desktop window: a close request (the window's close button, or
// PostClose) is answered by destroying the window, whose destruction message is answered by
// PostQuit, whose quit message ends the main loop. Input events arrive with the message that
// carries them and go on to the input device.
#pragma once
#include "platform/input/InputEvent.h"

#include <cstddef>
#include <memory>

namespace platform {

struct WindowRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

enum class WindowMessageKind {
    Other,
    Quit,         // the quit message: ends every main loop
    Close,        // the window is asked to close
    Destroy,      // the window was destroyed
    ActivateApp,  // the application became active or inactive (active)
    Activate,     // the window took the focus or the pointer entered it: the cursor is set again
    MouseMove,    // the pointer moved over the window (x, y in client pixels)
    Input,        // keyboard, mouse button or wheel input only
};

struct WindowMessage {
    WindowMessageKind kind = WindowMessageKind::Other;
    bool active = false;
    int x = 0, y = 0;
    bool hasInput = false;
    InputEvent input;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The main window with its client area of width × height, shown; full screen or a
    // bordered, resizable window. Null when it cannot be made (the reason is logged by the caller
    // from LastError). The screen saver stays off while the program runs.
    virtual void* CreateMainWindow(const char* title, int width, int height, bool fullscreen) = 0;
    // Hides the window and posts its destruction message; the window itself lives on until the
    // window system is destroyed, since the render device may still draw into it.
    virtual void DestroyWindow(void* window) = 0;
    // Full screen, or a bordered, resizable window.
    virtual bool SetWindowStyle(void* window, bool fullscreen) = 0;
    // Moves a window to the position and gives its client area the size; false on failure.
    virtual bool PlaceWindow(void* window, int left, int top, int width, int height) = 0;
    virtual void ShowWindow(void* window) = 0;
    // The window's icon from the bytes of an image file (PNG, TGA, BMP or JPEG, at most
    // kMaxIconSide pixels a side); false, the icon unchanged, for anything else.
    static constexpr int kMaxIconSide = 256;
    virtual bool SetWindowIcon(void* window, const void* imageBytes, size_t size) = 0;
    // Outer rectangle (client area plus borders) and client rectangle (origin 0, 0).
    virtual WindowRect GetWindowRect(void* window) = 0;
    virtual WindowRect GetClientRect(void* window) = 0;
    virtual const char* LastError() = 0;

    // The oldest waiting message, removed; false when none waits.
    virtual bool PeekMessage(WindowMessage& message) = 0;
    // Blocks until a message arrives and removes it.
    virtual void WaitMessage(WindowMessage& message) = 0;
    virtual void PostClose(void* window) = 0;
    virtual void PostQuit() = 0;

    // Keeps the pointer inside the window's client area (on) or frees it.
    virtual void ClipCursor(void* window, bool clip) = 0;
    virtual void ReleaseCapture() = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // Moves the pointer to a point of the window's client area (pixels).
    virtual void WarpMouse(void* window, int x, int y) = 0;
};

// The SDL window system; starts SDL's video subsystem for its lifetime. Null when SDL's video
// cannot start.
std::unique_ptr<WindowSystem> CreateWindowSystem();

// Turns a point of a window's client area into screen coordinates. Only windows a window
// system made and still owns are known: for any other pointer the point stays and the answer
// is false.
bool ClientToScreen(void* window, int& x, int& y);

}  // namespace platform

// The window side of the application: what each window message does, and the switch between
// display modes with its fallback to the previous mode.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "input_di8/IInput.h"

namespace tkx {

// Acts on the message first and forwards its input part afterwards, so one message can go through
// both steps. On a mouse move with the system cursor active, m_cursor is already up to date when
// the input side is called.
void tkxApplication::WndProc(const platform::WindowMessage& message)
{
    using platform::WindowMessageKind;
    switch (message.kind) {
    case WindowMessageKind::Destroy:
        m_windows->PostQuit();
        break;
    case WindowMessageKind::Close:
        // Closing only destroys the window; the quit is posted by the Destroy case.
        m_windows->DestroyWindow(m_window);
        break;
    case WindowMessageKind::ActivateApp:
        WaitForRenderThread();
        SendEvent(AE_ACTIVATE, message.active ? 1 : 0);
        break;
    case WindowMessageKind::Activate:
        if (m_systemCursor && m_device) {
            WaitForRenderThread();
            m_device->ShowCursor(true);
        }
        break;
    case WindowMessageKind::MouseMove:
        if (m_active && m_systemCursor) {
            WaitForRenderThread();
            // The movement has to be added before the position is overwritten, as the old position
            // is the base of the difference. From x 100 with dx 0, moves to 110 and then 105 leave
            // dx at 10 and then 5.
            m_cursor.dx += message.x - m_cursor.x;
            m_cursor.dy += message.y - m_cursor.y;
            m_cursor.x = message.x;
            m_cursor.y = message.y;
            if (m_device)
                m_device->SetCursorPosition(message.x, message.y);
        }
        break;
    default:
        break;
    }
    if (message.hasInput && m_input)
        m_input->OnInputEvent(message.input);
}

bool tkxApplication::SetWindowStyle(void* window, bool fullscreen)
{
    m_windowStyle = GetWindowStyle(fullscreen);
    m_windows->SetWindowStyle(window, fullscreen);
    return true;
}

bool tkxApplication::SwitchDisplayMode(void* window, int width, int height, bool fullscreen)
{
    AssertMainThread();
    WaitForRenderThread();
    // The outermost call works at depth 1 and its fallback at depth 2. A call made from inside the
    // fallback is ignored and reported as a success, which bounds the recursion.
    if (m_displayModeNesting >= 2)
        return true;
    if (width == CVAR(r_width).GetI() && height == CVAR(r_height).GetI() && fullscreen == CVAR(r_fullScreen).GetB())
        return true;

    ++m_displayModeNesting;
    CVAR(r_desiredWidth).SetInt(width, true);
    CVAR(r_desiredHeight).SetInt(height, true);
    // The previous mode must be read before the settings below are overwritten, since the fallback
    // has nothing else to return to.
    const bool previousFullscreen = CVAR(r_fullScreen).GetB();
    const int previousWidth = CVAR(r_width).GetI();
    const int previousHeight = CVAR(r_height).GetI();
    CVAR(r_fullScreen).SetBool(fullscreen, true);

    SetWindowStyle(window, fullscreen);
    int clientWidth = width, clientHeight = height;
    if (!fullscreen) {
        if (!m_windows->PlaceWindow(window, 0, 0, width, height))
            LogLine(LOG_ERROR, CStr("Error: couldn't resize window, GetLastError() = ") + m_windows->LastError());
        // In a window the usable size can differ from the requested one, so it is read back. The
        // device and r_width/r_height get the real client size, while
        // r_desiredWidth/r_desiredHeight keep the request. A failed resize is only logged, and
        // whatever size the window has is used.
        const platform::WindowRect client = m_windows->GetClientRect(window);
        clientWidth = client.Width();
        clientHeight = client.Height();
    }
    CVAR(r_width).SetInt(clientWidth, true);
    CVAR(r_height).SetInt(clientHeight, true);

    bool result = true;
    if (!m_device || !m_device->SwitchDisplayMode(window, clientWidth, clientHeight, fullscreen)) {
        // The fallback itself answers its failure instead of falling back again.
        const bool isFallback = m_displayModeNesting > 1;
        if (isFallback) {
            result = false;
        } else {
            LogLine(LOG_INFO, "trying to fallback to previous mode");
            // A failed switch from 800x600 windowed to 1920x1080 full screen calls this method
            // again with 800, 600, false, which also puts the desired size back. If that works the
            // result is true, so callers must read the settings to learn which mode is in force.
            result = SwitchDisplayMode(m_window, previousWidth, previousHeight, previousFullscreen);
        }
        if (!result && !isFallback) {
            LogLine(LOG_ERROR, "ERROR! Application::SwitchDisplayMode() failed to recover");
            PostEvent(AE_QUIT);
        }
    }
    --m_displayModeNesting;
    m_window = window;
    ClipCursor(CVAR(clipCursorWithinRenderWnd).GetB());
    // After a fallback this event goes out twice, once from the nested call and once from the
    // outer one.
    SendEvent(AE_DISPLAY_MODE_CHANGED);
    return result;
}

}  // namespace tkx

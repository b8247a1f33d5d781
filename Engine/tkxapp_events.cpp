// The application event queue and the application's own listener. Events wait in a ring of
// 5000 records (one slot stays free, so at most 4999 wait); DispatchEvents hands them to OnEvent
// once per main-loop pass. OnEvent handles the global keys and the window-level events, then
// offers the event to the focused listener and the console.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Core/console/IConsole.h"
#include "platform/input/KeyCodes.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/video/VideoPlayer.h"
#include "dxrender9/IDevice.h"
#include "input_di8/IInput.h"
#include "sound/ISoundManager.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tkx {

namespace {

// Carries input and window messages from their sources to whoever should react. PollInput compares
// the devices with the state remembered from the last poll and pushes the differences; PostEvent
// and PostObjectEvent push into the same ring, while SendEvent skips it and calls OnEvent
// directly. OnEvent consumes global keys and window events, and Offer passes on the rest. Key
// presses set latches that the matching releases in OnKeyUp clear, so the two handlers must be
// changed together.
constexpr uint16_t kCodeAltEnter = uint16_t(KEYWORD_LALT) | uint16_t(KEYCHAR_ENTER);
// Raw wheel units in one notch; PollInput divides by it, so a delta of -240 is sent as -2.
constexpr int kWheelNotch = 120;
constexpr int kJoystickButtons = 10;

double NowSeconds()
{
    // The timer's value is scaled by 0.001, so 1500 becomes 1.5. Key events in PollInput scale
    // their own time the same way, which keeps m_time in one unit.
    return g_Kernel->GetTimer()->GetTime() * 0.001;
}

ApplicationEvent MakeEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const AIParam& param)
{
    ApplicationEvent event;
    event.m_time = NowSeconds();
    event.m_type = type;
    event.m_text = text;
    event.m_param = param;
    event.m_payload.i[0] = i0;
    event.m_payload.i[1] = i1;
    event.m_payload.i[2] = i2;
    event.m_payload.i[3] = i3;
    return event;
}

uint16_t KeyWord(const ApplicationEvent& event)
{
    // Reads the slot where PollInput stores the key word. The cast back to unsigned matters
    // because the modifier tests and comparisons work on the unsigned 16-bit value.
    return static_cast<uint16_t>(event.m_payload.s[0]);
}

int ScanCode(const ApplicationEvent& event)
{
    // Must match the byte PollInput writes the scan code to.
    return event.m_payload.b[3];
}

ApplicationEvent PointerEvent(int type, int x, int y, int a, int b)
{
    ApplicationEvent event;
    event.m_time = NowSeconds();
    event.m_type = type;
    // Positions and deltas are narrowed to 16 bits, so a value outside -32768 to 32767 would not
    // survive.
    event.m_payload.s[0] = static_cast<int16_t>(x);
    event.m_payload.s[1] = static_cast<int16_t>(y);
    event.m_payload.s[2] = static_cast<int16_t>(a);
    event.m_payload.s[3] = static_cast<int16_t>(b);
    return event;
}

}  // namespace

void tkxApplication::PostEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const AIParam& param)
{
    PushEvent(MakeEvent(type, i0, i1, i2, i3, text, param));
}

void tkxApplication::PostObjectEvent(int type, std::shared_ptr<const ApplicationEventObject> object)
{
    ApplicationEvent event = MakeEvent(type, 0, 0, 0, 0, CStr(), AIParam());
    event.m_object = std::move(object);
    PushEvent(event);
}

int tkxApplication::SendEvent(int type, int i0, int i1, int i2, int i3, const CStr& text, const AIParam& param)
{
    // Handled at once, ahead of anything waiting in the ring, and the listener's result goes back
    // to the caller.
    return OnEvent(MakeEvent(type, i0, i1, i2, i3, text, param));
}

void tkxApplication::PushEvent(const ApplicationEvent& event)
{
    // Wraps at the end: from slot 4999 the next is 0. If next equals the read index the ring is
    // full; storing anyway would make the two indices equal, which means empty, and lose
    // everything waiting.
    const int next = m_writeIndex + 1 == kQueueSize ? 0 : m_writeIndex + 1;
    if (next == m_readIndex) {
        // Dropped: the event's object goes with the caller's copy.
        LogLine(LOG_INFO, "application queue is overflown");
        return;
    }
    m_queue[m_writeIndex] = event;
    m_writeIndex = next;
}

void tkxApplication::DispatchEvents()
{
    // Both indices are read again on every turn, so events posted by a handler are dispatched in
    // this same call. Once m_exitLoop is set, the remaining events stay queued.
    while (!m_exitLoop && m_readIndex != m_writeIndex) {
        // Moved out: the slot keeps no share of the event's object.
        const ApplicationEvent event = std::move(m_queue[m_readIndex]);
        // Advanced before OnEvent runs, so a handler that posts, flushes or counts events sees a
        // ring without the current one.
        m_readIndex = m_readIndex + 1 == kQueueSize ? 0 : m_readIndex + 1;
        OnEvent(event);
    }
}

void tkxApplication::FlushEvents()
{
    // Overwrites each waiting record, not just the index, so shares of posted objects are released
    // now and not when the slot is next used.
    for (; m_readIndex != m_writeIndex; m_readIndex = m_readIndex + 1 == kQueueSize ? 0 : m_readIndex + 1)
        m_queue[m_readIndex] = ApplicationEvent();
}

int tkxApplication::QueuedEventCount() const
{
    // Adding the size keeps the difference positive after a wrap: write 3 and read 4998 give (3 -
    // 4998 + 5000) % 5000 = 5.
    return (m_writeIndex - m_readIndex + kQueueSize) % kQueueSize;
}

void tkxApplication::SetInputFocus(IEventListener* listener)
{
    IEventListener* const previous = m_focus;
    if (previous) {
        // Focus events go straight to the listeners and not through the queue. The old one is told
        // first, while m_focus still names it, and m_listener tells it who comes next.
        ApplicationEvent lost;
        lost.m_type = AE_FOCUS_LOST;
        lost.m_listener = listener;
        previous->OnEvent(lost);
    }
    // Set before the new listener is told, so its handler already sees itself as the focus. A null
    // listener leaves nobody focused.
    m_focus = listener;
    if (listener) {
        ApplicationEvent gained;
        gained.m_type = AE_FOCUS_GAINED;
        gained.m_listener = previous;
        listener->OnEvent(gained);
    }
}

bool tkxApplication::PollInput()
{
    if (!m_input)
        return true;
    m_input->Update();

    uint16_t keyWord = 0;
    int scanCode = 0, pressed = 0;
    double time = 0.0;
    while (m_input->GetLastKbdEvent(keyWord, scanCode, pressed, time, true)) {
        // The numeric pad's Enter can arrive with an empty character byte; filling it in lets
        // handlers that test for KEYCHAR_ENTER accept both Enter keys.
        if ((keyWord & 0xFF) == 0 && scanCode == KEY_NUMPADENTER)
            keyWord |= KEYCHAR_ENTER;
        ApplicationEvent event;
        event.m_time = time * 0.001;
        event.m_type = pressed ? AE_KEY_DOWN : AE_KEY_UP;
        event.m_payload.s[0] = static_cast<int16_t>(keyWord);
        event.m_payload.b[3] = static_cast<uint8_t>(scanCode);
        PushEvent(event);
    }

    int dx = 0, dy = 0;
    if (!m_systemCursor) {
        dx = m_input->GetMouseDeltaX();
        dy = m_input->GetMouseDeltaY();
        if (dx != 0 || dy != 0) {
            // The position is clamped but the event keeps the raw delta: at x = 1270 in a 1280
            // wide view a move of 30 gives x = 1279 and dx = 30, so movement is still reported at
            // the edge.
            m_mouseX = std::clamp(m_mouseX + dx, 0, CVAR(r_width).GetI() - 1);
            m_mouseY = std::clamp(m_mouseY + dy, 0, CVAR(r_height).GetI() - 1);
        }
    } else {
        m_mouseX = m_cursor.x;
        m_mouseY = m_cursor.y;
        dx = m_cursor.dx;
        dy = m_cursor.dy;
    }
    if (dx != 0 || dy != 0)
        PushEvent(PointerEvent(AE_MOUSE_MOVE, m_mouseX, m_mouseY, dx, dy));

    const bool control = (m_input->GetKeyState(KEY_RCONTROL) & 0x80) || (m_input->GetKeyState(KEY_LCONTROL) & 0x80);
    int buttons = 0;
    for (int button = 0; button < 3; ++button) {
        const bool down = m_input->IsMouseButtonDown(button);
        buttons |= down ? 1 << button : 0;
        // Posts only changes. With a last mask of 1 and buttons 0 and 1 now down, just AE_LBUTTON
        // + 1 is sent. The sum relies on the three button event types being consecutive.
        if (down != ((m_lastMouseButtons >> button & 1) != 0))
            PushEvent(PointerEvent(AE_LBUTTON + button, m_mouseX, m_mouseY, down, control));
    }
    m_lastMouseButtons = buttons;

    if (const int wheel = m_input->GetWheelDelta())
        PushEvent(PointerEvent(AE_MOUSE_WHEEL, m_mouseX, m_mouseY, wheel / kWheelNotch, 0));

    // Keeps the low ten bits (mask 1023), so bits above them can neither trigger the comparison
    // nor run past AE_JOY_BUTTON_0 + 9.
    const int joystick = m_input->GetParam(INPUT_JOY_BUTTONS) & ((1 << kJoystickButtons) - 1);
    if (joystick != m_lastJoyButtons) {
        for (int button = 0; button < kJoystickButtons; ++button) {
            const int bit = 1 << button;
            if ((joystick & bit) != (m_lastJoyButtons & bit)) {
                ApplicationEvent event;
                event.m_time = NowSeconds();
                event.m_type = AE_JOY_BUTTON_0 + button;
                event.m_payload.s[0] = (joystick & bit) ? 1 : 0;
                PushEvent(event);
            }
        }
        m_lastJoyButtons = joystick;
    }
    return true;
}

int tkxApplication::OnEvent(const ApplicationEvent& event)
{
    switch (event.m_type) {
    case AE_QUIT:
        if (m_windows && m_window)
            m_windows->PostClose(m_window);
        return 1;
    case AE_ACTIVATE:
        OnActivate(event.m_payload.i[0]);
        return 1;
    case AE_SWITCH_DISPLAY_MODE:
        // The render thread must be idle before the display mode is changed.
        WaitForRenderThread();
        SwitchDisplayMode(m_window, event.m_payload.i[0], event.m_payload.i[1], event.m_payload.i[2] != 0);
        return 1;
    case AE_DISPLAY_MODE_CHANGED:
        if (m_console && m_device) {
            D3DVIEWPORT9 viewport;
            m_device->GetViewport(&viewport);
            m_console->Resize(static_cast<int>(viewport.Width), static_cast<int>(viewport.Height));
        }
        m_displayModeChanged = 1;
        // Breaks instead of returning, so the focused window system also gets to see the new mode
        // through Offer.
        break;
    case AE_KEY_DOWN:
        if (OnKeyDown(event))
            return 1;
        break;
    case AE_KEY_UP:
        if (OnKeyUp(event))
            return 1;
        break;
    default:
        break;
    }
    return Offer(event);
}

void tkxApplication::OnActivate(int active)
{
    WaitForRenderThread();
    // Must be computed before m_active is overwritten; it is 1 only on a change from inactive to
    // active, not on a repeated activation.
    m_justActivated = !m_active && active ? 1 : 0;
    m_active = active;
    if (m_input)
        m_input->SetActive(active);
    if (m_sound)
        m_sound->PauseAll(!active);
    // An inactive application keeps drawing if r_renderWhenInactive is set, although its input and
    // sound are still told it is inactive.
    const bool drawing = active || CVAR(r_renderWhenInactive).GetB();
    if (m_device)
        m_device->SetAppActive(drawing);
    g_Kernel->GetTimer()->SkipNextFrame(drawing);
    if (!m_windows || !m_window)
        return;
    if (active) {
        if (CVAR(clipCursorWithinRenderWnd).GetB())
            ClipCursor(true);
        m_windows->ShowSystemCursor(m_systemCursor);
    } else {
        WaitForRenderThread();
        m_windows->ReleaseCapture();
        ClipCursor(false);
        // The system cursor is shown whatever m_systemCursor says, since the pointer now belongs
        // to other windows; activation restores the setting.
        m_windows->ShowSystemCursor(true);
    }
}

bool tkxApplication::OnKeyDown(const ApplicationEvent& event)
{
    const uint16_t keyWord = KeyWord(event);
    if (keyWord == KEYCHAR_F11) {
        // Held keys repeat their press, so the latch makes one press toggle capture once; OnKeyUp
        // clears it. Stopping works at any time, while starting requires debugMode.
        if (m_captureKeyLatch)
            return true;
        m_captureKeyLatch = true;
        if (m_continuousCapture) {
            m_continuousCapture = 0;
        } else if (CVAR(debugMode).GetB()) {
            m_continuousCapture = 1;
            m_screenshotRequest = 1;
        }
        return true;
    }
    if (keyWord == KEYCHAR_SYSRQ) {
        if (!m_screenshotKeyLatch) {
            m_screenshotKeyLatch = true;
            m_screenshotRequest = 1;
        }
        return true;
    }
    if (keyWord == kCodeAltEnter) {
        if (CVAR(g_altEnterAllow).GetB() && !m_altEnterLatch) {
            m_altEnterLatch = true;
            char line[96];
            // Asks for the opposite of the current r_fullScreen, so a windowed 1280 by 720 setup
            // yields "/r_videomode 1280 720 1". Going through the console shares the command's
            // path, which ends in a posted mode switch.
            std::snprintf(line, sizeof line, "/r_videomode %d %d %d", CVAR(r_desiredWidth).GetI(),
                          CVAR(r_desiredHeight).GetI(), CVAR(r_fullScreen).GetB() ? 0 : 1);
            if (m_console)
                m_console->ExecuteCommand(line);
        }
        // Consumed even when the switch is disallowed or latched, so listeners never see this key
        // combination as a press.
        return true;
    }
    if ((keyWord & KEYWORD_LCONTROL) && (keyWord & KEYWORD_LSHIFT)) {
        if (!m_languageLatch) {
            m_languageLatch = true;
            SwitchInputLanguage();
        }
        return true;
    }
    if (ScanCode(event) == KEY_GRAVE) {
        // The same key opens and closes the console by moving the focus; closing hands it back to
        // the application.
        if (m_console && m_console->IsOpen())
            SetInputFocus(this);
        else if (m_consoleEnabled)
            SetInputFocus(m_console);
        return true;
    }
    return false;
}

bool tkxApplication::OnKeyUp(const ApplicationEvent& event)
{
    const uint16_t keyWord = KeyWord(event);
    if (keyWord == KEY_ESCAPE && m_videoPlayer && m_videoPlayer->Poll()) {
        m_videoPlayer->Stop();
        return true;
    }
    // A release ends the key's latch whatever modifiers are down by then.
    if ((keyWord & 0xFF) == KEYCHAR_F11)
        m_captureKeyLatch = false;
    if ((keyWord & 0xFF) == KEYCHAR_SYSRQ)
        m_screenshotKeyLatch = false;
    // Enter and Alt may be let go in either order, so a release of either one, or of the two
    // combined, ends the latch.
    if (m_altEnterLatch && (keyWord == KEYCHAR_ENTER || keyWord == KEYWORD_LALT || keyWord == kCodeAltEnter)) {
        m_altEnterLatch = false;
        return true;
    }
    if (m_languageLatch && (keyWord & (KEYWORD_LCONTROL | KEYWORD_LSHIFT))) {
        m_languageLatch = false;
        return true;
    }
    return false;
}

int tkxApplication::Offer(const ApplicationEvent& event)
{
    // The check against this prevents endless recursion, as OnEvent would call Offer again. A
    // nonzero result means handled and stops the event; otherwise it goes on to the root window.
    if ((event.m_type == AE_KEY_DOWN || event.m_type == AE_KEY_UP) && m_focus && m_focus != this) {
        if (const int result = m_focus->OnEvent(event))
            return result;
    }
    if (event.m_type == AE_MOUSE_WHEEL && m_console && m_focus == m_console) {
        if (const int result = m_console->OnEvent(event))
            return result;
    }
    return OfferToRootWindow(event);
}

}  // namespace tkx

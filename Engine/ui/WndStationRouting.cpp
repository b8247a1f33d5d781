// Event routing of the window station: the toolkit's own events, keys along the focus chain,
// mouse input to the capture or the window under the mouse, double and single clicks, and the
// hand-over of every input event to the key bindings.
#include "Core/cvar/EngineConfig.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/ui/ComboBoxBaseWnd.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/WndStation.h"

namespace {

using tkx::ApplicationEvent;

// For a button event the third short is nonzero on a press, so a release gives false.
bool IsPress(const ApplicationEvent& event)
{
    return (event.m_type == tkx::AE_LBUTTON || event.m_type == tkx::AE_RBUTTON || event.m_type == tkx::AE_MBUTTON) &&
           event.m_payload.s[2] != 0;
}

// Works on a copy, because the caller still passes the original event on to other receivers.
ApplicationEvent Retyped(const ApplicationEvent& event, int type)
{
    ApplicationEvent copy = event;
    copy.m_type = type;
    return copy;
}

}  // namespace

uint32_t WndStation::Now() const { return m_host ? m_host->GetFrameStart() : 0; }

void WndStation::Impulses(const ApplicationEvent& event, Wnd* target)
{
    if (tkx::GameImpulse* impulses = m_host ? m_host->GetImpulses() : nullptr)
        impulses->OnEvent(event, target);
}

int WndStation::OnEvent(const ApplicationEvent& event)
{
    bool handled = false;
    const int result = HandleUiEvent(event, handled);
    // The application sees events of this range even when the switch above has handled them; the
    // return value still reflects the interface alone.
    if (event.m_type >= tkx::AE_GAME_FIRST)
        OnUnhandledEvent(event);
    return handled ? result : 0;
}

int WndStation::HandleUiEvent(const ApplicationEvent& event, bool& handled)
{
    // Assumed for every case below; just the fall-through at the end takes it back.
    handled = true;
    const int p0 = event.m_payload.i[0];
    switch (event.m_type) {
    case tkx::AE_DISPLAY_MODE_CHANGED:
        // ForEachBelow leaves out its root, so the station is notified separately.
        OnDisplayModeChanged();
        ForEachBelow(this, [](Wnd* w, void*) { w->OnDisplayModeChanged(); }, nullptr);
        return 0;
    case tkx::AE_FOCUS_LOST:
    case tkx::AE_FOCUS_GAINED:
        return 1;
    case tkx::AE_KEY_DOWN:
    case tkx::AE_KEY_UP:
        return OnKeyEvent(event);
    case tkx::AE_MOUSE_MOVE:
    case tkx::AE_LBUTTON:
    case tkx::AE_RBUTTON:
    case tkx::AE_MBUTTON:
    case tkx::AE_MOUSE_WHEEL:
        return OnMouseEvent(event);
    case UE_END_MODAL: {
        Wnd* window = GetWindowBySerial(p0);
        ModalWnd* modal = dynamic_cast<ModalWnd*>(window);
        // A ModalWnd may refuse through CanEndModal and then stays open; other windows have no
        // say. The serial of a window already destroyed gives null, and nothing happens.
        if (window && (!modal || modal->CanEndModal()))
            EndModalNow(window, event.m_payload.i[1]);
        return 1;
    }
    case UE_WND_EVENT:
        DeliverWndEvent(event);
        return 1;
    case UE_WND_FORGOTTEN:
        return OnUnhandledEvent(event);
    case UE_ANIMATION_ENDED:
        // The removal is completed before the application hears of the end, so it finds the tree
        // already updated. A null window is ignored by CompleteRemovals.
        CompleteRemovals(GetWindowBySerial(p0));
        return OnUnhandledEvent(event);
    case UE_RESET_LAYOUT:
        ResetAnimations();
        return 0;
    case UE_SHOW_TOOLTIP:
        // The previous tooltip is deleted before the new one joins the station and is raised, so
        // two are not shown together.
        HideTooltip();
        if (Wnd* owner = GetWindowBySerial(p0)) {
            m_tooltipOwner = owner;
            if (Wnd* tooltip = owner->GetTooltipWnd()) {
                AddChild(tooltip);
                BringChildToTop(tooltip);
            }
        }
        return 0;
    case UE_HIDE_TOOLTIP:
        HideTooltip();
        return 0;
    case tkx::AE_KEY_BINDINGS_CHANGED:
        return OnUnhandledEvent(event);
    case UE_COMBO_OPENED:
        SetOpenComboBox(GetWindowBySerial(p0));
        return 1;
    case UE_COMBO_CLOSED:
        // The event may arrive after another box has opened; comparing the windows keeps the newer
        // box registered.
        if (m_openComboBox && m_openComboBox == GetWindowBySerial(p0))
            m_openComboBox = nullptr;
        return 1;
    default:
        break;
    }
    // Covers ten consecutive button codes, which go to the key bindings and to no window.
    if (event.m_type >= tkx::AE_JOY_BUTTON_0 && event.m_type < tkx::AE_JOY_BUTTON_0 + 10) {
        Impulses(event, this);
        return 1;
    }
    handled = false;
    return 0;
}

int WndStation::DeliverWndEvent(const ApplicationEvent& event)
{
    Wnd* sender = GetWindowBySerial(event.m_payload.i[0]);
    Wnd* target = GetWindowBySerial(event.m_payload.i[1]);
    // Either window may have been destroyed between posting and delivery; the event is then
    // dropped.
    if (!sender || !target)
        return 0;
    return target->OnEvent(sender, sender->GetId(), event.m_payload.i[2], &event.m_param) ? 1 : 0;
}

Wnd* WndStation::InputTarget(Wnd* window) const
{
    Wnd* top = GetTopModal();
    return top && !top->Contains(window) ? top : window;
}

// The key climbs from the focused window, or the top modal if the focus lies outside it, through
// the parents until one accepts it. The station is left out of that climb.
int WndStation::OnKeyEvent(const ApplicationEvent& event)
{
    if (!m_focus)
        return 0;
    Wnd* target = InputTarget(m_focus);
    // The cast keeps codes above 32767 positive; a plain short would turn them negative.
    const int key = static_cast<uint16_t>(event.m_payload.s[0]);
    const int scan = event.m_payload.b[3];
    int result = 0;
    for (Wnd* w = target; w && w != this && !result; w = w->GetParentWnd())
        result = w->OnKey(key, scan, event.m_type == tkx::AE_KEY_DOWN) ? 1 : 0;
    // Reached when no window has the focus and none is modal. The application's answer then
    // becomes the result.
    if (m_focus == this && !HasModal())
        result = OnUnhandledEvent(event);
    // The bindings get the key even when a window has accepted it, together with the target.
    Impulses(event, target);
    return result;
}

Wnd* WndStation::FindWindowAt(Wnd* root, const CVector2& point, bool includeHidden) const
{
    // point is in root's own coordinates here; children are tested in list order (topmost first).
    for (Object* child = root->GetFirstChild(); child; child = child->GetNextSibling()) {
        Wnd* wnd = dynamic_cast<Wnd*>(child);
        if (!wnd || !(wnd->IsVisible() || includeHidden))
            continue;
        const UiRect r = wnd->GetRect();
        // The right and bottom edges don't belong to the window: with x 10 and width 20 it is hit
        // from 10 up to, but not including, 30. Neighbours that touch therefore don't both claim a
        // point.
        if (point.x < r.x || point.x >= r.x + r.width || point.y < r.y || point.y >= r.y + r.height)
            continue;
        // A null result means that the child declined the point, so the search goes on with the
        // siblings behind it.
        if (Wnd* hit = FindWindowAt(wnd, {point.x - r.x, point.y - r.y}, includeHidden))
            return hit;
    }
    // Tested after the children, so an enabled child of a disabled or non-target window can still
    // be hit.
    if (!includeHidden && (root->GetStyle() & (WS_DISABLED | WS_NOT_TARGET)))
        return nullptr;
    return root;
}

Wnd* WndStation::MouseTarget(const CVector2& point) const
{
    // A capture takes the mouse wherever it is, even outside the window's rectangle.
    if (m_capture)
        return m_capture;
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        Wnd* wnd = dynamic_cast<Wnd*>(child);
        if (!wnd || !wnd->IsVisible())
            continue;
        const UiRect r = wnd->GetRect();
        if (point.x < r.x || point.x >= r.x + r.width || point.y < r.y || point.y >= r.y + r.height)
            continue;
        if (Wnd* hit = FindWindowAt(wnd, {point.x - r.x, point.y - r.y}, false))
            return hit;
    }
    // Whatever the station's own style, unclaimed input comes to the station.
    return const_cast<WndStation*>(this);
}

int WndStation::OnMouseEvent(const ApplicationEvent& event)
{
    // The first two shorts are the position. The other two depend on the event: movement for a
    // move, button states for a button, and the wheel amount in the third.
    float x = event.m_payload.s[0], y = event.m_payload.s[1];
    float dx = event.m_payload.s[2], dy = event.m_payload.s[3];
    if (m_host) {
        m_host->ScreenToUi(x, y);
        m_host->ScreenToUi(dx, dy);
    }
    const CVector2 point {x, y};
    m_mousePos = point;

    // A modal window also overrides the capture: input for anything outside it goes to the modal
    // window itself.
    Wnd* target = InputTarget(MouseTarget(point));
    const CVector2 origin = target->ClientToScreen({0, 0});
    // Handlers get the point relative to the target: (130, 60) over a window at (100, 50) arrives
    // as (30, 10).
    const CVector2 local {point.x - origin.x, point.y - origin.y};
    SetHoverWindow(target);

    // Bit 1 stands for the third short and bit 2 for the fourth, so both set give 3.
    // DetectDoubleClick looks at bit 1 alone.
    const int state = (event.m_payload.s[2] != 0 ? 1 : 0) + (event.m_payload.s[3] != 0 ? 2 : 0);
    int result = 0;
    switch (event.m_type) {
    case tkx::AE_MOUSE_MOVE:
        result = target->OnMouseMove(local, {dx, dy}) ? 1 : 0;
        if (target != this)
            OnUnhandledEvent(Retyped(event, tkx::AE_MOUSE_MOVE_ON_UI));
        break;
    case tkx::AE_LBUTTON: {
        result = target->OnLeftButton(state, local) ? 1 : 0;
        CVector2 first {-1, -1};
        // Called for releases too, since the detection needs the whole press, release, press
        // sequence.
        if ((target->GetStyle() & WS_DBLCLICKS) && DetectDoubleClick(target, local, state, first)) {
            result |= target->OnDoubleClick(first, local) ? 1 : 0;
            if (target == this)
                OnUnhandledEvent(Retyped(event, UE_DBLCLICK_ON_STATION));
        }
        break;
    }
    case tkx::AE_RBUTTON:
        result = target->OnRightButton(state, local) ? 1 : 0;
        break;
    case tkx::AE_MBUTTON:
        result = target->OnMiddleButton(state, local) ? 1 : 0;
        break;
    case tkx::AE_MOUSE_WHEEL:
        result = target->OnWheel(event.m_payload.s[2], local) ? 1 : 0;
        break;
    default:
        break;
    }

    // The handlers above may have destroyed the target or the box, so both are checked before use.
    // A press inside the open box leaves it open.
    if (IsPress(event) && m_openComboBox && IsAlive(m_openComboBox) && IsAlive(target) &&
        !m_openComboBox->Contains(target))
        if (auto* open = dynamic_cast<ComboBoxBaseWnd*>(m_openComboBox))
            open->Close();
    // Input that no window claimed goes to the application, whose answer replaces the station's
    // own.
    if (target == this)
        result = OnUnhandledEvent(event);
    Impulses(event, target);
    return result;
}

void WndStation::ResetClickDetection()
{
    m_clickPhase = 0;
    m_clickTime = 0;
    m_clickWnd = nullptr;
    m_clickFirst = {-1, -1};
    m_singlePending = false;
}

// Phase 1 follows the first press, phase 2 its release; a press in phase 2 completes the double
// click. Time runs from the first press: with a delay of 300, presses at 1000 and 1250 with a
// release between them succeed, while a second press at 1301 starts a new sequence.
bool WndStation::DetectDoubleClick(Wnd* window, const CVector2& point, int state, CVector2& first)
{
    if (!window)
        return false;
    const bool press = (state & 1) != 0;
    const uint32_t now = Now();
    const int delay = CVAR(ui_dblClickDelay).GetI();
    if (window != m_clickWnd) {
        ResetClickDetection();
        if (press) {
            m_clickWnd = window;
            m_clickTime = now;
            m_clickPhase = 1;
            m_clickFirst = point;
        }
        return false;
    }
    // The unsigned difference stays right when the millisecond counter wraps round to zero.
    if (now - m_clickTime > static_cast<uint32_t>(delay)) {
        if (press) {
            m_clickTime = now;
            m_clickPhase = 1;
            m_clickFirst = point;
        } else {
            ResetClickDetection();
        }
        return false;
    }
    if (m_clickPhase == 1) {
        // A second press without a release between them starts the sequence over from this press.
        if (press) {
            m_clickTime = now;
            m_clickFirst = point;
        } else {
            m_clickPhase = 2;
            // The release may turn out to be a single click, which can't be known until the delay
            // has passed without another press.
            CheckSingleClick(window, true, point);
        }
        return false;
    }
    if (m_clickPhase == 2) {
        if (press) {
            // Copied out before the reset, which overwrites m_clickFirst.
            first = m_clickFirst;
            // The single click armed by the first release belongs to this double click.
            ResetClickDetection();
            return true;
        }
        ResetClickDetection();
    }
    return false;
}

// Arming stores the release; later calls with arm false poll it. With a delay of 300 and a release
// at 1080, polls up to 1380 give false and the first one after that reports the click.
bool WndStation::CheckSingleClick(Wnd* window, bool arm, const CVector2& point)
{
    if (!window || window != m_clickWnd)
        return false;
    const uint32_t now = Now();
    if (arm) {
        m_singleTime = now;
        m_singlePoint = point;
        m_singlePending = true;
        return false;
    }
    if (!m_singlePending || now - m_singleTime <= static_cast<uint32_t>(CVAR(ui_dblClickDelay).GetI()))
        return false;
    // Cleared before the handler runs, so the same click can't be reported twice.
    m_singlePending = false;
    window->OnSingleClick(m_singlePoint);
    if (window == this) {
        ApplicationEvent event;
        event.m_type = UE_CLICK_ON_STATION;
        event.m_payload.s[0] = static_cast<int16_t>(m_singlePoint.x);
        event.m_payload.s[1] = static_cast<int16_t>(m_singlePoint.y);
        OnUnhandledEvent(event);
    }
    return true;
}

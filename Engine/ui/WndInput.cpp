// The input defaults of every window (mouse, clicks, wheel), dragging, tooltips and the
// per-frame update.
#include "Core/AIParam.h"
#include "Engine/ui/Cursor.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndStation.h"

#include <algorithm>

namespace {

constexpr float kScreenWidth = 1024, kScreenHeight = 768;
constexpr float kTooltipMaxWidth = 300;

// The point stays in the coordinates of the window that sends the event, not those of the parent
// receiving it.
tkx::AIParam PointParam(const CVector2& point)
{
    tkx::AIParam param;
    param.SetRange(point.x, point.y);
    return param;
}

}  // namespace

bool Wnd::OnMouseEnter()
{
    m_hovered = true;
    // Only starts the countdown; Update creates the tooltip when it reaches 0.
    if (!m_tip.IsEmpty() && GetParent())
        m_tooltipTimer = kTooltipDelay;
    if (m_style & WS_NOTIFY)
        NotifyParent(WE_MOUSE_ENTER, nullptr);
    return true;
}

bool Wnd::OnMouseLeave()
{
    m_hovered = false;
    // Forgets held buttons, so a press here, a trip outside and a release back inside make no
    // click.
    m_pressed = 0;
    DestroyTooltip();
    if (m_style & WS_NOTIFY)
        NotifyParent(WE_MOUSE_LEAVE, nullptr);
    return true;
}

bool Wnd::OnMouseMove(const CVector2& point, const CVector2& delta)
{
    // The parent gets the move first, in its own coordinates, before a drag shifts this window and
    // with it the meaning of point.
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnMouseMove(PointInParent(point), delta);
    if (m_dragging)
        ContinueDrag(point);
    return true;
}

bool Wnd::OnLeftButton(int state, const CVector2& point)
{
    const bool press = (state & 1) != 0;
    if (m_style & WS_NOTIFY) {
        // With WS_DBLCLICKS only the button state is tracked here; the click notifications come
        // from OnSingleClick and OnDoubleClick.
        if (m_style & WS_DBLCLICKS) {
            m_pressed = press ? m_pressed | kLeftPressed : m_pressed & ~kLeftPressed;
        } else if (press) {
            // Otherwise a click is a release that follows a press on this same window; a release
            // alone sends nothing.
            m_pressed |= kLeftPressed;
        } else if (m_pressed & kLeftPressed) {
            const tkx::AIParam param = PointParam(point);
            NotifyParent(WE_CLICK, &param);
            m_pressed &= ~kLeftPressed;
        }
    }
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnLeftButton(state, PointInParent(point));
    // The right and bottom edges count as outside. The notification and the forwarding above have
    // already happened by now; dragging, activation and the tooltip are for points inside only.
    if (point.x < 0 || point.x >= m_rect.width || point.y < 0 || point.y >= m_rect.height)
        return false;
    if (m_style & WS_DRAGGABLE) {
        // While a drag is running, a press ends it just as a release does.
        if (press && !m_dragging)
            BeginDrag(point);
        else if (m_dragging)
            EndDrag(true, point);
    }
    if (m_style & WS_TABSTOP)
        if (WndStation* station = GetWndStation())
            station->SetActiveWindow(this);
    // Also sets the timer to -1, so the tooltip stays away until OnMouseEnter starts it again.
    DestroyTooltip();
    return true;
}

namespace {

// Right and middle buttons: the pressed bit and the click notification of that button.
bool OtherButton(Wnd& wnd, uint8_t& pressed, uint8_t bit, int type, int state, const CVector2& point)
{
    // WS_DBLCLICKS plays no part for these buttons: the click goes out on release. The pressed
    // bits are passed by reference because all buttons share one byte of the window.
    if (wnd.GetStyle() & WS_NOTIFY) {
        if (state & 1) {
            pressed |= bit;
        } else if (pressed & bit) {
            const tkx::AIParam param = PointParam(point);
            wnd.NotifyParent(type, &param);
            pressed &= ~bit;
        }
    }
    return true;
}

}  // namespace

bool Wnd::OnRightButton(int state, const CVector2& point)
{
    OtherButton(*this, m_pressed, kRightPressed, WE_RCLICK, state, point);
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnRightButton(state, PointInParent(point));
    return true;
}

bool Wnd::OnMiddleButton(int state, const CVector2& point)
{
    OtherButton(*this, m_pressed, kMiddlePressed, WE_MCLICK, state, point);
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnMiddleButton(state, PointInParent(point));
    return true;
}

bool Wnd::OnDoubleClick(const CVector2& first, const CVector2& point)
{
    if (m_style & WS_NOTIFY) {
        const tkx::AIParam param = PointParam(point);
        NotifyParent(WE_DBLCLICK, &param);
    }
    // Both points are converted, since the parent may pass them on to its own parent in the same
    // way.
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnDoubleClick(PointInParent(first), PointInParent(point));
    return true;
}

// Sends the same WE_CLICK as OnLeftButton, so a parent handles one event whether or not the window
// takes double clicks.
bool Wnd::OnSingleClick(const CVector2& point)
{
    if (m_style & WS_NOTIFY) {
        const tkx::AIParam param = PointParam(point);
        NotifyParent(WE_CLICK, &param);
    }
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnSingleClick(PointInParent(point));
    return true;
}

bool Wnd::OnWheel(int notches, const CVector2& point)
{
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnWheel(notches, PointInParent(point));
    return true;
}

void Wnd::BeginDrag(const CVector2& point)
{
    // ContinueDrag goes on only while this window holds the capture.
    if (WndStation* station = GetWndStation())
        station->SetCapture(this);
    m_dragging = 1;
    m_dragStart = ClientToParent(point);
    // Kept in client coordinates, so UpdateDrag can hold the same spot of the window under the
    // mouse.
    m_dragGrab = point;
}

void Wnd::UpdateDrag(const CVector2& point)
{
    // The point is relative to the window's present position. Grabbed at {10, 10} with the mouse
    // now at {15, 12}, the offset {5, 2} converted to the parent is the new origin.
    CVector2 position = ClientToParent({point.x - m_dragGrab.x, point.y - m_dragGrab.y});
    if ((m_style & WS_DRAG_INSIDE_PARENT) && GetParentWnd()) {
        const UiRect parent = GetParentWnd()->GetRect();
        if (position.x < parent.x)
            position.x = parent.x;
        // Runs after the near edge test, so it wins when the window is too wide: 150 in a parent
        // from 0 to 100 ends at x = -50.
        if (position.x + m_rect.width > parent.x + parent.width)
            position.x -= position.x + m_rect.width - (parent.x + parent.width);
        if (position.y < parent.y)
            position.y = parent.y;
        if (position.y + m_rect.height > parent.y + parent.height)
            position.y -= position.y + m_rect.height - (parent.y + parent.height);
    }
    m_dragLastMouse = point;
    m_dragPos = position;
    m_rect.x = position.x;
    m_rect.y = position.y;
}

void Wnd::EndDrag(bool keep, const CVector2& point)
{
    // Brings m_dragPos up to the final mouse point before it is read below.
    UpdateDrag(point);
    // A capture that another window has taken meanwhile is left alone.
    if (WndStation* station = GetWndStation(); station && station->GetCapture() == this)
        station->SetCapture(nullptr);
    const CVector2 position = keep ? m_dragPos : m_dragStart;
    m_rect.x = position.x;
    m_rect.y = position.y;
    m_dragging = 0;
}

void Wnd::ContinueDrag(const CVector2& point)
{
    WndStation* station = GetWndStation();
    if (station && station->GetCapture() == this)
        UpdateDrag(point);
    else
        EndDrag(false, point);
}

bool Wnd::Update(uint32_t now, int frameMs)
{
    WndStation* station = GetWndStation();
    if ((m_style & WS_DBLCLICKS) && station)
        station->CheckSingleClick(this, false, {0, 0});
    // One timer serves both phases: it counts down to showing the tooltip, then to hiding it. 0
    // means due and -1 idle.
    if (!m_tip.IsEmpty()) {
        if (m_tooltipTimer > 0)
            m_tooltipTimer = std::max(0, m_tooltipTimer - frameMs);
        IWndHost* host = station ? station->GetHost() : nullptr;
        if (m_tooltipWnd && m_tooltipTimer == 0) {
            if (host)
                host->PostEvent(UE_HIDE_TOOLTIP, m_serial, 0, 0, 0, CStr(), tkx::AIParam());
            // Idle from here on, so the hide event is posted once.
            m_tooltipTimer = -1;
        } else if (!m_tooltipWnd && m_tooltipTimer == 0) {
            // Created before the event is posted, so m_tooltipWnd is set by the time the event is
            // handled.
            CreateTooltip();
            if (host)
                host->PostEvent(UE_SHOW_TOOLTIP, m_serial, 0, 0, 0, CStr(), tkx::AIParam());
            m_tooltipTimer = kTooltipShowTime;
        }
    }
    if (m_runningAnimation.IsActive())
        StepAnimation(now, frameMs);
    return true;
}

// Builds, sizes and places the tooltip but gives it no parent; until it is shown, m_tooltipWnd is
// what holds it.
Wnd* Wnd::CreateTooltip()
{
    WndStation* station = GetWndStation();
    Wnd* tooltip = new Wnd;
    tooltip->Create(m_tip, WS_NOT_TARGET | WS_VISIBLE | WS_CENTER_H | WS_CENTER_V, UiRect(), 0);
    // Wrap and font must match the values passed to GetTextExtent below, or the box will not fit
    // its text.
    tooltip->m_wrap = 2;
    tooltip->m_font = 2;
    tooltip->SetClientEdges(6, 4, 6, 4);
    tooltip->SetPaneName(CStr("PaneTooltip"));
    tooltip->SetTextColor(0xff000000u);
    tooltip->m_format = 0;

    IWndGfx* gfx = station ? station->GetGfx() : nullptr;
    const CVector2 extent = gfx ? gfx->GetTextExtent(m_tip, 2, 2, kTooltipMaxWidth) : CVector2 {0, 0};
    const float frame = tooltip->GetFrameSize();
    UiRect rect;
    // 6 and 4 repeat the client edges set above. Text of 100 x 20 with a frame of 2 gives a box of
    // 116 x 32.
    rect.width = extent.x + (frame + 6) * 2;
    rect.height = extent.y + (frame + 4) * 2;

    float mouseX = 0, mouseY = 0;
    if (IWndHost* host = station ? station->GetHost() : nullptr) {
        mouseX = static_cast<float>(host->GetMouseX());
        mouseY = static_cast<float>(host->GetMouseY());
        // Converts both values in place, before they are compared with the screen size.
        host->ScreenToUi(mouseX, mouseY);
    }
    const tkx::Cursor* cursor = m_cursor ? m_cursor : station ? station->GetDefaultCursor() : nullptr;
    rect.x = mouseX - rect.width / 2;
    // Below the cursor image, so the pointer does not cover the text.
    rect.y = mouseY + (cursor ? cursor->GetSize().y : 0);
    // With the mouse at x = 1000 and a width of 116, x starts at 942, the right edge is 34 over,
    // and x becomes 908.
    if (rect.x + rect.width > kScreenWidth)
        rect.x -= rect.x + rect.width - kScreenWidth;
    if (rect.y + rect.height > kScreenHeight)
        rect.y -= rect.y + rect.height - kScreenHeight;
    // Last, so a tooltip larger than the screen still shows its top left corner.
    rect.x = std::max(rect.x, 0.0f);
    rect.y = std::max(rect.y, 0.0f);
    tooltip->SetRect(rect, true);
    delete m_tooltipWnd;
    m_tooltipWnd = tooltip;
    return tooltip;
}

void Wnd::DestroyTooltip()
{
    WndStation* station = GetWndStation();
    // A tooltip on display is taken down through the station, and only by the window that owns it
    // there.
    if (m_tooltipWnd && station && station->GetTooltipOwner() == this) {
        station->HideTooltip();
    } else if (m_tooltipWnd && !m_tooltipWnd->GetParent()) {
        // Made but not shown yet: nobody else holds it.
        delete m_tooltipWnd;
        m_tooltipWnd = nullptr;
    }
    // Also cancels a countdown whose tooltip has not been created yet.
    m_tooltipTimer = -1;
}

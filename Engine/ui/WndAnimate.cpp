// Playing a window's show and hide animations: start, the per-frame step, stop and reset.
#include "Core/Assert.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/IWndSounds.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndStation.h"

#include <cmath>

namespace {

// Added under the root in Direction, so the length is never zero and two equal points give {0, 0}
// instead of a division by zero.
constexpr float kEpsilon = 1.1920929e-07f;

CVector2 Direction(const CVector2& from, const CVector2& to)
{
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy + kEpsilon);
    return {dx / length, dy / length};
}

IWndSounds* Sounds()
{
    WndStation* station = GetWndStation();
    return station ? station->GetSounds() : nullptr;
}

}  // namespace

void Wnd::SetShowAnimation(const WndAnimation& record)
{
    m_showAnimation = record;
    m_showAnimation.direction = WA_SHOW;
}

void Wnd::SetHideAnimation(const WndAnimation& record)
{
    m_hideAnimation = record;
    m_hideAnimation.direction = WA_HIDE;
}

// A window taken out of its parent counts as not animating, even if the running copy still has a
// type.
bool Wnd::IsAnimating() const { return IsAttached() && m_runningAnimation.IsActive(); }

void Wnd::ReleaseSound()
{
    if (m_soundHandle != -1)
        if (IWndSounds* sounds = Sounds())
            sounds->StopSound(m_soundHandle);
    // Forgotten even when there is no sound server, so an old handle is never stopped twice.
    m_soundHandle = -1;
}

// Leaves m_baseOrigin alone: it stays the resting place that the sliding types start from or end
// at.
void Wnd::MoveTo(const CVector2& point)
{
    m_rect.x = point.x;
    m_rect.y = point.y;
}

// Copies the record into m_runningAnimation, because the points and the current speed are
// overwritten there while the stored show or hide record must stay reusable. An immediate record
// makes no steps, but still ends through StopAnimation and so still queues the end event.
bool Wnd::StartAnimation(const WndAnimation& record, bool fromCurrent)
{
    WndAnimation& running = m_runningAnimation;
    running = record;
    if (!running.IsActive())
        return false;
    if (!IsAttached()) {
        running.Clear();
        return false;
    }
    if (running.immediate) {
        MoveTo(running.endPt);
        StopAnimation(false);
        return true;
    }
    Wnd* parent = GetParentWnd();
    if (!parent)
        return false;
    running.curSpeed = running.speed;
    WndStation* station = GetWndStation();
    IWndHost* host = station ? station->GetHost() : nullptr;
    running.startTime = host ? static_cast<int>(host->GetFrameStart()) : 0;

    const UiRect area = parent->GetRect();
    const float pw = area.width, ph = area.height, w = m_rect.width, h = m_rect.height;
    // Example: parent 800 x 600, window 200 x 100, base {300, 250}. TO_LEFT enters at x = 800 and
    // moves left to the base; TO_BEYOND_LEFT goes from the base to x = -200, just out of sight.
    const CVector2 b = m_baseOrigin, p {m_rect.x, m_rect.y};
    // Start and end of each type, indexed by the type.
    const CVector2 points[WA_TYPE_COUNT][2] = {
        {running.startPt, running.endPt},
        {{pw, p.y}, b}, {b, {-w, p.y}},
        {{-w, p.y}, b}, {b, {pw, p.y}},
        {{p.x, ph}, b}, {b, {p.x, -h}},
        {{p.x, -h}, b}, {b, {p.x, ph}},
        {{pw, ph}, b}, {b, {-w, -h}},
        {{pw, -h}, b}, {b, {-w, ph}},
        {{-w, ph}, b}, {b, {pw, -h}},
        {{-w, -h}, b}, {b, {pw, ph}},
    };
    // With fromCurrent the window sets off from where it stands, so it does not jump; the end
    // still comes from the table. IsActive has ruled out WA_NONE, whose value 17 would index past
    // the table.
    running.startPt = fromCurrent ? p : points[running.type][0];
    running.endPt = points[running.type][1];
    MoveTo(running.startPt);

    // The previous sound has to stop before its handle is overwritten below.
    ReleaseSound();
    if (running.soundMoveEnabled)
        if (IWndSounds* sounds = Sounds())
            m_soundHandle = sounds->PlaySound(
                running.soundMoveName.IsEmpty() ? CStr("CONTROL_SOUND_ANIMATION_MOVE_DEFAULT") : running.soundMoveName,
                nullptr);
    return true;
}

bool Wnd::StepAnimation(uint32_t now, int frameMs)
{
    WndAnimation& running = m_runningAnimation;
    // Unsigned subtraction keeps working when the clock wraps. With start 1000 and delay 200, the
    // window waits at its start point until 1200.
    if (now - static_cast<uint32_t>(running.startTime) < static_cast<uint32_t>(running.delay))
        return true;
    // The speed grows before the step is taken: speed 100, accel 50 and a 20 ms frame give 101,
    // then a step of 2.02.
    running.curSpeed += running.accel * static_cast<float>(frameMs) * 0.001f;
    const CVector2 position {m_rect.x, m_rect.y};
    const CVector2 start = running.startPt, end = running.endPt;
    const CVector2 toEnd = Direction(position, end);
    const float step = running.curSpeed * static_cast<float>(frameMs) * 0.001f;
    CVector2 next {position.x + toEnd.x * step, position.y + toEnd.y * step};
    if (start.x == end.x && start.y == end.y)
        StopAnimation(false);
    const CVector2 e = Direction(next, end), s = Direction(start, end);
    // Near 0 while the end lies ahead, 4 once it is overshot. From x = 0 to 100, a next x of 102
    // turns the direction from 1 to -1, so the window snaps to the end. The second test covers
    // equal start and end points.
    const float passed = (s.x - e.x) * (s.x - e.x) + (s.y - e.y) * (s.y - e.y);
    if (passed > 0.001f || e.x * e.x + e.y * e.y <= 0.001f) {
        StopAnimation(false);
        next = end;
    }
    MoveTo(next);
    return true;
}

// Returns at once without a type, so the two calls StepAnimation can make in one frame post a
// single event.
void Wnd::StopAnimation(bool immediate)
{
    WndAnimation& running = m_runningAnimation;
    if (running.type == WA_NONE)
        return;
    ReleaseSound();
    if (running.soundStopEnabled)
        if (IWndSounds* sounds = Sounds()) {
            // The handle is not kept, so ReleaseSound cannot cut this sound off.
            const bool looped = false;
            sounds->PlaySound(
                running.soundStopName.IsEmpty() ? CStr("CONTROL_SOUND_ANIMATION_STOP_DEFAULT") : running.soundStopName,
                &looped);
        }
    // Cleared before the event goes out, so a handler run inside SendEvent sees no running
    // animation and can start a new one without losing it.
    running.Clear();
    WndStation* station = GetWndStation();
    IWndHost* host = station ? station->GetHost() : nullptr;
    if (!host)
        return;
    if (immediate)
        host->SendEvent(UE_ANIMATION_ENDED, m_serial, 0, 0, 0, CStr(), tkx::AIParam());
    else
        host->PostEvent(UE_ANIMATION_ENDED, m_serial, 0, 0, 0, CStr(), tkx::AIParam());
}

void Wnd::ResetAnimation(bool toBase)
{
    // Moved first, so the end event finds the window already at its base.
    if (toBase)
        MoveTo(m_baseOrigin);
    StopAnimation(true);
}

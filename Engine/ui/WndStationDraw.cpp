// The station's per-frame walks: the update walk on the main thread (tooltip timing, delayed
// single clicks) and the drawing walk of the render pass (each window, then its children from
// the last to the first so the first ends on top, then the window's PostDraw), followed by the
// cursor.
#include "Core/Assert.h"
#include "Engine/DeviceValues.h"
#include "Engine/ThreadChecks.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/IDevice.h"

#include <cmath>

namespace {


UiRect Offset(const UiRect& rect, const CVector2& origin)
{
    return {rect.x + origin.x, rect.y + origin.y, rect.width, rect.height};
}

}  // namespace

void WndStation::UpdateWindows()
{
    UpdateWindows(Now(), m_host ? m_host->GetFrameLength() : 0);
}

void WndStation::UpdateWindows(uint32_t now, int frameMs)
{
    tkx::AssertMainThread();
    // Windows made or removed by an update (tooltips) wait for the next frame's walk.
    m_updateStack.clear();
    m_updateStack.push_back(this);
    // The list grows while it is walked, which yields parents before children. An index is used
    // because push_back may move the elements and would invalidate iterators.
    for (size_t i = 0; i < m_updateStack.size(); ++i)
        for (Object* child = m_updateStack[i]->GetFirstChild(); child; child = child->GetNextSibling())
            if (Wnd* wnd = dynamic_cast<Wnd*>(child))
                m_updateStack.push_back(wnd);
    // An earlier Update may have destroyed a later window, hence the check. The list is a member,
    // so an Update must not start another walk.
    for (Wnd* window : m_updateStack)
        if (IsAlive(window) || window == this)
            window->Update(now, frameMs);
}

// Gives the drawing code a known start: no texture, colour and alpha modulated, second stage off.
// It is repeated before each Draw and PostDraw because the window drawn before may have left other
// states.
void WndStation::PrepareDeviceForUi()
{
    tkx::IDevice* device = m_host ? m_host->GetDevice() : nullptr;
    if (!device)
        return;
    device->SetTexture(0, -1, -1.0);
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kModulate);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kModulate);
    device->DisableTextureStage(1);
}

// Uses an explicit stack in place of recursion. Each item comes to the back twice: first it is
// drawn and its children are pushed, then, once they have all been popped, it gets PostDraw and is
// removed. The stack is a member, so Draw and PostDraw must not call this method.
void WndStation::DrawWindow(Wnd* window, const UiRect& clip)
{
    if (!window)
        return;
    const CVector2 start = window->ClientToScreen({0, 0});
    m_drawStack.clear();
    m_drawStack.push_back({window, clip, start, false, false, {}});
    while (!m_drawStack.empty()) {
        DrawItem& item = m_drawStack.back();
        if (item.childrenPushed) {
            // PostDraw goes just to windows whose Draw ran; the others have no filled context.
            if (item.drawn) {
                PrepareDeviceForUi();
                item.window->PostDraw(item.context);
            }
            m_drawStack.pop_back();
            continue;
        }
        item.childrenPushed = true;
        Wnd* w = item.window;
        const UiRect rect = w->GetRect();
        // A window that draws nothing itself, such as the station, hands its children the clip it
        // was given.
        UiRect childClip = item.clip;
        if ((rect.width != 0 || rect.height != 0) && !(w->GetStyle() & WS_NODRAW) && w->IsVisible()) {
            UiDrawContext& context = item.context;
            context.window = w;
            context.rect = {item.origin.x, item.origin.y, rect.width, rect.height};
            // A window at x 90 with width 40 inside a clip from 0 to 100 keeps the part from 90 to
            // 100, so its visible width is 10.
            context.visibleRect = IntersectRects(context.rect, item.clip);
            context.clientRect = Offset(w->GetClientRect(), item.origin);
            context.visibleClientRect = IntersectRects(context.clientRect, item.clip);
            if (!IsRectEmpty(context.visibleRect)) {
                PrepareDeviceForUi();
                w->Draw(context);
                if (m_gfx)
                    m_gfx->OnDrawWindow(w);
                item.drawn = true;
            }
            // Children are confined to what is visible of the parent, so clips can only shrink on
            // the way down. An empty one suppresses the whole subtree's drawing.
            childClip = context.visibleRect;
        }
        const CVector2 origin = item.origin;
        // item is invalid once the stack grows.
        for (Object* child = w->GetFirstChild(); child; child = child->GetNextSibling())
            if (Wnd* wnd = dynamic_cast<Wnd*>(child)) {
                const UiRect r = wnd->GetRect();
                m_drawStack.push_back({wnd, childClip, {origin.x + r.x, origin.y + r.y}, false, false, {}});
            }
    }
}

void WndStation::Render()
{
    tkx::AssertRenderSide();
    tkx::IDevice* device = m_host ? m_host->GetDevice() : nullptr;
    if (device) {
        // These three are popped in reverse order at the end, so the states of the caller come
        // back after the interface is drawn.
        device->PushAndSetBlendMode(0);
        device->PushAndSetDepthMode(0);
        device->PushAndSetLighting(false);
    }
    DrawWindow(this, m_rect);
    tkx::Assert(m_curDefault != nullptr, "m_curDefault");
    // Kept to find out whether the assignment below changes the cursor; a system cursor gets a new
    // image just in that case.
    tkx::Cursor previous(m_currentCursor);
    if (m_hover && m_hover->IsCursorVisible()) {
        tkx::Cursor* cursor = m_hover->GetCursor() ? m_hover->GetCursor() : m_curDefault.get();
        if (cursor)
            m_currentCursor = *cursor;
        DrawCursor(!(m_currentCursor == previous));
    } else if (device && m_host->IsSystemCursor()) {
        device->ShowCursor(false);
    }
    if (device) {
        device->PopLighting();
        device->PopDepthMode();
        device->PopBlendMode();
    }
    previous.ReleaseTexture();
}

void WndStation::DrawCursor(bool changed)
{
    tkx::IDevice* device = m_host ? m_host->GetDevice() : nullptr;
    if (!device)
        return;
    const CVector2 spot = m_currentCursor.GetSpot(), size = m_currentCursor.GetSize();
    if (m_host->IsSystemCursor()) {
        // The system keeps the image between frames, so it is passed on change alone, with the hot
        // spot rounded to whole pixels. The drawn cursor further down has to be repeated every
        // frame.
        if (changed)
            device->SetCursorCached(m_currentCursor.GetTexture(), static_cast<int>(std::lround(spot.x)),
                                    static_cast<int>(std::lround(spot.y)), 0);
        device->ShowCursor(true);
        return;
    }
    float x = static_cast<float>(m_host->GetMouseX()), y = static_cast<float>(m_host->GetMouseY());
    m_host->ScreenToUi(x, y);
    // The image's alpha shapes the pointer, whatever stage states the frame's last drawing left.
    PrepareDeviceForUi();
    device->SetTexture(0, m_currentCursor.GetTexture(), -1.0);
    device->PushAndSetBlendMode(tkx::kBlendAlpha);
    // The hot spot, not the image's corner, lies on the mouse position: with the mouse at (200,
    // 150), spot (4, 2) and size 32 x 32, the sprite spans (196, 148) to (228, 180).
    m_host->DrawUiSpriteRect(x - spot.x, y - spot.y, x - spot.x + size.x, y - spot.y + size.y, tkx::kWhite);
    device->PopBlendMode();
}

#include "Engine/ui/ScrollWnd.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/UiSkins.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

tkx::Class ScrollWnd::s_class = {"ScrollWnd", sizeof(ScrollWnd), tkx::CreateInstanceOf<ScrollWnd>, &Wnd::StaticClass};

namespace {

constexpr int kPaneAll = tkx::GfxServer::kPaneBackground | tkx::GfxServer::kPaneEdges | tkx::GfxServer::kPaneCorners;
constexpr float kNoRange = 0.001f;

// An arrow of the bar: no focus, no tab stop, and its own presses don't reach the bar as mouse
// input (its moves and wheel still do).
class ScrollButtonWnd final : public ButtonWnd {
public:
    ScrollButtonWnd()
    {
        m_style = (m_style & ~uint32_t(WS_FOCUS_ON_ACTIVATE | WS_TABSTOP)) | WS_NOTIFY | WS_MOUSE_TO_PARENT;
        SetSaveWithParent(false);
    }
    bool OnLeftButton(int state, const CVector2& point) override
    {
        const uint32_t style = m_style;
        m_style &= ~uint32_t(WS_MOUSE_TO_PARENT);
        const bool result = ButtonWnd::OnLeftButton(state, point);
        m_style = (m_style & ~uint32_t(WS_MOUSE_TO_PARENT)) | (style & WS_MOUSE_TO_PARENT);
        return result;
    }
};

}  // namespace

ScrollWnd::ScrollWnd()
{
    m_style = kBarStyle;
    SetSaveWithParent(false);
}

Object* ScrollWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool ScrollWnd::Create(const CStr&, uint32_t, const UiRect& rect, int) { return Create(rect, true); }

bool ScrollWnd::Create(const UiRect& rect, bool vertical)
{
    if (!Wnd::Create(CStr(), m_style, rect, 0))
        return false;
    m_vertical = vertical ? 1 : 0;
    // A second creation keeps the arrows it made.
    if (!m_prevButton) {
        m_prevButton = new ScrollButtonWnd;
        m_prevButton->Create(CStr(), 0, UiRect(), kPrevButtonId);
        AddChild(m_prevButton);
        m_nextButton = new ScrollButtonWnd;
        m_nextButton->Create(CStr(), 0, UiRect(), kNextButtonId);
        AddChild(m_nextButton);
    }
    SetScrollPaneName(m_scrollPaneName);
    return true;
}

tkx::ScrollSkin* ScrollWnd::Skin() const
{
    IWndGfx* gfx = StationGfx();
    return gfx ? gfx->GetScroll(m_scrollPaneName) : nullptr;
}

void ScrollWnd::SetPos(float position)
{
    m_posRatio = m_range > kNoRange ? std::clamp(position / m_range, 0.0f, 1.0f) : 0.0f;
}

void ScrollWnd::SetRange(float contentWidth, float contentHeight)
{
    const float content = m_vertical ? contentHeight : contentWidth;
    const float visible = AlongSize(m_rect);
    if (visible >= content) {
        m_posRatio = 0;
        m_range = 0;
    } else {
        m_range = content - visible;
    }
    const tkx::ScrollSkin* skin = Skin();
    m_thumbSize = skin ? (m_vertical ? skin->thumbSize.y : skin->thumbSize.x) : kThumbWithoutSkin;
}

UiRect ScrollWnd::GetTrackRect() const
{
    const tkx::ScrollSkin* skin = Skin();
    if (!skin)
        return {};
    const float across = (skin->GetWidth() - skin->barWidth) / 2;
    if (m_vertical)
        return {across, skin->buttonSize.y, skin->barWidth, m_rect.height - 2 * skin->buttonSize.y};
    return {skin->buttonSize.x, across, m_rect.width - 2 * skin->buttonSize.x, skin->barWidth};
}

UiRect ScrollWnd::GetThumbRect() const
{
    const tkx::ScrollSkin* skin = Skin();
    if (!skin)
        return {};
    const UiRect track = GetTrackRect();
    const float width = skin->GetWidth();
    if (m_vertical)
        return {(width - skin->thumbSize.x) / 2, track.y + (track.height - m_thumbSize) * m_posRatio,
                skin->thumbSize.x, m_thumbSize};
    return {track.x + (track.width - m_thumbSize) * m_posRatio, (width - skin->thumbSize.y) / 2, m_thumbSize,
            skin->thumbSize.y};
}

void ScrollWnd::UpdateButtons()
{
    tkx::WaitForRenderThread();
    const tkx::ScrollSkin* skin = Skin();
    if (!m_vertical || !skin || !m_prevButton)
        return;
    const CVector2 size = skin->buttonSize;
    const float x = (skin->GetWidth() - size.x) / 2;
    m_prevButton->SetRect({x, 0, size.x, size.y}, true);
    m_nextButton->SetRect({x, m_rect.height - size.y, size.x, size.y}, true);
}

void ScrollWnd::SetRect(const UiRect& rect, bool moveBase)
{
    Wnd::SetRect(rect, moveBase);
    UpdateButtons();
}

void ScrollWnd::SetScrollPaneName(const CStr& name)
{
    Wnd::SetScrollPaneName(name);
    const tkx::ScrollSkin* skin = Skin();
    if (!m_vertical || !skin || !m_prevButton)
        return;
    m_prevButton->SetPaneName(skin->prevButtonPane);
    m_nextButton->SetPaneName(skin->nextButtonPane);
    UpdateButtons();
}

void ScrollWnd::Show(bool show)
{
    Wnd::Show(show);
    for (ButtonWnd* button : {m_prevButton, m_nextButton})
        if (button)
            button->Show(show);
}

void ScrollWnd::Enable(bool enable)
{
    Wnd::Enable(enable);
    for (ButtonWnd* button : {m_prevButton, m_nextButton})
        if (button)
            button->Enable(enable);
}

bool ScrollWnd::Draw(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    const tkx::ScrollSkin* skin = Skin();
    if (!gfx || !skin)
        return true;
    UiRect pane = GetTrackRect();
    pane.y -= skin->space;
    pane.height += 2 * skin->space;
    const bool disabled = IsDisabled();
    uint32_t colour = m_wndColor;
    int state = tkx::GfxServer::kStateNormal;
    if (disabled) {
        const tkx::PaneSkin* bar = gfx->GetPane(skin->barPane);
        const int look = tkx::GfxServer::kStateDisabled;
        if (bar && (bar->frames[look] || bar->backgrounds[look]))
            state = look;
        else
            colour = kDisabledColour;
    }
    gfx->DrawPane(context, pane, colour, kPaneAll, skin->barPane, state);
    if (disabled)
        return true;
    const UiRect thumb = GetThumbRect();
    if (AlongSize(thumb) > AlongSize(GetTrackRect()))
        return true;
    gfx->DrawTexture(context, thumb, m_wndColor, skin->thumb);
    return true;
}

bool ScrollWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    if (type != WE_CLICK)
        return false;
    const float before = m_posRatio;
    // Without a range there is no page to step by: the position stays at the top.
    if (m_range <= 0) {
        m_posRatio = 0;
    } else {
        const float page = AlongSize(m_rect) / m_range;
        if (senderId == kPrevButtonId)
            m_posRatio -= page;
        else if (senderId == kNextButtonId)
            m_posRatio += page;
        m_posRatio = std::clamp(m_posRatio, 0.0f, 1.0f);
    }
    if (m_posRatio != before) {
        const tkx::AIParam none;
        NotifyParent(WE_CHANGED, &none, true);
    }
    return true;
}

bool ScrollWnd::OnLeftButton(int state, const CVector2& point)
{
    tkx::WaitForRenderThread();
    // Bit 1 is the press; bit 2 only says that Ctrl is held, so a release with Ctrl ends the drag too.
    m_thumbDragging = (state & 1) != 0;
    if (WndStation* station = GetWndStation())
        station->SetCapture(m_thumbDragging ? this : nullptr);
    OnMouseMove(point, {0, 0});
    return true;
}

bool ScrollWnd::OnMouseMove(const CVector2& point, const CVector2& delta)
{
    Wnd::OnMouseMove(point, delta);
    WndStation* station = GetWndStation();
    if (!station || station->GetCapture() != this)
        m_thumbDragging = false;
    if (!m_thumbDragging)
        return true;
    const UiRect track = GetTrackRect();
    if (delta.x == 0 && delta.y == 0) {
        const float grab = Along(point) - AlongStart(GetThumbRect());
        m_grabOffset = std::min(std::max(grab, 0.0f), m_thumbSize - 1);
    }
    const float before = m_posRatio;
    const float travel = AlongSize(track) - m_thumbSize;
    // A track no longer than the thumb leaves nowhere to move: the position stays at the top.
    m_posRatio = travel > 0 ? std::clamp((Along(point) - AlongStart(track) - m_grabOffset) / travel, 0.0f, 1.0f) : 0.0f;
    if (m_posRatio != before) {
        const tkx::AIParam none;
        NotifyParent(WE_CHANGED, &none, false);
    }
    return true;
}

namespace {

float ListBarWidth(const CStr& scrollPaneName)
{
    IWndGfx* gfx = StationGfx();
    const tkx::ScrollSkin* skin = gfx ? gfx->GetScroll(scrollPaneName) : nullptr;
    return skin ? skin->GetWidth() : 0;
}

}  // namespace

ScrollWnd* CreateListBar(Wnd& list, const CStr& scrollPaneName)
{
    auto* bar = dynamic_cast<ScrollWnd*>(tkx::g_Kernel->New("ScrollWnd"));
    if (!bar)
        return nullptr;
    bar->Create({0, 0, ListBarWidth(scrollPaneName), 0}, true);
    bar->SetScrollPaneName(scrollPaneName);
    list.AddChild(bar);
    return bar;
}

void PlaceListBar(ScrollWnd& bar, const UiRect& listRect, float inset)
{
    const float width = ListBarWidth(bar.GetScrollPaneName());
    bar.SetRect({listRect.width - width - inset, 0, width, listRect.height}, true);
}

void FitListBar(ScrollWnd& bar, float contentWidth, float contentHeight, bool hideUnneeded)
{
    constexpr float kBarFits = 0.001f;
    bar.SetRange(contentWidth, contentHeight);
    const bool needed = bar.GetRect().height + kBarFits < contentHeight;
    bar.Show(needed || !hideUnneeded);
    bar.Enable(needed || hideUnneeded);
}

// ScrollWnd: the scroll bar, a track with a thumb of fixed size and two arrow buttons. Its state
// is one number, the position as a ratio in [0, 1] of the scroll range (content size minus
// visible size, in content units); GetPos gives it in content units. The owner creates the bar
// (Create), adds it as a child, sizes it and keeps SetRange current; the bar tells the owner of
// every change of the position with notification 5 and passes on its arrows' clicks. A press on
// the bar starts a drag that holds the mouse capture until the button is released.
//
// The bar draws itself from the scroll skin named by its scroll pane name (UiSkins.h); without a
// skin its geometry is empty and it draws nothing. Bars are always made by code, never written
// into dialog files. Main thread only.
#pragma once
#include "Engine/ui/Wnd.h"

namespace tkx {
struct ScrollSkin;
}

class ButtonWnd;

class ScrollWnd : public Wnd {
public:
    static constexpr int kPrevButtonId = 256, kNextButtonId = 257;
    static constexpr uint32_t kBarStyle = WS_FORWARD_EVENTS | WS_NOTIFY | WS_VISIBLE | WS_NOPANE | WS_MOUSE_TO_PARENT;
    // The thumb length along the bar without a skin.
    static constexpr float kThumbWithoutSkin = 30;

    ScrollWnd();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // A vertical bar of the rectangle; caption, style and id are not used.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    void SetRect(const UiRect& rect, bool moveBase) override;
    bool Draw(const UiDrawContext& context) override;
    bool OnMouseMove(const CVector2& point, const CVector2& delta) override;
    bool OnLeftButton(int state, const CVector2& point) override;
    // The arrows' clicks move the position by one visible page.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // Both pass the call on to the arrows.
    void Show(bool show) override;
    void Enable(bool enable) override;
    // Also gives the arrows their panes of the skin and places them.
    void SetScrollPaneName(const CStr& name) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The window with id 0 and the two arrows as children; false when the window creation fails.
    bool Create(const UiRect& rect, bool vertical);
    float GetPos() const { return m_posRatio * m_range; }
    // No notification; with a range of at most 0.001 the position is 0.
    void SetPos(float position);
    float GetRange() const { return m_range; }
    // The content's size along the bar against the bar's own: when it fits, range and position
    // become 0; otherwise the range follows and the ratio stays.
    void SetRange(float contentWidth, float contentHeight);
    // In the bar's own coordinates; empty without a skin.
    UiRect GetTrackRect() const;
    UiRect GetThumbRect() const;
    float GetPosRatio() const { return m_posRatio; }
    float GetThumbSize() const { return m_thumbSize; }
    bool IsVertical() const { return m_vertical != 0; }
    bool IsThumbDragging() const { return m_thumbDragging; }
    ButtonWnd* GetPrevButton() const { return m_prevButton; }
    ButtonWnd* GetNextButton() const { return m_nextButton; }

private:
    tkx::ScrollSkin* Skin() const;
    // Places the arrows at the ends of a vertical bar.
    void UpdateButtons();
    // Position along the bar's axis.
    float Along(const CVector2& point) const { return m_vertical ? point.y : point.x; }
    float AlongSize(const UiRect& rect) const { return m_vertical ? rect.height : rect.width; }
    float AlongStart(const UiRect& rect) const { return m_vertical ? rect.y : rect.x; }

    int m_vertical = 0;
    bool m_thumbDragging = false;
    float m_range = 0;
    float m_posRatio = 0;
    float m_thumbSize = 0;
    float m_grabOffset = 0;
    ButtonWnd* m_prevButton = nullptr;
    ButtonWnd* m_nextButton = nullptr;
};

// The vertical bar of a list (the list boxes and the game's item lists) made once by the list's
// Create as its child, with the list's scroll pane name; null when no bar can be made.
ScrollWnd* CreateListBar(Wnd& list, const CStr& scrollPaneName);
// The bar at the list's right edge, as tall as the list and as wide as its skin; a bar inside the
// pane keeps the distance inset from the right edge.
void PlaceListBar(ScrollWnd& bar, const UiRect& listRect, float inset);
// The range for content of the width and height (in the bar's terms); a bar that is not needed is
// hidden with hideUnneeded, disabled otherwise.
void FitListBar(ScrollWnd& bar, float contentWidth, float contentHeight, bool hideUnneeded);

// Wnd is the base of every window: dialogs, widgets, game panels and the root window itself
// (WndStation). A window is a rectangle in its parent's coordinates (interface units, the
// virtual 1024 x 768 screen), with a caption, a background (a pane of the interface server or a
// texture), a font and colours, style bits (UiTypes.h) that switch behaviours on, an optional
// tooltip and an ordered list of children: the Object child list, whose first child is the
// topmost (hit first, drawn last). New children go to the end; BringChildToTop moves one to the
// front.
//
// The base gives the default answer of every virtual operation, so a subclass overrides only
// what it needs; the station routes input to these operations and draws the tree through
// Draw and PostDraw. Notifications to the parent travel as application event 40 through the
// station (NotifyParent). Main thread only: every change of the tree or of a texture first
// waits for the render thread.
#pragma once
#include "Core/AIParam.h"
#include "Core/Object.h"
#include "Core/math/CVector2.h"
#include "Core/stringtkx.h"
#include "Engine/ui/UiEventParam.h"
#include "Engine/ui/UiTypes.h"
#include "Engine/ui/WndAnimation.h"

#include <cstdint>

namespace tkx {
class Cursor;
}
class ScrollWnd;
class WndStation;

class Wnd : public Object {
public:
    static constexpr int kTooltipParam = 0x4000;
    static constexpr uint32_t kDefaultStyle = WS_VISIBLE | WS_NOTIFY;
    static constexpr int kTooltipDelay = 500;
    static constexpr int kTooltipShowTime = 3000;
    // State bits: the controls are bound, Init ran (the game's interface registry sets it), the
    // window survives the registry's clearing between levels.
    static constexpr uint32_t kStateValid = 0x1;
    static constexpr uint32_t kStateInitialised = 0x2;
    static constexpr uint32_t kStateResident = 0x8;

    Wnd();
    ~Wnd() override;
    Wnd(const Wnd&) = delete;
    Wnd& operator=(const Wnd&) = delete;

    // Object's operations.
    Object* Clone() const override;
    bool SetParam(int id, const void* value) override;  // 0x4000: a const CStr*
    bool GetParam(int id, void* value) override;        // 0x4000: a CStr*
    bool GetParamIds(tkx::Set<int>& ids) override;
    bool AddChild(Object* child) override;
    bool RemoveChild(Object* child) override;
    tkx::Class* GetClass() const override { return &s_class; }

    virtual void SetPaneName(const CStr& name);
    virtual void SetPaneFlags(int flags) { m_paneFlags = flags; }
    virtual bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id);
    virtual bool SetCaption(const CStr& text);
    virtual CStr GetCaption() const { return m_caption; }
    virtual UiRect GetRect() const { return m_rect; }
    virtual UiRect GetClientRect() const;
    virtual void SetRect(const UiRect& rect, bool moveBase);
    virtual void SetClientEdges(const float edges[4]);
    virtual void SetClientEdges(float left, float top, float right, float bottom);
    virtual bool DetachChild(Wnd* child);
    virtual bool OnAttach();
    virtual bool OnShow();
    virtual bool OnHide();
    virtual bool OnDetach();
    virtual bool SetBackTexture(int handle);
    virtual bool SetBackImage(const CStr& fileName);
    virtual void DrawPane(const UiDrawContext& context, uint32_t colour);
    virtual void DrawText(const UiDrawContext& context);
    virtual bool Draw(const UiDrawContext& context);
    virtual void PostDraw(const UiDrawContext&) {}
    virtual bool Update(uint32_t now, int frameMs);
    virtual void OnDisplayModeChanged() {}
    virtual bool OnMouseEnter();
    virtual bool OnMouseLeave();
    virtual bool OnMouseMove(const CVector2& point, const CVector2& delta);
    // state: 1 press, 0 release, +2 with a Ctrl key held.
    virtual bool OnLeftButton(int state, const CVector2& point);
    virtual bool OnRightButton(int state, const CVector2& point);
    virtual bool OnMiddleButton(int state, const CVector2& point);
    virtual bool OnDoubleClick(const CVector2& first, const CVector2& point);
    virtual bool OnSingleClick(const CVector2& point);
    virtual bool OnWheel(int notches, const CVector2& point);
    virtual bool OnKey(int keyCode, int scanCode, bool down);
    virtual bool OnKillFocus();
    virtual void OnSetFocus() { m_focused = true; }
    virtual bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param);
    virtual bool OnActivate(bool active);
    virtual void ShowCursor(bool show) { m_cursorVisible = show; }
    virtual bool IsCursorVisible() const { return m_cursorVisible; }
    // Null: the station's default cursor.
    virtual tkx::Cursor* GetCursor() const { return m_cursor; }
    virtual void Show(bool show);
    virtual void Enable(bool enable);
    virtual void SetFormat(int format) { m_format = format; }
    virtual void SetFontByName(const CStr& face, float size, int byName, int style, int codePage);
    virtual void SetFont(int id) { m_font = id; }
    virtual void SetTextColor(uint32_t colour);
    virtual void SetTextColorDisabled(uint32_t colour);
    virtual void SetWndColor(uint32_t colour) { m_wndColor = colour; }
    virtual void SetScrollPaneName(const CStr& name);
    virtual float GetFrameSize() const;
    virtual bool Init() { return true; }
    virtual bool Done(int) { return true; }
    // An interface event of the game's registry that the window subscribed to; false when the
    // window could not handle it.
    virtual bool OnInterfaceEvent(const UiEventParam&, int) { return true; }
    // The window's part of a saved game, written under and read from the node; game windows
    // that keep state override them.
    virtual bool WriteStateToXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
    virtual bool ReadStateFromXml(tkx::cmn::XmlFile*, tkx::cmn::XmlNode*) { return true; }
    virtual void SetDeferredFlag() { m_stateFlags |= 0x10; }
    virtual void ProcessDeferred() {}

    // Dialog files (DialogFile.h): the window keys, then the creation, then the tree through
    // Object. Written: the tree first, then the keys.
    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    uint32_t GetWndColor() const { return m_wndColor; }
    uint32_t GetTextColor() const { return m_textColor; }
    uint32_t GetTextColorDisabled() const { return m_textColorDisabled; }
    int GetPaneFlags() const { return m_paneFlags; }
    const CStr& GetBackImage() const { return m_backImage; }
    const float* GetClientEdges() const { return m_clientEdges; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Identity.
    bool IsCreated() const { return m_created != 0; }
    int GetSerial() const { return m_serial; }
    void SetSerial(int serial) { m_serial = serial; }
    int GetId() const { return m_id; }
    // The window's id in the game's interface registry; -1 while unregistered.
    int GetRegistryId() const { return m_registryId; }
    void SetRegistryId(int id) { m_registryId = id; }
    bool HasStateFlag(uint32_t flag) const { return (m_stateFlags & flag) != 0; }
    void SetStateFlag(uint32_t flag, bool on) { m_stateFlags = on ? m_stateFlags | flag : m_stateFlags & ~flag; }
    uint32_t GetStyle() const { return m_style; }
    void SetStyle(uint32_t style) { m_style = style; }
    bool IsVisible() const { return (m_style & WS_VISIBLE) != 0; }
    bool IsEnabled() const { return (m_style & WS_DISABLED) == 0; }
    // Disabled or drawn as disabled.
    bool IsDisabled() const { return (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) != 0; }
    bool IsNotifying() const { return (m_style & WS_NOTIFY) != 0; }
    // With the bit the window reports its clicks and changes to its parent.
    void SetNotifyParent(bool notify) { m_style = notify ? m_style | WS_NOTIFY : m_style & ~WS_NOTIFY; }
    // Moves the rectangle's corner; the size, the base origin and the children stay.
    void SetPosition(float x, float y)
    {
        m_rect.x = x;
        m_rect.y = y;
    }
    // An index of the owner's choosing (a menu's item number); the toolkit never reads it.
    int GetUserIndex() const { return m_userIndex; }
    void SetUserIndex(int index) { m_userIndex = index; }
    int GetBackTexture() const { return m_backTexture; }
    const CStr& GetPaneName() const { return m_paneName; }
    const CStr& GetScrollPaneName() const { return m_scrollPaneName; }
    const CStr& GetTip() const { return m_tip; }
    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }
    int GetFont() const { return m_font; }
    int GetWrap() const { return m_wrap; }
    void SetWrap(int wrap) { m_wrap = wrap; }
    int GetFormat() const { return m_format; }
    bool IsFocused() const { return m_focused; }
    bool IsHovered() const { return m_hovered; }
    int GetPressed() const { return m_pressed; }
    int GetPaneState() const { return m_paneState; }
    void SetPaneState(int state) { m_paneState = state; }
    const CStr& GetTextColorPrefix() const { return m_textColorPrefix; }
    CVector2 GetBaseOrigin() const { return m_baseOrigin; }
    void SetBaseOrigin(const CVector2& origin) { m_baseOrigin = origin; }
    bool IsAddedByDoModal() const { return m_addedByDoModal; }
    void SetAddedByDoModal(bool added) { m_addedByDoModal = added; }
    bool IsPendingRemoval() const { return m_pendingRemoval; }
    bool IsQueued() const { return m_queued; }
    void SetQueued(bool queued) { m_queued = queued; }
    // Takes the cursor over (deleted with the window); null gives the station's default.
    void SetCursor(tkx::Cursor* cursor);
    Wnd* GetTooltipWnd() const { return m_tooltipWnd; }
    int GetTooltipTimer() const { return m_tooltipTimer; }
    bool IsDragging() const { return m_dragging != 0; }
    Wnd* GetParentWnd() const;

    // Tree.
    void BringChildToTop(Wnd* child);
    void SendChildToBottom(Wnd* child);
    Wnd* FindChildById(int id) const;
    // The next tab stop among the direct children (orders with gaps end at the gap).
    Wnd* FindNextFocusable(const Wnd* current, bool backwards) const;
    // Whether window is this one or lies below it.
    bool Contains(const Wnd* window) const;

    // Coordinates.
    CVector2 ClientToScreen(const CVector2& point) const;
    CVector2 ClientToParent(const CVector2& point) const;
    CVector2 ScreenToClient(const CVector2& point) const;

    // Scroll bars (ScrollWnd.h) a subclass made as children: x is the horizontal bar's position,
    // y the vertical one's, in content units; 0 where a bar is missing.
    CVector2 GetScrollPos() const;
    ScrollWnd* GetHScroll() const { return m_hScroll; }
    ScrollWnd* GetVScroll() const { return m_vScroll; }

    // Notifications; both return 0.
    int NotifyParent(int type, const tkx::AIParam* param, bool immediate = false);
    int ForwardEventToParent(Wnd* sender, int senderId, int type, const tkx::AIParam* param);

    // Tooltips.
    Wnd* CreateTooltip();
    void DestroyTooltip();
    void ClearTooltipWnd() { m_tooltipWnd = nullptr; m_tooltipTimer = -1; }

    // Sizing for the message dialogs.
    void FitToText(int font, float maxWidth);
    void FitToChildren();

    // Animation records: the show and hide records keep their direction.
    WndAnimation* GetShowAnimation() { return &m_showAnimation; }
    WndAnimation* GetHideAnimation() { return &m_hideAnimation; }
    WndAnimation* GetRunningAnimation() { return &m_runningAnimation; }
    void SetShowAnimation(const WndAnimation& record);
    void SetHideAnimation(const WndAnimation& record);
    void SetShowAnimationEnabled(bool enabled) { m_showAnimation.enabled = enabled; }
    void SetHideAnimationEnabled(bool enabled) { m_hideAnimation.enabled = enabled; }
    void SetShowAnimationImmediate(bool immediate) { m_showAnimation.immediate = immediate; }
    void SetHideAnimationImmediate(bool immediate) { m_hideAnimation.immediate = immediate; }
    // Attached and the running record active.
    bool IsAnimating() const;
    // Copies the record into the running one and moves the window to its start point; false
    // when nothing plays (inactive record, not attached, no parent). fromCurrent starts from the
    // window's position.
    bool StartAnimation(const WndAnimation& record, bool fromCurrent);
    // One frame of the running animation (Update calls it while one runs).
    bool StepAnimation(uint32_t now, int frameMs);
    // Ends the running animation; event 42 is sent at once when immediate, else posted.
    void StopAnimation(bool immediate);
    // Stops at once, first moving to the base origin when toBase.
    void ResetAnimation(bool toBase);
    // Stops the animation's move sound.
    void ReleaseSound();

    // Dragging (style 0x8).
    void BeginDrag(const CVector2& point);
    void UpdateDrag(const CVector2& point);
    void EndDrag(bool keep, const CVector2& point);
    void ContinueDrag(const CVector2& point);

protected:
    // The parent's operation with the point moved into the parent's coordinates.
    CVector2 PointInParent(const CVector2& point) const;
    // Clears pendingRemoval on the window and ancestorHiding below it, or sets them.
    void MarkPendingRemoval(bool pending);
    bool IsAttached() const;
    // Moves the rectangle, the base origin stays.
    void MoveTo(const CVector2& point);
    // The client rectangle as GetClientRect computes it, with the given client edges.
    UiRect ClientRectWithEdges(const float edges[4]) const;

    int m_created = 0;
    int m_dragging = 0;
    CVector2 m_dragGrab {0, 0};
    CVector2 m_dragLastMouse {0, 0};
    CVector2 m_dragStart {0, 0};
    CVector2 m_dragPos {0, 0};
    CStr m_tip;
    int m_tooltipTimer = -1;
    Wnd* m_tooltipWnd = nullptr;
    int m_order = -1;
    CStr m_caption;
    uint32_t m_style = kDefaultStyle;
    UiRect m_rect;
    float m_clientEdges[4] = {0, 0, 0, 0};
    uint32_t m_wndColor = 0;
    uint32_t m_textColor = 0xffffffffu;
    uint32_t m_textColorDisabled = 0xff7f7f7fu;
    CStr m_textColorPrefix;
    CStr m_textColorDisabledPrefix;
    bool m_focused = false;
    bool m_hovered = false;
    int m_id = 0;
    int m_registryId = -1;
    CStr m_backImage;
    int m_backTexture = -1;
    CStr m_paneName;
    int m_paneFlags = 7;
    int m_paneState = 0;
    // Bits of m_pressed: the mouse buttons held down on the window.
    static constexpr uint8_t kLeftPressed = 1, kRightPressed = 2, kMiddlePressed = 4;
    uint8_t m_pressed = 0;
    bool m_cursorVisible = true;
    bool m_addedByDoModal = false;
    int m_wrap = 2;
    int m_format = 1;
    int m_font = 0;
    uint32_t m_stateFlags = 0;
    CStr m_scrollPaneName;
    int m_serial = -1;
    bool m_pendingRemoval = false;
    bool m_ancestorHiding = false;
    CVector2 m_baseOrigin {0, 0};
    int m_soundHandle = -1;
    tkx::Cursor* m_cursor = nullptr;
    bool m_queued = false;
    WndAnimation m_showAnimation;
    WndAnimation m_hideAnimation;
    WndAnimation m_runningAnimation;
    ScrollWnd* m_hScroll = nullptr;
    ScrollWnd* m_vScroll = nullptr;
    int m_userIndex = 0;
};

// The one window station, or null.
WndStation* GetWndStation();

// ComboBoxBaseWnd: what every drop-down control shares with the window station, and the drop-down
// machinery its subclasses (the text combo box, the colour and paint-scheme pickers) share.
//
// The station's side: a subclass posts application event 47 (UE_COMBO_OPENED) with its serial when
// its drop-down opens and 48 (UE_COMBO_CLOSED) when it closes, posts 47 again when shown while
// open, and closes when detached. The station keeps at most one box open: it closes the open one
// when another opens or when a mouse button is pressed outside it (WndStation.h).
//
// The machinery: a toggle button (child id 5) with a pane for each state, beside the subclass's
// face, and the list (child id 6), which lies below the face while open and at a zero rectangle
// while closed; the box grows over the open list, so that presses on the list reach it. Combo
// style 1 toggles on a press anywhere on the box (the button's click is then ignored); style 2
// gives the button the face's full height at its right edge. The look (pane, font, colours) is
// passed on to the parts the subclass names. Dialog keys: "state", "comboStyle" (a negative value
// keeps the style), "maxListHeight", "toggleBtnOpenPane" and "toggleBtnClosePane". Until the
// subclass has made the parts and created the box every operation answers its default.
#pragma once
#include "Core/Kernel.h"
#include "Engine/ui/Wnd.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class ButtonWnd;

class ComboBoxBaseWnd : public Wnd {
public:
    // Child ids of the parts.
    static constexpr int kToggleId = 5, kListId = 6;
    // comboStyle bits.
    static constexpr uint32_t kToggleOnPress = 1, kButtonNotInset = 2;
    // The styles of the list and of a face part (a text row, a field) that passes the mouse on.
    static constexpr uint32_t kListPartStyle = WS_NOTIFY_AT_ONCE | WS_NOTIFY | WS_VISIBLE;
    static constexpr uint32_t kFacePartStyle = WS_NOTIFY_AT_ONCE | WS_CENTER_V | WS_VISIBLE | WS_MOUSE_TO_PARENT;

    // Font 1, the default toggle panes.
    ComboBoxBaseWnd();

    tkx::Class* GetClass() const override { return &s_class; }
    // This class's descriptor, for every subclass.
    virtual tkx::Class* GetComboBaseClass() const { return &s_class; }
    virtual void Open() { SetState(1, false); }
    virtual void Close() { SetState(0, false); }
    virtual bool IsOpen() const { return m_state == 1; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Takes x, y and the width; the height follows the face and the open list.
    void SetRect(const UiRect& rect, bool moveBase) override;
    bool OnShow() override;
    bool OnDetach() override;
    bool OnLeftButton(int state, const CVector2& point) override;
    // The button's click toggles (without combo style 1); the list's change goes to OnListSelect.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The look is passed on to the parts once they exist: the pane name (not an empty one) to the
    // pane parts, the font and the colours to the look parts; then the box is laid out again.
    void SetPaneName(const CStr& name) override;
    void SetFontByName(const CStr& face, float size, int byName, int style, int codePage) override;
    void SetFont(int id) override;
    void SetTextColor(uint32_t colour) override;
    void SetTextColorDisabled(uint32_t colour) override;
    void SetWndColor(uint32_t colour) override;

    // 1 open, anything else closed; a change (or force) places the list, sizes the box and posts
    // 47 or 48.
    virtual void SetState(int state, bool force);
    virtual void Toggle();
    // The list at a zero rectangle while closed and at GetListRect while open.
    virtual void PlaceList();
    virtual void SetMaxListHeight(float height);
    float GetMaxListHeight() const { return m_maxListHeight; }
    // Nothing before creation.
    void SetTogglePanes(const CStr& openPane, const CStr& closePane);
    void UpdateTogglePane();
    ButtonWnd* GetToggleButton() const { return m_toggleButton; }

    // The subclass's parts: their places, the open list's rectangle, the box's size after the
    // list moved, the answer to a change of the list's selection, and the parts that take the
    // box's pane and those that take its font and colours.
    virtual void Layout() = 0;
    virtual UiRect GetListRect() const = 0;
    virtual void UpdateHeight() = 0;
    virtual void OnListSelect() = 0;
    virtual std::vector<Wnd*> PaneParts() const = 0;
    virtual std::vector<Wnd*> LookParts() const = 0;

    // Registered without a create function: the class is abstract.
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

protected:
    bool HasParts() const { return IsCreated() && m_toggleButton && m_list; }
    // The toggle button made and created once; false when it can't be.
    bool MakeToggleButton();
    // The base creation (style 0 gives WS_NOTIFY | WS_VISIBLE | WS_NOPANE), the look given to the
    // parts, the state, the children added (the button first, then the parts in order, once) and
    // x, y and the width of the rectangle; SetMaxListHeight lays it all out. False when the window
    // can't be made.
    bool CreateBox(uint32_t style, const UiRect& rect, int id, uint32_t comboStyle, float maxListHeight,
                   std::initializer_list<Wnd*> parts);
    // The toggle button placed at the right end of a face of this size within the box's pane; its x.
    float PlaceToggleButton(float faceWidth, float faceHeight);
    // Whether a left button report toggles the box with combo style 1: a press.
    virtual bool TogglesOn(int buttonState) const { return (buttonState & 1) != 0; }

    ButtonWnd* m_toggleButton = nullptr;
    Wnd* m_list = nullptr;
    int m_state = 0;
    float m_maxListHeight = 100;
    uint32_t m_comboStyle = 0;
    CStr m_toggleBtnOpenPane;
    CStr m_toggleBtnClosePane;
};

// A part of a drop-down made by class name and created with an empty caption and rectangle; null
// when either fails. Parts are never written to dialog files.
template <class T> T* MakeComboPart(const char* className, uint32_t style, int id)
{
    Object* object = tkx::g_Kernel->New(className);
    T* part = dynamic_cast<T*>(object);
    if (!part || !part->Create(CStr(), style, UiRect(), id)) {
        delete object;
        return nullptr;
    }
    part->SetSaveWithParent(false);
    return part;
}

// The frame thickness of the pane; 0 without one.
float ComboPaneFrame(const CStr& paneName);

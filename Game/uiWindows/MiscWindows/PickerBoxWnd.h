// PickerBoxWnd: the drop-down machinery the colour and the paint-scheme pickers share. Closed, the
// picker shows its face (a field over the control's width) with a toggle button at the right
// end; open, its list lies below the face and the control grows over it, so that presses on the
// list reach the control. Opening posts application event 47 (UE_COMBO_OPENED) with the
// control's serial and closing 48, so the station keeps one picker open at a time and closes it
// on a press elsewhere; shown while open the control posts 47 again, and detached it closes.
//
// Combo style bit 0 toggles on any press on the control (the button's click is then ignored);
// bit 1 gives the button the control's full height at its right edge. The subclass makes the
// list and its face, lays them out (Relayout) and answers a choice (OnListChoice). Dialog keys:
// "state", "comboStyle" (a negative value keeps the style), "maxListHeight", "toggleBtnOpenPane"
// and "toggleBtnClosePane". Until Create has made the parts every operation answers its default.
#pragma once
#include "Engine/ui/ComboBoxBaseWnd.h"

#include <vector>

class ButtonWnd;

class PickerBoxWnd : public ComboBoxBaseWnd {
public:
    // Child ids of the parts.
    static constexpr int kToggleId = 5, kListId = 6;
    // comboStyle bits.
    static constexpr uint32_t kToggleOnPress = 1, kButtonNotInset = 2;

    // Font 1, the default toggle panes.
    PickerBoxWnd();

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // Takes x, y and the width; the height follows the face and the open list.
    void SetRect(const UiRect& rect, bool moveBase) override;
    bool OnShow() override;
    bool OnDetach() override;
    bool OnLeftButton(int state, const CVector2& point) override;
    // The button's click toggles (without combo style bit 0); the list's change is a choice.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;
    // The look is passed on to the parts once they exist: a pane name (not an empty one) to the
    // pane parts, the font and the colours to the look parts.
    void SetPaneName(const CStr& name) override;
    void SetFontByName(const CStr& face, float size, int byName, int style, int codePage) override;
    void SetFont(int id) override;
    void SetTextColor(uint32_t colour) override;
    void SetTextColorDisabled(uint32_t colour) override;
    void SetWndColor(uint32_t colour) override;
    void Open() override { SetState(1, false); }
    void Close() override { SetState(0, false); }
    bool IsOpen() const override { return m_state == 1; }

    // 1 open, anything else closed; a change (or force) places the list and posts 47 or 48.
    void SetState(int state, bool force);
    void Toggle();
    void SetMaxListHeight(float height);
    float GetMaxListHeight() const { return m_maxListHeight; }
    void SetComboStyle(uint32_t style);
    uint32_t GetComboStyle() const { return m_comboStyle; }
    // Nothing before creation.
    void SetTogglePanes(const CStr& openPane, const CStr& closePane);
    ButtonWnd* GetToggleButton() const { return m_toggleBtn; }

    // The parts' places: the button, the face, the list and the control's size.
    virtual void Relayout() = 0;
    // The list's rectangle while open.
    virtual UiRect GetListRect() const = 0;
    virtual void UpdateSize() = 0;
    // The list's selection changed.
    virtual void OnListChoice() = 0;
    // The parts that take the control's pane, and those that take its font and colours.
    virtual std::vector<Wnd*> PaneParts() const = 0;
    virtual std::vector<Wnd*> LookParts() const = 0;

protected:
    bool HasParts() const { return IsCreated() && m_toggleBtn && m_list; }
    // The toggle button made and created; false when it can't be.
    bool MakeToggleButton();
    // The base creation, the look given to the parts, the state, the children added (the button
    // first, then the others in order) and the rectangle; false when the window can't be made.
    bool CreateBox(uint32_t style, const UiRect& rect, int id, uint32_t comboStyle, float maxListHeight,
                   std::initializer_list<Wnd*> parts);
    // The toggle button placed for the face's size and the control's pane; its x.
    float PlaceToggleButton();
    // The list at a zero rectangle while closed and at GetListRect while open.
    void PlaceList();
    void UpdateTogglePane();

    ButtonWnd* m_toggleBtn = nullptr;
    Wnd* m_list = nullptr;
    // The closed control's size: the field or face the list drops below.
    CVector2 m_faceSize {0, 0};
    float m_inset = 2;
    int m_state = 0;
    float m_maxListHeight = 100;
    uint32_t m_comboStyle = 0;
    CStr m_toggleBtnOpenPane;
    CStr m_toggleBtnClosePane;
};

// A part of a picker made by class name and created with an empty caption and rectangle; null
// when either fails. Parts are never written to dialog files.
template <class T> T* MakePickerPart(const char* className, uint32_t style, int id);
Wnd* MakePickerPartOfClass(const char* className, uint32_t style, int id);
template <class T> T* MakePickerPart(const char* className, uint32_t style, int id)
{
    Wnd* part = MakePickerPartOfClass(className, style, id);
    T* typed = dynamic_cast<T*>(part);
    if (!typed)
        delete part;
    return typed;
}
// The frame thickness of the pane; 0 without one.
float PickerPaneFrame(const CStr& paneName);

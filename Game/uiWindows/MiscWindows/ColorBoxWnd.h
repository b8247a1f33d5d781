// The colour picker: a drop-down (PickerBoxWnd) whose face is a framed field showing the chosen
// colour and whose list (ColorListWnd) is a grid of colour squares, laid out row by row from the
// margin, squares per row, square size and spacing of the dialog keys "colorListMargin",
// "colorListNumItemsInRow", "colorListItemSize" and "colorListSpacing". A press on a square
// selects it, colours the field, tells the owner (5) and closes the list, also when the square
// was selected already. "paneSelcolor" and "paneFrame" name the panes of the field and of the
// frame over the face; they are read, never written.
//
// The list's layout is lazy (PickerListWnd.h); indices outside it give the defaults.
#pragma once
#include "Engine/ui/UiDrawContext.h"
#include "Game/uiWindows/MiscWindows/PickerBoxWnd.h"
#include "Game/uiWindows/MiscWindows/PickerListWnd.h"

#include <cstdint>

// A colour square of the side at (x, y): the frame icon "ColorBoxFrameSquare" in schema colour 0,
// the colour inside it.
void DrawColorSquare(const UiDrawContext& context, float x, float y, float side, uint32_t colour);

class ColorListWnd : public PickerListWnd<uint32_t> {
public:
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The right client edge counts the left one too.
    UiRect GetClientRect() const override;
    bool Draw(const UiDrawContext& context) override;

    // With the notify style the owner hears 5 with the range (previous, new).
    void SetSelected(int index) override;
    int ItemFromPoint(const CVector2& point) override;
    CVector2 GetPreferredSize() const;
    // Squares per row below 1 count as 1.
    void SetGrid(float margin, float itemSize, float spacing, int numInRow);
    // The square's place less the scroll; all zero outside the list.
    UiRect GetItemRect(int index);
    // 0 outside the list.
    uint32_t GetColor(int index) const { return GetContent(index, 0); }

private:
    void Layout() override;

    float m_margin = 0;
    float m_itemSize = 0;
    float m_spacing = 0;
    int m_numInRow = 1;
};

class ColorBoxWnd : public PickerBoxWnd {
public:
    ColorBoxWnd();
    ~ColorBoxWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // CreateCombo with combo style 0 and list height 0, then the caption.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;

    // The parts made and the control created; false when a part or the window can't be made.
    bool CreateCombo(const UiRect& rect, uint32_t style, int id, uint32_t comboStyle, float maxListHeight);
    void Relayout() override;
    UiRect GetListRect() const override;
    void UpdateSize() override;
    void OnListChoice() override;
    // The pane goes to the list; the font and the colours to the list, the field and the frame.
    std::vector<Wnd*> PaneParts() const override { return {m_list}; }
    std::vector<Wnd*> LookParts() const override { return {m_list, m_selColorWnd, m_frameWnd}; }

    // The list's operations; their defaults before creation.
    int AddColor(uint32_t color);
    int InsertColor(uint32_t color, int index);
    bool RemoveColor(int index);
    bool ClearColors();
    int GetColorCount() const;
    uint32_t GetColor(int index) const;
    void SetColor(int index, uint32_t color);
    int GetItemValue(int index) const;
    void SetItemValue(int index, int value);
    int GetSelected() const;
    bool SetSelected(int index);
    // The square under the point of the control's coordinates; -1 when none.
    int ItemFromPoint(const CVector2& point);
    void SetFrameColor(uint32_t colour);
    uint32_t GetFrameColor() const;
    ColorListWnd* GetList() const { return List(); }
    Wnd* GetColorField() const { return m_selColorWnd; }

private:
    ColorListWnd* List() const { return HasParts() ? static_cast<ColorListWnd*>(m_list) : nullptr; }

    Wnd* m_selColorWnd = nullptr;
    Wnd* m_frameWnd = nullptr;
    float m_listMargin = 0;
    float m_listItemSize = 0;
    float m_listSpacing = 0;
    int m_listNumItemsInRow = 1;
};

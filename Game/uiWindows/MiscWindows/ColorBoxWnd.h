// The colour picker: a drop-down (PickerBoxWnd) whose face is a framed field showing the chosen
// colour and whose list (ColorListWnd) is a grid of colour squares, laid out row by row from the
// margin, squares per row, square size and spacing of the dialog keys "colorListMargin",
// "colorListNumItemsInRow", "colorListItemSize" and "colorListSpacing". A press on a square
// selects it, colours the field, tells the owner (5) and closes the list, also when the square
// was selected already. "paneSelcolor" and "paneFrame" name the panes of the field and of the
// frame over the face; they are read, never written.
//
// Layout is lazy: a square keeps its place until an insertion, a removal or a change of its
// colour or value flags it again. Indices outside the list give the defaults and change nothing.
#pragma once
#include "Core/math/CVector2.h"
#include "Core/KernelAllocator.h"
#include "Engine/ui/UiDrawContext.h"
#include "Game/uiWindows/MiscWindows/PickerBoxWnd.h"

#include <cstdint>

// A colour square of the side at (x, y): the frame icon "ColorBoxFrameSquare" in schema colour 0,
// the colour inside it.
void DrawColorSquare(const UiDrawContext& context, float x, float y, float side, uint32_t colour);

struct ColorListItem {
    uint32_t color = 0;
    // The owner's data; 0 when added.
    int32_t value = 0;
    UiRect rect;
    bool laidOut = false;
    CVector2 pos {0, 0};
};

class ColorListWnd : public Wnd {
public:
    ColorListWnd();

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // The caption is not used; style 0 gives the list's own.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The right client edge counts the left one too.
    UiRect GetClientRect() const override;
    bool Draw(const UiDrawContext& context) override;
    // A press on a square selects it.
    bool OnLeftButton(int state, const CVector2& point) override;
    // Only when both points hit one square.
    bool OnDoubleClick(const CVector2& first, const CVector2& point) override;

    int AddItem(uint32_t color);
    // -1 for an index outside 0..count.
    int InsertItem(uint32_t color, int index);
    // The selection stays within the list. False for an index outside it.
    bool RemoveItem(int index);
    bool Clear();
    // -1 clears; an index outside -1..count-1 changes nothing. With the notify style the owner
    // hears 5 with the range (previous, new).
    void SetSelected(int index);
    int GetSelected() const { return m_selected; }
    int GetCount() const { return int(m_items.size()); }
    // The square under the point of the list's coordinates; -1 when none.
    int ItemFromPoint(const CVector2& point);
    CVector2 GetPreferredSize() const;
    // Squares per row below 1 count as 1.
    void SetGrid(float margin, float itemSize, float spacing, int numInRow);
    // The square's place less the scroll; all zero outside the list.
    UiRect GetItemRect(int index);
    uint32_t GetColor(int index) const;
    void SetColor(int index, uint32_t color);
    int GetValue(int index) const;
    void SetValue(int index, int value);

private:
    bool ValidIndex(int index) const { return index >= 0 && index < GetCount(); }
    void Layout();
    void DrawItem(const UiDrawContext& context, const CVector2& position, const ColorListItem& item) const;

    tkx::Vector<ColorListItem> m_items;
    int m_selected = -1;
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
    // The look is passed on to the list, the field and the frame once they exist.
    void SetPaneName(const CStr& name) override;
    void SetFontByName(const CStr& face, float size, int byName, int style, int codePage) override;
    void SetFont(int id) override;
    void SetTextColor(uint32_t colour) override;
    void SetTextColorDisabled(uint32_t colour) override;
    void SetWndColor(uint32_t colour) override;

    // The parts made and the control created; false when a part or the window can't be made.
    bool CreateCombo(const UiRect& rect, uint32_t style, int id, uint32_t comboStyle, float maxListHeight);
    void Relayout() override;
    UiRect GetListRect() const override;
    void UpdateSize() override;
    void OnListChoice() override;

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

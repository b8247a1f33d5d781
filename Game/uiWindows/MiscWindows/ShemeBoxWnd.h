// The paint-scheme picker: a drop-down (PickerBoxWnd) of named three-colour schemes. Its face
// (ShemeTitleWnd) shows the chosen scheme's name and its three colours as squares; its list
// (ShemeListWnd) has one row per scheme, 2 x spacing + square size high, with a highlight bar on
// the selected row and a vertical scroll bar; the wheel and Up and Down move the selection (or
// scroll, with list flag 4). The dropped list is as tall as the whole rows that fit into
// "maxListHeight", plus its pane's frame. Dialog keys as the colour picker's, with
// "shemeListMargin", "shemeListItemSize", "shemeListSpacing" and "shemeListItemWidth"; the face's
// pane "paneSelsheme" is read, never written. Indices outside the list give the defaults and
// change nothing.
#pragma once
#include "Engine/ui/UiDrawContext.h"
#include "Game/uiWindows/MiscWindows/PickerBoxWnd.h"
#include "Game/uiWindows/MiscWindows/PickerListWnd.h"

#include <array>
#include <cstdint>

struct ColorScheme {
    std::array<uint32_t, 3> colors {};
    CStr name;
};

class ShemeListWnd : public PickerListWnd<ColorScheme> {
public:
    // m_flags bits.
    static constexpr uint32_t kNoHighlight = 1, kHideUnneededBar = 2, kStepScrolls = 4;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // As the colour list's, with the vertical scroll bar.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The right client edge counts the left one and the scroll bar too.
    UiRect GetClientRect() const override;
    void SetRect(const UiRect& rect, bool moveBase) override;
    void SetClientEdges(const float edges[4]) override;
    void SetClientEdges(float left, float top, float right, float bottom) override;
    void SetScrollPaneName(const CStr& name) override;
    bool Draw(const UiDrawContext& context) override;
    bool OnWheel(int notches, const CVector2& point) override;
    bool OnKey(int keyCode, int scanCode, bool down) override;

    // The selected row is scrolled into view; with the notify style the owner hears 6 before and
    // 5 after, each with the range (previous, new).
    void SetSelected(int index) override;
    int GetPrevSelected() const { return m_prevSelected; }
    // A row is hit across the whole client width.
    int ItemFromPoint(const CVector2& point) override;
    UiRect GetItemRect(int index);
    void SetGrid(float margin, float itemSize, float spacing, float itemWidth);
    void SetSquaresLeft(float left) { m_squaresLeft = left; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    // Opaque black and no name outside the list.
    ColorScheme GetScheme(int index) const;

private:
    void Layout() override;
    void PlaceScrollBar();
    void Step(bool up);
    void DrawItem(const UiDrawContext& context, const CVector2& p, int index) const;

    int m_prevSelected = -1;
    uint32_t m_flags = 0;
    float m_margin = 0;
    float m_itemSize = 0;
    float m_itemWidth = 0;
    float m_spacing = 0;
    float m_squaresLeft = 0;
};

// The picker's face: the caption and three squares.
class ShemeTitleWnd : public Wnd {
public:
    static constexpr uint32_t kBlack = 0xff000000u;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool Draw(const UiDrawContext& context) override;

    void SetColors(const std::array<uint32_t, 3>& colors) { m_colors = colors; }
    const std::array<uint32_t, 3>& GetColors() const { return m_colors; }
    void SetSquares(float left, float size, float spacing);
    float GetSquaresLeft() const { return m_squaresLeft; }

private:
    std::array<uint32_t, 3> m_colors {kBlack, kBlack, kBlack};
    float m_squaresLeft = 0;
    float m_squareSize = 0;
    float m_squareSpacing = 0;
};

class ShemeBoxWnd : public PickerBoxWnd {
public:
    ~ShemeBoxWnd() override;

    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    bool ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;

    bool CreateCombo(const UiRect& rect, uint32_t style, int id, uint32_t comboStyle, float maxListHeight);
    void Relayout() override;
    UiRect GetListRect() const override;
    void UpdateSize() override;
    void OnListChoice() override;
    // The pane, the font and the colours go to the list and the face.
    std::vector<Wnd*> PaneParts() const override { return {m_list, m_title}; }
    std::vector<Wnd*> LookParts() const override { return {m_list, m_title}; }

    // The list's operations; their defaults before creation.
    int AddScheme(const ColorScheme& scheme);
    int InsertScheme(const ColorScheme& scheme, int index);
    bool RemoveScheme(int index);
    bool ClearSchemes();
    int GetSchemeCount() const;
    // Opaque black and no name outside the list.
    ColorScheme GetScheme(int index) const;
    void SetScheme(int index, const ColorScheme& scheme);
    int GetItemValue(int index) const;
    void SetItemValue(int index, int value);
    int GetSelected() const;
    int GetPrevSelected() const;
    void SetSelected(int index);
    int ItemFromPoint(const CVector2& point);
    void SetListFlags(uint32_t flags);
    uint32_t GetListFlags() const;
    void SetTitleColor(uint32_t colour);
    uint32_t GetTitleColor() const;
    ShemeListWnd* GetList() const { return List(); }
    ShemeTitleWnd* GetTitle() const { return HasParts() ? m_title : nullptr; }

    // The game's team colour schemes, named by the interface strings "ColorScheme_<i>", each
    // row's value its index; nothing selected afterwards.
    static void FillSchemes(ShemeBoxWnd& picker);

private:
    ShemeListWnd* List() const { return HasParts() ? static_cast<ShemeListWnd*>(m_list) : nullptr; }

    ShemeTitleWnd* m_title = nullptr;
    float m_listMargin = 0;
    float m_listItemSize = 0;
    float m_listSpacing = 0;
    float m_listItemWidth = 0;
};

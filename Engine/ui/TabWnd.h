// TabWnd is the tab control: a row of tab buttons along its top edge and one page window below
// it at a time. The caller adds each page as a window with a description (TabInfo); pressing a
// tab, or Tab and Shift+Tab while the control has the focus, makes another page current, and
// the control swaps the page windows among its children: only the current page's window is a
// child. The parent hears of every change twice, with the parameter [old, new, reason] (reason
// 0 by the program, 1 by a click, 2 by a key): notification 6 before it, at once, and 5 after
// it, queued.
//
// Text tabs (mode 0) are glyph buttons sized to their captions; the control draws them as one
// tab strip of its pane and writes the current page's description under the row. Image tabs
// (mode 1) all have one width and show a texture each: the current tab its page's first image,
// the others their second. The client area always starts below the tab bar. Dialog files
// create the control with the window keys only; pages come through AddPage.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/ref_ptr.h"
#include "Engine/ui/Wnd.h"

#include <cstdint>

class GlyphButton;

struct TabStyle {
    enum Mode : int { TEXT_TABS = 0, IMAGE_TABS = 1 };
    enum Alignment : int { FROM_LEFT = 0, FROM_RIGHT = 1 };

    // All zero: the control starts with the interface schema's sizes.
    TabStyle() = default;
    // Text tabs.
    TabStyle(float minWidth, float maxWidth, float height, float space, int alignment, float glyphHeight);
    // Image tabs, all as wide as width.
    TabStyle(float width, float height, float space, int alignment);

    float minWidth = 0;     // the narrowest text tab; the width of image tabs
    float maxWidth = 0;     // the widest text tab
    float height = 0;       // the tab row and every tab
    float space = 0;        // between neighbouring tabs
    float glyphHeight = 0;  // of the text tabs' glyphs
    // Another mode draws no tabs and gives them no size.
    int mode = TEXT_TABS;
    // Another alignment puts every tab at x 0.
    int alignment = FROM_LEFT;
};

// The caller's description of a page.
struct TabInfo {
    TabInfo() = default;
    TabInfo(const CStr& caption, const CStr& text, int image, int imageOther, int userValue);
    void Set(const CStr& caption, const CStr& text, int image, int imageOther, int userValue);

    CStr caption;  // the tab's caption, ^id^ references expanded
    CStr text;     // the tab's tooltip; with text tabs also the line under the row
    int image = -1;       // the current image tab's texture, the tab button's glyph
    int imageOther = -1;  // the other image tabs' texture, the tab button's disabled glyph
    int userValue = 0;    // the caller's; never read by the control
    bool centerX = false;  // the page window centred across the control
    bool centerY = false;  // the page window centred in the client area's height
};

// A page of the control: its window (one reference held) and its description.
class TabPage : public tkx::KernelHeap {
public:
    TabPage(int index, Wnd* window, const TabInfo& info);
    // Leaves the control's children and drops the reference.
    ~TabPage();
    TabPage(const TabPage&) = delete;
    TabPage& operator=(const TabPage&) = delete;

    int GetIndex() const { return m_index; }
    ref_ptr<Wnd> GetWindow() const { return m_window; }
    Wnd* GetWindowPointer() const { return m_window.get(); }
    const TabInfo& GetInfo() const { return m_info; }
    // A new description (the tab button keeps what it was made with).
    void SetInfo(const TabInfo& info) { m_info = info; }

private:
    int m_index;
    ref_ptr<Wnd> m_window;
    TabInfo m_info;
};

class TabWnd : public Wnd {
public:
    static constexpr int kFirstButtonId = 500;
    enum Reason : int { BY_PROGRAM = 0, BY_CLICK = 1, BY_KEY = 2 };

    // No page; the style of the interface schema's tab sizes.
    TabWnd();
    // Destroys the pages (their windows leave the children) and the tab buttons.
    ~TabWnd() override;

    // A new control without pages; nothing is copied.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }
    // Wnd::Create, then notifying.
    bool Create(const CStr& caption, uint32_t style, const UiRect& rect, int id) override;
    // The user's edges; the top one is stored below the tab bar.
    void SetClientEdges(const float edges[4]) override;
    void SetClientEdges(float left, float top, float right, float bottom) override;
    // The tab strip of the mode.
    void DrawPane(const UiDrawContext& context, uint32_t colour) override;
    // Text tabs: the current page's description under the row; never the caption.
    void DrawText(const UiDrawContext& context) override;
    // Tab and Shift+Tab change the page; the key goes on to the parent.
    bool OnKey(int keyCode, int scanCode, bool down) override;
    // Tab clicks select; the current page's notifications go on to the parent.
    bool OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param) override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }

    // Centres the page window as the description asks.
    virtual void PlacePageWindow(Wnd* window, const TabInfo& info);

    // The new page's index, or -1 (no window, or its tab can't be made). The first page
    // becomes current.
    int AddPage(Wnd* window, const TabInfo& info);
    void SetCurrentTab(int index) { SelectTab(index, BY_PROGRAM); }
    // The previous current index; a page out of range or the current one changes nothing.
    int SelectTab(int index, int reason);
    int GetCurrentTab() const { return m_current; }
    int GetPageCount() const { return int(m_pages.size()); }
    bool IsValidPage(int index) const { return index >= 0 && index < GetPageCount(); }
    // Null out of range.
    TabPage* GetPage(int index) const { return IsValidPage(index) ? m_pages[size_t(index)] : nullptr; }
    // Null out of range.
    GlyphButton* GetTabButton(int index) const;
    // The height the tab row takes from the client area.
    float GetTabBarHeight() const;
    const TabStyle& GetTabStyle() const { return m_tabStyle; }
    // Replaces the style and lays the tabs out again; the user's client edges stay.
    void SetStyle(const TabStyle& style);
    using Wnd::SetStyle;
    // The edges as the user set them (the top one without the tab bar).
    void GetUserClientEdges(float edges[4]) const;

private:
    bool AddTabButton(int index);
    // The size of tab i in the style (0 x 0 for another mode or an index out of range).
    CVector2 TabButtonSize(int index);
    float TabButtonX(int index) const;
    void LayOutButtons();
    // The frame of the control's pane when it draws framed, else 0.
    float PaneFrameWidth() const;

    tkx::Vector<TabPage*> m_pages;
    tkx::Vector<GlyphButton*> m_buttons;
    int m_current = -1;
    TabStyle m_tabStyle;
    // Above and below the description line; the second is unused; the text tabs' client edges.
    float m_margins[3] = {5.0f, 10.0f, 5.0f};
};

// The tab control's pages: adding them with their tab buttons, selecting, the notifications,
// the keys and the clicks. Sizes, the client edges and drawing: TabWndLayout.cpp.
#include "Engine/ui/TabWnd.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "Engine/ui/GlyphButton.h"
#include "Engine/ui/WndKeys.h"

tkx::Class TabWnd::s_class = {"TabWnd", sizeof(TabWnd), tkx::CreateInstanceOf<TabWnd>, &Wnd::StaticClass};

namespace {

// The text tabs' font.
constexpr int kTabFont = 1;

}  // namespace

TabStyle::TabStyle(float minWidth, float maxWidth, float height, float space, int alignment, float glyphHeight)
    : minWidth(minWidth), maxWidth(maxWidth), height(height), space(space), glyphHeight(glyphHeight),
      mode(TEXT_TABS), alignment(alignment)
{
}

TabStyle::TabStyle(float width, float height, float space, int alignment)
    : minWidth(width), maxWidth(width), height(height), space(space), glyphHeight(0), mode(IMAGE_TABS),
      alignment(alignment)
{
}

TabInfo::TabInfo(const CStr& caption, const CStr& text, int image, int imageOther, int userValue)
{
    Set(caption, text, image, imageOther, userValue);
}

void TabInfo::Set(const CStr& caption, const CStr& text, int image, int imageOther, int userValue)
{
    this->caption = caption;
    this->text = text;
    this->image = image;
    this->imageOther = imageOther;
    this->userValue = userValue;
}

TabPage::TabPage(int index, Wnd* window, const TabInfo& info) : m_index(index), m_window(window), m_info(info) {}

TabPage::~TabPage()
{
    // The window's parent is a tab control only while its page is shown, so other pages skip the
    // detaching. The reference is still held here and is dropped after this body.
    if (m_window)
        if (auto* control = dynamic_cast<TabWnd*>(m_window->GetParent()))
            control->DetachChild(m_window.get());
}

TabWnd::~TabWnd()
{
    // The pages must go while this destructor runs: each looks its control up with a dynamic_cast
    // to TabWnd, which would fail once only the base part of the object is left.
    for (TabPage* page : m_pages)
        delete page;
    m_pages.clear();
    for (GlyphButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    m_current = -1;
}

Object* TabWnd::Clone() const { return new TabWnd; }

bool TabWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    if (!Wnd::Create(caption, style, rect, id))
        return false;
    m_style |= WS_NOTIFY;
    return true;
}

GlyphButton* TabWnd::GetTabButton(int index) const
{
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

// The page must already be in the list, because its description is read here. The button is
// appended, so AddPage calls this for the last page only, which keeps button i beside page i.
bool TabWnd::AddTabButton(int index)
{
    const TabPage* page = GetPage(index);
    if (!page)
        return false;
    Object* made = tkx::g_Kernel->New("GlyphButton");
    auto* button = dynamic_cast<GlyphButton*>(made);
    // Covers both a failed creation and an object of another class; deleting null does nothing.
    if (!button) {
        delete made;
        return false;
    }
    const TabInfo& info = page->GetInfo();
    // Tab 2 gets the id 502, which OnEvent turns back into 2.
    button->Create(0, UiRect {}, GlyphButton::KIND_TAB, info.caption, kFirstButtonId + index, info.image,
                   info.imageOther);
    // Tabs never take the focus.
    button->SetStyle(button->GetStyle() & ~uint32_t(WS_FOCUS_ON_ACTIVATE | WS_TABSTOP));
    m_buttons.push_back(button);
    AddChild(button);
    if (m_tabStyle.mode == TabStyle::TEXT_TABS) {
        button->SetGlyphSize(m_tabStyle.glyphHeight);
        // The control draws the tab; the button its glyph and caption.
        button->SetStyle(button->GetStyle() | WS_NOPANE);
        button->SetWrap(0);
        button->SetFont(kTabFont);
        button->SetClientEdges(m_margins[2], m_margins[2], m_margins[2], m_margins[2]);
    } else if (m_tabStyle.mode == TabStyle::IMAGE_TABS) {
        // The control draws the image tabs itself; the button remains to take the clicks and carry
        // the tooltip.
        button->SetStyle(button->GetStyle() | WS_NODRAW);
    }
    // Sized first: a right-aligned tab is placed by its own width.
    const CVector2 size = TabButtonSize(index);
    button->SetRect({0, 0, size.x, size.y}, true);
    button->SetRect({TabButtonX(index), 0, size.x, size.y}, true);
    const CStr tip = info.text.IsEmpty() ? info.caption : info.text;
    button->SetParam(kTooltipParam, &tip);
    return true;
}

int TabWnd::AddPage(Wnd* window, const TabInfo& info)
{
    if (!window)
        return -1;
    const int index = GetPageCount();
    m_pages.push_back(new TabPage(index, window, info));
    // On failure the page is taken out again, so pages and buttons stay equal in number.
    if (!AddTabButton(index)) {
        delete m_pages.back();
        m_pages.pop_back();
        return -1;
    }
    PlacePageWindow(window, info);
    // The current index is still -1 here, so the parent is notified of a change from -1 to 0.
    if (index == 0)
        SelectTab(0, BY_PROGRAM);
    return index;
}

void TabWnd::PlacePageWindow(Wnd* window, const TabInfo& info)
{
    UiRect r = window->GetRect();
    const UiRect client = GetClientRect();
    // Across, the whole control counts: a page 300 wide in a control of 400 goes to x 50. An axis
    // without its flag keeps the window's own position.
    if (info.centerX)
        r.x = (m_rect.width - r.width) / 2;
    // Down, only the client area counts: with a client area from y 30, 200 high, a page of 100
    // goes to y 80.
    if (info.centerY)
        r.y = (client.height - r.height) / 2 + client.y;
    window->SetRect(r, true);
}

int TabWnd::SelectTab(int index, int reason)
{
    const int old = m_current;
    if (!IsValidPage(index) || index == old)
        return old;
    const tkx::AIParam change(tkx::AIParam::NumList {old, index, reason});
    // Sent while the old page is still current and its window still a child. The parent's answer
    // is not looked at, so it can't stop the change.
    NotifyParent(WE_CHANGING, &change, true);
    Wnd* oldWindow = IsValidPage(old) ? m_pages[size_t(old)]->GetWindowPointer() : nullptr;
    Wnd* newWindow = m_pages[size_t(index)]->GetWindowPointer();
    // Two pages may share one window; it then simply stays a child.
    if (oldWindow && oldWindow != newWindow)
        RemoveChild(oldWindow);
    if (newWindow && newWindow != oldWindow)
        AddChild(newWindow);
    m_current = index;
    NotifyParent(WE_CHANGED, &change, false);
    return old;
}

bool TabWnd::OnKey(int keyCode, int scanCode, bool down)
{
    // The base class sees the key first, and its answer is returned whether or not the page
    // changes.
    const bool handled = Wnd::OnKey(keyCode, scanCode, down);
    if (down && (keyCode & ~kShiftBits) == kKeyTab) {
        const bool backwards = (keyCode & kShiftBits) != 0;
        // There is no wrapping: on the last page Tab changes nothing. Without pages the test is -1
        // < -1, so it fails too.
        if (!backwards && m_current < GetPageCount() - 1)
            SelectTab(m_current + 1, BY_KEY);
        else if (backwards && m_current > 0)
            SelectTab(m_current - 1, BY_KEY);
    }
    return handled;
}

bool TabWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    const int tab = senderId - kFirstButtonId;
    // An id below 500 gives a negative tab and is refused. The sender is compared as well, since
    // another window may carry the same id.
    if (type == WE_CLICK && IsValidPage(tab) && sender == GetTabButton(tab)) {
        SelectTab(tab, BY_CLICK);
        return true;
    }
    // The parent's answer counts for the current page's window; events forwarded for the style
    // flag below are reported as not handled.
    if (IsValidPage(m_current) && sender == m_pages[size_t(m_current)]->GetWindowPointer())
        return ForwardEventToParent(sender, senderId, type, param) != 0;
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    return false;
}

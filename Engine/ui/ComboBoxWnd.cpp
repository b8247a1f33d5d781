// The combo box's parts, layout, states, input, look and dialog keys; its items are in
// ComboBoxWndItems.cpp.
#include "Engine/ui/ComboBoxWnd.h"

#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

tkx::Class ComboBoxWnd::s_class = {"ComboBoxWnd", sizeof(ComboBoxWnd), tkx::CreateInstanceOf<ComboBoxWnd>,
                                   &ComboBoxBaseWnd::StaticClass};

namespace {

// The list's scroll bar stands outside its pane and hides when not needed.
constexpr int kListDrawFlags = 10;
// The text is measured without wrapping and only the height of the result is used.
constexpr float kMeasureWidth = 100;

// The smallest rectangle that holds both. A row {0, 0, 170, 30} and a list {0, 30, 200, 60} give
// {0, 0, 200, 90}.
UiRect Bounds(const UiRect& a, const UiRect& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

ComboBoxWnd::ComboBoxWnd() { m_style = kComboStyle; }

ComboBoxWnd::~ComboBoxWnd() { DestroyParts(); }

Object* ComboBoxWnd::Clone() const { return new ComboBoxWnd; }

// The cast relies on MakeParts, which puts only a FormattedStringsListBoxWnd into m_list. Before
// that the result is null.
FormattedStringsListBoxWnd* ComboBoxWnd::GetList() const { return static_cast<FormattedStringsListBoxWnd*>(m_list); }

// Works on a partly made set as well, since deleting null does nothing. Clearing the pointers
// makes HasParts answer false and lets MakeParts start afresh.
void ComboBoxWnd::DestroyParts()
{
    delete m_toggleButton;
    delete m_list;
    delete m_textWnd;
    m_toggleButton = nullptr;
    m_list = nullptr;
    m_textWnd = nullptr;
}

// The chain stops at the first part that fails, and the parts made so far are destroyed. The list
// is made last, so a non-null m_list means that all three exist; CreateEx relies on this.
bool ComboBoxWnd::MakeParts()
{
    const bool made = MakeToggleButton() && (m_textWnd = MakeComboPart<Wnd>("Wnd", kFacePartStyle, kTextId)) &&
                      (m_list = MakeComboPart<FormattedStringsListBoxWnd>("FormattedStringsListBoxWnd",
                                                                          kListPartStyle, kListId));
    if (!made) {
        DestroyParts();
        return false;
    }
    GetList()->SetDrawFlags(kListDrawFlags);
    return true;
}

bool ComboBoxWnd::CreateEx(uint32_t style, const UiRect& rect, int id, int comboStyle, float maxListHeight,
                           float selTextFixedHeight)
{
    // A second creation keeps the parts of the first.
    if (!m_list && !MakeParts())
        return false;
    // Stored before CreateBox, whose layouts read it when kFixedTextHeight is set.
    m_selTextFixedHeight = selTextFixedHeight;
    return CreateBox(style, rect, id, uint32_t(comboStyle), maxListHeight, {m_list, m_textWnd});
}

// With a list height of 0 no item of positive height fits, so an open list is only its pane's
// frame until SetMaxListHeight gives it room. The caption is set last because it goes to the text
// row, which CreateEx makes.
bool ComboBoxWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    const CStr text = caption;
    if (!CreateEx(style, rect, id, 0, 0, 0))
        return false;
    SetCaption(text);
    return true;
}

UiRect ComboBoxWnd::GetTextRect() const { return HasParts() ? m_textWnd->GetRect() : UiRect(); }

// With three items 20 high and a limit of 50, the sum goes to 20 and 40 and stops before 60. A
// frame of 3 then makes the list 46 high: the limit bounds the items, and the frame comes on top.
// The width runs to the box's right edge, below the toggle button too.
UiRect ComboBoxWnd::GetListRect() const
{
    if (!HasParts())
        return {};
    // Whole items only, up to the limit.
    const FormattedStringsListBoxWnd* list = GetList();
    float height = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        const float item = list->GetItemRect(i).height;
        if (height + item > m_maxListHeight)
            break;
        height += item;
    }
    const float frame = ComboPaneFrame(m_list->GetPaneName());
    const UiRect text = GetTextRect();
    return {text.x, text.y + text.height, m_rect.width - text.x, height + 2 * frame};
}

UiRect ComboBoxWnd::GetMaxListRect() const
{
    const UiRect text = GetTextRect();
    return {text.x, text.y + text.height, text.width, m_maxListHeight};
}

UiRect ComboBoxWnd::GetOpenBounds() const { return Bounds(GetTextRect(), GetListRect()); }

UiRect ComboBoxWnd::GetMaxBounds() const { return Bounds(GetTextRect(), GetMaxListRect()); }

// The value is kept in any case, but the row depends on it only with kFixedTextHeight, so
// otherwise no layout is needed.
void ComboBoxWnd::SetSelTextFixedHeight(float height)
{
    m_selTextFixedHeight = height;
    if (m_comboStyle & kFixedTextHeight)
        Layout();
}

// Replaces all the bits, the base's kToggleOnPress and kButtonNotInset included; a caller who
// wants to keep them must pass them again.
void ComboBoxWnd::SetComboStyle(int flags)
{
    m_comboStyle = uint32_t(flags);
    Layout();
}

void ComboBoxWnd::Layout()
{
    if (!HasParts())
        return;
    tkx::WaitForRenderThread();
    float height = m_selTextFixedHeight;
    if (!(m_comboStyle & kFixedTextHeight)) {
        IWndGfx* gfx = StationGfx();
        const float text = gfx ? gfx->GetTextExtent(CStr("Ap"), m_font, tkx::kWrapNone, kMeasureWidth).y : 0;
        // A text 16 high with margins of 2 and a frame of 3 gives a row of 16 + 4 + 6 = 26.
        height = text + 2 * m_textMargin + 2 * ComboPaneFrame(m_paneName);
    }
    // The button's x serves as the row's width, so the row ends where the button begins.
    m_textWnd->SetRect({0, 0, PlaceToggleButton(m_rect.width, height), height}, true);
    m_textWnd->SetClientEdges(m_textMargin, m_textMargin, m_textMargin, m_textMargin);
    // The order matters: the open list hangs from the row's rectangle, and the box's height adds
    // up the row and the list.
    PlaceList();
    UpdateHeight();
}

// A closed list has height 0, so the box shrinks to the row. A row of 26 with an open list of 46
// makes the box 72 high.
void ComboBoxWnd::UpdateHeight()
{
    if (HasParts())
        m_rect.height = m_textWnd->GetRect().height + m_list->GetRect().height;
}

void ComboBoxWnd::OnListSelect()
{
    if (!HasParts())
        return;
    const FormattedStringsListBoxWnd* list = GetList();
    const int selected = list->GetCurSel();
    const bool valid = selected >= 0 && selected < list->GetCount();
    // Without a valid selection the row is emptied rather than left with the previous text.
    m_textWnd->SetCaption(valid ? list->GetItems()[selected].value.text : CStr());
    const tkx::AIParam none;
    NotifyParent(WE_CHANGED, &none, false);
    // Closing a box that is already closed posts nothing, so a selection set from code on a closed
    // box only changes the text and notifies.
    Close();
}

bool ComboBoxWnd::SetCaption(const CStr& text) { return HasParts() && m_textWnd->SetCaption(text); }

CStr ComboBoxWnd::GetCaption() const { return HasParts() ? m_textWnd->GetCaption() : CStr(); }

// Only the list takes the scroll pane. Before creation the name is dropped, not kept for later.
void ComboBoxWnd::SetScrollPaneName(const CStr& name)
{
    if (!HasParts())
        return;
    Wnd::SetScrollPaneName(name);
    m_list->SetScrollPaneName(name);
}

bool ComboBoxWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!ComboBoxBaseWnd::ReadFromXmlNode(file, node))
        return false;
    // The base has applied the key if it was there, so it is read again only to learn that it is
    // missing. The forced call posts the closed event even for a closed box.
    if (int state = 0; !ReadXmlInt(state, node, "state"))
        SetState(0, true);
    float height = m_selTextFixedHeight;
    ReadXmlFloat(height, node, "selTextFixedHeight");
    SetSelTextFixedHeight(height);
    // The selection colours are kept by the list alone, so without a list both keys are skipped.
    if (FormattedStringsListBoxWnd* list = GetList()) {
        uint32_t colour = 0;
        if (ReadXmlHex(colour, node, "selTextColor"))
            list->SetSelTextColor(colour);
        if (ReadXmlHex(colour, node, "selColor"))
            list->SetSelColor(colour);
    }
    return true;
}

bool ComboBoxWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!ComboBoxBaseWnd::WriteToXmlNode(file, node))
        return false;
    WriteXmlAttrFloat(node, "selTextFixedHeight", m_selTextFixedHeight);
    if (const FormattedStringsListBoxWnd* list = GetList()) {
        WriteDialogColour(node, "selTextColor", list->GetSelTextColor());
        WriteDialogColour(node, "selColor", list->GetSelColor());
    }
    return true;
}

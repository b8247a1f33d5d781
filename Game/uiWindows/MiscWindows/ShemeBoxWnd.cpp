/*
 * Builds a drop-down picker for named schemes of three colours out of a toggle button, a face and
 * a list. CreateCombo makes the parts, Relayout hands them their measures, and FillSchemes loads
 * the game's team colours as rows. A choice ends in OnListChoice, which copies the row to the
 * face, tells the parent and closes the list. The list works out its row places lazily in Layout,
 * so its drawing, hit tests and selection call that first. The box owns its parts, and its
 * forwarding methods test HasParts before using them.
 */
#include "Game/uiWindows/MiscWindows/ShemeBoxWnd.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/ListBoxWndTemplate.h"
#include "Engine/ui/ScrollWnd.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>

tkx::Class ShemeListWnd::s_class = {"ShemeListWnd", sizeof(ShemeListWnd), tkx::CreateInstanceOf<ShemeListWnd>,
                                    &Wnd::StaticClass};
tkx::Class ShemeTitleWnd::s_class = {"ShemeTitleWnd", sizeof(ShemeTitleWnd), tkx::CreateInstanceOf<ShemeTitleWnd>,
                                     &Wnd::StaticClass};
tkx::Class ShemeBoxWnd::s_class = {"ShemeBoxWnd", sizeof(ShemeBoxWnd), tkx::CreateInstanceOf<ShemeBoxWnd>,
                                   &ComboBoxBaseWnd::StaticClass};

namespace {

// The highlight bar's schema colour.
constexpr uint32_t kSelectedColour = 1;
// Where the squares start, from the right end of a row and of the face.
constexpr float kListSquaresFromEnd = 94, kTitleSquaresFromEnd = 90;

// Stands in where there is no row to read: three black squares and an empty name, so callers need
// no separate error path.
ColorScheme NoScheme() { return {{ShemeTitleWnd::kBlack, ShemeTitleWnd::kBlack, ShemeTitleWnd::kBlack}, CStr()}; }

}  // namespace

Object* ShemeListWnd::Clone() const { return AssertNotCopied(); }

// The caption is ignored and an empty one passed on. A bar that already exists is kept, so a
// repeated call does not make a second one.
bool ShemeListWnd::Create(const CStr&, uint32_t style, const UiRect& rect, int id)
{
    if (!PickerListWnd::Create(CStr(), style, rect, id))
        return false;
    // Without a bar the list still works; it only can't scroll.
    if (!m_vScroll)
        m_vScroll = CreateListBar(*this, m_scrollPaneName);
    PlaceScrollBar();
    return true;
}

// The right edge holds the left edge, the right edge and the bar: with edges of 2 and a bar 16
// wide it is 2 + 2 + 16 = 20. A hidden bar still takes its width here, so rows do not shift when
// it comes and goes; Draw makes up for the gap.
UiRect ShemeListWnd::GetClientRect() const
{
    const float bar = m_vScroll ? m_vScroll->GetRect().width : 0;
    const float edges[4] = {m_clientEdges[0], m_clientEdges[1], m_clientEdges[0] + m_clientEdges[2] + bar,
                            m_clientEdges[3]};
    return ClientRectWithEdges(edges);
}

// Has to run after each change to the list's rect or edges, because the bar's place is derived
// from both. The overrides below exist for that.
void ShemeListWnd::PlaceScrollBar()
{
    if (m_vScroll)
        PlaceListBar(*m_vScroll, m_rect, GetClientRect().x);
}

void ShemeListWnd::SetRect(const UiRect& rect, bool moveBase)
{
    Wnd::SetRect(rect, moveBase);
    PlaceScrollBar();
}

void ShemeListWnd::SetClientEdges(const float edges[4])
{
    Wnd::SetClientEdges(edges);
    PlaceScrollBar();
}

void ShemeListWnd::SetClientEdges(float left, float top, float right, float bottom)
{
    Wnd::SetClientEdges(left, top, right, bottom);
    PlaceScrollBar();
}

void ShemeListWnd::SetScrollPaneName(const CStr& name)
{
    Wnd::SetScrollPaneName(name);
    if (m_vScroll)
        m_vScroll->SetScrollPaneName(name);
    PlaceScrollBar();
}

// Stores the measures without moving anything. Layout sizes a row while its laidOut is unset, so a
// row already laid out keeps its old height and place.
void ShemeListWnd::SetGrid(float margin, float itemSize, float spacing, float itemWidth)
{
    m_margin = margin;
    m_itemSize = itemSize;
    m_spacing = spacing;
    m_itemWidth = itemWidth;
}

void ShemeListWnd::Layout()
{
    tkx::WaitForRenderThread();
    float y = 0, widest = 0;
    for (Item& item : m_items) {
        // With an item size of 16 and a spacing of 2 a row is 20 high, and three new rows land at
        // 0, 20 and 40. A finished row adds its height to y but keeps its pos, so code that moves
        // rows must clear laidOut for the rows affected.
        if (!item.laidOut) {
            item.rect = {0, 0, m_itemWidth, 2 * m_spacing + m_itemSize};
            item.pos = {0, y};
            item.laidOut = true;
        }
        y += item.rect.height;
        widest = std::max(widest, item.rect.width);
    }
    // Fitted on every pass, since the total height changes with the number of rows.
    if (m_vScroll)
        FitListBar(*m_vScroll, widest, y, (m_flags & kHideUnneededBar) != 0);
}

// Accepts -1 for no selection and ignores anything else out of range. Choosing the current row
// again is not filtered out: it notifies once more and makes the previous selection equal to the
// current one.
void ShemeListWnd::SetSelected(int index)
{
    if (index < -1 || index >= GetCount())
        return;
    const bool notify = (m_style & WS_NOTIFY) != 0;
    tkx::AIParam range;
    // Carries the old and the new index and serves both notices, so it has to be filled before
    // m_selected changes.
    range.SetRange(float(m_selected), float(index));
    if (notify)
        NotifyParent(WE_CHANGING, &range, true);
    m_prevSelected = m_selected;
    m_selected = index;
    if (m_vScroll && index == -1) {
        m_vScroll->SetPos(0);
    } else if (m_vScroll) {
        // A row added since the last pass has no place yet, and the scroll sum below needs one.
        Layout();
        const float height = GetClientRect().height;
        const Item& item = m_items[index];
        const float top = item.pos.y + item.rect.y - m_vScroll->GetPos();
        // Scrolls when the row ends above the first quarter of the view or starts below the third.
        // In a view 100 high at position 0, a row at 200 is past 75, so the view moves to 150 and
        // the row starts in the middle; a row at 60 leaves it still.
        if (top + item.rect.height < height / 4 || top > 3 * height / 4)
            m_vScroll->SetPos(item.pos.y - height / 2);
    }
    if (notify)
        NotifyParent(WE_CHANGED, &range);
}

int ShemeListWnd::ItemFromPoint(const CVector2& point)
{
    Layout();
    const UiRect client = GetClientRect();
    const CVector2 scroll = GetScrollPos();
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_items[i];
        const float left = client.x + item.pos.x + item.rect.x - scroll.x;
        const float top = client.y + item.pos.y + item.rect.y - scroll.y;
        // The client width is used instead of the row's own, so a point to the right of the
        // squares still hits the row.
        if (UiRect {left, top, client.width, item.rect.height}.Contains(point))
            return i;
    }
    return -1;
}

// Measured from the client area's corner, unlike ItemFromPoint, which adds the client offset. An
// invalid index gives an empty rect.
UiRect ShemeListWnd::GetItemRect(int index)
{
    if (!ValidIndex(index))
        return {};
    Layout();
    const CVector2 scroll = GetScrollPos();
    const Item& item = m_items[index];
    return {item.pos.x + item.rect.x - scroll.x, item.pos.y + item.rect.y - scroll.y, item.rect.width,
            item.rect.height};
}

ColorScheme ShemeListWnd::GetScheme(int index) const { return GetContent(index, NoScheme()); }

bool ShemeListWnd::Draw(const UiDrawContext& context)
{
    Layout();
    if (!(m_style & WS_NOPANE))
        DrawPane(context, IsDisabled() ? kDisabledColour : m_wndColor);
    IWndGfx* gfx = StationGfx();
    const UiRect client = GetClientRect();
    const CVector2 scroll = GetScrollPos();
    const bool barHidden = m_vScroll && !m_vScroll->IsVisible();
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_items[i];
        // Drawn before the row's content, which would otherwise be covered by the bar of colour.
        if (gfx && i == m_selected && !(m_flags & kNoHighlight)) {
            float width = client.width;
            // GetClientRect keeps room for a hidden scroll bar, so the highlight is widened to
            // fill it: a bar of 16 and a right edge of 2 add 18.
            if (barHidden)
                width += m_vScroll->GetRect().width + m_clientEdges[2];
            gfx->FillRect(context,
                          {client.x + item.pos.x + item.rect.x - scroll.x,
                           client.y + item.pos.y + item.rect.y - scroll.y, width, item.rect.height},
                          kSelectedColour);
        }
        DrawItem(context, {client.x + item.pos.x - scroll.x, client.y + item.pos.y - scroll.y}, i);
    }
    return true;
}

void ShemeListWnd::DrawItem(const UiDrawContext& context, const CVector2& p, int index) const
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    const ColorScheme& scheme = m_items[index].content;
    // Without the highlight bar the selection shows through the text: the selected row keeps the
    // normal colour and the others are dimmed.
    const bool dim = IsDisabled() || ((m_flags & kNoHighlight) && index != m_selected);
    gfx->DrawString(context, p, (dim ? m_textColorDisabledPrefix : m_textColorPrefix) + scheme.name, m_font,
                    tkx::kWrapNone, tkx::kAlignLeft);
    // With a side of 16 and a spacing of 2 the squares start 0, 18 and 36 past m_squaresLeft. The
    // spacing above them matches the one Layout allows below, which centres them in the row.
    const float side = m_itemSize;
    for (int k = 0; k < 3; ++k)
        DrawColorSquare(context, p.x + m_squaresLeft + float(k) * (side + m_spacing), p.y + m_spacing, side,
                        scheme.colors[k]);
}

// Moves the selection or, with kStepScrolls, the view, and leaves the selection alone in that
// case.
void ShemeListWnd::Step(bool up)
{
    if (!(m_flags & kStepScrolls)) {
        // An empty list must be skipped, because clamp would get an upper bound of -1 below its
        // lower bound of 0. With nothing selected, a step in either direction picks row 0.
        if (!m_items.empty())
            SetSelected(std::clamp(m_selected + (up ? -1 : 1), 0, GetCount() - 1));
        return;
    }
    if (!m_vScroll)
        return;
    // The first or the last row that overlaps the view.
    const UiRect client = GetClientRect();
    const float view = m_vScroll->GetPos();
    float height = 0;
    for (const Item& item : m_items) {
        const float top = item.pos.y + item.rect.y - view;
        if (top + item.rect.height > 0 && top < client.height) {
            height = item.rect.height;
            // Going down stops at the first overlapping row, so the view moves by the height of
            // the row at its top. Going up runs on and keeps the height of the last one. If no row
            // overlaps, height stays 0 and the view does not move.
            if (!up)
                break;
        }
    }
    m_vScroll->SetPos(view + (up ? -height : height));
}

bool ShemeListWnd::OnWheel(int notches, const CVector2& point)
{
    // One step per call, however many notches are reported; a positive count means up.
    if (notches != 0)
        Step(notches > 0);
    if ((m_style & WS_MOUSE_TO_PARENT) && GetParentWnd())
        GetParentWnd()->OnWheel(notches, ClientToParent(point));
    return true;
}

bool ShemeListWnd::OnKey(int keyCode, int, bool down)
{
    // The low byte holds the key. Releasing an arrow key is consumed as well, without a step,
    // while other keys are left to the caller.
    const int key = keyCode & 0xff;
    if (key != listboxwnd::kUpKey && key != listboxwnd::kDownKey)
        return false;
    if (down)
        Step(key == listboxwnd::kUpKey);
    return true;
}

Object* ShemeTitleWnd::Clone() const { return AssertNotCopied(); }

void ShemeTitleWnd::SetSquares(float left, float size, float spacing)
{
    m_squaresLeft = left;
    m_squareSize = size;
    m_squareSpacing = spacing;
}

bool ShemeTitleWnd::Draw(const UiDrawContext& context)
{
    // The base draws first, so the squares lie on top of it. They are centred in the height: a
    // face of 24 with squares of 16 starts them at 4.
    Wnd::Draw(context);
    const float y = (m_rect.height - m_squareSize) / 2;
    for (int k = 0; k < 3; ++k)
        DrawColorSquare(context, m_squaresLeft + float(k) * (m_squareSize + m_squareSpacing), y, m_squareSize,
                   m_colors[k]);
    return true;
}

// The three parts belong to the box. After a failed CreateCombo some may be null, which delete
// accepts.
ShemeBoxWnd::~ShemeBoxWnd()
{
    delete m_toggleButton;
    delete m_list;
    delete m_title;
}

Object* ShemeBoxWnd::Clone() const { return AssertNotCopied(); }

// Each part is made if it is missing, so a call after a failure goes on with the parts already
// held instead of losing them.
bool ShemeBoxWnd::CreateCombo(const UiRect& rect, uint32_t style, int id, uint32_t comboStyle, float maxListHeight)
{
    if (!MakeToggleButton())
        return false;
    if (!m_title && !(m_title = MakeComboPart<ShemeTitleWnd>("ShemeTitleWnd", kFacePartStyle, 0)))
        return false;
    if (!m_list) {
        auto* list = MakeComboPart<ShemeListWnd>("ShemeListWnd", kListPartStyle, kListId);
        if (!list)
            return false;
        list->SetFlags(ShemeListWnd::kHideUnneededBar);
        m_list = list;
    }
    return CreatePicker(style, rect, id, comboStyle, maxListHeight, {m_list, m_title});
}

bool ShemeBoxWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    // Copied first, in case caption refers to a string of this window that CreateCombo overwrites.
    const CStr text = caption;
    if (!CreateCombo(rect, style, id, 0, 0))
        return false;
    SetCaption(text);
    return true;
}

// The order matters: GetListRect measures from the title's rect and UpdateSize from the list's, so
// the title is placed first, then the list, then the box is sized. Call it after changing a
// measure, as ReadFromXmlNode does.
void ShemeBoxWnd::Relayout()
{
    if (!HasParts())
        return;
    tkx::WaitForRenderThread();
    List()->SetGrid(m_listMargin, m_listItemSize, m_listSpacing, m_listItemWidth);
    const float x = PlaceToggleButton(m_faceSize.x, m_faceSize.y);
    m_title->SetRect({0, 0, m_faceSize.x, m_faceSize.y}, true);
    // The right edge covers the strip from x to the end of the face, which keeps the title's
    // content clear of the button: a face of 200 with x at 180 gives 20.
    m_title->SetClientEdges(m_inset, m_inset, m_faceSize.x - x, m_inset);
    PlaceList();
    UpdateSize();
    List()->SetSquaresLeft(m_listItemWidth - kListSquaresFromEnd);
    // The face's squares are also placed from the list's item width, not from the face's. At a
    // width of 200 they start at 110, those of the rows at 106.
    m_title->SetSquares(m_listItemWidth - kTitleSquaresFromEnd, m_listItemSize, m_listSpacing);
}

UiRect ShemeBoxWnd::GetListRect() const
{
    if (!HasParts())
        return {};
    float height = 0;
    for (int i = 0; i < List()->GetCount(); ++i) {
        const float row = 2 * m_listSpacing + m_listItemSize;
        // Counts whole rows only: with rows of 20 and a limit of 50, two fit and give 40. The
        // pane's frame is added afterwards on both sides, so the result can exceed m_maxListHeight
        // by that much.
        if (height + row > m_maxListHeight)
            break;
        height += row;
    }
    height += 2 * ComboPaneFrame(m_list->GetPaneName());
    const UiRect title = m_title->GetRect();
    return {title.x, title.y + title.height, title.width, height};
}

void ShemeBoxWnd::UpdateSize()
{
    if (HasParts())
        m_rect.height = m_list->GetRect().height + m_faceSize.y;
}

void ShemeBoxWnd::OnListChoice()
{
    if (!HasParts())
        return;
    // With nothing selected this is the black, nameless scheme, which clears the face. The face is
    // updated before the parent is told, so a handler that looks at it sees the new choice.
    const ColorScheme scheme = List()->GetScheme(List()->GetSelected());
    m_title->SetColors(scheme.colors);
    m_title->SetCaption(scheme.name);
    const tkx::AIParam none;
    NotifyParent(WE_CHANGED, &none);
    Close();
}

// These forwards can be called before the parts exist: they then change nothing and answer with a
// fixed value such as -1, 0, false or the empty scheme.
int ShemeBoxWnd::AddScheme(const ColorScheme& scheme) { return HasParts() ? List()->AddItem(scheme) : -1; }
int ShemeBoxWnd::InsertScheme(const ColorScheme& scheme, int index)
{
    return HasParts() ? List()->InsertItem(scheme, index) : 0;
}
bool ShemeBoxWnd::RemoveScheme(int index) { return HasParts() && List()->RemoveItem(index); }
bool ShemeBoxWnd::ClearSchemes() { return HasParts() && List()->Clear(); }
int ShemeBoxWnd::GetSchemeCount() const { return HasParts() ? List()->GetCount() : 0; }
ColorScheme ShemeBoxWnd::GetScheme(int index) const { return HasParts() ? List()->GetScheme(index) : NoScheme(); }
int ShemeBoxWnd::GetItemValue(int index) const { return HasParts() ? List()->GetValue(index) : -1; }
int ShemeBoxWnd::GetSelected() const { return HasParts() ? List()->GetSelected() : -1; }
int ShemeBoxWnd::GetPrevSelected() const { return HasParts() ? List()->GetPrevSelected() : -1; }
uint32_t ShemeBoxWnd::GetListFlags() const { return HasParts() ? List()->GetFlags() : 0; }
uint32_t ShemeBoxWnd::GetTitleColor() const { return HasParts() ? m_title->GetWndColor() : 0; }

void ShemeBoxWnd::SetScheme(int index, const ColorScheme& scheme)
{
    if (HasParts())
        List()->SetContent(index, scheme);
}

void ShemeBoxWnd::SetItemValue(int index, int value)
{
    if (HasParts())
        List()->SetValue(index, value);
}

void ShemeBoxWnd::SetSelected(int index)
{
    if (HasParts())
        List()->SetSelected(index);
}

void ShemeBoxWnd::SetListFlags(uint32_t flags)
{
    if (HasParts())
        List()->SetFlags(flags);
}

void ShemeBoxWnd::SetTitleColor(uint32_t colour)
{
    if (HasParts())
        m_title->SetWndColor(colour);
}

int ShemeBoxWnd::ItemFromPoint(const CVector2& point)
{
    if (!HasParts())
        return -1;
    // The point comes in the box's coordinates and goes through screen coordinates into the
    // list's, as the list has its own origin.
    return List()->ItemFromPoint(m_list->ScreenToClient(ClientToScreen(point)));
}

void ShemeBoxWnd::FillSchemes(ShemeBoxWnd& picker)
{
    if (!picker.HasParts())
        return;
    picker.List()->Clear();
    const tkx::Vector<ai::TeamColorScheme>& schemes = ai::g_GlobalProperties.m_teamColorSchemes;
    for (int i = 0; i < int(schemes.size()); ++i) {
        ColorScheme scheme;
        // The target has room for three colours, so m_colors must not hold more than that.
        std::copy(std::begin(schemes[i].m_colors), std::end(schemes[i].m_colors), scheme.colors.begin());
        scheme.name = GetUiText(CStr("ColorScheme_") + CStr(i));
        if (const int row = picker.List()->AddItem(scheme); row >= 0)
            picker.List()->SetValue(row, i);
    }
}

bool ShemeBoxWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!PickerBoxWnd::ReadFromXmlNode(file, node))
        return false;
    ReadXmlFloat(m_listMargin, node, "shemeListMargin");
    ReadXmlFloat(m_listItemSize, node, "shemeListItemSize");
    ReadXmlFloat(m_listSpacing, node, "shemeListSpacing");
    ReadXmlFloat(m_listItemWidth, node, "shemeListItemWidth");
    CStr pane;
    // The parts may not exist yet, hence the test of m_title; an empty name leaves the present
    // pane in place.
    if (ReadXmlString(pane, node, "paneSelsheme") && !pane.IsEmpty() && m_title)
        m_title->SetPaneName(pane);
    // The measures just read reach the parts through this call; without parts it returns at once.
    Relayout();
    return true;
}

bool ShemeBoxWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!PickerBoxWnd::WriteToXmlNode(file, node))
        return false;
    // The names must match those in ReadFromXmlNode, or a saved measure is not found again.
    WriteXmlAttrFloat(node, "shemeListMargin", m_listMargin);
    WriteXmlAttrFloat(node, "shemeListItemSize", m_listItemSize);
    WriteXmlAttrFloat(node, "shemeListSpacing", m_listSpacing);
    WriteXmlAttrFloat(node, "shemeListItemWidth", m_listItemWidth);
    return true;
}

/*
 * Implements a drop-down colour picker: a grid of colour squares and a closed face that shows the
 * chosen one. The list holds the colours, their values and the selection; the box forwards its
 * colour calls to it and gives neutral results while its parts do not exist. Grid settings kept in
 * the box reach the list through Relayout, which then places the face, the list and the control's
 * own size. OnListChoice copies the chosen colour to the face, tells the parent and closes the
 * list.
 */
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/WindowSkeleton.h"

#include <algorithm>

tkx::Class ColorListWnd::s_class = {"ColorListWnd", sizeof(ColorListWnd), tkx::CreateInstanceOf<ColorListWnd>,
                                    &Wnd::StaticClass};
tkx::Class ColorBoxWnd::s_class = {"ColorBoxWnd", sizeof(ColorBoxWnd), tkx::CreateInstanceOf<ColorBoxWnd>,
                                   &ComboBoxBaseWnd::StaticClass};

namespace {

constexpr const char* kSquareFrameIcon = "ColorBoxFrameSquare";
// The width of a square's frame, inside which its colour lies.
constexpr float kFrameWidth = 2;

}  // namespace

Object* ColorListWnd::Clone() const { return AssertNotCopied(); }

UiRect ColorListWnd::GetClientRect() const
{
    const float edges[4] = {m_clientEdges[0], m_clientEdges[1], m_clientEdges[0] + m_clientEdges[2],
                            m_clientEdges[3]};
    return ClientRectWithEdges(edges);
}

void ColorListWnd::SetGrid(float margin, float itemSize, float spacing, int numInRow)
{
    m_margin = margin;
    m_itemSize = itemSize;
    m_spacing = spacing;
    // The row count divides by it.
    m_numInRow = std::max(numInRow, 1);
}

// Gives a position to each item that has none yet; an item already laid out keeps its own, but the
// walk still passes over it to advance x and y. With margin 4, size 16, spacing 2 and 3 in a row,
// items 0 to 2 lie at x 4, 22 and 40 with y 4, and item 3 starts the next row at x 4, y 22.
void ColorListWnd::Layout()
{
    tkx::WaitForRenderThread();
    float x = m_margin, y = m_margin;
    for (int i = 0; i < GetCount(); ++i) {
        Item& item = m_items[i];
        if (!item.laidOut) {
            item.rect = {0, 0, m_itemSize, m_itemSize};
            item.pos = {x, y};
            item.laidOut = true;
        }
        x += item.rect.width + m_spacing;
        if ((i + 1) % m_numInRow == 0) {
            x = m_margin;
            y += item.rect.height + m_spacing;
        }
    }
}

void ColorListWnd::SetSelected(int index)
{
    // The index -1 is accepted and clears the selection; anything else outside the list is ignored
    // without a notification.
    if (index < -1 || index >= GetCount())
        return;
    const int previous = m_selected;
    m_selected = index;
    // The parent gets the old and new index as a range, so a move from 2 to 5 arrives as 2 and 5.
    // Choosing the current item again notifies as well, with both ends equal.
    if (m_style & WS_NOTIFY) {
        tkx::AIParam range;
        range.SetRange(float(previous), float(index));
        NotifyParent(WE_CHANGED, &range);
    }
}

int ColorListWnd::ItemFromPoint(const CVector2& point)
{
    // Items added since the last draw have no position yet, so the layout must run before the hit
    // test.
    Layout();
    const UiRect client = GetClientRect();
    const CVector2 scroll = GetScrollPos();
    for (int i = 0; i < GetCount(); ++i) {
        const Item& item = m_items[i];
        const UiRect square {client.x + item.pos.x + item.rect.x - scroll.x,
                             client.y + item.pos.y + item.rect.y - scroll.y, item.rect.width, item.rect.height};
        if (square.Contains(point))
            return i;
    }
    // Margins and the gaps between squares belong to no item.
    return -1;
}

CVector2 ColorListWnd::GetPreferredSize() const
{
    const int count = GetCount();
    // Rounds up to whole rows: with 3 in a row, 6 items give 5 / 3 + 1 = 2 rows and 7 give 3. An
    // empty list still takes one row. The width is that of a full row however few items there are:
    // size 16, spacing 2 and margin 4 make 3 * 16 + 2 * 2 + 2 * 4 = 60.
    const int rows = count == 0 ? 1 : (count - 1) / m_numInRow + 1;
    return {float(m_numInRow) * m_itemSize + float(m_numInRow - 1) * m_spacing + 2 * m_margin,
            float(rows) * m_itemSize + float(rows - 1) * m_spacing + 2 * m_margin};
}

UiRect ColorListWnd::GetItemRect(int index)
{
    if (!ValidIndex(index))
        return {};
    Layout();
    const CVector2 scroll = GetScrollPos();
    const Item& item = m_items[index];
    // Relative to the client area: the scroll is taken off, but the client origin is not added as
    // it is in ItemFromPoint.
    return {item.pos.x - scroll.x, item.pos.y - scroll.y, m_itemSize, m_itemSize};
}

bool ColorListWnd::Draw(const UiDrawContext& context)
{
    Layout();
    if (!(m_style & WS_NOPANE))
        DrawPane(context, IsDisabled() ? kDisabledColour : m_wndColor);
    const CVector2 scroll = GetScrollPos();
    for (const Item& item : m_items)
        DrawColorSquare(context, item.pos.x - scroll.x, item.pos.y - scroll.y, m_itemSize, item.content);
    return true;
}

void DrawColorSquare(const UiDrawContext& context, float x, float y, float side, uint32_t colour)
{
    IWndGfx* gfx = StationGfx();
    if (!gfx)
        return;
    IUiManager* ui = RunningUiManager();
    if (const int frame = ui ? ui->GetIcon(CStr(kSquareFrameIcon), 0) : -1; frame >= 0)
        gfx->DrawTexture(context, {x, y, side, side}, 0, frame);
    // The fill comes after the frame and lies 2 units inside it: a side of 16 leaves a colour
    // square of 12. It keeps that inset even when no frame icon is found.
    gfx->FillRect(context, {x + kFrameWidth, y + kFrameWidth, side - 2 * kFrameWidth, side - 2 * kFrameWidth},
                  colour);
}

ColorBoxWnd::ColorBoxWnd() = default;

ColorBoxWnd::~ColorBoxWnd()
{
    // The box owns its four parts. After a creation that failed midway some are still null, and
    // deleting null does nothing.
    delete m_toggleButton;
    delete m_list;
    delete m_selColorWnd;
    delete m_frameWnd;
}

Object* ColorBoxWnd::Clone() const { return AssertNotCopied(); }

bool ColorBoxWnd::CreateCombo(const UiRect& rect, uint32_t style, int id, uint32_t comboStyle, float maxListHeight)
{
    if (!MakeToggleButton())
        return false;
    // A part is made only if it does not exist, so a later call reuses what an earlier one left.
    // On failure the parts made so far are kept until the destructor.
    if (!m_selColorWnd && !(m_selColorWnd = MakeComboPart<Wnd>("Wnd", kFacePartStyle, 0)))
        return false;
    if (!m_frameWnd && !(m_frameWnd = MakeComboPart<Wnd>("Wnd", kFacePartStyle, 0)))
        return false;
    if (!m_list && !(m_list = MakeComboPart<ColorListWnd>("ColorListWnd", kListPartStyle, kListId)))
        return false;
    return CreatePicker(style, rect, id, comboStyle, maxListHeight, {m_list, m_selColorWnd, m_frameWnd});
}

bool ColorBoxWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    // The copy keeps the text intact in case caption refers to a string that CreateCombo changes.
    const CStr text = caption;
    if (!CreateCombo(rect, style, id, 0, 0))
        return false;
    SetCaption(text);
    return true;
}

// The order matters: GetListRect derives the list's place from the grid and the frame's rectangle,
// so both are set before PlaceList, and UpdateSize reads the list's rectangle and comes last.
void ColorBoxWnd::Relayout()
{
    if (!HasParts())
        return;
    tkx::WaitForRenderThread();
    List()->SetGrid(m_listMargin, m_listItemSize, m_listSpacing, m_listNumItemsInRow);
    const float x = PlaceToggleButton(m_faceSize.x, m_faceSize.y);
    // The colour field runs from 2 to x, the value PlaceToggleButton returned. For a face of 100
    // by 20 and x = 80 it is 78 wide and 16 high, and both fields get a right edge of 20, which
    // keeps their client areas off that strip.
    m_selColorWnd->SetRect({2, 2, x - 2, m_faceSize.y - 4}, true);
    m_frameWnd->SetRect({0, 0, m_faceSize.x, m_faceSize.y}, true);
    for (Wnd* field : {m_selColorWnd, m_frameWnd})
        field->SetClientEdges(m_inset, m_inset, m_faceSize.x - x, m_inset);
    PlaceList();
    UpdateSize();
}

UiRect ColorBoxWnd::GetListRect() const
{
    if (!HasParts())
        return {};
    const UiRect frame = m_frameWnd->GetRect();
    const CVector2 size = List()->GetPreferredSize();
    // The list hangs directly below the frame, aligned with its left edge, at the size its grid
    // asks for.
    return {frame.x, frame.y + frame.height, size.x, size.y};
}

void ColorBoxWnd::UpdateSize()
{
    if (!HasParts())
        return;
    // While open the control covers its list too, so that presses on the list reach it.
    const UiRect list = m_list->GetRect();
    // A face of 100 by 20 over a list of 60 by 60 makes the control 100 by 80.
    m_rect.height = list.height + m_faceSize.y;
    m_rect.width = std::max(list.width, m_faceSize.x);
}

void ColorBoxWnd::OnListChoice()
{
    if (!HasParts())
        return;
    // The face is recoloured before the parent is notified, so a handler that looks at the box
    // finds the new colour; closing comes last.
    m_selColorWnd->SetWndColor(List()->GetColor(List()->GetSelected()));
    const tkx::AIParam none;
    NotifyParent(WE_CHANGED, &none);
    Close();
}

int ColorBoxWnd::AddColor(uint32_t color) { return HasParts() ? List()->AddItem(color) : -1; }
int ColorBoxWnd::InsertColor(uint32_t color, int index) { return HasParts() ? List()->InsertItem(color, index) : 0; }
bool ColorBoxWnd::RemoveColor(int index) { return HasParts() && List()->RemoveItem(index); }
bool ColorBoxWnd::ClearColors() { return HasParts() && List()->Clear(); }
int ColorBoxWnd::GetColorCount() const { return HasParts() ? List()->GetCount() : 0; }
// A result of 0 can be a stored colour as well as the answer of a box without parts.
uint32_t ColorBoxWnd::GetColor(int index) const { return HasParts() ? List()->GetColor(index) : 0; }
int ColorBoxWnd::GetItemValue(int index) const { return HasParts() ? List()->GetValue(index) : -1; }
int ColorBoxWnd::GetSelected() const { return HasParts() ? List()->GetSelected() : -1; }

void ColorBoxWnd::SetColor(int index, uint32_t color)
{
    if (HasParts())
        List()->SetContent(index, color);
}

void ColorBoxWnd::SetItemValue(int index, int value)
{
    if (HasParts())
        List()->SetValue(index, value);
}

bool ColorBoxWnd::SetSelected(int index)
{
    if (!HasParts())
        return false;
    // The result tells only that the parts exist: an index outside the list also returns true,
    // though the list ignores it. The face is not recoloured here; OnListChoice does that.
    List()->SetSelected(index);
    return true;
}

int ColorBoxWnd::ItemFromPoint(const CVector2& point)
{
    if (!HasParts())
        return -1;
    // The point is in the box's client coordinates and the list has its own, so it is converted by
    // way of the screen.
    const CVector2 screen = ClientToScreen(point);
    return List()->ItemFromPoint(m_list->ScreenToClient(screen));
}

void ColorBoxWnd::SetFrameColor(uint32_t colour)
{
    if (HasParts())
        m_frameWnd->SetWndColor(colour);
}

uint32_t ColorBoxWnd::GetFrameColor() const { return HasParts() ? m_frameWnd->GetWndColor() : 0; }

bool ColorBoxWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!PickerBoxWnd::ReadFromXmlNode(file, node))
        return false;
    // Attributes that are absent leave the current settings alone. The row count is raised to at
    // least 1, as SetGrid also does, because the list divides by it.
    ReadXmlFloat(m_listMargin, node, "colorListMargin");
    ReadXmlFloat(m_listItemSize, node, "colorListItemSize");
    ReadXmlFloat(m_listSpacing, node, "colorListSpacing");
    if (ReadXmlInt(m_listNumItemsInRow, node, "colorListNumItemsInRow"))
        m_listNumItemsInRow = std::max(m_listNumItemsInRow, 1);
    CStr pane;
    // An empty pane name keeps the present pane. The parts must already exist at this point,
    // otherwise the name read is dropped.
    if (ReadXmlString(pane, node, "paneSelcolor") && !pane.IsEmpty() && m_selColorWnd)
        m_selColorWnd->SetPaneName(pane);
    if (ReadXmlString(pane, node, "paneFrame") && !pane.IsEmpty() && m_frameWnd)
        m_frameWnd->SetPaneName(pane);
    // Runs after all the reads, since the grid values take effect only when Relayout passes them
    // to the list.
    Relayout();
    return true;
}

bool ColorBoxWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!PickerBoxWnd::WriteToXmlNode(file, node))
        return false;
    // The four names match those in ReadFromXmlNode, so a written grid reads back; a rename has to
    // be made in both.
    WriteXmlAttrFloat(node, "colorListMargin", m_listMargin);
    WriteXmlAttrFloat(node, "colorListItemSize", m_listItemSize);
    WriteXmlAttrFloat(node, "colorListSpacing", m_listSpacing);
    WriteXmlAttrInt(node, "colorListNumItemsInRow", m_listNumItemsInRow);
    return true;
}

// The drop-down machinery: the toggle button, the open state and its events, input, the look
// passed to the parts, creation and the dialog keys.
#include "Engine/ui/ComboBoxBaseWnd.h"

#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndServices.h"

tkx::Class ComboBoxBaseWnd::s_class = {"ComboBoxBaseWnd", sizeof(ComboBoxBaseWnd), nullptr, &Wnd::StaticClass};

namespace {

constexpr uint32_t kToggleStyle = WS_NOTIFY_AT_ONCE | WS_NOTIFY | WS_VISIBLE | WS_MOUSE_TO_PARENT;
constexpr uint32_t kBoxStyle = WS_NOTIFY | WS_VISIBLE | WS_NOPANE;

// The serial tells the receiver which box the event is about. Without a station or a host the
// event is dropped.
void PostComboEvent(int type, int serial)
{
    WndStation* station = GetWndStation();
    if (IWndHost* host = station ? station->GetHost() : nullptr)
        host->PostEvent(type, serial, 0, 0, 0, CStr(), tkx::AIParam());
}

}  // namespace

float ComboPaneFrame(const CStr& paneName)
{
    IWndGfx* gfx = StationGfx();
    return gfx ? gfx->GetPaneFrameSize(paneName) : 0;
}

ComboBoxBaseWnd::ComboBoxBaseWnd()
    : m_toggleBtnOpenPane("PaneComboToggleBtnOpenDefault"), m_toggleBtnClosePane("PaneComboToggleBtnCloseDefault")
{
    m_font = 1;
}

// A button that already exists is kept, so a repeated call answers true without making a second
// one.
bool ComboBoxBaseWnd::MakeToggleButton()
{
    if (!m_toggleButton)
        m_toggleButton = MakeComboPart<ButtonWnd>("ButtonWnd", kToggleStyle, kToggleId);
    return m_toggleButton != nullptr;
}

// m_toggleButton must exist before the call, since its parent is read before anything is checked;
// ComboBoxWnd::CreateEx makes its parts first for this reason.
bool ComboBoxBaseWnd::CreateBox(uint32_t style, const UiRect& rect, int id, uint32_t comboStyle, float maxListHeight,
                                std::initializer_list<Wnd*> parts)
{
    // The window creation empties the rectangle, which the argument may be.
    const UiRect place = rect;
    // A second creation keeps the parts of the first.
    const bool added = m_toggleButton->GetParent() == this;
    if (!Wnd::Create(CStr(), style ? style : kBoxStyle, UiRect(), id))
        return false;
    // Set before the look is passed on, because SetPaneName and SetFont each run Layout, and the
    // button's place depends on these bits.
    m_comboStyle = comboStyle;
    // The parts take the box's look over.
    SetPaneName(m_paneName);
    SetScrollPaneName(m_scrollPaneName);
    UpdateTogglePane();
    SetFont(m_font);
    SetWndColor(m_wndColor);
    SetTextColor(m_textColor);
    SetTextColorDisabled(m_textColorDisabled);
    // Forced, because m_state is compared with itself here and an unforced call would return
    // before placing the list. A new closed box therefore posts UE_COMBO_CLOSED too.
    SetState(m_state, true);
    if (!added) {
        AddChild(m_toggleButton);
        for (Wnd* part : parts)
            AddChild(part);
    }
    // Written straight into m_rect, as the window was created with an empty rectangle. The height
    // is left out because UpdateHeight derives it from the parts.
    m_rect.x = place.x;
    m_rect.y = place.y;
    m_rect.width = place.width;
    m_baseOrigin = {place.x, place.y};
    // Comes last so that its Layout works with the width stored just above.
    SetMaxListHeight(maxListHeight);
    return true;
}

// The button is a square. For a face of 200 by 30 and a frame of 3 the side is 24 and the button
// lies at x 173, y 3; with kButtonNotInset the side is 30, x is 170 and y is 0. The returned x is
// also the width left for the rest of the face.
float ComboBoxBaseWnd::PlaceToggleButton(float faceWidth, float faceHeight)
{
    const float frame = ComboPaneFrame(m_paneName);
    const bool notInset = (m_comboStyle & kButtonNotInset) != 0;
    const float side = notInset ? faceHeight : faceHeight - 2 * frame;
    const float x = notInset ? faceWidth - side : faceWidth - side - frame;
    m_toggleButton->SetRect({x, notInset ? 0 : frame, side, side}, true);
    return x;
}

// The open rectangle comes from GetListRect, which may depend on the face, so the face has to be
// placed before this call.
void ComboBoxBaseWnd::PlaceList()
{
    if (HasParts())
        m_list->SetRect(IsOpen() ? GetListRect() : UiRect(), true);
}

// The value is stored even while there are no parts; CreateBox later applies it with a forced
// call. Any state other than 1 is kept as 0, so 2 closes the box.
void ComboBoxBaseWnd::SetState(int state, bool force)
{
    const int value = state == 1 ? 1 : 0;
    const bool unchanged = value == m_state;
    m_state = value;
    if ((unchanged && !force) || !HasParts())
        return;
    // The list is placed before the height is computed, since UpdateHeight may read the list's
    // rectangle.
    PlaceList();
    UpdateHeight();
    UpdateTogglePane();
    PostComboEvent(IsOpen() ? UE_COMBO_OPENED : UE_COMBO_CLOSED, m_serial);
}

void ComboBoxBaseWnd::Toggle()
{
    if (IsOpen())
        Close();
    else
        Open();
}

void ComboBoxBaseWnd::SetMaxListHeight(float height)
{
    m_maxListHeight = height;
    Layout();
}

void ComboBoxBaseWnd::UpdateTogglePane()
{
    if (HasParts())
        m_toggleButton->SetPaneName(IsOpen() ? m_toggleBtnClosePane : m_toggleBtnOpenPane);
}

void ComboBoxBaseWnd::SetTogglePanes(const CStr& openPane, const CStr& closePane)
{
    if (!HasParts())
        return;
    m_toggleBtnOpenPane = openPane;
    m_toggleBtnClosePane = closePane;
    UpdateTogglePane();
}

// Once the parts exist the answer is true for every event, including those that nothing here acts
// on.
bool ComboBoxBaseWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (!HasParts())
        return false;
    // The parent hears of the event first, before the box toggles or takes the new selection over.
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    // With kToggleOnPress the press has already toggled the box in OnLeftButton; acting on the
    // click as well would undo it.
    if (senderId == kToggleId && type == WE_CLICK && !(m_comboStyle & kToggleOnPress))
        Toggle();
    else if (senderId == kListId && type == WE_CHANGED)
        OnListSelect();
    return true;
}

// The base handles the report first, and when it answers false the box doesn't toggle.
bool ComboBoxBaseWnd::OnLeftButton(int state, const CVector2& point)
{
    if (!Wnd::OnLeftButton(state, point))
        return false;
    if ((m_comboStyle & kToggleOnPress) && TogglesOn(state))
        Toggle();
    return true;
}

bool ComboBoxBaseWnd::OnShow()
{
    const bool result = Wnd::OnShow();
    // The station learns of the open box again.
    if (IsOpen() && HasParts())
        PostComboEvent(UE_COMBO_OPENED, m_serial);
    return result;
}

// Close is not forced, so UE_COMBO_CLOSED is posted only if the box was open. The base's answer is
// returned whatever closing does.
bool ComboBoxBaseWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    Close();
    return result;
}

// The height in the argument is ignored: Layout works it out again from the face and the list.
// m_baseOrigin follows only when moveBase is set.
void ComboBoxBaseWnd::SetRect(const UiRect& rect, bool moveBase)
{
    m_rect.x = rect.x;
    m_rect.y = rect.y;
    m_rect.width = rect.width;
    Layout();
    if (moveBase)
        m_baseOrigin = {rect.x, rect.y};
}

// Before creation the name is dropped altogether, whereas SetFont and the colour setters still
// hand their value to the base.
void ComboBoxBaseWnd::SetPaneName(const CStr& name)
{
    if (!HasParts())
        return;
    Wnd::SetPaneName(name);
    for (Wnd* part : PaneParts())
        part->SetPaneName(name);
    Layout();
}

void ComboBoxBaseWnd::SetFontByName(const CStr& face, float size, int byName, int style, int codePage)
{
    if (!HasParts())
        return;
    Wnd::SetFontByName(face, size, byName, style, codePage);
    // The parts get the font id the box holds after the base call, so the name is not looked up
    // again for each part.
    for (Wnd* part : LookParts())
        part->SetFont(m_font);
    Layout();
}

void ComboBoxBaseWnd::SetFont(int id)
{
    Wnd::SetFont(id);
    if (!HasParts())
        return;
    for (Wnd* part : LookParts())
        part->SetFont(id);
    // A new font can change the height of the face, so the parts are placed again; the colour
    // setters need no layout.
    Layout();
}

void ComboBoxBaseWnd::SetTextColor(uint32_t colour)
{
    Wnd::SetTextColor(colour);
    if (HasParts())
        for (Wnd* part : LookParts())
            part->SetTextColor(colour);
}

void ComboBoxBaseWnd::SetTextColorDisabled(uint32_t colour)
{
    Wnd::SetTextColorDisabled(colour);
    if (HasParts())
        for (Wnd* part : LookParts())
            part->SetTextColorDisabled(colour);
}

void ComboBoxBaseWnd::SetWndColor(uint32_t colour)
{
    Wnd::SetWndColor(colour);
    if (HasParts())
        for (Wnd* part : LookParts())
            part->SetWndColor(colour);
}

bool ComboBoxBaseWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    int state = 0;
    // Forced, so the key posts an open or closed event even when it repeats the current state.
    if (ReadXmlInt(state, node, "state"))
        SetState(state, true);
    int comboStyle = 0;
    // Only stored here; the SetMaxListHeight call below runs Layout whether or not its key is
    // present, and that applies the new bits.
    if (ReadXmlInt(comboStyle, node, "comboStyle") && comboStyle >= 0)
        m_comboStyle = uint32_t(comboStyle);
    float height = m_maxListHeight;
    ReadXmlFloat(height, node, "maxListHeight");
    SetMaxListHeight(height);
    ReadXmlString(m_toggleBtnOpenPane, node, "toggleBtnOpenPane");
    ReadXmlString(m_toggleBtnClosePane, node, "toggleBtnClosePane");
    // SetState above chose the button's pane from the names held before these keys were read, so
    // it is chosen again.
    UpdateTogglePane();
    return true;
}

bool ComboBoxBaseWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    WriteXmlAttrInt(node, "state", m_state);
    WriteXmlAttrFloat(node, "maxListHeight", m_maxListHeight);
    node->SetAttribute("comboStyle", CStr(m_comboStyle).c_str());
    node->SetAttribute("toggleBtnOpenPane", m_toggleBtnOpenPane.c_str());
    node->SetAttribute("toggleBtnClosePane", m_toggleBtnClosePane.c_str());
    return true;
}

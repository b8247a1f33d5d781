#include "Game/uiWindows/MiscWindows/PickerBoxWnd.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndServices.h"

namespace {

constexpr uint32_t kToggleStyle = WS_NOTIFY_AT_ONCE | WS_NOTIFY | WS_VISIBLE | WS_MOUSE_TO_PARENT;
constexpr uint32_t kBoxStyle = WS_NOTIFY | WS_VISIBLE | WS_NOPANE;

void PostComboEvent(int type, int serial)
{
    WndStation* station = GetWndStation();
    if (IWndHost* host = station ? station->GetHost() : nullptr)
        host->PostEvent(type, serial, 0, 0, 0, CStr(), tkx::AIParam());
}

}  // namespace

Wnd* MakePickerPartOfClass(const char* className, uint32_t style, int id)
{
    auto* part = dynamic_cast<Wnd*>(tkx::g_Kernel->New(className));
    if (!part)
        return nullptr;
    if (!part->Create(CStr(), style, UiRect(), id)) {
        delete part;
        return nullptr;
    }
    part->SetSaveWithParent(false);
    return part;
}

float PickerPaneFrame(const CStr& paneName)
{
    IWndGfx* gfx = StationGfx();
    return gfx ? gfx->GetPaneFrameSize(paneName) : 0;
}

PickerBoxWnd::PickerBoxWnd()
    : m_toggleBtnOpenPane("PaneComboToggleBtnOpenDefault"), m_toggleBtnClosePane("PaneComboToggleBtnCloseDefault")
{
    m_font = 1;
}

bool PickerBoxWnd::MakeToggleButton()
{
    if (!m_toggleBtn)
        m_toggleBtn = MakePickerPart<ButtonWnd>("ButtonWnd", kToggleStyle, kToggleId);
    return m_toggleBtn != nullptr;
}

bool PickerBoxWnd::CreateBox(uint32_t style, const UiRect& rect, int id, uint32_t comboStyle, float maxListHeight,
                             std::initializer_list<Wnd*> parts)
{
    // The window creation empties the rectangle, which the argument may be.
    const UiRect place = rect;
    // A second creation keeps the parts of the first.
    const bool added = m_toggleBtn && m_toggleBtn->GetParent() == this;
    if (!Wnd::Create(CStr(), style ? style : kBoxStyle, UiRect(), id))
        return false;
    m_comboStyle = comboStyle;
    // The parts take the control's look over.
    SetPaneName(m_paneName);
    Wnd::SetScrollPaneName(m_scrollPaneName);
    UpdateTogglePane();
    SetFont(m_font);
    SetWndColor(m_wndColor);
    SetTextColor(m_textColor);
    SetTextColorDisabled(m_textColorDisabled);
    SetState(m_state, true);
    if (!added) {
        AddChild(m_toggleBtn);
        for (Wnd* part : parts)
            AddChild(part);
    }
    m_rect = place;
    m_faceSize = {place.width, place.height};
    m_baseOrigin = {place.x, place.y};
    m_maxListHeight = maxListHeight;
    Relayout();
    return true;
}

float PickerBoxWnd::PlaceToggleButton()
{
    const float frame = PickerPaneFrame(m_paneName);
    const bool notInset = (m_comboStyle & kButtonNotInset) != 0;
    const float side = notInset ? m_faceSize.y : m_faceSize.y - 2 * frame;
    const float x = notInset ? m_faceSize.x - side : m_faceSize.x - side - frame;
    m_toggleBtn->SetRect({x, notInset ? 0 : frame, side, side}, true);
    return x;
}

void PickerBoxWnd::PlaceList()
{
    if (!HasParts())
        return;
    if (m_state == 0)
        m_list->SetRect(UiRect(), true);
    else if (m_state == 1)
        m_list->SetRect(GetListRect(), true);
}

void PickerBoxWnd::SetState(int state, bool force)
{
    const int value = state == 1 ? 1 : 0;
    const bool unchanged = value == m_state;
    m_state = value;
    if ((unchanged && !force) || !HasParts())
        return;
    PlaceList();
    UpdateSize();
    UpdateTogglePane();
    PostComboEvent(IsOpen() ? UE_COMBO_OPENED : UE_COMBO_CLOSED, m_serial);
}

void PickerBoxWnd::Toggle()
{
    if (IsOpen())
        Close();
    else
        Open();
}

void PickerBoxWnd::SetMaxListHeight(float height)
{
    m_maxListHeight = height;
    Relayout();
}

void PickerBoxWnd::SetComboStyle(uint32_t style)
{
    m_comboStyle = style;
    Relayout();
}

void PickerBoxWnd::UpdateTogglePane()
{
    if (HasParts())
        m_toggleBtn->SetPaneName(IsOpen() ? m_toggleBtnClosePane : m_toggleBtnOpenPane);
}

void PickerBoxWnd::SetTogglePanes(const CStr& openPane, const CStr& closePane)
{
    if (!HasParts())
        return;
    m_toggleBtnOpenPane = openPane;
    m_toggleBtnClosePane = closePane;
    UpdateTogglePane();
}

bool PickerBoxWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (!HasParts())
        return false;
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    if (senderId == kToggleId && type == WE_CLICK && !(m_comboStyle & kToggleOnPress))
        Toggle();
    else if (senderId == kListId && type == WE_CHANGED)
        OnListChoice();
    return true;
}

bool PickerBoxWnd::OnLeftButton(int state, const CVector2& point)
{
    if (!Wnd::OnLeftButton(state, point))
        return false;
    if ((m_comboStyle & kToggleOnPress) && state != 0)
        Toggle();
    return true;
}

bool PickerBoxWnd::OnShow()
{
    const bool result = Wnd::OnShow();
    // The station learns of the open picker again.
    if (IsOpen() && HasParts())
        PostComboEvent(UE_COMBO_OPENED, m_serial);
    return result;
}

bool PickerBoxWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    Close();
    return result;
}

void PickerBoxWnd::SetRect(const UiRect& rect, bool moveBase)
{
    m_rect.x = rect.x;
    m_rect.y = rect.y;
    m_rect.width = rect.width;
    m_faceSize.x = rect.width;
    Relayout();
    if (moveBase)
        m_baseOrigin = {rect.x, rect.y};
}

void PickerBoxWnd::SetPaneName(const CStr& name)
{
    if (!HasParts())
        return;
    if (!name.IsEmpty()) {
        Wnd::SetPaneName(name);
        for (Wnd* part : PaneParts())
            part->SetPaneName(name);
    }
    Relayout();
}

void PickerBoxWnd::SetFontByName(const CStr& face, float size, int byName, int style, int codePage)
{
    if (!HasParts())
        return;
    Wnd::SetFontByName(face, size, byName, style, codePage);
    for (Wnd* part : LookParts())
        part->SetFont(m_font);
    Relayout();
}

void PickerBoxWnd::SetFont(int id)
{
    Wnd::SetFont(id);
    if (!HasParts())
        return;
    for (Wnd* part : LookParts())
        part->SetFont(id);
    Relayout();
}

void PickerBoxWnd::SetTextColor(uint32_t colour)
{
    Wnd::SetTextColor(colour);
    if (HasParts())
        for (Wnd* part : LookParts())
            part->SetTextColor(colour);
}

void PickerBoxWnd::SetTextColorDisabled(uint32_t colour)
{
    Wnd::SetTextColorDisabled(colour);
    if (HasParts())
        for (Wnd* part : LookParts())
            part->SetTextColorDisabled(colour);
}

void PickerBoxWnd::SetWndColor(uint32_t colour)
{
    Wnd::SetWndColor(colour);
    if (HasParts())
        for (Wnd* part : LookParts())
            part->SetWndColor(colour);
}

bool PickerBoxWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    int state = 0;
    if (ReadXmlInt(state, node, "state"))
        SetState(state, true);
    int comboStyle = 0;
    if (ReadXmlInt(comboStyle, node, "comboStyle") && comboStyle >= 0)
        SetComboStyle(uint32_t(comboStyle));
    float height = m_maxListHeight;
    if (ReadXmlFloat(height, node, "maxListHeight"))
        SetMaxListHeight(height);
    ReadXmlString(m_toggleBtnOpenPane, node, "toggleBtnOpenPane");
    ReadXmlString(m_toggleBtnClosePane, node, "toggleBtnClosePane");
    UpdateTogglePane();
    return true;
}

bool PickerBoxWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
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

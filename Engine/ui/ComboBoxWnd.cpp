// The combo box's parts, layout, states, input, look and dialog keys; its items are in
// ComboBoxWndItems.cpp.
#include "Engine/ui/ComboBoxWnd.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/FormattedStringsListBoxWnd.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>

tkx::Class ComboBoxWnd::s_class = {"ComboBoxWnd", sizeof(ComboBoxWnd), tkx::CreateInstanceOf<ComboBoxWnd>,
                                   &ComboBoxBaseWnd::StaticClass};

namespace {

constexpr uint32_t kToggleStyle = WS_NOTIFY_AT_ONCE | WS_NOTIFY | WS_VISIBLE | WS_MOUSE_TO_PARENT;
constexpr uint32_t kTextStyle = WS_NOTIFY_AT_ONCE | WS_CENTER_V | WS_VISIBLE | WS_MOUSE_TO_PARENT;
constexpr uint32_t kListStyle = WS_NOTIFY_AT_ONCE | WS_NOTIFY | WS_VISIBLE;
// The list's scroll bar stands outside its pane and hides when not needed.
constexpr int kListDrawFlags = 10;
constexpr float kMeasureWidth = 100;

// A part made by class name and created; null when either fails.
template <class T> T* MakePart(const char* className, uint32_t style, int id)
{
    Object* object = tkx::g_Kernel->New(className);
    T* part = dynamic_cast<T*>(object);
    if (!part || !part->Create(CStr(), style, UiRect(), id)) {
        delete object;
        return nullptr;
    }
    part->SetSaveWithParent(false);
    return part;
}

float PaneFrame(const CStr& paneName)
{
    IWndGfx* gfx = StationGfx();
    return gfx ? gfx->GetPaneFrameSize(paneName) : 0;
}

UiRect Bounds(const UiRect& a, const UiRect& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

ComboBoxWnd::ComboBoxWnd()
    : m_toggleBtnOpenPane("PaneComboToggleBtnOpenDefault"), m_toggleBtnClosePane("PaneComboToggleBtnCloseDefault")
{
    m_style = kComboStyle;
    m_font = 1;
}

ComboBoxWnd::~ComboBoxWnd() { DestroyParts(); }

Object* ComboBoxWnd::Clone() const { return new ComboBoxWnd; }

void ComboBoxWnd::DestroyParts()
{
    delete m_toggleButton;
    delete m_list;
    delete m_textWnd;
    m_toggleButton = nullptr;
    m_list = nullptr;
    m_textWnd = nullptr;
}

bool ComboBoxWnd::MakeParts()
{
    m_toggleButton = MakePart<ButtonWnd>("ButtonWnd", kToggleStyle, kToggleId);
    m_textWnd = MakePart<Wnd>("Wnd", kTextStyle, kTextId);
    m_list = MakePart<FormattedStringsListBoxWnd>("FormattedStringsListBoxWnd", kListStyle, kListId);
    if (!m_toggleButton || !m_textWnd || !m_list) {
        DestroyParts();
        return false;
    }
    m_list->SetDrawFlags(kListDrawFlags);
    return true;
}

bool ComboBoxWnd::CreateEx(uint32_t style, const UiRect& rect, int id, int comboStyle, float maxListHeight,
                           float selTextFixedHeight)
{
    // The window creation empties the rectangle, which the argument may be.
    const UiRect place = rect;
    // A second creation keeps the parts of the first.
    const bool made = m_list != nullptr;
    if (!made && !MakeParts())
        return false;
    if (!Wnd::Create(CStr(), style ? style : kComboStyle, UiRect(), id))
        return false;
    m_comboStyle = comboStyle;
    m_selTextFixedHeight = selTextFixedHeight;
    // The parts take the box's look over.
    SetPaneName(m_paneName);
    SetScrollPaneName(m_scrollPaneName);
    UpdateTogglePane();
    SetFont(m_font);
    SetWndColor(m_wndColor);
    SetTextColor(m_textColor);
    SetTextColorDisabled(m_textColorDisabled);
    SetState(m_state, true);
    if (!made) {
        AddChild(m_toggleButton);
        AddChild(m_list);
        AddChild(m_textWnd);
    }
    m_rect.x = place.x;
    m_rect.y = place.y;
    m_rect.width = place.width;
    m_baseOrigin = {place.x, place.y};
    SetMaxListHeight(maxListHeight);
    return true;
}

bool ComboBoxWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    const CStr text = caption;
    if (!CreateEx(style, rect, id, 0, 0, 0))
        return false;
    SetCaption(text);
    return true;
}

UiRect ComboBoxWnd::GetTextRect() const { return HasParts() ? m_textWnd->GetRect() : UiRect(); }

UiRect ComboBoxWnd::GetListRect() const
{
    if (!HasParts())
        return {};
    // Whole items only, up to the limit.
    float height = 0;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        const float item = m_list->GetItemRect(i).height;
        if (height + item > m_maxListHeight)
            break;
        height += item;
    }
    const float frame = PaneFrame(m_list->GetPaneName());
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

void ComboBoxWnd::SetMaxListHeight(float height)
{
    m_maxListHeight = height;
    Layout();
}

void ComboBoxWnd::SetSelTextFixedHeight(float height)
{
    m_selTextFixedHeight = height;
    if (m_comboStyle & kFixedTextHeight)
        Layout();
}

void ComboBoxWnd::SetComboStyle(int flags)
{
    m_comboStyle = flags;
    Layout();
}

void ComboBoxWnd::Layout()
{
    if (!HasParts())
        return;
    tkx::WaitForRenderThread();
    const float frame = PaneFrame(m_paneName);
    float height = m_selTextFixedHeight;
    if (!(m_comboStyle & kFixedTextHeight)) {
        IWndGfx* gfx = StationGfx();
        const float text = gfx ? gfx->GetTextExtent(CStr("Ap"), m_font, tkx::kWrapNone, kMeasureWidth).y : 0;
        height = text + 2 * m_textMargin + 2 * frame;
    }
    const bool notInset = (m_comboStyle & kButtonNotInset) != 0;
    const float side = notInset ? height : height - 2 * frame;
    const UiRect button = notInset ? UiRect {m_rect.width - side, 0, side, side}
                                   : UiRect {m_rect.width - side - frame, frame, side, side};
    m_toggleButton->SetRect(button, true);
    m_textWnd->SetRect({0, 0, button.x, height}, true);
    m_textWnd->SetClientEdges(m_textMargin, m_textMargin, m_textMargin, m_textMargin);
    PlaceList();
    UpdateHeight();
}

void ComboBoxWnd::PlaceList()
{
    if (HasParts())
        m_list->SetRect(IsOpen() ? GetListRect() : UiRect(), true);
}

void ComboBoxWnd::UpdateHeight()
{
    if (HasParts())
        m_rect.height = m_textWnd->GetRect().height + m_list->GetRect().height;
}

void ComboBoxWnd::SetState(int state, bool force)
{
    const int value = state == 1 ? 1 : 0;
    const bool unchanged = value == m_state;
    m_state = value;
    if ((unchanged && !force) || !HasParts())
        return;
    PlaceList();
    UpdateHeight();
    UpdateTogglePane();
    WndStation* station = GetWndStation();
    if (IWndHost* host = station ? station->GetHost() : nullptr)
        host->PostEvent(IsOpen() ? UE_COMBO_OPENED : UE_COMBO_CLOSED, m_serial, 0, 0, 0, CStr(), tkx::AIParam());
}

void ComboBoxWnd::Toggle()
{
    if (IsOpen())
        Close();
    else
        Open();
}

void ComboBoxWnd::UpdateTogglePane()
{
    if (HasParts())
        m_toggleButton->SetPaneName(IsOpen() ? m_toggleBtnClosePane : m_toggleBtnOpenPane);
}

void ComboBoxWnd::SetTogglePanes(const CStr& openPane, const CStr& closePane)
{
    if (!HasParts())
        return;
    m_toggleBtnOpenPane = openPane;
    m_toggleBtnClosePane = closePane;
    UpdateTogglePane();
}

void ComboBoxWnd::OnListSelect()
{
    if (!HasParts())
        return;
    const int selected = m_list->GetCurSel();
    const bool valid = selected >= 0 && selected < m_list->GetCount();
    m_textWnd->SetCaption(valid ? m_list->GetItems()[selected].value.text : CStr());
    const tkx::AIParam none;
    NotifyParent(WE_CHANGED, &none, false);
    Close();
}

bool ComboBoxWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    if (!HasParts())
        return false;
    if (m_style & WS_FORWARD_EVENTS)
        ForwardEventToParent(sender, senderId, type, param);
    if (type == WE_CLICK && sender == m_toggleButton && !(m_comboStyle & kToggleOnPress))
        Toggle();
    else if (type == WE_CHANGED && sender == m_list)
        OnListSelect();
    return true;
}

bool ComboBoxWnd::OnLeftButton(int state, const CVector2& point)
{
    if (!Wnd::OnLeftButton(state, point))
        return false;
    if ((m_comboStyle & kToggleOnPress) && (state & 1))
        Toggle();
    return true;
}

bool ComboBoxWnd::OnShow()
{
    const bool result = Wnd::OnShow();
    // The station learns of the open box again.
    if (IsOpen() && HasParts()) {
        WndStation* station = GetWndStation();
        if (IWndHost* host = station ? station->GetHost() : nullptr)
            host->PostEvent(UE_COMBO_OPENED, m_serial, 0, 0, 0, CStr(), tkx::AIParam());
    }
    return result;
}

bool ComboBoxWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    Close();
    return result;
}

bool ComboBoxWnd::SetCaption(const CStr& text) { return HasParts() && m_textWnd->SetCaption(text); }

CStr ComboBoxWnd::GetCaption() const { return HasParts() ? m_textWnd->GetCaption() : CStr(); }

void ComboBoxWnd::SetRect(const UiRect& rect, bool moveBase)
{
    m_rect.x = rect.x;
    m_rect.y = rect.y;
    m_rect.width = rect.width;
    Layout();
    if (moveBase)
        m_baseOrigin = {rect.x, rect.y};
}

void ComboBoxWnd::SetPaneName(const CStr& name)
{
    if (!HasParts())
        return;
    Wnd::SetPaneName(name);
    m_list->SetPaneName(name);
    m_textWnd->SetPaneName(name);
    Layout();
}

void ComboBoxWnd::SetScrollPaneName(const CStr& name)
{
    if (!HasParts())
        return;
    Wnd::SetScrollPaneName(name);
    m_list->SetScrollPaneName(name);
}

void ComboBoxWnd::SetFontByName(const CStr& face, float size, int byName, int style, int codePage)
{
    if (!HasParts())
        return;
    Wnd::SetFontByName(face, size, byName, style, codePage);
    m_list->SetFont(m_font);
    m_textWnd->SetFont(m_font);
    Layout();
}

void ComboBoxWnd::SetFont(int id)
{
    Wnd::SetFont(id);
    if (!HasParts())
        return;
    m_list->SetFont(id);
    m_textWnd->SetFont(id);
    Layout();
}

void ComboBoxWnd::SetTextColor(uint32_t colour)
{
    Wnd::SetTextColor(colour);
    if (!HasParts())
        return;
    m_list->SetTextColor(colour);
    m_textWnd->SetTextColor(colour);
}

void ComboBoxWnd::SetTextColorDisabled(uint32_t colour)
{
    Wnd::SetTextColorDisabled(colour);
    if (!HasParts())
        return;
    m_list->SetTextColorDisabled(colour);
    m_textWnd->SetTextColorDisabled(colour);
}

void ComboBoxWnd::SetWndColor(uint32_t colour)
{
    Wnd::SetWndColor(colour);
    if (!HasParts())
        return;
    m_list->SetWndColor(colour);
    m_textWnd->SetWndColor(colour);
}

bool ComboBoxWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    int state = 0;
    ReadXmlInt(state, node, "state");
    SetState(state, true);
    int comboStyle = m_comboStyle;
    if (ReadXmlInt(comboStyle, node, "comboStyle") && comboStyle < 0)
        comboStyle = m_comboStyle;
    SetComboStyle(comboStyle);
    float height = m_maxListHeight;
    ReadXmlFloat(height, node, "maxListHeight");
    SetMaxListHeight(height);
    height = m_selTextFixedHeight;
    ReadXmlFloat(height, node, "selTextFixedHeight");
    SetSelTextFixedHeight(height);
    ReadXmlString(m_toggleBtnOpenPane, node, "toggleBtnOpenPane");
    ReadXmlString(m_toggleBtnClosePane, node, "toggleBtnClosePane");
    UpdateTogglePane();
    if (m_list) {
        uint32_t colour = 0;
        if (ReadXmlHex(colour, node, "selTextColor"))
            m_list->SetSelTextColor(colour);
        if (ReadXmlHex(colour, node, "selColor"))
            m_list->SetSelColor(colour);
    }
    return true;
}

bool ComboBoxWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    using namespace tkx::cmn;
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    WriteXmlAttrInt(node, "state", m_state);
    node->SetAttribute("comboStyle", CStr(static_cast<unsigned>(m_comboStyle)).c_str());
    WriteXmlAttrFloat(node, "maxListHeight", m_maxListHeight);
    WriteXmlAttrFloat(node, "selTextFixedHeight", m_selTextFixedHeight);
    node->SetAttribute("toggleBtnOpenPane", m_toggleBtnOpenPane.c_str());
    node->SetAttribute("toggleBtnClosePane", m_toggleBtnClosePane.c_str());
    if (m_list) {
        WriteDialogColour(node, "selTextColor", m_list->GetSelTextColor());
        WriteDialogColour(node, "selColor", m_list->GetSelColor());
    }
    return true;
}

/*
 * Adds a checked flag to the button and shows it by switching the pane name that the button code
 * draws. The pane fills a square at the left, as wide as the window is high, and the caption takes
 * the rest. SetChecked is the place where flag and pane name change together, so later changes of
 * state should go through it.
 */
#include "Engine/ui/CheckWnd.h"

#include "Core/Assert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"

#include <cstdio>

tkx::Class CheckWnd::s_class = {"CheckWnd", sizeof(CheckWnd), tkx::CreateInstanceOf<CheckWnd>,
                                &ButtonWnd::StaticClass};

namespace {

constexpr float kCaptionRightMargin = 4;

}  // namespace

CheckWnd::CheckWnd() : m_checkedPaneName("defaultCheckChecked"), m_uncheckedPaneName("defaultCheckUnchecked")
{
    m_paneFlags = 1;
    m_format = 1;
}

Object* CheckWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

bool CheckWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    // Calls Wnd::Create directly and so has to set WS_NOTIFY itself. Horizontal centring is
    // removed whatever style was passed, as the caption belongs next to the box.
    if (!Wnd::Create(caption, style, rect, id))
        return false;
    m_style = (m_style | WS_NOTIFY) & ~uint32_t(WS_CENTER_H);
    m_wrap = 2;
    m_checked = 0;
    m_paneName = m_uncheckedPaneName;
    return true;
}

void CheckWnd::SetChecked(bool checked)
{
    // Tells no one of the change; the parent hears only of clicks.
    m_checked = checked ? 1 : 0;
    m_paneName = checked ? m_checkedPaneName : m_uncheckedPaneName;
}

UiRect CheckWnd::GetCheckBoxRect() const { return {m_rect.x, m_rect.y, m_rect.height, m_rect.height}; }

bool CheckWnd::OnLeftButton(int state, const CVector2& point)
{
    // The state flips on the press, so it already has its new value when the button reports the
    // click on release.
    if (state & 1)
        SetChecked(!m_checked);
    return ButtonWnd::OnLeftButton(state, point);
}

void CheckWnd::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    // The base origin stays: an animation may be moving the box.
    const UiRect saved = m_rect;
    // ButtonWnd::DrawPane takes its size from m_rect, so a 120x20 window must pose as 20x20 while
    // the box is drawn. The saved rectangle has to be put back, or the window would stay a square.
    SetRect(GetCheckBoxRect(), false);
    ButtonWnd::DrawPane(context, colour);
    SetRect(saved, false);
}

void CheckWnd::DrawText(const UiDrawContext& context)
{
    UiDrawContext caption = context;
    // Works on a copy, so the caller's context is untouched. With a client area 120 wide and a
    // height of 20, the caption starts 20 further right and is 96 wide.
    caption.clientRect.x += m_rect.height;
    caption.clientRect.width -= m_rect.height + kCaptionRightMargin;
    Wnd::DrawText(caption);
}

bool CheckWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ButtonWnd::ReadFromXmlNode(file, node))
        return false;
    tkx::cmn::ReadXmlString(m_checkedPaneName, node, "checkedPaneName");
    tkx::cmn::ReadXmlString(m_uncheckedPaneName, node, "uncheckedPaneName");
    int checked = 0;
    tkx::cmn::ReadXmlInt(checked, node, "isChecked");
    // Must follow the reading of both names, since it copies one of them into the pane name.
    SetChecked(checked != 0);
    return true;
}

bool CheckWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!ButtonWnd::WriteToXmlNode(file, node))
        return false;
    node->SetAttribute("checkedPaneName", m_checkedPaneName.c_str());
    node->SetAttribute("uncheckedPaneName", m_uncheckedPaneName.c_str());
    char text[32];
    std::snprintf(text, sizeof text, "%d", m_checked);
    node->SetAttribute("isChecked", text);
    return true;
}

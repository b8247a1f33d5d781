/*
 * Draws a separator line as the background of a pane, with the pane state chosen by direction. The
 * length comes from the caller, but the thickness comes from the theme: it is set at creation and
 * forced again at each pane drawing, so a changed theme or rectangle is corrected there.
 */
#include "Engine/ui/LineWnd.h"

#include "Core/Assert.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/UiSkins.h"
#include "Engine/ui/WndServices.h"

#include <cstdio>
#include <utility>

tkx::Class LineWnd::s_class = {"LineWnd", sizeof(LineWnd), tkx::CreateInstanceOf<LineWnd>, &Wnd::StaticClass};

namespace {

constexpr int kBackgroundOnly = 1;
// Pane states of the two looks.
constexpr int kHorizontalState = 0, kVerticalState = 1;

}  // namespace

LineWnd::LineWnd()
{
    // The pane name must be set before GetThickness, which looks the pane up by it.
    m_paneName = "line3";
    m_paneFlags = kBackgroundOnly;
    m_rect.height = GetThickness();
}

Object* LineWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

float LineWnd::GetThickness() const
{
    IWndGfx* gfx = StationGfx();
    const tkx::PaneSkin* pane = gfx ? gfx->GetPane(m_paneName) : nullptr;
    // Without a server, the pane or its first frame the thickness is 0, so the line has no extent
    // across.
    return pane && pane->frames[0] ? float(pane->frames[0]->barTexWidth) : 0.0f;
}

void LineWnd::ForceThickness()
{
    float& across = IsVertical() ? m_rect.width : m_rect.height;
    across = GetThickness();
}

// The argument is ignored on purpose of the class's rule that a line is background only, whatever
// flags a caller passes.
void LineWnd::SetPaneFlags(int) { m_paneFlags = kBackgroundOnly; }

bool LineWnd::Create(const UiRect& rect, uint32_t style, int direction)
{
    // The direction is stored first because IsVertical decides below which side receives the
    // thickness.
    m_lineDirection = direction;
    UiRect line = rect;
    (IsVertical() ? line.width : line.height) = GetThickness();
    return Wnd::Create(CStr(), style != 0 ? style : kLineStyle, line, 0);
}

// The general window creation maps to a horizontal line; the caption and the id are dropped, and
// the id becomes 0.
bool LineWnd::Create(const CStr&, uint32_t style, const UiRect& rect, int) { return Create(rect, style, HORIZONTAL); }

void LineWnd::SetLineDirection(int direction)
{
    // The sides are swapped only when the line really turns: 200 x 3 becomes 3 x 200, while
    // setting the same direction again changes nothing. The test needs the old direction, so the
    // new one is stored after it.
    if ((direction != HORIZONTAL) != IsVertical())
        std::swap(m_rect.width, m_rect.height);
    m_lineDirection = direction;
}

bool LineWnd::Draw(const UiDrawContext& context)
{
    if (!(m_style & WS_NOPANE))
        DrawPane(context, (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) ? kDisabledColour : m_wndColor);
    return true;
}

void LineWnd::DrawPane(const UiDrawContext& context, uint32_t colour)
{
    // This writes to m_rect, so drawing can change the window's size; it must come before the
    // rectangle is passed on.
    ForceThickness();
    if (IWndGfx* gfx = StationGfx())
        gfx->DrawPane(context, {0, 0, m_rect.width, m_rect.height}, colour, m_paneFlags, m_paneName,
                      IsVertical() ? kVerticalState : kHorizontalState);
}

bool LineWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    // Without the key the line stays horizontal, as created.
    tkx::cmn::ReadXmlInt(m_lineDirection, node, "lineDirection");
    // The file's rectangle as it stands: the creation forced the thickness of a horizontal line.
    const Vec4 org = ParseVec4(node->GetAttribute("org"));
    // This has to follow the base read, which would otherwise leave its own rectangle in place.
    // The thickness across is forced again at the next pane drawing.
    m_rect = {org.v[0], org.v[1], org.v[2], org.v[3]};
    return true;
}

bool LineWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    char text[32];
    // The buffer of 32 holds any 32-bit value, at most 11 characters and the terminator.
    std::snprintf(text, sizeof text, "%d", m_lineDirection);
    node->SetAttribute("lineDirection", text);
    return true;
}

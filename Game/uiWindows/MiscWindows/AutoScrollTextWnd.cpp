// The scrolling text: its layout, its speed, the scroll step and the clipped drawing.
#include "Game/uiWindows/MiscWindows/AutoScrollTextWnd.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/timer/Timer.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"

// The class record: the registry makes windows of this class by name through it, with Wnd as the
// parent class.
tkx::Class AutoScrollTextWnd::s_class = {"AutoScrollTextWnd", sizeof(AutoScrollTextWnd),
                                         tkx::CreateInstanceOf<AutoScrollTextWnd>, &Wnd::StaticClass};

namespace {

// The text whose height is a line of the font, measured within this width.
constexpr const char* kLineSample = "Ag";
// The width offered to the sample; a narrow one could let it wrap, and the height would then be
// that of two lines.
constexpr float kLineSampleWidth = 1024;

float LastFrameSeconds()
{
    // The frame time counts milliseconds, so 16 gives 0.016 seconds. Without a kernel or a timer
    // the step is 0 and the text stands still.
    tkx::Timer* timer = tkx::g_Kernel ? tkx::g_Kernel->GetTimer() : nullptr;
    return timer ? float(timer->GetFrameTime()) * 0.001f : 0.0f;
}

}  // namespace

// The speed depends on a measured line height, so without this call it would stay 0 until a font
// or a rate is set.
AutoScrollTextWnd::AutoScrollTextWnd() { UpdateSpeed(); }

AutoScrollTextWnd::~AutoScrollTextWnd() = default;

Object* AutoScrollTextWnd::Clone() const
{
    // The new window takes nothing from this one: neither the caption nor the scroll position.
    return FreshInstance<AutoScrollTextWnd>();
}

void AutoScrollTextWnd::SetPaneName(const CStr& name)
{
    if (name.IsEmpty())
        return;
    Wnd::SetPaneName(name);
    UpdateTextExtent();
}

void AutoScrollTextWnd::SetPaneFlags(int flags)
{
    Wnd::SetPaneFlags(flags);
    UpdateTextExtent();
}

bool AutoScrollTextWnd::SetCaption(const CStr& text)
{
    const bool result = Wnd::SetCaption(text);
    // The layout runs whatever the base answered, so the extent fits the caption the window holds
    // now.
    UpdateTextExtent();
    return result;
}

void AutoScrollTextWnd::SetRect(const UiRect& rect, bool moveBase)
{
    Wnd::SetRect(rect, moveBase);
    UpdateTextExtent();
}

void AutoScrollTextWnd::SetClientEdges(const float edges[4])
{
    Wnd::SetClientEdges(edges);
    UpdateTextExtent();
}

void AutoScrollTextWnd::SetClientEdges(float left, float top, float right, float bottom)
{
    Wnd::SetClientEdges(left, top, right, bottom);
    UpdateTextExtent();
}

bool AutoScrollTextWnd::SetBackTexture(int handle)
{
    const bool result = Wnd::SetBackTexture(handle);
    UpdateTextExtent();
    return result;
}

bool AutoScrollTextWnd::SetBackImage(const CStr& fileName)
{
    const bool result = Wnd::SetBackImage(fileName);
    UpdateTextExtent();
    return result;
}

void AutoScrollTextWnd::SetFont(int id)
{
    Wnd::SetFont(id);
    UpdateTextExtent();
    UpdateSpeed();
}

void AutoScrollTextWnd::SetFontByName(const CStr& face, float size, int byName, int style, int codePage)
{
    Wnd::SetFontByName(face, size, byName, style, codePage);
    UpdateTextExtent();
    UpdateSpeed();
}

void AutoScrollTextWnd::SetLinesPerSecond(float linesPerSecond)
{
    m_linesPerSecond = linesPerSecond;
    // The position is left alone, so the text goes on from where it is at the new rate.
    UpdateSpeed();
}

void AutoScrollTextWnd::SetTextFormat(int format)
{
    Wnd::SetFormat(format);
    UpdateTextExtent();
}

// A font that measures 0 high gives the speed 0: the text then stays where it is.
void AutoScrollTextWnd::UpdateSpeed()
{
    IWndGfx* gfx = StationGfx();
    const float lineHeight = gfx ? gfx->GetTextExtent(kLineSample, m_font, m_wrap, kLineSampleWidth).y : 0.0f;
    m_speed = m_linesPerSecond * lineHeight;
}

// Reads the caption, font, wrap, format and client area, so a setter has to call the base first
// and this afterwards. It leaves m_textTop alone: a new layout in the middle of a scroll doesn't
// send the text back to the start.
void AutoScrollTextWnd::UpdateTextExtent()
{
    IWndGfx* gfx = StationGfx();
    const UiRect client = GetClientRect();
    const CVector2 size = gfx ? gfx->GetTextExtent(m_caption, m_font, m_wrap, client.width) : CVector2{0, 0};
    m_textWidth = size.x;
    m_textHeight = size.y;
    // With a client area at x 10, 200 wide, and a text 120 wide, the left edge is 50 when centred,
    // 90 when right-aligned and 10 otherwise.
    m_textLeft = m_format == tkx::kAlignCentre  ? client.x + (client.width - size.x) * 0.5f
                 : m_format == tkx::kAlignRight ? client.x + client.width - size.x
                                                : client.x;
}

void AutoScrollTextWnd::Restart(bool keepPosition)
{
    m_scrolling = true;
    if (!keepPosition)
        ResetPosition();
}

void AutoScrollTextWnd::ResetPosition()
{
    const UiRect client = GetClientRect();
    // The top goes to the bottom edge of the client area: y 0 and height 300 give 300, so the
    // first line comes in from below.
    m_textTop = client.y + client.height;
}

bool AutoScrollTextWnd::IsScrolling() const
{
    // The flag stays set when the text has run out, so ResetPosition alone sets it moving again
    // unless Stop was called.
    return m_scrolling && !IsFinished();
}

bool AutoScrollTextWnd::IsFinished() const
{
    // A text 60 high in a client area at y 0 is finished once its top is at -60 or above.
    return GetClientRect().y >= m_textTop + m_textHeight;
}

void AutoScrollTextWnd::Advance(float dt)
{
    // The test comes before the step, so the last step may carry the text somewhat past the edge;
    // after that it stays put.
    if (IsScrolling())
        m_textTop -= m_speed * dt;
}

bool AutoScrollTextWnd::Draw(const UiDrawContext& context)
{
    // The step belongs to drawing: a window that isn't drawn doesn't scroll by itself, and a
    // second Draw in the same frame would move the text twice.
    Advance(LastFrameSeconds());
    return Wnd::Draw(context);
}

void AutoScrollTextWnd::DrawText(const UiDrawContext& context)
{
    IWndGfx* gfx = StationGfx();
    if (m_caption.IsEmpty() || !gfx)
        return;
    // The text's place is kept in window coordinates and becomes a rectangle of its own on the
    // screen, which may reach far outside the client area.
    const CVector2 corner = ClientToScreen({m_textLeft, m_textTop});
    UiDrawContext text = context;
    text.clientRect = {corner.x, corner.y, m_textWidth, m_textHeight};
    // Only the part inside the visible rectangle is drawn; a text still below or already above it
    // ends the method here.
    text.visibleClientRect = IntersectRects(text.clientRect, context.visibleRect);
    if (IsRectEmpty(text.visibleClientRect))
        return;
    // The anchor counts from the text's own left edge, not from the window's. A centred text 120
    // wide anchors at 60, which with a left edge of 50 is x 110, the middle of the client area.
    const float anchor = m_format == tkx::kAlignCentre ? m_textWidth * 0.5f
                         : m_format == tkx::kAlignRight ? m_textWidth
                                                        : 0.0f;
    const bool disabled = (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) != 0;
    gfx->DrawString(text, {anchor, 0}, (disabled ? m_textColorDisabledPrefix : m_textColorPrefix) + m_caption, m_font,
                    m_wrap, m_format);
}

bool AutoScrollTextWnd::CreateFromPattern(Wnd* pattern, bool replace)
{
    if (!pattern) {
        tkx::LogLine(tkx::LOG_INFO, "AutoScrollTextWnd::CreateFromPattern error - null patternWnd");
        return false;
    }
    // Everything the window needs is read from the pattern while it still exists; it is released
    // last.
    if (!Create(pattern->GetCaption(), pattern->GetStyle(), pattern->GetRect(), pattern->GetId())) {
        tkx::LogLine(tkx::LOG_INFO, "AutoScrollTextWnd::CreateFromPattern error - cannot create window");
        return false;
    }
    CopyWndLook(*pattern, *this);
    Wnd* parent = pattern->GetParentWnd();
    if (!parent) {
        // The window is already created at this point, so a failure here leaves it standing
        // without a parent, and it is not deleted here.
        tkx::LogLine(tkx::LOG_INFO, "AutoScrollTextWnd::CreateFromPattern error - null parent for paternWnd");
        return false;
    }
    parent->AddChild(this);
    if (replace)
        ReleasePattern(pattern);
    SetStateFlag(kStateValid, true);
    return true;
}

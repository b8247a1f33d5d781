// The message box's layout: the controls its texts and button set need are attached, measured
// and stacked with the gaps of the pattern (the template dialog's own rectangles, never the
// live ones), the frame is sized to them and centred on the 1024 x 768 interface screen, and
// the box itself then covers the whole screen with its controls placed in screen coordinates.
#include "Engine/WaitForRenderThread.h"
#include "Engine/ui/ButtonWnd.h"
#include "Engine/ui/IWndGfx.h"
#include "Engine/ui/LineWnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"

#include <algorithm>

namespace {

// PlaceControls works in box coordinates; MoveToScreen uses this size to centre the finished box.
constexpr float kScreenWidth = 1024, kScreenHeight = 768;
// The box covers the screen from half a unit up and left.
constexpr UiRect kScreenCover = {-0.5f, -0.5f, kScreenWidth, kScreenHeight};

// The pattern's rectangle of the child; zero when the pattern lacks it.
UiRect PatternRect(const Wnd* pattern, const char* name)
{
    const Wnd* child = pattern ? dynamic_cast<const Wnd*>(pattern->FindChild(name)) : nullptr;
    return child ? child->GetRect() : UiRect{};
}

void PlaceAt(Wnd* control, float x, float y, float width, float height)
{
    control->SetRect({x, y, width, height}, true);
}

}  // namespace

// A null control or one that is already a direct child is left alone, so a repeated call does not
// add it twice.
void MsgBox::Attach(Wnd* control)
{
    if (control && !IsDirectChild(control))
        AddChild(control);
}

bool MsgBox::IsAttached(const Wnd* control) const { return control && IsDirectChild(control); }

// Whether a control is attached here is what the later steps go by: MeasureButtonRow,
// PlaceControls and BoxHeight look at the attached children, so this must run before them.
void MsgBox::AttachControls()
{
    WndStation* station = GetWndStation();
    // The id is wrapped in carets, so "ok" becomes "^ok^" for ExpandStrings to replace. Without a
    // station the wrapped form itself becomes the caption.
    const auto uiString = [station](const char* id) {
        const CStr wrapped = CStr("^") + id + "^";
        return station ? station->ExpandStrings(wrapped) : wrapped;
    };
    if (!m_title.IsEmpty()) {
        Attach(m_wndTitle);
        m_wndTitle->SetCaption(m_title);
    }
    if (!m_message.IsEmpty()) {
        Attach(m_wndMsg);
        m_wndMsg->SetCaption(m_message);
    }
    const int buttons = ButtonSet();
    for (int i = 0; i < buttons; ++i)
        Attach(m_buttons[i]);
    // Only the first button's caption depends on the set: "ok" when it stands alone, "yes" when
    // others follow. The other buttons keep the captions they have.
    if (buttons == kOneButton)
        m_buttons[0]->SetCaption(uiString("ok"));
    else if (buttons != kNoButtons)
        m_buttons[0]->SetCaption(uiString("yes"));
    // The upper line parts title from message and so needs both; the lower line parts text from
    // buttons and needs a button and at least one text. PlaceControls relies on these pairings.
    const bool anyText = !m_title.IsEmpty() || !m_message.IsEmpty();
    if (!m_title.IsEmpty() && !m_message.IsEmpty())
        Attach(m_wndUpLine);
    if (buttons != kNoButtons && anyText)
        Attach(m_wndDownLine);
    Attach(m_wndFrame);
    Attach(m_wndBg);
}

// Wrapped text is measured against the pattern's width because PlaceAt shrinks the live control to
// its text: measuring against that would let one layout narrow the next. Unwrapped text has no
// width limit. An empty text, or no graphics interface, gives a zero size.
CVector2 MsgBox::MeasureText(const CStr& text, const Wnd* control, const char* patternName) const
{
    const WndStation* station = GetWndStation();
    IWndGfx* gfx = station ? station->GetGfx() : nullptr;
    if (text.IsEmpty() || !gfx)
        return {0, 0};
    const float width = control->GetWrap() != 0 ? PatternRect(s_pattern, patternName).width : kUnlimitedWidth;
    return gfx->GetTextExtent(text, control->GetFont(), control->GetWrap(), width);
}

// Adds up the widths of the attached buttons and takes the tallest height. Two buttons 100 wide
// with a gap of 20 give 100 + 100 + 1 * 20 = 220.
CVector2 MsgBox::MeasureButtonRow(float gap) const
{
    CVector2 row{0, 0};
    int count = 0;
    for (const ButtonWnd* button : m_buttons) {
        if (!IsAttached(button))
            continue;
        row.x += button->GetRect().width;
        row.y = std::max(row.y, button->GetRect().height);
        ++count;
    }
    if (ButtonSet() >= kTwoButtons && count > 0)
        row.x += float(count - 1) * gap;
    return row;
}

// Works from top to bottom in box coordinates, because each control's y comes from the bottom of
// the one placed just before it. Sizes are the measured or current ones; the pattern supplies only
// the insets and the vertical gaps.
void MsgBox::PlaceControls(float width, const CVector2& title, const CVector2& message, const CVector2& buttons,
                           float gap)
{
    const UiRect patternTitle = PatternRect(s_pattern, m_wndTitle->GetName().c_str());
    const UiRect patternUpLine = PatternRect(s_pattern, m_wndUpLine->GetName().c_str());
    const UiRect patternMessage = PatternRect(s_pattern, m_wndMsg->GetName().c_str());
    const UiRect patternDownLine = PatternRect(s_pattern, m_wndDownLine->GetName().c_str());
    // Pattern gap from the title's bottom to the upper line: a title ending at 40 and a line at 46
    // give 6. The lower line uses it too when it directly follows the title.
    const float titleToUpLine = patternUpLine.y - patternTitle.Bottom();
    if (IsAttached(m_wndTitle))
        PlaceAt(m_wndTitle, (width - title.x) / 2, patternTitle.y, title.x, title.y);
    // The line keeps the pattern's left inset on both sides: an inset of 10 in a box 300 wide
    // leaves 280.
    if (IsAttached(m_wndUpLine))
        PlaceAt(m_wndUpLine, patternUpLine.x, m_wndTitle->GetRect().Bottom() + titleToUpLine,
                width - 2 * patternUpLine.x, m_wndUpLine->GetRect().height);
    if (IsAttached(m_wndMsg)) {
        // Title and message together mean that the upper line is attached and was placed just
        // above, so its bottom is current. A message without a title moves up to the title's
        // place.
        const float y = IsAttached(m_wndTitle)
                            ? m_wndUpLine->GetRect().Bottom() + (patternMessage.y - patternUpLine.Bottom())
                            : patternTitle.y;
        PlaceAt(m_wndMsg, (width - message.x) / 2, y, message.x, message.y);
    }
    if (IsAttached(m_wndDownLine)) {
        // This line is attached only when there is some text, so without a message it is the title
        // that stands above it.
        const float y = IsAttached(m_wndMsg)
                            ? m_wndMsg->GetRect().Bottom() + (patternDownLine.y - patternMessage.Bottom())
                            : m_wndTitle->GetRect().Bottom() + titleToUpLine;
        PlaceAt(m_wndDownLine, patternDownLine.x, y, width - 2 * patternDownLine.x, m_wndDownLine->GetRect().height);
    }
    if (ButtonSet() == kNoButtons)
        return;
    float x = (width - buttons.x) / 2;
    for (ButtonWnd* button : m_buttons) {
        if (!IsAttached(button))
            continue;
        // A button keeps its own size; its pattern rectangle only gives the distance below the
        // lower line.
        const UiRect own = button->GetRect();
        const UiRect pattern = PatternRect(s_pattern, button->GetName().c_str());
        PlaceAt(button, x, m_wndDownLine->GetRect().Bottom() + (pattern.y - patternDownLine.Bottom()), own.width,
                own.height);
        x += own.width + gap;
    }
}

// Finds the lowest direct child and adds the margin the pattern leaves below the control of the
// same name. With a pattern 200 high whose button ends at 180 the margin is 20, so a live button
// ending at 130 gives a height of 150.
float MsgBox::BoxHeight() const
{
    const Wnd* lowest = nullptr;
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        const Wnd* window = dynamic_cast<const Wnd*>(child);
        // Frame and background are skipped because they span the box and are not part of the stack
        // that decides its height.
        if (!window || window == m_wndFrame || window == m_wndBg)
            continue;
        if (!lowest || window->GetRect().Bottom() > lowest->GetRect().Bottom())
            lowest = window;
    }
    if (!lowest)
        return 0;
    const float margin = s_pattern->GetRect().height - PatternRect(s_pattern, lowest->GetName().c_str()).Bottom();
    return lowest->GetRect().Bottom() + margin;
}

// The order matters: the box first takes its centred rectangle, since ClientToScreen converts the
// children from it, and only then is it stretched over the screen. A box of 400 x 200 starts at
// (312, 284).
void MsgBox::MoveToScreen(float width, float height)
{
    SetRect({(kScreenWidth - width) / 2, (kScreenHeight - height) / 2, width, height}, true);
    m_wndFrame->SetRect({0, 0, width, height}, true);
    for (Object* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        Wnd* window = dynamic_cast<Wnd*>(child);
        if (!window || window == m_wndBg)
            continue;
        const UiRect own = window->GetRect();
        const CVector2 screen = ClientToScreen({own.x, own.y});
        PlaceAt(window, screen.x, screen.y, own.width, own.height);
    }
    // Written straight to the member after the loop, as the children already hold their screen
    // positions and must not be converted again.
    m_rect = kScreenCover;
}

// Can run again whenever texts or buttons change, since it empties the box and rebuilds it from
// the pattern. Does nothing until the box is valid and the pattern exists.
void MsgBox::Layout()
{
    if (!HasStateFlag(kStateValid) || !s_pattern)
        return;
    tkx::WaitForRenderThread();
    while (Object* child = GetFirstChild()) {
        Wnd* window = dynamic_cast<Wnd*>(child);
        if (window)
            DetachChild(window);
        else
            RemoveChild(child);
        // Controls held by the members are only detached, because AttachControls puts them back as
        // needed. Another child is deleted once no reference to it is left.
        const bool bound = std::find(std::begin(m_buttons), std::end(m_buttons), window) != std::end(m_buttons) ||
                           window == m_wndTitle || window == m_wndMsg || window == m_wndUpLine ||
                           window == m_wndDownLine || window == m_wndFrame || window == m_wndBg;
        if (!bound && child->GetRefCount() <= 0)
            delete child;
    }
    AttachControls();
    const CVector2 title = MeasureText(m_title, m_wndTitle, m_wndTitle->GetName().c_str());
    const CVector2 message = MeasureText(m_message, m_wndMsg, m_wndMsg->GetName().c_str());
    const UiRect first = PatternRect(s_pattern, m_buttons[0]->GetName().c_str());
    // Horizontal gap between the first two buttons of the pattern, used between all attached
    // buttons.
    const float gap = PatternRect(s_pattern, m_buttons[1]->GetName().c_str()).x - first.Right();
    const CVector2 buttons = MeasureButtonRow(gap);
    const float* edges = m_wndFrame->GetClientEdges();
    // Both frame sides, the left and right client edges and the widest row: frame 4, edges 10 and
    // 10, title 120, message 300 and buttons 220 give 8 + 10 + 300 + 10 = 328.
    const float width = 2 * m_wndFrame->GetFrameSize() + edges[0] + std::max({title.x, message.x, buttons.x}) + edges[2];
    PlaceControls(width, title, message, buttons, gap);
    // BoxHeight is evaluated before MoveToScreen starts, while the children are still in box
    // coordinates.
    MoveToScreen(width, BoxHeight());
}

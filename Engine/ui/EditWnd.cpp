/*
 * Edits one line of text in place and draws it with a selection bar and a blinking caret. Two ways
 * of counting meet here: the caret counts shown characters, while the caption is stored as raw
 * bytes with escapes and colour codes. ShownStarts maps the first to the second, and the length,
 * insertion, deletion and caret drawing all rest on it. A key press goes from OnKey to HandleKey,
 * which changes caption and caret; OnKey then compares the caption with its earlier copy to decide
 * on the notification.
 */
#include "Engine/ui/EditWnd.h"

#include "Core/Assert.h"
#include "Core/xml/XmlRead.h"
#include "Engine/ui/DialogFile.h"
#include "Engine/ui/IWndHost.h"
#include "Engine/ui/SchemaColours.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndServices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

tkx::Class EditWnd::s_class = {"EditWnd", sizeof(EditWnd), tkx::CreateInstanceOf<EditWnd>, &Wnd::StaticClass};

namespace {

constexpr int kBackspace = 2, kHome = 23, kEnd = 24, kLeft = 25, kRight = 26, kDelete = 31;
constexpr int kFirstCharacter = 32;
constexpr uint32_t kSelectAllColour = 1;
constexpr uint32_t kCaretShownAfter = 500, kBlinkPeriod = 1000;

}  // namespace

EditWnd::EditWnd()
{
    m_style = kEditStyle;
    m_paneName = "wnd3";
    m_paneFlags = 7;
    // The caret starts with the window's own font; reading a dialog node may give it another.
    m_cursorFont = m_font;
    SetCursorColor(1);
}

Object* EditWnd::Clone() const
{
    tkx::Assert(false, "this class must not be copied");
    return nullptr;
}

// Walks the caption once. For "a#|b" the result is 0, 1, 3, 4: three shown characters and the end.
// The closing entry means the list is never empty, which GetTextLength and ShownToRaw rely on.
tkx::Vector<int> EditWnd::ShownStarts() const
{
    tkx::Vector<int> starts;
    const char* text = m_caption.c_str();
    const int length = static_cast<int>(std::strlen(text));
    bool escaped = false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (escaped) {
            // Whatever follows "#" is shown, and its bytes begin at the "#".
            starts.push_back(i - 1);
            escaped = false;
        } else if (c == tkx::kEscape) {
            escaped = true;
        } else if (!tkx::IsUiCodeChar(c)) {
            starts.push_back(i);
        } else if (c == tkx::kColourCode && length - i - 1 >= tkx::kColourDigits) {
            // Jumps over the colour digits so that they are not counted as shown. With too few
            // characters left for a full code, only the code character is hidden and those after
            // it count as text.
            i += tkx::kColourDigits;
        }
    }
    starts.push_back(length);
    return starts;
}

int EditWnd::GetTextLength() const { return static_cast<int>(ShownStarts().size()) - 1; }

CStr EditWnd::GetShownText() const
{
    const tkx::Vector<int> starts = ShownStarts();
    tkx::Vector<char> shown;
    for (size_t k = 0; k + 1 < starts.size(); ++k) {
        const int start = starts[k];
        // For an escaped character the entry points at the "#", so the byte after it is the one
        // shown.
        shown.push_back(m_caption[start] == tkx::kEscape ? m_caption[start + 1] : m_caption[start]);
    }
    return CStr(shown.data(), static_cast<int>(shown.size()));
}

int EditWnd::ShownToRaw(int shown) const
{
    if (shown < 0)
        return 0;
    const tkx::Vector<int> starts = ShownStarts();
    // The cap at the last entry turns an index past the end into the caption's length, so callers
    // can cut the caption there without a check of their own.
    return starts[std::min<size_t>(static_cast<size_t>(shown), starts.size() - 1)];
}

void EditWnd::DeleteChar(int shown)
{
    if (shown < 0 || shown >= GetTextLength())
        return;
    const int start = ShownToRaw(shown);
    // An escaped character goes with its "#"; removing one byte alone would leave a stray escape
    // or a bare code. Deleting shown character 1 of "a#|b" gives "ab".
    m_caption.Delete(start, m_caption[start] == tkx::kEscape ? 2 : 1);
}

bool EditWnd::SetCursorPos(int index)
{
    const int length = GetTextLength();
    if (index < 0 || index > length) {
        m_caret = length;
        return false;
    }
    m_caret = index;
    return true;
}

bool EditWnd::MoveCursorLeft()
{
    if (m_caret <= 0)
        return false;
    --m_caret;
    return true;
}

bool EditWnd::MoveCursorRight()
{
    if (m_caret >= GetTextLength())
        return false;
    ++m_caret;
    return true;
}

void EditWnd::SetCursorColor(uint32_t colour)
{
    m_cursorColor = colour;
    char prefix[16];
    // The colour is looked up here and not while drawing, so the prefix keeps this result until
    // the next call. m_cursorColor keeps the value as given, which is what gets written to dialog
    // files.
    std::snprintf(prefix, sizeof prefix, "@%08x", StationColour(colour));
    m_cursorColorPrefix = prefix;
}

bool EditWnd::Create(const CStr& caption, uint32_t style, const UiRect& rect, int id)
{
    if (!Wnd::Create(caption, style, rect, id))
        return false;
    // Set after the base call, so a box created with a style lacking this bit still notifies.
    m_style |= WS_NOTIFY;
    m_caret = GetTextLength();
    return true;
}

bool EditWnd::SetCaption(const CStr& text)
{
    const bool result = Wnd::SetCaption(text);
    // Counted after the base call, since the length must be that of the new caption.
    m_caret = GetTextLength();
    return result;
}

void EditWnd::InsertChar(char c)
{
    CStr typed = tkx::IsUiCodeChar(c) ? CStr(tkx::kEscape) + CStr(c) : CStr(c);
    // With the caret at 1 in "ab", a typed "|" gives "a#|b". The caret then moves by one shown
    // character to 2, which is raw byte 3.
    const int at = ShownToRaw(m_caret);
    m_caption = m_caption.SubStr(0, at) + typed + m_caption.SubStr(at);
}

void EditWnd::HandleKey(int keyCode)
{
    const int key = keyCode & 0xff;
    switch (key) {
    case kBackspace:
        // Backspace and the caret keys only end a pending select-all; Delete and typed characters
        // are what replace the whole text.
        m_selectAllPending = false;
        if (m_caret > 0 && m_caret - 1 < GetTextLength()) {
            // The character before the caret is removed first, while m_caret still tells where it
            // is.
            DeleteChar(m_caret - 1);
            MoveCursorLeft();
        }
        return;
    case kHome:
        m_selectAllPending = false;
        m_caret = 0;
        return;
    case kEnd:
        m_selectAllPending = false;
        m_caret = GetTextLength();
        return;
    case kLeft:
        m_selectAllPending = false;
        MoveCursorLeft();
        return;
    case kRight:
        m_selectAllPending = false;
        MoveCursorRight();
        return;
    case kDelete:
        if (m_selectAllPending) {
            m_caption = CStr();
            m_selectAllPending = false;
            m_caret = 0;
        } else if (m_caret >= 0 && m_caret < GetTextLength()) {
            DeleteChar(m_caret);
        }
        return;
    default:
        break;
    }
    // Other control codes end here, leaving the text and a pending select-all as they were.
    if (key < kFirstCharacter)
        return;
    if (m_selectAllPending) {
        m_caption = CStr();
        m_selectAllPending = false;
        m_caret = 0;
    }
    const bool refused = (m_style & WS_DIGITS_ONLY) && (keyCode < '0' || keyCode > '9');
    if (!refused && m_caret >= 0 && m_caret <= GetTextLength()) {
        InsertChar(static_cast<char>(key));
        // Must follow the insertion: at the end of the text the caret can only advance once the
        // length has grown.
        MoveCursorRight();
    }
}

bool EditWnd::OnKey(int keyCode, int, bool down)
{
    const bool handled = !(m_style & WS_MOUSE_TO_PARENT);
    if (!down)
        return handled;
    const CStr before = m_caption;
    HandleKey(keyCode);
    // The caret can be out of range when the text was shortened from outside: DeleteChar does not
    // move it, so a caret at 3 may face a length of 2.
    if (m_caret < 0 || m_caret > GetTextLength())
        m_caret = 0;
    // Comparing the texts means that caret moves, refused characters and a Delete at the end
    // notify nobody.
    if (m_caption != before) {
        const tkx::AIParam none;
        NotifyParent(WE_CHANGED, &none, false);
    }
    return handled;
}

bool EditWnd::OnLeftButton(int state, const CVector2& point)
{
    if (state & 1)
        m_selectAllPending = false;
    return Wnd::OnLeftButton(state, point);
}

bool EditWnd::OnActivate(bool active)
{
    const bool result = Wnd::OnActivate(active);
    if (active && (m_style & WS_SELECT_ALL_ON_ACTIVATE))
        m_selectAllPending = true;
    return result;
}

bool EditWnd::Draw(const UiDrawContext& context)
{
    if (!(m_style & WS_NOPANE))
        DrawPane(context, (m_style & (WS_DISABLED | WS_DISABLED_LOOK)) ? kDisabledColour : m_wndColor);
    IWndGfx* gfx = StationGfx();
    const CVector2 extent = gfx ? gfx->GetTextExtent(m_caption, m_font, tkx::kWrapNone, 0) : CVector2 {0, 0};
    const UiRect client = GetClientRect();
    // Drawn after the pane and before the text, so the bar lies between them. Its width stops at
    // the client edge when the text is longer.
    if (gfx && m_focused && m_selectAllPending)
        gfx->FillRect(context, {client.x, client.y, std::min(client.width, extent.x), client.height},
                      kSelectAllColour);
    DrawText(context);
    if (!gfx || !m_focused)
        return true;
    // Drawing may run beside the main thread: the caret is clamped here, not stored.
    const int length = GetTextLength();
    const int caret = m_caret < 0 || m_caret > length ? length : m_caret;
    // The cut falls on the start of a shown character, so an escape pair is not split when the
    // part before the caret is measured.
    const float x = gfx->GetTextExtent(m_caption.SubStr(0, ShownToRaw(caret)), m_font, tkx::kWrapNone, 0).x;
    float y = 0;
    if (m_style & WS_CENTER_V) {
        // An empty caption borrows the height of "A", so that the caret has a line height to be
        // centred by.
        const float height = m_caption.IsEmpty() ? gfx->GetTextExtent(CStr("A"), m_font, tkx::kWrapNone, 0).y : extent.y;
        // A client height of 20 and a line of 14 give 3; a line taller than the box starts at 0.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        y = std::clamp((client.height - height) / 2, 0.0f, std::max(client.height, 0.0f));
    }
    WndStation* station = GetWndStation();
    IWndHost* host = station ? station->GetHost() : nullptr;
    const uint32_t now = host ? host->GetFrameStart() : 0;
    // Frame time 1700 leaves 700 and shows the caret; 2300 leaves 300 and hides it. Without a host
    // the time is 0 and the caret stays hidden.
    if (now % kBlinkPeriod > kCaretShownAfter)
        gfx->DrawString(context, {x, y}, m_cursorColorPrefix + CStr("_"), m_cursorFont, tkx::kWrapNone,
                        tkx::kAlignLeft);
    return true;
}

bool EditWnd::ReadFromXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::ReadFromXmlNode(file, node))
        return false;
    uint32_t colour = 1;
    tkx::cmn::ReadXmlHex(colour, node, "cursorColor");
    SetCursorColor(colour);
    // A font id in the file wins over a font name. With neither key the caret takes the window's
    // font, which the base call above has already read.
    int font = m_font;
    if (!tkx::cmn::ReadXmlInt(font, node, "cursorFont"))
        ReadDialogFont(font, node, "cursorFontName", "cursorFontSize");
    SetCursorFont(font);
    return true;
}

bool EditWnd::WriteToXmlNode(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!Wnd::WriteToXmlNode(file, node))
        return false;
    WriteDialogColour(node, "cursorColor", m_cursorColor);
    return true;
}

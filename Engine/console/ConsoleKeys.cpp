// The console's line editor: editing, history, clipboard and completion keys.
#include "Core/Kernel.h"
#include "Engine/console/ConsoleImp.h"

#include <cstring>

namespace tkx {

namespace {
constexpr int kFirstPrintable = 32;
constexpr int kLastPrintable = 127;

int Modifiers(int code) { return code & KEYWORD_MODIFIERS; }
int Character(int code) { return code & 0xFF; }
bool ControlAlone(int code)
{
    // An equality test, so Control together with Shift does not pass, whereas HasControl accepts
    // further modifiers.
    return Modifiers(code) == KEYWORD_LCONTROL || Modifiers(code) == KEYWORD_RCONTROL;
}
bool HasControl(int code) { return (code & KEYWORD_CONTROL) != 0; }
bool HasShift(int code) { return (code & KEYWORD_SHIFT) != 0; }
// On an empty line this reads the terminating zero and gives false.
bool IsCommandLine(const char* line) { return line[0] == '/' || line[0] == '\\'; }
}  // namespace

void ConsoleImp::KeyDown(int code)
{
    // Undoes the sign extension of typed bytes: 0xE9 arrives as a negative number and becomes
    // 0xFFE9, which is outside the printable range.
    code &= 0xFFFF;
    // Both look at the code before Shift is stripped from it, since ControlKey needs to see
    // Shift+Insert.
    if (PlainKey(code) || ControlKey(code))
        return;
    if (HasShift(code))
        code = Character(code);  // the character itself already carries the shift
    if (code == KEYCHAR_PAGEUP)
        ScrollUp(2);
    else if (code == KEYCHAR_PAGEDOWN)
        ScrollDown(2);
    else if (code >= kFirstPrintable && code <= kLastPrintable) {
        const char character = static_cast<char>(code);
        m_input.Insert(&character, 1);
    }
}

// Up, Down, Tab, Escape, Enter, Backspace, Delete and the caret keys act only without modifiers.
bool ConsoleImp::PlainKey(int code)
{
    // The whole code word is compared, modifier bits included, so Shift+Left matches no case here.
    switch (code) {
    case KEYCHAR_UP: m_input.BrowseBack(); return true;
    case KEYCHAR_DOWN: m_input.BrowseForward(); return true;
    case KEYCHAR_TAB: CompleteCommand(); return true;
    case KEYCHAR_ESCAPE: m_input.Clear(); return true;
    case KEYCHAR_ENTER: EnterLine(); return true;
    case KEYCHAR_BACKSPACE: m_input.Backspace(); return true;
    case KEYCHAR_DELETE: m_input.Delete(); return true;
    // MoveCaret clamps the place, so stepping left at 0 or right at the end is harmless.
    case KEYCHAR_LEFT: m_input.MoveCaret(m_input.GetCaret() - 1); return true;
    case KEYCHAR_RIGHT: m_input.MoveCaret(m_input.GetCaret() + 1); return true;
    case KEYCHAR_HOME: m_input.MoveCaret(0); return true;
    case KEYCHAR_END: m_input.MoveCaret(m_input.GetLength()); return true;
    default: return false;
    }
}

// The clipboard keys admit further modifiers; Control+Tab and the word moves want Control alone.
bool ConsoleImp::ControlKey(int code)
{
    const int character = Character(code);
    // There is no selection: the whole edit line is copied. This test comes before the paste test,
    // so Control+Shift+Insert copies.
    if (HasControl(code) && (character == 'c' || character == KEYCHAR_INSERT)) {
        g_Kernel->SetClipboardText(m_input.GetText());
        return true;
    }
    if ((HasControl(code) && character == 'v') || (HasShift(code) && character == KEYCHAR_INSERT)) {
        Paste();
        return true;
    }
    if (!ControlAlone(code))
        return false;
    switch (character) {
    case KEYCHAR_TAB:
        // On an empty line the key is consumed without effect. Otherwise the choice follows
        // EnterLine: prefixed lines are commands, the others Lua.
        if (m_input.GetLength() > 0) {
            if (IsCommandLine(m_input.GetText()))
                CompleteCommand();
            else
                CompleteScriptWord();
        }
        return true;
    case KEYCHAR_LEFT: m_input.WordLeft(); return true;
    case KEYCHAR_RIGHT: m_input.WordRight(); return true;
    default: return false;
    }
}

// The clipboard text up to and including its first line break (or backspace character).
void ConsoleImp::Paste()
{
    const CStr text = g_Kernel->GetClipboardText();
    if (text.IsEmpty())
        return;
    const char* start = text.c_str();
    const size_t lineEnd = std::strcspn(start, "\n\r\b");
    // For "ab\ncd" the break is at 2, so 3 characters are taken; without a break strcspn stops at
    // the terminating zero and the whole text is taken.
    const int count = start[lineEnd] ? static_cast<int>(lineEnd) + 1 : text.Length();
    m_input.Insert(start, count);
}

void ConsoleImp::EnterLine()
{
    // The echo has to come before Enter, which switches to an empty edit line.
    Print(CStr(m_input.GetText()) + "\n");
    // The line is finished before it is dispatched, so a command that itself types into the
    // console, as ExecFile does, starts on a fresh edit line. An empty line is echoed and moves
    // the ring on but runs nothing.
    const CStr entered = m_input.Enter();
    if (entered.IsEmpty())
        return;
    if (IsCommandLine(entered.c_str()))
        ExecuteCommand(entered);
    else
        RunScriptLine(entered);
}

}  // namespace tkx

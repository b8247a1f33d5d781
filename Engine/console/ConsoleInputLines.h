// The console's edit line and its history: 32 lines of at most 255 characters used as a ring.
// The edit line index names the line being edited, the browse index the history line last
// recalled. Every insertion stops at the line limit.
#pragma once
#include "Core/stringtkx.h"

#include <array>

namespace tkx {

class ConsoleInputLines {
public:
    static constexpr int kLines = 32;
    static constexpr int kLineLimit = 255;

    ConsoleInputLines();

    const char* GetText() const { return m_lines[m_editLine].data(); }
    int GetCaret() const { return m_caret; }
    int GetLength() const { return m_length; }

    // Replaces the edit line (cut at the limit); the caret goes to the given place.
    void SetText(const char* text, int caret);
    // Inserts up to count characters at the caret, as many as the limit allows; returns how many.
    int Insert(const char* text, int count);
    void Backspace();
    void Delete();
    void MoveCaret(int place);
    // The caret after the last separator left of the character before it, or 0.
    void WordLeft();
    // The caret after the first separator at or after it, or at the end.
    void WordRight();
    void Clear() { SetText("", 0); }

    // Recalls the previous non-empty history line (the edit line + 1 when there is none).
    void BrowseBack();
    // Recalls the next non-empty history line; reaching the edit line only moves the caret to 0.
    void BrowseForward();
    // Ends the edit line: it stays in the history and a fresh empty line is edited.
    CStr Enter();

    static bool IsSeparator(char c);

private:
    char* Edit() { return m_lines[m_editLine].data(); }
    void Recall(int line);

    std::array<std::array<char, kLineLimit + 1>, kLines> m_lines {};
    int m_editLine = 0;
    int m_browseLine = 0;
    int m_caret = 0;
    int m_length = 0;
};

}  // namespace tkx

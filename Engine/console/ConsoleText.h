// The console's scroll-back: a fixed 64 KB ring of lines of equal width, written by Print with
// word wrap, tab expansion and carriage returns, and re-laid out when the screen width changes.
// Lines are numbered upwards without limit; line n lives in slot n modulo the line count.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <array>

namespace tkx {

class ConsoleText {
public:
    static constexpr int kRingChars = 65536;

    ConsoleText();

    // Back to the state before the first resize: no lines, width unknown.
    void Reset();
    // Lays the ring out for lines of screenWidth / cellWidth - 2 characters, keeping the newest
    // lines at the bottom.
    void Resize(int screenWidth, int cellWidth);
    // Blanks every line; the line counters stay.
    void Clear();
    void Print(const char* text);
    void ScrollUp(int lines) { m_displayLine -= lines; }
    void ScrollDown(int lines);

    // The line's characters (line width of them, blanks where nothing was written).
    CStr Line(int lineNumber) const;
    // From the oldest line that is not blank to the current line: trailing blanks cut and
    // every byte's top bit cleared. Empty when every line is blank.
    Vector<CStr> DumpLines() const;

    int GetCurrentLine() const { return m_currentLine; }
    int GetDisplayLine() const { return m_displayLine; }
    int GetColumn() const { return m_column; }
    int GetLineWidth() const { return m_lineWidth; }
    int GetLineCount() const { return m_lineCount; }

private:
    char* Slot(int lineNumber);
    const char* Slot(int lineNumber) const;
    void PutCharacter(const char* text, bool wordStart);
    void StartLine();
    bool IsBlank(int lineNumber) const;

    std::array<char, kRingChars> m_ring;
    int m_currentLine = 0;
    int m_column = 0;
    int m_displayLine = 0;
    int m_lineWidth = -1;
    int m_lineCount = 0;
    bool m_laidOut = false;
    bool m_carriageReturn = false;  // the last printed character was '\r'
};

}  // namespace tkx

/*
 * Keeps the console's output as a ring of fixed-width lines in one character array and wraps
 * printed text into it. Line numbers keep growing, and Slot maps them to places in the ring by
 * remainder, so each new line replaces the oldest. Resize must follow Reset before text can be
 * stored: until then the width is -1, and Print, Line and DumpLines yield nothing.
 */
#include "Engine/console/ConsoleText.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {
constexpr int kNarrowestLayoutWidth = 38;
constexpr int kNarrowestLayoutLines = 1724;
constexpr const char* kTabBlanks = "    ";

bool IsWordCharacter(char c)
{
    const auto code = static_cast<unsigned char>(c);
    // Bytes from 128 up do not count as word characters, so a word ends at them.
    return code >= 33 && code <= 127;
}

// Tabs cut the text as strtok does (runs count once, empty pieces vanish); the pieces are
// joined by four blanks, with four in front when the text began with a tab.
CStr ExpandTabs(const char* text)
{
    CStr expanded;
    // The text "\ta\t\tb" becomes four blanks, "a", four blanks, "b"; tabs at the end add nothing.
    if (text[0] == '\t')
        expanded += kTabBlanks;
    bool first = true;
    for (const char* piece = text; *piece;) {
        while (*piece == '\t')
            ++piece;
        if (!*piece)
            break;
        const char* end = std::strchr(piece, '\t');
        const size_t length = end ? size_t(end - piece) : std::strlen(piece);
        if (!first)
            expanded += kTabBlanks;
        expanded += CStr(piece, static_cast<int>(length));
        first = false;
        piece += length;
    }
    return expanded;
}
}  // namespace

ConsoleText::ConsoleText()
{
    m_ring.fill(' ');
}

void ConsoleText::Reset()
{
    m_currentLine = m_column = m_displayLine = m_lineCount = 0;
    m_lineWidth = -1;
    m_laidOut = false;
}

char* ConsoleText::Slot(int lineNumber)
{
    // Adding the count makes negative line numbers usable as well. The ring must be laid out
    // first, since a line count of 0 would divide by zero.
    const int slot = ((lineNumber % m_lineCount) + m_lineCount) % m_lineCount;
    return m_ring.data() + slot * m_lineWidth;
}

const char* ConsoleText::Slot(int lineNumber) const
{
    return const_cast<ConsoleText*>(this)->Slot(lineNumber);
}

void ConsoleText::Resize(int screenWidth, int cellWidth)
{
    // Two cells are left out as margins: a screen 800 wide with cells of 10 gives 78 characters.
    const int width = screenWidth / cellWidth - 2;
    if (m_laidOut && width == m_lineWidth)
        return;
    m_laidOut = true;
    // Reached below three cells of width, as with a screen width of 0; a fixed layout is set up
    // and the old text is dropped.
    if (width < 1) {
        m_lineWidth = kNarrowestLayoutWidth;
        m_lineCount = kNarrowestLayoutLines;
        m_ring.fill(' ');
    } else {
        // The copy is needed because lines of the new width are written over the places of the old
        // ones.
        const std::array<char, kRingChars> old = m_ring;
        const int oldWidth = m_lineWidth, oldCount = m_lineCount, oldCurrent = m_currentLine;
        m_lineWidth = width;
        m_lineCount = kRingChars / width;
        m_ring.fill(' ');
        const int kept = std::min(oldCount, m_lineCount);
        const int copied = std::min(oldWidth, m_lineWidth);
        // Goes from the newest line back, so the oldest are lost when fewer lines fit. After Reset
        // the old count is 0 and the loop does not run, which keeps the old width of -1 out of
        // memcpy.
        for (int i = 0; i < kept; ++i) {
            const int oldSlot = (((oldCurrent - i) % oldCount) + oldCount) % oldCount;
            std::memcpy(m_ring.data() + (m_lineCount - 1 - i) * m_lineWidth, old.data() + oldSlot * oldWidth, copied);
        }
    }
    // Numbering restarts so that the newest line's number matches the last slot, where it was just
    // copied.
    m_currentLine = m_displayLine = m_lineCount - 1;
}

void ConsoleText::Clear()
{
    // Only the characters go; line numbers, column and display line stay as they are.
    m_ring.fill(' ');
}

void ConsoleText::ScrollDown(int lines)
{
    m_displayLine = std::min(m_displayLine + lines, m_currentLine);
}

void ConsoleText::StartLine()
{
    // The view follows new output only while it shows the newest line; when scrolled back it stays
    // on its line.
    if (m_displayLine == m_currentLine)
        ++m_displayLine;
    ++m_currentLine;
    // The slot still holds the oldest line's characters.
    std::memset(Slot(m_currentLine), ' ', m_lineWidth);
}

void ConsoleText::PutCharacter(const char* text, bool wordStart)
{
    // After a narrowing resize the column may lie past the line: go on in a new line.
    if (m_column >= m_lineWidth)
        m_column = 0;
    // A word that fits a line moves to the next one when it would cross the end of this one;
    // a longer word is split at the line width.
    if (wordStart) {
        int word = 0;
        while (word < m_lineWidth && IsWordCharacter(text[word]))
            ++word;
        // With width 78 and column 75, a word of 5 would end at 80 and moves to a new line, while
        // one of 3 just fits.
        if (word < m_lineWidth && m_column + word > m_lineWidth)
            m_column = 0;
    }
    // A carriage return takes effect at the next character: the line number steps back here and
    // StartLine steps it forward again and blanks the line, so "10%\r20%" leaves "20%".
    if (m_carriageReturn) {
        m_carriageReturn = false;
        --m_currentLine;
    }
    // A line starts with its first character, not at the line break before it, so text ending in a
    // break leaves no empty line below.
    if (m_column == 0)
        StartLine();
    switch (text[0]) {
    case '\n':
        m_column = 0;
        break;
    case '\r':
        m_carriageReturn = true;
        m_column = 0;
        break;
    default:
        Slot(m_currentLine)[m_column] = text[0];
        if (++m_column == m_lineWidth)
            m_column = 0;
    }
}

void ConsoleText::Print(const char* text)
{
    if (!text || m_lineWidth <= 0)
        return;
    const CStr expanded = ExpandTabs(text);
    const char* start = expanded.c_str();
    // The start of each printed text counts as a word start, even when the column is in mid-line.
    for (const char* c = start; *c; ++c)
        PutCharacter(c, c == start || !IsWordCharacter(c[-1]));
}

CStr ConsoleText::Line(int lineNumber) const
{
    return m_lineWidth > 0 ? CStr(Slot(lineNumber), m_lineWidth) : CStr();
}

bool ConsoleText::IsBlank(int lineNumber) const
{
    const char* slot = Slot(lineNumber);
    return std::all_of(slot, slot + m_lineWidth, [](char c) { return c == ' '; });
}

Vector<CStr> ConsoleText::DumpLines() const
{
    Vector<CStr> lines;
    if (m_lineWidth <= 0)
        return lines;
    int line = m_currentLine - m_lineCount + 1;
    // Skips blank lines only up to the first line with text; later blank ones are kept. A wholly
    // blank ring gives an empty list.
    while (line <= m_currentLine && IsBlank(line))
        ++line;
    for (; line <= m_currentLine; ++line) {
        const char* slot = Slot(line);
        int length = m_lineWidth;
        while (length > 0 && slot[length - 1] == ' ')
            --length;
        CStr text(slot, length);
        for (char* c = text.GetBuffer(); *c; ++c)
            *c = static_cast<char>(*c & 127);
        lines.push_back(text);
    }
    return lines;
}

}  // namespace tkx

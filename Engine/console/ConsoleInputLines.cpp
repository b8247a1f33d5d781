/*
 * Edits a line in place in one slot of a ring of fixed buffers and uses the other slots as
 * history. Enter steps to the next slot instead of copying lines along, so the oldest line is lost
 * once the ring is full. The editing methods keep the caret between 0 and the length and a
 * terminating zero behind the text, and they rely on both.
 */
#include "Engine/console/ConsoleInputLines.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {
constexpr const char* kSeparators = " ,.()\t|+-=/*";

int Wrap(int line)
{
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives 31,
    // and 32 gives 0.
    return (line % ConsoleInputLines::kLines + ConsoleInputLines::kLines) % ConsoleInputLines::kLines;
}
}  // namespace

ConsoleInputLines::ConsoleInputLines() = default;

bool ConsoleInputLines::IsSeparator(char c)
{
    // strchr also finds the terminating zero, so zero has to be ruled out first.
    return c != 0 && std::strchr(kSeparators, c) != nullptr;
}

void ConsoleInputLines::SetText(const char* text, int caret)
{
    const int length = static_cast<int>(strnlen(text ? text : "", kLineLimit));
    std::memcpy(Edit(), text ? text : "", length);
    Edit()[length] = 0;
    m_length = length;
    m_caret = std::clamp(caret, 0, length);
}

int ConsoleInputLines::Insert(const char* text, int count)
{
    // With 250 characters on the line, an insertion of 10 is cut to 5.
    count = std::min(count, kLineLimit - m_length);
    if (count <= 0)
        return 0;
    char* line = Edit();
    // The extra 1 moves the terminating zero along with the tail.
    std::memmove(line + m_caret + count, line + m_caret, m_length - m_caret + 1);
    std::memcpy(line + m_caret, text, count);
    m_caret += count;
    m_length += count;
    return count;
}

void ConsoleInputLines::Backspace()
{
    if (m_caret <= 0 || m_length <= 0)
        return;
    char* line = Edit();
    std::memmove(line + m_caret - 1, line + m_caret, m_length - m_caret + 1);
    --m_caret;
    --m_length;
}

void ConsoleInputLines::Delete()
{
    if (m_caret >= m_length)
        return;
    char* line = Edit();
    std::memmove(line + m_caret, line + m_caret + 1, m_length - m_caret);
    --m_length;
}

void ConsoleInputLines::MoveCaret(int place)
{
    m_caret = std::clamp(place, 0, m_length);
}

void ConsoleInputLines::WordLeft()
{
    if (m_caret == 0)
        return;
    const char* line = GetText();
    // Starting one place further left steps over a separator just before the caret: in "abc def"
    // the caret goes from 7 to 4, then from 4 to 0.
    int place = m_caret - 1;  // the text before the character left of the caret
    while (place > 0 && !IsSeparator(line[place - 1]))
        --place;
    m_caret = place;
}

void ConsoleInputLines::WordRight()
{
    if (m_caret >= m_length)
        return;
    const char* line = GetText();
    int place = m_caret;
    while (place < m_length && !IsSeparator(line[place]))
        ++place;
    m_caret = place < m_length ? place + 1 : m_length;
}

void ConsoleInputLines::Recall(int line)
{
    const auto& source = m_lines[line];
    const int length = static_cast<int>(std::strlen(source.data()));
    // The history line is copied, so editing the recalled text leaves the original as it was.
    std::memmove(Edit(), source.data(), length + 1);
    m_caret = m_length = length;
}

void ConsoleInputLines::BrowseBack()
{
    do
        m_browseLine = Wrap(m_browseLine - 1);
    while (m_browseLine != m_editLine && m_lines[m_browseLine][0] == 0);
    // Nothing older was found. If the slot after the edit line is empty, recalling it empties the
    // edit line.
    if (m_browseLine == m_editLine)
        m_browseLine = Wrap(m_editLine + 1);
    Recall(m_browseLine);
}

void ConsoleInputLines::BrowseForward()
{
    if (m_browseLine == m_editLine)
        return;
    do
        m_browseLine = Wrap(m_browseLine + 1);
    while (m_browseLine != m_editLine && m_lines[m_browseLine][0] == 0);
    if (m_browseLine == m_editLine)
        m_caret = 0;
    else
        Recall(m_browseLine);
}

CStr ConsoleInputLines::Enter()
{
    CStr entered(GetText());
    m_editLine = Wrap(m_editLine + 1);
    // The slot may still hold the oldest history line, which ends here.
    Edit()[0] = 0;
    m_browseLine = m_editLine;
    m_caret = m_length = 0;
    return entered;
}

}  // namespace tkx

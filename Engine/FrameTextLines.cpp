/*
 * Keeps lines in a fixed array where only the first m_count slots are in use.
 */
#include "Engine/FrameTextLines.h"

namespace tkx {

bool FrameTextLines::Add(const CStr& line)
{
    if (m_count >= kCapacity)
        return false;
    m_lines[m_count++] = line;
    return true;
}

void FrameTextLines::Clear()
{
    // Resets the used slots, so old texts are not kept.
    for (int i = 0; i < m_count; ++i)
        m_lines[i] = CStr();
    m_count = 0;
}

const CStr& FrameTextLines::GetLine(int index) const
{
    static const CStr kEmpty;
    return index >= 0 && index < m_count ? m_lines[index] : kEmpty;
}

}  // namespace tkx

/*
 * Stores only the used ranges and their sentinels; a gap is never stored but computed as the
 * distance from one node's end to the next node's start.
 */
#include "dxrender9/PoolRanges.h"

#include <iterator>

namespace tkx {

void PoolRanges::AddBuffer()
{
    if (m_ranges.empty())
        m_ranges.push_back({0, 0});
    // The old end sentinel stays as the boundary sentinel of the new buffer.
    ++m_bufferCount;
    m_ranges.push_back({0, m_bufferCount * kBufferSize});
}

bool PoolRanges::Take(uint32_t count, uint32_t& start)
{
    if (m_ranges.empty())
        return false;
    for (auto node = m_ranges.begin(), next = std::next(node); next != m_ranges.end(); node = next++) {
        const uint32_t end = node->start + node->size;
        // With the nodes {0, 0}, {100, 0} and {0, 65536}, a request for 200 sees a gap of 0 and
        // then one of 65436, so it starts at 100.
        if (next->start - end >= count) {
            start = end;
            m_ranges.insert(next, Range{count, start});
            return true;
        }
    }
    return false;
}

bool PoolRanges::Free(uint32_t start, uint32_t count)
{
    for (auto node = m_ranges.begin(); node != m_ranges.end(); ++node) {
        // A buffer's start sentinel has the same start as a range placed there, so the size must
        // match too.
        if (node->size == count && node->start == start) {
            m_ranges.erase(node);
            return true;
        }
    }
    return false;
}

bool PoolRanges::LastBufferEmpty() const
{
    if (m_bufferCount < 2 || m_ranges.size() <= 2)
        return false;
    const Range& last = m_ranges.back();
    const Range& beforeLast = *std::prev(m_ranges.end(), 2);
    return last.start - (beforeLast.start + beforeLast.size) >= kBufferSize;
}

void PoolRanges::DropLastBuffer()
{
    m_ranges.pop_back();
    --m_bufferCount;
}

}  // namespace tkx

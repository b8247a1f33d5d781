/*
 * Walks a list of buffer pieces with a cursor made of a piece index and a byte offset within that
 * piece. Reads move the cursor, while the end test and the unread count only look onward from it.
 */
#include "Engine/net/NetGatherStream.h"

#include <cstring>

namespace tkx {

bool NetGatherStream::ReadBytes(void* out, int byteCount)
{
    auto* target = static_cast<uint8_t*>(out);
    size_t wanted = byteCount > 0 ? static_cast<size_t>(byteCount) : 0;
    while (m_index < m_count) {
        const NetBuffer& buffer = m_buffers[m_index];
        const size_t left = buffer.length - static_cast<size_t>(m_offset);
        const auto* source = static_cast<const uint8_t*>(buffer.data) + m_offset;
        // An empty piece may have no bytes at all, and memcpy takes no null pointer.
        if (left >= wanted) {
            // A read that ends exactly at a piece's end leaves the cursor there, and the next read
            // steps over it with nothing left. Reading 4 bytes from pieces of 3 and 5 ends at
            // piece 1, offset 1.
            if (wanted > 0)
                std::memcpy(target, source, wanted);
            m_offset += static_cast<int>(wanted);
            return true;
        }
        if (left > 0)
            std::memcpy(target, source, left);
        target += left;
        wanted -= left;
        ++m_index;
        m_offset = 0;
    }
    // The bytes copied so far stay in out and the cursor is past the last piece, so only Reset
    // makes the stream readable again.
    return false;
}

bool NetGatherStream::IsReadAtEnd() const
{
    // Empty pieces at the end hold nothing to read, so they count as read.
    for (int i = m_index; i < m_count; ++i) {
        const size_t start = i == m_index ? static_cast<size_t>(m_offset) : 0;
        if (m_buffers[i].length > start)
            return false;
    }
    return true;
}

int NetGatherStream::GetNumberOfBytesUsed() const
{
    size_t total = 0;
    for (int i = 0; i < m_count; ++i)
        total += m_buffers[i].length;
    return static_cast<int>(total);
}

int NetGatherStream::GetNumberOfUnreadBits() const
{
    size_t unread = 0;
    for (int i = m_index; i < m_count; ++i)
        unread += m_buffers[i].length - (i == m_index ? static_cast<size_t>(m_offset) : 0);
    return static_cast<int>(unread * 8);
}

}  // namespace tkx

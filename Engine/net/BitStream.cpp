#include "Engine/net/BitStream.h"

#include "Core/Allocate.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

uint8_t* AllocateZeroed(int bytes)
{
    auto* block = static_cast<uint8_t*>(Allocate(static_cast<size_t>(bytes)));
    std::memset(block, 0, static_cast<size_t>(bytes));
    return block;
}

uint8_t LowBits(int count)
{
    return static_cast<uint8_t>((1u << count) - 1);
}

}  // namespace

BitStream::BitStream() : m_data(m_inline) {}

BitStream::BitStream(int initialBytes) : m_data(m_inline)
{
    if (initialBytes > kInlineBytes) {
        m_data = AllocateZeroed(initialBytes);
        m_bitsAllocated = initialBytes * 8;
    }
}

BitStream::BitStream(const uint8_t* data, int byteCount, bool copy) : m_data(m_inline), m_copy(copy)
{
    if (byteCount <= 0)
        return;
    m_bitsUsed = byteCount * 8;
    if (!copy) {
        m_data = const_cast<uint8_t*>(data);
        m_bitsAllocated = byteCount * 8;
        return;
    }
    if (byteCount > kInlineBytes) {
        m_data = AllocateZeroed(byteCount);
        m_bitsAllocated = byteCount * 8;
    }
    std::memcpy(m_data, data, static_cast<size_t>(byteCount));
}

BitStream::~BitStream()
{
    if (OwnsHeapBlock())
        Release(m_data);
}

void BitStream::Reset()
{
    m_bitsUsed = 0;
    m_readOffset = 0;
}

void BitStream::Grow(int bitCount)
{
    if (bitCount <= 0)
        return;
    int needed = m_bitsUsed + bitCount;
    const int allocatedBytes = (m_bitsAllocated + 7) / 8;
    if (needed > 0 && (needed - 1) / 8 >= allocatedBytes) {
        needed *= 2;
        const int newBytes = (needed + 7) / 8;
        const int oldBytes = m_copy ? (m_data == m_inline ? kInlineBytes : allocatedBytes)
                                    : std::min(allocatedBytes, (m_bitsUsed + 7) / 8);
        if (m_data == m_inline && newBytes <= kInlineBytes) {
            // Stays inline.
        } else if (!m_copy && newBytes <= kInlineBytes) {
            // A borrowing stream that is written to takes a copy of its bytes first.
            std::memcpy(m_inline, m_data, static_cast<size_t>(oldBytes));
            std::memset(m_inline + oldBytes, 0, static_cast<size_t>(kInlineBytes - oldBytes));
            m_data = m_inline;
        } else {
            uint8_t* block = static_cast<uint8_t*>(Allocate(static_cast<size_t>(newBytes)));
            std::memcpy(block, m_data, static_cast<size_t>(oldBytes));
            std::memset(block + oldBytes, 0, static_cast<size_t>(newBytes - oldBytes));
            if (OwnsHeapBlock())
                Release(m_data);
            m_data = block;
        }
        m_copy = true;
    }
    m_bitsAllocated = std::max(m_bitsAllocated, needed);
}

void BitStream::WriteBytes(const void* data, int byteCount)
{
    WriteBits(data, byteCount * 8);
}

void BitStream::WriteBits(const void* data, int bitCount)
{
    if (bitCount <= 0)
        return;
    Grow(bitCount);
    const auto* source = static_cast<const uint8_t*>(data);
    while (bitCount > 0) {
        const int k = std::min(8, bitCount);
        // Only the bits being written are stored, so no stale bit lies beyond the bits used.
        const uint8_t byte = k < 8 ? static_cast<uint8_t>(*source & LowBits(k)) : *source;
        const int w = m_bitsUsed;
        const int shift = w % 8;
        uint8_t* target = m_data + w / 8;
        if (shift == 0) {
            *target = byte;
        } else {
            const int here = std::min(k, 8 - shift);
            *target = static_cast<uint8_t>((*target & ~(LowBits(here) << shift)) | (byte << shift));
            if (k > 8 - shift)
                target[1] = static_cast<uint8_t>(byte >> (8 - shift));
        }
        m_bitsUsed += k;
        bitCount -= k;
        ++source;
    }
}

void BitStream::Write0()
{
    Grow(1);
    m_data[m_bitsUsed / 8] &= static_cast<uint8_t>(~(1u << (m_bitsUsed % 8)));
    ++m_bitsUsed;
}

void BitStream::Write1()
{
    Grow(1);
    m_data[m_bitsUsed / 8] |= static_cast<uint8_t>(1u << (m_bitsUsed % 8));
    ++m_bitsUsed;
}

bool BitStream::ReadBit()
{
    if (m_readOffset + 1 > m_bitsUsed)
        return false;
    return ReadBitUnchecked();
}

bool BitStream::ReadBitUnchecked()
{
    const bool bit = (m_data[m_readOffset / 8] >> (m_readOffset % 8)) & 1;
    ++m_readOffset;
    return bit;
}

bool BitStream::ReadBits(void* out, int bitCount)
{
    if (bitCount <= 0)
        return bitCount == 0;
    if (m_readOffset < 0 || m_readOffset + bitCount > m_bitsUsed)
        return false;
    auto* target = static_cast<uint8_t*>(out);
    std::memset(target, 0, static_cast<size_t>((bitCount + 7) / 8));
    while (bitCount > 0) {
        const int k = std::min(8, bitCount);
        const int r = m_readOffset;
        const int shift = r % 8;
        unsigned byte = m_data[r / 8] >> shift;
        if (k > 8 - shift)
            byte |= static_cast<unsigned>(m_data[r / 8 + 1]) << (8 - shift);
        if (k < 8)
            byte &= LowBits(k);
        *target++ = static_cast<uint8_t>(byte);
        m_readOffset += k;
        bitCount -= k;
    }
    return true;
}

void BitStream::SetNumberOfBitsUsed(int bitCount)
{
    if (bitCount < 0)
        bitCount = 0;
    if (bitCount > m_bitsAllocated) {
        if (m_copy) {
            Grow(bitCount - m_bitsUsed);
        } else {
            bitCount = m_bitsAllocated;
        }
    }
    m_bitsUsed = bitCount;
}

int BitStream::CopyData(uint8_t*& buffer) const
{
    const int bytes = GetNumberOfBytesUsed();
    if (!buffer)
        buffer = static_cast<uint8_t*>(Allocate(static_cast<size_t>(std::max(bytes, 1))));
    if (bytes > 0)
        std::memcpy(buffer, m_data, static_cast<size_t>(bytes));
    return m_bitsUsed;
}

void BitStream::SetData(const void* data, int bitCount)
{
    Reset();
    if (bitCount <= 0)
        return;
    Grow(bitCount);
    std::memcpy(m_data, data, static_cast<size_t>((bitCount + 7) / 8));
    m_bitsUsed = bitCount;
}

}  // namespace tkx

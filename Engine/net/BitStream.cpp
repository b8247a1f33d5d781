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

uint64_t LoadStreamWord(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

// A target word at byte k > 0 is the source word at k moved up by the shift with the top bits of
// the byte before it below: no word waits on another, so the loop runs in vector lanes, and a
// last word that overlaps the one before it stores the same bytes again. At least eight bytes;
// returns the bits of the last source byte that moved out.
uint64_t WriteShiftedBytes(uint8_t* __restrict target, const uint8_t* __restrict source, int bytes, int shift,
                           uint64_t below)
{
    const auto put = [&](int k) {
        const uint64_t merged = (LoadStreamWord(source + k) << shift) | (LoadStreamWord(source + k - 1) >> (8 - shift));
        std::memcpy(target + k, &merged, 8);
    };
    const uint64_t first = below | (LoadStreamWord(source) << shift);
    std::memcpy(target, &first, 8);
    int k = 8;
    for (; k + 8 <= bytes; k += 8)
        put(k);
    if (k < bytes)
        put(bytes - 8);
    return source[bytes - 1] >> (8 - shift);
}

// Each target word takes the bits of eight source bytes from the shift on and the low bits of
// the ninth. At least eight bytes.
void ReadShiftedBytes(uint8_t* __restrict target, const uint8_t* __restrict source, int bytes, int shift)
{
    const auto take = [&](int k) {
        const uint64_t merged = (LoadStreamWord(source + k) >> shift) | (LoadStreamWord(source + k + 1) << (8 - shift));
        std::memcpy(target + k, &merged, 8);
    };
    int k = 0;
    for (; k + 8 <= bytes; k += 8)
        take(k);
    if (k < bytes)
        take(bytes - 8);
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
    ReserveFor(bitCount);
    const auto* source = static_cast<const uint8_t*>(data);
    const int shift = m_bitsUsed % 8;
    uint8_t* target = m_data + m_bitsUsed / 8;
    const int wholeBytes = bitCount / 8;
    const int restBits = bitCount % 8;
    m_bitsUsed += bitCount;
    // Only the bits being written are stored, so no stale bit lies beyond the bits used; the
    // one exception is a write that ends inside the byte it starts in, which leaves that byte's
    // higher bits as they were.
    if (shift == 0) {
        std::memcpy(target, source, static_cast<size_t>(wholeBytes));
        if (restBits)
            target[wholeBytes] = static_cast<uint8_t>(source[wholeBytes] & LowBits(restBits));
        return;
    }
    if (bitCount <= 8 - shift) {
        const uint8_t keep = static_cast<uint8_t>(~(LowBits(bitCount) << shift));
        *target = static_cast<uint8_t>((*target & keep) | ((*source & LowBits(bitCount)) << shift));
        return;
    }
    // The bits below the shift stay; each source byte fills the rest of one target byte and the
    // low bits of the next, by words from eight whole bytes on.
    uint64_t carry = *target & LowBits(shift);
    int i = 0;
    if (wholeBytes >= 8) {
        carry = WriteShiftedBytes(target, source, wholeBytes, shift, carry);
        i = wholeBytes;
    }
    for (; i < wholeBytes; ++i) {
        target[i] = static_cast<uint8_t>(carry | (unsigned{source[i]} << shift));
        carry = source[i] >> (8 - shift);
    }
    if (restBits == 0) {
        target[i] = static_cast<uint8_t>(carry);
        return;
    }
    const unsigned last = static_cast<unsigned>(carry) | (static_cast<unsigned>(source[i] & LowBits(restBits)) << shift);
    target[i] = static_cast<uint8_t>(last);
    if (restBits > 8 - shift)
        target[i + 1] = static_cast<uint8_t>(last >> 8);
}

void BitStream::Write0()
{
    ReserveFor(1);
    m_data[m_bitsUsed / 8] &= static_cast<uint8_t>(~(1u << (m_bitsUsed % 8)));
    ++m_bitsUsed;
}

void BitStream::Write1()
{
    ReserveFor(1);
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
    const int shift = m_readOffset % 8;
    const uint8_t* source = m_data + m_readOffset / 8;
    const int wholeBytes = bitCount / 8;
    const int restBits = bitCount % 8;
    m_readOffset += bitCount;
    if (shift == 0) {
        std::memcpy(target, source, static_cast<size_t>(wholeBytes));
        if (restBits)
            target[wholeBytes] = static_cast<uint8_t>(source[wholeBytes] & LowBits(restBits));
        return true;
    }
    // Every source byte read holds bits being read.
    int i = 0;
    if (wholeBytes >= 8) {
        ReadShiftedBytes(target, source, wholeBytes, shift);
        i = wholeBytes;
    }
    for (; i < wholeBytes; ++i)
        target[i] = static_cast<uint8_t>((source[i] >> shift) | (unsigned{source[i + 1]} << (8 - shift)));
    if (restBits) {
        unsigned byte = source[i] >> shift;
        if (restBits > 8 - shift)
            byte |= unsigned{source[i + 1]} << (8 - shift);
        target[i] = static_cast<uint8_t>(byte & LowBits(restBits));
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

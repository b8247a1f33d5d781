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

// Eight bytes at a time for each shift, so that the shifts are constants: the bits of each
// source word move up by the shift into the target, the carry holding the bits below them.
template <int kShift> uint64_t WriteShiftedWords(uint8_t* target, const uint8_t* source, int words, uint64_t carry)
{
    for (int i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, source + 8 * i, 8);
        const uint64_t merged = carry | (word << kShift);
        std::memcpy(target + 8 * i, &merged, 8);
        carry = word >> (64 - kShift);
    }
    return carry;
}

// Each target word takes the bits of eight source bytes from the shift on and the low bits of
// the ninth.
template <int kShift> void ReadShiftedWords(uint8_t* target, const uint8_t* source, int words)
{
    for (int i = 0; i < words; ++i) {
        uint64_t word;
        std::memcpy(&word, source + 8 * i, 8);
        const uint64_t merged = (word >> kShift) | (uint64_t{source[8 * i + 8]} << (64 - kShift));
        std::memcpy(target + 8 * i, &merged, 8);
    }
}

using WriteWordsFn = uint64_t (*)(uint8_t*, const uint8_t*, int, uint64_t);
using ReadWordsFn = void (*)(uint8_t*, const uint8_t*, int);
constexpr WriteWordsFn kWriteShiftedWords[8] = {nullptr,
                                                WriteShiftedWords<1>,
                                                WriteShiftedWords<2>,
                                                WriteShiftedWords<3>,
                                                WriteShiftedWords<4>,
                                                WriteShiftedWords<5>,
                                                WriteShiftedWords<6>,
                                                WriteShiftedWords<7>};
constexpr ReadWordsFn kReadShiftedWords[8] = {nullptr,
                                              ReadShiftedWords<1>,
                                              ReadShiftedWords<2>,
                                              ReadShiftedWords<3>,
                                              ReadShiftedWords<4>,
                                              ReadShiftedWords<5>,
                                              ReadShiftedWords<6>,
                                              ReadShiftedWords<7>};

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
    // low bits of the next, a word at a time while eight whole bytes are left.
    const int words = wholeBytes / 8;
    uint64_t carry = kWriteShiftedWords[shift](target, source, words, *target & LowBits(shift));
    int i = 8 * words;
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
    const int words = wholeBytes / 8;
    kReadShiftedWords[shift](target, source, words);
    int i = 8 * words;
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

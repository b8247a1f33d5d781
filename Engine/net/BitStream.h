// The growable bit buffer of the net layer and the game's packet coders. Small streams live in a
// 256-byte inline buffer; a stream that grows past it moves to a block of the kernel heap, and
// growth doubles the size needed so that appends stay cheap. A stream made over the caller's
// bytes without copying borrows them and is only read.
#pragma once
#include "Engine/net/IBitStream.h"

namespace tkx {

class BitStream final : public IBitStream {
public:
    static constexpr int kInlineBytes = 256;

    BitStream();
    explicit BitStream(int initialBytes);
    BitStream(const uint8_t* data, int byteCount, bool copy);
    ~BitStream() override;
    BitStream(const BitStream&) = delete;
    BitStream& operator=(const BitStream&) = delete;

    void Reset() override;
    void WriteBytes(const void* data, int byteCount) override;
    void Write(uint32_t value) override { WriteBits(&value, 32); }
    void Write(int32_t value) override { WriteBits(&value, 32); }
    void Write(float value) override { WriteBits(&value, 32); }
    void Write(uint16_t value) override { WriteBits(&value, 16); }
    void Write(int16_t value) override { WriteBits(&value, 16); }
    void Write(uint8_t value) override { WriteBits(&value, 8); }
    void Write(int8_t value) override { WriteBits(&value, 8); }
    void Write(bool value) override { value ? Write1() : Write0(); }
    void WriteBits(const void* data, int bitCount) override;
    void Write0() override;
    void Write1() override;

    bool ReadBytes(void* out, int byteCount) override { return ReadBits(out, byteCount * 8); }
    bool Read(uint32_t& value) override { return ReadBits(&value, 32); }
    bool Read(int32_t& value) override { return ReadBits(&value, 32); }
    bool Read(float& value) override { return ReadBits(&value, 32); }
    bool Read(uint16_t& value) override { return ReadBits(&value, 16); }
    bool Read(int16_t& value) override { return ReadBits(&value, 16); }
    bool Read(uint8_t& value) override { return ReadBits(&value, 8); }
    bool Read(int8_t& value) override { return ReadBits(&value, 8); }
    bool ReadBit() override;
    bool ReadBits(void* out, int bitCount) override;
    bool ReadBitUnchecked() override;
    void ResetReadPointer() override { m_readOffset = 0; }
    bool IsReadAtEnd() const override { return m_readOffset == m_bitsUsed; }
    void IgnoreBits(int bitCount) override { m_readOffset += bitCount; }
    // A count beyond the allocated bits first grows an owned stream, so reads stay inside its
    // buffer; a borrowing stream is held to the caller's bytes.
    void SetNumberOfBitsUsed(int bitCount) override;
    int GetNumberOfBitsUsed() const override { return m_bitsUsed; }
    int GetNumberOfBytesUsed() const override { return (m_bitsUsed + 7) / 8; }
    int GetReadOffset() const override { return m_readOffset; }
    int GetNumberOfUnreadBits() const override { return m_bitsUsed - m_readOffset; }
    int CopyData(uint8_t*& buffer) const override;
    void SetData(const void* data, int bitCount) override;
    const uint8_t* GetData() const override { return m_data; }

    int GetNumberOfBitsAllocated() const { return m_bitsAllocated; }
    bool IsInline() const { return m_data == m_inline; }

private:
    void Grow(int bitCount);
    // Grow, called only when the bits do not fit: within the allocation it changes nothing.
    void ReserveFor(int bitCount)
    {
        if (m_bitsUsed + bitCount > m_bitsAllocated)
            Grow(bitCount);
    }
    bool OwnsHeapBlock() const { return m_copy && m_data != m_inline && m_data; }

    int m_bitsUsed = 0;
    int m_bitsAllocated = kInlineBytes * 8;
    int m_readOffset = 0;
    uint8_t* m_data;
    bool m_copy = true;
    uint8_t m_inline[kInlineBytes] = {};
};

}  // namespace tkx

// A read-only byte view over the scattered pieces of one datagram being sent, so that the codecs
// can compress a message area without gathering it first. Only byte reads, the end test and the
// counts of bytes and of unread bits do anything; writes are ignored and the other reads fail.
#pragma once
#include "Engine/net/IBitStream.h"
#include "Engine/net/NetBuffer.h"

namespace tkx {

class NetGatherStream final : public IBitStream {
public:
    NetGatherStream(const NetBuffer* buffers, int count) : m_count(count), m_buffers(buffers) {}

    void Reset() override
    {
        m_index = 0;
        m_offset = 0;
    }
    void WriteBytes(const void*, int) override {}
    void Write(uint32_t) override {}
    void Write(int32_t) override {}
    void Write(float) override {}
    void Write(uint16_t) override {}
    void Write(int16_t) override {}
    void Write(uint8_t) override {}
    void Write(int8_t) override {}
    void Write(bool) override {}
    void WriteBits(const void*, int) override {}
    void Write0() override {}
    void Write1() override {}

    // Copies what is there; false when the pieces run out first.
    bool ReadBytes(void* out, int byteCount) override;
    bool Read(uint32_t&) override { return false; }
    bool Read(int32_t&) override { return false; }
    bool Read(float&) override { return false; }
    bool Read(uint16_t&) override { return false; }
    bool Read(int16_t&) override { return false; }
    bool Read(uint8_t& value) override
    {
        // A byte left in the current piece is the common case of ReadBytes.
        if (m_index < m_count && static_cast<size_t>(m_offset) < m_buffers[m_index].length) {
            value = static_cast<const uint8_t*>(m_buffers[m_index].data)[m_offset++];
            return true;
        }
        return ReadBytes(&value, 1);
    }
    bool Read(int8_t& value) override { return ReadBytes(&value, 1); }
    bool ReadBit() override { return false; }
    bool ReadBits(void*, int) override { return false; }
    bool ReadBitUnchecked() override { return false; }
    void ResetReadPointer() override {}
    bool IsReadAtEnd() const override;
    void IgnoreBits(int) override {}
    void SetNumberOfBitsUsed(int) override {}
    int GetNumberOfBitsUsed() const override { return 0; }
    int GetNumberOfBytesUsed() const override;
    int GetReadOffset() const override { return 0; }
    int GetNumberOfUnreadBits() const override;
    int CopyData(uint8_t*&) const override { return 0; }
    void SetData(const void*, int) override {}
    const uint8_t* GetData() const override { return nullptr; }

private:
    int m_index = 0;
    int m_offset = 0;
    int m_count;
    const NetBuffer* m_buffers;
};

}  // namespace tkx

// Gathers the fields a codec writes, least significant bit first as the stream orders them, and
// appends them to the output 32 bits at a time. Flush appends what is left.
#pragma once
#include "Engine/net/BitStream.h"

#include <cstdint>

namespace tkx {

class NetBitWriter {
public:
    explicit NetBitWriter(BitStream& out) : m_out(out) {}
    NetBitWriter(const NetBitWriter&) = delete;
    NetBitWriter& operator=(const NetBitWriter&) = delete;

    // The low bitCount bits of value (at most 32; the bits above them clear).
    void Put(uint32_t value, int bitCount)
    {
        m_bits |= uint64_t{value} << m_count;
        m_count += bitCount;
        if (m_count >= 32) {
            Append(32);
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    void Flush()
    {
        if (m_count > 0)
            Append(m_count);
        m_bits = 0;
        m_count = 0;
    }
    // The output's bits with those not yet appended.
    int GetNumberOfBitsUsed() const { return m_out.GetNumberOfBitsUsed() + m_count; }

private:
    void Append(int bitCount)
    {
        const uint8_t bytes[4] = {static_cast<uint8_t>(m_bits), static_cast<uint8_t>(m_bits >> 8),
                                  static_cast<uint8_t>(m_bits >> 16), static_cast<uint8_t>(m_bits >> 24)};
        m_out.WriteBits(bytes, bitCount);
    }

    BitStream& m_out;
    uint64_t m_bits = 0;
    int m_count = 0;
};

}  // namespace tkx

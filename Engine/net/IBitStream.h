// A stream of bits written and read in order. Bit i of a stream is bit (i mod 8) of byte
// (i div 8), least significant bit first; values wider than a byte are written as the bytes of
// their little-endian image. The net layer's codecs read and write only through this interface;
// BitStream is the growable buffer and NetGatherStream the read-only view over the pieces of a
// datagram being sent. Reads past the end fail and move nothing.
#pragma once
#include <cstdint>

namespace tkx {

class IBitStream {
public:
    virtual ~IBitStream() = default;

    // Empties the stream and rewinds reading.
    virtual void Reset() = 0;
    virtual void WriteBytes(const void* data, int byteCount) = 0;
    virtual void Write(uint32_t value) = 0;
    virtual void Write(int32_t value) = 0;
    virtual void Write(float value) = 0;
    virtual void Write(uint16_t value) = 0;
    virtual void Write(int16_t value) = 0;
    virtual void Write(uint8_t value) = 0;
    virtual void Write(int8_t value) = 0;
    // One bit: 1 for true.
    virtual void Write(bool value) = 0;
    // The first bitCount bits of data.
    virtual void WriteBits(const void* data, int bitCount) = 0;
    virtual void Write0() = 0;
    virtual void Write1() = 0;

    virtual bool ReadBytes(void* out, int byteCount) = 0;
    virtual bool Read(uint32_t& value) = 0;
    virtual bool Read(int32_t& value) = 0;
    virtual bool Read(float& value) = 0;
    virtual bool Read(uint16_t& value) = 0;
    virtual bool Read(int16_t& value) = 0;
    virtual bool Read(uint8_t& value) = 0;
    virtual bool Read(int8_t& value) = 0;
    // The next bit; false also when none is left.
    virtual bool ReadBit() = 0;
    // bitCount bits into the (bitCount + 7) / 8 bytes of out, the last byte's high bits cleared.
    virtual bool ReadBits(void* out, int bitCount) = 0;
    // The next bit without a bound check: only after the caller has checked the bits left.
    virtual bool ReadBitUnchecked() = 0;
    virtual void ResetReadPointer() = 0;
    virtual bool IsReadAtEnd() const = 0;
    virtual void IgnoreBits(int bitCount) = 0;
    virtual void SetNumberOfBitsUsed(int bitCount) = 0;
    virtual int GetNumberOfBitsUsed() const = 0;
    virtual int GetNumberOfBytesUsed() const = 0;
    virtual int GetReadOffset() const = 0;
    virtual int GetNumberOfUnreadBits() const = 0;
    // Copies the bytes out, allocating the buffer from the kernel heap when it is null (the
    // caller releases it); returns the bits used.
    virtual int CopyData(uint8_t*& buffer) const = 0;
    // Replaces the contents by bitCount bits copied from data.
    virtual void SetData(const void* data, int bitCount) = 0;
    virtual const uint8_t* GetData() const = 0;
};

}  // namespace tkx

/*
 * Puts typed values into a byte record and takes them out again, with each access checked against
 * the record's size. The wider types are built from UInt, which fixes the byte order whatever the
 * host's own. A write that does not fit is dropped, and a read that does not fit gives zero or an
 * empty text.
 */
#include "Engine/particles/ParticleRecords.h"

#include "Core/Assert.h"

#include <bit>
#include <cstring>

namespace tkx {

namespace {

// Compares by subtraction so that a huge offset or count cannot wrap around. In a 620-byte record,
// 4 bytes at offset 618 fail because only 2 remain.
bool Fits(size_t offset, size_t count, size_t size)
{
    return Assert(offset <= size && count <= size - offset, "record field inside the record");
}

}  // namespace

void RecordWriter::Byte(size_t offset, uint8_t value)
{
    if (Fits(offset, 1, m_size))
        m_bytes[offset] = value;
}

void RecordWriter::UInt(size_t offset, uint32_t value)
{
    if (!Fits(offset, 4, m_size))
        return;
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void RecordWriter::Int(size_t offset, int32_t value)
{
    UInt(offset, static_cast<uint32_t>(value));
}

void RecordWriter::Float(size_t offset, float value)
{
    UInt(offset, std::bit_cast<uint32_t>(value));
}

// The components are checked one by one, so at offset 612 of 620 bytes x and y are written and z
// is dropped.
void RecordWriter::Vector(size_t offset, const CVector& value)
{
    Float(offset, value.x);
    Float(offset + 4, value.y);
    Float(offset + 8, value.z);
}

void RecordWriter::Range(size_t offset, const RandomRange& range)
{
    Float(offset, range.min);
    Float(offset + 4, range.max);
    Float(offset + 8, range.frequency);
    Int(offset + 12, range.mode);
}

void RecordWriter::Text(size_t offset, size_t field, const CStr& text)
{
    if (field == 0 || !Fits(offset, field, m_size))
        return;
    const size_t length = std::min(static_cast<size_t>(text.Length()), field - 1);
    // Clearing the whole field supplies the terminator and leaves no bytes of an earlier, longer
    // text.
    std::memset(m_bytes + offset, 0, field);
    std::memcpy(m_bytes + offset, text.c_str(), length);
}

uint8_t RecordReader::Byte(size_t offset) const
{
    return Fits(offset, 1, m_size) ? m_bytes[offset] : 0;
}

uint32_t RecordReader::UInt(size_t offset) const
{
    if (!Fits(offset, 4, m_size))
        return 0;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(m_bytes[offset + i]) << (8 * i);
    return value;
}

int32_t RecordReader::Int(size_t offset) const
{
    return static_cast<int32_t>(UInt(offset));
}

float RecordReader::Float(size_t offset) const
{
    return std::bit_cast<float>(UInt(offset));
}

CVector RecordReader::Vector(size_t offset) const
{
    return {Float(offset), Float(offset + 4), Float(offset + 8)};
}

RandomRange RecordReader::Range(size_t offset) const
{
    return {Float(offset), Float(offset + 4), Float(offset + 8), Int(offset + 12)};
}

CStr RecordReader::Text(size_t offset, size_t field) const
{
    if (!Fits(offset, field, m_size))
        return CStr();
    const auto* begin = reinterpret_cast<const char*>(m_bytes + offset);
    // The length is bounded by the field, so a text that fills it without a terminator is still
    // read whole and no further.
    return CStr(begin, static_cast<int>(strnlen(begin, field)));
}

}  // namespace tkx

// Byte codecs of the net layer's datagrams: fields are read and written byte by byte, never by
// casting a buffer to a record, so neither alignment nor the host's byte order matters.
#pragma once
#include <bit>
#include <cstdint>

namespace tkx {

inline void NetStoreBig16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}
inline void NetStoreBig32(uint8_t* at, uint32_t value)
{
    NetStoreBig16(at, static_cast<uint16_t>(value >> 16));
    NetStoreBig16(at + 2, static_cast<uint16_t>(value));
}
inline void NetStoreLittle16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
inline void NetStoreLittle32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}
inline uint16_t NetLoadBig16(const uint8_t* at)
{
    return static_cast<uint16_t>((at[0] << 8) | at[1]);
}
inline uint32_t NetLoadBig32(const uint8_t* at)
{
    return (static_cast<uint32_t>(NetLoadBig16(at)) << 16) | NetLoadBig16(at + 2);
}
inline uint16_t NetLoadLittle16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | (at[1] << 8));
}
inline uint32_t NetLoadLittle32(const uint8_t* at)
{
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}
// IEEE single precision, as its 32 bits little-endian.
inline void NetStoreLittleFloat(uint8_t* at, float value)
{
    NetStoreLittle32(at, std::bit_cast<uint32_t>(value));
}
inline float NetLoadLittleFloat(const uint8_t* at)
{
    return std::bit_cast<float>(NetLoadLittle32(at));
}

}  // namespace tkx

/*
 * Computes CRC-32 through zlib and CRC-16 through a table built at compile time. Passing a result
 * back in as the first argument continues the checksum over the next block.
 */
#include "Core/Crc.h"

#include <zlib.h>

#include <array>

namespace tkx {

namespace {
constexpr uint32_t kCrc16Polynomial = 0x1021u;

constexpr std::array<uint16_t, 256> MakeCrc16Table()
{
    std::array<uint16_t, 256> table {};
    for (uint32_t n = 0; n < 256; ++n) {
        // The byte starts in the high half: 1 becomes 0x0100, reaches 0x8000 after seven shifts,
        // and the eighth leaves 0x1021.
        uint32_t value = n << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? ((value << 1) ^ kCrc16Polynomial) & 0xFFFF : (value << 1) & 0xFFFF;
        table[n] = static_cast<uint16_t>(value);
    }
    return table;
}

constexpr auto kCrc16Table = MakeCrc16Table();
}  // namespace

uint32_t Crc32(uint32_t previous, const void* bytes, size_t length)
{
    if (!bytes)
        return 0;
    return static_cast<uint32_t>(crc32_z(previous, static_cast<const Bytef*>(bytes), length));
}

uint32_t Crc16(uint32_t initial, const void* bytes, size_t length)
{
    // Null bytes return the initial value's low 16 bits, whereas Crc32 returns 0.
    if (!bytes)
        length = 0;
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint32_t crc = initial & 0xFFFF;
    for (size_t i = 0; i < length; ++i)
        crc = ((crc << 8) & 0xFFFF) ^ kCrc16Table[((crc >> 8) ^ data[i]) & 0xFF];
    return crc;
}

}  // namespace tkx

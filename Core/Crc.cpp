#include "Core/Crc.h"

#include <array>
#include <bit>
#include <cstring>

namespace tkx {

namespace {
constexpr uint32_t kCrc32Polynomial = 0xEDB88320u;  // reflected
constexpr uint32_t kCrc16Polynomial = 0x1021u;

// Table 0 is the byte table; table k advances a byte through k more zero bytes, which lets the
// loop take eight bytes per turn (slicing by eight) with the same result.
using Crc32Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Crc32Tables MakeCrc32Tables()
{
    Crc32Tables tables {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t value = n;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? (value >> 1) ^ kCrc32Polynomial : value >> 1;
        tables[0][n] = value;
    }
    for (int k = 1; k < 8; ++k)
        for (int n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    return tables;
}

constexpr std::array<uint16_t, 256> MakeCrc16Table()
{
    std::array<uint16_t, 256> table {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t value = n << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? ((value << 1) ^ kCrc16Polynomial) & 0xFFFF : (value << 1) & 0xFFFF;
        table[n] = static_cast<uint16_t>(value);
    }
    return table;
}

constexpr Crc32Tables kCrc32 = MakeCrc32Tables();
constexpr auto kCrc16Table = MakeCrc16Table();

static_assert(std::endian::native == std::endian::little, "the eight-byte step reads little-endian words");

uint32_t LoadWord(const unsigned char* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}
}  // namespace

uint32_t Crc32(uint32_t previous, const void* bytes, size_t length)
{
    if (!bytes)
        return 0;
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint32_t crc = ~previous;
    for (; length >= 8; data += 8, length -= 8) {
        const uint32_t low = LoadWord(data) ^ crc;
        const uint32_t high = LoadWord(data + 4);
        crc = kCrc32[7][low & 0xFF] ^ kCrc32[6][(low >> 8) & 0xFF] ^ kCrc32[5][(low >> 16) & 0xFF] ^
              kCrc32[4][low >> 24] ^ kCrc32[3][high & 0xFF] ^ kCrc32[2][(high >> 8) & 0xFF] ^
              kCrc32[1][(high >> 16) & 0xFF] ^ kCrc32[0][high >> 24];
    }
    for (; length > 0; ++data, --length)
        crc = kCrc32[0][(crc ^ *data) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Crc16(uint32_t initial, const void* bytes, size_t length)
{
    if (!bytes)
        length = 0;
    const auto* data = static_cast<const unsigned char*>(bytes);
    uint32_t crc = initial & 0xFFFF;
    for (size_t i = 0; i < length; ++i)
        crc = ((crc << 8) & 0xFFFF) ^ kCrc16Table[((crc >> 8) ^ data[i]) & 0xFF];
    return crc;
}

}  // namespace tkx

/*
 * Serialises 32-bit ARGB mip levels into a DDS file in memory. EncodeArgbDds sends the header and
 * texels through AppendWord, so a word's place in the file depends only on the order of the calls.
 */
#include "platform/d3d9gl/DdsWriter.h"

#include <algorithm>

namespace d3d9gl {

namespace {

constexpr uint32_t kDdsHeaderSize = 124, kDdsPixelFormatSize = 32;
// Caps, height, width, pitch, pixel format, mip count.
constexpr uint32_t kDdsHeaderFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | 0x20000;
constexpr uint32_t kDdsRgbWithAlpha = 0x40 | 0x1;
// Texture, complex, mip map.
constexpr uint32_t kDdsCaps = 0x1000 | 0x8 | 0x400000;

// Writes the low byte first on any host: 0xFF112233 becomes 33 22 11 FF.
void AppendWord(std::vector<uint8_t>& bytes, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(word >> shift));
}

}  // namespace

std::vector<uint8_t> EncodeArgbDds(uint32_t width, uint32_t height, const std::vector<std::vector<uint32_t>>& levels)
{
    if (levels.empty())
        return {};
    std::vector<uint8_t> bytes = {'D', 'D', 'S', ' '};
    // The header's four runs hold 7 + 11 + 8 + 5 = 31 words, the 124 bytes it declares; adding or
    // dropping one shifts all the texels.
    const uint32_t header[] = {kDdsHeaderSize, kDdsHeaderFlags, height, width, width * 4u, 0u, uint32_t(levels.size())};
    for (uint32_t word : header)
        AppendWord(bytes, word);
    for (int reserved = 0; reserved < 11; ++reserved)
        AppendWord(bytes, 0);
    const uint32_t pixelFormat[] = {kDdsPixelFormatSize, kDdsRgbWithAlpha, 0u,         32u,
                                    0x00FF0000u,         0x0000FF00u,      0x000000FFu, 0xFF000000u};
    for (uint32_t word : pixelFormat)
        AppendWord(bytes, word);
    const uint32_t caps[] = {kDdsCaps, 0u, 0u, 0u, 0u};
    for (uint32_t word : caps)
        AppendWord(bytes, word);
    uint32_t w = width, h = height;
    for (const std::vector<uint32_t>& level : levels) {
        // One level of the wrong size discards the whole file, giving the same empty result as no
        // levels.
        if (level.size() != size_t(w) * h)
            return {};
        for (uint32_t texel : level)
            AppendWord(bytes, texel);
        // Halving stops at 1 per side: 8x2 goes to 4x1, 2x1, then 1x1.
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
    }
    return bytes;
}

}  // namespace d3d9gl

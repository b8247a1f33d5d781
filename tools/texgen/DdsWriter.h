// Writes DDS files in the layout the device layer's reader takes: "DDS ", the 124-byte header,
// then every face with its levels. Used by the demo texture generator, the texture tests and
// the texture benchmark.
#pragma once
#include <cstdint>
#include <vector>

namespace texgen {

enum class DdsShape { Plain, Cube, Volume };

struct DdsLayout {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 1;   // volumes
    uint32_t levels = 1;
    DdsShape shape = DdsShape::Plain;
    uint32_t fourCC = 0;  // a DXT format, or 0 for the masks below
    uint32_t bitCount = 32;
    uint32_t redMask = 0xFF0000, greenMask = 0xFF00, blueMask = 0xFF, alphaMask = 0xFF000000;
};

// The header for the layout, followed by the image bytes (the caller's, as the file holds them).
std::vector<uint8_t> MakeDds(const DdsLayout& layout, const std::vector<uint8_t>& images);

// A DXT1 block of one flat colour (R5G6B5).
void AppendFlatDxt1Block(std::vector<uint8_t>& bytes, uint16_t colour565);

constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

}  // namespace texgen

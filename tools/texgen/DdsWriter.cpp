/*
 * Builds a DDS texture file in memory: a 128-byte header derived from the layout, then the image
 * bytes exactly as given. Their size and order must therefore already match the layout. Flat DXT1
 * blocks can be gathered in a byte vector to serve as such images.
 */
#include "tools/texgen/DdsWriter.h"

#include <cstring>

namespace texgen {

namespace {

// Words count from after the 4-byte magic, so word 3, the width, lands at bytes 16 to 19.
void Put(std::vector<uint8_t>& bytes, size_t word, uint32_t value)
{
    std::memcpy(bytes.data() + 4 + word * 4, &value, 4);
}

}  // namespace

std::vector<uint8_t> MakeDds(const DdsLayout& layout, const std::vector<uint8_t>& images)
{
    std::vector<uint8_t> bytes(128, 0);
    std::memcpy(bytes.data(), "DDS ", 4);
    // Header flags: caps, height, width, pixel format, and the mip count and depth when used.
    uint32_t flags = 0x1 | 0x2 | 0x4 | 0x1000;
    if (layout.levels > 1)
        flags |= 0x20000;
    if (layout.shape == DdsShape::Volume)
        flags |= 0x800000;
    Put(bytes, 0, 124);
    Put(bytes, 1, flags);
    Put(bytes, 2, layout.height);
    Put(bytes, 3, layout.width);
    Put(bytes, 5, layout.shape == DdsShape::Volume ? layout.depth : 0);
    Put(bytes, 6, layout.levels);
    Put(bytes, 18, 32);
    // A nonzero code marks a compressed format and leaves bit count and masks at zero; otherwise
    // the masks describe the pixels.
    if (layout.fourCC) {
        Put(bytes, 19, 0x4);
        Put(bytes, 20, layout.fourCC);
    } else {
        Put(bytes, 19, 0x40 | (layout.alphaMask ? 0x1 : 0));
        Put(bytes, 21, layout.bitCount);
        Put(bytes, 22, layout.redMask);
        Put(bytes, 23, layout.greenMask);
        Put(bytes, 24, layout.blueMask);
        Put(bytes, 25, layout.alphaMask);
    }
    Put(bytes, 26, 0x1000 | (layout.levels > 1 ? 0x400008 : 0) | (layout.shape != DdsShape::Plain ? 0x8 : 0));
    if (layout.shape == DdsShape::Cube)
        Put(bytes, 27, 0x200 | 0xFC00);
    else if (layout.shape == DdsShape::Volume)
        Put(bytes, 27, 0x200000);
    bytes.insert(bytes.end(), images.begin(), images.end());
    return bytes;
}

// Both end colours are equal and all indices 0, so the 16 pixels share one opaque colour: 0xF800
// gives 00 F8 00 F8, then four zeros.
void AppendFlatDxt1Block(std::vector<uint8_t>& bytes, uint16_t colour565)
{
    const uint8_t block[8] = {uint8_t(colour565), uint8_t(colour565 >> 8), uint8_t(colour565), uint8_t(colour565 >> 8),
                              0, 0, 0, 0};
    bytes.insert(bytes.end(), block, block + 8);
}

}  // namespace texgen

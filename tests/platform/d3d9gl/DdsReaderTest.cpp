/*
 * Feeds ReadDds with files that MakeDds builds in memory, so the right format, resource type and
 * level addresses are known beforehand. One test walks a table of pixel layouts; the other follows
 * Level into cube and volume data, then passes damaged or oversized files. Level is compared with
 * addresses inside the file vector, so an image points into the caller's buffer and that buffer
 * has to outlive it.
 */
#include "platform/d3d9gl/DdsReader.h"
#include "tools/texgen/DdsWriter.h"

#include <gtest/gtest.h>

namespace {

using d3d9gl::DdsImage;

TEST(DdsReader, RecognisesTheFormatsByFourCCAndMasks)
{
    // bytes is the payload of one 4x4 level: a single 8 or 16 byte block for the compressed codes,
    // else 16 pixels times bits / 8, so 24 bits give 48.
    struct Case {
        uint32_t fourCC, bits, red, green, blue, alpha;
        D3DFORMAT format;
        size_t bytes;
    } const cases[] = {
        {texgen::FourCC('D', 'X', 'T', '1'), 0, 0, 0, 0, 0, D3DFMT_DXT1, 8},
        {texgen::FourCC('D', 'X', 'T', '3'), 0, 0, 0, 0, 0, D3DFMT_DXT3, 16},
        {texgen::FourCC('D', 'X', 'T', '5'), 0, 0, 0, 0, 0, D3DFMT_DXT5, 16},
        {0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, D3DFMT_A8R8G8B8, 64},
        {0, 32, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_X8R8G8B8, 64},
        {0, 16, 0xF800, 0x7E0, 0x1F, 0, D3DFMT_R5G6B5, 32},
        {0, 16, 0x7C00, 0x3E0, 0x1F, 0x8000, D3DFMT_A1R5G5B5, 32},
        {0, 16, 0x7C00, 0x3E0, 0x1F, 0, D3DFMT_X1R5G5B5, 32},
        {0, 16, 0xF00, 0xF0, 0xF, 0xF000, D3DFMT_A4R4G4B4, 32},
        {0, 16, 0xF00, 0xF0, 0xF, 0, D3DFMT_X4R4G4B4, 32},
        {texgen::FourCC('A', 'T', 'I', '2'), 0, 0, 0, 0, 0, D3DFMT_UNKNOWN, 16},
        {0, 24, 0xFF0000, 0xFF00, 0xFF, 0, D3DFMT_UNKNOWN, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        texgen::DdsLayout layout{4, 4, 1, 1, texgen::DdsShape::Plain, c.fourCC, c.bits, c.red, c.green, c.blue, c.alpha};
        const std::vector<uint8_t> file = texgen::MakeDds(layout, std::vector<uint8_t>(c.bytes));
        DdsImage image;
        EXPECT_EQ(c.format != D3DFMT_UNKNOWN, d3d9gl::ReadDds(file.data(), file.size(), 4096, image));
        // Checked after a refused read as well: the format must then be D3DFMT_UNKNOWN.
        EXPECT_EQ(c.format, image.format);
    }
}

TEST(DdsReader, FindsEveryFaceAndLevelAndRefusesBadSizes)
{
    texgen::DdsLayout cube{8, 8, 1, 4, texgen::DdsShape::Cube};
    const size_t faceBytes = (64 + 16 + 4 + 1) * 4;
    std::vector<uint8_t> cubeFile = texgen::MakeDds(cube, std::vector<uint8_t>(6 * faceBytes));
    DdsImage image;
    ASSERT_TRUE(d3d9gl::ReadDds(cubeFile.data(), cubeFile.size(), 4096, image));
    EXPECT_EQ(D3DRTYPE_CUBETEXTURE, image.type);
    // Faces follow one another, each with its whole mip chain, behind 128 bytes of magic and
    // header: 128 + 5 * 340 + 256 = 2084.
    EXPECT_EQ(cubeFile.data() + 128 + 5 * faceBytes + 64 * 4, image.Level(5, 1));

    texgen::DdsLayout volume{4, 4, 4, 3, texgen::DdsShape::Volume};
    std::vector<uint8_t> volumeFile = texgen::MakeDds(volume, std::vector<uint8_t>((64 + 8 + 1) * 4));
    ASSERT_TRUE(d3d9gl::ReadDds(volumeFile.data(), volumeFile.size(), 4096, image));
    EXPECT_EQ(D3DRTYPE_VOLUMETEXTURE, image.type);
    EXPECT_EQ(4u, image.depth);
    EXPECT_EQ(volumeFile.data() + 128 + 64 * 4 + 8 * 4, image.Level(0, 2));

    std::vector<uint8_t> noFaces = cubeFile;
    noFaces[4 + 27 * 4 + 1] = 0x06;  // a cube with only +X
    std::vector<uint8_t> badHeader = cubeFile;
    badHeader[4] = 120;
    // The 4x4 file with four levels has bytes to spare, but its chain ends after 4, 2, 1.
    const std::vector<uint8_t> bad[] = {
        {cubeFile.begin(), cubeFile.end() - 1},
        {cubeFile.begin(), cubeFile.begin() + 127},
        noFaces,
        badHeader,
        texgen::MakeDds({0, 4}, std::vector<uint8_t>(64)),
        texgen::MakeDds({4, 0}, std::vector<uint8_t>(64)),
        texgen::MakeDds({8192, 8192}, {}),
        texgen::MakeDds({4, 4, 1, 4}, std::vector<uint8_t>(1024)),
        texgen::MakeDds({4, 4, 0xFFFFFFFF, 1, texgen::DdsShape::Volume}, std::vector<uint8_t>(64)),
    };
    for (size_t i = 0; i < std::size(bad); ++i)
        EXPECT_FALSE(d3d9gl::ReadDds(bad[i].data(), bad[i].size(), 4096, image)) << i;
}

}  // namespace

/*
 * Generates the demo textures into temporary folders and checks that they are reproducible and
 * hold the expected pixels. The fixture keeps one generated set in static members for its cases,
 * which only read it; the first case generates a second set and compares the two byte for byte.
 * Selected DDS files then go through the DDS reader, and their raw texel bytes are compared with
 * constants exported by the generator.
 */
#include "platform/d3d9gl/DdsReader.h"
#include "support/TempFolder.h"
#include "tools/texgen/DemoTextures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The textures written once for the cases (a write takes seconds under the sanitizers).
class DemoTextures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<test::TempFolder>();
        // The result is kept rather than asserted here, so that SetUp can fail every case before
        // its body reads an incomplete folder.
        s_written = texgen::WriteDemoTextures(s_folder->path().string());
    }
    static void TearDownTestSuite() { s_folder.reset(); }
    void SetUp() override { ASSERT_TRUE(s_written); }

    static inline std::unique_ptr<test::TempFolder> s_folder;
    static inline bool s_written = false;
};

TEST_F(DemoTextures, AreTheSameOnEveryRunAndReadBackAsWritten)
{
    const test::TempFolder& first = *s_folder;
    test::TempFolder second;
    ASSERT_TRUE(texgen::WriteDemoTextures(second.path().string()));
    for (const char* name : {"mips.dds", "textures/flag.anim", "textures/flag00.dds", "textures/flag03.dds",
                             "textures/shore/wave.dds", "cursors/default.dds", "cursors/crosshair/crosshair.dds",
                             "icon.tga", "if/frames/bar_fill.dds",
                             "if/frames/tab_map_on.dds", "if/frames/tab_gun_off.dds", "models/textures/fakelightmap.dds",
                             "models/textures/lobbycube.dds", "textures/particles/smoke.tga",
                             "textures/particles/splat.tga", "if/art/depot.dds", "if/art/menu_decal.dds",
                             "models/projectors/headlight.tga",
                             "textures/attenuation_256.tga", "models/decals/hole.tga", "models/decals/scorch.tga",
                             "fx/protector.tga", "if/art/garage/plus_off.dds", "if/art/garage/part_haulerCannon.dds"}) {
        // Two empty strings would compare equal, so the equality check alone could pass with no
        // content.
        EXPECT_FALSE(test::ReadWholeFile(first / name).empty()) << name;
        EXPECT_EQ(test::ReadWholeFile(first / name), test::ReadWholeFile(second / name)) << name;
    }

    const std::string mips = test::ReadWholeFile(first / "mips.dds");
    d3d9gl::DdsImage image;
    ASSERT_TRUE(d3d9gl::ReadDds(mips.data(), mips.size(), 4096, image));
    EXPECT_EQ(D3DFMT_DXT1, image.format);
    EXPECT_EQ(512u, image.width);
    // Fatal on mismatch, because the loop indexes kMipsColours by the image's own level count.
    ASSERT_EQ(texgen::kMipsLevels, image.levels);
    for (uint32_t level = 0; level < image.levels; ++level) {
        const uint8_t* block = image.Level(0, level);
        // A DXT1 block starts with its first RGB565 colour, low byte first: bytes 0x00, 0xF8 give
        // 0xF800. Only each level's first block is checked.
        EXPECT_EQ(texgen::kMipsColours[level], uint16_t(block[0] | block[1] << 8)) << level;
    }
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(0u, test::ReadWholeFile(first / "textures/flag.anim").rfind("<!-- TKX_SHADER -->", 0));
}

uint32_t Texel(const uint8_t* bgra)
{
    // Bytes 10 20 30 FF (hex) become 0xFF302010. Widening before the shift keeps an alpha of 128
    // or more out of the sign bit of an int.
    return uint32_t(bgra[0]) | uint32_t(bgra[1]) << 8 | uint32_t(bgra[2]) << 16 | uint32_t(bgra[3]) << 24;
}

TEST_F(DemoTextures, ModelTexturesAreAGreyLightMapAndASixFacedCube)
{
    const test::TempFolder& folder = *s_folder;
    const std::string lightmap = test::ReadWholeFile(folder / "models/textures/fakelightmap.dds");
    d3d9gl::DdsImage image;
    ASSERT_TRUE(d3d9gl::ReadDds(lightmap.data(), lightmap.size(), 4096, image));
    EXPECT_EQ(D3DFMT_A8R8G8B8, image.format);
    EXPECT_EQ(4u, image.width);
    EXPECT_EQ(4u, image.height);
    EXPECT_EQ(D3DRTYPE_TEXTURE, image.type);
    for (int texel = 0; texel < 16; ++texel)
        EXPECT_EQ(texgen::kFakeLightmapTexel, Texel(image.Level(0, 0) + 4 * texel)) << texel;

    const std::string cube = test::ReadWholeFile(folder / "models/textures/lobbycube.dds");
    ASSERT_TRUE(d3d9gl::ReadDds(cube.data(), cube.size(), 4096, image));
    EXPECT_EQ(D3DFMT_A8R8G8B8, image.format);
    EXPECT_EQ(texgen::kLobbyCubeSize, image.width);
    ASSERT_EQ(D3DRTYPE_CUBETEXTURE, image.type);
    ASSERT_EQ(6u, image.data.size());
    // One texel represents each face: index 63, at byte offset 252 of the top level.
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_EQ(texgen::kLobbyCubeFaces[face], Texel(image.Level(face, 0) + 4 * 63)) << face;
}

}  // namespace

#include "platform/d3d9gl/DdsReader.h"
#include "support/TempFolder.h"
#include "tools/texgen/DemoTextures.h"

#include <gtest/gtest.h>

namespace {

TEST(DemoTextures, AreTheSameOnEveryRunAndReadBackAsWritten)
{
    test::TempFolder first, second;
    ASSERT_TRUE(texgen::WriteDemoTextures(first.path().string()));
    ASSERT_TRUE(texgen::WriteDemoTextures(second.path().string()));
    for (const char* name : {"mips.dds", "textures/flag.anim", "textures/flag00.dds", "textures/flag03.dds",
                             "textures/shore/wave.dds", "cursors/default.dds", "if/frames/bar_fill.dds",
                             "if/frames/tab_map_on.dds", "if/frames/tab_gun_off.dds"}) {
        EXPECT_FALSE(test::ReadWholeFile(first / name).empty()) << name;
        EXPECT_EQ(test::ReadWholeFile(first / name), test::ReadWholeFile(second / name)) << name;
    }

    const std::string mips = test::ReadWholeFile(first / "mips.dds");
    d3d9gl::DdsImage image;
    ASSERT_TRUE(d3d9gl::ReadDds(mips.data(), mips.size(), 4096, image));
    EXPECT_EQ(D3DFMT_DXT1, image.format);
    EXPECT_EQ(512u, image.width);
    ASSERT_EQ(texgen::kMipsLevels, image.levels);
    for (uint32_t level = 0; level < image.levels; ++level) {
        const uint8_t* block = image.Level(0, level);
        EXPECT_EQ(texgen::kMipsColours[level], uint16_t(block[0] | block[1] << 8)) << level;
    }
    EXPECT_EQ(0u, test::ReadWholeFile(first / "textures/flag.anim").rfind("<!-- TKX_SHADER -->", 0));
}

}  // namespace

// The TGA and BMP writers of the demo textures, read back by the image decoder the device uses.
#include "tools/texgen/ModelTextures.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

namespace modeltexturestest {

// Odd width so BMP rows need padding; every texel different.
uint32_t Pattern(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 60) << 16 | uint32_t(y * 90) << 8 | uint32_t(10 + x + 3 * y);
}

TEST(ModelTextures, TgaAndBmpReadBackTexelForTexel)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"tga", texgen::MakeTga(3, 2, Pattern)}, {"bmp", texgen::MakeBmp(3, 2, Pattern)}};
    for (const Case& c : cases) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(c.bytes.data(), int(c.bytes.size()), &width, &height, &channels, 4);
        ASSERT_NE(nullptr, pixels) << c.what;
        EXPECT_EQ(3, width) << c.what;
        EXPECT_EQ(2, height) << c.what;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const stbi_uc* p = pixels + 4 * (y * 3 + x);
                const uint32_t expected = Pattern(x, y);
                EXPECT_EQ((expected >> 16) & 0xFF, p[0]) << c.what << " " << x << "," << y;
                EXPECT_EQ((expected >> 8) & 0xFF, p[1]) << c.what << " " << x << "," << y;
                EXPECT_EQ(expected & 0xFF, p[2]) << c.what << " " << x << "," << y;
            }
        }
        stbi_image_free(pixels);
    }
}

TEST(ModelTextures, AttenuationFallsFromWhiteToBlack)
{
    EXPECT_EQ(255, texgen::AttenuationAt(0.0f));
    EXPECT_EQ(64, texgen::AttenuationAt(64.0f));
    EXPECT_EQ(0, texgen::AttenuationAt(128.0f));
    EXPECT_EQ(0, texgen::AttenuationAt(200.0f));

    test::TempFolder folder;
    ASSERT_TRUE(texgen::WriteModelTextures(folder.path().string()));
    for (const char* name : {"models/demo/crate.tga", "models/Logos/logo3.tga", "textures/attenuation_256.tga",
                             "fx/flare0.bmp", "fx/flare5.bmp", "models/vehicles/hauler/cabin_mt.tga",
                             "models/vehicles/hauler/cabin_mw.tga"})
        EXPECT_FALSE(test::ReadWholeFile(folder / name).empty()) << name;
}

// Filtered, a tuft's blades blend their own colour into the clear texels beside them, and the
// wrapping top edge meets a clear bottom row: no dark fringe, no specks above the tips.
TEST(ModelTextures, TheTuftsClearTexelsCarryTheBladesColourAndItsEdgeRowsAreClear)
{
    test::TempFolder folder;
    ASSERT_TRUE(texgen::WriteModelTextures(folder.path().string()));
    const std::string file = test::ReadWholeFile(folder / "models/grass/tuft.tga");
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &width,
                                            &height, &channels, 4);
    ASSERT_NE(nullptr, pixels);
    int clear = 0, opaque = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* p = pixels + 4 * (y * width + x);
            if (p[3] == 0) {
                ++clear;
                EXPECT_GT(p[1], 60) << x << "," << y;
            } else {
                ++opaque;
                EXPECT_NE(0, y) << x;
                EXPECT_NE(height - 1, y) << x;
            }
        }
    EXPECT_GT(clear, 0);
    EXPECT_GT(opaque, 0);
    stbi_image_free(pixels);
}

}  // namespace modeltexturestest

namespace modeltexturestest {

// Each texel of a custom skin's mask picks one of the skin's three colours with one full channel,
// or keeps the paint black; the trade and war masks differ and use all three colours.
TEST(ModelTextures, TheCabinMasksPickOneColourPerTexel)
{
    test::TempFolder folder;
    ASSERT_TRUE(texgen::WriteModelTextures(folder.path().string()));
    std::vector<std::string> masks;
    for (const char* name : {"models/vehicles/hauler/cabin_mt.tga", "models/vehicles/hauler/cabin_mw.tga"}) {
        const std::string file = test::ReadWholeFile(folder / name);
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()),
                                                &width, &height, &channels, 4);
        ASSERT_NE(nullptr, pixels) << name;
        int used[3] = {};
        for (int i = 0; i < width * height; ++i) {
            const stbi_uc* p = pixels + 4 * i;
            const int full = (p[0] == 255) + (p[1] == 255) + (p[2] == 255);
            const int empty = (p[0] == 0) + (p[1] == 0) + (p[2] == 0);
            EXPECT_TRUE(full + empty == 3 && full <= 1) << name << " texel " << i;
            for (int c = 0; c < 3; ++c)
                used[c] += p[c] == 255;
        }
        EXPECT_TRUE(used[0] > 0 && used[1] > 0 && used[2] > 0) << name;
        masks.emplace_back(reinterpret_cast<const char*>(pixels), size_t(4 * width * height));
        stbi_image_free(pixels);
    }
    EXPECT_NE(masks[0], masks[1]);
}

}  // namespace modeltexturestest

/*
 * Writes a small ARGB image as a PNG, decodes it again to compare bytes, then checks that failed
 * writes return false.
 */
#include "platform/d3d9gl/ReadBackImage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

namespace {

TEST(ReadBackImage, WritesThePixelsAndReportsAFileThatCouldNotBeWritten)
{
    const std::vector<uint32_t> argb = {0xFF102030, 0x00405060, 0xFF708090, 0xFFA0B0C0};
    test::TempFolder folder;
    const std::string path = folder / "shot.png";
    ASSERT_TRUE(d3d9gl::WriteReadBackPng(path, argb, 2, 2));
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgb = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(nullptr, rgb);
    EXPECT_EQ(2, width);
    EXPECT_EQ(2, height);
    // Three bytes a pixel: byte 3 is the red of pixel 1, kept although its alpha is 0, and byte 11
    // the blue of pixel 3.
    EXPECT_EQ(0x40, rgb[3]);
    EXPECT_EQ(0xC0, rgb[11]);
    stbi_image_free(rgb);

    // A full disk: the file opens, its bytes are refused.
    EXPECT_FALSE(d3d9gl::WriteReadBackPng("/dev/full", argb, 2, 2));
    EXPECT_FALSE(d3d9gl::WriteReadBackPng(folder / "missing/shot.png", argb, 2, 2));
    // 3 x 2 needs six pixels and four are given; no file may be left behind.
    EXPECT_FALSE(d3d9gl::WriteReadBackPng(folder / "short.png", argb, 3, 2));
    EXPECT_FALSE(std::filesystem::exists(folder / "short.png"));
}

}  // namespace

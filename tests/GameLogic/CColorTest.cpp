// Packed colours: unpacking and packing again is exact, packing truncates and wraps.
#include "GameLogic/CColor.h"

#include "Core/Random.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using ai::CColor;

// Every byte value is tried in every byte position with the other bytes zero, which is 1024
// colours, and then 10000 seeded pseudo-random colours mix the channels. A failure prints the
// packed colour in hex.
TEST(CColor, EveryPackedValueSurvivesUnpackingAndPacking)
{
    for (uint32_t value = 0; value < 256; ++value)
        for (int shift : {0, 8, 16, 24}) {
            const uint32_t packed = value << shift;
            EXPECT_EQ(CColor(packed).GetPacked(), packed) << std::hex << packed;
        }
    tkx::SRand(5);
    for (int i = 0; i < 10000; ++i) {
        const uint32_t packed = (uint32_t(tkx::Rand()) << 17) ^ (uint32_t(tkx::Rand()) << 8) ^ uint32_t(tkx::Rand());
        ASSERT_EQ(CColor(packed).GetPacked(), packed) << std::hex << packed;
    }
}

TEST(CColor, ChannelsUnpackFromTheirBytes)
{
    // Alpha is the top byte, then red, green and blue. Zero bytes must unpack to exactly 0, while
    // 255 may differ from 1 by float rounding.
    const CColor black(0xFF000000u);
    EXPECT_EQ(black.r, 0.0f);
    EXPECT_EQ(black.g, 0.0f);
    EXPECT_EQ(black.b, 0.0f);
    EXPECT_FLOAT_EQ(black.a, 1.0f);
    const CColor white(0x00FFFFFFu);
    EXPECT_FLOAT_EQ(white.r, 1.0f);
    EXPECT_FLOAT_EQ(white.g, 1.0f);
    EXPECT_FLOAT_EQ(white.b, 1.0f);
    EXPECT_EQ(white.a, 0.0f);
    const CColor red(0x00FF0000u);
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_EQ(red.b, 0.0f);
}

TEST(CColor, PackingTruncatesAndWraps)
{
    // 0.5 * 255 is 127.5, truncated to 127, which is 0x7F.
    EXPECT_EQ(CColor(0.5f, 0.5f, 0.5f, 0.5f).GetPacked(), 0x7F7F7F7Fu);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float component;
        uint32_t byte;
    };
    // Out of range components wrap instead of saturating: 1.5 gives 382, less 256 is 126, and -0.1
    // gives -25, plus 256 is 231.
    const Case cases[] = {{1.5f, 126}, {-0.1f, 231}, {nan, 0}, {1e10f, 0}, {-1e10f, 0}, {1.0f, 255}, {0.0f, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CColor(c.component, 0, 0, 0).GetPacked(), c.byte << 16) << c.component;
        EXPECT_EQ(CColor(0, c.component, 0, 0).GetPacked(), c.byte << 8) << c.component;
        EXPECT_EQ(CColor(0, 0, c.component, 0).GetPacked(), c.byte) << c.component;
        EXPECT_EQ(CColor(0, 0, 0, c.component).GetPacked(), c.byte << 24) << c.component;
    }
}

}  // namespace

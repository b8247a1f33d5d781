#include "Engine/landscape/WaterTexels.h"
#include "Engine/landscape/WaterPatches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace watertexelstest {

using water::SampleBounds;
using water::TexelRect;
using water::WaterBox;

// u = x / 100, v = z / 100, w = 1: the water seen from straight above.
CMatrix FromAbove()
{
    CMatrix m;
    m.Zero();
    m.m11 = 0.01f;
    m.m32 = 0.01f;
    m.m44 = 1.0f;
    return m;
}

TEST(WaterTexels, TheBoxesBoundsWidenedByTheShiftCoverEveryTexelTheFilterReads)
{
    const struct {
        const char* water;
        tkx::Vector<WaterBox> boxes;
        float shift;
        TexelRect texels;
    } cases[] = {
        {"one box", {{{20, 0, 50}, {40, 1, 60}}}, 0.0f, {18, 48, 42, 62}},
        {"two boxes", {{{20, 0, 50}, {40, 1, 60}}, {{70, 0, 10}, {80, 1, 20}}}, 0.0f, {18, 8, 82, 62}},
        {"shifted samples", {{{20, 0, 50}, {40, 1, 60}}}, 0.05f, {13, 43, 47, 67}},
        {"beyond the target's edges", {{{-50, 0, -50}, {150, 1, 150}}}, 0.0f, {0, 0, 100, 100}},
        {"off the target, read at its edge", {{{150, 0, 150}, {160, 1, 160}}}, 0.0f, {99, 99, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.water);
        const std::optional<SampleBounds> bounds = water::SampledBounds(c.boxes, FromAbove(), c.shift);
        ASSERT_TRUE(bounds.has_value());
        const TexelRect texels = water::SampledTexels(*bounds, 100);
        EXPECT_EQ(c.texels.left, texels.left);
        EXPECT_EQ(c.texels.top, texels.top);
        EXPECT_EQ(c.texels.right, texels.right);
        EXPECT_EQ(c.texels.bottom, texels.bottom);
        // Every sample inside the bounds reads texels inside the rectangle (clamped addressing).
        for (float u = bounds->left; u <= bounds->right; u += 0.001f)
            for (float v : {bounds->top, bounds->bottom}) {
                const int column = int(std::floor(u * 100.0f - 0.5f)), row = int(std::floor(v * 100.0f - 0.5f));
                for (int texel : {column, column + 1}) {
                    texel = std::clamp(texel, 0, 99);
                    ASSERT_TRUE(texel >= texels.left && texel < texels.right) << "u " << u << " texel " << texel;
                }
                for (int texel : {row, row + 1}) {
                    texel = std::clamp(texel, 0, 99);
                    ASSERT_TRUE(texel >= texels.top && texel < texels.bottom) << "v " << v << " texel " << texel;
                }
            }
    }
}

TEST(WaterTexels, NoWaterSamplesNoTexelAndWaterReachingTheEyesPlaneHasNoBound)
{
    const TexelRect none = water::SampledTexels(*water::SampledBounds({}, FromAbove(), 0.1f), 512);
    EXPECT_EQ(none.left, none.right);
    EXPECT_EQ(none.top, none.bottom);
    // w = y: a box reaching below the eye's height reaches its plane.
    CMatrix texture = FromAbove();
    texture.m44 = 0.0f;
    texture.m24 = 1.0f;
    EXPECT_TRUE(water::SampledBounds({{{0, 1, 0}, {10, 2, 10}}}, texture, 0.0f).has_value());
    EXPECT_FALSE(water::SampledBounds({{{0, -1, 0}, {10, 2, 10}}}, texture, 0.0f).has_value());
}

// Through the surface pass's own transform: the corners of a box land on the screen's texels.
TEST(WaterTexels, TheTextureProjectionMapsTheScreenOntoTheTargetRowZeroAtTheTop)
{
    const CMatrix texture = water::TextureProjection(512);
    // Clip space straight through: x, y in -1..1 with w = 1 (z is the depth).
    const std::optional<SampleBounds> bounds = water::SampledBounds({{{0.3f, 0.2f, 0}, {0.7f, 0.6f, 1}}}, texture, 0.0f);
    ASSERT_TRUE(bounds.has_value());
    const TexelRect texels = water::SampledTexels(*bounds, 512);
    // Right of the middle and above it: columns from 512 x 0.65 - 1, rows from 512 x 0.2 - 1.
    EXPECT_EQ(331, texels.left);
    EXPECT_EQ(101, texels.top);
    EXPECT_EQ(438, texels.right);
    EXPECT_EQ(207, texels.bottom);
}

}  // namespace watertexelstest

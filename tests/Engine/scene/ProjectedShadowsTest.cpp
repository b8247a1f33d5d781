// The projected shadow textures' matrices and layout: the texture lookup, the flattening along
// the sun, the view from above agreeing with the lookup, the channels and the grouping of cells.
#include "Engine/scene/ProjectedShadows.h"

#include <gtest/gtest.h>

namespace projectedshadowstest {

using namespace projectedshadows;

// Transforms the point as a row vector with w = 1 and returns w undivided. Callers with a
// projective matrix divide by out[3] themselves.
std::array<float, 4> Transform(const CMatrix& m, const CVector& p)
{
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    std::array<float, 4> out{};
    m.TransformVec4(out.data(), in);
    return out;
}

TEST(ProjectedShadows, TextureTransformMapsTheAreaAroundItsCentre)
{
    struct Case {
        float scale, cx, cz;
        CVector point;
        float u, v;
    };
    // In the last case x is 14 past the centre and z 14 short of it: 0.5 + 14 / 56 = 0.75 and 0.5
    // - 14 / 56 = 0.25. The height has no effect, and v comes out in the third component.
    const Case cases[] = {
        {1.0f / 128.0f, 64.0f, 192.0f, {64.0f, 30.0f, 192.0f}, 0.5f, 0.5f},
        {1.0f / 128.0f, 64.0f, 192.0f, {0.0f, -7.0f, 128.0f}, 0.0f, 0.0f},
        {1.0f / 128.0f, 64.0f, 192.0f, {128.0f, 0.0f, 256.0f}, 1.0f, 1.0f},
        {1.0f / 56.0f, 300.0f, 500.0f, {314.0f, 2.0f, 486.0f}, 0.75f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.x);
        const auto out = Transform(ShadowTextureTransform(c.scale, c.cx, c.cz), c.point);
        EXPECT_NEAR(out[0], c.u, 1e-5f);
        EXPECT_FLOAT_EQ(out[1], 0.0f);
        EXPECT_NEAR(out[2], c.v, 1e-5f);
        EXPECT_FLOAT_EQ(out[3], 1.0f);
    }
    const CMatrix m = ShadowTextureTransform(0.25f, 8.0f, -4.0f);
    // The last row carries the offset, 0.5 - scale * centre: 0.5 - 0.25 * 8 for u and 0.5 + 0.25 *
    // 4 for v.
    const float rows[16] = {0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.25f, 0, 0.5f - 2.0f, 0, 0.5f + 1.0f, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m.Data()[i], rows[i]) << i;
}

TEST(ProjectedShadows, FlatteningDropsPointsOntoTheGroundAwayFromTheSun)
{
    struct Case {
        CVector sun;
        float height;
        CVector point;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f}, 5.0f, {10.0f, 20.0f, 30.0f}},
        {CVector(0.5f, 0.8f, -0.2f).Normalized(), 12.0f, {100.0f, 40.0f, -60.0f}},
        {CVector(-0.3f, 0.4f, 0.6f).Normalized(), -3.0f, {7.0f, -3.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sun.x);
        const auto out = Transform(FlatteningMatrix(c.sun, c.height), c.point);
        // In the second case the point is 40 - 12 = 28 above the ground, so it slides to x = 100 -
        // 28 * 0.5 / 0.8 = 82.5 and z = -60 + 28 * 0.2 / 0.8 = -53. The third point already lies
        // on the ground and stays put.
        const float above = c.point.y - c.height;
        EXPECT_NEAR(out[0] / out[3], c.point.x - above * c.sun.x / c.sun.y, 1e-3f);
        EXPECT_NEAR(out[1] / out[3], c.height, 1e-3f);
        EXPECT_NEAR(out[2] / out[3], c.point.z - above * c.sun.z / c.sun.y, 1e-3f);
    }
    const CVector sun(0.2f, 0.9f, -0.4f);
    const CMatrix m = FlatteningMatrix(sun, 3.0f);
    // The matrix leaves w at the sun's y, 0.9, which is why the results are divided by out[3]. The
    // last row is the height, 3, times the sun's direction, followed by that w.
    const float rows[16] = {0.9f, 0, 0, 0, -0.2f, 0, 0.4f, 0, 0, 0, 0.9f, 0, 0.6f, 2.7f, -1.2f, 0.9f};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(m.Data()[i], rows[i]) << i;
}

TEST(ProjectedShadows, TheViewFromAboveLandsWhereTheTextureTransformLooks)
{
    // A point drawn into the target (view, projection, then the device's texel rows) is read
    // back at the same texel by the receivers' lookup.
    const float cx = 320.0f, cz = 704.0f, width = 128.0f;
    // Row vectors: the view is applied first, then the projection.
    const CMatrix toClip = CMatrix::Multiply(CasterView(cx, cz), CasterProjection(width));
    const CMatrix lookup = ShadowTextureTransform(1.0f / width, cx, cz);
    for (const CVector& p : {CVector(320, 9, 704), CVector(270, 0, 650), CVector(383, 40, 767), CVector(300, -5, 760)}) {
        SCOPED_TRACE(p.x);
        const auto clip = Transform(toClip, p);
        const auto texel = Transform(lookup, p);
        // Clip space runs from -1 to 1 with y up, texture rows run from 0 to 1 downwards, hence
        // the minus for the row. For x = 270 both ways give 0.5 - 50 / 128 = 0.109375.
        EXPECT_NEAR(0.5f + 0.5f * clip[0] / clip[3], texel[0], 1e-5f);
        EXPECT_NEAR(0.5f - 0.5f * clip[1] / clip[3], texel[2], 1e-5f);
        // Outside 0 to 1 the caster would be clipped away; the points cover heights from -5 to 40.
        EXPECT_GE(clip[2] / clip[3], 0.0f);
        EXPECT_LE(clip[2] / clip[3], 1.0f);
    }
    const CMatrix projection = CasterProjection(56.0f);
    // 2 / width takes half the width to the edge of clip space: 28 * 2 / 56 = 1.
    EXPECT_FLOAT_EQ(projection.m11, 2.0f / 56.0f);
    EXPECT_FLOAT_EQ(projection.m22, -2.0f / 56.0f);
    EXPECT_FLOAT_EQ(projection.m33, 0.0001f);
    EXPECT_FLOAT_EQ(projection.m43, -0.0001f);
    EXPECT_FLOAT_EQ(projection.m44, 1.0f);
}

TEST(ProjectedShadows, FourCellsMakeTwoGroupsFarthestFirstTheLastInBlue)
{
    const CVector eye(64.0f, 20.0f, 64.0f);
    // With cells 128 wide, the centres of (0, 3), (2, 2), (1, 0) and (0, 0) lie about 384, 362,
    // 128 and 0 from the eye over the ground. The farthest three fill a group and the nearest is
    // left for the second.
    const auto groups = GroupCells({{0, 0}, {1, 0}, {2, 2}, {0, 3}}, eye);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].count, 3);
    EXPECT_EQ(groups[1].count, 1);
    const int expected[][2] = {{0, 3}, {2, 2}, {1, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(groups[0].cells[i].x, expected[i][0]) << i;
        EXPECT_EQ(groups[0].cells[i].z, expected[i][1]) << i;
    }
    EXPECT_EQ(groups[1].cells[0].x, 0);
    EXPECT_EQ(groups[1].cells[0].z, 0);
    EXPECT_EQ(kChannelColours[0], 0x000000FFu);
    // Slot 0 is drawn in blue, the lowest byte of the colour, and blue is the third component of
    // the factor.
    EXPECT_EQ(ChannelFactor(0, 0.25f), (std::array<float, 4>{0.0f, 0.0f, 0.25f, 0.0f}));
    EXPECT_EQ(ChannelFactor(1, 0.25f), (std::array<float, 4>{0.0f, 0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(ChannelFactor(2, 0.25f), (std::array<float, 4>{0.25f, 0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(GroupCells({}, eye).empty());
}

TEST(ProjectedShadows, FadeRangeAndTextureMarginFollowTheFogAndTheTextureSize)
{
    struct Case {
        float fogStart, fogEnd;
        int rings;
        float start, end;
    };
    // The expected ends agree with the smaller of 0.75 * fogEnd and (rings - 0.5) * 128: 320
    // rather than 750, 225 rather than 320, 576 rather than 1500. The start is 0.75 * fogStart,
    // held to 128 in the second case.
    const Case cases[] = {
        {100.0f, 1000.0f, 3, 75.0f, 320.0f},
        {400.0f, 300.0f, 3, 128.0f, 225.0f},
        {0.0f, 2000.0f, 5, 0.0f, 576.0f},
    };
    for (const Case& c : cases) {
        // Starts at -1 because 0 is one of the expected results, so an output left unset shows up.
        float start = -1.0f, end = -1.0f;
        FadeRange(c.fogStart, c.fogEnd, c.rings, start, end);
        EXPECT_FLOAT_EQ(start, c.start) << c.fogStart;
        EXPECT_FLOAT_EQ(end, c.end) << c.fogStart;
    }
    // Two texels stay outside the block on each side of a 512 texture.
    const float scale = GroupTextureScale(512, 1);
    EXPECT_FLOAT_EQ(scale * 64.0f + 0.5f, 1.0f - 2.0f / 512.0f);
    // The direction has length 2, yet the centre lies 28 + 1 = 29 ahead and not 58, so its length
    // does not count.
    const CVector centre = DetailCentre({10.0f, 5.0f, 20.0f}, {0.0f, 0.0f, 2.0f}, 28.0f);
    EXPECT_NEAR(centre.z, 20.0f + 29.0f, 1e-4f);
    EXPECT_FLOAT_EQ(centre.x, 10.0f);
}

}  // namespace projectedshadowstest

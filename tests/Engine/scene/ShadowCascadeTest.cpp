// The cascade's split layout, its technique and channel choice, the caster distance limits and
// the matrices handed to the shadow-map effect and to the receivers.
#include "Engine/scene/ShadowCascade.h"

#include "Engine/scene/ShadowSplitFit.h"

#include <gtest/gtest.h>

namespace shadowcascadetest {

using namespace shadowcascade;

TEST(ShadowCascade, SplitsOverlapAndShareTheSecondTarget)
{
    const auto splits = SplitLayouts(30.0f, 100.0f, 300.0f);
    EXPECT_FLOAT_EQ(splits[0].nearDepth, 1.0f);
    EXPECT_FLOAT_EQ(splits[0].farDepth, 30.1f);
    EXPECT_FLOAT_EQ(splits[1].nearDepth, 29.9f);
    EXPECT_FLOAT_EQ(splits[1].farDepth, 100.1f);
    EXPECT_FLOAT_EQ(splits[2].nearDepth, 99.9f);
    EXPECT_FLOAT_EQ(splits[2].farDepth, 300.0f);
    const int targets[] = {0, 1, 1}, records[] = {0, 1, 1};
    const bool depth[] = {true, true, false}, blur[] = {true, false, false}, last[] = {false, false, true};
    for (int i = 0; i < kSplits; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(splits[i].colourTarget, targets[i]);
        EXPECT_EQ(splits[i].paramsRecord, records[i]);
        EXPECT_EQ(splits[i].hasDepthTarget, depth[i]);
        EXPECT_EQ(splits[i].blur, blur[i]);
        EXPECT_EQ(splits[i].last, last[i]);
    }
}

TEST(ShadowCascade, TechniqueAndChannelsFollowModelsDepthAndLastSplit)
{
    struct Case {
        bool models, depthTexture, last, firstTechnique;
        int32_t mask;
    };
    const Case cases[] = {
        {true, false, false, true, kWriteRed | kWriteGreen | kWriteBlue},
        {true, false, true, false, kWriteAlpha},
        {true, true, false, false, kWriteBlue},
        {false, false, false, false, kWriteBlue},
        {false, false, true, false, kWriteAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.models << c.depthTexture << c.last);
        const bool first = UsesFirstTechnique(c.models, c.depthTexture, c.last);
        EXPECT_EQ(first, c.firstTechnique);
        EXPECT_EQ(CasterWriteMask(c.last, first), c.mask);
    }
}

TEST(ShadowCascade, CastersReachThreePointTwoRadiiBeyondTheSplit)
{
    struct Case {
        float distance, radius;
        bool drawn;
    };
    // Split 40..100, radius 5: drawn strictly between 24 and 116.
    const Case cases[] = {
        {70.0f, 5.0f, true},   {115.9f, 5.0f, true}, {116.1f, 5.0f, false}, {24.1f, 5.0f, true},
        {23.9f, 5.0f, false},  {10.0f, 20.0f, true},  {0.0f, 20.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(CasterInSplit(c.distance * c.distance, c.radius, 40.0f, 100.0f), c.drawn);
    }
}

CMatrix OrthographicLight(const CVector& light)
{
    tkx::Vector<CVector> points;
    for (const CVector& p : {CVector(-20, -5, 10), CVector(30, 8, 60), CVector(5, -10, 90), CVector(-40, 12, 45)})
        points.push_back(p);
    ShadowSplitParams params;
    return FitLightMatrix(points, light.Normalized(), {1, 0, 0}, {0, 0, 1}, 200.0f, params);
}

TEST(ShadowCascade, OffsetMatrixOfAnOrthographicLightIsMinusTheViewOffset)
{
    const CMatrix m = OrthographicLight({0.3f, -1.0f, 0.5f});
    const int size = 1024;
    const CMatrix offset = ShadowOffsetMatrix(m, size);
    // The view-space step that moves a point by s in clip x and y: (s, s, 0) through the inverse
    // of the upper 3x3.
    const float s = 20.0f / float(size);
    const CMatrix inverse = m.Inverse();
    const CVector step = inverse.TransformNormal(CVector(s, s, 0.0f));
    const float* out = offset.Data();
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(out[i], 0.0f, 1e-5f) << i;
    EXPECT_NEAR(offset.m41, -step.x, 1e-4f);
    EXPECT_NEAR(offset.m42, -step.y, 1e-4f);
    EXPECT_NEAR(offset.m43, -step.z, 1e-4f);
    EXPECT_NEAR(offset.m44, 0.0f, 1e-5f);
    // The offset really moves a point by s in the light's clip x and y.
    const CVector p(3.0f, 4.0f, 50.0f);
    const float moved[4] = {p.x - offset.m41, p.y - offset.m42, p.z - offset.m43, 1.0f};
    const float at[4] = {p.x, p.y, p.z, 1.0f};
    float a[4], b[4];
    m.TransformVec4(a, at);
    m.TransformVec4(b, moved);
    EXPECT_NEAR(b[0] - a[0], s, 1e-4f);
    EXPECT_NEAR(b[1] - a[1], s, 1e-4f);
    EXPECT_NEAR(b[2] - a[2], 0.0f, 1e-4f);
}

TEST(ShadowCascade, FittedPointsMapIntoTheUnitSquareThroughViewLightAndBias)
{
    const CMatrix view = CMatrix::LookAt({100, 50, 100}, {300, 0, 400}, {0, 1, 0});
    const CMatrix m = OrthographicLight({-0.4f, -1.0f, 0.2f});
    const CMatrix toTexture = CMatrix::Multiply(CMatrix::Multiply(view, m), ShadowTextureBias(512));
    const CMatrix viewInverse = view.Inverse();
    for (const CVector& v : {CVector(-20, -5, 10), CVector(30, 8, 60), CVector(5, -10, 90), CVector(-40, 12, 45)}) {
        const float inView[4] = {v.x, v.y, v.z, 1.0f};
        float world[4], tex[4];
        viewInverse.TransformVec4(world, inView);
        toTexture.TransformVec4(tex, world);
        EXPECT_GE(tex[0], 0.0f);
        EXPECT_LE(tex[0], 1.0f + 1.0f / 512.0f);
        EXPECT_GE(tex[1], 0.0f);
        EXPECT_LE(tex[1], 1.0f + 1.0f / 512.0f);
    }
    // The light's clip corner (-1, 1) is the first texel's centre, (1, -1) the last's far edge.
    const CMatrix bias = ShadowTextureBias(512);
    const float corner[4] = {-1.0f, 1.0f, 0.25f, 1.0f};
    float out[4];
    bias.TransformVec4(out, corner);
    EXPECT_FLOAT_EQ(out[0], 0.5f / 512.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f / 512.0f);
    EXPECT_FLOAT_EQ(out[2], 0.25f);
}

}  // namespace shadowcascadetest

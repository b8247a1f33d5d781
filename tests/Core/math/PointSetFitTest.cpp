// Bounding spheres and projector fits of point sets.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/PointSetFit.h"
#include "support/CVarOverride.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using tkx::g_Kernel;

void ExpectNear(const CVector& actual, const CVector& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// One NaN or infinity among the sampled values is enough to fail the fit.
bool IsFinite(const ProjectorFit& fit)
{
    const float values[] = {fit.direction.x, fit.direction.y, fit.direction.z, fit.verticalHalfAngle,
                            fit.horizontalHalfAngle, fit.nearDepth, fit.farDepth, fit.verticalTangent,
                            fit.horizontalTangent, fit.view.m11, fit.view.m22, fit.view.m33, fit.view.m43};
    for (const float value : values)
        if (!std::isfinite(value))
            return false;
    return true;
}

// No points give a zero sphere at the origin, and a single point gives a sphere of radius 0 around
// itself.
TEST(PointSetFit, BoundingSphereOfSmallSets)
{
    struct Case {
        PointSet points;
        CVector centre;
        float radius;
    };
    // Two points 2 apart give their midpoint and half their distance, 1. The extra point of the
    // last case is 0.5 from that centre.
    const Case cases[] = {
        {{}, {0, 0, 0}, 0.0f},
        {{{3, -2, 5}}, {3, -2, 5}, 0.0f},
        {{{0, 0, 0}, {2, 0, 0}}, {1, 0, 0}, 1.0f},
        {{{0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}}, {1, 0, 0}, 1.0f},  // inside: no change
    };
    for (const Case& c : cases) {
        const BoundingSphere sphere = ComputeBoundingSphere(c.points);
        ExpectNear(sphere.centre, c.centre);
        EXPECT_NEAR(sphere.radius, c.radius, 1e-6f);
    }
}

TEST(PointSetFit, BoundingSphereEnclosesEveryPoint)
{
    // The fixed seed repeats the same points on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    PointSet points;
    for (int i = 0; i < 500; ++i)
        points.push_back({coordinate(random), coordinate(random), coordinate(random)});
    const BoundingSphere sphere = ComputeBoundingSphere(points);
    // This asks for enclosure, not for the smallest sphere. The slack is relative: at a radius of
    // 80 it allows 0.0008 for rounding.
    for (const CVector& point : points)
        EXPECT_LE((point - sphere.centre).Length(), sphere.radius * (1.0f + 1e-5f));
}

TEST(PointSetFit, EmptySetGivesIdentityFit)
{
    // Without points there is no direction to fit, so the eye is passed through and the view stays
    // the identity. It is not moved to the eye either: m41 is 0 although the eye's x is 1.
    const ProjectorFit fit = FitProjectorToPoints(PointSet{}, {1, 2, 3}, CMatrix::Identity());
    ExpectNear(fit.eye, {1, 2, 3});
    EXPECT_EQ(fit.view.m11, 1.0f);
    EXPECT_EQ(fit.view.m41, 0.0f);
    EXPECT_EQ(fit.horizontalTangent, 0.0f);
}

TEST(PointSetFit, PointsOnOneLineFromTheEyeGiveZeroAngles)
{
    // A minimum aspect of 0 raises neither the angles nor the tangents, so the measured values
    // come through.
    const test::CVarOverride aspect(CVAR(g_shadowMapMinAspect), "0");
    const CVector eye{1, 2, 3};
    const CVector along = CVector{0.3f, 0.2f, 1.0f}.Normalized();
    PointSet points;
    for (float distance : {5.0f, 10.0f, 40.0f})
        points.push_back(eye + along * distance);
    const ProjectorFit fit = FitProjectorToPoints(points, eye, CMatrix::Identity());
    // The fitted direction runs from the points back to the eye, hence the minus sign.
    ExpectNear(fit.direction, -along);
    EXPECT_NEAR(fit.verticalHalfAngle, 0.0f, 1e-4f);
    EXPECT_NEAR(fit.horizontalHalfAngle, 0.0f, 1e-4f);
    EXPECT_NEAR(fit.verticalTangent, 0.0f, 1e-4f);
    EXPECT_NEAR(fit.horizontalTangent, 0.0f, 1e-4f);
    // The points lie behind the view's depth axis, at their distances.
    EXPECT_NEAR(fit.nearDepth, -40.0f, 1e-3f);
    // Depths are negative on the points' side, so nearDepth belongs to the farthest point, at 40.
    // farDepth is the eye's own 0 and not the -5 of the nearest point.
    EXPECT_EQ(fit.farDepth, 0.0f);
}

TEST(PointSetFit, AspectRuleRaisesTheSmallerOfEachPair)
{
    // Straight ahead along +z, spread four times wider across than up and down; the
    // orientation's first row gives the view's up vector.
    const PointSet points{{0, 0, 10}, {-4, -1, 10}, {4, 1, 10}};
    // Makes the first row (0, 1, 0), so +Y is up. The plain identity would name +X, and the wide
    // spread would count as vertical.
    CMatrix orientation = CMatrix::Identity();
    orientation.m11 = 0.0f;
    orientation.m12 = 1.0f;
    struct Case {
        const char* aspect;
        float verticalTangent;
        float verticalHalfAngle;
    };
    // The measured tangents are 4 / 10 = 0.4 across and 1 / 10 = 0.1 up. Aspect 0.5 raises the
    // smaller to 0.5 * 0.4 = 0.2. The angle is raised on its own, to 0.5 * atan(0.4) = 0.190,
    // which is not atan(0.2) = 0.197, so neither value can be derived from the other afterwards.
    const Case cases[] = {{"0", 0.1f, std::atan(0.1f)}, {"0.5", 0.2f, 0.5f * std::atan(0.4f)}, {"1.0", 0.4f, std::atan(0.4f)}};
    for (const Case& c : cases) {
        const test::CVarOverride aspect(CVAR(g_shadowMapMinAspect), c.aspect);
        const ProjectorFit fit = FitProjectorToPoints(points, {0, 0, 0}, orientation);
        ExpectNear(fit.direction, {0, 0, -1});
        EXPECT_NEAR(fit.horizontalTangent, 0.4f, 1e-5f) << c.aspect;
        EXPECT_NEAR(fit.verticalTangent, c.verticalTangent, 1e-5f) << c.aspect;
        EXPECT_NEAR(fit.horizontalHalfAngle, std::atan(0.4f), 1e-5f) << c.aspect;
        EXPECT_NEAR(fit.verticalHalfAngle, std::max(std::atan(0.1f), c.verticalHalfAngle), 1e-5f) << c.aspect;
        EXPECT_NEAR(fit.nearDepth, -10.0f, 1e-4f);
    }
}

TEST(PointSetFit, DotProductsThatRoundAboveOneStayFinite)
{
    // Find two points on one line from the eye whose unit vectors have a dot product that
    // rounds above 1, where acos gives NaN.
    PointSet points;
    // Each k tilts the line a little more, and the search stops at the first pair whose rounding
    // goes the wrong way.
    for (int k = 1; k < 20000 && points.empty(); ++k) {
        const CVector near{0.0f, static_cast<float>(k) * 0.37f, 1000.0f};
        const CVector far = near * 3.0f;
        if (near.Normalized().Dot(far.Normalized()) > 1.0f)
            points = {near, far};
    }
    // Without a pair the fit below would run on an empty set and prove nothing, and the next line
    // would index past the end.
    ASSERT_FALSE(points.empty());
    // Confirms that plain acos does give NaN for this pair, so a finite fit shows that the value
    // was limited first.
    ASSERT_TRUE(std::isnan(std::acos(points[0].Normalized().Dot(points[1].Normalized()))));
    EXPECT_TRUE(IsFinite(FitProjectorToPoints(points, {0, 0, 0}, CMatrix::Identity())));
}

}  // namespace

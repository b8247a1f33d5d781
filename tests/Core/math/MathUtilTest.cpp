/*
 * Checks the free math helpers: clamping, signed angles, the sphere overlap test with its optional
 * counters, and the projection functions. The projection tests work in pairs, feeding the result
 * of one function into its inverse or into the matrix built from it.
 */
#include "Core/math/MathUtil.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(MathUtil, ClampAppliesMinimumThenMaximum)
{
    EXPECT_EQ(ClampFloat(5, 0, 1), 1.0f);
    EXPECT_EQ(ClampFloat(-2, 0, 1), 0.0f);
    // With crossed bounds the order decides: 0.5 is raised to 2 and then lowered to 1, so the
    // maximum wins.
    EXPECT_EQ(ClampFloat(0.5f, 2, 1), 1.0f);
    int i = 9;
    ClampInPlace(i, 0, 4);
    EXPECT_EQ(i, 4);
    // Zero counts as positive, so the sign is never 0 here.
    EXPECT_EQ(FloatSign(0.0f), 1.0f);
    EXPECT_EQ(FloatSign(-0.1f), -1.0f);
}

TEST(MathUtil, SignedAngle2D)
{
    const float half = std::numbers::pi_v<float> / 2;
    EXPECT_NEAR(GetSignedAngle2D({1, 0}, {0, 1}), half, 1e-6f);
    EXPECT_NEAR(GetSignedAngle2D({0, 1}, {1, 0}), -half, 1e-6f);
    EXPECT_NEAR(GetSignedAngle2D({0, 0}, {1, 0}), half, 1e-6f);
}

TEST(MathUtil, SpheresIntersectCountsWhenHooked)
{
    EXPECT_FALSE(SpheresIntersect({0, 0, 0}, 1, {2, 0, 0}, 1));  // touching is no overlap
    int32_t tests = 0, hits = 0;
    // The counters are hooked by address and these are locals, so they have to be unhooked before
    // the test returns.
    SetSphereIntersectionCounters(&tests, &hits);
    EXPECT_TRUE(SpheresIntersect({0, 0, 0}, 1, {1.5f, 0, 0}, 1));
    EXPECT_FALSE(SpheresIntersect({0, 0, 0}, 1, {2, 0, 0}, 1));
    SetSphereIntersectionCounters(nullptr, nullptr);
    // This overlap comes after unhooking, so the counts stay at two tests and one hit.
    EXPECT_TRUE(SpheresIntersect({0, 0, 0}, 1, {1.5f, 0, 0}, 1));
    EXPECT_EQ(tests, 2);
    EXPECT_EQ(hits, 1);
}

TEST(MathUtil, ProjectPointUsesIntegerHalves)
{
    const CMatrix view = CMatrix::Identity();
    // The halves are 1025 / 2 = 512 and 769 / 2 = 384; float division would put the centre at
    // 512.5 and 384.5.
    const CVector p = ProjectPoint(view, 1.0f, 1.0f, 1025, 769, CVector(0, 0, 10));
    EXPECT_EQ(p.x, 512.0f);
    EXPECT_EQ(p.y, 384.0f);
    EXPECT_EQ(p.z, 10.0f);
    EXPECT_LE(ProjectPoint(view, 1, 1, 100, 100, CVector(0, 0, -1)).z, 0.0f);
}

TEST(MathUtil, ScreenPointToRayInvertsProjectPoint)
{
    const CVector eye(1, 2, 3);
    const CMatrix view = CMatrix::LookAt(eye, CVector(4, 1, 9), CVector(0, 1, 0));
    const CVector direction = CVector(2, -1, 7).Normalized();
    // The point is an offset from the eye, not eye + direction * 10, and the ray has to come back
    // along that same direction.
    const CVector screen = ProjectPoint(view, 1.3f, 1.7f, 800, 600, direction * 10.0f);
    const CVector ray = ScreenPointToRay(view, 1.3f, 1.7f, 800, 600, {screen.x, screen.y});
    EXPECT_NEAR(ray.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(ray.Dot(direction), 1.0f, 1e-4f);
}

TEST(MathUtil, EulerFromDirectionFacesTheTargetWithoutRoll)
{
    float yaw, pitch, roll;
    EulerFromDirection(CVector(0, 0, 0), CVector(1, 0, 0), yaw, pitch, roll);
    EXPECT_NEAR(yaw, -std::numbers::pi_v<float> / 2, 1e-5f);
    EXPECT_NEAR(pitch, 0.0f, 1e-5f);

    // The view rotation's third column is the forward axis, its first (right) stays level and
    // its second (up) on the upper side, at every heading and pitch.
    const CVector position(3, 4, -2);
    // Seen from position, these targets cover all four heading quadrants, some above and some
    // below.
    for (const CVector& target : {CVector(10, -5, 7), CVector(-6, 9, -8), CVector(3, 1, 5), CVector(-20, -3, 1),
                                  CVector(8, 12, -30)}) {
        EulerFromDirection(position, target, yaw, pitch, roll);
        const CMatrix view = CMatrix::FromEuler(yaw, pitch, roll);
        const CVector forward(view.m13, view.m23, view.m33);
        EXPECT_NEAR(forward.Dot((target - position).Normalized()), 1.0f, 1e-5f);
        EXPECT_NEAR(roll, 0.0f, 1e-6f);
        EXPECT_NEAR(view.m21, 0.0f, 1e-6f);
        EXPECT_GT(view.m22, 0.0f);
    }
}

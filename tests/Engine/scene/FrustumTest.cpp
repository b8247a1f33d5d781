#include "Core/math/AABB.h"
#include "Core/math/CMatrix.h"
#include "Engine/scene/Frustum.h"
#include "Engine/scene/nodes/PolygonClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace frustumtest {

// The eye at the origin looking along +z, 90 degrees both ways, near 1, far 100.
Frustum ForwardView()
{
    Frustum frustum;
    const float quarter = std::numbers::pi_v<float> / 2;
    frustum.Build(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1), quarter, quarter, 1.0f,
                  100.0f);
    return frustum;
}

AABB Box(CVector min, CVector max)
{
    AABB box;
    box.min = min;
    box.max = max;
    return box;
}

// A point's side of every plane: true when inside them all.
bool Inside(const Frustum& frustum, const CVector& point)
{
    for (int i = 0; i < frustum.GetPlaneCount(); ++i)
        if (frustum.GetPlane(i).normal.Dot(point) - frustum.GetPlane(i).d > 0.0f)
            return false;
    return true;
}

// The square (+-1, +-1) at z = 10, counter-clockwise from +x, +y.
std::vector<CVector> Square()
{
    return {{-1, -1, 10}, {1, -1, 10}, {1, 1, 10}, {-1, 1, 10}};
}

TEST(Frustum, SpheresInsideTheSixPlanesAreVisible)
{
    Frustum frustum = ForwardView();
    EXPECT_EQ(6, frustum.GetPlaneCount());
    const struct {
        CVector centre;
        float radius;
        bool visible;
    } cases[] = {
        {{0, 0, 50}, 1, true},    {{0, 0, -5}, 1, false},  {{0, 0, 105}, 1, false}, {{0, 0, 101}, 2, true},
        {{40, 0, 50}, 1, true},   {{60, 0, 50}, 1, false}, {{0, -60, 50}, 1, false}, {{0, 0, 0.5f}, 0.2f, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.visible, frustum.IsSphereVisible(c.centre, c.radius))
            << c.centre.x << " " << c.centre.y << " " << c.centre.z;
    frustum.SetPlaneMask(0);
    EXPECT_TRUE(frustum.IsSphereVisible(CVector(0, 0, -500), 1));
}

TEST(Frustum, BoxesAreOutsideOnlyBeyondTheMargin)
{
    Frustum frustum = ForwardView();
    AABB box;
    box.min.Set(-5, -5, 40);
    box.max.Set(5, 5, 50);
    EXPECT_EQ(ISceneFrustum::kInside, frustum.ClassifyBox(box));
    box.min.Set(-5, -5, 95);
    box.max.Set(5, 5, 120);
    EXPECT_EQ(ISceneFrustum::kIntersecting, frustum.ClassifyBox(box));
    // 40 units behind the eye: within the 50-unit margin of the near plane.
    box.min.Set(-5, -5, -40);
    box.max.Set(5, 5, -39);
    EXPECT_EQ(ISceneFrustum::kIntersecting, frustum.ClassifyBox(box));
    box.min.Set(-5, -5, -80);
    box.max.Set(5, 5, -70);
    EXPECT_EQ(ISceneFrustum::kOutside, frustum.ClassifyBox(box));

    box.min.Set(-5, -5, 40);
    box.max.Set(5, 5, 50);
    frustum.NarrowPlaneMask(box);
    EXPECT_EQ(0u, frustum.GetPlaneMask());
    frustum.ResetPlaneMask();
    EXPECT_EQ(0x3Fu, frustum.GetPlaneMask());
}

TEST(Frustum, WithoutPlanesEverythingIsVisibleAndInside)
{
    Frustum none;
    EXPECT_EQ(0, none.GetPlaneCount());
    EXPECT_TRUE(none.IsSphereVisible(CVector(1e6f, -1e6f, 0), 0.0f));
    const AABB box = Box({-1e5f, 0, 0}, {1e5f, 1, 1});
    EXPECT_EQ(ISceneFrustum::kInside, none.ClassifyBox(false, box, CVector(0, 0, 0)));
    EXPECT_EQ(ISceneFrustum::kIntersecting, none.ClassifyBox(true, box, CVector(0, 0, 0)));
    EXPECT_TRUE(none.IsBoxVisibleAndPrune(box, CVector(0, 0, 0)));
}

TEST(Frustum, TheMarginKeepsNearBoxesForClassifyingButNotForVisibility)
{
    Frustum frustum = ForwardView();
    // The nearest corner lies 40 units behind the near plane, the box shifted there by its offset.
    const AABB box = Box({-5, -5, 0}, {5, 5, 1});
    const CVector behind(0, 0, -40);
    EXPECT_EQ(ISceneFrustum::kIntersecting, frustum.ClassifyBox(false, box, behind));
    EXPECT_EQ(ISceneFrustum::kIntersecting, frustum.ClassifyBox(true, box, behind));
    EXPECT_FALSE(frustum.IsBoxVisibleAndPrune(box, behind));
    EXPECT_EQ(ISceneFrustum::kOutside, frustum.ClassifyBox(true, box, CVector(0, 0, -60)));
    EXPECT_EQ(ISceneFrustum::kInside, frustum.ClassifyBox(false, box, CVector(0, 0, 40)));

    // A box inside the left, right, top and bottom planes but across the far plane keeps only that.
    frustum.ResetPlaneMask();
    EXPECT_TRUE(frustum.IsBoxVisibleAndPrune(box, CVector(0, 0, 99.5f)));
    EXPECT_EQ(1u << 4, frustum.GetPlaneMask());
    frustum.ResetPlaneMask();
    frustum.PruneMaskByBox(box, CVector(0, 0, 99.5f));
    EXPECT_EQ(1u << 4, frustum.GetPlaneMask());
}

TEST(Frustum, AViewMatrixGivesTheSamePlanesAsItsAxes)
{
    const CVector eye(10, 5, -3);
    const CMatrix view = CMatrix::LookAt(eye, CVector(40, 0, 20), CVector(0, 1, 0));
    Frustum fromMatrix, fromAxes;
    fromMatrix.Build(eye, view, 1.2f, 0.9f, 2.0f, 500.0f);
    fromAxes.Build(eye, CVector(view.m11, view.m21, view.m31), CVector(view.m12, view.m22, view.m32),
                   CVector(view.m13, view.m23, view.m33), 1.2f, 0.9f, 2.0f, 500.0f);
    ASSERT_EQ(6, fromMatrix.GetPlaneCount());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(fromAxes.GetPlane(i).d, fromMatrix.GetPlane(i).d) << i;
        EXPECT_FLOAT_EQ(fromAxes.GetPlane(i).normal.y, fromMatrix.GetPlane(i).normal.y) << i;
    }
    EXPECT_TRUE(fromMatrix.IsSphereVisible(CVector(40, 0, 20), 1.0f));
}

TEST(Frustum, TranslatingMovesEveryPlane)
{
    Frustum frustum = ForwardView();
    const CVector t(100, -20, 7);
    frustum.Translate(t);
    const struct {
        CVector point;
        bool visible;
    } cases[] = {{{0, 0, 50}, true}, {{0, 0, -5}, false}, {{60, 0, 50}, false}, {{0, 0, 105}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.visible, frustum.IsSphereVisible(c.point + t, 1.0f)) << c.point.x << " " << c.point.z;
}

TEST(Frustum, APolygonGivesAPyramidFromTheEyeWithItsBaseLast)
{
    std::vector<CVector> square = Square();
    for (const int winding : {1, -1}) {
        SCOPED_TRACE(winding);
        if (winding < 0)
            square = {square[3], square[2], square[1], square[0]};
        Frustum frustum;
        frustum.BuildFromPolygon(winding, square.data(), 4, CVector(0, 0, 0), nullptr);
        ASSERT_EQ(5, frustum.GetPlaneCount());
        EXPECT_EQ(0x1Fu, frustum.GetPlaneMask());
        // The volume lies beyond the polygon, inside the four sides.
        EXPECT_TRUE(Inside(frustum, CVector(0, 0, 15)));
        EXPECT_TRUE(Inside(frustum, CVector(1.4f, 0, 15)));
        EXPECT_FALSE(Inside(frustum, CVector(0, 0, 5)));
        EXPECT_FALSE(Inside(frustum, CVector(1.6f, 0, 15)));
        EXPECT_FALSE(Inside(frustum, CVector(0, -1.6f, 15)));
    }
    // A base given replaces the polygon's own plane.
    const Frustum::Plane base{{0, 0, 1}, 20};
    Frustum bounded;
    bounded.BuildFromPolygon(1, Square().data(), 4, CVector(0, 0, 0), &base);
    EXPECT_TRUE(Inside(bounded, CVector(0, 0, 15)));
    EXPECT_FALSE(Inside(bounded, CVector(0, 0, 25)));
}

TEST(Frustum, ThirtyPolygonPointsGiveTwentyFiveSidesAndTheBase)
{
    std::vector<CVector> ring;
    for (int i = 0; i < 30; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / 30.0f;
        ring.push_back({std::cos(angle), std::sin(angle), 10});
    }
    Frustum frustum;
    frustum.BuildFromPolygon(1, ring.data(), 30, CVector(0, 0, 0), nullptr);
    EXPECT_EQ(26, frustum.GetPlaneCount());
    EXPECT_EQ((1u << 26) - 1u, frustum.GetPlaneMask());
    // Too few points make no volume at all.
    frustum.BuildFromPolygon(1, ring.data(), 2, CVector(0, 0, 0), nullptr);
    EXPECT_EQ(0, frustum.GetPlaneCount());
}

TEST(Frustum, PolygonsAreClippedByTheSidesAndSegmentsByTheLastPlane)
{
    const Frustum frustum = ForwardView();
    // Across the view at z = 50, twice as wide as it: the sides cut it to x in [-50, 50].
    CVector quad[kMaxClippedPoints] = {{-100, -10, 50}, {100, -10, 50}, {100, 10, 50}, {-100, 10, 50}};
    ASSERT_EQ(4, frustum.ClipPolygonBySides(quad, 4, kMaxClippedPoints));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(50.0f, std::fabs(quad[i].x), 1e-3f) << i;

    // A 32-gon cut by the first side keeps the point that cut adds; 33 points are not cut again.
    CVector ring[kMaxClippedPoints];
    for (int i = 0; i < kMaxClipPoints; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / float(kMaxClipPoints);
        ring[i] = {10.4f + 40.0f * std::cos(angle), 40.0f * std::sin(angle), 50};  // one point past x = 50
    }
    EXPECT_EQ(kMaxClippedPoints, frustum.ClipPolygonBySides(ring, kMaxClipPoints, kMaxClippedPoints));

    // Only the near plane (z >= 1) cuts a segment through the eye's plane.
    const CVector segment[2] = {{0, 0, -5}, {0, 0, 5}};
    CVector clipped[2];
    ASSERT_EQ(2, frustum.ClipSegmentByLastPlane(clipped, segment));
    EXPECT_NEAR(1.0f, std::min(clipped[0].z, clipped[1].z), 1e-4f);
    EXPECT_NEAR(5.0f, std::max(clipped[0].z, clipped[1].z), 1e-4f);
    const CVector behind[2] = {{0, 0, -5}, {3, 0, -1}};
    EXPECT_EQ(0, frustum.ClipSegmentByLastPlane(clipped, behind));
}

}  // namespace frustumtest

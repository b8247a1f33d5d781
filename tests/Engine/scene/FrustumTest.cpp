#include "Core/math/AABB.h"
#include "Engine/scene/Frustum.h"

#include <gtest/gtest.h>

#include <numbers>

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

}  // namespace frustumtest

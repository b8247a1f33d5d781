// The planes from points and view normals, the 2D rectangle outcodes and segment clip, the
// point-in-convex-polygon test and the interval test.
#include "Engine/scene/PlaneHelpers.h"

#include "Core/math/CMatrix.h"
#include "Core/math/CVector2.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace planehelperstest {

TEST(PlaneHelpers, PlanesFromPointsAndFromViewNormals)
{
    const Frustum::Plane ground = MakePlaneFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_NEAR(ground.normal.y, 1.0f, 1e-6f);
    EXPECT_NEAR(ground.d, 2.0f, 1e-6f);

    // The view turned a quarter about y: view +z is, in world space, the third column of its 3x3
    // part (the rows dotted with (0, 0, 1)), not the third row.
    const CMatrix view = CMatrix::RotationY(std::acos(-1.0f) / 2.0f);
    const CVector forward(view.m13, view.m23, view.m33);
    const Frustum::Plane ahead = MakePlaneFromViewNormal({0, 0, 1}, view, {5, 0, 5}, 3.0f);
    EXPECT_NEAR(ahead.normal.x, forward.x, 1e-6f);
    EXPECT_NEAR(ahead.normal.z, forward.z, 1e-6f);
    EXPECT_NEAR(ahead.d, forward.Dot({5, 0, 5}) + 3.0f, 1e-5f);
    // (q0 - q1) x (q2 - q1) of these points is view +z, scaled.
    const Frustum::Plane same = MakePlaneFromViewTriangle({3, 0, 0}, {0, 0, 0}, {0, 2, 0}, view, {5, 0, 5}, 3.0f);
    EXPECT_NEAR(same.normal.x, ahead.normal.x, 1e-6f);
    EXPECT_NEAR(same.d, ahead.d, 1e-5f);
}

TEST(PlaneHelpers, OutcodesNameTheSidesOfTheRectangle)
{
    const struct {
        CVector2 p;
        int code;
    } cases[] = {{{5, 5}, 0},   {{-1, 5}, 1},  {{11, 5}, 2},  {{5, -1}, 4}, {{5, 11}, 8},
                 {{-1, -1}, 5}, {{11, 11}, 10}, {{10, 0}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code, RectOutcode(c.p, 0, 0, 10, 10)) << c.p.x << " " << c.p.y;
}

TEST(PlaneHelpers, SegmentsAreClippedToTheRectangleUnlessBothEndsAreOutside)
{
    const struct {
        std::array<float, 4> in;
        bool kept;
        std::array<float, 4> out;
    } cases[] = {
        {{2, 2, 8, 8}, true, {2, 2, 8, 8}},
        {{5, 5, 15, 5}, true, {5, 5, 10, 5}},     // the second end moved, the ends stay in order
        {{-5, 5, 5, 5}, true, {0, 5, 5, 5}},      // the first end moved
        {{5, 5, 15, 30}, true, {5, 5, 7, 10}},    // through the top edge
        {{12, 16, 8, 6}, true, {9.6f, 10, 8, 6}},  // from a corner region: two moves
        {{-5, 5, 15, 5}, false, {-5, 5, 15, 5}},  // crosses, but both ends are outside
        {{-5, -5, -1, -1}, false, {-5, -5, -1, -1}},
        {{3, 3, 3, 3}, true, {3, 3, 3, 3}},       // a point inside
        {{-3, 3, -3, 3}, false, {-3, 3, -3, 3}},  // a point outside
    };
    for (const auto& c : cases) {
        std::array<float, 4> segment = c.in;
        SCOPED_TRACE(std::to_string(c.in[0]) + " " + std::to_string(c.in[1]) + " " + std::to_string(c.in[2]) + " " +
                     std::to_string(c.in[3]));
        EXPECT_EQ(c.kept, ClipSegmentToRect(segment.data(), 0, 0, 10, 10));
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.out[size_t(i)], segment[size_t(i)], 1e-5f) << i;
    }
}

TEST(PlaneHelpers, APointOnTheFirstEdgesLineIsInsideWhateverTheOthersSay)
{
    // Counter-clockwise; the first edge lies on y = 0.
    const CVector2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct {
        CVector2 p;
        bool inside;
    } cases[] = {{{5, 5}, true},   {{15, 5}, false}, {{5, -3}, false}, {{5, 11}, false},
                 {{50, 0}, true},  {{-20, 0.0005f}, true}, {{-1, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, IsPointInConvexPolygon2D(square, 4, c.p)) << c.p.x << " " << c.p.y;
}

TEST(PlaneHelpers, IntervalsOverlapUnlessOneLiesBeyondTheOther)
{
    const struct {
        float lo, hi, centre, width;
        bool overlaps;
    } cases[] = {{0, 10, 5, 2, true}, {0, 10, 11, 2, true}, {0, 10, 11.1f, 2, false}, {0, 10, -1, 2, true},
                 {0, 10, -1.5f, 2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.overlaps, IntervalOverlaps(c.lo, c.hi, c.centre, c.width)) << c.centre;
}

}  // namespace planehelperstest

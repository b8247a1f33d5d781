/*
 * Compares the outline that MakeOutline cuts at the fog wall with the uncut box and wall, by
 * casting rays from the eye and measuring the first hit. Where the cut applies, the polygon alone
 * must stop the rays at the same distance as box and wall together. Where it does not, the outline
 * must keep the four box corners and hand back the fog wall, if there was one.
 */
#include "Engine/landscape/ZGuardOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zguardoutlinetest {

using zguard::FogWall;
using zguard::kWallHeight;
using zguard::kWallHalfWidth;
using zguard::MakeOutline;
using zguard::Outline;

constexpr float kLow = 8.0f, kHigh = 504.0f;
// kBeyond replaces infinity before two distances are compared, as infinity minus infinity is NaN
// and would fail even when both rays miss.
constexpr float kNoHit = std::numeric_limits<float>::infinity(), kBeyond = 1e6f;

// The fog wall distance ahead of eye, looking along the horizontal direction (dx, dz).
FogWall WallAhead(const CVector& eye, float dx, float dz, float distance)
{
    const CVector along = CVector(dx, 0.0f, dz).Normalized();
    return {eye + along * distance, along};
}

// Where the ray meets the vertical wall over the ground segment a..b.
float HitWall(const CVector& eye, const CVector& ray, const CVector& a, const CVector& b)
{
    // The normal is horizontal and not of unit length; its length cancels in t. With a ray of unit
    // length, t is the distance from the eye.
    const CVector normal(b.z - a.z, 0.0f, a.x - b.x);
    const float along = ray.Dot(normal);
    if (along == 0.0f)
        return kNoHit;
    const float t = (a - eye).Dot(normal) / along;
    const CVector p = eye + ray * t;
    const CVector ab = b - a;
    // s runs from 0 at a to 1 at b, ends included, so a ray into a corner is not lost between two
    // walls. The points a and b must differ, or this divides by zero.
    const float s = (p - a).Dot(ab) / ab.Dot(ab);
    return t > 0.0f && s >= 0.0f && s <= 1.0f && p.y >= 0.0f && p.y <= kWallHeight ? t : kNoHit;
}

// Where the ray meets the ceiling over the convex ground polygon.
float HitCeiling(const CVector& eye, const CVector& ray, const std::vector<CVector>& corners)
{
    if (ray.y <= 0.0f)
        return kNoHit;
    // Expects an eye below the ceiling; from above it an upward ray would get a negative distance.
    const float t = (kWallHeight - eye.y) / ray.y;
    const CVector p = eye + ray * t;
    // A point inside a convex polygon lies on the same side of all its edges, whichever way the
    // corners run. Turns of both signs mean outside; a turn of zero, on an edge, counts as inside.
    bool left = false, right = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        const CVector& a = corners[i];
        const CVector& b = corners[(i + 1) % corners.size()];
        const float turn = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
        left = left || turn > 0.0f;
        right = right || turn < 0.0f;
    }
    return left && right ? kNoHit : t;
}

// The first of the ceiling, the walls round corners and the fog wall (if any) the ray meets.
float FirstHit(const CVector& eye, const CVector& ray, const std::vector<CVector>& corners,
               const std::optional<FogWall>& fogWall)
{
    float first = HitCeiling(eye, ray, corners);
    for (size_t i = 0; i < corners.size(); ++i)
        first = std::min(first, HitWall(eye, ray, corners[i], corners[(i + 1) % corners.size()]));
    if (fogWall) {
        const CVector side = fogWall->Side() * kWallHalfWidth;
        first = std::min(first, HitWall(eye, ray, fogWall->centre - side, fogWall->centre + side));
    }
    return first;
}

std::vector<CVector> CornersOf(const Outline& outline)
{
    // Only the first count entries of the corner array belong to the outline.
    return {outline.corners.begin(), outline.corners.begin() + outline.count};
}

TEST(ZGuardOutline, FromInsideTheLevelTheCutBoxStopsEveryRayWhereTheWholeWallsDid)
{
    const std::vector<CVector> box{{kLow, 0, kLow}, {kHigh, 0, kLow}, {kHigh, 0, kHigh}, {kLow, 0, kHigh}};
    // The first wall lies on x + z = 941, short of the far corner's 1008, so it cuts that one
    // corner off and leaves five. The second, at z = 328, takes two corners and adds two.
    const struct {
        const char* view;
        CVector eye;
        float dx, dz, distance;
        int corners;
    } cases[] = {
        {"the wall across the far corner", {400.0f, 150.0f, 400.0f}, 1.0f, 1.0f, 100.0f, 5},
        {"the wall across the middle", {256.0f, 150.0f, 128.0f}, 0.0f, 1.0f, 200.0f, 4},
        {"the wall beyond the level", {256.0f, 150.0f, 128.0f}, 0.0f, 1.0f, 1437.0f, 4},
        {"the wall beyond the level, looking back", {256.0f, 4000.0f, 128.0f}, -0.3f, -1.0f, 413.0f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        const FogWall wall = WallAhead(c.eye, c.dx, c.dz, c.distance);
        const Outline outline = MakeOutline(c.eye, kLow, kHigh, wall);
        EXPECT_EQ(c.corners, outline.count);
        EXPECT_FALSE(outline.fogWall.has_value());
        const std::vector<CVector> corners = CornersOf(outline);
        for (float yaw = 0.05f; yaw < 6.28f; yaw += 0.1f)
            for (float pitch = -1.5f; pitch < 1.5f; pitch += 0.1f) {
                const CVector ray(std::cos(pitch) * std::cos(yaw), std::sin(pitch), std::cos(pitch) * std::sin(yaw));
                // A ray down to the ground meets neither.
                const float whole = std::min(FirstHit(c.eye, ray, box, wall), kBeyond);
                // No fog wall is passed here: an edge of the cut polygon must stand in for it.
                const float cut = std::min(FirstHit(c.eye, ray, corners, std::nullopt), kBeyond);
                ASSERT_NEAR(whole, cut, 1e-3f * whole) << "yaw " << yaw << " pitch " << pitch;
            }
    }
}

TEST(ZGuardOutline, TheWholeBoxAndTheWholeFogWallWhereACutWouldLeaveGaps)
{
    const struct {
        const char* view;
        CVector eye;
        bool fogWall;
        float distance;
    } cases[] = {
        {"an eye outside the level", {256.0f, 150.0f, 1.0f}, true, 200.0f},
        {"an eye above the ceiling", {256.0f, 6000.0f, 128.0f}, true, 200.0f},
        {"an eye below the ground", {256.0f, -1.0f, 128.0f}, true, 200.0f},
        {"a fog wall narrower than the cut", {256.0f, 150.0f, 128.0f}, true, 20000.0f},
        {"a steep view without fog wall", {256.0f, 150.0f, 128.0f}, false, 200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // Looking along a diagonal, a fog wall 20000 ahead crosses a box 40000 wide beyond its ends.
        const float high = c.distance > 10000.0f ? 40000.0f : kHigh;
        // From (256, 128) the wall at 20000 lies on x + z = 28668, and that line reaches over
        // 20000 units to each side before it meets the box. At 200 ahead the wall would cut off
        // the far corner if the eye were inside.
        const std::optional<FogWall> wall =
            c.fogWall ? std::optional<FogWall>(WallAhead(c.eye, 1.0f, 1.0f, c.distance)) : std::nullopt;
        const Outline outline = MakeOutline(c.eye, kLow, high, wall);
        EXPECT_EQ(4, outline.count);
        EXPECT_EQ(c.fogWall, outline.fogWall.has_value());
        // Corner 2 is the one farthest along the view, the first a cut would remove, so its exact
        // position shows that the box is whole.
        EXPECT_EQ(high, outline.corners[2].x);
        EXPECT_EQ(high, outline.corners[2].z);
    }
}

}  // namespace zguardoutlinetest

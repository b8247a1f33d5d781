/*
 * Computes ground heights and searches for free spots around a point. The height functions choose
 * between the landscape alone and a ray that also meets objects. The search moves a single test
 * sphere through the candidates, nearest ring first, and stops at the first one that passes both
 * the object test and the optional map test.
 */
#include "GameLogic/Placement.h"

#include "Core/math/CVector.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/VerticalRays.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Map.h"
#include "Physics/Geom.h"

#include <memory>

namespace ai {

namespace {

constexpr int kDeepFloor = 1;
constexpr float kFarthestRing = 100.0f;
constexpr float kSmallestSphere = 0.1f;
// About the cosine of 45 degrees, which puts the diagonal points at the same distance from the
// centre as the straight ones.
constexpr float kDiagonal = 0.7071f;
// The directions of a ring, in the order they are tried.
constexpr float kRingDirections[][2] = {{1, 0},
                                        {-1, 0},
                                        {0, 1},
                                        {0, -1},
                                        {kDiagonal, kDiagonal},
                                        {-kDiagonal, kDiagonal},
                                        {kDiagonal, -kDiagonal},
                                        {-kDiagonal, -kDiagonal}};

float LandscapeHeight(float x, float z)
{
    Landscape* landscape = CurrentLandscape();
    return landscape ? landscape->GetHeightClamped(x, z, -1, kDeepFloor) : GetLiveTerrainHeight(x, z);
}

// Moves the caller's sphere to the point and leaves it there. Without a current map the map test
// counts as passed.
bool IsFree(IntersectionSphere& sphere, const CVector& point, uint8_t threshold, float radius, bool useMap,
            const ClassFilter& filter, bool checkPassCells)
{
    phys::GeomSetPosition(sphere.GetGeom(), point.x, point.y, point.z);
    if (!IntersectionManager::IsSphereFree(&sphere, filter, checkPassCells))
        return false;
    return !useMap || !g_CurrentMap || !g_CurrentMap->IsSquareBlocked(point.x, point.z, radius, threshold);
}

}  // namespace

CVector GetGroundPosition(const CVector& point, bool withObjects, int categoryMask, bool fromPointHeight)
{
    float height = 0.0f;
    if (!withObjects) {
        height = LandscapeHeight(point.x, point.z);
    } else if (fromPointHeight) {
        const Landscape* landscape = CurrentLandscape();
        height = landscape ? landscape->TraceHeightBelow(point, categoryMask != 0) : 0.0f;
    } else {
        height = TraceHeightAt(point.x, point.z, categoryMask != 0);
    }
    return CVector(point.x, height, point.z);
}

CVector PlaceOnGround(float x, float z, bool withObjects)
{
    return CVector(x, withObjects ? TraceHeightAt(x, z, false) : LandscapeHeight(x, z), z);
}

bool FindFreePosition(const CVector& point, uint8_t threshold, float radius, CVector& out, bool useMap,
                      const ClassFilter& filter, bool checkPassCells)
{
    // The sphere is never smaller than 0.1, and neither is the distance between rings (a radius
    // of 0 would never leave the point).
    const float step = radius >= kSmallestSphere ? radius : kSmallestSphere;
    // One sphere serves all candidates and is released on every return path.
    const std::unique_ptr<IntersectionSphere> sphere(IntersectionSphere::Create(1, nullptr, step));
    if (IsFree(*sphere, point, threshold, radius, useMap, filter, checkPassCells)) {
        out = point;
        return true;
    }
    // Written as a negation so that a radius that is not a number is refused too. The point itself
    // has already been tried by now, whatever the radius.
    if (!(radius <= kFarthestRing))
        return false;
    // A radius of 30 gives rings at 30, 60 and 90, so at most 24 further candidates, all at the
    // height of the original point.
    for (int ring = 1; float(ring) * step <= kFarthestRing; ++ring) {
        const float distance = float(ring) * step;
        for (const auto& direction : kRingDirections) {
            const CVector candidate(point.x + distance * direction[0], point.y, point.z + distance * direction[1]);
            if (IsFree(*sphere, candidate, threshold, radius, useMap, filter, checkPassCells)) {
                out = candidate;
                return true;
            }
        }
    }
    return false;
}

}  // namespace ai

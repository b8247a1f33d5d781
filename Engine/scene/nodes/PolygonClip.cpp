/*
 * Clips convex polygons, and segments taken as two-point polygons, against planes.
 * ClipPolygonByPlane sorts the points into inside, on and outside, then walks the edges, keeping
 * the points that are not outside and adding crossing points. ClipSegmentToBox runs it once for
 * each face of the box, each cut working on what the one before left.
 */
#include "Engine/scene/nodes/PolygonClip.h"

#include "Core/math/CVector.h"

#include <algorithm>

namespace {

constexpr float kOnPlane = 0.1f;

enum class Side { Inside, On, Outside };

Side Classify(float distance)
{
    if (distance > kOnPlane)
        return Side::Outside;
    if (distance < -kOnPlane)
        return Side::Inside;
    return Side::On;
}

}  // namespace

int ClipPolygonByPlane(CVector* points, int count, int capacity, const CVector& normal, float d)
{
    float distance[kMaxClipPoints];
    Side side[kMaxClipPoints];
    count = std::min(count, kMaxClipPoints);
    bool anyOutside = false;
    bool anyInside = false;
    bool allOn = true;
    for (int i = 0; i < count; ++i) {
        distance[i] = normal.Dot(points[i]) - d;
        side[i] = Classify(distance[i]);
        anyOutside |= side[i] == Side::Outside;
        anyInside |= side[i] == Side::Inside;
        allOn &= side[i] == Side::On;
    }
    if (!anyOutside || allOn)
        return count;
    if (!anyInside)
        return 0;

    const int limit = std::min(capacity, kMaxClippedPoints);
    // The result is gathered apart from points, because the last edge still reads points[0] after
    // the first results are made.
    CVector clipped[kMaxClippedPoints];
    int produced = 0;
    for (int i = 0; i < count && produced < limit; ++i) {
        const int next = (i + 1) % count;
        if (side[i] != Side::Outside)
            clipped[produced++] = points[i];
        if (side[i] != side[next] && side[next] != Side::On && produced < limit) {
            // The signed distances give the crossing: 3 outside and -1 inside make t = 3 / (3 + 1)
            // = 0.75, three quarters of the way to next.
            const float t = distance[i] / (distance[i] - distance[next]);
            clipped[produced++] = points[i] + (points[next] - points[i]) * t;
        }
    }
    std::copy(clipped, clipped + produced, points);
    return produced;
}

bool ClipSegmentToBox(CVector points[2], const CVector& boxMin, const CVector& boxMax)
{
    struct Plane {
        CVector normal;
        float d;
    };
    // The lower faces negate both normal and bound: with boxMin.x = 5, a point at x = 7 has
    // distance -7 + 5 = -2, inside.
    const Plane planes[] = {
        {{-1.0f, 0.0f, 0.0f}, -boxMin.x}, {{1.0f, 0.0f, 0.0f}, boxMax.x},
        {{0.0f, -1.0f, 0.0f}, -boxMin.y}, {{0.0f, 1.0f, 0.0f}, boxMax.y},
        {{0.0f, 0.0f, -1.0f}, -boxMin.z}, {{0.0f, 0.0f, 1.0f}, boxMax.z},
    };
    int count = 2;
    for (const Plane& plane : planes) {
        // Edge 1 to 0 is the same segment walked backwards; the capacity of 2 keeps its crossing
        // from being added a second time.
        count = ClipPolygonByPlane(points, count, 2, plane.normal, plane.d);
        if (count == 0)
            return false;
    }
    return true;
}

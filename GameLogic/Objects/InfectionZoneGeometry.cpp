/*
 * Works on the ground plane and keeps no state. IsInsidePolygon first accepts border points, then
 * counts how often a segment to a far point crosses the edges. ChooseDropOutPoints narrows the
 * points by a circle, by the radar radius and by a sector that depends on speed, and returns the
 * indices of the nearest.
 */
#include "GameLogic/Objects/InfectionZoneGeometry.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

constexpr float kTolerance = 0.0001f;
// The odd-even count holds only for polygons that do not reach out to this point.
constexpr GroundPoint kFarPoint{50000.0f, 49999.0f};
// 100 km/h squared.
constexpr float kFastSpeedSq = 771.605f;
constexpr float kLeastHeadingSq = 1.1920929e-7f;
constexpr float kLeastDirectionSq = 1e-5f;

// Signed distance of p from the line through a and b; the cross product for a point-like line.
float SignedDistance(GroundPoint a, GroundPoint b, GroundPoint p)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float cross = dx * (p.y - a.y) - dy * (p.x - a.x);
    const float length = std::sqrt(dx * dx + dy * dy);
    // For a line from (0, 0) to (10, 0) the point (5, 3) gives 30 / 10 = 3.
    return length > 0.0f ? cross / length : cross;
}

bool BoxesOverlap(GroundPoint a, GroundPoint b, GroundPoint c, GroundPoint d)
{
    return std::max(a.x, b.x) + kTolerance >= std::min(c.x, d.x) &&
           std::max(c.x, d.x) + kTolerance >= std::min(a.x, b.x) &&
           std::max(a.y, b.y) + kTolerance >= std::min(c.y, d.y) &&
           std::max(c.y, d.y) + kTolerance >= std::min(a.y, b.y);
}

bool OnSegment(GroundPoint a, GroundPoint b, GroundPoint p)
{
    return std::fabs(SignedDistance(a, b, p)) <= kTolerance && BoxesOverlap(a, b, p, p);
}

bool Straddles(GroundPoint a, GroundPoint b, GroundPoint c, GroundPoint d)
{
    const float d1 = SignedDistance(a, b, c);
    const float d2 = SignedDistance(a, b, d);
    return (d1 <= kTolerance && d2 >= -kTolerance) || (d1 >= -kTolerance && d2 <= kTolerance);
}

bool Crosses(GroundPoint a, GroundPoint b, GroundPoint c, GroundPoint d)
{
    return BoxesOverlap(a, b, c, d) && Straddles(a, b, c, d) && Straddles(c, d, a, b);
}

}  // namespace

bool IsInsidePolygon(const tkx::Vector<GroundPoint>& polygon, GroundPoint point)
{
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i)
        if (OnSegment(polygon[(i + count - 1) % count], polygon[i], point))
            return true;
    int crossings = 0;
    // In a square from 0 to 10 the point (5, 2) crosses only the right edge and is inside; (-5, 2)
    // crosses the left and the top edge and is outside. An empty polygon gives 0, so outside.
    for (size_t i = 0; i < count; ++i)
        crossings += Crosses(polygon[(i + count - 1) % count], polygon[i], point, kFarPoint);
    return crossings % 2 == 1;
}

tkx::Vector<int> ChooseDropOutPoints(const tkx::Vector<GroundPoint>& points, const RadarScan& scan)
{
    const float length =
        std::sqrt(scan.direction.x * scan.direction.x + scan.direction.z * scan.direction.z + kLeastHeadingSq);
    const float hx = scan.direction.x / length;
    const float hz = scan.direction.z / length;
    const float px = scan.position.x;
    const float pz = scan.position.z;
    // With a range of 500 and a radar radius of 200 the centre lies 300 ahead, so the circle
    // reaches 800 ahead but just 200 behind.
    const float cx = px + hx * (scan.range - scan.radarRadius);
    const float cz = pz + hz * (scan.range - scan.radarRadius);
    const bool fast = scan.speedSq > kFastSpeedSq;

    tkx::Vector<std::pair<float, int>> kept;
    for (size_t i = 0; i < points.size(); ++i) {
        const GroundPoint q = points[i];
        if ((q.x - cx) * (q.x - cx) + (q.y - cz) * (q.y - cz) > scan.range * scan.range)
            continue;
        float dx = q.x - px;
        float dz = q.y - pz;
        const float distanceSq = dx * dx + dz * dz;
        if (distanceSq < scan.radarRadius * scan.radarRadius)
            continue;
        if (distanceSq > kLeastDirectionSq) {
            const float distance = std::sqrt(distanceSq);
            dx /= distance;
            dz /= distance;
        } else {
            dx = dz = 0.0f;
        }
        const float c = hx * dx + hz * dz;
        // A fast vehicle gets only points in its front sector, a slow one anything ahead plus the
        // back sector. With a backCos of 0.866 a c of -0.9 passes and -0.5 does not.
        const bool inSector = fast ? c >= scan.frontCos : (c >= 0.0f || -c >= scan.backCos);
        if (inSector)
            kept.push_back({distanceSq, int(i)});
    }
    // The stable sort keeps points at equal distance in the order of the input.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    tkx::Vector<int> chosen;
    for (size_t i = 0; i < kept.size() && i < 2; ++i)
        chosen.push_back(kept[i].second);
    return chosen;
}

}  // namespace ai

/*
 * Straightens a route in place: blocked leading points are stepped over, then a greedy pass jumps
 * from each kept point to the last in an unbroken run of reachable ones.
 */
#include "GameLogic/PathSmoothing.h"

#include "GameLogic/Map.h"

namespace ai {

void SmoothPath(const Map& map, tkx::Vector<PathPoint>& points, int radius, uint8_t blockValue, bool anchorThreshold)
{
    // Without this, count - 1 would wrap round, as size_t is unsigned.
    if (points.empty())
        return;
    const size_t count = points.size();
    const auto blocked = [&](const PathPoint& from, const PathPoint& to, uint8_t threshold) {
        return map.IsThickLineBlocked(map.CellX(from.x), map.CellZ(from.z), map.CellX(to.x), map.CellZ(to.z), radius,
                                      threshold);
    };
    size_t b = 0;
    while (b < count - 1 && blocked(points[b], points[b], blockValue))
        ++b;
    size_t w = b + 1;
    PathPoint anchor = points[b];
    while (b < count - 1) {
        const uint8_t threshold = anchorThreshold ? uint8_t(map.GetCellAtPos(anchor.x, anchor.z)) : blockValue;
        // The next point even when it is blocked already.
        size_t chosen = b + 1;
        // Stops at the first blocked point, so a reachable one beyond it is not considered.
        for (size_t i = b + 1; i < count && !blocked(anchor, points[i], threshold); ++i)
            chosen = i;
        anchor = points[chosen];
        // w never passes chosen, so no unread point is overwritten: if 0 reaches 2 and 2 reaches
        // 4, slots 0 to 2 hold points 0, 2 and 4.
        points[w++] = anchor;
        b = chosen;
    }
    points.resize(w);
}

}  // namespace ai

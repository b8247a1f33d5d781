// The straightening of a searched route (PathRequest.h): from the point kept last, the farthest
// following point that a line widened by the radius reaches unblocked is kept and the points
// between are dropped. Leading points whose own cell is blocked at the block value stay as they
// are; the first and the last point always stay.
#pragma once
#include "Core/KernelAllocator.h"
#include "GameLogic/PathRequest.h"

#include <cstdint>

namespace ai {

class Map;

// The lines are Map::IsThickLineBlocked with the radius in cells; their threshold is the value of
// the cell under the point kept last with anchorThreshold, else the block value.
void SmoothPath(const Map& map, tkx::Vector<PathPoint>& points, int radius, uint8_t blockValue, bool anchorThreshold);

}  // namespace ai

// The level's navigation grid (PASSMAP, "passmap.raw"): one byte per cell of kNavigationCellSize
// units, rows by z then x, no header, as the game's navigation map reads it. Every grid is open
// ground (0) with a ring of 255 at the border; the demo grid has a north-south wall of 255 in the
// east with one gap of two cells in its northern part, and a square patch of 40 (costly, not
// blocked) in the south-west.
#pragma once
#include <cstdint>
#include <vector>

namespace levelgen {

inline constexpr int kNavigationCellSize = 16;
inline constexpr uint8_t kNavigationBlocked = 255;
inline constexpr uint8_t kNavigationPatch = 40;

// The grid of a level of levelSize x levelSize landscape cells of 128 units; the wall and the
// patch only with obstacles.
std::vector<uint8_t> MakeNavigationGrid(int levelSize, bool obstacles);

}  // namespace levelgen

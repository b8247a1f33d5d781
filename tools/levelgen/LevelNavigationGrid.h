// The level's navigation grid (PASSMAP, "passmap.raw"): one byte per cell of kNavigationCellSize
// units, rows by z then x, no header, as the game's navigation map reads it. Every grid is open
// ground (0) inside the level's border walls and 255 on every cell that reaches beyond them, so
// that no path leads where the walls stop a vehicle; the demo grid has a north-south wall of 255
// in the east with one gap of two cells in its northern part, and a square patch of 40 (costly,
// not blocked) in the south-west.
#pragma once
#include <cstdint>
#include <vector>

namespace levelgen {

inline constexpr int kNavigationCellSize = 16;
inline constexpr uint8_t kNavigationBlocked = 255;
inline constexpr uint8_t kNavigationPatch = 40;

// The ground inside the border walls, in world units.
struct WalledArea {
    float minX = 0.0f, minZ = 0.0f, maxX = 0.0f, maxZ = 0.0f;
};

// The grid of a level of levelSize x levelSize landscape cells of 128 units with its walls at
// walls; the wall and the patch only with obstacles.
std::vector<uint8_t> MakeNavigationGrid(int levelSize, const WalledArea& walls, bool obstacles);

}  // namespace levelgen

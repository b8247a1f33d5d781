/*
 * Builds the grid in layers, each written over the last: open ground, the blocked band along the
 * border walls, then, with obstacles, the gapped wall and the costly patch.
 */
#include "tools/levelgen/LevelNavigationGrid.h"

#include <cstddef>

namespace levelgen {

namespace {

// A cell is open only when the whole of it lies between the walls.
bool InsideWalls(int x, int z, const WalledArea& walls)
{
    // With a wall at 40, cell 2 (32 to 48) is cut by it and blocked; cell 3 is the first open one.
    const auto inside = [](int cell, float first, float last) {
        return float(cell * kNavigationCellSize) >= first && float((cell + 1) * kNavigationCellSize) <= last;
    };
    return inside(x, walls.minX, walls.maxX) && inside(z, walls.minZ, walls.maxZ);
}

}  // namespace

std::vector<uint8_t> MakeNavigationGrid(int levelSize, const WalledArea& walls, bool obstacles)
{
    const int side = levelSize * 128 / kNavigationCellSize;
    std::vector<uint8_t> grid(size_t(side) * size_t(side), 0);
    const auto set = [&](int x, int z, uint8_t value) { grid[size_t(z) * size_t(side) + size_t(x)] = value; };
    for (int z = 0; z < side; ++z)
        for (int x = 0; x < side; ++x)
            if (!InsideWalls(x, z, walls))
                set(x, z, kNavigationBlocked);
    if (!obstacles)
        return grid;
    // For levelSize 4, side is 32: the wall stands at x 20, its gap at z 24 and 25.
    const int wallX = side * 5 / 8, gapZ = side * 3 / 4;
    for (int z = 1; z < side - 1; ++z)
        if (z != gapZ && z != gapZ + 1)
            set(wallX, z, kNavigationBlocked);
    // Its corner scales with the level, its 4 x 4 cells do not: 8 to 11 when side is 32.
    const int patch = side / 4;
    for (int z = patch; z < patch + 4; ++z)
        for (int x = patch; x < patch + 4; ++x)
            set(x, z, kNavigationPatch);
    return grid;
}

}  // namespace levelgen

#include "tools/levelgen/LevelNavigationGrid.h"

#include <cstddef>

namespace levelgen {

std::vector<uint8_t> MakeNavigationGrid(int levelSize, bool obstacles)
{
    const int side = levelSize * 128 / kNavigationCellSize;
    std::vector<uint8_t> grid(size_t(side) * size_t(side), 0);
    const auto set = [&](int x, int z, uint8_t value) { grid[size_t(z) * size_t(side) + size_t(x)] = value; };
    for (int i = 0; i < side; ++i) {
        set(i, 0, kNavigationBlocked);
        set(i, side - 1, kNavigationBlocked);
        set(0, i, kNavigationBlocked);
        set(side - 1, i, kNavigationBlocked);
    }
    if (!obstacles)
        return grid;
    const int wallX = side * 5 / 8, gapZ = side * 3 / 4;
    for (int z = 1; z < side - 1; ++z)
        if (z != gapZ && z != gapZ + 1)
            set(wallX, z, kNavigationBlocked);
    const int patch = side / 4;
    for (int z = patch; z < patch + 4; ++z)
        for (int x = patch; x < patch + 4; ++x)
            set(x, z, kNavigationPatch);
    return grid;
}

}  // namespace levelgen

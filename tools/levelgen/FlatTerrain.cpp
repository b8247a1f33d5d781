#include "tools/levelgen/FlatTerrain.h"

namespace levelgen {

DemoTerrain MakeFlatTerrain(int levelSize)
{
    DemoTerrain terrain;
    terrain.levelSize = levelSize;
    const int n = terrain.size = 16 * levelSize;
    terrain.samples.assign(size_t(n) * size_t(n), 0);
    terrain.heights = LoadedHeights(terrain.samples, n);
    terrain.water.assign(size_t(4 * levelSize) * size_t(4 * levelSize), 0);
    terrain.roadFirstRow = 0;
    terrain.roadLastRow = -1;
    terrain.landTypes.assign(size_t(n + 1) * size_t(n + 1), kFlatSoil);
    return terrain;
}

}  // namespace levelgen

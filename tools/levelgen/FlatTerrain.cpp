/*
 * Fills the same terrain structure as the demo generator but with constant layers, passing the
 * zero samples through the shared loading rule so that the array sizes agree.
 */
#include "tools/levelgen/FlatTerrain.h"

namespace levelgen {

namespace {

constexpr int kRoadFirstRow = 24, kRoadLastRow = 26;
// Water cells of 32 units; the surface 5 steps of 0.12 above the ground.
constexpr int kPoolFirstColumn = 7, kPoolLastColumn = 8, kPoolRow = 8;
constexpr int16_t kPoolSteps = 5;

}  // namespace

// The pool and the road sit at fixed places, so the water grid needs at least 9 cells a side,
// which means a level size of 3 or more.
DemoTerrain MakeFlatTerrain(int levelSize)
{
    DemoTerrain terrain;
    terrain.levelSize = levelSize;
    const int n = terrain.size = 16 * levelSize;
    terrain.samples.assign(size_t(n) * size_t(n), 0);
    terrain.heights = LoadedHeights(terrain.samples, n);
    const int waterSide = 4 * levelSize;
    terrain.water.assign(size_t(waterSide) * size_t(waterSide), 0);
    for (int col = kPoolFirstColumn; col <= kPoolLastColumn; ++col)
        terrain.water[size_t(kPoolRow * waterSide + col)] = kPoolSteps;
    terrain.roadFirstRow = kRoadFirstRow;
    terrain.roadLastRow = kRoadLastRow;
    terrain.landTypes.assign(size_t(n + 1) * size_t(n + 1), kFlatSoil);
    return terrain;
}

}  // namespace levelgen

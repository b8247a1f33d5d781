// The demo level's terrain, made from its size and seed: a valley whose bottom holds a lake, hills
// around it, a dry flat strip for a road and flat outer four rows and columns. Everything is
// derived from the height samples as the engine loads them (quantised to 0.12 steps, last column
// and rows rebuilt), so the level's files hold what the engine computes from its height field.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// The lake's surface: 83 steps of 0.12 units, 9.96.
constexpr int kLakeSteps = 83;
constexpr float kHeightStep = 0.12f;
// Land types, in the order of the tiles file. The demo terrain has the first five; the flat soil
// is the flat test level's.
enum LandType : uint8_t { kSand, kGrass, kRock, kDirt, kFlowers, kFlatSoil, kLandTypeCount };
extern const char* const kLandTypeNames[kLandTypeCount];

struct DemoTerrain {
    int levelSize = 0;
    // N, the height cells per side.
    int size = 0;
    // N x N samples of the height file, rows by z then x.
    std::vector<uint16_t> samples;
    // (N+1)^2 heights as the engine loads the samples.
    std::vector<float> heights;
    // (4L)^2 water cells, row * 4L + col: kLakeSteps where the terrain dips below the lake.
    std::vector<int16_t> water;
    // (N+1)^2 land types per vertex.
    std::vector<uint8_t> landTypes;
    // The z rows of vertices that the road strip covers, first and last; none when first > last.
    int roadFirstRow = 0, roadLastRow = 0;

    bool HasRoad() const { return roadFirstRow <= roadLastRow; }
};

// Empty when the engine takes a level of that size with that diffuse grid; else the reason.
std::string CheckLevelSize(int levelSize, int diffuseGrid);
// The terrain of a level of levelSize x levelSize landscape cells (a size CheckLevelSize takes).
DemoTerrain MakeDemoTerrain(int levelSize, uint32_t seed);
// The engine's rule for the loaded height field: vertex (x, z) = sample x 0.12 for x, z < N,
// column N copies column N-1, rows N-2..N repeat row N-3.
std::vector<float> LoadedHeights(const std::vector<uint16_t>& samples, int size);

}  // namespace levelgen

/*
 * Generates a terrain in which each layer is derived from the one before: designed heights are
 * quantised to samples, the samples become loaded heights, and water and land types are read off
 * those loaded heights. Flowers are planted last, because their place depends on the finished land
 * types. The seed affects the hills' shape directly and the other layers through the heights. The
 * same file checks level sizes and supplies the height loading rule on its own.
 */
#include "tools/levelgen/DemoTerrain.h"

#include "Engine/world/World.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace levelgen {

// Indexed by LandType, so the order has to follow the enum; a missing name would leave a null
// pointer at the end.
const char* const kLandTypeNames[kLandTypeCount] = {"demo_sand", "demo_grass",   "demo_rock",
                                                    "demo_dirt", "demo_flowers", "flat_soil"};

namespace {

constexpr int kFlatBorder = 4;
// Hills rise from the plateau and the lake bed sinks below it, so designed heights run from 3 to
// 20 + 24 = 44.
constexpr float kPlateau = 20.0f;
constexpr float kLakeBottom = 3.0f;
constexpr float kHillHeight = 24.0f;
// The valley and the road strip, as fractions of the map's side.
constexpr float kLakeX = 0.5f, kLakeZ = 0.45f, kLakeRadius = 0.22f;
constexpr float kRoadFirst = 0.78f, kRoadLast = 0.84f;
// Sand reaches up to 11, a little above the water surface at 9.96, which leaves a beach around the
// lake.
constexpr float kSandBelow = 11.0f, kRockAbove = 31.0f, kBareBand = 0.7f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A small deterministic generator for the hills' phases and frequencies (not the game's rand()).
class SeedSequence {
public:
    // The added constant moves seed 0 off a zero state, from which the shifts below could never
    // leave.
    explicit SeedSequence(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}
    // In [0, 1).
    float Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // Keeps the top 24 bits, which a float holds exactly, so the quotient cannot round up to
        // 1.
        return float(m_state >> 8) / float(1u << 24);
    }

private:
    uint32_t m_state;
};

struct Hills {
    float frequencyX[3], frequencyZ[3], phaseX[3], phaseZ[3];

    explicit Hills(uint32_t seed)
    {
        SeedSequence random(seed);
        for (int i = 0; i < 3; ++i) {
            // Gives 1 to 3 waves across the map. The order of these draws is part of what a seed
            // means: swapping them changes the terrain.
            frequencyX[i] = 1.0f + 2.0f * random.Next();
            frequencyZ[i] = 1.0f + 2.0f * random.Next();
            phaseX[i] = random.Next();
            phaseZ[i] = random.Next();
        }
    }
    // In [0, 1].
    float At(float u, float v) const
    {
        float sum = 0.0f;
        for (int i = 0; i < 3; ++i)
            sum += std::sin(kTwoPi * (u * frequencyX[i] + phaseX[i])) * std::sin(kTwoPi * (v * frequencyZ[i] + phaseZ[i]));
        // Three products, each within -1 to 1, sum to -3 to 3; dividing by 6 and adding 0.5 maps
        // that to 0 to 1.
        return 0.5f + sum / 6.0f;
    }
};

// Eases from 0 to 1 with a level slope at both ends: 0.25 gives 0.15625 and 0.5 gives 0.5.
float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// World height of vertex (x, z) of an N x N sample grid.
float DesignHeight(const Hills& hills, int n, int x, int z)
{
    // Zero or less on the outer four samples of each side: x = 3 gives 0 and x = 4 gives 1. Since
    // the last four rows and columns are level, the copying in LoadedHeights changes no height
    // there.
    const int fromBorder = std::min({x, z, n - 1 - x, n - 1 - z}) - (kFlatBorder - 1);
    if (fromBorder <= 0)
        return kPlateau;
    const float u = float(x) / float(n), v = float(z) / float(n);
    // Distance in lake radii, 1 at the rim. The bowl is 3 deep down at the centre, 3 + 17 x 0.25 =
    // 7.25 half-way out and 20 at the rim, where it meets the plateau without a step.
    const float lakeDistance = std::hypot(u - kLakeX, v - kLakeZ) / kLakeRadius;
    if (lakeDistance < 1.0f)
        return kLakeBottom + (kPlateau - kLakeBottom) * lakeDistance * lakeDistance;
    if (v >= kRoadFirst && v <= kRoadLast)
        return kPlateau;
    // Distance to the nearer edge of the strip, in units of three rows.
    const float roadGap = std::min(std::fabs(v - kRoadFirst), std::fabs(v - kRoadLast)) * float(n) / 3.0f;
    // Any factor at 0 holds the ground at plateau height. The hills reach full height 6 samples
    // inside the border, at 1.25 lake radii and 3 rows from the road.
    const float rise = Smooth(float(fromBorder) / 6.0f) * Smooth((lakeDistance - 1.0f) * 4.0f) * Smooth(roadGap);
    return kPlateau + kHillHeight * hills.At(u, v) * rise;
}

uint8_t LandTypeAt(float height, int row, const DemoTerrain& terrain)
{
    // The road strip and the bare ring of plateau around the valley.
    if ((row >= terrain.roadFirstRow && row <= terrain.roadLastRow) || std::fabs(height - kPlateau) < kBareBand)
        return kDirt;
    // Reached just for vertices off the road and outside the bare band of 19.3 to 20.7, because
    // the dirt test comes first.
    if (height < kSandBelow)
        return kSand;
    if (height > kRockAbove)
        return kRock;
    return kGrass;
}

// A water cell spans 4 x 4 height cells, hence 5 x 5 vertices with the edges shared between
// neighbours. One vertex below the surface is enough to make the whole cell wet.
std::vector<int16_t> LakeWater(const std::vector<float>& heights, int n, int levelSize)
{
    const int side = 4 * levelSize;
    const float surface = float(kLakeSteps) * kHeightStep;
    std::vector<int16_t> water(size_t(side) * size_t(side), 0);
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            float lowest = heights[size_t(row * 4) * size_t(n + 1) + size_t(col * 4)];
            for (int z = row * 4; z <= row * 4 + 4; ++z)
                for (int x = col * 4; x <= col * 4 + 4; ++x)
                    lowest = std::min(lowest, heights[size_t(z) * size_t(n + 1) + size_t(x)]);
            if (lowest < surface)
                water[size_t(row) * size_t(side) + size_t(col)] = kLakeSteps;
        }
    }
    return water;
}

// The land types a landscape cell's 17 x 17 vertices use.
int CellTypeCount(const DemoTerrain& terrain, int cellX, int cellZ)
{
    bool used[kLandTypeCount] = {};
    for (int z = 16 * cellZ; z <= 16 * cellZ + 16; ++z)
        for (int x = 16 * cellX; x <= 16 * cellX + 16; ++x)
            used[terrain.landTypes[size_t(z) * size_t(terrain.size + 1) + size_t(x)]] = true;
    return int(std::count(used, used + kLandTypeCount, true));
}

// The flower meadow lies inside the first cell that already shows every other land type of the
// demo terrain, away from the cell's edges so that no neighbour shares it: that one cell needs the
// layered pass.
void PlantFlowers(DemoTerrain& terrain)
{
    for (int cellZ = 0; cellZ < terrain.levelSize; ++cellZ) {
        for (int cellX = 0; cellX < terrain.levelSize; ++cellX) {
            // kFlowers is 4, the number of land types listed before it, so the cell must show
            // sand, grass, rock and dirt. The test relies on no flowers being planted yet.
            if (CellTypeCount(terrain, cellX, cellZ) < kFlowers)
                continue;
            // Vertices 6 to 10 of the cell's 0 to 16, and of these just the grass ones change.
            for (int z = 16 * cellZ + 6; z <= 16 * cellZ + 10; ++z)
                for (int x = 16 * cellX + 6; x <= 16 * cellX + 10; ++x) {
                    uint8_t& type = terrain.landTypes[size_t(z) * size_t(terrain.size + 1) + size_t(x)];
                    if (type == kGrass)
                        type = kFlowers;
                }
            return;
        }
    }
}

}  // namespace

std::string CheckLevelSize(int levelSize, int diffuseGrid)
{
    // The sign is tested before the conversion to unsigned. 8 has a single bit set and passes; 6
    // has two and does not.
    if (levelSize <= 0 || !std::has_single_bit(unsigned(levelSize)) || levelSize > World::kMaxLevelSize)
        return "the level size must be a power of two up to " + std::to_string(World::kMaxLevelSize);
    // Testing for zero first keeps the remainder from dividing by zero.
    if (diffuseGrid <= 0 || levelSize % diffuseGrid != 0)
        return "the diffuse grid of " + std::to_string(diffuseGrid) + " must divide the level size";
    return {};
}

// Needs a size of at least 3, since the row copying starts from row size - 3.
std::vector<float> LoadedHeights(const std::vector<uint16_t>& samples, int size)
{
    const size_t n = size_t(size), stride = n + 1;
    std::vector<float> heights(stride * stride, 0.0f);
    for (size_t z = 0; z < n; ++z)
        for (size_t x = 0; x < n; ++x)
            heights[z * stride + x] = float(samples[z * n + x]) * kHeightStep;
    // The last column is filled before the rows are copied, so that the copied rows bring it
    // along.
    for (size_t z = 0; z < n; ++z)
        heights[z * stride + n] = heights[z * stride + n - 1];
    // Each row copies the one just written before it, so the three last rows all end up equal to
    // row n - 3.
    for (size_t row = n - 2; row <= n; ++row)
        std::copy_n(heights.data() + (row - 1) * stride, stride, heights.data() + row * stride);
    return heights;
}

DemoTerrain MakeDemoTerrain(int levelSize, uint32_t seed)
{
    DemoTerrain terrain;
    terrain.levelSize = levelSize;
    const int n = terrain.size = 16 * levelSize;
    const Hills hills(seed);
    terrain.samples.resize(size_t(n) * size_t(n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // No vertex lies exactly at the lake's surface: a shore line through a corner would
            // end there.
            const long sample = std::lround(DesignHeight(hills, n, x, z) / kHeightStep);
            // A sample of 83 becomes 84. The plateau's 20 / 0.12 rounds to 167, which loads as
            // 20.04 and stays within the bare band.
            terrain.samples[size_t(z) * size_t(n) + size_t(x)] = uint16_t(sample == kLakeSteps ? sample + 1 : sample);
        }
    terrain.heights = LoadedHeights(terrain.samples, n);
    terrain.water = LakeWater(terrain.heights, n, levelSize);
    // Rounded inwards to whole rows: with n = 128, 99.84 and 107.52 give rows 100 to 107. Both
    // have to be set before LandTypeAt reads them.
    terrain.roadFirstRow = int(std::ceil(kRoadFirst * float(n)));
    terrain.roadLastRow = int(std::floor(kRoadLast * float(n)));
    terrain.landTypes.resize(size_t(n + 1) * size_t(n + 1));
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const size_t i = size_t(z) * size_t(n + 1) + size_t(x);
            terrain.landTypes[i] = LandTypeAt(terrain.heights[i], z, terrain);
        }
    PlantFlowers(terrain);
    return terrain;
}

}  // namespace levelgen

#include "tools/levelgen/LevelGrass.h"

#include "Engine/landscape/GrassFile.h"
#include "Engine/landscape/TerrainGrid.h"
#include "tools/levelgen/DemoTerrain.h"

#include <cmath>
#include <numbers>

namespace levelgen {

namespace {

constexpr int kTileSize = 32;
constexpr int kTuftsPerTile = 10;
// A tuft of the unit model is 1 unit tall: scaled 0.4 to 0.8 it stands below the hauler's axles
// to just above its wheels.
constexpr float kSmallest = 0.4f, kScaleRange = 0.4f;
// The tufts keep this far from the water's edge (in world units above the lake).
constexpr float kAboveLake = 0.5f;

// A 32-bit mix of the inputs (the finaliser of MurmurHash3).
uint32_t Mix(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x85EBCA6Bu;
    value ^= value >> 13;
    value *= 0xC2B2AE35u;
    value ^= value >> 16;
    return value;
}

// In [0, 1), 16 bits of the hash of (seed, tile, tuft, which).
float Unit(uint32_t seed, uint32_t tile, uint32_t tuft, uint32_t which)
{
    return float(Mix(seed * 0x9E3779B9u ^ Mix(tile * 131u + tuft * 7u + which)) >> 16) / 65536.0f;
}

bool IsMeadow(const DemoTerrain& terrain, float x, float z)
{
    const int col = int(std::lround(x / kTerrainCellSide)), row = int(std::lround(z / kTerrainCellSide));
    const uint8_t type = terrain.landTypes[size_t(row) * size_t(terrain.size + 1) + size_t(col)];
    const int side = 4 * terrain.levelSize;
    const bool wet = terrain.water[size_t(int(z) / kTileSize) * size_t(side) + size_t(int(x) / kTileSize)] != 0;
    return (type == kGrass || type == kFlowers) && !wet;
}

}  // namespace

bool WriteDemoGrass(const std::string& path, const DemoTerrain& terrain, uint32_t seed)
{
    const TerrainGrid grid{terrain.heights.data(), terrain.size};
    const float lake = float(kLakeSteps) * kHeightStep;
    const int tiles = terrain.size * int(kTerrainCellSide) / kTileSize;
    GrassFileContents contents;
    contents.models.emplace_back(kGrassModel);
    for (int tz = 0; tz < tiles; ++tz)
        for (int tx = 0; tx < tiles; ++tx) {
            const auto slot = uint32_t(tx + 256 * tz);
            GrassFileGroup group;
            for (uint32_t tuft = 0; tuft < kTuftsPerTile; ++tuft) {
                const float x = float(tx * kTileSize) + float(kTileSize) * Unit(seed, slot, tuft, 0);
                const float z = float(tz * kTileSize) + float(kTileSize) * Unit(seed, slot, tuft, 1);
                const float y = grid.Height(x, z);
                if (!IsMeadow(terrain, x, z) || y < lake + kAboveLake)
                    continue;
                const float yaw = 2.0f * std::numbers::pi_v<float> * Unit(seed, slot, tuft, 2);
                const float scale = kSmallest + kScaleRange * Unit(seed, slot, tuft, 3);
                group.instances.push_back({x, y, z, scale, std::sin(yaw), std::cos(yaw)});
            }
            if (group.instances.empty())
                continue;
            GrassFileTile& tile = contents.tiles.emplace_back();
            tile.slot = slot;
            tile.groups.push_back(std::move(group));
        }
    return WriteGrassFile(path.c_str(), contents);
}

}  // namespace levelgen

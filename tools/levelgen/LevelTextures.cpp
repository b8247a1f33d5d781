#include "tools/levelgen/LevelTextures.h"

#include "Core/math/CVector.h"
#include "tools/texgen/DdsWriter.h"
#include "tools/texgen/LandTextures.h"
#include "tools/texgen/TextureNoise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace levelgen {

namespace {

struct Colour {
    float r, g, b;
};
// The land types' colours in the diffuse grid, dark enough that the doubled detail textures
// (texgen/LandTextures.h) never reach the top of a channel; then the two fallbacks.
constexpr Colour kLandColours[kLandTypeCount + 2] = {
    {0.60f, 0.53f, 0.36f}, {0.30f, 0.46f, 0.20f}, {0.46f, 0.45f, 0.43f},
    {0.46f, 0.36f, 0.25f}, {0.40f, 0.44f, 0.30f}, {0.42f, 0.38f, 0.32f}, {0.50f, 0.50f, 0.50f},
    {1.0f, 1.0f, 1.0f},
};
constexpr texgen::LandDetail kLandDetails[kLandTypeCount] = {texgen::LandDetail::Sand, texgen::LandDetail::Grass,
                                                             texgen::LandDetail::Rock, texgen::LandDetail::Dirt,
                                                             texgen::LandDetail::Flowers, texgen::LandDetail::Dirt};
constexpr float kCellSize = 128.0f;
constexpr float kVertexSpacing = 8.0f;
constexpr float kAmbient = 0.35f;
constexpr float kDegrees = 0.017453292f;
// The land-type shares are averaged over a square of samples this far apart, so that a border
// between two types runs over some 16 units instead of the vertices' steps.
constexpr float kBlendSpacing = 6.0f;
constexpr uint32_t kBorderSeed = 71u, kShadeSeed = 73u;

uint32_t Pack(Colour colour)
{
    auto channel = [](float value) { return uint32_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    return 0xFF000000u | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

void AppendTexel(std::vector<uint8_t>& bytes, uint32_t texel)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(texel >> shift));
}

std::vector<uint8_t> MakePlainDds(uint32_t size, const std::vector<uint8_t>& texels)
{
    texgen::DdsLayout layout;
    layout.width = layout.height = size;
    return texgen::MakeDds(layout, texels);
}

// The share of each land type at a world point through the bilinear blend of the four vertices
// around it.
std::array<float, kLandTypeCount> VertexShares(const DemoTerrain& terrain, float x, float z)
{
    const int n = terrain.size;
    const float fx = std::clamp(x / kVertexSpacing, 0.0f, float(n)), fz = std::clamp(z / kVertexSpacing, 0.0f, float(n));
    const int x0 = std::min(int(fx), n - 1), z0 = std::min(int(fz), n - 1);
    const float tx = fx - float(x0), tz = fz - float(z0);
    std::array<float, kLandTypeCount> shares{};
    for (int dz = 0; dz < 2; ++dz)
        for (int dx = 0; dx < 2; ++dx)
            shares[terrain.landTypes[size_t(z0 + dz) * size_t(n + 1) + size_t(x0 + dx)]] +=
                (dx ? tx : 1.0f - tx) * (dz ? tz : 1.0f - tz);
    return shares;
}

// The colour of the land at a world point: the land types' shares averaged around it, their
// borders moved back and forth by noise so that they meander, and each area's colour shaded a
// little by a noise of its own.
Colour LandColourAt(const DemoTerrain& terrain, float x, float z)
{
    std::array<float, kLandTypeCount> shares{};
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) {
            const auto around = VertexShares(terrain, x + float(dx) * kBlendSpacing, z + float(dz) * kBlendSpacing);
            for (int type = 0; type < kLandTypeCount; ++type)
                shares[size_t(type)] += around[size_t(type)] / 9.0f;
        }
    const int span = int(float(terrain.levelSize) * kCellSize);
    const float wander = (texgen::Fractal(x, z, span, kBorderSeed, 32, 3) - 0.5f) * 0.5f;
    Colour sum{0.0f, 0.0f, 0.0f};
    float total = 0.0f;
    for (int type = 0; type < kLandTypeCount; ++type) {
        const float t = std::clamp((shares[size_t(type)] + wander - 0.2f) / 0.6f, 0.0f, 1.0f);
        const float weight = t * t * (3.0f - 2.0f * t);
        const Colour& c = kLandColours[type];
        sum = {sum.r + c.r * weight, sum.g + c.g * weight, sum.b + c.b * weight};
        total += weight;
    }
    if (total <= 0.0f)
        return kLandColours[kLandTypeCount];
    const float shade = (1.0f + (texgen::Fractal(x, z, span, kShadeSeed, 16, 3) - 0.5f) * 0.16f) / total;
    return {sum.r * shade, sum.g * shade, sum.b * shade};
}

}  // namespace

std::vector<uint8_t> MakeTileDds(int landType)
{
    if (landType < kLandTypeCount)
        return texgen::MakeLandDetailDds(kLandDetails[landType]);
    std::vector<uint8_t> texels;
    for (uint32_t i = 0; i < kFallbackTextureSize * kFallbackTextureSize; ++i)
        AppendTexel(texels, Pack(kLandColours[landType]));
    return MakePlainDds(kFallbackTextureSize, texels);
}

std::vector<uint8_t> MakeDiffuseDds(const DemoTerrain& terrain, int gridSize, int i, int j)
{
    const int cells = terrain.levelSize / gridSize;
    const float inset = gridSize == 1 ? 0.0f : 0.3f / (float(cells) + 0.6f);
    const float span = float(cells) * kCellSize;
    const float x0 = float(i) * span, z0 = float(j) * span;
    std::vector<uint8_t> texels;
    for (uint32_t py = 0; py < kGridTextureSize; ++py)
        for (uint32_t px = 0; px < kGridTextureSize; ++px) {
            const float u = (float(px) + 0.5f) / float(kGridTextureSize);
            const float v = (float(py) + 0.5f) / float(kGridTextureSize);
            const float x = x0 + (u - inset) * span / (1.0f - 2.0f * inset);
            const float z = z0 + (1.0f - inset - v) * span / (1.0f - 2.0f * inset);
            AppendTexel(texels, Pack(LandColourAt(terrain, x, z)));
        }
    return MakePlainDds(kGridTextureSize, texels);
}

std::vector<uint8_t> MakeLightmapDds(const DemoTerrain& terrain, const std::vector<CVector>& normals, float azimuth,
                                     const SunPhase& sun)
{
    const float elevation = sun.elevation * kDegrees, direction = azimuth * kDegrees;
    const CVector towardsSun(std::cos(elevation) * std::cos(direction), std::sin(elevation),
                             std::cos(elevation) * std::sin(direction));
    const int n = terrain.size;
    const float span = float(terrain.levelSize) * kCellSize;
    std::vector<uint8_t> texels;
    for (uint32_t py = 0; py < kLightmapTextureSize; ++py)
        for (uint32_t px = 0; px < kLightmapTextureSize; ++px) {
            const float x = (float(px) + 0.5f) / float(kLightmapTextureSize) * span;
            const float z = (1.0f - (float(py) + 0.5f) / float(kLightmapTextureSize)) * span;
            const int col = std::clamp(int(x / kVertexSpacing), 0, n), row = std::clamp(int(z / kVertexSpacing), 0, n);
            // Stored as (x, z, y): the up component is the third.
            const CVector& stored = normals[size_t(row) * size_t(n + 1) + size_t(col)];
            const CVector normal(stored.x, stored.z, stored.y);
            const float light = (kAmbient + (1.0f - kAmbient) * std::max(0.0f, normal.Dot(towardsSun))) * sun.strength;
            AppendTexel(texels, Pack({light, light, light}));
        }
    return MakePlainDds(kLightmapTextureSize, texels);
}

}  // namespace levelgen

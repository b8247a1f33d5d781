#include "tools/levelgen/LevelTextures.h"

#include "Core/math/CVector.h"
#include "tools/texgen/DdsWriter.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

struct Colour {
    float r, g, b;
};
// The land types, then the two fallbacks.
constexpr Colour kLandColours[kLandTypeCount + 2] = {
    {0.86f, 0.78f, 0.55f}, {0.33f, 0.55f, 0.22f}, {0.52f, 0.50f, 0.48f},
    {0.55f, 0.42f, 0.28f}, {0.72f, 0.45f, 0.70f}, {0.50f, 0.50f, 0.50f}, {1.0f, 1.0f, 1.0f},
};
constexpr float kCellSize = 128.0f;
constexpr float kAmbient = 0.35f;
constexpr float kDegrees = 0.017453292f;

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

// The land-type colour under a world point, blended between the four vertices around it.
Colour LandColourAt(const DemoTerrain& terrain, float x, float z)
{
    const int n = terrain.size;
    const float fx = std::clamp(x / 8.0f, 0.0f, float(n)), fz = std::clamp(z / 8.0f, 0.0f, float(n));
    const int x0 = std::min(int(fx), n - 1), z0 = std::min(int(fz), n - 1);
    const float tx = fx - float(x0), tz = fz - float(z0);
    Colour sum{0.0f, 0.0f, 0.0f};
    for (int dz = 0; dz < 2; ++dz)
        for (int dx = 0; dx < 2; ++dx) {
            const float weight = (dx ? tx : 1.0f - tx) * (dz ? tz : 1.0f - tz);
            const Colour& c = kLandColours[terrain.landTypes[size_t(z0 + dz) * size_t(n + 1) + size_t(x0 + dx)]];
            sum = {sum.r + c.r * weight, sum.g + c.g * weight, sum.b + c.b * weight};
        }
    return sum;
}

}  // namespace

std::vector<uint8_t> MakeTileDds(int landType)
{
    const Colour base = kLandColours[landType];
    std::vector<uint8_t> texels;
    for (uint32_t y = 0; y < kTileTextureSize; ++y)
        for (uint32_t x = 0; x < kTileTextureSize; ++x) {
            // A fine checker of two shades gives the detail pass something to show.
            const float shade = ((x / 4 + y / 4) % 2) ? 0.9f : 1.05f;
            AppendTexel(texels, Pack({base.r * shade, base.g * shade, base.b * shade}));
        }
    return MakePlainDds(kTileTextureSize, texels);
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
    for (uint32_t py = 0; py < kGridTextureSize; ++py)
        for (uint32_t px = 0; px < kGridTextureSize; ++px) {
            const float x = (float(px) + 0.5f) / float(kGridTextureSize) * span;
            const float z = (1.0f - (float(py) + 0.5f) / float(kGridTextureSize)) * span;
            const int col = std::clamp(int(x / 8.0f), 0, n), row = std::clamp(int(z / 8.0f), 0, n);
            // Stored as (x, z, y): the up component is the third.
            const CVector& stored = normals[size_t(row) * size_t(n + 1) + size_t(col)];
            const CVector normal(stored.x, stored.z, stored.y);
            const float light = (kAmbient + (1.0f - kAmbient) * std::max(0.0f, normal.Dot(towardsSun))) * sun.strength;
            AppendTexel(texels, Pack({light, light, light}));
        }
    return MakePlainDds(kGridTextureSize, texels);
}

}  // namespace levelgen

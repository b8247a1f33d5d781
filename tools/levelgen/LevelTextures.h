// The level's textures as uncompressed A8R8G8B8 DDS images: the land-type detail tiles (the
// patterns of texgen/LandTextures.h, 128 x 128 with their mip levels), the two fallbacks
// (32 x 32, flat), the diffuse grid (128 x 128 each, coloured by the land types around every
// texel, their borders blended and meandering, through the inverse of the landscape's diffuse
// texture transform, inset included) and one lightmap per time of day (64 x 64, inset 0) lit by
// that phase's sun.
#pragma once
#include "tools/levelgen/DemoTerrain.h"

#include <cstdint>
#include <vector>

class CVector;

namespace levelgen {

inline constexpr uint32_t kFallbackTextureSize = 32;
inline constexpr uint32_t kGridTextureSize = 128;
inline constexpr uint32_t kLightmapTextureSize = 64;

// The sun of one time of day: the elevation in degrees and the light's strength.
struct SunPhase {
    const char* name;
    float elevation;
    float strength;
};

// The tile of a land type (kLandTypeCount for the diffuse fallback, one past it for the
// lightmap fallback).
std::vector<uint8_t> MakeTileDds(int landType);
// Diffuse texture (i, j) of a grid of gridSize x gridSize over the terrain.
std::vector<uint8_t> MakeDiffuseDds(const DemoTerrain& terrain, int gridSize, int i, int j);
// The one lightmap of the map (a grid of one) for the sun at that azimuth, in degrees.
std::vector<uint8_t> MakeLightmapDds(const DemoTerrain& terrain, const std::vector<CVector>& normals, float azimuth,
                                     const SunPhase& sun);

}  // namespace levelgen

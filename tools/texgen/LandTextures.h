// The detail textures of the demo land types: tileable patterns a player recognises, made from
// deterministic noise, whose every channel averages the middle grey. The terrain's shaders
// double them over the colour of the diffuse grid, so a land type keeps the grid's colour and
// gains its grain: blades of grass, rippled sand, cracked rock, clods of dirt, a meadow with
// flowers. Each texture comes with its whole chain of mip levels, A8R8G8B8.
#pragma once
#include <cstdint>
#include <vector>

namespace texgen {

enum class LandDetail { Sand, Grass, Rock, Dirt, Flowers };

inline constexpr int kLandDetailSide = 128;

// The top level, rows from the top, 0xAARRGGBB.
std::vector<uint32_t> LandDetailTexels(LandDetail detail);
// The texture as a DDS file with every mip level.
std::vector<uint8_t> MakeLandDetailDds(LandDetail detail);

}  // namespace texgen

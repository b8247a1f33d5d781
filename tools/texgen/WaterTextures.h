// The textures of the water surface under data/textures, deterministic:
//   water_dsdt.shader, water_dsdt00..07.dds
//                 the animated bump map of the lower water shader levels: eight 64 x 64 frames
//                 at 10 frames a second of drifting ripple offsets, red along u and green along
//                 v, 128 for none;
//   fresnel.dds   64 x 4, the share of the reflection by the cosine of the view angle (u).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

inline constexpr int kWaterBumpFrames = 8;

std::vector<uint8_t> MakeWaterBumpDds(int frame);
std::vector<uint8_t> MakeFresnelDds();

// False when a file can't be written.
bool WriteWaterTextures(const std::string& dataFolder);

}  // namespace texgen

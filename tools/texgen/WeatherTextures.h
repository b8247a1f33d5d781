// The textures of the weather and the sky under data/weatherTexs, deterministic, as 32-bit TGA:
//   clouds_sunrise.tga, clouds_day.tga, clouds_sunset.tga, clouds_night.tga
//                 128 x 128, tileable grey cloud banks around the middle grey (which the sky's
//                 doubling tint leaves at the sky colour), brighter where clouds are; night has
//                 fewer clouds;
//   stars.tga     128 x 128, black with scattered white and faintly tinted stars;
//   Water.tga, WaterSm.tga
//                 64 x 64 and 32 x 32, the slopes of tileable ripples for the water surface's
//                 big and small waves: red along x and green along y, 128 flat.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

inline constexpr int kCloudsSide = 128;
inline constexpr const char* kCloudsTimes[] = {"sunrise", "day", "sunset", "night"};

// The clouds of time of day t (index into kCloudsTimes).
std::vector<uint8_t> MakeCloudsTga(int t);
std::vector<uint8_t> MakeStarsTga();
std::vector<uint8_t> MakeWaterTga(int side, uint32_t seed);

// Writes them under dataFolder/weatherTexs; false when a file can't be written.
bool WriteWeatherTextures(const std::string& dataFolder);

}  // namespace texgen

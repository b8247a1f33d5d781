// The tyre-track texture data/fx/protector.tga: 64 x 64, deterministic, tileable along v (rows).
// Dark rubber in chevron tread blocks across the track (u, columns), the grooves between them
// nearly clear and both edges fading out; the colour sits below the middle grey, which the
// track's doubling stage leaves dark on the ground.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

inline constexpr int kProtectorSide = 64;

std::vector<uint8_t> MakeProtectorTga();
// Writes it under dataFolder/fx; false when the file can't be written.
bool WriteTraceTextures(const std::string& dataFolder);

}  // namespace texgen

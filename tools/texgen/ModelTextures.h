// The textures of the demo models and of the scene's light effects, written as uncompressed
// 32-bit TGA (origin top left) and 24-bit BMP files:
//   models/demo/crate.tga, rover_a.tga, rover_b.tga, rover_wheel.tga, rover_bump.tga,
//   walker.tga, tree.tga, grass.tga, road.tga (64 x 64 patterns), models/Logos/logo0.tga ..
//   logo3.tga (32 x 32 emblems), textures/attenuation_256.tga (a radial fall-off of 256 x 256,
//   white in the centre to black at the rim) and fx/flare0.bmp .. flare5.bmp (64 x 64 radial
//   glows of six sizes).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace texgen {

// Pixels as 0xAARRGGBB, row 0 at the top.
using PixelFunction = std::function<uint32_t(int x, int y)>;
std::vector<uint8_t> MakeTga(int width, int height, const PixelFunction& pixel);
std::vector<uint8_t> MakeBmp(int width, int height, const PixelFunction& pixel);

// The grey of attenuation_256.tga at the distance from its centre in texels.
uint8_t AttenuationAt(float distance);

bool WriteModelTextures(const std::string& dataFolder);

}  // namespace texgen

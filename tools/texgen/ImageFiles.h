// Demo textures as TGA and BMP files, written through stb_image_write.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace texgen {

// Pixels as 0xAARRGGBB, row 0 at the top.
using PixelFunction = std::function<uint32_t(int x, int y)>;

// A 32-bit TGA with alpha (run-length coded, as stb writes it).
std::vector<uint8_t> MakeTga(int width, int height, const PixelFunction& pixel);
// A 24-bit BMP (the alpha is dropped).
std::vector<uint8_t> MakeBmp(int width, int height, const PixelFunction& pixel);

}  // namespace texgen

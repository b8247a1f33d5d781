// Conversion of one image between a texture format and 32-bit ARGB words (alpha in the top
// byte), for the image functions. Narrow channels widen by moving their bits to the top of the
// byte, so a set 1-bit alpha reads back as 128 and a 5-bit 31 as 248; narrowing keeps the top
// bits. DXT blocks are decoded here and compressed with stb_dxt.
#pragma once
#include "platform/d3d9gl/PixelFormat.h"

#include <cstdint>

namespace d3d9gl {

// One slice: width x height texels; the ARGB side is tightly packed. False for formats
// without a colour meaning (depth, float).
bool DecodeTexels(const PixelFormat& format, const uint8_t* source, uint32_t pitch, uint32_t width, uint32_t height,
                  uint32_t* argb);
bool EncodeTexels(const PixelFormat& format, const uint32_t* argb, uint32_t width, uint32_t height, uint8_t* destination,
                  uint32_t pitch);

}  // namespace d3d9gl

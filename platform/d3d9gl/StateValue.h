// Direct3D keeps every render, sampler and texture-stage state as one 32-bit value: a float state
// holds the bits of the float, a colour state a D3DCOLOR (A, R, G, B bytes from the top). These
// read such a value back as GL wants it.
#pragma once
#include <cstdint>
#include <cstring>

namespace d3d9gl {

inline float FloatOf(uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A D3DCOLOR as r, g, b, a in 0..1.
inline void ColorOf(uint32_t color, float rgba[4])
{
    rgba[0] = float((color >> 16) & 0xFF) / 255.0f;
    rgba[1] = float((color >> 8) & 0xFF) / 255.0f;
    rgba[2] = float(color & 0xFF) / 255.0f;
    rgba[3] = float(color >> 24) / 255.0f;
}

}  // namespace d3d9gl

// A colour of four floats, r, g, b and a, and its packed 32-bit form 0xAARRGGBB, in which custom
// skins keep their colours. Unpacking scales each byte by the float nearest 1/255; packing
// truncates each component times 255 and keeps its low 8 bits, without rounding or clamping, so
// every packed value survives unpacking and packing again, 0.5 packs to 0x7F and a component
// outside [0, 1] wraps (1.5 gives 126, -0.1 gives 231).
#pragma once
#include <cstdint>

namespace ai {

struct CColor {
    CColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    explicit CColor(uint32_t packed);

    // A component that is not a number or whose product leaves the int32 range packs as the
    // low byte of 0x80000000, that is 0.
    uint32_t GetPacked() const;

    float r;
    float g;
    float b;
    float a;
};

}  // namespace ai

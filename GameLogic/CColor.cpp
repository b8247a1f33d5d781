#include "GameLogic/CColor.h"

#include <bit>

namespace ai {

namespace {

// The float nearest 1/255.
const float kByteScale = std::bit_cast<float>(0x3B808081u);

float Unpack(uint32_t packed, int shift)
{
    return float((packed >> shift) & 0xFFu) * kByteScale;
}

// The component times 255 truncated toward zero, as a 32-bit pattern; 0x80000000 for a product
// that is not a number or lies outside the int32 range.
uint32_t Scaled(float component)
{
    const float product = component * 255.0f;
    if (!(product >= -2147483648.0f && product < 2147483648.0f))
        return 0x80000000u;
    return uint32_t(int32_t(product));
}

}  // namespace

CColor::CColor(uint32_t packed)
    : r(Unpack(packed, 16)), g(Unpack(packed, 8)), b(Unpack(packed, 0)), a(Unpack(packed, 24))
{
}

uint32_t CColor::GetPacked() const
{
    return (Scaled(a) << 24) | ((Scaled(r) & 0xFFu) << 16) | ((Scaled(g) & 0xFFu) << 8) | (Scaled(b) & 0xFFu);
}

}  // namespace ai

// Direct3D takes a float render or sampler state as the bits of the float in its 32-bit value.
#pragma once
#include <bit>
#include <cstdint>

namespace tkx {

constexpr uint32_t FloatBits(float value) { return std::bit_cast<uint32_t>(value); }

}  // namespace tkx

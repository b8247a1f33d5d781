// The index ranges the particle render classes share, made once in the device's index pool by
// the owner of the particle systems (the particles server) and given back when it goes. Each
// range holds 1,200 16-bit indices, enough for the 200 particles an instance draws at most:
// a quad range each for "Quad", "GlowQuad" and "Sprite" (quad q: 4q, 4q+1, 4q+2, 4q+2, 4q+3,
// 4q), a strip range each for "Poly" and "Poly1" (0 ... 799 in order) and a line range for
// "Rain" (0 ... 399 in order, pairs 0-1, 2-3, ...).
#pragma once
#include "dxrender9/DeviceTypes.h"

namespace tkx {

class IDevice;

enum class ParticleIndexRange { kQuad, kGlowQuad, kSprite, kPoly, kPoly1, kRain, kCount };

inline constexpr int kParticleRangeIndices = 1200;

// Takes and fills the six ranges (again after a release); false when the device gave none of
// one, and then no range is kept.
bool CreateParticleIndexRanges(IDevice& device);
void ReleaseParticleIndexRanges(IDevice& device);
// The range, or null while the ranges are not made.
const IbPoolField* GetParticleIndexRange(ParticleIndexRange range);

}  // namespace tkx

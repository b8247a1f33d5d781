// How a particle's colour and size follow the template's key tracks: key k holds the value at
// the age fraction k x 0.05. Colours work on their four bytes with integer truncation; sizes are
// linear between keys.
#pragma once
#include <cstdint>

namespace tkx {

struct Particle;

// The share of its life that the particle has lived, (lifeTotal - life) / lifeTotal; 1 for a
// particle born without life.
float GetAgeFraction(const Particle& particle);
// The colour at the age fraction. A set key is taken as it is (each byte scaled by colorScale
// with scaleColor); an unset key (0xFFFFFFFF) is interpolated between the nearest set keys and
// scaled by colorScale. Where one side has no set key the other is held; white when none is set.
uint32_t GetTrackColor(const uint32_t (&keys)[20], float ageFraction, bool scaleColor, float colorScale);
// The size at the age fraction; key 19 from the last key's age on.
float GetTrackSize(const float (&keys)[20], float ageFraction);

}  // namespace tkx

// How random ranges yield vectors, shared by emission and the attractors. Draws come from the
// particle generator axis by axis, x first, and only for axes in random mode.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/particles/ParticleTypes.h"

namespace tkx {

// Per axis: random min + (max - min) x r; sine sin(t x frequency) x min; any other mode 0.
CVector SampleCartesian(const RandomRange (&ranges)[3], float time);
// One number of a range as polar and direction sampling take it: random min + (max - min) x r,
// sine min + |sin(t x frequency)| x (max - min), any other mode 0.
float SampleMagnitude(const RandomRange& range, float time);
// Radius (x), azimuth (y) and elevation (z, both degrees): (r cos e sin a, r sin e, r cos e cos a),
// or zero when both angles are 0.
CVector SamplePolar(const RandomRange (&ranges)[3], float time);
// The x axis's number along the unit direction.
CVector SampleAlong(const RandomRange (&ranges)[3], float time, const CVector& direction);

}  // namespace tkx

// The emission law. Inside the window the count spreads emitAtPeriod particles evenly over
// emitLength; the sentinel length 0.1 emits them all at t = 0. The fraction u mixes a share of
// the window with seconds, and the last test works in 32-bit floats: both are part of the law.
#include "Engine/particles/ParticleTypes.h"

#include "Core/math/MathUtil.h"

#include <cmath>

namespace tkx {

namespace {

int CountInWindow(double t, double dt, double length, double perWindow)
{
    const double u = (t - std::trunc(t * (1.0 / length)) * length) * (1.0 / length);
    if (!(u < length))
        return 0;
    double g = std::min(dt / length, 1.0);
    if (u + g > length)
        g = length - u;
    const double spacing = length / perWindow;
    if (g > spacing)
        return std::max(TruncateToInt(g / spacing), 0);
    return std::trunc((u + g) * (1.0 / spacing)) != std::trunc(u * (1.0 / spacing)) ? 1 : 0;
}

}  // namespace

int EmitterParams::GetEmitCount(float t, float dt) const
{
    const bool burst = emitLength == kBurst;
    if (t == 0.0f && burst)
        return std::max(TruncateToInt(emitAtPeriod), 0);
    // A zero window or period would divide by zero: such a system emits nothing after t = 0.
    const bool degenerate = emitLength <= 0.0f || repeatPeriod <= 0.0f;
    if (degenerate && t != 0.0f)
        return 0;
    int count = 0;
    if (t >= 0.0f && !burst && !degenerate)
        count = CountInWindow(t, dt, emitLength, emitAtPeriod);
    if (t == 0.0f && count == 0)
        count = 1;
    const float intoPeriod = degenerate ? 0.0f : t - std::trunc(t / repeatPeriod) * repeatPeriod;
    if (t < 0.0f || intoPeriod >= emitLength)
        count = 0;
    return count;
}

}  // namespace tkx

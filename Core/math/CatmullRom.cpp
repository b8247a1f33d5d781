/*
 * Blends four keys with one set of cubic weights, so vector and scalar curves follow the same
 * timing.
 */
#include "Core/math/CatmullRom.h"

namespace {
struct Weights {
    float w0, w1, w2, w3;
};

Weights WeightsAt(float t)
{
    // The weights sum to 1; at t = 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float t2 = t * t, t3 = t2 * t;
    return {0.5f * (-t + 2.0f * t2 - t3), 0.5f * (2.0f - 5.0f * t2 + 3.0f * t3),
            0.5f * (t + 4.0f * t2 - 3.0f * t3), 0.5f * (t3 - t2)};
}
}  // namespace

CVector CatmullRom(const CVector& p0, const CVector& p1, const CVector& p2, const CVector& p3, float t)
{
    const Weights w = WeightsAt(t);
    return p0 * w.w0 + p1 * w.w1 + p2 * w.w2 + p3 * w.w3;
}

float CatmullRomScalar(float p0, float p1, float p2, float p3, float t)
{
    const Weights w = WeightsAt(t);
    return p0 * w.w0 + p1 * w.w1 + p2 * w.w2 + p3 * w.w3;
}

/*
 * Points a vector along three draws from the shared generator and sizes it with a fourth.
 */
#include "Core/math/CVector.h"

#include "Core/Random.h"

namespace {
// A draw from the game's generator in [-1, 1].
float SignedUnitDraw()
{
    return static_cast<float>(tkx::Rand()) * (1.0f / 32767.0f) * 2.0f - 1.0f;
}
}  // namespace

void CVector::SetRandom(float maximumLength)
{
    const float r1 = SignedUnitDraw();
    const float r2 = SignedUnitDraw();
    const float r3 = SignedUnitDraw();
    // The first draw goes to y and the second to x.
    Set(r2, r1, r3);
    Normalize();
    *this *= static_cast<float>(tkx::Rand()) * (1.0f / 32767.0f) * maximumLength;
}

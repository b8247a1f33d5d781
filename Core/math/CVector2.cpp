/*
 * The threshold tests the squared length, so pairs shorter than about 0.00316 collapse to (0, 0).
 */
#include "Core/math/CVector2.h"

#include "Core/math/CVector.h"

#include <cmath>

void CVector2::Normalize()
{
    const float lengthSq = x * x + y * y;
    if (lengthSq <= CVector::kZeroLengthSq) {
        x = y = 0.0f;
        return;
    }
    const float inverse = 1.0f / std::sqrt(lengthSq);
    x *= inverse;
    y *= inverse;
}

/*
 * Stateless number and rotation helpers; the integer ones widen to 64 bits before clamping, so
 * extreme input saturates instead of overflowing.
 */
#include "GameLogic/Utils.h"

#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ai {

int RoundToPositiveInt(float x)
{
    // lrintf follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
    // 4.
    return x < 1.0f ? 1 : static_cast<int>(std::lrintf(x));
}

int RoundNonNegative(float x)
{
    if (x < 0.0001f)
        return 0;
    return x < 1.0f ? 1 : static_cast<int>(std::lrintf(x));
}

int RoundUpTo5(int a)
{
    const int64_t value = a;
    // Adding 4 away from zero before the truncating division rounds outward: 11 becomes 15 / 5 * 5
    // = 15, while 10 becomes 14 / 5 * 5 = 10.
    const int64_t rounded = (a >= 0 ? value + 4 : value - 4) / 5 * 5;
    return static_cast<int>(std::clamp<int64_t>(rounded, INT_MIN, INT_MAX));
}

float GetDurabilityRatio(float current, float maximum)
{
    return maximum < 0.001f ? 0.0f : current / maximum;
}

Quaternion QuaternionFromRows(const CVector& x, const CVector& y, const CVector& z)
{
    // Starting from identity fills the matrix elements outside the three rows.
    CMatrix rows = CMatrix::Identity();
    rows.m11 = x.x, rows.m12 = x.y, rows.m13 = x.z;
    rows.m21 = y.x, rows.m22 = y.y, rows.m23 = y.z;
    rows.m31 = z.x, rows.m32 = z.y, rows.m33 = z.z;
    Quaternion rotation;
    rotation.FromMatrix(rows);
    return rotation;
}

int ParseDecimalInt(const char* text)
{
    if (!text)
        return 0;
    // strtoll saturates at its own range on overflow.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace ai

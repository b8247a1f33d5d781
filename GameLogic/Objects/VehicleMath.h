// The small figures the vehicle's drive train, steering and placement share: the sign with the
// dead zone their comparisons use, the guard added under square roots and the world's up axis.
#pragma once
#include "Core/math/CVector.h"

namespace ai::vehicle_math {

constexpr float kSignDeadZone = 0.000001f;
constexpr float kRootGuard = 1.1920929e-7f;

// -1, 0 or +1; values within the dead zone of 0 count as 0.
inline float SignOf(float value)
{
    return value > kSignDeadZone ? 1.0f : value < -kSignDeadZone ? -1.0f : 0.0f;
}

inline CVector WorldUp()
{
    return CVector(0.0f, 1.0f, 0.0f);
}

}  // namespace ai::vehicle_math

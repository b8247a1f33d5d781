// The small figures the vehicle's drive train, steering and placement share: the sign with the
// dead zone their comparisons use, the guard added under square roots, the nearness of points,
// the world's up axis and the ground-plane part of a vector.
#pragma once
#include "Core/math/CVector.h"

namespace ai::vehicle_math {

constexpr float kSignDeadZone = 0.000001f;
constexpr float kRootGuard = 1.1920929e-7f;
// Points closer than this count as one; cosines are clamped to this before acos.
constexpr float kNearPoint = 0.01f;
constexpr float kMostCosine = 0.999999f;

// -1, 0 or +1; values within the dead zone of 0 count as 0.
inline float SignOf(float value)
{
    return value > kSignDeadZone ? 1.0f : value < -kSignDeadZone ? -1.0f : 0.0f;
}

inline CVector WorldUp()
{
    return CVector(0.0f, 1.0f, 0.0f);
}

inline CVector Horizontal(const CVector& v)
{
    return CVector(v.x, 0.0f, v.z);
}

}  // namespace ai::vehicle_math

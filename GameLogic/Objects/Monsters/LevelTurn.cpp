/*
 * Turns a direction about the vertical toward another by a limited angle, working on level unit
 * vectors so that height differences play no part.
 */
#include "GameLogic/Objects/Monsters/LevelTurn.h"

#include "Core/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

// Compared with the squared sine of the angle, so directions within about 1.8 degrees of equal or
// opposite give no turn; their cross product is too short for a reliable axis.
constexpr float kLeastTurnAxis = 0.001f;
constexpr float kFlatEpsilon = 1.1920929e-7f;

}  // namespace

CVector LevelUnit(const CVector& direction)
{
    // The epsilon prevents division by zero: a vertical or zero direction gives a zero vector.
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z + kFlatEpsilon);
    return CVector(direction.x / length, 0.0f, direction.z / length);
}

bool TurnLevelToward(const CVector& current, const CVector& target, float maxAngle, CVector& turned)
{
    const CVector from = LevelUnit(current);
    const CVector to = LevelUnit(target);
    CVector axis = from.Cross(to);
    if (axis.LengthSq() < kLeastTurnAxis)
        return false;
    axis = axis * (1.0f / axis.Length());
    // Rounding can push the dot product just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(from.Dot(to), -1.0f, 1.0f));
    Quaternion turn;
    // Taking the smaller angle stops the turn at the target instead of swinging past it.
    turn.FromAxisAngle(axis, std::min(angle, maxAngle));
    turned = turn.Rotate(from);
    return true;
}

}  // namespace ai

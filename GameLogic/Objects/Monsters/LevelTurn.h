// The level turn of the crane arms: a direction turned about the vertical toward another by at
// most a step.
#pragma once
#include "Core/math/CVector.h"

namespace ai {

// The horizontal part of the direction, of unit length (a zero vector stays zero).
CVector LevelUnit(const CVector& direction);
// The level part of current turned toward the level part of target by at most maxAngle; false,
// turned untouched, when the two are parallel or opposite (no axis to turn about).
bool TurnLevelToward(const CVector& current, const CVector& target, float maxAngle, CVector& turned);

}  // namespace ai

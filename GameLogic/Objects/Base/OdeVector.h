// A vector of the physics library (three dReal: position, velocity, axis) as a CVector.
#pragma once
#include "Core/math/CVector.h"

#include <ode/ode.h>

namespace ai {

inline CVector ToVector(const dReal* v) { return {float(v[0]), float(v[1]), float(v[2])}; }

}  // namespace ai

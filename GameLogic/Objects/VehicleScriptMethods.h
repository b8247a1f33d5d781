// The script methods of class Vehicle, inherited on top of ComplexPhysicObj's: parts, role and
// size, motion, weapons, cargo, trailer, modes, speed and torque, and damage.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_vehicleScriptMethods[];

}  // namespace ai

// The script method of class Zombie (and DetonationZombie): whether it is dead.
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_zombieScriptMethods[];

}  // namespace ai

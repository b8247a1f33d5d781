// The script methods of the invincible boss's role (VehicleRoleBossToxo.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_vehicleRoleBossToxoScriptMethods[];

}  // namespace ai

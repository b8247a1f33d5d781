// The script methods of infection zones (InfectionZone.h).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

extern const ScriptMethod g_infectionZoneScriptMethods[];

}  // namespace ai

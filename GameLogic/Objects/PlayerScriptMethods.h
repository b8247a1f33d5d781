// The script methods of class Player: money and bonuses, the vehicle's health, fuel and cargo,
// quest items, the weapon groups put aside and restored, perks and charisma, the game clock's text
// and the aux gun timer's pause. Scripts call them as g_Player:Method(...).
#pragma once
#include "Core/script/ScriptMethod.h"

namespace ai {

// Ended by a record whose name is null.
extern const ScriptMethod g_playerScriptMethods[];

}  // namespace ai

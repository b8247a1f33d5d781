// The resource types that tell guns among the parts of multi-part objects: a part whose resource
// type descends from "GUN" is a gun, of which "SPECIAL_WEAPON" parts are not aimed. Looked up
// once by the game logic's start-up, after the resource types are loaded; -1 until then.
#pragma once

namespace ai {

void InitGunResourceIds();
int GetGunResourceId();
int GetSpecialWeaponResourceId();

}  // namespace ai

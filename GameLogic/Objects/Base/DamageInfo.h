// The damage record that weapons and collisions hand to Obj::TakeDamage.
#pragma once
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

struct DamageInfo {
    ObjId source = INVALID_ID;  // the object that caused the damage
    float damage = 0.0f;
};

}  // namespace ai

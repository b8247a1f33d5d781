// The damage record that weapons, blast waves and collisions hand to Obj::TakeDamage. It is
// built on the spot and passed by reference, never stored or sent; a fresh record names no
// source, deals blast damage and points up.
#pragma once
#include "Core/math/CVector.h"
#include "Core/stringtkx.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjId.h"

namespace ai {

struct DamageInfo {
    ObjId source = INVALID_ID;  // the object that caused the damage
    ObjId second = INVALID_ID;  // the object that delivered it: a shell, a blast wave, a ramming vehicle
    bool hurtsFriends = false;  // applies even when the source is friendly to the victim
    int32_t weaponPrototypeId = -1;  // the firing gun's prototype
    float damage = 0.0f;
    int32_t damageType = DT_BLAST;  // DamageType
    // 0 none; 1 or 2 the kind of the critical spot struck.
    int32_t criticalHitType = 0;
    CStr partName;  // the slot of the part hit
    CVector hitPoint {0.0f, 0.0f, 0.0f};
    CVector direction {0.0f, 1.0f, 0.0f};
    CVector secondDirection {1.0f, 0.0f, 0.0f};
    int32_t decal = -1;  // the live world's decal index, -1 for none
};

}  // namespace ai

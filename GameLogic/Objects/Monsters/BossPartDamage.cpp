// The part lookup, the shown hit and the durability loss of a boss part's damage.
#include "GameLogic/Objects/Monsters/BossPartDamage.h"

#include "Core/Log.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/Modifier.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

namespace ai {

VehiclePart* FindDamagedPart(const ComplexPhysicObj& object, const DamageInfo& damage)
{
    // Tested before the lookup so that the log tells a record without a part name from one naming
    // a part the object lacks.
    if (damage.partName.IsEmpty()) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: vehicle part with empty name damaged"));
        return nullptr;
    }
    VehiclePart* part = object.GetPartByName(damage.partName);
    if (!part)
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: unknown vehicle part damaged: '") + damage.partName + "'");
    return part;
}

// The names do not match one to one: the record's direction becomes the hit's normal, and its
// secondDirection the hit's direction. Keep this pairing when either structure changes.
void ShowPartHit(VehiclePart& part, const DamageInfo& damage)
{
    PartHit hit;
    hit.point = damage.hitPoint;
    hit.normal = damage.direction;
    hit.direction = damage.secondDirection;
    hit.damage = damage.damage;
    hit.decal = damage.decal;
    part.ProcessHit(hit);
}

// The amount is passed as a positive number because MO_SUB does the subtraction: damage of 30
// takes 30 off. The sender is set before the push so that the part can tell who caused the loss.
void SubtractPartDurability(VehiclePart& part, const DamageInfo& damage)
{
    Modifier modifier;
    modifier.Init("dur", MO_SUB, tkx::AIParam(damage.damage));
    modifier.SetSenderId(damage.source);
    part.PushModifier(modifier);
}

}  // namespace ai

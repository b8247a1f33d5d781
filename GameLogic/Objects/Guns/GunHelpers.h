// The handling of all the guns of a multi-part object at once (a vehicle, a boss, a gun mount),
// over its Gun and CompoundGun parts; other parts are skipped. The reach of its weapons (a
// vehicle's scaled by its role's FiringRangeCoeff and the global VehicleAIFiringRangeMult),
// aiming every gun but the special weapons at a point, firing or holding every gun at a target
// (an AI vehicle in a smoke screen holds; a plain gun fires only with a clear line to the point
// past the target's own parts and once aimed), and the attack step that roles and bursts run
// every frame: aim and fire at a living target's aim point within reach, otherwise hold.
//
// The game logic installs the one instance as the objects' gun-helper service (ObjServices.h).
#pragma once
#include "Core/math/CVector.h"
#include "GameLogic/Objects/Base/ObjServices.h"

namespace ai {

class ComplexPhysicObj;
class Obj;

class GunHelpers final : public IGunHelpers {
public:
    void AttackTarget(ComplexPhysicObj* object, bool fire, float dt, Obj* target, float tolerance) override;
    void FireGuns(ComplexPhysicObj* object, bool fire, const CVector& point, Obj* target, float tolerance) override;

    // The longest firing range among the parts, special weapons included; a compound gun counts
    // its first sub-gun's (0 without one).
    static float GetMaxFiringRange(const ComplexPhysicObj& object);
    static void AimGuns(ComplexPhysicObj& object, const CVector& point, float dt);

    static GunHelpers& Instance();
};

}  // namespace ai

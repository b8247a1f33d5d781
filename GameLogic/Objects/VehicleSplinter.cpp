/*
 * Registers the splinter's class record and lets its prototype build instances; each update runs
 * the dummy object's own update first, then advances the body's fade by the same time step.
 */
#include "GameLogic/Objects/VehicleSplinter.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {

tkx::Class VehicleSplinter::s_class = {"VehicleSplinter", sizeof(VehicleSplinter), &CannotCreateDirectly,
                                       &DummyObject::StaticClass};

Obj* VehicleSplinterPrototypeInfo::CreateObject() const
{
    return new VehicleSplinter(this);
}

void VehicleSplinter::Update(float dt, int updateKind)
{
    DummyObject::Update(dt, updateKind);
    GetPhysicBody()->UpdateFading(dt);
}

}  // namespace ai

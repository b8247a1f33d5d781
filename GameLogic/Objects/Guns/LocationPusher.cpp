// LocationPusher: its record and the drop of a temporary location behind the vehicle.
#include "GameLogic/Objects/Guns/LocationPusher.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Guns/LocationPusherPrototypeInfo.h"
#include "GameLogic/Objects/TemporaryLocation.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

tkx::Class LocationPusher::s_class = {"LocationPusher", sizeof(LocationPusher), &CannotCreateDirectly,
                                      &Gun::StaticClass};

Obj* LocationPusherPrototypeInfo::CreateObject() const
{
    return new LocationPusher(this);
}

LocationPusher::LocationPusher(const LocationPusherPrototypeInfo* prototype) : Gun(prototype) {}

void LocationPusher::Fire()
{
    // Counted before the location is made, so the shot is spent even if no object comes back.
    CountShot();
    auto* location = static_cast<TemporaryLocation*>(CreateShellObject(TemporaryLocation::StaticClass()));
    if (!location)
        return;
    PhysicObj* owner = GetOwner();
    if (owner && owner->IsKindOf(Vehicle::StaticClass())) {
        const auto* vehicle = static_cast<const Vehicle*>(owner);
        // Half the vehicle's length plus the location's radius puts the circle's edge at the rear,
        // and the gap moves it clear. A length of 6 and a radius of 4 give 7 plus kGapBehind,
        // measured from the vehicle's position.
        const float distance = 0.5f * vehicle->GetSize().z + location->GetRadius() + kGapBehind;
        location->SetPosition(vehicle->GetPosition() - vehicle->GetDirection() * distance);
        location->SetRotation(vehicle->GetRotation());
    } else {
        // With no vehicle to stay behind, the location lands at the gun itself and keeps its own
        // rotation.
        location->SetPosition(GetGeomPosition());
    }
    // Comes last, once the location has its final place.
    location->PlayEffect();
}

}  // namespace ai

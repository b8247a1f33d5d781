// MinePusher: its record and the mine laid behind the vehicle.
#include "GameLogic/Objects/Guns/MinePusher.h"

#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Guns/Mine.h"
#include "GameLogic/Objects/Guns/MinePusherPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {

// Lays one mine for each call of Fire, which takes its side from the owner and its place from the
// vehicle, or from the fire point when there is none. The shot is counted even when no mine can be
// made.
tkx::Class MinePusher::s_class = {"MinePusher", sizeof(MinePusher), &CannotCreateDirectly, &Gun::StaticClass};

Obj* MinePusherPrototypeInfo::CreateObject() const
{
    return new MinePusher(this);
}

MinePusher::MinePusher(const MinePusherPrototypeInfo* prototype) : Gun(prototype) {}

void MinePusher::Fire()
{
    CountShot();
    auto* mine = static_cast<Mine*>(CreateShell(Mine::StaticClass()));
    if (!mine)
        return;
    PhysicObj* owner = GetOwner();
    if (owner)
        mine->SetBelong(owner->GetBelong());
    if (owner && owner->IsKindOf(Vehicle::StaticClass())) {
        const auto* vehicle = static_cast<const Vehicle*>(owner);
        // A vehicle 6 long gets its mine 0.5 * 6 + 1 = 4 behind its origin.
        const float distance = 0.5f * vehicle->GetSize().z + kGapBehind;
        mine->SetPosition(vehicle->GetPosition() - vehicle->GetDirection() * distance);
    } else {
        mine->SetPosition(GetFirePoint());
    }
    mine->SetDirection(GetFireDirection());
    // Reads back the direction set just above, so this order matters.
    mine->SetInitialDirection(mine->GetDirection());
    mine->SetInitialVelocity(CVector(0.0f, 0.0f, 0.0f));
}

}  // namespace ai

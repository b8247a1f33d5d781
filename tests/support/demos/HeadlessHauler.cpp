/*
 * Makes a vehicle standing on the ground and mounts guns on it by prototype name. Objects live in
 * the shared object container, so the prototypes must be loaded and the container in use before
 * these are called. Each function gives null when a step fails.
 */
#include "support/demos/HeadlessHauler.h"

#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/GunPrototypeInfo.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"
#include "support/TestLauncher.h"

namespace testsupport {

ai::Vehicle* NewDemoHauler(const CVector& spot, float ground)
{
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
    auto* vehicle = dynamic_cast<ai::Vehicle*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "Hauler", ai::INVALID_ID, 1)));
    // The height below is worked out from wheel 0, so a vehicle without it is no use here.
    if (!vehicle || !vehicle->GetWheel(0))
        return nullptr;
    // The wheel's lowest point relative to the vehicle. With a rest offset of -0.5 and a radius of
    // 0.5 it is -1, so on ground at 10 the vehicle is raised to 11, plus the spot's own y.
    const float lowest = vehicle->GetWheel(0)->GetRestOffset().y - vehicle->GetWheel(0)->GetRadius();
    vehicle->SetPosition(spot + CVector(0.0f, ground - lowest, 0.0f));
    return vehicle;
}

test::TestLauncher* MountDemoGun(ai::Vehicle& vehicle, const char* prototype, const char* slot)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const int id = prototypes->FindPrototypeId(prototype);
    const auto* record = dynamic_cast<const ai::GunPrototypeInfo*>(prototypes->GetPrototypeInfo(id));
    if (!record)
        return nullptr;
    auto* gun = new test::TestLauncher(record);
    // The gun is still ours when the container gives it no id, so it is deleted here.
    if (ai::theObjects->AddObject(gun) == ai::INVALID_ID) {
        delete gun;
        return nullptr;
    }
    gun->BuildIfNeeded();
    gun->PostBuildIfNeeded();
    vehicle.SetPart(CStr(slot), gun, false);
    // SetPart's effect is checked by looking in the slot: a gun that did not get there is reported
    // as null.
    return vehicle.FindPart(CStr(slot)) == gun ? gun : nullptr;
}

ai::Gun* MountGameGun(ai::Vehicle& vehicle, const char* prototype, const char* slot)
{
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const int id = prototypes->FindPrototypeId(prototype);
    // Checked before anything is made, since the casts to a vehicle part and a gun below are
    // unchecked.
    if (!dynamic_cast<const ai::GunPrototypeInfo*>(prototypes->GetPrototypeInfo(id)))
        return nullptr;
    ai::Obj* gun = ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, -1));
    if (!gun)
        return nullptr;
    vehicle.SetPart(CStr(slot), static_cast<ai::VehiclePart*>(gun), false);
    return vehicle.FindPart(CStr(slot)) == gun ? static_cast<ai::Gun*>(gun) : nullptr;
}

}  // namespace testsupport

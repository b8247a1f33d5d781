// The point at which others shoot at a vehicle, and the recollection of the player's vehicle that
// lets them aim at where it was a moment ago.
#include "Core/Random.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehicleRecollection.h"

namespace ai {

namespace {

constexpr const char* kRecollectionPrototype = "vehicleRecollection";

// Gives null for INVALID_ID, for a missing object container, for an id that finds no object and
// for an object of another class, so callers need only one null check.
VehicleRecollection* RecollectionOf(ObjId id)
{
    Obj* obj = id != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
    return obj && obj->IsKindOf(VehicleRecollection::StaticClass()) ? static_cast<VehicleRecollection*>(obj) : nullptr;
}

}  // namespace

// With a recollection, a random moment between 0 and seconds is drawn for each call: for 2.0, one
// call may ask for 0.4 and the next for 1.7, so the aim scatters along the recent path. Without
// one, the present position is returned.
CVector Vehicle::GetAimPoint(float seconds) const
{
    if (const VehicleRecollection* recollection = RecollectionOf(m_combat.recollectionId))
        return recollection->GetPositionAt(tkx::RandomInRange(0.0f, seconds));
    CVector point;
    GetPositionOut(point);
    return point;
}

void Vehicle::UpdateRecollection()
{
    if (!IsPlayerVehicle() || IsLiveNetworkGame()) {
        if (m_combat.recollectionId == INVALID_ID)
            return;
        if (VehicleRecollection* recollection = RecollectionOf(m_combat.recollectionId))
            recollection->Remove();
        m_combat.recollectionId = INVALID_ID;
        return;
    }
    // Build calls this each time it runs, so an id already held must not lead to a second
    // recollection.
    if (m_combat.recollectionId != INVALID_ID || !theObjects)
        return;
    const PrototypeManager* prototypes = GetPrototypeManager();
    const int prototype = prototypes ? prototypes->FindPrototypeId(CStr(kRecollectionPrototype)) : -1;
    if (prototype < 0)
        return;
    // The id is looked up again, so nothing is attached unless a recollection was really created.
    m_combat.recollectionId = theObjects->CreateNewObject(prototype, "", INVALID_ID, GetBelong());
    if (VehicleRecollection* recollection = RecollectionOf(m_combat.recollectionId))
        recollection->Attach(*this);
}

}  // namespace ai

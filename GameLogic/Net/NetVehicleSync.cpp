// Gathering a vehicle's update and applying one.
#include "GameLogic/Net/NetVehicleSync.h"

#include "Core/Assert.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace {

// Moves vehicle state between live objects and update records. On the way out, FillVehicleUpdate
// first limits the vehicle itself and then quantises what it reads; on the way in,
// ApplyVehicleUpdate turns the record back into wire bytes and lets UnpackVehicleUpdate decode
// them, so the checks on gear and gun index happen there. Both directions share the lists from
// MakeNetGunSlotPrototypes: a gun travels as its position in its slot's list, so sender and
// receiver need the same lists in the same order.
const CVector kZero(0.0f, 0.0f, 0.0f);

bool TooFast(const CVector& velocity)
{
    return velocity.Length() > kNetMaxVehicleVelocity;
}

// Keeps the direction: a point of length 65532 is scaled by about 0.5. The tiny term under the
// root does not matter at such lengths.
CVector LimitedAimPoint(const CVector& point)
{
    if (point.Length() <= kNetMaxAimPointLength)
        return point;
    return point * (kNetMaxAimPointLength / std::sqrt(point.LengthSq() + std::ldexp(1.0f, -23)));
}

void FillGun(ai::Vehicle& vehicle, const CStr& slot, const std::vector<int32_t>& list, uint16_t* angles,
             NetPacketUpdateVehicle::Gun& record)
{
    ai::VehiclePart* part = slot.IsEmpty() ? nullptr : vehicle.GetPartByName(slot);
    if (!part) {
        record.index = kNoGunIndex;
        return;
    }
    // With a list of 40, 52, 61, a part of prototype 52 is sent as index 1.
    const auto it = std::find(list.begin(), list.end(), part->GetPrototypeId());
    record.index = Assert(it != list.end(), "it != protosNames.end()") ? static_cast<uint8_t>(it - list.begin())
                                                                         : kNoGunIndex;
    // A part that is no gun still reports its index, but leaves the angles and charge fields as
    // the record had them.
    if (!part->IsKindOf(ai::Gun::StaticClass()))
        return;
    const ai::Gun* gun = static_cast<const ai::Gun*>(part);
    float yaw = 0.0f, pitch = 0.0f;
    gun->GetAngles(yaw, pitch);
    angles[0] = EncodeAngle16(yaw);
    angles[1] = EncodeAngle16(pitch);
    record.chargeState = static_cast<uint8_t>(gun->GetChargeState());
    // Clamped before the cast: 300 shells go out as 255, where the bare cast would give 44.
    record.shellsInCharge = static_cast<uint8_t>(std::min<uint32_t>(gun->GetShellsInCurrentCharge(), 255));
}

}  // namespace

NetGunSlotPrototypes MakeNetGunSlotPrototypes(const ai::MultiplayerType& type, const ai::PrototypeManager& prototypes)
{
    NetGunSlotPrototypes guns;
    // A name without a prototype keeps its place in the list, so that the indices after it do not
    // shift.
    for (int i = 0; i < ai::kNetGunSlots; ++i)
        for (const CStr& name : type.GetGunSlotPrototypes(i))
            guns[i].push_back(prototypes.FindPrototypeId(name));
    return guns;
}

void FillVehicleUpdate(ai::Vehicle& vehicle, uint32_t time, const ai::MultiplayerType& type,
                       const NetGunSlotPrototypes& guns, NetPacketUpdateVehicle& update)
{
    update.time = time;
    update.vehicleServerId = static_cast<uint32_t>(vehicle.GetServerId());
    update.position = NetVector(vehicle.GetPosition());
    update.rotation = NetQuaternion(vehicle.GetRotation());
    update.controlFlags = static_cast<uint8_t>(vehicle.GetControlFlags());
    // The vehicle is changed before its velocities are read below, so the report matches what the
    // sender goes on simulating.
    if (TooFast(vehicle.GetLinearVelocity()))
        vehicle.SetLinearVelocity(kZero);
    if (TooFast(vehicle.GetAngularVelocity()))
        vehicle.ai::PhysicObj::SetAngularVelocity(kZero);
    update.linearVelocity = NetVector(vehicle.GetLinearVelocity());
    update.angularVelocity = NetVector(vehicle.GetAngularVelocity());
    update.gear = static_cast<uint8_t>(vehicle.GetCurrentGear() & 0x0F);
    update.aimPoint = NetVector(LimitedAimPoint(vehicle.GetAimPointRef()));
    for (int i = 0; i < ai::kNetGunSlots; ++i)
        FillGun(vehicle, type.GetGunSlotName(i), guns[i], &update.gunAngles[2 * i], update.guns[i]);
    for (size_t j = 0; j < update.wheelOffsets.size(); ++j) {
        float travel = 0.0f;
        if (vehicle.GetNetWheelTravel(j, travel))
            update.wheelOffsets[j] = EncodeUnit16(travel);
    }
}

void ApplyVehicleUpdate(const NetPacketUpdateVehicle& update, const NetGunSlotPrototypes& guns)
{
    ai::Obj* obj = ai::theObjects ? ai::theObjects->GetServerObjects().Get(static_cast<ai::ObjId>(update.vehicleServerId))
                                  : nullptr;
    if (!obj || !obj->IsKindOf(ai::Vehicle::StaticClass()))
        return;
    // A fresh snapshot, so a gear or gun index that unpacking refuses leaves the snapshot's
    // default.
    ai::VehicleNetState state;
    UnpackVehicleUpdate(update.Write(), guns, state);
    static_cast<ai::Vehicle*>(obj)->ApplyNetState(state);
}

}  // namespace tkx

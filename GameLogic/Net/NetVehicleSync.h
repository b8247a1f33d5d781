// A vehicle's state gathered into an update record and set from one. The senders gather each
// vehicle they report (FillVehicleUpdate); a teleport and a client's own vehicle take a received
// update at once (ApplyVehicleUpdate), where other vehicles follow the interpolation queue.
// The gun slots and their lists are those of the current multiplayer type.
#pragma once
#include "GameLogic/Net/NetVehicleUpdate.h"

namespace ai {
class PrototypeManager;
class Vehicle;
struct MultiplayerType;
}  // namespace ai

namespace tkx {

// Longer velocities are zeroed on the vehicle before it is reported.
constexpr float kNetMaxVehicleVelocity = 100.0f;
// Longer aim points are scaled down to this length.
constexpr float kNetMaxAimPointLength = 32766.0f;

// For each slot of the type, the prototype ids of its gun list (-1 for a name no prototype has).
NetGunSlotPrototypes MakeNetGunSlotPrototypes(const ai::MultiplayerType& type, const ai::PrototypeManager& prototypes);

// Writes the vehicle's state into update, stamped with time (the engine timer's milliseconds plus
// the clock offset); the header bytes are the caller's. A gun missing from its slot's list asserts
// and is sent as no gun; an empty slot sends no gun and keeps the slot's other fields, an absent
// wheel its offset, and the gear byte its teleport bit.
void FillVehicleUpdate(ai::Vehicle& vehicle, uint32_t time, const ai::MultiplayerType& type,
                       const NetGunSlotPrototypes& guns, NetPacketUpdateVehicle& update);

// Sets the state of the vehicle the update names (Vehicle::ApplyNetState); nothing when no vehicle
// has that server id.
void ApplyVehicleUpdate(const NetPacketUpdateVehicle& update, const NetGunSlotPrototypes& guns);

}  // namespace tkx

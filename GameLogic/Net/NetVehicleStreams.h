// What a sender of vehicle states remembers per receiver: the last update it sent (or received)
// for each vehicle, the base of the next delta. A vehicle goes in full to a receiver that has no
// base for it and as a delta afterwards; a vehicle that stops taking part leaves the receiver's
// memory, so that it goes in full again when it comes back.
#pragma once
#include "GameLogic/Net/NetVehicleUpdate.h"
#include "GameLogic/Objects/Base/ObjId.h"

#include <map>
#include <vector>

namespace tkx {

// By vehicle server id.
using NetVehicleBases = std::map<ai::ObjId, NetVehicleUpdate>;
// By the receiving (or, for received states, the holding) player's server id.
using NetVehicleMemory = std::map<ai::ObjId, NetVehicleBases>;

// The packet that carries the vehicle's state to a receiver with these bases: the full update
// without a base, else its delta under deltaCommand. The state becomes the base.
NetPacketBytes BuildVehicleStatePacket(NetVehicleBases& bases, ai::ObjId vehicle, const NetVehicleUpdate& state,
                                       uint8_t deltaCommand);

// One receiver's batch, in vehicle-id order: first a delta for each remembered vehicle that has a
// state in this update (the others are forgotten), then the full update of each new vehicle but
// the receiver's own.
std::vector<NetPacketBytes> BuildVehicleBatch(NetVehicleBases& bases, const NetVehicleBases& states, ai::ObjId own,
                                              uint8_t deltaCommand);

// A teleported vehicle's update (without the teleport flag) becomes its base for every receiver
// but its owner (for all of them when it has none), so that the next deltas build on it.
void RebaseTeleportedVehicle(NetVehicleMemory& memory, ai::ObjId ownerPlayer, ai::ObjId vehicle,
                             const NetVehicleUpdate& state);

}  // namespace tkx

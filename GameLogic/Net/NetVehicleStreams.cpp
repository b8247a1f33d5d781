// The per-receiver memory of vehicle states and the packets it chooses.
#include "GameLogic/Net/NetVehicleStreams.h"

namespace tkx {

// Sends a receiver the full state of a vehicle it has no base for, and otherwise a delta against
// the base, the state last recorded for it. Each delta is built before the base is replaced,
// because the next one must start from the state just packed.
NetPacketBytes BuildVehicleStatePacket(NetVehicleBases& bases, ai::ObjId vehicle, const NetVehicleUpdate& state,
                                       uint8_t deltaCommand)
{
    const auto [base, isNew] = bases.try_emplace(vehicle, state);
    if (isNew)
        return NetPacketBytes(state.begin(), state.end());
    NetPacketBytes packet = BuildVehicleDeltaPacket(base->second, state, deltaCommand);
    base->second = state;
    return packet;
}

std::vector<NetPacketBytes> BuildVehicleBatch(NetVehicleBases& bases, const NetVehicleBases& states, ai::ObjId own,
                                              uint8_t deltaCommand)
{
    std::vector<NetPacketBytes> batch;
    for (auto base = bases.begin(); base != bases.end();) {
        const auto state = states.find(base->first);
        // Dropping the base means that a vehicle which returns later is sent in full again. The
        // iterator from erase already points to the next entry, hence no increment.
        if (state == states.end()) {
            base = bases.erase(base);
            continue;
        }
        batch.push_back(BuildVehicleDeltaPacket(base->second, state->second, deltaCommand));
        base->second = state->second;
        ++base;
    }
    // Running after the deltas keeps a newly added vehicle from also getting a delta in the same
    // batch.
    for (const auto& [vehicle, state] : states)
        if (vehicle != own && bases.try_emplace(vehicle, state).second)
            batch.emplace_back(state.begin(), state.end());
    return batch;
}

void RebaseTeleportedVehicle(NetVehicleMemory& memory, ai::ObjId ownerPlayer, ai::ObjId vehicle,
                             const NetVehicleUpdate& state)
{
    for (auto& [player, bases] : memory)
        if (player != ownerPlayer)
            bases[vehicle] = state;
}

}  // namespace tkx

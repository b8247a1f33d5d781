// The client's mirror of the server's objects: deleted ones removed at once (the local player
// never), and a vehicle's state of parts, health and broken wheels. Every id and field a server
// sends is checked before an object is changed; the makes are NetworkCreateHandlers.cpp's.
#include "GameLogic/Net/Network.h"

#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"

#include <algorithm>
#include <cmath>

namespace ai {

// Applies the server's deletions and vehicle states to the client's own copies, which are looked
// up by server id. Packets that fail a check are reported through ReportRefusal, while an id that
// matches no object is passed over in silence. A vehicle's state is checked as a whole before its
// first value is written, so a refused packet leaves the vehicle as it was.
void Network::OnServerDeleteObject(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto remove = tkx::NetPacketDeleteObject::Read(packet);
    if (!remove || !theObjects)
        return;
    const auto serverId = static_cast<ObjId>(remove->serverId);
    Player* local = network.LocalPlayer();
    if (local && local->GetServerId() == serverId) {
        network.ReportRefusal(CStr("delete packet names the local player ") + CStr(serverId) + ": refused",
                              connection);
        return;
    }
    if (Obj* obj = theObjects->GetServerObjects().Get(serverId)) {
        // Copied before Remove, because the name is still needed afterwards to take the object out
        // of the name table.
        const CStr name = obj->GetName();
        obj->Remove();
        if (!name.IsEmpty())
            theObjects->EraseObjFullName(name);
        theObjects->ApplyPendingChanges();
        // Marked objects are destroyed at once unless a deletion is already running, so that one
        // pass does not start inside another.
        if (!theObjects->IsDeleting())
            theObjects->DeleteMarkedObjects();
    }
    // Runs even if no object had the id, so a state stored for it is dropped too.
    if (local)
        network.m_vehicleStates[local->GetServerId()].erase(serverId);
}

void Network::OnServerInitVehicle(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto init = tkx::NetPacketInitVehicle::Read(packet);
    if (!init) {
        network.ReportRefusal("init-vehicle packet with more parts than it holds ignored", connection);
        return;
    }
    Obj* obj = theObjects ? theObjects->GetServerObjects().Get(static_cast<ObjId>(init->vehicleServerId)) : nullptr;
    auto* vehicle = dynamic_cast<Vehicle*>(obj);
    if (!vehicle)
        return;
    // One infinite or NaN value, in the chassis or in any part, refuses the whole packet.
    bool finite = std::isfinite(init->chassisHealth);
    for (int i = 0; i < init->numParts; ++i)
        finite = finite && std::isfinite(init->parts[i].durability);
    if (!finite) {
        network.ReportRefusal("init-vehicle packet with a value that is no number ignored", connection);
        return;
    }
    // Any bit left after the shift names a wheel the vehicle lacks. With 4 wheels, 0x0A >> 4 is 0
    // and passes, while 0x12 >> 4 is 1 and is refused. With 8 or more wheels every byte passes.
    if ((init->brokenWheels >> std::min(vehicle->GetNumWheels(), 8)) != 0) {
        network.ReportRefusal(CStr("init-vehicle packet breaks a wheel that ") + vehicle->GetName() + " lacks",
                              connection);
        return;
    }
    // A different count is reported but does not stop the update: parts are matched by slot hash,
    // those not named keep their durability, and unknown hashes are skipped.
    if (init->numParts != static_cast<int>(vehicle->GetParts().size()))
        network.ReportRefusal(CStr("init-vehicle packet names ") + CStr(int(init->numParts)) + " parts of " +
                                  vehicle->GetName() + ", which has " + CStr(int(vehicle->GetParts().size())),
                              connection);
    for (int i = 0; i < init->numParts; ++i)
        if (VehiclePart* part = vehicle->GetPartByNameHash(init->parts[i].slotHash))
            part->GetDurability().Value().Set(init->parts[i].durability);
    vehicle->GetHealthValue().Value().Set(init->chassisHealth);
    // A set bit breaks its wheel; a clear bit leaves the wheel as it is and does not repair it.
    for (int j = 0; j < vehicle->GetNumWheels() && j < 8; ++j)
        if (init->brokenWheels & (1u << j))
            if (Wheel* wheel = vehicle->GetWheel(j))
                wheel->Break();
}

}  // namespace ai

// The client's mirror of the server's objects: objects and players made with their server ids,
// deleted ones removed at once, and the players' vehicle skins. Every id, prototype and field a
// server sends is checked before an object is made or changed.
#include "GameLogic/Net/Network.h"

#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetReport.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Wheel.h"

#include <algorithm>

#include <cmath>
#include <optional>

namespace ai {

namespace {

platform::CodePageInfo ReplicationCodePage()
{
    return tkx::APP0 ? tkx::APP0->GetCodePageInfo() : platform::CodePageInfo{};
}

// The prototype a create packet may name for its kind: an existing one of the class the kind
// makes; else an error line and nothing.
const PrototypeInfo* CreatablePrototype(uint32_t prototype, tkx::Class* kindClass)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* info = prototypes && prototype < static_cast<uint32_t>(prototypes->GetCount())
                                    ? prototypes->GetPrototypeInfo(static_cast<int>(prototype))
                                    : nullptr;
    if (!info || (kindClass && !info->IsKindOf(kindClass))) {
        NetReportError(CStr("create packet names prototype ") + CStr(prototype) + ", which it cannot make");
        return nullptr;
    }
    return info;
}

// Makes the object the opening fields describe, under its server id and with its parent; null
// (with an error line) for a used server id.
Obj* CreateReplicatedObject(const tkx::NetObjectFields& fields)
{
    const auto serverId = static_cast<ObjId>(fields.serverId);
    if (!theObjects->GetServerObjects().CanAddAt(serverId)) {
        NetReportError(CStr("create packet names server id ") + CStr(serverId) + ", which is not free");
        return nullptr;
    }
    Obj* made = theObjects->GetEntityByObjId(theObjects->CreateNewObject(static_cast<int>(fields.prototypeIndex),
                                                                         fields.name.c_str(), INVALID_ID, -1));
    if (!made)
        return nullptr;
    theObjects->SetObjName(made->GetId(), fields.name);
    made->SetBelong(FromNetBelong(fields.netBelong));
    if (Obj* parent = theObjects->GetServerObjects().Get(static_cast<ObjId>(fields.parentServerId))) {
        parent->AddChild(made);
        if (made->IsKindOf(Vehicle::StaticClass()) &&
            (parent->IsKindOf(Player::StaticClass()) || parent->IsKindOf(BotPlayer::StaticClass())))
            theObjects->SetObjFullName(made->GetName(), parent->GetDisplayName());
    }
    theObjects->AddServerObject(made, serverId);
    return made;
}

}  // namespace

void Network::OnServerCreateObject(Network& network, std::span<const uint8_t> packet, int)
{
    if (!theObjects || packet.empty())
        return;
    switch (packet[0]) {
    case tkx::PACKET_CREATE_OBJECT:
        if (const auto create = tkx::NetPacketCreateObject::Read(packet))
            if (CreatablePrototype(create->object.prototypeIndex, nullptr))
                CreateReplicatedObject(create->object);
        return;
    case tkx::PACKET_CREATE_PHYSIC_OBJECT: {
        const auto create = tkx::NetPacketCreatePhysicObject::Read(packet);
        if (!create || !CreatablePrototype(create->object.prototypeIndex, PhysicObj::StaticClass()))
            return;
        if (auto* made = dynamic_cast<PhysicObj*>(CreateReplicatedObject(create->object))) {
            made->SetPosition(create->position.ToVector());
            made->SetRotation(create->rotation.ToQuaternion());
        }
        return;
    }
    case tkx::PACKET_CREATE_PLAYER: {
        const auto create = tkx::NetPacketCreatePlayer::Read(packet, ReplicationCodePage());
        if (!create || !CreatablePrototype(create->object.prototypeIndex, Player::StaticClass()))
            return;
        auto* player = dynamic_cast<Player*>(CreateReplicatedObject(create->object));
        if (!player)
            return;
        player->SetNetName(create->playerName);
        theObjects->SetObjFullName(player->GetName(), create->playerName);
        if (create->logo < network.m_skinCount)
            player->SetLogo(create->logo);
        return;
    }
    default:
        NetReportError(CStr("create packet of kind ") + CStr(unsigned(packet[0])) + " is not taken");
    }
}

void Network::OnServerDeleteObject(Network& network, std::span<const uint8_t> packet, int)
{
    const auto remove = tkx::NetPacketDeleteObject::Read(packet);
    if (!remove || !theObjects)
        return;
    const auto serverId = static_cast<ObjId>(remove->serverId);
    Player* local = network.LocalPlayer();
    if (local && local->GetServerId() == serverId) {
        NetReportError(CStr("delete packet names the local player ") + CStr(serverId) + ": refused");
        return;
    }
    if (Obj* obj = theObjects->GetServerObjects().Get(serverId)) {
        const CStr name = obj->GetName();
        obj->Remove();
        if (!name.IsEmpty())
            theObjects->EraseObjFullName(name);
        theObjects->ApplyPendingChanges();
        if (!theObjects->IsDeleting())
            theObjects->DeleteMarkedObjects();
    }
    if (local)
        network.m_vehicleStates[local->GetServerId()].erase(serverId);
}

void Network::OnServerInitVehicle(Network&, std::span<const uint8_t> packet, int)
{
    const auto init = tkx::NetPacketInitVehicle::Read(packet);
    if (!init) {
        NetReportError("init-vehicle packet with more parts than it holds ignored");
        return;
    }
    Obj* obj = theObjects ? theObjects->GetServerObjects().Get(static_cast<ObjId>(init->vehicleServerId)) : nullptr;
    auto* vehicle = dynamic_cast<Vehicle*>(obj);
    if (!vehicle)
        return;
    bool finite = std::isfinite(init->chassisHealth);
    for (int i = 0; i < init->numParts; ++i)
        finite = finite && std::isfinite(init->parts[i].durability);
    if (!finite) {
        NetReportError("init-vehicle packet with a value that is no number ignored");
        return;
    }
    if ((init->brokenWheels >> std::min(vehicle->GetNumWheels(), 8)) != 0) {
        NetReportError(CStr("init-vehicle packet breaks a wheel that ") + vehicle->GetName() + " lacks");
        return;
    }
    if (init->numParts != static_cast<int>(vehicle->GetParts().size()))
        NetReportError(CStr("init-vehicle packet names ") + CStr(int(init->numParts)) + " parts of " +
                       vehicle->GetName() + ", which has " + CStr(int(vehicle->GetParts().size())));
    for (int i = 0; i < init->numParts; ++i)
        if (VehiclePart* part = vehicle->GetPartByNameHash(init->parts[i].slotHash))
            part->GetDurability().Value().Set(init->parts[i].durability);
    vehicle->GetHealthValue().Value().Set(init->chassisHealth);
    for (int j = 0; j < vehicle->GetNumWheels() && j < 8; ++j)
        if (init->brokenWheels & (1u << j))
            if (Wheel* wheel = vehicle->GetWheel(j))
                wheel->Break();
}

void Network::OnServerVehicleSkin(Network&, std::span<const uint8_t> packet, int)
{
    const auto skin = tkx::NetPacketChangeVehicleSkin::Read(packet);
    auto* player = skin && theObjects ? dynamic_cast<Player*>(theObjects->GetServerObjects().Get(
                                            static_cast<ObjId>(skin->playerServerId)))
                                      : nullptr;
    if (player)
        player->SetCustomSkin(skin->maskIndex, skin->colors[0], skin->colors[1], skin->colors[2]);
}

}  // namespace ai

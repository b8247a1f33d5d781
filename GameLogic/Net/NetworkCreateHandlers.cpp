// The client's makes of what the server announces: objects under their server ids (plain,
// physical, scene-node, dummy objects with their model and scale, players with their names and
// logos) and effect nodes. A server is a peer too: every id, prototype, model name, scale and
// item handle it sends is checked before anything is made, and a refused packet leaves a
// "net_err: " line within the network's bound on refusal lines.
#include "GameLogic/Net/Network.h"

#include "Core/stringtkx.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PrototypeInfo.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/SgNodeObj.h"
#include "GameLogic/Objects/Vehicle.h"

#include <cmath>
#include <string_view>

namespace ai {

namespace {

// A network dummy's node scale: a prop of a metre or so stays between a centimetre, where its
// geoms fall below the contact tolerances, and a hundred metres, a fifth of a level's side.
constexpr float kLeastDummyScale = 0.01f;
constexpr float kGreatestDummyScale = 100.0f;
constexpr float kDummyMass = 100.0f;

platform::CodePageInfo CreateCodePage()
{
    return tkx::APP0 ? tkx::APP0->GetCodePageInfo() : platform::CodePageInfo{};
}

// The prototype a create packet may name for its kind: an existing one of the class the kind
// makes; else an error line and nothing.
const PrototypeInfo* CreatablePrototype(Network& network, int connection, uint32_t prototype, tkx::Class* kindClass)
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    const PrototypeInfo* info = prototypes && prototype < static_cast<uint32_t>(prototypes->GetCount())
                                    ? prototypes->GetPrototypeInfo(static_cast<int>(prototype))
                                    : nullptr;
    if (!info || (kindClass && !info->IsKindOf(kindClass))) {
        network.ReportRefusal(CStr("create packet names prototype ") + CStr(prototype) + ", which it cannot make",
                              connection);
        return nullptr;
    }
    return info;
}

// Makes the object the opening fields describe, under its server id and with its parent; null
// (with an error line) for a used server id.
Obj* CreateReplicatedObject(Network& network, int connection, const tkx::NetObjectFields& fields)
{
    const auto serverId = static_cast<ObjId>(fields.serverId);
    if (!theObjects->GetServerObjects().CanAddAt(serverId)) {
        network.ReportRefusal(CStr("create packet names server id ") + CStr(serverId) + ", which is not free",
                              connection);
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

// A model the server may name: an item of the model server, never a path.
bool IsReplicableModel(const CStr& name)
{
    const std::string_view text(name.c_str());
    return text.find_first_of("/\\") == std::string_view::npos && text.find("..") == std::string_view::npos &&
           GetModelItem(name) >= 0;
}

void CreateReplicatedDummy(Network& network, int connection, std::span<const uint8_t> packet)
{
    auto create = tkx::NetPacketCreateDummyObject::Read(packet);
    if (!create)
        return;
    // Whatever prototype the packet names, the dummy is the client's own.
    const PrototypeManager* prototypes = GetPrototypeManager();
    create->object.prototypeIndex =
        static_cast<uint32_t>(prototypes ? prototypes->GetPrototypeId(CStr("mpDummyObject")) : -1);
    if (!CreatablePrototype(network, connection, create->object.prototypeIndex, DummyObject::StaticClass()))
        return;
    if (!IsReplicableModel(create->modelName)) {
        network.ReportRefusal(
            CStr("create packet names model '") + tkx::PrintableText(create->modelName) + "', which is no model",
            connection);
        return;
    }
    const float scale = create->nodeScale;
    if (!(scale >= kLeastDummyScale && scale <= kGreatestDummyScale)) {
        network.ReportRefusal(FormatStr("create packet scales a dummy by %g, outside %g..%g", double(scale),
                                        double(kLeastDummyScale), double(kGreatestDummyScale)),
                              connection);
        return;
    }
    auto* dummy = dynamic_cast<DummyObject*>(CreateReplicatedObject(network, connection, create->object));
    if (!dummy)
        return;
    dummy->SetPosition(create->position.ToVector());
    dummy->SetRotation(create->rotation.ToQuaternion());
    dummy->ChangeModel(create->modelName);
    dummy->SetScale(scale, true);
    dummy->SetMass(kDummyMass);
}

// The handle names an item of one of the scene servers or of the world's prefabs.
bool NamesSceneItem(ServerItemHandle handle)
{
    const ServerItemHandle kind = handle & ~item_handle::kIndexMask;
    return kind != 0 && (kind & (kind - 1)) == 0 && !tkx::APP0->GetServerItemName(handle).IsEmpty();
}

}  // namespace

void Network::OnServerCreateObject(Network& network, std::span<const uint8_t> packet, int connection)
{
    if (!theObjects || packet.empty())
        return;
    switch (packet[0]) {
    case tkx::PACKET_CREATE_OBJECT:
        if (const auto create = tkx::NetPacketCreateObject::Read(packet))
            if (CreatablePrototype(network, connection, create->object.prototypeIndex, nullptr))
                CreateReplicatedObject(network, connection, create->object);
        return;
    case tkx::PACKET_CREATE_PHYSIC_OBJECT: {
        const auto create = tkx::NetPacketCreatePhysicObject::Read(packet);
        tkx::Class* kind = PhysicObj::StaticClass();
        if (!create || !CreatablePrototype(network, connection, create->object.prototypeIndex, kind))
            return;
        auto* made = dynamic_cast<PhysicObj*>(CreateReplicatedObject(network, connection, create->object));
        if (!made)
            return;
        const CVector position = create->position.ToVector();
        const Quaternion rotation = create->rotation.ToQuaternion();
        made->SetPosition(position);
        made->SetRotation(rotation);
        if (made->IsKindOf(Vehicle::StaticClass()))
            CreateOrientedEffect(CStr("ET_PS_VEH_PLACE"), position, rotation, true, 1.0f);
        return;
    }
    case tkx::PACKET_CREATE_DUMMY_OBJECT:
        CreateReplicatedDummy(network, connection, packet);
        return;
    case tkx::PACKET_CREATE_SGNODE_OBJECT: {
        const auto create = tkx::NetPacketCreatePhysicObject::Read(packet);
        tkx::Class* kind = SgNodeObj::StaticClass();
        if (!create || !CreatablePrototype(network, connection, create->object.prototypeIndex, kind))
            return;
        if (auto* made = dynamic_cast<SgNodeObj*>(CreateReplicatedObject(network, connection, create->object))) {
            made->SetPosition(create->position.ToVector());
            made->SetRotation(create->rotation.ToQuaternion());
        }
        return;
    }
    case tkx::PACKET_CREATE_PLAYER: {
        const auto create = tkx::NetPacketCreatePlayer::Read(packet, CreateCodePage());
        if (!create || !CreatablePrototype(network, connection, create->object.prototypeIndex, Player::StaticClass()))
            return;
        auto* player = dynamic_cast<Player*>(CreateReplicatedObject(network, connection, create->object));
        if (!player)
            return;
        player->SetNetName(create->playerName);
        theObjects->SetObjFullName(player->GetName(), create->playerName);
        if (create->logo < network.m_skinCount)
            player->SetLogo(create->logo);
        return;
    }
    default:
        network.ReportRefusal(CStr("create packet of kind ") + CStr(unsigned(packet[0])) + " is not taken",
                              connection);
    }
}

void Network::OnServerCreateEffect(Network& network, std::span<const uint8_t> packet, int connection)
{
    const auto create = tkx::NetPacketCreateEffect::Read(packet);
    if (!create || !tkx::APP0)
        return;
    if (!NamesSceneItem(create->effectHandle)) {
        network.ReportRefusal(
            FormatStr("effect packet names item handle 0x%x, which names no scene item", unsigned(create->effectHandle)),
            connection);
        return;
    }
    CreateOrientedEffect(create->effectHandle, create->position.ToVector(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f), true,
                         1.0f);
}

}  // namespace ai

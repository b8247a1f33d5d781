// A server's notifications over a real connection on the private loopback: a spawned object in
// the record of its class, an effect, damage and repairs go to the playing client, a part
// replacement and a repository gun only to the client whose player drives the vehicle (the
// server's own vehicle sends nothing), and the local player's skin to everyone. The attacker's
// belong travels in the source byte, whose range holds the belongs 845..1100.
#include "JoinWorldFixture.h"

#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"

#include <cmath>

namespace networktest {
namespace {

// The host in a hauler and the client's player, at connection 1, in another.
class NotificationSend : public JoinWorld {
protected:
    NotificationSend()
    {
        client = NewPlayer(false);
        client->AddChild(NewHauler());
        logic->AddPlayer(client);
    }
    // The server opened and the client's peer playing at connection 1; what it received so far
    // dropped.
    bool OpenWithPlayingClient(RemotePeer& remote)
    {
        if (!StartServer())
            return false;
        asserts.texts();
        asserts.clear();
        container->AddServerObject(client->GetVehicle(), -1);
        if (!remote.ConnectPlaying(network()))
            return false;
        remote.received.clear();
        return true;
    }

    ai::Player* client = nullptr;
};

TEST_F(NotificationSend, DamageAndRepairsGoToThePlayingClientAReplacementAndAGunOnlyToTheDriver)
{
    InPrivateNetwork([&] {
        RemotePeer remote;
        if (!OpenWithPlayingClient(remote))
            return 1;
        ai::Vehicle& own = *host->GetVehicle();
        ai::Vehicle& driven = *client->GetVehicle();

        network().SendReplaceVehiclePart(own, "CABIN", 4, 3);
        network().SendAddObjToRepository(own, 8);
        network().SendReplaceVehiclePart(driven, "CABIN", 6, 5);
        network().SendAddObjToRepository(driven, 7);
        network().SendVehicleDamage(driven.GetServerId(), "CABIN", 12.5f, 4.0f, 2, 1, 1003);
        network().SendHealVehicle(driven.GetServerId(), "BASKET", 90.0f, 80.0f);
        std::vector<tkx::NetPacketReplaceVehiclePart> replaced;
        std::vector<tkx::NetPacketCreateObject> given;
        std::optional<tkx::NetPacketDamageVehicle> damaged;
        std::optional<tkx::NetPacketHealVehicle> healed;
        const auto arrived = [&] {
            for (const std::vector<uint8_t>& packet : remote.received) {
                if (auto replace = tkx::NetPacketReplaceVehiclePart::Read(packet))
                    replaced.push_back(*replace);
                if (auto gift = tkx::NetPacketCreateObject::Read(packet))
                    given.push_back(*gift);
                if (auto damage = tkx::NetPacketDamageVehicle::Read(packet))
                    damaged = damage;
                if (auto heal = tkx::NetPacketHealVehicle::Read(packet))
                    healed = heal;
            }
            remote.received.clear();
            return healed.has_value();
        };
        if (!remote.PumpUntil(network(), arrived))
            return 3;
        const uint16_t cabin = tkx::GetPartSlotHash("CABIN");
        if (replaced.size() != 1 || replaced[0].vehicleServerId != uint32_t(driven.GetServerId()) ||
            replaced[0].slotHash != cabin || replaced[0].newPrototypeIndex != 6 || replaced[0].oldPrototypeIndex != 5)
            return 4;
        if (damaged->vehicleServerId != uint32_t(driven.GetServerId()) || damaged->partSlotHash != cabin ||
            damaged->healthDamage != 12.5f || damaged->durabilityDamage != 4.0f || damaged->highNibble != 2 ||
            damaged->lowNibble != 1 || damaged->source != 1003)
            return 5;
        // The gun names its prototype alone; the repair its part, the maximum, then the value.
        if (given.size() != 1 || given[0].command != tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY ||
            given[0].object.prototypeIndex != 7 || given[0].object.serverId != tkx::kNetNoId ||
            given[0].object.parentServerId != tkx::kNetNoId || !given[0].object.name.IsEmpty())
            return 6;
        if (healed->vehicleServerId != uint32_t(driven.GetServerId()) ||
            healed->part != tkx::NetPacketHealVehicle::kBasket || healed->firstValue != 90.0f ||
            healed->secondValue != 80.0f)
            return 7;
        network().Stop();
        return asserts.texts().empty() ? 0 : 8;
    });
}

TEST_F(NotificationSend, ASpawnGoesOutInTheRecordOfItsClassAndAnEffectByItsHandle)
{
    InPrivateNetwork([&] {
        RemotePeer remote;
        if (!OpenWithPlayingClient(remote))
            return 1;
        auto* dummy = New<ai::DummyObject>("mpDummyObject");
        dummy->SetPosition(CVector(70.0f, 5.0f, 60.0f));
        dummy->ChangeModel("demo_crate");
        dummy->SetScale(2.0f, true);
        auto* sparks = New<ai::SgNodeObj>("sparks");
        sparks->SetPosition(CVector(72.0f, 6.0f, 61.0f));
        ai::Player* watcher = NewPlayer(false);
        for (ai::Obj* spawned : std::initializer_list<ai::Obj*>{dummy, sparks, watcher})
            container->AddServerObject(spawned, -1);
        ai::Obj* unannounced = New<ai::SgNodeObj>("sparks");
        for (ai::Obj* spawned : std::initializer_list<ai::Obj*>{dummy, sparks, watcher, host->GetVehicle()})
            network().SendCreateObject(spawned->GetId());
        network().SendCreateObject(unannounced->GetId());
        if (asserts.texts() != std::vector<std::string>{"obj->GetServerId() != INVALID_ID"})
            return 2;
        asserts.clear();
        const ServerItemHandle barrel = application->GetServerItemHandle("demo_barrel");
        network().SendCreateEffect(barrel, CVector(74.0f, 5.0f, 62.0f));
        network().SendCreateEffect(item_handle::kAnimatedModel, CVector(74.0f, 5.0f, 62.0f));
        if (asserts.texts() != std::vector<std::string>{"DYNAMIC_MODEL_ID != effectId"})
            return 3;
        asserts.clear();
        const std::vector<std::vector<uint8_t>> sent =
            Collect(remote, {tkx::CMD_SRV_CREATE_OBJECT, tkx::CMD_SRV_CREATE_EFFECT}, 5);
        if (sent.size() != 5)
            return 4;
        const auto made = tkx::NetPacketCreateDummyObject::Read(sent[0]);
        if (!made || made->object.serverId != uint32_t(dummy->GetServerId()) ||
            made->object.prototypeIndex != tkx::kNetNoId || made->modelName != "demo_crate" || made->nodeScale != 2.0f ||
            std::fabs(made->position.ToVector().x - 70.0f) > 0.1f)
            return 5;
        const auto node = tkx::NetPacketCreatePhysicObject::Read(sent[1]);
        if (!node || node->kind != tkx::PACKET_CREATE_SGNODE_OBJECT ||
            node->object.prototypeIndex != uint32_t(sparks->GetPrototypeId()) ||
            std::fabs(node->position.ToVector().z - 61.0f) > 0.1f)
            return 6;
        // A player has no place: the plain record. A vehicle is physical and names its owner.
        const auto plain = tkx::NetPacketCreateObject::Read(sent[2]);
        const auto vehicle = tkx::NetPacketCreatePhysicObject::Read(sent[3]);
        if (!plain || plain->object.serverId != uint32_t(watcher->GetServerId()) || !vehicle ||
            vehicle->kind != tkx::PACKET_CREATE_PHYSIC_OBJECT ||
            vehicle->object.parentServerId != uint32_t(host->GetServerId()))
            return 7;
        const auto effect = tkx::NetPacketCreateEffect::Read(sent[4]);
        if (!effect || effect->effectHandle != barrel || std::fabs(effect->position.ToVector().x - 74.0f) > 0.1f)
            return 8;
        network().Stop();
        return 0;
    });
}

TEST_F(NotificationSend, TheHostsSkinIsSetAndToldButNotAMaskBeyondTheMasks)
{
    InPrivateNetwork([&] {
        RemotePeer remote;
        if (!OpenWithPlayingClient(remote))
            return 1;
        if (network().ChangeVehicleSkin(2, 1, 2, 3) || !network().ChangeVehicleSkin(1, 0xff102030u, 2, 3))
            return 2;
        const std::vector<std::vector<uint8_t>> sent = Collect(remote, {tkx::CMD_SRV_CHANGE_VEHICLE_SKIN}, 1);
        if (sent.size() != 1)
            return 3;
        const auto told = tkx::NetPacketChangeVehicleSkin::Read(sent[0]);
        const ai::CustomSkinInfo& own = host->GetCustomSkin();
        if (!told || told->command != tkx::CMD_SRV_CHANGE_VEHICLE_SKIN ||
            told->playerServerId != uint32_t(host->GetServerId()) || told->maskIndex != 1 ||
            told->colors[0] != 0xff102030u || own.skin < 0 || own.mask != 1 || own.colors[0] != 0xff102030u)
            return 4;
        network().Stop();
        return 0;
    });
}

}  // namespace
}  // namespace networktest

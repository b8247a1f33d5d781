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
    // The client's player and hauler exist before a server does, so no test may send about the
    // vehicle until OpenWithPlayingClient has registered it.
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
        // The order matters. The server has to run before the vehicle is registered with it, and
        // the vehicle needs its server id before a test sends, because the packets name it by
        // GetServerId. A false return leaves the fixture half set up, so callers wrap the call in
        // ASSERT_TRUE.
        if (!StartServer())
            return false;
        asserts.texts();
        // Asserts raised while the server was starting are dropped here, so the later comparisons
        // see just what the test itself provoked.
        asserts.clear();
        container->AddServerObject(client->GetVehicle(), -1);
        if (!remote.ConnectPlaying(network()))
            return false;
        // Joining brings its own packets. Without this the counts and indices in the tests would
        // include them.
        remote.received.clear();
        return true;
    }

    ai::Player* client = nullptr;
};

// Four kinds of notification are sent in one go and sorted out on the client's side by trying each
// packet with each reader.
TEST_F(NotificationSend, DamageAndRepairsGoToThePlayingClientAReplacementAndAGunOnlyToTheDriver)
{
    // The body is a lambda, so a failed ASSERT leaves the lambda and not the test function around
    // it.
    test::ExpectInPrivateNetwork([&] {
        RemotePeer remote;
        ASSERT_TRUE(OpenWithPlayingClient(remote));
        ai::Vehicle& own = *host->GetVehicle();
        ai::Vehicle& driven = *client->GetVehicle();

        // The host's own vehicle goes first and with other numbers (4, 3 and 8) than the client's
        // (6, 5 and 7). A packet wrongly sent for it would raise the counts below to 2 and could
        // be told apart by its values.
        network().SendReplaceVehiclePart(own, "CABIN", 4, 3);
        network().SendAddObjToRepository(own, 8);
        network().SendReplaceVehiclePart(driven, "CABIN", 6, 5);
        network().SendAddObjToRepository(driven, 7);
        network().SendVehicleDamage(driven.GetServerId(), "CABIN", 12.5f, 4.0f, 2, 1, 1003);
        // The repair is sent last and serves as the end mark. Pumping stops once it has been read,
        // and the checks then count on the earlier packets being in as well.
        network().SendHealVehicle(driven.GetServerId(), "BASKET", 90.0f, 80.0f);
        std::vector<tkx::NetPacketReplaceVehiclePart> replaced;
        std::vector<tkx::NetPacketCreateObject> given;
        std::optional<tkx::NetPacketDamageVehicle> damaged;
        std::optional<tkx::NetPacketHealVehicle> healed;
        // PumpUntil may call this many times. Results gather in the variables outside, and a
        // reader returns nothing for a packet of another kind, so trying all four on one packet is
        // harmless.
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
            // Packets already read are dropped; otherwise the next call would add the same
            // replacement and gun a second time.
            remote.received.clear();
            return healed.has_value();
        };
        ASSERT_TRUE(remote.PumpUntil(network(), arrived));
        const uint16_t cabin = tkx::GetPartSlotHash("CABIN");
        // Exactly one replacement, the one for the driven vehicle. The host's would have made it
        // two.
        ASSERT_EQ(replaced.size(), 1);
        ASSERT_EQ(replaced[0].vehicleServerId, uint32_t(driven.GetServerId()));
        ASSERT_EQ(replaced[0].slotHash, cabin);
        // The new prototype comes before the old one, as in the call: 6 replaces 5.
        ASSERT_EQ(replaced[0].newPrototypeIndex, 6);
        ASSERT_EQ(replaced[0].oldPrototypeIndex, 5);
        ASSERT_EQ(damaged->vehicleServerId, uint32_t(driven.GetServerId()));
        ASSERT_EQ(damaged->partSlotHash, cabin);
        ASSERT_EQ(damaged->healthDamage, 12.5f);
        ASSERT_EQ(damaged->durabilityDamage, 4.0f);
        ASSERT_EQ(damaged->highNibble, 2);
        ASSERT_EQ(damaged->lowNibble, 1);
        // The range 845 to 1100 has 256 belongs, just as many as one byte can tell apart, so 1003
        // comes back unchanged.
        ASSERT_EQ(damaged->source, 1003);
        // The gun names its prototype alone; the repair its part, the maximum, then the value.
        ASSERT_EQ(given.size(), 1);
        // The same record also announces a plain object such as a player, so the command is what
        // marks this one as a repository gun.
        ASSERT_EQ(given[0].command, tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY);
        ASSERT_EQ(given[0].object.prototypeIndex, 7);
        ASSERT_EQ(given[0].object.serverId, tkx::kNetNoId);
        ASSERT_EQ(given[0].object.parentServerId, tkx::kNetNoId);
        ASSERT_TRUE(given[0].object.name.IsEmpty());
        ASSERT_EQ(healed->vehicleServerId, uint32_t(driven.GetServerId()));
        // A repair carries a part code, so the name "BASKET" arrives as kBasket, whereas damage
        // and replacements carry the hash of the slot name.
        ASSERT_EQ(healed->part, tkx::NetPacketHealVehicle::kBasket);
        ASSERT_EQ(healed->firstValue, 90.0f);
        ASSERT_EQ(healed->secondValue, 80.0f);
        // The server is stopped before the last check, so an assert raised while stopping would be
        // caught too.
        network().Stop();
        ASSERT_TRUE(asserts.texts().empty());
    });
}

// Objects of four classes and one effect are sent, and the order of sending fixes which index of
// the collected packets holds which.
TEST_F(NotificationSend, ASpawnGoesOutInTheRecordOfItsClassAndAnEffectByItsHandle)
{
    test::ExpectInPrivateNetwork([&] {
        RemotePeer remote;
        ASSERT_TRUE(OpenWithPlayingClient(remote));
        auto* dummy = New<ai::DummyObject>("mpDummyObject");
        dummy->SetPosition(CVector(70.0f, 5.0f, 60.0f));
        dummy->ChangeModel("demo_crate");
        dummy->SetScale(2.0f, true);
        auto* sparks = New<ai::SgNodeObj>("sparks");
        sparks->SetPosition(CVector(72.0f, 6.0f, 61.0f));
        ai::Player* watcher = NewPlayer(false);
        // Registration gives these three their server ids. The object made after the loop is left
        // out on purpose, to show that an object without such an id is refused.
        for (ai::Obj* spawned : std::initializer_list<ai::Obj*>{dummy, sparks, watcher})
            container->AddServerObject(spawned, -1);
        ai::Obj* unannounced = New<ai::SgNodeObj>("sparks");
        for (ai::Obj* spawned : std::initializer_list<ai::Obj*>{dummy, sparks, watcher, host->GetVehicle()})
            network().SendCreateObject(spawned->GetId());
        // The refusal shows as one assert and no packet, so this object does not shift the indices
        // below.
        network().SendCreateObject(unannounced->GetId());
        ASSERT_EQ(asserts.texts(), std::vector<std::string>{"obj->GetServerId() != INVALID_ID"});
        asserts.clear();
        const ServerItemHandle barrel = application->GetServerItemHandle("demo_barrel");
        network().SendCreateEffect(barrel, CVector(74.0f, 5.0f, 62.0f));
        // The handle of the animated model names no single effect to create, so this call ends in
        // an assert and only the barrel's effect goes out.
        network().SendCreateEffect(item_handle::kAnimatedModel, CVector(74.0f, 5.0f, 62.0f));
        ASSERT_EQ(asserts.texts(), std::vector<std::string>{"DYNAMIC_MODEL_ID != effectId"});
        asserts.clear();
        // Five packets are expected: dummy, sparks, watcher and the host's vehicle at 0 to 3, then
        // the barrel's effect at 4. The two refused calls add none.
        const std::vector<std::vector<uint8_t>> sent =
            Collect(remote, {tkx::CMD_SRV_CREATE_OBJECT, tkx::CMD_SRV_CREATE_EFFECT}, 5);
        ASSERT_EQ(sent.size(), 5);
        const auto made = tkx::NetPacketCreateDummyObject::Read(sent[0]);
        ASSERT_TRUE(made);
        ASSERT_EQ(made->object.serverId, uint32_t(dummy->GetServerId()));
        // The dummy is described by model name and scale and carries no prototype index, unlike
        // the node object after it.
        ASSERT_EQ(made->object.prototypeIndex, tkx::kNetNoId);
        ASSERT_EQ(made->modelName, "demo_crate");
        ASSERT_EQ(made->nodeScale, 2.0f);
        // Positions are compared within 0.1 and not for equality, since the packet's own position
        // type is turned back into a vector.
        ASSERT_LE(std::fabs(made->position.ToVector().x - 70.0f), 0.1f);
        const auto node = tkx::NetPacketCreatePhysicObject::Read(sent[1]);
        ASSERT_TRUE(node);
        // One reader serves both node objects and physical objects, so the kind has to be checked
        // to tell them apart.
        ASSERT_EQ(node->kind, tkx::PACKET_CREATE_SGNODE_OBJECT);
        ASSERT_EQ(node->object.prototypeIndex, uint32_t(sparks->GetPrototypeId()));
        ASSERT_LE(std::fabs(node->position.ToVector().z - 61.0f), 0.1f);
        // A player has no place: the plain record. A vehicle is physical and names its owner.
        const auto plain = tkx::NetPacketCreateObject::Read(sent[2]);
        const auto vehicle = tkx::NetPacketCreatePhysicObject::Read(sent[3]);
        ASSERT_TRUE(plain);
        ASSERT_EQ(plain->object.serverId, uint32_t(watcher->GetServerId()));
        ASSERT_TRUE(vehicle);
        ASSERT_EQ(vehicle->kind, tkx::PACKET_CREATE_PHYSIC_OBJECT);
        // The hauler is a child of the host's player, and that player's server id travels as the
        // parent.
        ASSERT_EQ(vehicle->object.parentServerId, uint32_t(host->GetServerId()));
        const auto effect = tkx::NetPacketCreateEffect::Read(sent[4]);
        ASSERT_TRUE(effect);
        ASSERT_EQ(effect->effectHandle, barrel);
        ASSERT_LE(std::fabs(effect->position.ToVector().x - 74.0f), 0.1f);
        network().Stop();
    });
}

TEST_F(NotificationSend, TheHostsSkinIsSetAndToldButNotAMaskBeyondTheMasks)
{
    test::ExpectInPrivateNetwork([&] {
        RemotePeer remote;
        ASSERT_TRUE(OpenWithPlayingClient(remote));
        // Mask 2 is refused and must send nothing. Had it been sent, it would arrive first and the
        // check for mask 1 below would fail.
        ASSERT_FALSE(network().ChangeVehicleSkin(2, 1, 2, 3));
        ASSERT_TRUE(network().ChangeVehicleSkin(1, 0xff102030u, 2, 3));
        const std::vector<std::vector<uint8_t>> sent = Collect(remote, {tkx::CMD_SRV_CHANGE_VEHICLE_SKIN}, 1);
        ASSERT_EQ(sent.size(), 1);
        const auto told = tkx::NetPacketChangeVehicleSkin::Read(sent[0]);
        const ai::CustomSkinInfo& own = host->GetCustomSkin();
        ASSERT_TRUE(told);
        ASSERT_EQ(told->command, tkx::CMD_SRV_CHANGE_VEHICLE_SKIN);
        ASSERT_EQ(told->playerServerId, uint32_t(host->GetServerId()));
        ASSERT_EQ(told->maskIndex, 1);
        ASSERT_EQ(told->colors[0], 0xff102030u);
        // The caller passes no skin number, so the test asks only that one was assigned and not
        // which.
        ASSERT_GE(own.skin, 0);
        ASSERT_EQ(own.mask, 1);
        // The host's own record must match what the client was told: the same mask and the same
        // first colour.
        ASSERT_EQ(own.colors[0], 0xff102030u);
        network().Stop();
    });
}

}  // namespace
}  // namespace networktest

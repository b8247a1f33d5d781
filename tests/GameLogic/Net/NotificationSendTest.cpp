// A server's vehicle notifications over a real connection on the private loopback: the damage
// goes to the playing client, a part replacement only to the client whose player drives the
// vehicle (the server's own vehicle sends nothing). The attacker's belong travels in the source
// byte, whose range holds the belongs 845..1100.
#include "../LevelGameLogic.h"
#include "../PlayerWorldFixture.h"
#include "NetworkFixture.h"

#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"

namespace networktest {
namespace {

struct NotificationSendClasses {
    livetest::ScopedClass network{ai::Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
};

// The server's level "arena" with the manager prototypes as plain crates; the host in a hauler
// and the client's player, at connection 1, in another.
class NotificationSend : protected NotificationSendClasses,
                         protected levelgamelogic::LevelGameLogic,
                         public playerworld::PlayerWorld {
protected:
    NotificationSend()
        : PlayerWorld("<Item Class='Crate' Name='rotateManager'/><Item Class='Crate' Name='spawnManager'/>"
                      "<Item Class='Crate' Name='teleportManager'/>")
    {
        RegisterMapCommand();
        maps.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        host = NewPlayer();
        host->AddChild(NewHauler());
        logic->AddPlayer(host);
        client = NewPlayer(false);
        client->AddChild(NewHauler());
        logic->AddPlayer(client);
    }
    ai::Network& network() const { return *static_cast<ai::Network*>(logic->GetNetwork()); }

    test::TempFolder maps;
    test::WorkingFolder working{maps.path()};
    test::AssertRecorder asserts;
    ai::Player* host = nullptr;
    ai::Player* client = nullptr;
};

TEST_F(NotificationSend, DamageGoesToThePlayingClientAndAReplacementOnlyToTheDriver)
{
    const test::PrivateNetworkResult result = test::RunInPrivateNetwork([&] {
        if (!network().StartServer("duel", kGamePort, "", "arena", "hauler", 1, 1, 8, 0, 10, 5))
            return 1;
        asserts.texts();
        ai::Vehicle& own = *host->GetVehicle();
        ai::Vehicle& driven = *client->GetVehicle();
        container->AddServerObject(&own, -1);
        container->AddServerObject(&driven, -1);
        RemotePeer remote;
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return remote.received.size() == 1; }))
            return 2;
        network().GetConnections()[1].state = ai::NS_SRV_PLAYING;
        remote.received.clear();

        network().SendReplaceVehiclePart(own, "CABIN", 4, 3);
        network().SendReplaceVehiclePart(driven, "CABIN", 6, 5);
        network().SendVehicleDamage(driven.GetServerId(), "CABIN", 12.5f, 4.0f, 2, 1, 1003);
        std::vector<tkx::NetPacketReplaceVehiclePart> replaced;
        std::optional<tkx::NetPacketDamageVehicle> damaged;
        const auto arrived = [&] {
            for (const std::vector<uint8_t>& packet : remote.received) {
                if (auto replace = tkx::NetPacketReplaceVehiclePart::Read(packet))
                    replaced.push_back(*replace);
                if (auto damage = tkx::NetPacketDamageVehicle::Read(packet))
                    damaged = damage;
            }
            remote.received.clear();
            return damaged.has_value();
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
        network().Stop();
        return asserts.texts().empty() ? 0 : 6;
    });
    if (!result.ran)
        GTEST_SKIP() << result.skipReason;
    EXPECT_EQ(result.exitCode, 0) << "failed step " << result.exitCode;
}

}  // namespace
}  // namespace networktest

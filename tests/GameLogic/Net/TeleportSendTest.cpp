// A teleport on a server over a real connection on the private loopback: the playing client is
// sent the vehicle's new state in full with the teleport flag.
#include "../LevelGameLogic.h"
#include "../PlayerWorldFixture.h"
#include "NetworkFixture.h"

#include "Core/AIParam.h"
#include "GameLogic/Net/NetVehicleUpdate.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/Objects/TeleportManager.h"

#include <cmath>

namespace networktest {
namespace {

// Handed to PlayerWorld as its maker of prototype records. It adds the Location class, which this
// test needs, and passes other class names on.
ai::PrototypeInfo* MakeTeleportSendRecord(const CStr& className)
{
    if (className == "Location")
        return new ai::LocationPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// Listed as the first base of the fixture, so these classes are registered before the game logic
// is constructed and released after it is destroyed.
struct TeleportSendClasses {
    livetest::ScopedClass network{ai::Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
};

// The server's level "arena" with the manager prototypes as plain crates, a teleport pair and
// the host in a hauler.
class TeleportSend : protected TeleportSendClasses,
                     protected levelgamelogic::LevelGameLogic,
                     public playerworld::PlayerWorld {
protected:
    TeleportSend()
        : PlayerWorld("<Item Class='Crate' Name='rotateManager'/><Item Class='Crate' Name='spawnManager'/>"
                      "<Item Class='Crate' Name='teleportManager'/><Item Class='Location' Name='place' LookRadius='5'/>",
                      &MakeTeleportSendRecord)
    {
        RegisterMapCommand();
        // The server is started on "arena", so a map file of that name is written to the temporary
        // folder and registered. Its content plays no part in the teleport.
        maps.Write("data/maps/arena.ssl", "");
        working.Register("data/maps/arena.ssl");
        // The location properties must be registered before the GetPropertyId calls below look
        // them up by name.
        ai::Location::RegisterProperties(nullptr);
        host = NewPlayer();
        host->AddChild(NewHauler());
        logic->AddPlayer(host);
        entry = NewLocation("arena_mp_tp_a", CVector(64, 0, 64));
        exit = NewLocation("arena_mp_tp_b", CVector(100, 0, 60));
        entry->SetKind(ai::LK_MP_TELEPORT);
        // The entry refers to its exit by object name, which is why NewLocation names each
        // location.
        entry->SetPropertyById(entry->GetPropertyId("ExitLocation"), tkx::AIParam(CStr("arena_mp_tp_b")));
        tkx::AIParam east;
        east.SetVector(CVector(130, 0, 60));
        // The four direction properties have consecutive ids starting at OutObjectDirection1. All
        // get the same point, (130, 0, 60), straight along x from the exit at (100, 0, 60), so the
        // arrival place is the same whichever one is picked.
        for (int i = 0; i < 4; ++i)
            exit->SetPropertyById(exit->GetPropertyId("OutObjectDirection1") + i, east);
        manager = new ai::TeleportManager(nullptr);
        container->AddObject(manager);
    }

    ai::Location* NewLocation(const char* name, const CVector& position)
    {
        auto* location = New<ai::Location>("place");
        container->SetObjName(location->GetId(), CStr(name));
        location->SetPosition(position);
        return location;
    }
    ai::Network& network() const { return *static_cast<ai::Network*>(logic->GetNetwork()); }

    test::TempFolder maps;
    // Built from the path of maps, so maps must stay declared before it.
    test::WorkingFolder working{maps.path()};
    test::AssertRecorder asserts;
    ai::Player* host = nullptr;
    ai::Location* entry = nullptr;
    ai::Location* exit = nullptr;
    ai::TeleportManager* manager = nullptr;
};

TEST_F(TeleportSend, ThePlayingClientGetsTheTeleportedStateInFull)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(network().StartServer("duel", kGamePort, "", "arena", "hauler", 1, 1, 8, 0, 10, 5));
        asserts.texts();
        ai::Vehicle& hauler = *host->GetVehicle();
        // The update packet names the vehicle by server id, so the hauler is registered once the
        // server runs and before the client joins.
        container->AddServerObject(&hauler, -1);
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        // Updates received while joining are dropped, leaving those sent after this point.
        remote.received.clear();

        // The event is built by hand and given straight to the manager, so the hauler need not
        // drive into the entry. It carries the ordinary object id, not the server id.
        ai::GameEvent enters;
        enters.m_eventId = ai::GE_OBJECT_ENTERS_LOCATION;
        enters.m_sender = entry->GetId();
        enters.m_param1 = tkx::AIParam(hauler.GetId());
        manager->ProcessEvent(enters);
        const CVector placed = hauler.GetPosition();
        // The vehicle is put 10 beyond the exit's radius along the given direction. With a radius
        // of 5 that is x = 100 + 5 + 10 = 115.
        ASSERT_LE(std::fabs(placed.x - (100.0f + exit->GetRadius() + 10.0f)), 1e-3f);

        std::optional<tkx::NetPacketUpdateVehicle> teleported;
        // Ordinary vehicle updates may arrive as well, so a packet counts only if its kind and
        // command match, it can be read and its teleport flag is set. Received packets are not
        // cleared, and scanning them again only finds the same state.
        const auto found = [&] {
            for (const std::vector<uint8_t>& packet : remote.received)
                if (packet[0] == tkx::PACKET_UPDATE_VEHICLE && packet[1] == tkx::CMD_SRV_UPDATE_VEHICLE)
                    if (auto update = tkx::NetPacketUpdateVehicle::Read(packet); update && update->teleporting)
                        teleported = update;
            return teleported.has_value();
        };
        ASSERT_TRUE(remote.PumpUntil(network(), found));
        const CVector sent = teleported->position.ToVector();
        ASSERT_EQ(teleported->vehicleServerId, uint32_t(hauler.GetServerId()));
        // The sent position is compared with where the server really put the hauler, within 0.5 on
        // x and z. The height is not compared.
        ASSERT_LE(std::fabs(sent.x - placed.x), 0.5f);
        ASSERT_LE(std::fabs(sent.z - placed.z), 0.5f);
        network().Stop();
        ASSERT_TRUE(asserts.texts().empty());
    });
}

}  // namespace
}  // namespace networktest

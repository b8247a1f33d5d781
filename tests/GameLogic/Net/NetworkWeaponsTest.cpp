// The weapons of a network game over real connections on the private loopback. The server sends
// its own fire buttons on its clock, and nothing while its player has no vehicle; it queues a
// client's own buttons, relays them to every playing client and measures the client's latency
// by any weapon update; a client's shell request becomes a shell of the server's copy of the gun
// on the sender's vehicle, which its trigger no longer fires. A client sends its buttons on the
// server's clock, asks for the rockets of its vehicle and queues only the other players' buttons.
#include "../RocketWorldFixture.h"
#include "JoinWorldFixture.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/RealTime.h"
#include "support/ConsolePrints.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace networktest {
namespace {

ai::PrototypeInfo* MakeWeaponRecord(const CStr& className)
{
    if (className == "Rocket" || className == "RocketLauncher")
        return ai::CreatePrototypeInfo(className);
    return MakeJoinRecord(className);
}

// "rocketHauler": the hauler with a rocket launcher in CABIN_BIG_GUN, one rocket a second, four
// in a charge that takes 2 s to recharge, and a gun that makes its own shells in
// CABIN_SMALL_GUN; "podHauler" carries the launcher in a compound gun in CABIN_SMALL_GUN.
const std::string kRocketHauler =
    "<Item Class='Rocket' Name='rocket' ModelFile='hauler_cannon' Velocity='40' Acceleration='1000' "
    "  MinTurningRadius='10' FlyTime='5' Size='0.2 0.2 1'/>"
    "<Item Class='RocketLauncher' Name='launcher' ModelFile='hauler_cannon' BulletPrototype='rocket' "
    "  ResourceType='BIG_GUN' Durability='100' FiringRange='200' FiringRate='60' ChargeSize='4' RechargingTime='2'/>"
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' ResourceType='SMALL_GUN' Durability='100'/>"
    "<Item Class='CompoundGun' Name='pod' ResourceType='SMALL_GUN' Mass='1'><Part id='a_rockets' Prototype='launcher'/>"
    "</Item>" +
    vehicleworld::VehicleItem("rocketHauler", vehicleworld::kHaulerEngine,
                              vehicleworld::kHaulerParts + "<Part id='CABIN_SMALL_GUN' Prototype='mg'/>"
                                                           "<Part id='CABIN_BIG_GUN' Prototype='launcher'/>",
                              4, gunworld::kCabinGunSlots) +
    vehicleworld::VehicleItem("podHauler", vehicleworld::kHaulerEngine,
                              vehicleworld::kHaulerParts + "<Part id='CABIN_SMALL_GUN' Prototype='pod'/>", 4,
                              gunworld::kCabinGunSlots);

constexpr uint32_t kNow = 500000;
uint32_t FixedNow()
{
    return kNow;
}

// The weapon packets among the received ones, as they came.
std::vector<std::vector<uint8_t>> WeaponPackets(const std::vector<std::vector<uint8_t>>& received)
{
    std::vector<std::vector<uint8_t>> packets;
    std::copy_if(received.begin(), received.end(), std::back_inserter(packets),
                 [](const std::vector<uint8_t>& packet) { return packet[0] == tkx::PACKET_UPDATE_WEAPON; });
    return packets;
}

std::vector<tkx::NetPacketUpdateWeapon> WeaponUpdates(const std::vector<std::vector<uint8_t>>& received)
{
    std::vector<tkx::NetPacketUpdateWeapon> updates;
    for (const std::vector<uint8_t>& packet : received)
        if (auto update = tkx::NetPacketUpdateWeapon::Read(packet))
            updates.push_back(*update);
    return updates;
}

std::vector<uint8_t> WeaponPacket(uint32_t time, ai::ObjId player, uint16_t fireMask, bool fire)
{
    tkx::NetPacketUpdateWeapon update;
    update.command = tkx::CMD_CLT_UPDATE_WEAPON;
    update.time = time;
    update.playerServerId = static_cast<uint32_t>(player);
    update.fireMask = fireMask;
    update.fire = fire;
    return update.Write();
}

int ErrorLines(const test::ConsolePrints& console)
{
    const std::vector<std::string> lines = console.Lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("net_err: ", 0) == 0; }));
}

bool Near(const CVector& a, const CVector& b, float tolerance)
{
    return (a - b).Length() < tolerance;
}

class NetworkWeapons : protected gunworld::GunClasses, protected rocketworld::RocketClasses, public JoinWorld {
protected:
    // The launcher is the aux gun of the game's type, as the vehicle states name it.
    NetworkWeapons() : JoinWorld(kRocketHauler, &MakeWeaponRecord)
    {
        ai::SetRealTimeClock(&FixedNow);
        ai::MultiplayerType type;
        type.m_name = "Deathmatch";
        type.m_auxSlotName = "CABIN_BIG_GUN";
        type.m_auxGunsPrototypes = {CStr("launcher")};
        ai::g_GlobalProperties.m_multiplayerTypes = {type};
    }
    ~NetworkWeapons() override
    {
        ai::g_GlobalProperties.m_multiplayerTypes.clear();
        ai::SetRealTimeClock(nullptr);
    }

    // The server started, the assertions of its start forgotten.
    bool Start()
    {
        const bool started = StartServer();
        asserts.texts();
        return started;
    }
    // A remote client connected and playing; its connection's index.
    int Join(RemotePeer& remote)
    {
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return -1;
        const int connection = static_cast<int>(network().GetConnections().size()) - 1;
        network().GetConnections()[connection].state = ai::NS_SRV_PLAYING;
        remote.received.clear();
        return connection;
    }
    ai::Player* PlayerAt(int connection) const { return static_cast<ai::Player*>(logic->GetPlayers()[connection]); }
    // The player takes a new vehicle of the prototype with a server id; its part in the slot.
    ai::VehiclePart* Arm(ai::Player& player, const char* prototype, const char* slot)
    {
        if (ai::Vehicle* old = player.GetVehicle())
            player.RemoveChild(old);
        ai::Vehicle* vehicle = NewVehicle(prototype, CVector(64.0f, 5.0f, 90.0f));
        player.AddChild(vehicle);
        container->AddServerObject(vehicle, -1);
        return vehicle->GetPartByName(CStr(slot));
    }
    // ... a rocket hauler; its launcher.
    ai::Gun* Arm(ai::Player& player)
    {
        return dynamic_cast<ai::Gun*>(Arm(player, "rocketHauler", "CABIN_BIG_GUN"));
    }
    // The rockets made after the gun.
    std::vector<ai::Rocket*> RocketsAfter(const ai::Gun& gun) const
    {
        std::vector<ai::Rocket*> rockets;
        for (ai::ObjId id = gun.GetId() + 1; id < gun.GetId() + 200; ++id)
            if (ai::Obj* obj = container->GetEntityByObjId(id); obj && obj->IsKindOf(ai::Rocket::StaticClass()))
                rockets.push_back(static_cast<ai::Rocket*>(obj));
        return rockets;
    }
    static std::vector<uint8_t> ShellRequest(const char* slot, const CVector& position, const tkx::NetVector& direction)
    {
        tkx::NetPacketCreateShell request;
        request.gunSlotHash = tkx::GetPartSlotHash(slot);
        request.position = tkx::NetVector(position);
        request.direction = direction;
        return request.Write();
    }
};

TEST_F(NetworkWeapons, TheServerSendsItsButtonsOnItsClockAndNothingWithoutAVehicle)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        RemotePeer remote;
        ASSERT_EQ(Join(remote), 1);
        network().SendWeaponUpdate(0x5, true);
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return WeaponUpdates(remote.received).size() == 1; }));
        const tkx::NetPacketUpdateWeapon sent = WeaponUpdates(remote.received)[0];
        ASSERT_EQ(sent.command, tkx::CMD_SRV_UPDATE_WEAPON);
        ASSERT_EQ(sent.time, kNow);
        ASSERT_EQ(sent.playerServerId, static_cast<uint32_t>(host->GetServerId()));
        ASSERT_EQ(sent.fireMask, 0x5);
        ASSERT_TRUE(sent.fire);
        host->RemoveChild(host->GetVehicle());
        network().SendWeaponUpdate(0x1, false);
        // The deletion goes out behind it on the same ordered channel.
        network().SendDeleteObject(77);
        const auto deleted = [&] {
            return std::any_of(remote.received.begin(), remote.received.end(),
                               [](const std::vector<uint8_t>& packet) { return packet[1] == tkx::CMD_SRV_DELETE_OBJECT; });
        };
        ASSERT_TRUE(remote.PumpUntil(network(), deleted));
        ASSERT_EQ(WeaponUpdates(remote.received).size(), 1);
        network().Stop();
        ASSERT_TRUE(asserts.texts().empty());
    });
}

TEST_F(NetworkWeapons, AClientsOwnButtonsAreQueuedAndRelayedToEveryPlayingClientAndAnyUpdateMeasuresItsLatency)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        RemotePeer shooter, other;
        ASSERT_EQ(Join(shooter), 1);
        ASSERT_EQ(Join(other), 2);
        ai::Player& own = *PlayerAt(1);
        const std::vector<uint8_t> sent = WeaponPacket(kNow - 40, own.GetServerId(), 0x2, true);
        shooter.Send(sent);
        const auto relayed = [&] {
            return WeaponUpdates(shooter.received).size() == 1 && WeaponUpdates(other.received).size() == 1;
        };
        ASSERT_TRUE(PumpAllUntil(network(), {&shooter, &other}, relayed));
        std::vector<uint8_t> expected = sent;
        expected[1] = tkx::CMD_SRV_UPDATE_WEAPON;
        ASSERT_EQ(WeaponPackets(shooter.received)[0], expected);
        ASSERT_EQ(WeaponPackets(other.received)[0], expected);
        ASSERT_EQ(own.GetInputRecords().size(), 1);
        ASSERT_EQ(own.GetInputRecords()[0].time, int32_t(kNow - 40));
        ASSERT_EQ(own.GetInputRecords()[0].buttons, 0x8002u);
        ASSERT_EQ(network().GetConnections()[1].latency, 40);

        // Another player's id, and one that names nothing: the latency and nothing else; a line
        // for the first only, as the same refusal of the same client gets one a minute.
        const ai::ObjId named[] = {PlayerAt(2)->GetServerId(), (5 << 14) | 300};
        for (const ai::ObjId id : named) {
            test::ConsolePrints console;
            shooter.Send(WeaponPacket(kNow - 90, id, 0x1, false));
            ASSERT_TRUE(PumpAllUntil(network(), {&shooter, &other},
                                     [&] { return network().GetConnections()[1].latency == 90; }));
            ASSERT_EQ(ErrorLines(console), (id == named[0] ? 1 : 0));
            ASSERT_EQ(own.GetInputRecords().size(), 1);
            ASSERT_TRUE(PlayerAt(2)->GetInputRecords().empty());
            network().GetConnections()[1].latency = 0;
        }
        // The next own update is the next relay.
        shooter.Send(WeaponPacket(kNow - 10, own.GetServerId(), 0x0, false));
        ASSERT_TRUE(
            PumpAllUntil(network(), {&shooter, &other}, [&] { return WeaponUpdates(other.received).size() > 1; }));
        ASSERT_EQ(WeaponUpdates(other.received).size(), 2);
        ASSERT_EQ(WeaponUpdates(other.received)[1].time, kNow - 10);
        network().Stop();
        ASSERT_TRUE(asserts.texts().empty());
    });
}

TEST_F(NetworkWeapons, AShellAClientAsksForIsMadeByTheServersCopyOfItsGunFromTheClientsStart)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        RemotePeer client;
        ASSERT_EQ(Join(client), 1);
        ai::Gun* gun = Arm(*PlayerAt(1));
        ASSERT_TRUE(gun);
        gun->AimAt(gun->GetFirePoint() + CVector(0.0f, 0.0f, 50.0f), 10.0f);
        ASSERT_TRUE(gun->CanFire());
        ASSERT_TRUE(gun->ShootsOnRequests());
        ASSERT_FALSE(gun->SetFiring(true));
        ASSERT_TRUE(RocketsAfter(*gun).empty());
        gun->SetFiring(false);

        const CVector start(60.0f, 7.0f, 92.0f);
        const CVector direction(0.6f, 0.0f, 0.8f);
        client.Send(ShellRequest("CABIN_BIG_GUN", start, tkx::NetVector(direction)));
        ASSERT_TRUE(client.PumpUntil(network(), [&] { return gun->GetShellRequests().size() == 1; }));
        gun->Update(0.05f, 0);
        const std::vector<ai::Rocket*> rockets = RocketsAfter(*gun);
        ASSERT_EQ(rockets.size(), 1);
        ASSERT_TRUE(Near(rockets[0]->GetPosition(), start, 0.01f));
        ASSERT_TRUE(Near(rockets[0]->GetDirection(), direction, 0.001f));
        ASSERT_TRUE(gun->GetShellRequests().empty());
        ASSERT_EQ(gun->GetShellsInCurrentCharge(), 3);

        // A slot without a part asks nothing; a part that is no gun, a gun that makes its own
        // shells, no direction, or a start far from the gun, is one line.
        struct Case {
            const char* slot;
            CVector start;
            tkx::NetVector direction;
            int lines;
        };
        const CVector far = gun->GetFirePoint() + CVector(0.0f, 0.0f, 31.0f);
        for (const Case& c : {Case{"NO_SUCH_SLOT", start, tkx::NetVector(direction), 0},
                              Case{"CABIN", start, tkx::NetVector(direction), 1},
                              // The cabin's refusal again within the minute: no line.
                              Case{"CABIN_SMALL_GUN", start, tkx::NetVector(direction), 0},
                              Case{"CABIN_BIG_GUN", start, tkx::NetVector(), 1},
                              Case{"CABIN_BIG_GUN", far, tkx::NetVector(direction), 1}}) {
            test::ConsolePrints console;
            client.Send(ShellRequest(c.slot, c.start, c.direction));
            client.Send(WeaponPacket(kNow - 7, PlayerAt(1)->GetServerId(), 0x0, false));
            ASSERT_TRUE(client.PumpUntil(network(), [&] { return network().GetConnections()[1].latency == 7; }));
            network().GetConnections()[1].latency = 0;
            ASSERT_EQ(ErrorLines(console), c.lines);
            ASSERT_TRUE(gun->GetShellRequests().empty());
        }
        network().Stop();
        ASSERT_TRUE(asserts.texts().empty());
    });
}

TEST_F(NetworkWeapons, TheServersCopyFiresARequestOnceItsIntervalAndChargeAllowAndKeepsTheNewest)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(Start());
        // The server's own player's launcher and a compound gun's fire by their triggers.
        ai::Gun* own = Arm(*host);
        auto* pod = dynamic_cast<ai::CompoundGun*>(Arm(*NewPlayer(false), "podHauler", "CABIN_SMALL_GUN"));
        const auto* podLauncher =
            pod ? dynamic_cast<const ai::Gun*>(pod->GetSubParts().at(CStr("a_rockets")).part) : nullptr;
        ai::Gun* gun = Arm(*NewPlayer(false));
        ASSERT_TRUE(own);
        ASSERT_FALSE(own->ShootsOnRequests());
        ASSERT_TRUE(podLauncher);
        ASSERT_FALSE(podLauncher->ShootsOnRequests());
        ASSERT_TRUE(gun);
        ASSERT_TRUE(gun->ShootsOnRequests());
        for (int i = 0; i < 10; ++i)
            gun->QueueShellRequest({CVector(float(i), 5.0f, 90.0f), CVector(0.0f, 0.0f, 1.0f)});
        ASSERT_EQ(gun->GetShellRequests().size(), ai::Gun::kMaxShellRequests);
        ASSERT_EQ(gun->GetShellRequests().front().position.x, 2.0f);
        // One a second while the charge lasts; a recharge, asked for or of the emptied charge,
        // takes 2 s.
        struct Step {
            bool reload;
            float dt;
            size_t rockets;
        };
        for (const Step& step : {Step{false, 0.1f, 1}, Step{false, 0.5f, 1}, Step{false, 0.5f, 2},
                                 Step{true, 1.0f, 2}, Step{false, 1.5f, 3}, Step{false, 1.0f, 4},
                                 Step{false, 1.0f, 5}, Step{false, 1.0f, 6}, Step{false, 1.0f, 6},
                                 Step{false, 1.5f, 7}}) {
            if (step.reload)
                gun->RechargeIfNeeded();
            gun->Update(step.dt, 0);
            ASSERT_EQ(RocketsAfter(*gun).size(), step.rockets);
        }
        const std::vector<ai::Rocket*> rockets = RocketsAfter(*gun);
        for (size_t i = 0; i < rockets.size(); ++i)
            ASSERT_TRUE(Near(rockets[i]->GetPosition(), CVector(float(i + 2), 5.0f, 90.0f), 0.001f));
        ASSERT_EQ(gun->GetShellRequests().size(), 1);
    });
}

TEST_F(NetworkWeapons, AClientSendsItsButtonsOnTheServersClockAsksForItsRocketsAndQueuesOnlyTheOthersButtons)
{
    test::ExpectInPrivateNetwork([&] {
        ai::Gun* gun = Arm(*host);
        RemoteServer server;
        ASSERT_TRUE(gun);
        ASSERT_TRUE(server.Accept(network()));
        server.Send(tkx::NetPacketSessionInit{}.Write());
        tkx::NetPacketInitGame init;
        init.mapName = "arena";
        init.playerObjectName = "Player3";
        init.playerServerId = 7;
        init.belong = 1098;
        init.clockOffset = -25;
        server.Send(init.Write());
        ASSERT_TRUE(
            server.PumpUntil(network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_PLAYING; }));
        server.received.clear();

        network().SendWeaponUpdate(0x2, false);
        gun->Fire();
        const auto arrived = [&] {
            return !WeaponUpdates(server.received).empty() &&
                   std::any_of(server.received.begin(), server.received.end(), [](const std::vector<uint8_t>& packet) {
                       return tkx::NetPacketCreateShell::Read(packet).has_value();
                   });
        };
        ASSERT_TRUE(server.PumpUntil(network(), arrived));
        const tkx::NetPacketUpdateWeapon sent = WeaponUpdates(server.received)[0];
        ASSERT_EQ(sent.command, tkx::CMD_CLT_UPDATE_WEAPON);
        ASSERT_EQ(sent.time, kNow - 25);
        ASSERT_EQ(sent.playerServerId, 7);
        ASSERT_EQ(sent.fireMask, 0x2);
        ASSERT_FALSE(sent.fire);
        const std::vector<ai::Rocket*> rockets = RocketsAfter(*gun);
        std::optional<tkx::NetPacketCreateShell> request;
        for (const std::vector<uint8_t>& packet : server.received)
            if (!request)
                request = tkx::NetPacketCreateShell::Read(packet);
        ASSERT_EQ(rockets.size(), 1);
        ASSERT_EQ(request->command, tkx::CMD_CLT_CREATE_SHELL);
        ASSERT_EQ(request->gunSlotHash, tkx::GetPartSlotHash("CABIN_BIG_GUN"));
        ASSERT_TRUE(Near(request->position.ToVector(), rockets[0]->GetPosition(), 0.01f));
        ASSERT_TRUE(Near(request->direction.ToVector(), rockets[0]->GetDirection(), 0.001f));

        // The server's relay: the other player's buttons are queued, the local player's own are not.
        ai::Player* other = NewPlayer(false);
        container->AddServerObject(other, 9);
        for (const ai::ObjId id : {ai::ObjId(7), ai::ObjId(9)}) {
            std::vector<uint8_t> relay = WeaponPacket(kNow - 100, id, 0x1, false);
            relay[1] = tkx::CMD_SRV_UPDATE_WEAPON;
            server.Send(relay);
        }
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return !other->GetInputRecords().empty(); }));
        ASSERT_EQ(other->GetInputRecords().size(), 1);
        ASSERT_EQ(other->GetInputRecords()[0].buttons, 0x1u);
        ASSERT_TRUE(host->GetInputRecords().empty());
        network().Stop();
    });
}

}  // namespace
}  // namespace networktest

// The join and the play step over real connections on the private loopback, in a live world of
// players and haulers: what a newcomer is sent of the world and in which order, its logo byte
// checked, and the client's vehicle made from the server's play packet only for a vehicle
// prototype and a free server id, its player then looking through the chase camera.
#include "JoinWorldFixture.h"

#include "GameLogic/Net/NetBelong.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "support/CVarOverride.h"
#include "GameLogic/Objects/Gadget.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"

#include <cmath>

namespace networktest {
namespace {

// The packets but the game statistics, which the join makes due, and the vehicle states that
// follow once the newcomer plays.
std::vector<std::pair<int, int>> KindsAndCommands(const std::vector<std::vector<uint8_t>>& packets)
{
    // Byte 0 is taken as the packet's kind and byte 1 as its command with no length check, so a
    // packet needs at least two bytes. Statistics are recognised by kind, vehicle states by
    // command. What is left keeps its order of arrival.
    std::vector<std::pair<int, int>> out;
    for (const std::vector<uint8_t>& packet : packets)
        if (packet[0] != tkx::PACKET_GAME_STATS && packet[1] != tkx::CMD_SRV_UPDATE_VEHICLE &&
            packet[1] != tkx::CMD_SRV_UPDATE_VEHICLE_DELTA)
            out.emplace_back(packet[0], packet[1]);
    return out;
}

// The remote peer connects, is put by hand into the state in which a join is expected, and sends
// its join. The packets that come back are compared first as an ordered list of kinds and then by
// content, and last the server's own view of the newcomer is checked.
TEST_F(JoinWorld, ANewcomerIsSentTheManagerThenTheHostAndItsVehicleInOrder)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        RemotePeer remote;
        remote.Connect();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return remote.received.size() == 1; }));
        // Entry 1 of the server's connections is the remote peer. Its state is set directly, so
        // the test reaches the join without playing the steps that lead up to it.
        network().GetConnections()[1].state = ai::NS_SRV_INITIALIZING;
        // Drops the packet that came with the connection, so that index 0 below is the first
        // packet the join caused.
        remote.received.clear();
        test::ConsolePrints console;
        tkx::NetPacketJoinGame join;
        join.playerName = "rover";
        join.logo = 3;
        remote.Send(join.Write(platform::CodePageInfo{}));
        // The wait counts the filtered packets, since statistics or vehicle states arriving in
        // between would otherwise end it too early.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return KindsAndCommands(remote.received).size() >= 6; }));
        using namespace tkx;
        // The three create packets share one command and differ only in kind, which is why both
        // numbers are compared. The manager comes first, then the player with its skin, then the
        // vehicle with its parts and its skin.
        const std::vector<std::pair<int, int>> expected = {
            {PACKET_CREATE_OBJECT, CMD_SRV_CREATE_OBJECT},        {PACKET_CREATE_PLAYER, CMD_SRV_CREATE_OBJECT},
            {PACKET_CHANGE_VEHICLE_SKIN, CMD_SRV_CHANGE_VEHICLE_SKIN}, {PACKET_CREATE_PHYSIC_OBJECT, CMD_SRV_CREATE_OBJECT},
            {PACKET_INIT_VEHICLE, CMD_SRV_INIT_VEHICLE},          {PACKET_CHANGE_VEHICLE_SKIN, CMD_SRV_CHANGE_VEHICLE_SKIN}};
        ASSERT_EQ(KindsAndCommands(remote.received), expected);
        // These indexes go into the unfiltered list, so they rely on the first five packets
        // holding none of the kinds that the filter drops.
        const auto manager = NetPacketCreateObject::Read(remote.received[0]);
        const auto vehicle = NetPacketCreatePhysicObject::Read(remote.received[3]);
        const auto init = NetPacketInitVehicle::Read(remote.received[4]);
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->object.name, "rotateManager");
        // The manager hangs below no other object, which the packet expresses with kNetNoId in
        // place of a parent's id.
        ASSERT_EQ(manager->object.parentServerId, kNetNoId);
        const ai::Vehicle* hauler = host->GetVehicle();
        ASSERT_TRUE(vehicle);
        // The packet carries ids unsigned while GetServerId gives a signed number, hence the
        // casts. The vehicle names the host's player as its parent, so a receiver needs that
        // player before the vehicle, in line with the order above.
        ASSERT_EQ(vehicle->object.serverId, uint32_t(hauler->GetServerId()));
        ASSERT_EQ(vehicle->object.parentServerId, uint32_t(host->GetServerId()));
        // One entry per part in slot-name order.
        const std::vector<uint16_t> slots = {GetPartSlotHash("BASKET"), GetPartSlotHash("CABIN"), GetPartSlotHash("CHASSIS")};
        ASSERT_TRUE(init);
        ASSERT_EQ(init->numParts, 3);
        ASSERT_EQ(init->brokenWheels, 0);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(init->parts[i].slotHash, slots[i]);
        // The logo byte beyond the logos is the peer's fault: logged, the join goes on.
        const auto* joined = dynamic_cast<const ai::Player*>(logic->GetPlayers()[1]);
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->GetNetName(), "rover");
        ASSERT_EQ(network().GetConnections()[1].state, ai::NS_SRV_PLAYING);
        const std::vector<std::string> lines = console.Lines();
        // Searching backwards from position 0 can match only at position 0, so this counts the
        // lines that begin with the prefix, not those that merely contain it.
        const auto errors = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("net_err: ", 0) == 0; });
        ASSERT_EQ(errors, 1);
        // Bad input from a peer has to end in a log line; an assertion text here would mean it was
        // treated as an error of the program itself.
        ASSERT_TRUE(asserts.texts().empty());
        network().Stop();
    });
}

// Makes the records of the two classes that the pick-up tests add and passes other class names on
// to the join fixture's own function, so the fixture's prototypes are still built as before.
ai::PrototypeInfo* MakePickupRecord(const CStr& className)
{
    return className == "Location" || className == "Gadget" ? ai::CreatePrototypeInfo(className) : MakeJoinRecord(className);
}

// This is a base class and not a member of the fixture because bases are built in the order they
// are listed and destroyed in reverse: both classes are registered before JoinWorld's constructor
// gets the prototypes that use them, and stay so until JoinWorld is gone.
struct PickupClasses {
    livetest::ScopedClass gadget{ai::Gadget::StaticClass()};
    livetest::ScopedClass location{ai::Location::StaticClass()};
};

// The server's level holds a pick-up point of a gadget shown by the crate model.
class PickupJoin : protected PickupClasses, public JoinWorld {
protected:
    PickupJoin()
        : JoinWorld("<Item Class='Location' Name='place' LookRadius='5'/>"
                    "<Item Class='Gadget' Name='crateGadget' ModelFile='demo_crate' Modifications='VEHICLE Health += 50'/>",
                    &MakePickupRecord)
    {
        // The properties are registered before the point exists, as the point's values are set
        // further down by property id.
        ai::Location::RegisterProperties(nullptr);
        point = New<ai::Location>("place");
        container->SetObjName(point->GetId(), CStr("arena_crate_mp_rs"));
        point->SetKind(ai::LK_MP_RESPAWN);
        // The property takes the gadget prototype's name as text, so it has to match the Name
        // given in the item above. The number in the next property goes in as text too.
        point->SetPropertyById(62, tkx::AIParam(CStr("crateGadget")));
        point->SetPropertyById(63, tkx::AIParam(CStr("20")));
    }
    ai::Location* point = nullptr;
};

// One pick-up point is followed from its registration at the spawn manager, through one server
// update that puts the pickup out, to the packet that tells a newcomer of it.
TEST_F(PickupJoin, TheServerRegistersEachPickupPointOnceAndANewcomerIsSentThePickupsOut)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        auto* spawner = dynamic_cast<ai::SpawnManager*>(
            container->GetEntityByObjId(container->GetObjIdByName("spawnManager")));
        // The manager's build and the server start both register the point: it counts once.
        ASSERT_TRUE(spawner);
        ASSERT_EQ(spawner->GetSpawnees().size(), 1);
        ASSERT_NE(spawner->GetServerId(), ai::INVALID_ID);
        // A single update is enough to put the pickup out. It runs before the peer connects, so
        // the newcomer has to learn of an object that already exists.
        container->ServerUpdate(0.05f);
        tkx::Vector<int> out;
        spawner->GetSpawneeIds(out);
        // The size is tested before out[0] is read; with no pickup or with several the pointer
        // stays null and the next check fails.
        const ai::Obj* dummy = out.size() == 1 ? container->GetEntityByObjId(out[0]) : nullptr;
        ASSERT_TRUE(dummy);
        ASSERT_NE(dummy->GetServerId(), ai::INVALID_ID);
        RemotePeer remote;
        remote.Connect();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return remote.received.size() == 1; }));
        network().GetConnections()[1].state = ai::NS_SRV_INITIALIZING;
        remote.received.clear();
        tkx::NetPacketJoinGame join;
        join.playerName = "rover";
        remote.Send(join.Write(platform::CodePageInfo{}));
        // Two packets are enough to wait for, as just the first two are examined; the players and
        // vehicles that follow may or may not have arrived by then.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return KindsAndCommands(remote.received).size() >= 2; }));
        using namespace tkx;
        const std::vector<std::pair<int, int>> kinds = KindsAndCommands(remote.received);
        ASSERT_EQ(kinds[0], (std::pair<int, int>{PACKET_CREATE_OBJECT, CMD_SRV_CREATE_OBJECT}));
        ASSERT_EQ(kinds[1], (std::pair<int, int>{PACKET_CREATE_DUMMY_OBJECT, CMD_SRV_CREATE_OBJECT}));
        const auto pickup = NetPacketCreateDummyObject::Read(remote.received[1]);
        ASSERT_TRUE(pickup);
        // The id links the packet to the very object found in the server's world, and the model
        // name below comes from the gadget's ModelFile, not from the location.
        ASSERT_EQ(pickup->object.serverId, uint32_t(dummy->GetServerId()));
        ASSERT_EQ(pickup->modelName, "demo_crate");
        network().Stop();
    });
}

TEST_F(JoinWorld, ATeleportGoesInFullToEveryPlayingClientAndTheNextDeltaBuildsOnIt)
{
    // With an interval of 0 the pumps below need not sit out a pause between two broadcasts of
    // vehicle states.
    test::CVarOverride interval(CVAR(net_broadcastInterval), "0");
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        // Picks the full and the delta states out of all packets so far. It is evaluated anew on
        // each call because the received list grows while the peer is pumped.
        const auto vehicleStates = [&] {
            std::vector<std::vector<uint8_t>> found;
            for (const std::vector<uint8_t>& packet : remote.received)
                if (packet[1] == tkx::CMD_SRV_UPDATE_VEHICLE || packet[1] == tkx::CMD_SRV_UPDATE_VEHICLE_DELTA)
                    found.push_back(packet);
            return found;
        };
        // The first batch makes the receiver's memory.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !vehicleStates().empty(); }));
        ai::Vehicle& hauler = *host->GetVehicle();
        hauler.SetPosition(CVector(90.0f, 5.0f, 64.0f));
        network().SendTeleportedVehicle(hauler);
        // Packets sent before the teleport arrive before it on the one ordered channel.
        const auto teleportAt = [&] {
            // Gives the index of the first full state with the teleporting flag, or the number of
            // states if there is none. The packet is read as a full state only after its kind and
            // command have matched, so a delta is never parsed as one.
            const auto states = vehicleStates();
            for (size_t i = 0; i < states.size(); ++i)
                if (states[i][0] == tkx::PACKET_UPDATE_VEHICLE && states[i][1] == tkx::CMD_SRV_UPDATE_VEHICLE &&
                    tkx::NetPacketUpdateVehicle::Read(states[i])->teleporting)
                    return i;
            return states.size();
        };
        // Waits for a state after the teleport too. With five states and the teleport at index 3,
        // 4 < 5 ends the wait; with no teleport among five, 6 < 5 keeps it going.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return teleportAt() + 1 < vehicleStates().size(); }));
        const auto states = vehicleStates();
        auto teleported = tkx::NetPacketUpdateVehicle::Read(states[teleportAt()]);
        const std::vector<uint8_t>& next = states[teleportAt() + 1];
        ASSERT_EQ(teleported->vehicleServerId, uint32_t(hauler.GetServerId()));
        // The hauler stands: the delta on the teleported state, its flag cleared, gives its
        // place again.
        teleported->teleporting = false;
        // The delta holds changes against the last state sent, so it can be read only with that
        // state in its written form. Had the server kept the state from before the teleport as its
        // base, the rebuilt place would be off.
        const auto rebuilt = tkx::ReadVehicleDeltaPacket(teleported->Write(), next);
        ASSERT_EQ(next[1], tkx::CMD_SRV_UPDATE_VEHICLE_DELTA);
        ASSERT_TRUE(rebuilt);
        const tkx::NetVector at = tkx::NetPacketUpdateVehicle::Read(*rebuilt)->position;
        ASSERT_EQ(at.x, teleported->position.x);
        ASSERT_EQ(at.z, teleported->position.z);
    });
}

TEST_F(JoinWorld, ADeletedObjectLeavesTheStatesReceivedFromTheClients)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        // The received states are kept by the player's server id and, within that, by the
        // vehicle's. The host's id serves as the player here, so no peer has to connect.
        tkx::NetVehicleBases& received = network().GetVehicleStates()[host->GetServerId()];
        received[30] = tkx::MakeDefaultVehicleUpdate();
        // The second entry tells the removal of one object from the clearing of the whole map:
        // after 30 is deleted, one entry must remain and it must be 31.
        received[31] = tkx::MakeDefaultVehicleUpdate();
        network().SendDeleteObject(30);
        ASSERT_EQ(network().GetVehicleStates()[host->GetServerId()].size(), 1);
        ASSERT_EQ(received.count(31), 1);
    });
}

// Each row sends one play packet to a client whose player has no vehicle, and expects either the
// vehicle or a single logged error.
TEST_F(JoinWorld, TheClientMakesOnlyAVehiclePrototypeAtAFreeServerId)
{
    const int hauler = ai::GetPrototypeManager()->GetPrototypeId(CStr("hauler"));
    const int player = ai::GetPrototypeManager()->GetPrototypeId(CStr("player"));
    struct Case {
        const char* what;
        uint32_t prototype;
        uint32_t serverId;
        bool made;
        // A hostile server's place past the format's range, which the client's own states could
        // not carry.
        bool farPlace = false;
    };
    // Id 40 is free and 41 is taken by the crate added below. Each refused row is wrong in one
    // respect, so its refusal can be put down to that.
    const Case cases[] = {{"a hauler", uint32_t(hauler), 40, true},
                          {"a player", uint32_t(player), 40, false},
                          {"no prototype", 9999, 40, false},
                          {"a used id", uint32_t(hauler), 41, false},
                          {"a place past the format", uint32_t(hauler), 40, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a private-network run of its own, as its body begins with a host that
        // still has its vehicle.
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(server.Accept(network()));
            // The vehicle is fetched first, since the host no longer gives it once it has been
            // removed as a child. Without the removal GetVehicle would be non-null from the start
            // and the wait below would end at once.
            ai::Vehicle* hostHauler = host->GetVehicle();
            host->RemoveChild(hostHauler);
            hostHauler->Remove();
            container->AddServerObject(New<test::Crate>("roleMeat"), 41);
            // On the client, entry 0 is the connection to the server. Its state is set by hand, as
            // with the join above.
            network().GetConnections()[0].state = ai::NS_CLT_PLAYING;
            test::ConsolePrints console;
            tkx::NetPacketCreatePhysicObject play;
            play.command = tkx::CMD_SRV_PLAY;
            // The closing 5 is the belong value in its network form; a made vehicle's packet also
            // sets it on the host, which is checked below through FromNetBelong.
            play.object = {CStr("Player2car"), c.serverId, 7, c.prototype, 5};
            play.position = tkx::NetVector(CVector(70.0f, 5.0f, 64.0f));
            if (c.farPlace)
                play.position.length = tkx::NET_VECTOR_MAX_LEN + 20000;
            Quaternion turned;
            // A turn of half a radian, so that a camera left at its zero yaw cannot pass the
            // heading checks by chance.
            turned.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 0.5f);
            play.rotation = tkx::NetQuaternion(turned);
            // Starts from a mode other than the expected 6, so that finding 6 afterwards proves a
            // switch.
            application->SetCameraMode(2);
            server.Send(play.Write());
            // Ends on either outcome, a vehicle or a printed line. The result is not checked here
            // because the checks below fail anyway if neither came in time.
            server.PumpUntil(network(), [&] { return host->GetVehicle() || !console.Lines().empty(); }, 1000);
            const ai::Vehicle* vehicle = host->GetVehicle();
            if (!c.made) {
                ASSERT_FALSE(vehicle);
                ASSERT_EQ(console.Lines().size(), 1);
                ASSERT_EQ(console.Lines()[0].rfind("net_err: ", 0), 0);
                // Leaves just this row's lambda; the loop goes on with the next row.
                return;
            }
            ASSERT_TRUE(vehicle);
            ASSERT_EQ(vehicle->GetServerId(), 40);
            ASSERT_EQ(vehicle->GetName(), "Player2car");
            ASSERT_EQ(host->GetBelong(), ai::FromNetBelong(5));
            // The place has travelled as a NetVector, so it is compared with a tolerance and not
            // for equality.
            ASSERT_LE(std::fabs(vehicle->GetPosition().x - 70.0f), 0.1f);
            // The chase camera, which takes the driving keys, turned to the new vehicle's heading.
            const CVector heading = vehicle->GetDirection();
            // Yaw is 0 for a heading along +z and falls as the heading turns towards +x: (0.479,
            // 0, 0.878) gives atan2(-0.479, 0.878), about -0.5.
            const float yaw = std::atan2(-heading.x, heading.z);
            ASSERT_EQ(application->GetCameraMode(), 6);
            ASSERT_LT(std::fabs(application->GetCamera().RotYaw - yaw), 1e-4f);
            // The host keeps a camera of its own beside the application's, and both have to be
            // turned to the vehicle.
            ASSERT_LT(std::fabs(host->GetCamera().RotYaw - yaw), 1e-4f);
        });
    }
}

}  // namespace
}  // namespace networktest

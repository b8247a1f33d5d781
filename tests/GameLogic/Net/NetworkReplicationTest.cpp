// The world replication over real connections on the private loopback: a client mirrors the
// players, vehicles, dummy and scene-node objects, effects and skins the server announces and
// follows the vehicles' states, refuses what a hostile server names, and a server takes from each
// client only the state, the control input and the skin of that client's own player and vehicle.
#include "JoinWorldFixture.h"

#include "Engine/level/Level.h"
#include "GameLogic/Net/NetObjectPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "support/ConsolePrints.h"

#include <algorithm>
#include <cmath>

namespace networktest {
namespace {

// The fixed server ids of these tests are kept apart. The host and its vehicle are 20 and 21, the
// guest and its car 40 and 41, and what a server announces is numbered 30 to 33, so a lookup by id
// can't find the wrong object.
constexpr ai::ObjId kHostId = 20;
constexpr ai::ObjId kHostVehicleId = 21;

// Builds on the joined world by giving the host player and its vehicle their server ids before a
// connection exists. Both sides use it: a test either joins a RemoteServer as the client or starts
// the server itself and lets a RemotePeer connect.
class Replication : public JoinWorld {
protected:
    Replication()
    {
        container->AddServerObject(host, kHostId);
        container->AddServerObject(host->GetVehicle(), kHostVehicleId);
    }

    // The client in its play step, connected to the server.
    bool Join(RemoteServer& server)
    {
        // Accept makes the connection; the state is then set by hand, so the steps between
        // connecting and playing are skipped. Record 0 is the client's connection to the server.
        // The caller has to assert the result, since nothing is set when the connection fails.
        if (!server.Accept(network()))
            return false;
        network().GetConnections()[0].state = ai::NS_CLT_PLAYING;
        return true;
    }
    static uint32_t Prototype(const char* name)
    {
        return static_cast<uint32_t>(ai::GetPrototypeManager()->GetPrototypeId(CStr(name)));
    }
    static tkx::NetPacketBytes CreatePlayer(uint32_t serverId, uint32_t prototype)
    {
        tkx::NetPacketCreatePlayer create;
        // The fields are the name, the server id, the parent's server id and the prototype, with
        // kNetNoId standing for no parent. CreateVehicle fills the same record but names the
        // player as the parent.
        create.object = {CStr("Player2"), serverId, tkx::kNetNoId, prototype, 5};
        create.playerName = "bravo";
        return create.Write(platform::CodePageInfo{});
    }
    static tkx::NetPacketBytes CreateVehicle(uint32_t serverId, uint32_t parent, uint32_t prototype)
    {
        tkx::NetPacketCreatePhysicObject create;
        create.object = {CStr("Player2car"), serverId, parent, prototype, 5};
        create.position = tkx::NetVector(CVector(80.0f, 5.0f, 64.0f));
        return create.Write();
    }
    static tkx::NetPacketUpdateVehicle StateAt(uint32_t vehicle, float x, uint8_t command)
    {
        // A state that differs between tests in its vehicle, its x and its command. The position
        // given here is packed when written, so tests compare it with a tolerance or with another
        // state read back from bytes.
        tkx::NetPacketUpdateVehicle update;
        update.command = command;
        update.time = 500;
        update.vehicleServerId = vehicle;
        update.position = tkx::NetVector(CVector(x, 5.0f, 64.0f));
        // Each gun slot is marked as holding no gun, so that the state says nothing about the guns
        // of the vehicle it is applied to.
        for (tkx::NetPacketUpdateVehicle::Gun& gun : update.guns)
            gun.index = tkx::kNoGunIndex;
        return update;
    }
    // The byte-wise delta that changes nothing but names the vehicle.
    static tkx::NetPacketBytes ZeroByteDelta(uint32_t vehicle, uint8_t command)
    {
        // A delta is as long as a full state, and each of its bytes is added to the same byte of
        // the base. Zeros therefore repeat the base. The type, the command and the vehicle id are
        // the bytes that carry real values.
        tkx::NetPacketBytes delta(tkx::kVehicleUpdateSize, 0);
        delta[0] = tkx::PACKET_UPDATE_VEHICLE;
        delta[1] = command;
        // The id is copied out of a written full state instead of being stored by hand, so its
        // byte order and place are those of the packet's own writer.
        const tkx::NetVehicleUpdate named = StateAt(vehicle, 0.0f, command).Write();
        std::copy_n(&named[tkx::kUpdateVehicleId], 4, &delta[tkx::kUpdateVehicleId]);
        return delta;
    }
    // The host vehicle's state: its parts and health at 40, wheel 0 broken.
    tkx::NetPacketInitVehicle InitHostVehicle() const
    {
        tkx::NetPacketInitVehicle init;
        init.vehicleServerId = kHostVehicleId;
        // numParts serves as the write index and ends as the count. A part is named by the hash of
        // its slot, not by the slot's text.
        for (const auto& [slot, part] : host->GetVehicle()->GetParts())
            init.parts[init.numParts++] = {tkx::GetPartSlotHash(slot.c_str()), 40.0f};
        init.chassisHealth = 40.0f;
        // A bit mask with one bit a wheel: 1 is bit 0 and so wheel 0, while 2 would be wheel 1.
        init.brokenWheels = 1;
        return init;
    }
    // A dummy of the model at the scale, of prototype -1: the client makes its own.
    static tkx::NetPacketBytes CreateDummy(const char* model, float scale)
    {
        tkx::NetPacketCreateDummyObject create;
        create.object = {CStr("Prop1"), 30, tkx::kNetNoId, tkx::kNetNoId, 0};
        create.position = tkx::NetVector(CVector(70.0f, 5.0f, 60.0f));
        create.modelName = model;
        create.nodeScale = scale;
        return create.Write();
    }
    static tkx::NetPacketBytes CreateSceneNode(uint32_t prototype)
    {
        tkx::NetPacketCreatePhysicObject create;
        // Scene-node objects travel in the same packet as vehicles, and the kind set here tells
        // them apart. Without it the client would be asked for another sort of object.
        create.kind = tkx::PACKET_CREATE_SGNODE_OBJECT;
        create.object = {CStr("Sparks1"), 31, tkx::kNetNoId, prototype, 0};
        create.position = tkx::NetVector(CVector(72.0f, 6.0f, 61.0f));
        return create.Write();
    }
    static tkx::NetPacketBytes CreateEffect(ServerItemHandle handle)
    {
        // An effect has no server id, so a test can't look it up with ByServerId. It is found by
        // its position through EffectsAt instead.
        tkx::NetPacketCreateEffect create;
        create.effectHandle = handle;
        create.position = tkx::NetVector(CVector(74.0f, 5.0f, 62.0f));
        return create.Write();
    }
    static tkx::NetPacketBytes Skin(uint32_t player, uint8_t mask, uint8_t command)
    {
        // The same packet serves both directions and the command tells which. The three colors
        // differ from one another, so a mix-up in their order would show. Mask indices 0 and 1 are
        // in range here; the tests use 2 as the first one beyond.
        tkx::NetPacketChangeVehicleSkin skin;
        skin.command = command;
        skin.playerServerId = player;
        skin.maskIndex = mask;
        skin.colors = {0xff102030u, 0xff405060u, 0xff708090u};
        return skin.Write();
    }
    ai::Obj* ByServerId(ai::ObjId id) const { return container->GetServerObjects().Get(id); }
    // The participant a remote client plays: a player (server id 40) in its hauler (41).
    ai::Vehicle* AddGuest()
    {
        // The tests call this after StartServer and before the remote peer connects, and the
        // peer's packets then act on this player and car. The car becomes the player's child
        // first, because that link is what makes it the sender's own vehicle.
        ai::Player* guest = NewPlayer(false);
        ai::Vehicle* car = NewHauler("guestCar");
        guest->AddChild(car);
        logic->AddPlayer(guest);
        container->AddServerObject(guest, 40);
        container->AddServerObject(car, 41);
        return car;
    }
    // The last full state of each vehicle, the base its deltas are applied to. The outer key is
    // the host's id in the client tests and the server tests alike; the inner key is the vehicle's
    // server id.
    tkx::NetVehicleBases& Received() { return network().GetVehicleStates()[kHostId]; }
    // The effect nodes the scene removes once they have ended, at the point.
    size_t EffectsAt(const CVector& point)
    {
        size_t count = 0;
        for (const SgNode* node : Graph().GetRemoveIfFreeNodes())
            count += (node->GetOrigin() - point).Length() < 0.1f;
        return count;
    }
};

TEST_F(Replication, AClientMirrorsAnotherPlayersVehicleFollowsItsStatesAndDropsItOnDelete)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Join(server));
        // The player has to come first, since the vehicle names it as its parent by server id 30.
        // Waiting for the vehicle then covers both.
        server.Send(CreatePlayer(30, Prototype("player")));
        server.Send(CreateVehicle(31, 30, Prototype("hauler")));
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return ByServerId(31) != nullptr; }));
        const auto* player = dynamic_cast<ai::Player*>(ByServerId(30));
        auto* vehicle = dynamic_cast<ai::Vehicle*>(ByServerId(31));
        ASSERT_TRUE(player);
        ASSERT_EQ(player->GetNetName(), "bravo");
        ASSERT_TRUE(vehicle);
        ASSERT_EQ(vehicle->GetParent(), player);
        ASSERT_EQ(container->GetObjFullName(vehicle->GetName()), player->GetDisplayName());
        ASSERT_LE(std::fabs(vehicle->GetPosition().x - 80.0f), 0.1f);
        // The full state puts the vehicle at 82, two units from where it was created. It is kept
        // as bytes because it is also the expected base for the delta below.
        const tkx::NetVehicleUpdate full = StateAt(31, 82.0f, tkx::CMD_SRV_UPDATE_VEHICLE).Write();
        server.Send({full.begin(), full.end()});
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return vehicle->GetServerStates().size() == 1; }));
        ASSERT_EQ(Received().count(31), 1);
        // An all-zero delta gives the base again, under the vehicle's own id.
        server.Send(ZeroByteDelta(31, tkx::CMD_SRV_UPDATE_VEHICLE_DELTA));
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return vehicle->GetServerStates().size() == 2; }));
        const auto rebuilt = tkx::NetPacketUpdateVehicle::Read(Received().at(31));
        // The expected values are read back from the sent bytes rather than taken as 82, so what
        // packing loses is the same on both sides and the positions can be compared exactly.
        const auto sent = tkx::NetPacketUpdateVehicle::Read(full);
        ASSERT_TRUE(rebuilt);
        ASSERT_EQ(rebuilt->vehicleServerId, 31);
        ASSERT_EQ(rebuilt->position.x, sent->position.x);
        ASSERT_EQ(rebuilt->time, sent->time);
        // A delete takes the object at once and its base; an unknown id still loses its base.
        Received()[77] = full;
        server.Send(tkx::NetPacketDeleteObject{tkx::CMD_SRV_DELETE_OBJECT, 31}.Write());
        server.Send(tkx::NetPacketDeleteObject{tkx::CMD_SRV_DELETE_OBJECT, 77}.Write());
        // The sum of the two counts reaches 0 once both bases are gone. From here on the vehicle
        // pointer is not used, because the object it pointed to has been deleted; the checks go
        // through the server id and the parent's children.
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return Received().count(31) + Received().count(77) == 0; }));
        ASSERT_EQ(ByServerId(31), nullptr);
        ASSERT_TRUE(player->GetChildren().empty());
    });
}

TEST_F(Replication, AClientMakesTheAnnouncedDummySceneNodeObjectAndEffectsAndTakesASkin)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Join(server));
        // The handle comes from this process's own model server, so it names an item that the
        // client can resolve.
        const ServerItemHandle barrel = application->GetServerItemHandle("demo_barrel");
        server.Send(CreateDummy("demo_crate", 2.0f));
        server.Send(CreateSceneNode(Prototype("sparks")));
        server.Send(CreateEffect(barrel));
        server.Send(CreatePlayer(32, Prototype("player")));
        server.Send(CreateVehicle(33, 32, Prototype("hauler")));
        // The skin goes last and is the one thing waited for. Once the player wears mask 1, the
        // packets sent before it have been handled too, and everything below can be checked
        // without more waiting.
        server.Send(Skin(32, 1, tkx::CMD_SRV_CHANGE_VEHICLE_SKIN));
        const auto skinned = [&] {
            const auto* player = dynamic_cast<ai::Player*>(ByServerId(32));
            return player && player->GetCustomSkin().mask == 1;
        };
        ASSERT_TRUE(server.PumpUntil(network(), skinned));
        // The client's own dummy prototype with the model and the scale, and a mass of 100.
        const auto* dummy = dynamic_cast<ai::DummyObject*>(ByServerId(30));
        ASSERT_TRUE(dummy);
        ASSERT_EQ(dummy->GetPrototypeId(), static_cast<int>(Prototype("mpDummyObject")));
        ASSERT_EQ(dummy->GetModelName(), "demo_crate");
        ASSERT_EQ(dummy->GetNodeScale(), 2.0f);
        ASSERT_EQ(dummy->GetMass(), 100.0f);
        ASSERT_LE(std::fabs(dummy->GetPosition().x - 70.0f), 0.1f);
        const auto* sparks = dynamic_cast<ai::SgNodeObj*>(ByServerId(31));
        ASSERT_TRUE(sparks);
        ASSERT_TRUE(sparks->GetSgNode());
        ASSERT_LE(std::fabs(sparks->GetSgNode()->GetOrigin().z - 61.0f), 0.1f);
        // The effect at its point and the vehicle's place effect at the vehicle.
        ASSERT_EQ(EffectsAt(CVector(74.0f, 5.0f, 62.0f)), 1);
        ASSERT_EQ(EffectsAt(CVector(80.0f, 5.0f, 64.0f)), 1);
        const ai::CustomSkinInfo& skin = static_cast<ai::Player*>(ByServerId(32))->GetCustomSkin();
        // The packet carries a mask and colors but no skin number. The number is the client's own,
        // and -1 would mean that the player got none.
        ASSERT_GE(skin.skin, 0);
        ASSERT_EQ(skin.colors[0], 0xff102030u);
        ASSERT_EQ(skin.colors[2], 0xff708090u);
    });
}

TEST_F(Replication, AClientsSkinChangeGoesToTheServerAlone)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Join(server));
        // A copy, not a reference, as the test has to show that the host's own skin stays as it
        // was until the server announces the change.
        const ai::CustomSkinInfo before = host->GetCustomSkin();
        // Mask 2 is beyond the masks, so the call returns false and sends nothing. The check for
        // exactly one collected packet further down depends on that.
        ASSERT_FALSE(network().ChangeVehicleSkin(2, 1, 2, 3));
        ASSERT_TRUE(network().ChangeVehicleSkin(1, 0xff102030u, 2, 3));
        const std::vector<std::vector<uint8_t>> sent = Collect(server, {tkx::CMD_CLT_CHANGE_VEHICLE_SKIN}, 1);
        // The size is checked before the first element is read, so a missing or doubled packet
        // ends as a failed assertion and not as an access past the end.
        const auto skin = sent.size() == 1 ? tkx::NetPacketChangeVehicleSkin::Read(sent[0]) : std::nullopt;
        ASSERT_TRUE(skin);
        ASSERT_EQ(skin->playerServerId, uint32_t(kHostId));
        ASSERT_EQ(skin->maskIndex, 1);
        ASSERT_EQ(skin->colors[0], 0xff102030u);
        ASSERT_EQ(host->GetCustomSkin().mask, before.mask);
        ASSERT_EQ(host->GetCustomSkin().colors[0], before.colors[0]);
    });
}

TEST_F(Replication, WhatAHostileServerNamesIsIgnoredWithOneErrorLineAMinute)
{
    // The packet is a function rather than bytes, so it is built when it is sent, after the client
    // has joined. By then the host's vehicle can be asked for its parts and wheels.
    struct Case {
        const char* what;
        std::function<tkx::NetPacketBytes()> packet;
    };
    const Case cases[] = {
        {"a prototype beyond the prototypes",
         [] {
             // Everything but the prototype is in order here, so the refusal can come from nothing
             // else. The other cases likewise spoil one thing each.
             tkx::NetPacketCreateObject create;
             create.object = {CStr("thing"), 30, tkx::kNetNoId, 9999, 0};
             return create.Write();
         }},
        {"a physical object of a player prototype", [] { return CreateVehicle(30, tkx::kNetNoId, Prototype("player")); }},
        {"a player of a vehicle prototype", [] { return CreatePlayer(30, Prototype("hauler")); }},
        {"a player at a used id", [] { return CreatePlayer(kHostVehicleId, Prototype("player")); }},
        {"a delete of the local player", [] { return tkx::NetPacketDeleteObject{tkx::CMD_SRV_DELETE_OBJECT, kHostId}.Write(); }},
        {"a full state of the own vehicle without the teleport flag",
         [] {
             const tkx::NetVehicleUpdate update = StateAt(kHostVehicleId, 99.0f, tkx::CMD_SRV_UPDATE_VEHICLE).Write();
             return tkx::NetPacketBytes(update.begin(), update.end());
         }},
        {"an init-vehicle packet of nine parts",
         [&] {
             tkx::NetPacketBytes bytes = InitHostVehicle().Write();
             // Byte 6 holds the number of parts. It is patched after writing, so the rest of the
             // packet still describes the real parts and the count alone is wrong.
             bytes[6] = 9;
             return bytes;
         }},
        {"an init-vehicle packet breaking a wheel beyond the wheels",
         [&] {
             tkx::NetPacketInitVehicle init = InitHostVehicle();
             // The lowest bit past the last wheel. With four wheels the valid bits are 1, 2, 4 and
             // 8, and this gives 1 << 4 = 16.
             init.brokenWheels = static_cast<uint8_t>(1u << host->GetVehicle()->GetNumWheels());
             return init.Write();
         }},
        {"an init-vehicle packet with a health that is no number",
         [&] {
             tkx::NetPacketInitVehicle init = InitHostVehicle();
             // NaN compares false with every number, so a test such as "below 0 or above the
             // maximum" would let it through. It needs a refusal of its own, and the same holds
             // for the NaN scale of a dummy below.
             init.chassisHealth = std::nanf("");
             return init.Write();
         }},
        {"a dummy model name with a slash", [] { return CreateDummy("models/demo_crate", 1.0f); }},
        {"a dummy model name with a backslash", [] { return CreateDummy("models\\demo_crate", 1.0f); }},
        {"a dummy model name that climbs", [] { return CreateDummy("..", 1.0f); }},
        {"a dummy model name the model server does not hold", [] { return CreateDummy("no_such_model", 1.0f); }},
        {"a dummy of scale 0", [] { return CreateDummy("demo_crate", 0.0f); }},
        {"a dummy of scale 1e9", [] { return CreateDummy("demo_crate", 1e9f); }},
        {"a dummy of scale NaN", [] { return CreateDummy("demo_crate", std::nanf("")); }},
        {"a scene-node object of a vehicle prototype", [] { return CreateSceneNode(Prototype("hauler")); }},
        {"a scene-node object beyond the prototypes", [] { return CreateSceneNode(9999); }},
        {"an effect beyond the model server's items", [] { return CreateEffect(item_handle::kAnimatedModel + 99999); }},
        {"an effect handle of no kind", [] { return CreateEffect(7); }},
        {"an effect handle of two kinds", [] { return CreateEffect(item_handle::kAnimatedModel | item_handle::kSprite); }},
        {"a skin mask index beyond the masks", [] { return Skin(kHostId, 2, tkx::CMD_SRV_CHANGE_VEHICLE_SKIN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(Join(server));
            // The recorder starts after the join, so that lines printed while connecting don't
            // count as refusals.
            test::ConsolePrints console;
            // What the packet could have changed is noted first: the health, the number of server
            // objects, the waiting effects and the skin. Each is compared again after the refusal.
            const float health = host->GetVehicle()->GetHealthValue().GetValue();
            const int objects = container->GetServerObjects().GetCount();
            const size_t effects = Graph().GetRemoveIfFreeNodes().size();
            const ai::CustomSkinInfo skin = host->GetCustomSkin();
            // Sent twice: the second refusal of the check is held back for the minute.
            server.Send(c.packet());
            server.Send(c.packet());
            // The first wait ends with the first line. The second has a condition that is never
            // true, so it runs its full time and gives the repeated packet the chance to print a
            // second line, which would fail the count.
            server.PumpUntil(network(), [&] { return !console.Lines().empty(); }, 1000);
            server.PumpUntil(network(), [] { return false; }, 200);
            const std::vector<std::string> lines = console.Lines();
            ASSERT_EQ(lines.size(), 1);
            // A search from the end that may match at position 0 alone, which makes it a test for
            // the prefix.
            ASSERT_EQ(lines[0].rfind("net_err: ", 0), 0);
            const ai::Vehicle* own = host->GetVehicle();
            ASSERT_EQ(container->GetServerObjects().GetCount(), objects);
            ASSERT_TRUE(host->IsAlive());
            ASSERT_TRUE(own);
            // The vehicle still stands at its starting x of 64, where the state without the
            // teleport flag would have put it at 99.
            ASSERT_LE(std::fabs(own->GetPosition().x - 64.0f), 0.1f);
            ASSERT_EQ(Received().count(30), 0);
            ASSERT_EQ(own->GetHealthValue().GetValue(), health);
            ASSERT_FALSE(own->GetWheel(0)->IsBroken());
            ASSERT_EQ(Graph().GetRemoveIfFreeNodes().size(), effects);
            ASSERT_EQ(host->GetCustomSkin().skin, skin.skin);
            ASSERT_EQ(host->GetCustomSkin().mask, skin.mask);
            ASSERT_EQ(host->GetCustomSkin().colors[0], skin.colors[0]);
            ASSERT_TRUE(asserts.texts().empty());
        });
    }
}

TEST_F(Replication, AClientTakesTheVehicleInitStateAndATeleportOfItsOwnVehicleTurnsItsCamera)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Join(server));
        ai::Vehicle& own = *host->GetVehicle();
        server.Send(InitHostVehicle().Write());
        // The broken wheel is the signal that the packet was applied. Wheel 1 stays whole, which
        // shows that the mask was read bit by bit.
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return own.GetWheel(0)->IsBroken(); }));
        ASSERT_EQ(own.GetHealthValue().GetValue(), 40.0f);
        ASSERT_FALSE(own.GetWheel(1)->IsBroken());
        // Empties the event queue, so the event looked for further down can only come from the
        // teleport.
        application->TakeEvents();
        CameraParams& camera = application->GetCamera();
        camera.RotYaw = 0.5f;
        // A quarter turn about the vertical axis.
        tkx::NetPacketUpdateVehicle teleport = StateAt(kHostVehicleId, 90.0f, tkx::CMD_SRV_UPDATE_VEHICLE);
        // A turn by an angle about the y axis has sin(angle/2) in y and cos(angle/2) in w. Both
        // are 0.7071 at 45 degrees, so the turn is 90 degrees.
        teleport.rotation = tkx::NetQuaternion(Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
        // The flag is what lets a server move the client's own vehicle. The same kind of state
        // without it is among the refused packets of the test above.
        teleport.teleporting = true;
        const tkx::NetVehicleUpdate bytes = teleport.Write();
        server.Send({bytes.begin(), bytes.end()});
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return std::fabs(own.GetPosition().x - 90.0f) < 0.1f; }));
        const auto events = application->TakeEvents();
        const bool sound = std::any_of(events.begin(), events.end(), [](const auto& e) { return std::get<0>(e) == 66577; });
        ASSERT_TRUE(sound);
        // The inner difference is how far the camera turned and the outer one compares its size
        // with half of pi. From 0.5 both about 2.07 and about -1.07 pass, so the direction of the
        // turn is left open.
        ASSERT_LT(std::fabs(std::fabs(camera.RotYaw - 0.5f) - 1.5707964f), 0.01f);
    });
}

TEST_F(Replication, AServerTakesFromAClientOnlyTheStateAndInputOfItsOwnVehicle)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        ai::Vehicle* guestCar = AddGuest();
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        test::ConsolePrints console;
        // The host's vehicle named by the guest: refused.
        const tkx::NetVehicleUpdate foreign = StateAt(kHostVehicleId, 70.0f, tkx::CMD_CLT_UPDATE_VEHICLE).Write();
        remote.Send({foreign.begin(), foreign.end()});
        // The printed line shows that the packet was handled. Without waiting for it, the empty
        // state lists below would prove nothing.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !console.Lines().empty(); }));
        ASSERT_TRUE(host->GetVehicle()->GetServerStates().empty());
        ASSERT_TRUE(Received().empty());
        const tkx::NetVehicleUpdate own = StateAt(41, 70.0f, tkx::CMD_CLT_UPDATE_VEHICLE).Write();
        remote.Send({own.begin(), own.end()});
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return guestCar->GetServerStates().size() == 1; }));
        // A delta naming another vehicle (the one the sender drove before a respawn) is dropped;
        // one naming its own acts on it.
        remote.Send(ZeroByteDelta(kHostVehicleId, tkx::CMD_CLT_UPDATE_VEHICLE_DELTA));
        remote.Send(ZeroByteDelta(41, tkx::CMD_CLT_UPDATE_VEHICLE_DELTA));
        // Both deltas are sent, yet one more state is expected. After the second state has
        // arrived, a further wait of 300 has to end without a third, which shows that the delta
        // for the host's vehicle was not applied to the sender's.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return guestCar->GetServerStates().size() >= 2; }));
        ASSERT_FALSE(remote.PumpUntil(
            network(), [&] { return guestCar->GetServerStates().size() > 2; }, 300));
        // The base still names vehicle 41, so the zero bytes of the delta did not overwrite the
        // id.
        const auto base = tkx::NetPacketUpdateVehicle::Read(Received().at(41));
        ASSERT_TRUE(base);
        ASSERT_EQ(base->vehicleServerId, 41);
        ASSERT_EQ(Received().size(), 1);
        ASSERT_TRUE(host->GetVehicle()->GetServerStates().empty());
        // Control input drives the sender's vehicle.
        tkx::NetPacketClientInput input;
        input.controlFlags = 5;
        remote.Send(input.Write());
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return guestCar->GetControlFlags() == 5; }));
        ASSERT_NE(host->GetVehicle()->GetControlFlags(), 5);
        // Counted before Stop, so that lines printed while shutting down are left out. The one
        // line belongs to the full state for the host's vehicle; the delta for it is dropped
        // without a line.
        const size_t lines = console.Lines().size();
        network().Stop();
        ASSERT_EQ(lines, 1);
    });
}

// A hostile client's state of its own vehicle outside the level (512 units here), or with a
// length past what a NetVector holds, in full or as a delta: refused with a line, the vehicle and
// the base as they were, and nothing reaches the writer's assertion when the server relays.
TEST_F(Replication, AServerRefusesAClientsStateOutsideTheLevelPastTheFormatOrBeyondItsReach)
{
    // Static, because the logic is given a pointer to it and the level has to outlive the body of
    // the test.
    static Level level;
    // A size of 4 makes the level 512 units wide, which is 128 units a step. The states at 500 and
    // 100 lie inside and the one at 20000 outside.
    level.m_levelSize = 4;
    logic->SetLevelInfo(&level);
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        ai::Vehicle* guestCar = AddGuest();
        // The car is moved to where the first state puts it, since a state far from the vehicle
        // would itself be refused. That accepted state is the base for all that follows.
        guestCar->SetPosition(CVector(500.0f, 5.0f, 64.0f));
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        const tkx::NetVehicleUpdate inside = StateAt(41, 500.0f, tkx::CMD_CLT_UPDATE_VEHICLE).Write();
        remote.Send({inside.begin(), inside.end()});
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return guestCar->GetServerStates().size() == 1; }));
        tkx::NetVehicleUpdate farthest = inside;
        // The last two bytes of the packed position are set to 0xff in the bytes themselves,
        // because the packet's writer would not produce such a length from a real position.
        farthest[tkx::kUpdatePosition + 6] = farthest[tkx::kUpdatePosition + 7] = 0xff;
        tkx::NetPacketBytes toFarthest(tkx::kVehicleUpdateSize, 0);
        toFarthest[0] = tkx::PACKET_UPDATE_VEHICLE;
        toFarthest[1] = tkx::CMD_CLT_UPDATE_VEHICLE_DELTA;
        std::copy_n(&inside[tkx::kUpdateVehicleId], 4, &toFarthest[tkx::kUpdateVehicleId]);
        // Each delta byte is what the base byte lacks to 0xff, so adding them gives 0xff without
        // overflow. A base byte of 0x2a takes 0xd5, and 0x2a + 0xd5 = 0xff. The forged length thus
        // appears only once the delta has been applied.
        for (int i = 6; i < 8; ++i)
            toFarthest[tkx::kUpdatePosition + i] = uint8_t(0xff - inside[tkx::kUpdatePosition + i]);
        const tkx::NetVehicleUpdate outside = StateAt(41, 20000.0f, tkx::CMD_CLT_UPDATE_VEHICLE).Write();
        // Inside the level, but 400 units from the last state and the vehicle a moment later.
        const tkx::NetVehicleUpdate jump = StateAt(41, 100.0f, tkx::CMD_CLT_UPDATE_VEHICLE).Write();
        const std::vector<std::vector<uint8_t>> forged = {{outside.begin(), outside.end()},
                                                          {farthest.begin(), farthest.end()},
                                                          toFarthest,
                                                          {jump.begin(), jump.end()}};
        // The order relies on each refusal leaving the base alone: the delta is built against the
        // first accepted state and would give other bytes on a changed one. Both recorders are new
        // in each round, so a line or an assertion belongs to its own forged state.
        for (size_t i = 0; i < forged.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "forged state " << i);
            test::ConsolePrints console;
            test::AssertRecorder asserted;
            remote.Send(forged[i]);
            ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !console.Lines().empty(); }));
            // Relaying writes the kept states out again. A forged one that had been stored would
            // reach the writer here and show up in the assertion recorder.
            network().BroadcastVehicleStates();
            const std::vector<std::string> lines = console.Lines();
            ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.starts_with("net_err: "); }),
                      1);
            ASSERT_EQ(guestCar->GetServerStates().size(), 1);
            ASSERT_EQ(Received().at(41), inside);
            ASSERT_TRUE(asserted.texts().empty());
        }
        // Where the server moved the vehicle (a teleport) the client's state is taken.
        guestCar->SetPosition(CVector(100.0f, 5.0f, 64.0f));
        // The same bytes that were refused as a jump are accepted now that the vehicle itself
        // stands at 100, although the last state taken is still the one at 500.
        remote.Send({jump.begin(), jump.end()});
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return guestCar->GetServerStates().size() == 2; }));
        network().Stop();
    });
}

TEST_F(Replication, AServerGivesAClientsSkinToItsOwnPlayerAndTellsEveryPlayingClient)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        ai::Player* guest = NewPlayer(false);
        logic->AddPlayer(guest);
        container->AddServerObject(guest, 40);
        RemotePeer remote;
        ASSERT_TRUE(remote.ConnectPlaying(network()));
        // Drops what arrived while connecting, so that the packets collected below are answers to
        // the two skins.
        remote.received.clear();
        const ai::CustomSkinInfo hostSkin = host->GetCustomSkin();
        test::ConsolePrints console;
        // A skin naming the host's player is the guest's own, and told as the guest's.
        remote.Send(Skin(kHostId, 1, tkx::CMD_CLT_CHANGE_VEHICLE_SKIN));
        remote.Send(Skin(40, 2, tkx::CMD_CLT_CHANGE_VEHICLE_SKIN));
        // One announcement for two requests: the skin with mask 2 is refused and must not be told
        // to anyone.
        const std::vector<std::vector<uint8_t>> sent = Collect(remote, {tkx::CMD_SRV_CHANGE_VEHICLE_SKIN}, 1);
        const auto told = sent.size() == 1 ? tkx::NetPacketChangeVehicleSkin::Read(sent[0]) : std::nullopt;
        const std::vector<std::string> lines = console.Lines();
        ASSERT_TRUE(told);
        // The request named player 20 but the announcement names 40, so the server goes by the
        // connection and not by the id in the packet.
        ASSERT_EQ(told->playerServerId, 40);
        ASSERT_EQ(told->maskIndex, 1);
        ASSERT_EQ(told->colors[1], 0xff405060u);
        // The line comes from the mask out of range. The wrong player id is replaced without one.
        ASSERT_EQ(lines.size(), 1);
        ASSERT_EQ(lines[0].rfind("net_err: ", 0), 0);
        const ai::CustomSkinInfo& skin = guest->GetCustomSkin();
        ASSERT_EQ(skin.mask, 1);
        ASSERT_EQ(skin.colors[0], 0xff102030u);
        ASSERT_EQ(host->GetCustomSkin().mask, hostSkin.mask);
        ASSERT_EQ(host->GetCustomSkin().colors[0], hostSkin.colors[0]);
        network().Stop();
    });
}

}  // namespace
}  // namespace networktest

// The network's vehicle state schedule over a live world of players and haulers: which
// participants get a batch (playing clients that are no bots), what each one's memory then
// holds, the interval between two batches, and the client's own vehicle. Connections without a
// peer send nothing, so the memories show what went out.
#include "../LevelGameLogic.h"
#include "../PlayerWorldFixture.h"

#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Net/Network.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/BotPlayerPrototypeInfo.h"
#include "GameLogic/SkinManager.h"
#include "support/CVarOverride.h"
#include "support/FixedStepClock.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Handles the one class that the player world's own factory isn't asked for and passes every other
// name on to it.
ai::PrototypeInfo* MakeStreamRecord(const CStr& className)
{
    if (className == "BotPlayer")
        return new ai::BotPlayerPrototypeInfo;
    return playerworld::MakePlayerRecord(className);
}

// A base of its own, so that the fixture can list it first: bases are built in the order listed
// and destroyed in reverse, which keeps these classes in scope before, during and after the life
// of the game logic and the world.
struct StreamClasses {
    livetest::ScopedClass network{ai::Network::StaticClass()};
    livetest::ScopedClass teams{ai::NetTeamManager::StaticClass()};
    livetest::ScopedClass skins{ai::SkinManager::StaticClass()};
    livetest::ScopedClass bots{ai::BotPlayer::StaticClass()};
};

class StreamSchedule : protected StreamClasses, protected levelgamelogic::LevelGameLogic, public playerworld::PlayerWorld {
protected:
    StreamSchedule() : PlayerWorld("<Item Class='BotPlayer' Name='bot' NumPointsInPath='0'/>", &MakeStreamRecord) {}

    // The cast is unchecked, so the logic must hold an ai::Network.
    ai::Network& network() const { return *static_cast<ai::Network*>(logic->GetNetwork()); }
    // A participant with a hauler, both with server ids, and its connection record.
    ai::Player* Participant(ai::Player* player, int state = ai::NS_SRV_PLAYING)
    {
        // The hauler becomes the player's child before anything else, as VehicleOf and the
        // schedule reach it through the player.
        ai::Vehicle* hauler = NewHauler();
        player->AddChild(hauler);
        // With -1 the caller names no id of its own. The tests read the ids back through
        // GetServerId.
        container->AddServerObject(player, -1);
        container->AddServerObject(hauler, -1);
        logic->AddPlayer(player);
        // One connection is appended for each player added, so a player and its connection share
        // an index. Adding one without the other would give later participants the wrong state.
        network().GetConnections().emplace_back();
        network().GetConnections().back().state = state;
        return player;
    }
    // Reduces the receiver's memory to the ids of the vehicles in it, so a test can compare whole
    // sets and notice a vehicle too many as well as one missing.
    std::set<ai::ObjId> Memory(const ai::Player* receiver)
    {
        std::set<ai::ObjId> ids;
        for (const auto& [vehicle, state] : network().GetVehicleStates()[receiver->GetServerId()])
            ids.insert(vehicle);
        return ids;
    }
    // Needs a player that still has its vehicle, so an id wanted after a removal must be taken
    // before it.
    static ai::ObjId VehicleOf(const ai::Player* player) { return player->GetVehicle()->GetServerId(); }

    test::FixedStepClock clock;
};

TEST_F(StreamSchedule, PlayingClientsGetTheOtherVehiclesAndBotsAndJoinersNothing)
{
    test::CVarOverride interval(CVAR(net_broadcastInterval), "0");
    ai::Player* host = Participant(NewPlayer());
    ai::Player* client = Participant(New<ai::Player>("player"));
    ai::Player* bot = Participant(New<ai::BotPlayer>("bot"));
    ai::Player* joining = Participant(New<ai::Player>("player"), ai::NS_SRV_INITIALIZING);
    network().BroadcastVehicleStates();
    // Four vehicles less the client's own leave three. The joining player's is among them: its
    // state keeps it from receiving, not from being seen by others.
    EXPECT_EQ(Memory(client), (std::set<ai::ObjId>{VehicleOf(host), VehicleOf(bot), VehicleOf(joining)}));
    EXPECT_TRUE(Memory(bot).empty());
    EXPECT_TRUE(Memory(joining).empty());
    EXPECT_TRUE(Memory(host).empty()) << "the server's own player receives nothing";
}

TEST_F(StreamSchedule, AReceiverGetsOneBatchPerIntervalAndForgetsAVehicleThatDied)
{
    ai::Player* host = Participant(NewPlayer());
    ai::Player* client = Participant(New<ai::Player>("player"));
    ai::Player* other = Participant(New<ai::Player>("player"));
    // Taken while the vehicle is there, as the player can't be asked for it after the removal.
    const ai::ObjId dying = VehicleOf(other);
    // Decodes the x position from the update remembered for the host's vehicle, which is what the
    // client was last sent and not where the vehicle is now. The entry must exist, as at() throws
    // without it.
    const auto sentX = [&] {
        const tkx::NetVehicleUpdate& base = network().GetVehicleStates()[client->GetServerId()].at(VehicleOf(host));
        return tkx::NetPacketUpdateVehicle::Read(base)->position.ToVector().x;
    };
    {
        // Interval 0: a batch on every call, on a clock that stands.
        test::CVarOverride interval(CVAR(net_broadcastInterval), "0");
        network().BroadcastVehicleStates();
        EXPECT_EQ(Memory(client), (std::set<ai::ObjId>{VehicleOf(host), VehicleOf(other)}));
        // Moved between two calls at the same clock time: reading 80 afterwards shows that the
        // second call made a batch too and replaced the remembered update.
        host->GetVehicle()->SetPosition(CVector(80.0f, 5.0f, 64.0f));
        network().BroadcastVehicleStates();
        EXPECT_NEAR(sentX(), 80.0f, 0.1f);
    }
    host->GetVehicle()->SetPosition(CVector(90.0f, 5.0f, 64.0f));
    // The move to 90 and the removal both wait for the next batch, so one check can tell whether
    // it went out.
    other->GetVehicle()->Remove();
    {
        // The clock stands: no interval has passed since that batch.
        test::CVarOverride interval(CVAR(net_broadcastInterval), "100");
        network().BroadcastVehicleStates();
        EXPECT_EQ(Memory(client), (std::set<ai::ObjId>{VehicleOf(host), dying}));
        EXPECT_NEAR(sentX(), 80.0f, 0.1f);
        // Exactly one interval, 100 of 100, is enough for the next batch. It brings x to 90 and
        // drops the removed vehicle from the memory.
        clock.Advance(100);
        network().BroadcastVehicleStates();
        EXPECT_EQ(Memory(client), std::set<ai::ObjId>{VehicleOf(host)});
        EXPECT_NEAR(sentX(), 90.0f, 0.1f);
    }
}

TEST_F(StreamSchedule, AClientSendsOnlyItsOwnVehicle)
{
    test::CVarOverride interval(CVAR(net_broadcastInterval), "0");
    // The client's memory is kept under its own player's server id, so the same player serves as
    // sender and as key.
    ai::Player* local = Participant(NewPlayer(), ai::NS_CLT_PLAYING);
    network().SendOwnVehicleState();
    EXPECT_EQ(Memory(local), std::set<ai::ObjId>{VehicleOf(local)});
    local->GetVehicle()->Remove();
    // Without this the entry of the first send would remain, and the check below couldn't show
    // that a player without a vehicle sends nothing.
    network().GetVehicleStates().clear();
    network().SendOwnVehicleState();
    EXPECT_TRUE(network().GetVehicleStates().empty());
}

}  // namespace

// A remote player's input records: which record the replay applies and how many older ones it
// reports, the buttons and recharge request it sets, the capped queue, the server pass that
// drops what it replayed and the client pass on the server's clock; the local player's changed
// buttons go to the network.
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "GameLogic/WeaponGroupManager.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

#include <vector>

namespace gltest {
namespace {

using ai::InputRecord;
using ai::Player;

// Pushes timed button records into a remote player's queue and checks which one a replay puts into
// its weapon groups. The replay only chooses and counts; the server and client passes take their
// own clock, less the interpolation latency, and drop the older records while keeping the applied
// one. The last test goes the other way, from buttons set on a player to the updates that the
// recording network stores.
struct NetInputClasses {
    test::RecordingNetworkClass network;
};

class PlayerNetInput : protected NetInputClasses,
                       protected levelgamelogic::LevelGameLogic,
                       public playerworld::PlayerWorld {
protected:
    Player* RemoteWithRecords()
    {
        Player* remote = NewPlayer(false);
        remote->PushInputRecord({100, 0x1u});
        // Bit 0x8000 is the recharge request and the lower bits are the fire buttons, so 0x8006
        // gives fire mask 0x6 with recharge pressed.
        remote->PushInputRecord({200, 0x8006u});
        remote->PushInputRecord({300, 0x10u});
        return remote;
    }
    static std::vector<int32_t> Times(const Player& player)
    {
        std::vector<int32_t> times;
        for (const InputRecord& record : player.GetInputRecords())
            times.push_back(record.time);
        return times;
    }
};

TEST_F(PlayerNetInput, ReplayAppliesTheRecordBeforeTheFirstThatReachesTheTime)
{
    struct Case {
        int32_t t;
        int older;
        uint16_t fireMask;
        bool recharge;
    };
    // For 250 the first record to reach the time is 300, so 200 is applied and 100 is the one
    // older. A record at exactly the time counts as reaching it: 200 applies 100. Before all
    // records, 50 still applies the oldest, and after all, 400 applies the newest with two older.
    for (const Case& c : {Case{250, 1, 0x6, true}, Case{50, 0, 0x1, false}, Case{400, 2, 0x10, false},
                          Case{200, 0, 0x1, false}}) {
        Player* remote = RemoteWithRecords();
        EXPECT_EQ(remote->ReplayInputRecords(c.t), c.older) << c.t;
        EXPECT_EQ(remote->GetWeaponGroups().GetFireMask(), c.fireMask) << c.t;
        EXPECT_EQ(remote->GetWeaponGroups().IsReloadPressed(), c.recharge) << c.t;
        EXPECT_EQ(Times(*remote), (std::vector<int32_t>{100, 200, 300})) << "the replay itself deletes nothing";
    }
    EXPECT_EQ(NewPlayer(false)->ReplayInputRecords(1000), 0) << "empty queue";
}

TEST_F(PlayerNetInput, TheQueueKeepsTheNewestRecords)
{
    Player* remote = NewPlayer(false);
    const int32_t future = 1 << 30;
    for (int32_t i = 0; i < static_cast<int32_t>(Player::kMaxInputRecords) + 10; ++i)
        remote->PushInputRecord({future + i, 0});
    ASSERT_EQ(remote->GetInputRecords().size(), Player::kMaxInputRecords);
    EXPECT_EQ(remote->GetInputRecords().front().time, future + 10);
    EXPECT_EQ(remote->GetInputRecords().back().time, future + static_cast<int32_t>(Player::kMaxInputRecords) + 9);
}

TEST_F(PlayerNetInput, TheServerPassDropsTheReplayedRecordsAndForgetsTheGunsWithoutAVehicle)
{
    Player* remote = NewPlayer(false);
    const int32_t now = static_cast<int32_t>(tkx::g_Kernel->GetTimer()->GetRealTime());
    const int32_t latency = CVAR(net_vehicleInterpolationLatency).GetI();
    // Both old records lie well before now less latency and the third far after it, so a clock
    // that moves on before the update does not change the choice: the second is applied and the
    // first dropped.
    remote->PushInputRecord({now - latency - 5000, 0x1u});
    remote->PushInputRecord({now - latency - 4000, 0x2u});
    remote->PushInputRecord({now + 60000, 0x4u});
    remote->StartAuxGunTimeout(5.0f);
    remote->SetSpecialGunGiven(true);
    remote->UpdateOnServer(0.1f);
    EXPECT_EQ(Times(*remote), (std::vector<int32_t>{now - latency - 4000, now + 60000}));
    EXPECT_EQ(remote->GetWeaponGroups().GetFireMask(), 0x2u);
    // Only 0.1 of the 5.0 has passed, so the timer stops for want of a vehicle, not by expiry.
    EXPECT_FALSE(remote->IsAuxGunTimerRunning());
    EXPECT_FALSE(remote->IsSpecialGunGiven());
}

TEST_F(PlayerNetInput, TheClientPassReplaysOnTheServersClock)
{
    Player* remote = NewPlayer(false);
    test::Network().clockOffset = 50000;
    // Without the offset of 50000 all three times would lie ahead, the oldest would be applied and
    // none dropped; mask 0x2 shows the server's clock in use.
    const int32_t server = static_cast<int32_t>(tkx::g_Kernel->GetTimer()->GetRealTime()) + 50000 -
                           CVAR(net_vehicleInterpolationLatency).GetI();
    remote->PushInputRecord({server - 2000, 0x1u});
    remote->PushInputRecord({server - 1000, 0x2u});
    remote->PushInputRecord({server + 5000, 0x4u});
    remote->UpdateOnClient(0.1f);
    EXPECT_EQ(Times(*remote), (std::vector<int32_t>{server - 1000, server + 5000}));
    EXPECT_EQ(remote->GetWeaponGroups().GetFireMask(), 0x2u);
}

TEST_F(PlayerNetInput, ChangedButtonsGoToTheNetworkAndUnchangedOnesDoNot)
{
    ai::WeaponGroupManager& groups = NewPlayer()->GetWeaponGroups();
    groups.KeepPreviousButtons();
    groups.SetFireButton(1, true);
    EXPECT_TRUE(groups.SendFireButtons());
    // Sending compares with the buttons last kept, so keeping them again without a change leaves
    // nothing to send.
    groups.KeepPreviousButtons();
    EXPECT_FALSE(groups.SendFireButtons());
    groups.KeepPreviousButtons();
    groups.SetReloadButton(true);
    EXPECT_TRUE(groups.SendFireButtons());
    // Each update carries the whole state, so pressing reload sends 0x8002 with button 1 still
    // held, not 0x8000.
    EXPECT_EQ(test::Network().weaponUpdates, (std::vector<uint32_t>{0x2u, 0x8002u}));
}

}  // namespace
}  // namespace gltest

// Lag compensation on a network server: while a remote player's weapon groups fire, every other
// player's vehicle stands at its own recorded state of the shooter's clock offset and the
// interpolation latency ago, and afterwards at the state it had; the shooter's entry of the
// network's players table is read only within the table.
#include "LevelGameLogic.h"
#include "PlayerWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/CatmullRom.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/RealTime.h"
#include "GameLogic/WeaponGroupManager.h"
#include "support/game/RecordingNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playerlagcompensationtest {
namespace {

using ai::Player;
using ai::Vehicle;

uint32_t g_now = 0;

uint32_t TestClock()
{
    return g_now;
}

const std::string kItems =
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringRate='600' "
    "  ChargeSize='50' ResourceType='SMALL_GUN'/>" +
    vehicleworld::VehicleItem("armedHauler", vehicleworld::kHaulerEngine, vehicleworld::kHaulerParts, 4,
                              gunworld::kCabinGunSlots);

struct LagClasses {
    test::RecordingNetworkClass network;
};

// Three players: the local one, the remote shooter and another remote one, each vehicle with a
// machine gun in the multiplayer base slot. The two targets recorded their states at 1000 ms
// (x 100) and 1200 ms (x 120); now, at 1300 ms, they stand at x 130.
class LagCompensation : protected LagClasses,
                        protected levelgamelogic::LevelGameLogic,
                        protected gunworld::GunClasses,
                        public playerworld::PlayerWorld {
protected:
    LagCompensation() : PlayerWorld(kItems)
    {
        ai::Gun::RegisterProperties();
        ai::MultiplayerType type;
        type.m_baseSlotName = "CABIN_SMALL_GUN";
        ai::g_GlobalProperties.m_multiplayerTypes = {type};
        ai::SetRealTimeClock(&TestClock);
        Player* local = NewPlayer();
        shooter = NewPlayer(false);
        Player* other = NewPlayer(false);
        for (Player* player : {local, shooter, other})
            logic->AddPlayer(player);
        targets = {Hauler(local, 20.0f), Hauler(other, 40.0f)};
        Vehicle* armed = Hauler(shooter, 0.0f);
        gun = static_cast<gunworld::Launcher*>(armed->GetPartByName(CStr("CABIN_SMALL_GUN")));
        ai::VehiclePlayerDuties& duties = armed->GetPlayerDuties();
        duties.aimPoint = gun->GetFirePoint() + gun->GetFireDirection() * 20.0f;
        gun->AimAt(duties.aimPoint, 1.0f);
        for (const auto& [time, x] : {std::pair{1000u, 100.0f}, std::pair{1200u, 120.0f}, std::pair{1300u, 130.0f}}) {
            g_now = time;
            for (Vehicle* target : targets) {
                target->SetPosition(CVector(x, 5.0f, target->GetPosition().z));
                if (time < 1300u)
                    target->RecordNetState();
            }
        }
    }
    ~LagCompensation() override
    {
        ai::g_GlobalProperties.m_multiplayerTypes.clear();
        logic->ClearPlayers();
        tkx::g_Kernel->UnregisterGlobalObject("g_Player");
        ai::SetRealTimeClock(nullptr);
    }

    Vehicle* Hauler(Player* player, float z)
    {
        Vehicle* hauler = NewVehicle("armedHauler", CVector(130.0f, 5.0f, 64.0f + z));
        hauler->SetPart(CStr("CABIN_SMALL_GUN"), New<gunworld::Launcher>("mg"), false);
        player->AddChild(hauler);
        return hauler;
    }
    // The shooter's gun firing already, then one frame of the shooter's with the button held:
    // the targets' x at the shot.
    std::vector<float> XAtTheShot()
    {
        std::vector<float> seen;
        shooter->SetFireButton(0, true);
        gun->SetFiring(true);
        gun->Update(1.0f, 0);
        gun->onFire = [&] {
            for (const Vehicle* target : targets)
                seen.push_back(target->GetPosition().x);
        };
        shooter->Update(0.04f, 0);
        gun->onFire = nullptr;
        return seen;
    }
    Player* shooter = nullptr;
    std::vector<Vehicle*> targets;
    gunworld::Launcher* gun = nullptr;
};

TEST_F(LagCompensation, TheOthersStandInThePastWhileTheRemoteShooterFiresAndComeBackAfterwards)
{
    const int32_t latency = CVAR(net_vehicleInterpolationLatency).GetI();
    ASSERT_EQ(latency, 100);
    // 1300 - 40 - 100 = 1160: 0.8 of the way from the state of 1000 ms to that of 1200 ms.
    const float past = CatmullRom(CVector(100.0f, 0.0f, 0.0f), CVector(100.0f, 0.0f, 0.0f), CVector(120.0f, 0.0f, 0.0f),
                                  CVector(120.0f, 0.0f, 0.0f), 0.8f)
                           .x;
    const struct {
        int mode;
        std::vector<int32_t> offsets;
        float expected;
    } cases[] = {
        {ai::SERVER_GAME, {0, 40, 0}, past},
        {ai::SERVER_GAME, {0}, 130.0f},  // the shooter has no entry of the table
        {ai::CLIENT_GAME, {0, 40, 0}, 130.0f},
    };
    for (const auto& c : cases) {
        test::Network().mode = c.mode;
        test::Network().participantOffsets = c.offsets;
        const std::vector<float> seen = XAtTheShot();
        EXPECT_EQ(seen.size(), targets.size()) << c.offsets.size();
        for (float x : seen)
            EXPECT_NEAR(x, c.expected, 1e-3f) << c.mode << " " << c.offsets.size();
        for (const Vehicle* target : targets) {
            EXPECT_FLOAT_EQ(target->GetPosition().x, 130.0f) << "back at the present";
            EXPECT_FLOAT_EQ(target->GetPosition().y, 5.0f);
        }
    }
}

TEST_F(LagCompensation, AMovedVehicleKeepsItsVelocitiesAndItsGunsCharge)
{
    test::Network().mode = ai::SERVER_GAME;
    test::Network().participantOffsets = {0, 40, 0};
    Vehicle* target = targets[1];
    target->SetLinearVelocity(CVector(3.0f, 0.0f, 1.0f));
    auto* targetGun = static_cast<gunworld::Launcher*>(target->GetPartByName(CStr("CABIN_SMALL_GUN")));
    targetGun->SetShellsInCurrentCharge(7);
    EXPECT_LT(XAtTheShot().back(), 125.0f) << "moved into the past";
    EXPECT_FLOAT_EQ(target->GetLinearVelocity().x, 3.0f);
    EXPECT_FLOAT_EQ(target->GetLinearVelocity().z, 1.0f);
    EXPECT_EQ(targetGun->GetShellsInCurrentCharge(), 7u);
}

}  // namespace
}  // namespace playerlagcompensationtest

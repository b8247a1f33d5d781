// The demo cannon of data/gamedata/objects/Guns.xml on the demo vehicle's cabin, aimed at a point
// ahead of its mount with the trigger held through frames of 0.02 s: it prints each shot with the vehicle's speed after it, the recharge and
// its end, and the local player's "ShellsEmitted". The test launcher stands in for BulletLauncher,
// whose shells come later. The vehicle floats (no gravity) so that only the recoil moves it.
#include "GunWorldFixture.h"

#include "GameLogic/Statistic/IntStatistic.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gunscenetest {
namespace {

using gunworld::Launcher;

constexpr float kFrame = 0.02f;
constexpr int kFrames = 300;

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return gunworld::MakeGunRecord(className == "BulletLauncher" ? CStr("TestLauncher") : className);
}

// The items of the shipped guns file.
std::string ShippedGuns()
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    const std::string text =
        test::ReadWholeFile(std::string(source ? source : ".") + "/data/gamedata/objects/Guns.xml");
    const size_t begin = text.find("<Prototypes>");
    const size_t end = text.find("</Prototypes>");
    return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                   : text.substr(begin + 12, end - begin - 12);
}

class GunScene : public gunworld::GunWorld {
protected:
    GunScene() : GunWorld(&MakeRecord) {}

    gunworld::PlayerStatistics player;
};

TEST_F(GunScene, TheDemoCannonFiresRechargesAndFiresAgain)
{
    const std::string guns = ShippedGuns();
    ASSERT_FALSE(guns.empty());
    const std::string log = LoadGuns(guns);
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    Launcher* cannon = MountedGun("haulerCannon", "CABIN_BIG_GUN");
    hauler->SetGravity(false);
    gunworld::PlayerStatistics::Vehicle() = hauler;
    std::printf("haulerCannon on %s: %.0f shots a minute, charge %u, pool %u, recharge %.1f s + %.1f s a shell\n",
                cannon->GetPartName().c_str(), double(cannon->GetFiringRate()), cannon->GetChargeSize(),
                cannon->GetShellsInPool(), double(cannon->GetGunPrototype()->GetRechargingTime()),
                double(cannon->GetGunPrototype()->GetRechargingTimePerShell()));

    // A point 30 m out along the mount's middle, aimed at every frame before the trigger.
    const CVector target = cannon->GetBarrelPosition() + cannon->GetFireDirection() * 30.0f;
    std::vector<float> shots;
    float rechargeStart = -1.0f, rechargeEnd = -1.0f;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float time = float(frame) * kFrame;
        const int state = cannon->GetChargeState();
        cannon->AimAt(target, kFrame);
        if (cannon->SetFiring(true)) {
            shots.push_back(time);
            Tick(kFrame);
            std::printf("%5.2f s  shot from barrel %d, %u shells left, vehicle speed %.3f m/s\n", double(time),
                        cannon->barrels.back(), cannon->GetShellsInCurrentCharge(),
                        double(hauler->GetLinearVelocity().Length()));
        } else {
            Tick(kFrame);
        }
        container->Update(kFrame, 0, false);
        if (state != ai::CS_RECHARGING && cannon->GetChargeState() == ai::CS_RECHARGING) {
            rechargeStart = time;
            std::printf("%5.2f s  recharging %u shells over %.2f s\n", double(time), cannon->GetShellsToLoad(),
                        double(cannon->GetRechargeDuration()));
        }
        if (state == ai::CS_RECHARGING && cannon->GetChargeState() == ai::CS_CHARGED) {
            rechargeEnd = time + kFrame;
            std::printf("%5.2f s  charged: %u shells, %u in the pool\n", double(rechargeEnd),
                        cannon->GetShellsInCurrentCharge(), cannon->GetShellsInPool());
        }
    }
    const int emitted = player.statistics.GetStatistic<ai::IntStatistic>("ShellsEmitted")->GetCount();
    std::printf("ShellsEmitted %d\n", emitted);

    ASSERT_EQ(shots.size(), 4u);
    // A second of frames of 0.02 s adds up to a little less than 1 s: the shot waits a frame.
    EXPECT_NEAR(shots[1] - shots[0], 1.0f + kFrame, 1e-4f);
    EXPECT_NEAR(shots[2] - shots[1], 1.0f + kFrame, 1e-4f);
    EXPECT_NEAR(rechargeStart, shots[2], 1e-4f);
    EXPECT_NEAR(rechargeEnd - rechargeStart, 3.5f + kFrame, 1e-3f);
    EXPECT_NEAR(shots[3], rechargeEnd, 1e-4f);
    EXPECT_EQ(emitted, 4);
    EXPECT_EQ(cannon->barrels, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_GT(hauler->GetLinearVelocity().Length(), 0.0f);
}

}  // namespace
}  // namespace gunscenetest

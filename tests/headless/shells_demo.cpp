// shells_demo: the demo shotgun "haulerShotgun" in the gun slot CABIN_SMALL_GUN of the demo vehicle
// "dustHauler", the player's vehicle on the flat test level, fires with the trigger held
// (Gun::SetFiring) at a second dustHauler of another side standing 40 units ahead, aiming at it before every frame
// of 0.04 s for 4 s. Each shot's 8 bullets trace their rays at once; the check prints, for every
// shot, the bullets that hit, the target's health before and after the frame and the health lost
// per hit, and the "HitRatio" numerator and denominator. It fails unless the shotgun fires at
// least three shots, every shot counts in the denominator, the hits grow the numerator, and the
// shooter takes nothing from its own bullets.
//   shells_demo [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Statistic/IntIntRatioStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <cstdio>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kSettleFrames = 25;
constexpr int kFiringFrames = 100;
constexpr float kGround = 0.0f;
constexpr float kTargetDistance = 40.0f;
constexpr int kLeastShots = 3;
const CVector kSpot(512.0f, 0.0f, 512.0f);
const CVector kAimHeight(0.0f, 1.0f, 0.0f);
const char* const kSlot = "CABIN_SMALL_GUN";

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "hauler_cannon",
                                          "hauler_cannongun"};

struct Record {
    int shots = 0;
    int hits = 0;
    int denominator = 0;
    int shooterHealthLost = 0;
};

ai::IntIntRatioStatistic& HitRatio()
{
    return *ai::g_StatisticManager->GetStatistic<ai::IntIntRatioStatistic>("HitRatio");
}

Record Fire(ai::GameLogic& logic, testsupport::HeadlessLevel& level, ai::Vehicle& shooter, ai::Vehicle& target,
            ai::BulletLauncher& gun)
{
    Record record;
    const int shooterHealth = shooter.GetIntHealth();
    for (int frame = 0; frame < kFiringFrames; ++frame) {
        const int hitsBefore = HitRatio().GetNumerator();
        const int healthBefore = target.GetIntHealth();
        gun.AimAt(target.GetPosition() + kAimHeight, kFrame);
        const bool shot = gun.SetFiring(true);
        level.Step(kFrame);
        if (!shot)
            continue;
        ++record.shots;
        const int hits = HitRatio().GetNumerator() - hitsBefore;
        const int lost = healthBefore - target.GetIntHealth();
        std::printf("%5.2f s  shot %d: %d of %u bullets hit, target health %d -> %d, %.2f lost per hit, "
                    "HitRatio %d / %d\n",
                    double(float(frame) * kFrame), record.shots, hits, gun.GetBulletsPerShot(), healthBefore,
                    target.GetIntHealth(), hits > 0 ? double(lost) / hits : 0.0, HitRatio().GetNumerator(),
                    HitRatio().GetDenominator());
    }
    record.hits = HitRatio().GetNumerator();
    record.denominator = HitRatio().GetDenominator();
    record.shooterHealthLost = shooterHealth - shooter.GetIntHealth();
    return record;
}

bool Check(const Record& record)
{
    bool ok = true;
    const auto expect = [&ok](bool holds, const char* text) {
        if (!holds)
            std::printf("FAIL: %s\n", text);
        ok = ok && holds;
    };
    expect(record.shots >= kLeastShots, "at least three shots");
    expect(record.denominator == record.shots, "every shot counts in the HitRatio denominator");
    expect(record.hits > 0, "the bullets hit the target");
    expect(record.shooterHealthLost == 0, "the shooter takes nothing from its own bullets");
    return ok;
}

bool FireShotgun(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "shells_demo"))
        return false;
    level.Start(kGround);
    ai::Vehicle* shooter = testsupport::NewDemoHauler(kSpot, kGround);
    auto* gun = shooter ? dynamic_cast<ai::BulletLauncher*>(testsupport::MountGameGun(*shooter, "haulerShotgun", kSlot))
                       : nullptr;
    if (!gun) {
        std::printf("FAIL: no dustHauler with haulerShotgun in %s\n", kSlot);
        return false;
    }
    shooter->SetPlayerVehicle(true);
    const CVector ahead = shooter->GetDirection() * kTargetDistance;
    ai::Vehicle* target = testsupport::NewDemoHauler(kSpot + ahead, kGround);
    if (!target) {
        std::printf("FAIL: no target dustHauler\n");
        return false;
    }
    // A side of its own: hits on the shooter's side are not processed.
    target->SetBelong(shooter->GetBelong() + 1);
    for (int frame = 0; frame < kSettleFrames; ++frame)
        level.Step(kFrame);
    std::printf("haulerShotgun: %u bullets a shot, %.1f damage a bullet, range %.0f; target %.1f units ahead, "
                "health %d\n",
                gun->GetBulletsPerShot(), double(gun->GetDamagePerShell()), double(gun->GetFiringRange()),
                double((target->GetPosition() - shooter->GetPosition()).Length()), target->GetIntHealth());
    return Check(Fire(logic, level, *shooter, *target, *gun));
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "shells_demo", kModels, FireShotgun,
                                         {"shells_demo: ok", "shells_demo: FAILED"});
}

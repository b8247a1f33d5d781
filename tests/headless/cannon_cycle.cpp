// cannon_cycle: the demo cannon "haulerCannon" in the gun slot CABIN_BIG_GUN of the demo vehicle
// "dustHauler", the player's vehicle, standing on the flat test level, fires with the trigger held
// (Gun::SetFiring) for 6 s of frames of 0.04 s. The game folder's level and prototypes come up as
// in vehicle_settle (support/demos/HeadlessLevel.h); the cannon is a test launcher made from the
// game's prototype (support/demos/HeadlessHauler.h). It aims 30 m out along its mount's middle before every frame and prints each shot with the
// barrel it left from, the recharge with its shells and length, its end, and "ShellsEmitted". It
// fails unless the cannon fires its charge of 3 a second apart, recharges once for 2 s + 0.5 s a
// shell, shoots again in the frame the recharge ends, cycles its barrels 0, 1, 2, 0, and the
// statistics count every shot.
//   cannon_cycle [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "support/TestLauncher.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr float kFrame = 0.04f;
constexpr int kSettleFrames = 25;
constexpr int kFiringFrames = 150;
constexpr float kGround = 0.0f;
constexpr float kAimDistance = 30.0f;
// A second of frames of 0.04 s adds up to a little less than 1 s: a shot may wait a frame.
constexpr float kFrameSlack = kFrame + 1e-3f;
constexpr float kDegrees = 57.29578f;
const CVector kSpot(512.0f, 0.0f, 512.0f);
const char* const kSlot = "CABIN_BIG_GUN";

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "hauler_cannon",
                                          "hauler_cannongun"};

struct Recharge {
    float start = -1.0f;
    float end = -1.0f;
    float duration = 0.0f;
    unsigned shells = 0;
};

struct Record {
    std::vector<float> shots;
    std::vector<Recharge> recharges;
    int emitted = 0;
};

void PrintCannon(const test::TestLauncher& cannon)
{
    const ai::GunPrototypeInfo& prototype = *cannon.GetGunPrototype();
    float low, high;
    cannon.GetStopAngles(low, high);
    std::printf("haulerCannon in %s: %.0f shots a minute, charge %u, pool %u, recharge %.1f s + %.1f s a shell\n",
                kSlot, double(cannon.GetFiringRate()), cannon.GetChargeSize(), cannon.GetShellsInPool(),
                double(prototype.GetRechargingTime()), double(prototype.GetRechargingTimePerShell()));
    std::printf("%d barrels of %s, pitch %+.1f to %+.1f degrees, turret %+.1f to %+.1f degrees about %+.1f\n",
                cannon.GetNumBarrels(), prototype.GetBarrelModelName().c_str(),
                double(prototype.GetPitchLowStop() * kDegrees), double(prototype.GetPitchHighStop() * kDegrees),
                double(low * kDegrees), double(high * kDegrees), double(cannon.GetYawOffset() * kDegrees));
}

// The trigger held through the frames; each shot and each start and end of a recharge printed.
Record Fire(ai::GameLogic& logic, testsupport::HeadlessLevel& level, ai::Vehicle& vehicle, test::TestLauncher& cannon)
{
    Record record;
    const CVector target = cannon.GetBarrelPosition() + cannon.GetFireDirection() * kAimDistance;
    for (int frame = 0; frame < kFiringFrames; ++frame) {
        const float time = float(frame) * kFrame;
        const int state = cannon.GetChargeState();
        cannon.AimAt(target, kFrame);
        const bool shot = cannon.SetFiring(true);
        const bool recharging = state != ai::CS_RECHARGING && cannon.GetChargeState() == ai::CS_RECHARGING;
        if (shot)
            record.shots.push_back(time);
        if (recharging)
            record.recharges.push_back({time, -1.0f, cannon.GetRechargeDuration(), cannon.GetShellsToLoad()});
        level.Step(kFrame);
        if (shot)
            std::printf("%5.2f s  shot from barrel %d, %u shells left, vehicle speed %.3f m/s\n", double(time),
                        cannon.barrels.back(), cannon.GetShellsInCurrentCharge(),
                        double(vehicle.GetLinearVelocity().Length()));
        if (recharging)
            std::printf("%5.2f s  recharging %u shells over %.2f s\n", double(time), record.recharges.back().shells,
                        double(record.recharges.back().duration));
        if (state == ai::CS_RECHARGING && cannon.GetChargeState() == ai::CS_CHARGED && !record.recharges.empty()) {
            record.recharges.back().end = time + kFrame;
            std::printf("%5.2f s  charged: %u shells, %u in the pool\n", double(time + kFrame),
                        cannon.GetShellsInCurrentCharge(), cannon.GetShellsInPool());
        }
    }
    record.emitted = ai::g_StatisticManager->GetStatistic<ai::IntStatistic>("ShellsEmitted")->GetCount();
    std::printf("ShellsEmitted %d\n", record.emitted);
    return record;
}

// The figures against the rules; every failure printed.
bool Check(const Record& record, const test::TestLauncher& cannon)
{
    bool ok = true;
    const auto expect = [&ok](bool holds, const char* text) {
        if (!holds)
            std::printf("FAIL: %s\n", text);
        ok = ok && holds;
    };
    const auto near = [](float value, float wanted) { return std::fabs(value - wanted) <= kFrameSlack; };
    const std::vector<float>& shots = record.shots;
    expect(shots.size() == 4, "four shots: the charge of 3 and the first of the next");
    expect(record.recharges.size() == 1, "one recharge");
    if (shots.size() != 4 || record.recharges.size() != 1)
        return false;
    const Recharge& recharge = record.recharges[0];
    expect(near(shots[1] - shots[0], 1.0f) && near(shots[2] - shots[1], 1.0f), "a shot a second");
    expect(recharge.start == shots[2], "the recharge starts with the charge's last shot");
    expect(recharge.shells == 3 && std::fabs(recharge.duration - 3.5f) < 1e-4f, "3 shells over 2 s + 3 x 0.5 s");
    expect(recharge.end > 0.0f && near(recharge.end - recharge.start, recharge.duration), "the recharge ends in time");
    expect(shots[3] == recharge.end, "the next shot in the frame the recharge ends");
    expect(cannon.barrels == std::vector<int>({0, 1, 2, 0}), "the barrels in turn");
    expect(record.emitted == int(shots.size()), "ShellsEmitted counts every shot");
    return ok;
}

bool FireCannon(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "cannon_cycle"))
        return false;
    level.Start(kGround);
    ai::Vehicle* vehicle = testsupport::NewDemoHauler(kSpot, kGround);
    test::TestLauncher* cannon = vehicle ? testsupport::MountDemoGun(*vehicle, "haulerCannon", kSlot) : nullptr;
    if (!cannon) {
        std::printf("FAIL: no dustHauler with haulerCannon in %s\n", kSlot);
        return false;
    }
    vehicle->SetPlayerVehicle(true);
    PrintCannon(*cannon);
    for (int frame = 0; frame < kSettleFrames; ++frame)
        level.Step(kFrame);
    return Check(Fire(logic, level, *vehicle, *cannon), *cannon);
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "cannon_cycle", kModels, FireCannon, {"cycled", "not cycled"});
}

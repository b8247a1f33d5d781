// What the demo data shows of combat on the demo level, seen by a free camera behind the player's
// hauler and to its side: the machine gun's tracer streaks ahead from the hauler
// (machine_gun_tracers.png) and is gone 0.4 s later, and a shell's blast wave flashes 16 units
// ahead, over the lake's shore (blast_wave_flash.png, no golden picture), and is over within a
// second; a rocket leaves a trail of smoke from the hauler towards the shore, its flame at the
// head (rocket_trail.png).
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Game/Application/GameCameraState.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/Guns/BulletLauncher.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "support/demos/HeadlessHauler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <set>

namespace gamerun {

namespace {

// Bright warm pixels (a white sky is not): a tracer's streak or a blast's flash; with their bounding box.
int HotPixels(const Picture& picture, bool print = false)
{
    int count = 0, left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.rgb[size_t(y * picture.width + x) * 3];
            if (p[0] > 230 && p[1] > 190 && p[2] + 40 < p[0]) {
                ++count;
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    if (print)
        std::printf("  %d hot pixels in x %d..%d, y %d..%d\n", count, left, right, top, bottom);
    return count;
}

// The pixels at least 40 brighter (the mean of the channels) than in the same view before: a
// trail of smoke, which the grass behind it tints.
int BrightenedPixels(const Picture& before, const Picture& after)
{
    constexpr int kRise = 3 * 40;
    int count = 0;
    for (size_t i = 0; i + 2 < after.rgb.size() && i + 2 < before.rgb.size(); i += 3) {
        const int was = before.rgb[i] + before.rgb[i + 1] + before.rgb[i + 2];
        count += after.rgb[i] + after.rgb[i + 1] + after.rgb[i + 2] >= was + kRise ? 1 : 0;
    }
    return count;
}

// The gun's muzzle and the point 16 units ahead of it, level.
struct GunView {
    CVector muzzle, target;
};

GunView ViewAlong(const ai::Gun& gun)
{
    const CVector muzzle = gun.GetFirePoint();
    return {muzzle, muzzle + GroundDirection(gun.GetFireDirection()) * 16.0f};
}

// The camera behind the muzzle and to the side, high enough to clear the grass, looking at the
// point ahead.
void LookAt(CameraParams& camera, const GunView& view)
{
    const CVector along = GroundDirection(view.target - view.muzzle);
    const CVector side(-along.z, 0.0f, along.x);
    camera.WorldOrigin = view.muzzle - along * 6.0f + side * 6.0f + CVector(0.0f, 4.0f, 0.0f);
    EulerFromDirection(camera.WorldOrigin, view.target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
}

}  // namespace

TEST_F(GameRun, TracersStreakFromTheMachineGunAndABlastWaveFlashes)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* gun = dynamic_cast<ai::BulletLauncher*>(
        testsupport::MountGameGun(*hauler, "haulerMachineGun", "CABIN_SMALL_GUN"));
    ASSERT_NE(gun, nullptr);
    StepFrames(2);
    const GunView view = ViewAlong(*gun);
    // The free camera: the scenario's stays where it is put.
    game().SetCameraMode(GameCameraState::kFreeMode);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i, Step())
            LookAt(game().GetCamera(), view);
    };

    // A burst until a tracer is made (every third bullet has one), the trigger held over the
    // frames (the player's controls would release it); the picture in the frame after it.
    const int charge = int(gun->GetShellsInCurrentCharge());
    for (int frame = 0; frame < 25; ++frame) {
        gun->SetFiring(true);
        frames(1);
        if (gun->GetTracerCounter() == 0 && int(gun->GetShellsInCurrentCharge()) < charge)
            break;
    }
    std::printf("burst: %d bullets\n", charge - int(gun->GetShellsInCurrentCharge()));
    gun->SetFiring(true);
    frames(1);
    const Picture tracers = Shot("machine_gun_tracers", true);
    gun->SetFiring(false);
    std::printf("tracers:\n");
    HotPixels(tracers, true);
    EXPECT_GT(HotPixels(tracers), 60) << "the tracers are drawn";
    frames(10);
    const Picture after = Shot("machine_gun_after", false);
    EXPECT_LT(HotPixels(after), HotPixels(tracers) / 4) << "the tracers fade within 0.2 s";

    const int wavePrototype = ai::GetPrototypeManager()->FindPrototypeId(CStr("shellBlastWave"));
    auto* wave = dynamic_cast<ai::BlastWave*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(wavePrototype, "", ai::INVALID_ID, -1)));
    ASSERT_NE(wave, nullptr);
    wave->SetPosition(view.target);
    frames(1);
    SgNode* flashNode = wave->GetEffectNode();
    ASSERT_NE(flashNode, nullptr) << "the wave shows its effect";
    const CMatrix& at = flashNode->GetWorldMatrix();
    std::printf("flash at %.1f %.1f %.1f\n", double(at.m41), double(at.m42), double(at.m43));
    frames(7);
    // The burst's quads fly in random directions that differ from run to run by about 1 % of the
    // picture: its hot pixels are checked, not a golden picture.
    const Picture flash = Shot("blast_wave_flash", false);
    std::printf("blast:\n");
    HotPixels(flash, true);
    EXPECT_GT(HotPixels(flash), 120) << "the blast flashes";
    frames(30);
    EXPECT_LT(HotPixels(Shot("blast_wave_over", false)), 50) << "the flash is over within 0.8 s";
}

TEST_F(GameRun, ARocketLeavesATrailOfSmoke)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    ai::Gun* launcher = testsupport::MountGameGun(*hauler, "testRocket", "CABIN_BIG_GUN");
    ASSERT_NE(launcher, nullptr);
    StepFrames(2);
    const GunView view = ViewAlong(*launcher);
    game().SetCameraMode(GameCameraState::kFreeMode);
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i, Step())
            LookAt(game().GetCamera(), view);
    };
    const auto rockets = [] {
        std::set<ai::Rocket*> found;
        for (ai::Rocket* rocket : ai::ObjectsOf<ai::Rocket>())
            found.insert(rocket);
        return found;
    };
    // Clear weather, so that no rain streaks cross the pictures, and the view before the shot.
    ASSERT_NE(ClearWeather(), nullptr);
    frames(2);
    const Picture plain = Shot("rocket_before", false);
    const std::set<ai::Rocket*> before = rockets();
    ASSERT_TRUE(launcher->SetFiring(true)) << "the launcher fires without a target";
    launcher->SetFiring(false);
    ai::Rocket* rocket = nullptr;
    for (ai::Rocket* found : rockets())
        if (!before.count(found))
            rocket = found;
    ASSERT_NE(rocket, nullptr);
    const CVector start = rocket->GetPosition();
    frames(12);
    const float flown = (rocket->GetPosition() - start).Length();
    std::printf("the rocket flew %.1f units in 0.48 s\n", double(flown));
    EXPECT_GT(flown, 10.0f);
    const Picture trail = Shot("rocket_trail", false);
    std::printf("trail: %d pixels brightened\n", BrightenedPixels(plain, trail));
    EXPECT_GT(BrightenedPixels(plain, trail), 300) << "the trail of smoke is drawn";
}

}  // namespace gamerun

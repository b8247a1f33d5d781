// rocket_run: the demo rocket launcher "testRocket" in the gun slot CABIN_BIG_GUN of the demo
// vehicle "dustHauler", the player's vehicle on the flat test level, fires one homing rocket at a
// second dustHauler of another side that crosses 40 units ahead at 6 m/s; two movable crates stand
// short of the target's path, either side of the rocket's line. The rocket homes on the target's
// origin, which lies at the ground: it comes down on the ground just short of the target. The check prints the rocket, the target and the crates every frame
// of 0.04 s until the blast wave is gone, and fails unless the rocket turns off its launch line
// toward the target (its path bends) and explodes into the rocket's blast wave within 8 units of
// the target's origin, the wave lives its two frames, and both crates are pushed away from it.
//   rocket_run [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BlastWave.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/Guns/Rocket.h"
#include "GameLogic/Objects/Guns/RocketLauncher.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/CheckList.h"
#include "support/demos/HeadlessCheck.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Runs one homing-rocket shot through the game logic and judges it from the positions of live
// objects. SetUp fills a Scene with the actors, Fly steps the level and condenses what happens
// into a Record, and Check turns that Record and the crates' final positions into pass or fail.
// FireRocket ties these together and lets the vehicles settle between SetUp and Fly. The Scene's
// pointers are used across all steps, while rocket and wave are looked up afresh around each step
// because they come and go.
constexpr float kFrame = 0.04f;
constexpr int kSettleFrames = 25;
// Six seconds of simulated time, the limit for a run in which no rocket fires or no blast wave
// comes and goes.
constexpr int kMaxFrames = 150;
constexpr float kGround = 0.0f;
constexpr float kTargetDistance = 40.0f;
constexpr float kCrossingSpeed = 6.0f;
constexpr float kDegrees = 57.29578f;
const CVector kSpot(512.0f, 0.0f, 512.0f);
const char* const kSlot = "CABIN_BIG_GUN";

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin",          "hauler_basket",
                                          "hauler_wheel",   "hauler_shock_absorber", "hauler_cannon",
                                          "hauler_cannongun", "demo_shard",          "demo_crate",
                                          "rocket_body"};

// Plain pointers to the objects of the run; nothing here deletes them. Fly and Check use them
// without null tests, so they may only run after SetUp returned true.
struct Scene {
    ai::Vehicle* shooter = nullptr;
    ai::Vehicle* target = nullptr;
    ai::RocketLauncher* launcher = nullptr;
    ai::DummyObject* crates[2] = {nullptr, nullptr};
};

// The defaults describe a failed run: nothing fired, no bend, and a target distance far beyond the
// accepted 8 units.
struct Record {
    bool fired = false;
    float greatestBend = 0.0f;
    bool hit = false;
    CVector explosion;
    float targetDistance = 1000.0f;
    int waveFrames = 0;
    bool waveGone = false;
    CVector crateStart[2];
};

// Returns null when the lookup finds nothing or the object is not a Kind; the position is then
// left unset and the caller has to test the result.
template <class Kind> Kind* Make(const char* prototype, const CVector& position)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    auto* object = dynamic_cast<Kind*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, 1)));
    if (object)
        object->SetPosition(position);
    return object;
}

// Passes over objects that are still listed but no longer alive, and returns the first live one,
// which is enough for a single shot.
template <class Kind> Kind* FindLive()
{
    for (Kind* obj : ai::ObjectsOf<Kind>())
        if (obj->IsAlive())
            return obj;
    return nullptr;
}

bool SetUp(Scene& scene)
{
    scene.shooter = testsupport::NewDemoHauler(kSpot, kGround);
    scene.launcher = scene.shooter ? dynamic_cast<ai::RocketLauncher*>(
                                         testsupport::MountGameGun(*scene.shooter, "testRocket", kSlot))
                                   : nullptr;
    // One test covers both failures, since a missing shooter also leaves the launcher null.
    if (!scene.launcher) {
        std::printf("FAIL: no dustHauler with testRocket in %s\n", kSlot);
        return false;
    }
    scene.shooter->SetPlayerVehicle(true);
    const CVector ahead = scene.shooter->GetDirection();
    const CVector side = CVector(0.0f, 1.0f, 0.0f).Cross(ahead);
    // The target starts 8 units off the line straight ahead, about 40.8 units away (the root of
    // 40² + 8²). At 6 m/s it reaches that line after some 1.3 s.
    scene.target = testsupport::NewDemoHauler(kSpot + ahead * kTargetDistance - side * 8.0f, kGround);
    if (!scene.target)
        return false;
    scene.target->SetBelong(scene.shooter->GetBelong() + 1);
    // Short of the target's path, either side of the rocket's line.
    const CVector shortOf = kSpot + ahead * (kTargetDistance - 6.0f) + CVector(0.0f, 0.5f, 0.0f);
    scene.crates[0] = Make<ai::DummyObject>("movableCrate", shortOf - side * 7.0f);
    scene.crates[1] = Make<ai::DummyObject>("movableCrate", shortOf - side * 1.0f);
    return scene.crates[0] && scene.crates[1];
}

void Print(float time, const char* what, const CVector& p)
{
    std::printf("%5.2f s  %-7s %8.2f %6.2f %8.2f\n", double(time), what, double(p.x), double(p.y), double(p.z));
}

// Each pass sets the target's speed, works the trigger, looks for rocket and wave, steps the level
// and looks again. The crates' start positions are taken here, after settling, so that their drop
// onto the ground does not count as a push.
Record Fly(testsupport::HeadlessLevel& level, Scene& scene)
{
    Record record;
    for (int i = 0; i < 2; ++i)
        record.crateStart[i] = scene.crates[i]->GetPosition();
    const CVector side = CVector(0.0f, 1.0f, 0.0f).Cross(scene.shooter->GetDirection());
    scene.launcher->SetTargetId(scene.target->GetId());
    bool rocketSeen = false;
    CVector launchPoint(0.0f, 0.0f, 0.0f), launchDirection(0.0f, 0.0f, 1.0f);
    for (int frame = 0; frame < kMaxFrames && !record.waveGone; ++frame) {
        const float time = float(frame) * kFrame;
        CVector velocity = scene.target->GetLinearVelocity();
        const CVector crossing = side * kCrossingSpeed;
        // Set again before every step to hold the crossing speed; the vertical part is kept so
        // that the vehicle can still fall or settle.
        scene.target->SetLinearVelocity(CVector(crossing.x, velocity.y, crossing.z));
        if (!record.fired) {
            scene.launcher->AimAt(scene.target->GetPosition(), kFrame);
            // Aiming and pulling the trigger repeat until SetFiring reports a shot. Later frames
            // release the trigger, so that no second rocket is asked for.
            record.fired = scene.launcher->SetFiring(true);
        } else {
            scene.launcher->SetFiring(false);
        }
        ai::Rocket* rocket = FindLive<ai::Rocket>();
        if (rocket && !rocketSeen) {
            rocketSeen = true;
            launchPoint = rocket->GetPosition();
            launchDirection = rocket->GetInitialDirection();
        }
        // The step can end the wave, so this pointer is only tested for null afterwards and never
        // dereferenced.
        const ai::BlastWave* waveBefore = FindLive<ai::BlastWave>();
        level.Step(kFrame);
        rocket = FindLive<ai::Rocket>();
        const ai::BlastWave* wave = FindLive<ai::BlastWave>();
        if (rocket) {
            Print(time, "rocket", rocket->GetPosition());
            const CVector off = rocket->GetPosition() - launchPoint;
            const float along = off.Dot(launchDirection);
            // Sideways offset over distance along the launch line, taken as a small angle: 1 unit
            // off at 10 units along gives 0.1 * 57.3, about 5.7 degrees. The first unit is
            // skipped, where a tiny divisor would inflate the angle.
            if (along > 1.0f)
                record.greatestBend =
                    std::fmax(record.greatestBend, (off - launchDirection * along).Length() / along * kDegrees);
        }
        Print(time, "target", scene.target->GetPosition());
        for (int i = 0; i < 2; ++i)
            Print(time, i == 0 ? "crate 1" : "crate 2", scene.crates[i]->GetPosition());
        if (wave) {
            ++record.waveFrames;
            // Only the first sighting sets the blast point and the target distance, before the
            // target drives on.
            if (!record.hit) {
                record.hit = true;
                record.explosion = wave->GetPosition();
                record.targetDistance = (record.explosion - scene.target->GetPosition()).Length();
                Print(time, "blast", record.explosion);
            }
        } else if (waveBefore || (record.hit && !wave)) {
            // True only if a wave was counted earlier. A wave seen after two steps and missing
            // after the third gives waveFrames 2 and ends the loop.
            record.waveGone = record.hit;
        }
    }
    return record;
}

bool Check(const Record& record, const Scene& scene)
{
    testsupport::CheckList checks;
    checks.Expect(record.fired, "the launcher fires a rocket");
    std::printf("greatest bend off the launch line %.1f degrees\n", double(record.greatestBend));
    // Two degrees is about 1.4 units sideways over 40 units of flight.
    checks.Expect(record.greatestBend > 2.0f, "the rocket's path bends toward the crossing target");
    std::printf("blast %.2f units from the target's origin\n", double(record.targetDistance));
    checks.Expect(record.hit && record.targetDistance < 8.0f, "the rocket explodes into a blast wave at the target");
    checks.Expect(record.waveFrames >= 1 && record.waveFrames <= 2 && record.waveGone,
                  "the blast wave lives its frames and goes");
    for (int i = 0; i < 2; ++i) {
        const CVector moved = scene.crates[i]->GetPosition() - record.crateStart[i];
        const CVector away = record.crateStart[i] - record.explosion;
        // The small term keeps the division finite if the blast lies exactly at the crate's start.
        std::printf("crate %d moved %.2f units, %.2f of them away from the blast\n", i + 1, double(moved.Length()),
                    double(moved.Dot(away) / std::sqrt(away.LengthSq() + 1e-6f)));
        // The product is not divided by the distance: for a crate 5 units from the blast, 0.05
        // stands for 0.01 units of outward movement.
        checks.Expect(moved.Dot(away) > 0.05f, "crate " + std::to_string(i + 1) + " is pushed away from the blast");
    }
    return checks.Passed();
}

bool FireRocket(ai::GameLogic& logic)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level(logic, world);
    if (!level.Load("flat_test", "rocket_run"))
        return false;
    level.Start(kGround);
    Scene scene;
    if (!SetUp(scene))
        return false;
    for (int frame = 0; frame < kSettleFrames; ++frame)
        level.Step(kFrame);
    std::printf("testRocket: lock time %.1f s, range %.0f; target %.1f units ahead, crossing at %.0f m/s\n",
                double(scene.launcher->GetLockTime()), double(scene.launcher->GetFiringRange()),
                double((scene.target->GetPosition() - scene.shooter->GetPosition()).Length()), double(kCrossingSpeed));
    // Check reads the crates' positions from the live scene, so no step may come between the two
    // calls.
    const Record record = Fly(level, scene);
    return Check(record, scene);
}

}  // namespace

int main(int argc, char** argv)
{
    return testsupport::RunHeadlessCheck(argc, argv, "rocket_run", kModels, FireRocket,
                                         {"rocket_run: ok", "rocket_run: FAILED"});
}

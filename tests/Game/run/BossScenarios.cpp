// A scripted fight of the two bosses against the player's hauler on the arena. The ramming boss
// cruises its path, waits, turns and rams, strikes the ground, stands stuck and goes back to its
// path. The invincible boss fires from its place while its three guards stand: a hit fades it out
// and brings it back at a spawn point, and once the scenario breaks its guards it drives around its
// loop. The phases are printed with their times, and pictures show the invincible boss before the
// hit and half faded out.
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/VehicleRoleBossBull.h"
#include "GameLogic/Roles/VehicleRoleBossToxo.h"
#include "GameRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace gamerun {

namespace {

constexpr int kRaiders = 1001;
constexpr int kFrames = 1000;
constexpr float kFrameTime = 0.04f;
// The player hits the invincible boss after 2 s; its fade of 1.5 s is half over 19 frames later.
constexpr int kHitFrame = 50;
constexpr int kHalfFadeFrames = 19;

ai::Vehicle* MakeBoss(const char* prototype, const CVector& at)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    auto* boss = dynamic_cast<ai::Vehicle*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, prototype, ai::INVALID_ID, kRaiders)));
    if (boss) {
        boss->SetBelong(kRaiders);
        boss->SetGamePositionOnGround(at);
        boss->AddToUpdateList();
    }
    return boss;
}

// The phases a boss went through, each printed with its time when it begins.
struct PhaseLog {
    const char* boss;
    std::vector<int> phases;

    void Note(int phase, int frame)
    {
        if (!phases.empty() && phases.back() == phase)
            return;
        std::printf("%6.2f s  %s phase %d\n", double(float(frame) * kFrameTime), boss, phase);
        phases.push_back(phase);
    }
    // Whether the phases hold the sequence, one right after the other.
    bool Went(const std::vector<int>& sequence) const
    {
        return std::search(phases.begin(), phases.end(), sequence.begin(), sequence.end()) != phases.end();
    }
};

}  // namespace

TEST_F(GameRun, TheBossesOfTheArenaFightThroughTheirPhases)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOn("arena"));
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    hauler->SetGodMode(true);

    ai::Vehicle* bull = MakeBoss("bossBull", CVector(420.0f, 0.0f, 300.0f));
    ai::Vehicle* toxo = MakeBoss("bossToxo", CVector(620.0f, 0.0f, 215.0f));
    ASSERT_NE(bull, nullptr);
    ASSERT_NE(toxo, nullptr);
    StepFrames(2);
    bull->StartAttack(hauler, nullptr);
    toxo->StartAttack(hauler, nullptr);
    auto* bullRole = dynamic_cast<ai::VehicleRoleBossBull*>(bull->GetRole());
    auto* toxoRole = dynamic_cast<ai::VehicleRoleBossToxo*>(toxo->GetRole());
    ASSERT_NE(bullRole, nullptr);
    ASSERT_NE(toxoRole, nullptr);
    EXPECT_EQ(toxoRole->GetGuards().size(), 3u) << "the crates in the guard post";

    PhaseLog bullPhases{"bull"};
    PhaseLog toxoPhases{"toxo"};
    int frame = 0;
    auto step = [&](int frames) {
        StepFrames(frames);
        frame += frames;
        bullPhases.Note(bullRole->GetPhase(), frame);
        toxoPhases.Note(toxoRole->GetPhase(), frame);
    };
    // A still camera south-west of the boss, close by.
    auto shootToxo = [&](const char* name) {
        game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
        CameraParams& camera = game().GetCamera();
        camera.WorldOrigin = toxo->GetPosition() + CVector(-7.0f, 4.0f, -7.0f);
        EulerFromDirection(camera.WorldOrigin, toxo->GetPosition(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
        step(2);
        Shot(name, false);
    };
    bool guardsBroken = false;
    while (frame < kFrames && !(bullPhases.Went({1, 2, 3, 4, 1}) && toxoPhases.Went({1, 2, 1, 3}))) {
        step(1);
        if (frame == kHitFrame - 5)
            shootToxo("toxo_opaque");
        if (frame == kHitFrame) {
            // The player's hit: an attempt that the guards turn into a fade.
            ai::DamageInfo hit;
            hit.source = hauler->GetId();
            hit.damage = 10.0f;
            hit.partName = "CHASSIS";
            toxo->TakeDamage(hit);
        }
        if (frame == kHitFrame + kHalfFadeFrames) {
            EXPECT_EQ(toxoRole->GetPhase(), ai::TOXO_FADING);
            shootToxo("toxo_faded");
        }
        if (!guardsBroken && toxoPhases.Went({1, 2, 1})) {
            for (const char* name : {"ToxoGuard1", "ToxoGuard2", "ToxoGuard3"})
                if (auto* guard = dynamic_cast<ai::BreakableObject*>(ai::theObjects->GetEntityByObjName(name)))
                    guard->SetState(ai::BS_DESTROYED);
            guardsBroken = true;
        }
    }
    std::printf("bull at %.1f %.1f, ramming coefficient %.1f; toxo at %.1f %.1f, god mode %d\n",
                double(bull->GetPosition().x), double(bull->GetPosition().z), double(bull->GetRammingCoeff()),
                double(toxo->GetPosition().x), double(toxo->GetPosition().z), int(toxo->GetGodMode()));
    EXPECT_TRUE(bullPhases.Went({1, 2, 3, 4, 1}));
    EXPECT_TRUE(toxoPhases.Went({1, 2, 1, 3}));
    EXPECT_FALSE(toxo->GetGodMode()) << "vulnerable once its guards are gone";
}

}  // namespace gamerun

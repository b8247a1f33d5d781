// A scripted fight of the two bosses against the player's hauler on the arena. The ramming boss
// cruises its path, waits, turns and rams; a row of bollards that the scenario puts in its way
// stops the ram against the landscape, and after its stuck time it goes back to its path. The
// invincible boss fires from its place while its three guards stand: a hit fades it out and brings
// it back at a spawn point, and once the scenario breaks its guards it drives around its loop. The
// phases are printed with their times, and a picture shows the invincible boss half faded out.
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BreakableObject.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Roles/VehicleRoleBossBull.h"
#include "GameLogic/Roles/VehicleRoleBossToxo.h"
#include "GameRun.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gamerun {

namespace {

constexpr int kRaiders = 1001;
constexpr int kFrames = 1000;
constexpr float kFrameTime = 0.04f;
// The ram meets the bollards this far ahead of the boss, in a row this many wide.
constexpr float kWallDistance = 20.0f;
constexpr int kBollards = 9;
constexpr float kBollardSpacing = 0.5f;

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

// A wall of bollards across the line from the boss to the point.
void WallAcross(const ai::Vehicle& boss, const CVector& point)
{
    CVector ahead = point - boss.GetPosition();
    ahead.y = 0.0f;
    ahead = ahead.Normalized();
    const CVector across(ahead.z, 0.0f, -ahead.x);
    const int id = ai::GetPrototypeManager()->FindPrototypeId("bollard");
    for (int i = 0; i < kBollards; ++i) {
        const float offset = (float(i) - 0.5f * float(kBollards - 1)) * kBollardSpacing;
        auto* bollard = dynamic_cast<ai::PhysicObj*>(
            ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, -1)));
        if (bollard)
            bollard->SetPosition(boss.GetPosition() + ahead * kWallDistance + across * offset -
                                 CVector(0.0f, boss.GetPosition().y, 0.0f));
    }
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
    // Whether the phases hold the sequence, in order, each right after the last.
    bool Went(const std::vector<int>& sequence) const
    {
        for (size_t start = 0; start + sequence.size() <= phases.size(); ++start)
            if (std::equal(sequence.begin(), sequence.end(), phases.begin() + long(start)))
                return true;
        return false;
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
    bool walled = false;
    bool shot = false;
    int hitFrame = -1;
    bool guardsBroken = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        StepFrames(1);
        bullPhases.Note(bullRole->GetPhase(), frame);
        toxoPhases.Note(toxoRole->GetPhase(), frame);
        if (bullRole->GetPhase() == ai::BULL_RAMMING && !walled) {
            WallAcross(*bull, hauler->GetPosition());
            walled = true;
        }
        if (frame == 50) {
            // The player's hit: an attempt that the guards turn into a fade.
            ai::DamageInfo hit;
            hit.source = hauler->GetId();
            hit.damage = 10.0f;
            hit.partName = "CHASSIS";
            toxo->TakeDamage(hit);
            hitFrame = frame;
        }
        if (!shot && toxoRole->GetPhase() == ai::TOXO_FADING && frame == hitFrame + 20) {
            CameraParams& camera = game().GetCamera();
            camera.WorldOrigin = toxo->GetPosition() + CVector(-12.0f, 6.0f, -12.0f);
            camera.RotYaw = std::atan2(12.0f, 12.0f);
            camera.RotPitch = 0.35f;
            StepFrames(1);
            Shot("toxo_faded", false);
            shot = true;
        }
        if (!guardsBroken && hitFrame >= 0 && toxoRole->GetPhase() == ai::TOXO_INVINCIBLE) {
            for (const char* name : {"ToxoGuard1", "ToxoGuard2", "ToxoGuard3"})
                if (auto* guard = dynamic_cast<ai::BreakableObject*>(ai::theObjects->GetEntityByObjName(name)))
                    guard->SetState(ai::BS_DESTROYED);
            guardsBroken = true;
        }
        if (bullPhases.Went({1, 2, 3, 4, 1}) && toxoPhases.Went({1, 2, 1, 3}) && frame > hitFrame + 100)
            break;
    }
    std::printf(
        "bull at %.1f %.1f, ramming coefficient %.1f; toxo at %.1f %.1f, "
        "god mode %d\n",
        double(bull->GetPosition().x), double(bull->GetPosition().z), double(bull->GetRammingCoeff()),
        double(toxo->GetPosition().x), double(toxo->GetPosition().z), int(toxo->GetGodMode()));
    EXPECT_TRUE(bullPhases.Went({1, 2, 3, 4, 1}));
    EXPECT_TRUE(toxoPhases.Went({1, 2, 1, 3}));
    EXPECT_TRUE(shot);
    EXPECT_FALSE(toxo->GetGodMode()) << "vulnerable once its guards are gone";
}

}  // namespace gamerun

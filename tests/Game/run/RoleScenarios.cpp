// A raider sniper on the demo level attacks the player's standing hauler through its role: it
// drives from afar to within its MaxShootDist of the hauler, holds between 0.75 and 1 times that
// distance and fires its machine gun in bursts. The scenario prints the distance and the bursts,
// and takes a picture of the sniper at its range.
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Roles/VehicleRoleSniper.h"
#include "GameRun.h"

#include <cmath>
#include <cstdio>

namespace gamerun {

namespace {

constexpr int kRaiders = 1001;
constexpr int kFrames = 750;
// The frames of the last stretch in which the distance is to stay within the band.
constexpr int kSettledFrames = 150;
// East of the hauler the ground is open; down the southern slope its crest hides the hauler.
const CVector kStartOffset(75.0f, 0.0f, 0.0f);

float GroundDistance(const ai::Vehicle& a, const ai::Vehicle& b)
{
    const CVector d = a.GetPosition() - b.GetPosition();
    return std::hypot(d.x, d.z);
}

}  // namespace

TEST_F(GameRun, ASniperHoldsItsRangeAndFiresInBursts)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);

    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("raiderSniper");
    const ai::ObjId id = ai::theObjects->CreateNewObject(prototype, "Sniper", ai::INVALID_ID, kRaiders);
    auto* sniper = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id));
    ASSERT_NE(sniper, nullptr);
    sniper->SetBelong(kRaiders);
    sniper->SetGamePositionOnGround(hauler->GetPosition() + kStartOffset);
    sniper->AddToUpdateList();
    StepFrames(2);
    sniper->StartAttack(hauler, nullptr);
    auto* role = dynamic_cast<ai::VehicleRoleSniper*>(sniper->GetRole());
    ASSERT_NE(role, nullptr) << "the sniper takes its allowed role";
    auto* gun = dynamic_cast<ai::Gun*>(sniper->GetPartByName(CStr("CABIN_SMALL_GUN")));
    ASSERT_NE(gun, nullptr);

    const float range = sniper->GetVehiclePrototype()->GetKeys().maxShootDist;
    const float startHealth = hauler->GetHealthValue().GetValue();
    float nearest = 1e9f, farthest = 0.0f;
    int bursts = 0;
    bool firing = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        StepFrames(1);
        const float distance = GroundDistance(*sniper, *hauler);
        if (frame % 25 == 0)
            std::printf("%5.2f s  sniper at %.1f from the hauler, move status %d, hauler health %.1f\n",
                        double(frame) * 0.04, double(distance), sniper->GetMoveStatus(),
                        double(hauler->GetHealthValue().GetValue()));
        if (sniper->IsBurstFiring() != firing) {
            firing = sniper->IsBurstFiring();
            bursts += firing ? 1 : 0;
            std::printf("%5.2f s  %s at %.1f, charge %u\n", double(frame) * 0.04,
                        firing ? "burst starts" : "burst ends", double(distance), gun->GetShellsInCurrentCharge());
        }
        if (frame >= kFrames - kSettledFrames) {
            nearest = std::fmin(nearest, distance);
            farthest = std::fmax(farthest, distance);
        }
    }
    std::printf("last %d frames: the sniper between %.1f and %.1f (range %.1f), %d bursts, hauler health %.1f -> %.1f\n",
                kSettledFrames, double(nearest), double(farthest), double(range), bursts, double(startHealth),
                double(hauler->GetHealthValue().GetValue()));
    EXPECT_GE(nearest, 0.75f * range - 1.0f);
    EXPECT_LE(farthest, range + 1.0f);
    EXPECT_GE(bursts, 2);
    EXPECT_LT(hauler->GetHealthValue().GetValue(), startHealth) << "the bursts hit the hauler";
    EXPECT_EQ(sniper->GetAttackStatus(), 1);

    // From behind the hauler's left, the sniper ahead at its range.
    CameraParams& camera = game().GetCamera();
    const CVector toSniper = sniper->GetPosition() - hauler->GetPosition();
    camera.WorldOrigin = hauler->GetPosition() - toSniper * 0.3f + CVector(-6.0f, 8.0f, 0.0f);
    camera.RotYaw = std::atan2(toSniper.x, toSniper.z);
    camera.RotPitch = 0.2f;
    StepFrames(2);
    Shot("sniper_at_range", false);
}

}  // namespace gamerun

// A raider sniper on the demo level attacks the player's standing hauler through its role: it
// drives from afar to within its MaxShootDist of the hauler, holds between 0.75 and 1 times that
// distance and fires its machine gun in bursts. The scenario prints the distance and the bursts,
// and takes a picture of the sniper and the hauler at its range, from beside them and out of the
// storm's flash, checking that both are drawn there.
// Three raiders of other kinds attack the hauler together: the meat circles it, the ram runs into
// it and backs off, the side attacker drives to a point beside it and fires from there; their
// places around the hauler are printed and a picture shows them at work.
#include "Engine/CameraParams.h"
#include "Engine/Weather/WeatherInclement.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"
#include "GameLogic/Roles/RamChaseTactics.h"
#include "GameLogic/Roles/VehicleRoleMeat.h"
#include "GameLogic/Roles/VehicleRoleRam.h"
#include "GameLogic/Roles/VehicleRoleSideAttack.h"
#include "GameLogic/Roles/VehicleRoleSniper.h"
#include "GameRun.h"
#include "SideView.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace gamerun {

namespace {

constexpr int kRaiders = 1001;
constexpr int kFrames = 750;
// The frames of the last stretch in which the distance is to stay within the band.
constexpr int kSettledFrames = 150;
// East of the hauler the ground is open; down the southern slope its crest hides the hauler.
const CVector kStartOffset(75.0f, 0.0f, 0.0f);
// A flash of the storm lasts at most 600 ms.
constexpr int kFlashFrames = 20;
// The camera beside the line from the sniper to the hauler.
constexpr SideView kRangeView{-1.3f, 0.25f, 2.3f, 20.0f};
// Far enough above the vehicles to take them out of the camera's view.
constexpr float kOutOfView = 500.0f;
// In the 320 x 240 picture each vehicle's point lies at least kNearPixels inside its edges, at
// least kVehiclePixels pixels within kNearPixels of it change when the vehicle goes (about 150
// and 200 over the level's grass), and at most kMostWhitePixels pixels are white.
constexpr int kNearPixels = 20;
constexpr int kVehiclePixels = 100;
constexpr int kMostWhitePixels = 320 * 240 / 20;

float GroundDistance(const ai::Vehicle& a, const ai::Vehicle& b)
{
    const CVector d = a.GetPosition() - b.GetPosition();
    return std::hypot(d.x, d.z);
}

float Bearing(const ai::Vehicle& a, const ai::Vehicle& around)
{
    const CVector d = a.GetPosition() - around.GetPosition();
    return std::atan2(d.x, d.z);
}

struct Raider {
    const char* prototype;
    CVector offset;
    ai::Vehicle* vehicle = nullptr;
};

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

    // The level's storm may be flashing: the picture waits until the sky is dark again. The
    // camera looks at the sniper and the hauler from beside the line between them, the clock
    // stopped, so that the two pictures show the same frame.
    const auto* storm = dynamic_cast<const WeatherThunderstorm*>(
        game().GetWorldHolder()->GetWorld()->GetWeatherManager()->GetCurrent());
    EXPECT_LT(StepWhile([&] { return storm && storm->IsThundering(); }, kFlashFrames), kFlashFrames);
    Console("/timer_timestepvalue 0");
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    LookFromBeside(camera, hauler->GetPosition(), sniper->GetPosition(), kRangeView);
    Step();
    const Picture atRange = Shot("sniper_at_range", false);
    const CVector shownSniper = PicturePoint(atRange, game().WorldToScreen(sniper->GetPosition() - camera.WorldOrigin));
    const CVector shownHauler = PicturePoint(atRange, game().WorldToScreen(hauler->GetPosition() - camera.WorldOrigin));

    // The same frame without the two: what differs around each one's point is that vehicle.
    for (ai::Vehicle* vehicle : {sniper, hauler})
        vehicle->SetPosition(vehicle->GetPosition() + CVector(0.0f, kOutOfView, 0.0f));
    Step();
    const Picture empty = Shot("sniper_at_range_gone", false);
    const int white = WhitePixels(atRange, 0, 0, atRange.width, atRange.height);
    std::printf("sniper at %.0f %.0f, hauler at %.0f %.0f; %d and %d pixels drawn, %d white\n",
                double(shownSniper.x), double(shownSniper.y), double(shownHauler.x), double(shownHauler.y),
                ChangedPixelsAround(atRange, empty, shownSniper, kNearPixels),
                ChangedPixelsAround(atRange, empty, shownHauler, kNearPixels), white);
    for (const CVector& shown : {shownSniper, shownHauler}) {
        SCOPED_TRACE(testing::Message() << "at " << shown.x << " " << shown.y);
        EXPECT_TRUE(IsInPicture(atRange, shown, float(kNearPixels))) << "the whole vehicle in the picture";
        EXPECT_GE(ChangedPixelsAround(atRange, empty, shown, kNearPixels), kVehiclePixels) << "drawn large enough";
    }
    EXPECT_LT(white, kMostWhitePixels) << "no flash washes the picture out";
}

TEST_F(GameRun, RaidersCircleRamAndAttackFromTheSide)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);

    Raider raiders[] = {{"raiderMeat", CVector(40.0f, 0.0f, 0.0f)},
                        {"raiderRam", CVector(45.0f, 0.0f, 15.0f)},
                        {"raiderSideAttack", CVector(45.0f, 0.0f, -15.0f)}};
    for (Raider& raider : raiders) {
        const int prototype = ai::GetPrototypeManager()->FindPrototypeId(raider.prototype);
        const ai::ObjId id = ai::theObjects->CreateNewObject(prototype, raider.prototype, ai::INVALID_ID, kRaiders);
        raider.vehicle = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id));
        ASSERT_NE(raider.vehicle, nullptr) << raider.prototype;
        raider.vehicle->SetBelong(kRaiders);
        raider.vehicle->SetGamePositionOnGround(hauler->GetPosition() + raider.offset);
        raider.vehicle->AddToUpdateList();
    }
    StepFrames(2);
    for (Raider& raider : raiders)
        raider.vehicle->StartAttack(hauler, nullptr);
    ai::Vehicle* meat = raiders[0].vehicle;
    ai::Vehicle* ram = raiders[1].vehicle;
    ai::Vehicle* side = raiders[2].vehicle;
    ASSERT_NE(dynamic_cast<ai::VehicleRoleMeat*>(meat->GetRole()), nullptr);
    auto* ramRole = dynamic_cast<ai::VehicleRoleRam*>(ram->GetRole());
    ASSERT_NE(ramRole, nullptr);
    ASSERT_NE(dynamic_cast<ai::VehicleRoleSideAttack*>(side->GetRole()), nullptr);

    float sweep = 0.0f;
    float lastBearing = Bearing(*meat, *hauler);
    float ramNearest = 1e9f;
    int backOffs = 0;
    int lastRamState = 0;
    int sideFiringFrames = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        StepFrames(1);
        const float bearing = Bearing(*meat, *hauler);
        float turn = bearing - lastBearing;
        if (turn > std::numbers::pi_v<float>)
            turn -= 2.0f * std::numbers::pi_v<float>;
        if (turn < -std::numbers::pi_v<float>)
            turn += 2.0f * std::numbers::pi_v<float>;
        sweep += turn;
        lastBearing = bearing;
        ramNearest = std::fmin(ramNearest, GroundDistance(*ram, *hauler));
        const auto* ramTactics = dynamic_cast<const ai::ChaseTacticsRam*>(ramRole->GetChaseTactics());
        const int ramState = ramTactics ? ramTactics->GetChaseState() : 0;
        backOffs += ramState == 1 && lastRamState == 0 ? 1 : 0;
        lastRamState = ramState;
        sideFiringFrames += side->IsBurstFiring() ? 1 : 0;
        if (frame % 50 == 0)
            std::printf("%5.2f s  meat %.1f at %.0f deg; ram %.1f (state %d); side %.1f, %s\n", double(frame) * 0.04,
                        double(GroundDistance(*meat, *hauler)), double(bearing * 57.29578f),
                        double(GroundDistance(*ram, *hauler)), ramState, double(GroundDistance(*side, *hauler)),
                        side->IsBurstFiring() ? "firing" : "holding fire");
    }
    std::printf("meat swept %.0f deg around the hauler; ram came to %.1f and backed off %d times; side fired in %d "
                "frames\n",
                double(std::fabs(sweep) * 57.29578f), double(ramNearest), backOffs, sideFiringFrames);
    EXPECT_GT(std::fabs(sweep), std::numbers::pi_v<float> / 2.0f) << "the meat circles the hauler";
    EXPECT_LT(ramNearest, 8.0f) << "the ram reaches the hauler";
    EXPECT_GT(sideFiringFrames, 0) << "the side attacker fires from its spot";

    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = hauler->GetPosition() + CVector(-25.0f, 30.0f, -25.0f);
    camera.RotYaw = std::atan2(-25.0f, 25.0f);
    camera.RotPitch = -0.7f;
    StepFrames(2);
    Shot("raiders_at_work", false);
}

}  // namespace gamerun

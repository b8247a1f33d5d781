// The mortar, plasma and lightning guns of the demo data in the running game on the demo level:
// the player's hauler strikes two raiders beside it with one lightning bolt (a trader beside them
// is neutral and left alone), fires a burst of plasma whose chain is drawn through the bunches,
// and a mortar on a raider lobs a shell whose heights follow the parabola of its launch.
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Guns/Mortar.h"
#include "GameLogic/Objects/Guns/MortarShell.h"
#include "GameLogic/Objects/Guns/PlasmaBunchLauncher.h"
#include "GameLogic/Objects/Guns/PlasmaBunch.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Guns/PlasmaBunch.h"
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "support/demos/HeadlessHauler.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace gamerun {

namespace {

constexpr int kRaiderBelong = 1001;
constexpr int kTraderBelong = 1002;

ai::Vehicle* NewDemoHaulerAt(const CVector& point, int belong)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(CStr("dustHauler"));
    auto* vehicle = dynamic_cast<ai::Vehicle*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, belong)));
    if (vehicle)
        vehicle->SetGamePositionOnGround(point);
    return vehicle;
}

CVector FirstMuzzle(const ai::Gun& gun)
{
    const CMatrix matrix = gun.GetFireMatrix(0);
    return CVector(matrix.m41, matrix.m42, matrix.m43);
}

int LiveCountOf(const tkx::Class* cl)
{
    int count = 0;
    for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>())
        count += obj->IsKindOf(cl) && obj->IsAlive() ? 1 : 0;
    return count;
}

// Health and the parts' durability: a hit splits between the two.
float Wear(const ai::Vehicle& vehicle)
{
    float sum = vehicle.GetHealthValue().GetValue();
    for (const auto& [name, part] : vehicle.GetParts())
        if (const auto* vehiclePart = dynamic_cast<const ai::VehiclePart*>(part))
            sum += vehiclePart->GetDurability().GetValue();
    return sum;
}

// Bright blue-white pixels: the bolts' ribbons.
int BoltPixels(const Picture& picture)
{
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += picture.rgb[i] > 170 && picture.rgb[i + 1] > 190 && picture.rgb[i + 2] > 230 ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(GameRun, LightningPlasmaAndAMortarShellOnTheDemoLevel)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* lightning = dynamic_cast<ai::ThunderboltLauncher*>(
        testsupport::MountGameGun(*hauler, "lightningGun", "CABIN_SMALL_GUN"));
    ASSERT_NE(lightning, nullptr);
    StepFrames(2);

    // The raiders on the lightning gun's side of the hauler, the trader between them.
    const CVector centre = hauler->GetPosition();
    CVector d = hauler->GetDirection();
    d.y = 0.0f;
    d = d.Normalized();
    CVector side = CVector(-d.z, 0.0f, d.x);
    if (side.Dot(FirstMuzzle(*lightning) - centre) < 0.0f)
        side = side * -1.0f;
    ai::Vehicle* first = NewDemoHaulerAt(centre + side * 10.0f + d * 7.0f, kRaiderBelong);
    ai::Vehicle* second = NewDemoHaulerAt(centre + side * 13.0f - d * 2.0f, kRaiderBelong);
    ai::Vehicle* trader = NewDemoHaulerAt(centre + side * 14.0f + d * 15.0f, kTraderBelong);
    ASSERT_TRUE(first && second && trader);
    StepFrames(10);
    const float firstHealth = Wear(*first);
    const float secondHealth = Wear(*second);
    const float traderHealth = Wear(*trader);

    ASSERT_TRUE(lightning->SetFiring(true)) << "the lightning gun fires";
    lightning->SetFiring(false);
    EXPECT_EQ(lightning->GetTargets().size(), 2u);
    EXPECT_EQ(LiveCountOf(ai::Thunderbolt::StaticClass()), 1);
    CameraParams& camera = game().GetCamera();
    game().SetGameMode(CTessark3d::kGameModeGame, 4);
    camera.WorldOrigin = centre - d * 12.0f - side * 4.0f + CVector(0.0f, 9.0f, 0.0f);
    camera.RotYaw = std::atan2(-(d.x + side.x * 0.45f), d.z + side.z * 0.45f);
    camera.RotPitch = -0.45f;
    StepFrames(6);
    const Picture strike = Shot("lightning_strike", false);
    EXPECT_GT(BoltPixels(strike), 100) << "the bolts are drawn";
    StepFrames(60);
    EXPECT_EQ(LiveCountOf(ai::Thunderbolt::StaticClass()), 0) << "the bolt lives two seconds";
    std::printf("lightning: raiders %.1f -> %.1f and %.1f -> %.1f, trader %.1f -> %.1f\n", double(firstHealth),
                double(Wear(*first)), double(secondHealth), double(Wear(*second)), double(traderHealth),
                double(Wear(*trader)));
    EXPECT_LT(Wear(*first), firstHealth);
    EXPECT_LT(Wear(*second), secondHealth);
    EXPECT_FLOAT_EQ(Wear(*trader), traderHealth);

    // A burst of plasma ahead of the first raider, drawn while the trigger is held (the player's
    // controls would release a gun of the hauler at every frame).
    auto* plasma = dynamic_cast<ai::PlasmaBunchLauncher*>(
        testsupport::MountGameGun(*first, "plasmaChainGun", "CABIN_BIG_GUN"));
    ASSERT_NE(plasma, nullptr);
    CVector firstAhead = first->GetDirection();
    firstAhead.y = 0.0f;
    firstAhead = firstAhead.Normalized();
    const CVector ahead = first->GetPosition() + firstAhead * 60.0f + CVector(0.0f, 3.0f, 0.0f);
    int shots = 0;
    for (int frame = 0; frame < 16; ++frame) {
        plasma->AimAt(ahead, 0.04f);
        shots += plasma->SetFiring(true) ? 1 : 0;
        Step();
    }
    EXPECT_GE(shots, 3);
    EXPECT_GE(plasma->GetCurrentChain().members.size(), 3u);
    const CVector firstSide(-firstAhead.z, 0.0f, firstAhead.x);
    camera.WorldOrigin = first->GetPosition() + firstAhead * 4.0f + firstSide * 10.0f + CVector(0.0f, 5.0f, 0.0f);
    camera.RotYaw = std::atan2(firstSide.x * 0.8f - firstAhead.x, firstAhead.z - firstSide.z * 0.8f);
    camera.RotPitch = -0.25f;
    plasma->SetFiring(true);
    Step();
    Shot("plasma_chain", false);
    plasma->SetFiring(false);
    StepFrames(2);
    EXPECT_EQ(plasma->GetFinishedChains().size(), 1u);

    // A mortar on the second raider lobs a shell toward a point 100 m away on level ground.
    auto* mortar = dynamic_cast<ai::Mortar*>(testsupport::MountGameGun(*second, "haulerMortar", "CABIN_BIG_GUN"));
    ASSERT_NE(mortar, nullptr);
    CVector forward = second->GetDirection();
    forward.y = 0.0f;
    const CVector target = mortar->GetBarrelPosition() + forward.Normalized() * 100.0f;
    for (int frame = 0; frame < 6; ++frame) {
        mortar->AimAt(target, 0.5f);
        Step();
    }
    ASSERT_EQ(LiveCountOf(ai::MortarShell::StaticClass()), 0);
    mortar->Fire();
    ai::MortarShell* shell = ai::FirstObjectOf<ai::MortarShell>();
    ASSERT_NE(shell, nullptr);
    const ai::ObjId shellId = shell->GetId();
    const CVector p0 = shell->GetInitialPosition();
    const CVector v0 = shell->GetInitialVelocity();
    std::printf("mortar shell: from (%.2f %.2f %.2f) at %.2f m/s, elevation %.1f deg\n", double(p0.x), double(p0.y),
                double(p0.z), double(v0.Length()), double(std::asin(v0.y / v0.Length()) / 0.017453292));
    const float g = ai::g_GlobalProperties.m_gravity;
    int samples = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        auto* flying = dynamic_cast<ai::MortarShell*>(ai::theObjects->GetEntityByObjId(shellId));
        if (!flying || !flying->IsAlive())
            break;
        const float t = flying->GetFlightTime();
        const float parabola = p0.y + v0.y * t + 0.5f * g * t * t;
        if (frame % 5 == 0)
            std::printf("mortar shell %.2f s: height %.2f m, parabola %.2f m\n", double(t),
                        double(flying->GetPosition().y), double(parabola));
        EXPECT_NEAR(flying->GetPosition().y, parabola, 0.01f) << t;
        ++samples;
    }
    EXPECT_GT(samples, 20) << "the shell flies until it meets the ground";
}

}  // namespace gamerun

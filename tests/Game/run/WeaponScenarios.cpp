// The mortar, plasma and lightning guns of the demo data in the running game on the demo level:
// the player's hauler strikes two raiders beside it with one lightning bolt (a trader beside them
// is neutral and left alone), the trader answers with a burst of plasma whose chain is drawn from
// its gun through the bunches to the far raider, and a mortar on a raider lobs a shell whose
// heights follow the parabola of its launch.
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
#include "GameLogic/Objects/Guns/Thunderbolt.h"
#include "GameLogic/Objects/Guns/ThunderboltLauncher.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "SideView.h"
#include "support/demos/HeadlessHauler.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace gamerun {

namespace {

constexpr int kRaiderBelong = 1001;
constexpr int kTraderBelong = 1002;
// The plasma: aimed this high above the far raider's point, for this many frames before the
// burst; the burst's frames at most until a bunch comes within the reach of that point.
constexpr float kPlasmaAimHeight = 1.0f;
constexpr int kPlasmaAimFrames = 25;
constexpr int kPlasmaFlightFrames = 50;
constexpr float kPlasmaReach = 4.0f;
// The camera beside the line from the far raider to the trader.
constexpr SideView kChainView{-1.2f, 0.35f, 2.6f, 15.0f};
// Far enough above the bunches to take the chain out of the camera's view.
constexpr float kOutOfView = 500.0f;
// Points of the way from the gun to the bunch near the raider, at which at least this many
// pixels within this many of the point change when the chain goes.
constexpr float kChainSamples[] = {0.3f, 0.5f, 0.7f, 0.9f};
constexpr int kChainNearPixels = 3;
constexpr int kChainPixels = 12;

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

// The live bunches of the launcher's current chain.
std::vector<ai::PlasmaBunch*> ChainBunches(const ai::PlasmaBunchLauncher& launcher)
{
    std::vector<ai::PlasmaBunch*> bunches;
    for (ai::ObjId id : launcher.GetCurrentChain().members)
        if (auto* bunch = dynamic_cast<ai::PlasmaBunch*>(ai::theObjects->GetEntityByObjId(id));
            bunch && bunch->IsAlive())
            bunches.push_back(bunch);
    return bunches;
}

float GroundDistance(const CVector& a, const CVector& b) { return std::hypot(a.x - b.x, a.z - b.z); }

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

    // The trader answers the raiders with a burst of plasma at the far one, drawn while the
    // trigger is held (the player's controls would release a gun of the hauler at every frame).
    // The picture is taken once the first bunch of the chain is about to reach that raider.
    auto* plasma = dynamic_cast<ai::PlasmaBunchLauncher*>(
        testsupport::MountGameGun(*trader, "plasmaChainGun", "CABIN_BIG_GUN"));
    ASSERT_NE(plasma, nullptr);
    CVector toSecond = second->GetPosition() - trader->GetPosition();
    toSecond.y = 0.0f;
    trader->SetDirection(toSecond.Normalized());
    trader->SetGamePositionOnGround(trader->GetPosition());
    const CVector aim = second->GetPosition() + CVector(0.0f, kPlasmaAimHeight, 0.0f);
    for (int frame = 0; frame < kPlasmaAimFrames; ++frame) {
        plasma->AimAt(aim, 0.04f);
        Step();
    }
    int shots = 0;
    CVector reach;
    const auto reaches = [&] {
        for (ai::PlasmaBunch* bunch : ChainBunches(*plasma))
            if (GroundDistance(bunch->GetPosition(), second->GetPosition()) < kPlasmaReach) {
                reach = bunch->GetPosition();
                return true;
            }
        return false;
    };
    for (int frame = 0; frame < kPlasmaFlightFrames && !reaches(); ++frame) {
        plasma->AimAt(aim, 0.04f);
        shots += plasma->SetFiring(true) ? 1 : 0;
        Step();
    }
    ASSERT_TRUE(reaches()) << "a bunch reaches the far raider";
    EXPECT_GE(shots, 2);
    EXPECT_GE(plasma->GetCurrentChain().members.size(), 2u);

    // From beside the chain, the clock stopped; the same frame with the bunches out of view shows
    // what the chain draws.
    Console("/timer_timestepvalue 0");
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    LookFromBeside(camera, trader->GetPosition(), second->GetPosition(), kChainView);
    plasma->SetFiring(true);
    Step();
    const Picture chain = Shot("plasma_chain", false);
    const CVector muzzle = plasma->GetFirePoint();
    ASSERT_TRUE(reaches()) << "the bunch near the far raider is still there";
    std::vector<CVector> shown;
    for (float along : kChainSamples)
        shown.push_back(
            PicturePoint(chain, game().WorldToScreen(muzzle + (reach - muzzle) * along - camera.WorldOrigin)));
    for (ai::PlasmaBunch* bunch : ChainBunches(*plasma))
        bunch->SetPosition(bunch->GetPosition() + CVector(0.0f, kOutOfView, 0.0f));
    plasma->SetFiring(true);
    Step();
    const Picture gone = Shot("plasma_chain_gone", false);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(testing::Message() << kChainSamples[i] << " of the way to the raider, at " << shown[i].x << " "
                                        << shown[i].y);
        EXPECT_TRUE(IsInPicture(chain, shown[i], 0.0f));
        EXPECT_GE(ChangedPixelsAround(chain, gone, shown[i], kChainNearPixels), kChainPixels) << "the chain is drawn";
    }
    plasma->SetFiring(false);
    Console("/timer_timestepvalue 40");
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

// The droppers and the flag of the demo data in the running game on the demo level: the player's
// hauler drops an oil slick behind it and a follower driving across the slick is on oil while
// inside and off it after; then the hauler drives on with a flag on its cabin, which flutters in
// the air flow.
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Guns/LocationPusher.h"
#include "GameLogic/Objects/Guns/Sprout.h"
#include "GameLogic/Objects/TemporaryLocation.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "support/demos/HeadlessHauler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gamerun {

namespace {

constexpr int kFollowerBelong = 1002;
constexpr float kFollowerStep = 0.4f;

ai::EngineOilLocation* FindOilSlick()
{
    for (ai::EngineOilLocation* slick : ai::ObjectsOf<ai::EngineOilLocation>())
        if (slick->IsAlive())
            return slick;
    return nullptr;
}

}  // namespace

TEST_F(GameRun, AnOilSlickBehindTheHaulerAndAFlagInTheAirFlow)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* dropper = dynamic_cast<ai::LocationPusher*>(
        testsupport::MountGameGun(*hauler, "haulerOilDropper", "CABIN_BIG_GUN"));
    ASSERT_NE(dropper, nullptr);
    StepFrames(2);
    ASSERT_TRUE(dropper->SetFiring(true)) << "the dropper drops";
    dropper->SetFiring(false);
    ai::EngineOilLocation* slick = FindOilSlick();
    ASSERT_NE(slick, nullptr);
    const CVector d = GroundDirection(hauler->GetDirection());
    const CVector side(-d.z, 0.0f, d.x);
    const CVector centre = slick->GetPosition();
    std::printf("oil slick: %.1f m behind the hauler, radius %.1f\n",
                double((hauler->GetPosition() - centre).Dot(d)),
                double(slick->GetRadius()));

    // A follower crosses the slick once it is on.
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("dustHauler");
    auto* follower = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(
        ai::theObjects->CreateNewObject(prototype, "Follower", ai::INVALID_ID, kFollowerBelong)));
    ASSERT_NE(follower, nullptr);
    const CVector start = centre - side * 15.0f;
    follower->SetGamePositionOnGround(start);
    StepFrames(30);
    EXPECT_EQ(slick->GetState(), ai::TLS_ACTIVE);
    int insideCounter = 0;
    for (int frame = 0; frame < 75; ++frame) {
        follower->SetGamePositionOnGround(start + side * (kFollowerStep * float(frame)));
        Step();
        CVector offset = follower->GetPosition() - centre;
        offset.y = 0.0f;
        if (offset.Length() < 3.0f)
            insideCounter = std::max(insideCounter, follower->GetOnOilMode());
    }
    StepFrames(25);
    std::printf("oil slick: the follower's oil counter %d while inside, %d after\n", insideCounter,
                follower->GetOnOilMode());
    EXPECT_EQ(insideCounter, 1);
    EXPECT_EQ(follower->GetOnOilMode(), 0);
    follower->Remove();

    // The hauler drives on at 8 m/s with its flag; the chase camera is turned to its side.
    auto* flag = dynamic_cast<ai::Sprout*>(testsupport::MountGameGun(*hauler, "haulerFlag", "CABIN_SMALL_GUN"));
    ASSERT_NE(flag, nullptr);
    StepFrames(3);
    std::printf("flag: standing, flowing %d, action %d\n", flag->IsFlowing() ? 1 : 0, flag->GetAnimAction());
    EXPECT_FALSE(flag->IsFlowing());
    CameraParams& camera = game().GetCamera();
    game().SetGameMode(CTessark3d::kGameModeGame, 4);
    const CVector from = hauler->GetPosition();
    for (int frame = 0; frame < 30; ++frame) {
        hauler->SetLinearVelocity(d * 8.0f);
        camera.WorldOrigin = hauler->GetPosition() + d * 3.0f + side * 6.0f + CVector(0.0f, 2.0f, 0.0f);
        Step();
    }
    std::printf("flag: the hauler drove %.1f m\n", double((hauler->GetPosition() - from).Length()));
    std::printf("flag: driving, flowing %d, action %d, flow (%.2f %.2f %.2f), heading off the drive %.1f deg\n",
                flag->IsFlowing() ? 1 : 0, flag->GetAnimAction(), double(flag->GetAirFlowDirection().x),
                double(flag->GetAirFlowDirection().y), double(flag->GetAirFlowDirection().z),
                double(std::acos(std::clamp(GroundDirection(flag->GetFlagDirection()).Dot(d), -1.0f, 1.0f)) / 0.017453292f));
    EXPECT_TRUE(flag->IsFlowing());
    EXPECT_EQ(flag->GetAnimAction(), ai::Sprout::kFlutterAction);
    Shot("fluttering_flag", false);
}

}  // namespace gamerun

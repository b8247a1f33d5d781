// The demo level's infection zone in the running game: the level file gives its polygon and its
// drop-out points with their paths, the player's hauler starts inside it, and the zone's outline
// and drop-out crosses show under ai_infection_debug.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameRun.h"

#include <vector>

namespace gamerun {

TEST_F(GameRun, TheTownsInfectionZoneHoldsThePlayerAndShowsItsOutline)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    auto* zone = dynamic_cast<ai::InfectionZone*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("TownInfection")));
    ASSERT_NE(zone, nullptr) << "the live world places the zone";
    EXPECT_EQ(zone->GetPolygon().size(), 5u);
    ASSERT_EQ(zone->GetDropOutPoints().size(), 4u);
    const ai::InfectionZone::DropOutPoint& patrol = zone->GetDropOutPoints()[2];
    EXPECT_EQ(patrol.name, CStr("PatrolStart"));
    ASSERT_EQ(patrol.paths.size(), 1u);
    EXPECT_EQ(patrol.paths[0], CStr("patrol"));
    EXPECT_EQ(CountInLog("has no drop out points"), 0);
    EXPECT_TRUE(zone->IsPlayerInside()) << "the player's hauler starts in the town";

    StepFrames(kShotFrames);
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = CVector(244.0f, 75.0f, 30.0f);
    EulerFromDirection(camera.WorldOrigin, CVector(244.0f, 68.0f, 80.0f), camera.RotYaw, camera.RotPitch,
                       camera.RotRoll);
    Step();
    const Picture plain = Shot("town_infection", false);
    CVAR(ai_infection_debug).SetFromString("1", false);
    Step();
    const Picture debug = Shot("town_infection_debug", false);
    CVAR(ai_infection_debug).SetFromString("0", false);
    EXPECT_GT(YellowPixels(debug), YellowPixels(plain) + 10) << "the yellow crosses of the drop-out points";
}

}  // namespace gamerun

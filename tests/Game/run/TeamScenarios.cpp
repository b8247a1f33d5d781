// The demo's caravan in the running game: the trigger CaravanSetOff makes a caravanTeam of three
// haulers and sends it to the far side of the navigation wall; the team searches its route, drives
// off in formation, and its slots and the level's external paths are drawn under ai_team_debug
// and ai_externalpaths_debug.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/Formations/Formation.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/Trigger.h"
#include "GameLogic/PathRequest.h"
#include "GameRun.h"


namespace gamerun {

namespace {

// The formation's slot circles (cyan).
int CyanPixels(const Picture& picture)
{
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += picture.rgb[i] < 80 && picture.rgb[i + 1] > 200 && picture.rgb[i + 2] > 200 ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(GameRun, TheDemoCaravanSetsOffInFormation)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    EXPECT_EQ(ai::theObjects->GetObjIdByName("Caravan"), ai::INVALID_ID) << "the caravan waits for its trigger";
    auto* setOff = dynamic_cast<ai::Trigger*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("CaravanSetOff")));
    ASSERT_NE(setOff, nullptr);
    setOff->Activate();
    StepWhile([&] { return CountInLog("The caravan sets off for the far side of the wall") == 0; }, 100);
    auto* team = dynamic_cast<ai::Team*>(ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("Caravan")));
    ASSERT_NE(team, nullptr);
    ASSERT_EQ(team->GetNumVehicles(), 3);
    const CVector start = team->GetCenter();

    // The route is searched round the wall and the team drives it.
    const auto found = [&] { return team->GetPath() && team->GetPath()->GetResult() == ai::PATH_FOUND; };
    StepWhile([&] { return !found(); }, 100);
    EXPECT_TRUE(found()) << "the route round the wall";
    EXPECT_EQ(team->GetAI()->GetCurState().m_name, "Move");
    StepFrames(250);
    ASSERT_EQ(team->GetNumVehicles(), 3) << "all three haulers drive on";
    EXPECT_GT((team->GetCenter() - start).Length(), 30.0f) << "the haulers are on their way";

    // Seen from above and behind the caravan, with and without the overlay.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    ASSERT_NE(team->GetFormationObject(), nullptr);
    CVector seen = (team->GetCenter() + team->GetFormationObject()->GetPosition()) * 0.5f;
    seen.y = team->GetCenter().y;
    camera.WorldOrigin = seen + CVector(-20.0f, 45.0f, -30.0f);
    EulerFromDirection(camera.WorldOrigin, seen, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    StepFrames(kShotFrames);
    const Picture plain = Shot("team_caravan", false);
    CVAR(ai_team_debug).SetFromString("1", false);
    CVAR(ai_externalpaths_debug).SetFromString("1", false);
    StepFrames(2);
    const Picture debug = Shot("team_caravan_debug", false);
    CVAR(ai_team_debug).SetFromString("0", false);
    CVAR(ai_externalpaths_debug).SetFromString("0", false);
    EXPECT_GT(CyanPixels(debug), CyanPixels(plain) + 20) << "the formation's slot circles";
}

}  // namespace gamerun

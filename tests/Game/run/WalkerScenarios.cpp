// The demo town's two walkers in the running game: they stand on the ground, walk the level's
// external paths "town_round" and "town_front" point by point, finish the round and go on; their
// debug lines show under ai_physicobject_debug (blue towards the next point while they walk).
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicUnit.h"
#include "GameLogic/Objects/WalkingFigure.h"
#include "GameRun.h"

#include <cmath>
#include <vector>

namespace gamerun {

namespace {

int BluePixels(const Picture& picture)
{
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += picture.rgb[i] < 80 && picture.rgb[i + 1] < 80 && picture.rgb[i + 2] > 200 ? 1 : 0;
    return count;
}

ai::PhysicUnit* Walker(const char* name)
{
    return dynamic_cast<ai::PhysicUnit*>(ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName(name)));
}

}  // namespace

TEST_F(GameRun, TheTownsWalkersWalkTheLevelsPathsOnTheGround)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::PhysicUnit* round = Walker("TownWalker1");
    ai::PhysicUnit* front = Walker("TownWalker2");
    ASSERT_NE(round, nullptr) << "the live world places the walkers";
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(round->GetCurPathName(), CStr("town_round"));
    ASSERT_EQ(front->GetCurPathName(), CStr("town_front"));
    ASSERT_NE(round->GetCurPath(), nullptr);
    ASSERT_NE(front->GetCurPath(), nullptr);
    EXPECT_EQ(round->GetCurPath()->size(), 4u) << "the level's external paths give the points";
    EXPECT_EQ(front->GetCurPath()->size(), 2u);
    for (const ai::PhysicUnit* walker : {round, front}) {
        const CVector at = walker->GetPosition();
        EXPECT_LT(at.y, 40.0f) << "placed above the ground, it stands on it";
        EXPECT_NEAR(at.y, ai::GroundUnder(at).y, 0.05f);
    }

    // One round: the points in their order, within the round's rectangle, on the ground.
    std::vector<uint32_t> reached;
    bool strayed = false;
    bool floating = false;
    const int steps = StepWhile(
        [&] {
            const CVector at = round->GetPosition();
            strayed = strayed || at.x < 247.0f || at.x > 263.0f || at.z < 51.0f || at.z > 61.0f;
            floating = floating || std::fabs(at.y - ai::GroundUnder(at).y) > 0.05f;
            const uint32_t next = round->GetCurWayPointNum();
            if (reached.empty() || reached.back() != next)
                reached.push_back(next);
            return !(round->MustChangePath() && reached.size() > 3);
        },
        1500);
    EXPECT_LT(steps, 1500) << "the round is walked";
    EXPECT_EQ(reached, (std::vector<uint32_t>{1, 2, 3, 0})) << "point by point, then back to the first";
    EXPECT_FALSE(strayed);
    EXPECT_FALSE(floating);
    EXPECT_GT(front->GetCurWayPointNum() + (front->MustChangePath() ? 1u : 0u), 0u) << "the other walks too";

    // Seen close up from behind the round's walker on its leg back to the first point.
    StepWhile([&] { return round->GetWalkState() != ai::PhysicUnit::WS_WALK; }, 200);
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    const CVector target = round->GetPosition() + CVector(0.0f, 0.9f, 0.0f);
    camera.WorldOrigin = round->GetPosition() + CVector(0.5f, 1.6f, 2.5f);
    EulerFromDirection(camera.WorldOrigin, target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    Step();
    const Picture plain = Shot("town_walkers", false);
    CVAR(ai_physicobject_debug).SetFromString("1", false);
    Step();
    const Picture debug = Shot("town_walkers_debug", false);
    CVAR(ai_physicobject_debug).SetFromString("0", false);
    EXPECT_GT(BluePixels(debug), BluePixels(plain) + 20) << "the blue lines towards the next points";
}

}  // namespace gamerun

// The level's solid models as obstacles in the running game: with static obstacles on, the demo
// tower's node gets its intersection shape from the live world as the level loads, the shape is
// linked into the collision cells, where the intersection queries meet it, and the physics debug
// overlay draws its box around the tower.
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "Engine/landscape/CellShape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace gamerun {

TEST_F(GameRun, TheLevelsSolidModelsAreObstaclesOfTheIntersectionQueries)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"},
                                     {"profile", "tester"},
                                     kStoppedClock,
                                     {"ai_static_obstacles_enabled", "true"},
                                     {"ai_obstacles_debug", "1"}},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = WriteTesterProfile}));
    Step();
    auto* tower = dynamic_cast<SgNode*>(GetSceneGraph()->GetRoot()->FindChild("tower"));
    ASSERT_NE(tower, nullptr);
    ICellShape* cellShape = nullptr;
    ASSERT_TRUE(tower->GetParam(model_node::kIntersectionShape, &cellShape));
    auto* shape = dynamic_cast<ai::IntersectionShape*>(cellShape);
    ASSERT_NE(shape, nullptr) << "the tower's node has no shape from the live world";
    EXPECT_EQ(shape->GetOwner(), tower);
    ASSERT_NE(shape->GetBox(), nullptr);
    // The box stands where the tower stands on the terrain, its bounds' centre 6 above the foot.
    const CVector centre = shape->GetPosition();
    const CVector foot = tower->GetWorldPosition();
    EXPECT_NEAR(centre.x, foot.x, 0.01f);
    EXPECT_NEAR(centre.y, foot.y + 6.0f, 0.01f);
    EXPECT_NEAR(centre.z, foot.z, 0.01f);
    EXPECT_GT(shape->GetRadius(), 1.0f);

    // A probe at the tower's centre meets the shape through the cells; one 30 units away does not.
    std::unique_ptr<ai::IntersectionSphere> probe(ai::IntersectionSphere::Create(1, nullptr, 1.0f));
    const auto found = [&](const CVector& at) {
        phys::GeomSetPosition(probe->GetGeom(), at.x, at.y, at.z);
        ai::IntersectionResult result;
        ai::IntersectionManager::CollectObjectsInSphere(result, probe.get(), {}, true, false);
        return std::any_of(result.begin(), result.end(),
                           [&](const ref_ptr<ai::IntersectionShape>& met) { return met.get() == shape; });
    };
    EXPECT_TRUE(found(centre));
    EXPECT_FALSE(found(centre + CVector(30.0f, 0.0f, 0.0f)));

    // A still camera south-west of the tower, the overlay's wireframe box about it.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = centre + CVector(-14.0f, 6.0f, -18.0f);
    std::printf("tower's obstacle at %.1f %.1f %.1f, radius %.1f\n", double(centre.x), double(centre.y),
                double(centre.z), double(shape->GetRadius()));
    EulerFromDirection(camera.WorldOrigin, centre, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    StepFrames(2);
    Shot("tower_obstacle", false);
}

}  // namespace gamerun

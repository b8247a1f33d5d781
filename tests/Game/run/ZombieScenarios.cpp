// The raiders' zombie yard west of the demo town in the running game: with the player's hauler
// near, the yard's spawn raises its zombies on the location's disc, they see the hauler, run at
// it and strike its cabin; their debug lines show under ai_physicobject_debug (red while they
// chase and strike).
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/CameraParams.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/ZombieSpawn.h"
#include "GameRun.h"

#include <algorithm>
#include <vector>

namespace gamerun {

namespace {

int RedPixels(const Picture& picture)
{
    int count = 0;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3)
        count += picture.rgb[i] > 200 && picture.rgb[i + 1] < 80 && picture.rgb[i + 2] < 80 ? 1 : 0;
    return count;
}

std::vector<ai::Zombie*> ZombiesOf(const ai::ZombieSpawn& spawn)
{
    std::vector<ai::Zombie*> zombies;
    for (ai::ObjId id : spawn.GetZombieIds())
        if (auto* zombie = dynamic_cast<ai::Zombie*>(ai::theObjects->GetEntityByObjId(id)))
            zombies.push_back(zombie);
    return zombies;
}

}  // namespace

TEST_F(GameRun, TheYardsZombiesRiseChaseThePlayersHaulerAndStrikeIt)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    auto* spawn = dynamic_cast<ai::ZombieSpawn*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("ZombieYardSpawn")));
    ASSERT_NE(spawn, nullptr) << "the live world places the yard's spawn";
    ASSERT_NE(spawn->GetLocationId(), ai::INVALID_ID);
    EXPECT_TRUE(spawn->GetZombieIds().empty()) << "the start is out of the spawn's reach";

    hauler->SetGamePositionOnGround(CVector(100.0f, 0.0f, 290.0f));
    StepFrames(2);
    const std::vector<ai::Zombie*> zombies = ZombiesOf(*spawn);
    ASSERT_EQ(zombies.size(), 4u);
    const float health = hauler->GetHealthValue().GetValue();
    const int chasing = StepWhile(
        [&] {
            return std::none_of(zombies.begin(), zombies.end(),
                                [](const ai::Zombie* zombie) { return zombie->GetState() == ai::ZS_CHASE; });
        },
        100);
    EXPECT_LT(chasing, 100) << "a zombie sees the hauler and runs at it";

    // Seen from behind the hauler towards the yard, with the zombies on their way.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    CameraParams& camera = game().GetCamera();
    const CVector target = hauler->GetPosition() + CVector(0.0f, 0.0f, -12.0f);
    camera.WorldOrigin = hauler->GetPosition() + CVector(3.0f, 6.0f, 12.0f);
    EulerFromDirection(camera.WorldOrigin, target, camera.RotYaw, camera.RotPitch, camera.RotRoll);
    StepFrames(20);
    const Picture plain = Shot("zombies_chase", false);
    CVAR(ai_physicobject_debug).SetFromString("1", false);
    Step();
    const Picture debug = Shot("zombies_chase_debug", false);
    CVAR(ai_physicobject_debug).SetFromString("0", false);
    EXPECT_GT(RedPixels(debug), RedPixels(plain) + 20) << "the red lines of the chase";

    StepWhile([&] { return hauler->GetHealthValue().GetValue() >= health; }, 400);
    EXPECT_LT(hauler->GetHealthValue().GetValue(), health) << "the zombies strike the cabin";
    Shot("zombies_strike", false);
}

}  // namespace gamerun

// The ferry to demo2 in the running game: StartMotionToPort on the demo level's submarine starts
// its cinematic and its voyage over the lake to the port on the shore; the hauler drives down
// the level's entry path to the port; the cinematic's end or the hauler's arrival, whichever
// comes first, passes the game to demo2.
#include "Engine/Cinematic/Cinematic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Submarine.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gamerun {

TEST_F(GameRun, TheSubmarinesCinematicEndsInThePassageToDemo2)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    auto* submarine = dynamic_cast<ai::Submarine*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->GetObjIdByName("DemoSubmarine")));
    ASSERT_NE(submarine, nullptr) << "the live world places the submarine";
    ASSERT_EQ(submarine->GetMotionState(), ai::SUBMARINE_IDLE);
    const CVector place = submarine->GetPosition();
    const tkx::Vector<CVector2> entryPath = submarine->GetEntryPath().GetVehiclePath();
    ASSERT_EQ(entryPath.size(), 2u) << "the level gives the entry path's vehicle points";
    EXPECT_EQ(submarine->GetEntryPath().GetCameraPath().size(), 2u);

    submarine->SetMotionState(ai::SUBMARINE_SAILING);
    EXPECT_EQ(submarine->GetMotionState(), ai::SUBMARINE_SAILING);
    EXPECT_TRUE(PlayerVehicle()->IsHandBrake());
    StepFrames(2);
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeCinematic);
    StepFrames(60);
    EXPECT_GT((submarine->GetPosition() - place).Length(), 1.0f) << "the submarine sails";
    Shot("submarine_sails", false);

    const std::vector<std::string> passage = {"Passing to map 'demo2', location 'arrive'",
                                              R"(-- Loading Level: data\maps\demo2.ssl --)"};
    bool boarding = false;
    // The hauler's closest approach to each of the entry path's points (x and z).
    std::vector<float> nearest(entryPath.size(), 1e9f);
    const int frames = StepWhile(
        [&] {
            boarding = boarding || submarine->GetMotionState() == ai::SUBMARINE_BOARDING;
            const CVector at = PlayerVehicle()->GetPosition();
            for (size_t i = 0; i < entryPath.size(); ++i)
                nearest[i] = std::min(nearest[i], std::hypot(at.x - entryPath[i].x, at.z - entryPath[i].y));
            return !LoggedInOrder(passage);
        },
        900);
    EXPECT_LT(frames, 900) << "the passage comes by the cinematic's end or the boarding";
    EXPECT_TRUE(boarding) << "the submarine reached its berth and opened its platform";
    for (size_t i = 0; i < entryPath.size(); ++i)
        EXPECT_LT(nearest[i], 4.0f) << "the hauler drives by the entry path's point " << i;
}

}  // namespace gamerun

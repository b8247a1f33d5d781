// The ferry to demo2 in the running game: StartMotionToPort on the demo level's submarine starts
// its cinematic and its voyage to the port beside the player's hauler; the cinematic, seen to its
// end (or the hauler's boarding, whichever comes first), passes the game to demo2.
#include "Engine/Cinematic/Cinematic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Monsters/Submarine.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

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
    const int frames = StepWhile(
        [&] {
            boarding = boarding || submarine->GetMotionState() == ai::SUBMARINE_BOARDING;
            return !LoggedInOrder(passage);
        },
        900);
    EXPECT_LT(frames, 900) << "the passage comes by the cinematic's end or the boarding";
    EXPECT_TRUE(boarding) << "the submarine reached its berth and opened its platform";
}

}  // namespace gamerun

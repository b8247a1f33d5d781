// An escort in the running game: the demo level's trigger EscortJoins puts a hauler of the
// player's side beside the player's hauler under an NPC motion controller; the escort drives to
// the points the controller places round the player, and a passage to demo2 brings it along,
// set down beside the player's hauler at the arrival.
#include "Core/stringtkx.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/NPCMotionController.h"
#include "GameLogic/Objects/Trigger.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"

namespace gamerun {

namespace {

constexpr int kRoamFrames = 100;
// The controller's widest circle, and how near the passage sets the escort down.
constexpr float kWidestStyle = 50.0f;
constexpr float kBesideThePlayer = 15.0f;

}  // namespace

TEST_F(GameRun, AnEscortRoamsRoundThePlayersHaulerAndFollowsItToTheNextMap)
{
    ASSERT_NO_FATAL_FAILURE(StartTesterOnDemo());
    EXPECT_EQ(ai::theObjects->GetEntityByObjName("Escort"), nullptr) << "the escort waits for its trigger";
    auto* joins = dynamic_cast<ai::Trigger*>(ai::theObjects->GetEntityByObjName("EscortJoins"));
    ASSERT_NE(joins, nullptr);
    joins->Activate();
    StepWhile([&] { return CountInLog("An escort joins the player's hauler") == 0; }, 100);
    EXPECT_EQ(CountInLog("TRIGGER ERROR"), 0);
    auto* escort = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName("Escort"));
    auto* controller = dynamic_cast<ai::NPCMotionController*>(ai::theObjects->GetEntityByObjName("EscortController"));
    ASSERT_NE(escort, nullptr);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetVehicleUnderControl(), escort);
    EXPECT_EQ(escort->GetNpcMotionControllerId(), controller->GetId());
    ai::Vehicle* hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    EXPECT_EQ(escort->GetBelong(), hauler->GetBelong());

    const CVector start = escort->GetPosition();
    StepFrames(kRoamFrames);
    EXPECT_GT(controller->GetTimeForState(), 0.0f) << "a style began";
    EXPECT_LE((controller->GetGoalPoint() - hauler->GetPosition()).Length(), kWidestStyle + 1.0f);
    EXPECT_EQ(escort->GetDestination().x, controller->GetGoalPoint().x);
    EXPECT_GT((escort->GetPosition() - start).Length(), 1.0f) << "the escort drives";

    const ai::ObjId escortId = escort->GetId(), controllerId = controller->GetId();
    ai::theObjects->PassToMap(CStr("demo2"), CStr("arrive"), 0, true);
    const auto placed = [&] { return LoggedInOrder({"New position is set to passed vehicle: "}); };
    StepWhile([&] { return !placed(); }, 20);
    ASSERT_TRUE(placed());
    hauler = PlayerVehicle();
    ASSERT_NE(hauler, nullptr);
    escort = dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjId(escortId));
    ASSERT_NE(escort, nullptr) << "the escort came along";
    EXPECT_NE(ai::theObjects->GetEntityByObjId(controllerId), nullptr) << "and its controller";
    EXPECT_LT((escort->GetPosition() - hauler->GetPosition()).Length(), kBesideThePlayer)
        << "set down beside the player's hauler";
}

}  // namespace gamerun

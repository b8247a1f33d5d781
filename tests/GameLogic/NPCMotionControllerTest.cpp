// The NPC motion controller: the goal of each style by the player's heading, the heading of a
// moving, a standing and an upright player, the draws of a new style, the pause while the escort
// has a role, the attachment and its refusals from Lua, the removal with the escort's death, the
// passage flags and the saved state.
#include "TeamWorldFixture.h"

#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Core/Random.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/Objects/NPCMotionController.h"
#include "GameLogic/Objects/NPCMotionControllerPrototypeInfo.h"
#include "GameLogic/Objects/Team.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace npcmotioncontrollertest {
namespace {

using ai::NPCMotionController;

// The player's vehicle as the escort sees it: its position, velocity and facing.
class PlayerVehicle : public test::Crate {
public:
    using Crate::Crate;
    // Both getters return plain fields, so a test sets the player's course and facing directly,
    // without moving the object.
    CVector GetLinearVelocity() const override { return velocity; }
    CVector GetDirection() const override { return direction; }
    CVector velocity{0.0f, 0.0f, 0.0f};
    // A unit vector off the world axes, so that mixing up x and z or side and forward changes the
    // goal.
    CVector direction{0.6f, 0.0f, 0.8f};
};

// The service is given a lambda without a capture, so the pointer has to live where the lambda can
// reach it. The fixture sets it and clears it again.
ai::Obj* g_playerVehicle = nullptr;

// Both axes below are level, so the expected goals keep this height of 5.
const CVector kPlayerAt(100.0f, 5.0f, 100.0f);
// The player's axes for the facing (0.6, 0, 0.8).
const CVector kForward(0.6f, 0.0f, 0.8f), kSide(0.8f, 0.0f, -0.6f);

// The function returns the vehicle held after the call, which shows whether a refused object left
// the earlier escort in place.
constexpr const char* kScript = R"(
function attach(controller, object)
    controller:setVehicleUnderControl(object)
    return controller:getVehicleUnderControl()
end
)";

// A world with one escort, a player vehicle 20 to 25 units away and a controller that has no
// vehicle yet. Each test attaches one itself, since attaching posts events.
class Escorts : public teamworld::TeamWorld {
protected:
    Escorts()
    {
        escort = NewVehicle("fighter", CVector(120.0f, 5.0f, 90.0f));
        player = new PlayerVehicle(crate);
        container->AddObject(player);
        player->SetPosition(kPlayerAt);
        g_playerVehicle = player;
        ai::GetLiveWorldServices().playerVehicle = [] { return g_playerVehicle; };
        ai::GetObjServices().events = &events;
        controller = new NPCMotionController(&record);
        container->AddObject(controller);
    }
    ~Escorts() override
    {
        // The objects go first, while the event manager is still installed. The controllers point
        // to the record, a member of this class that is destroyed before the base class, so they
        // must not be left for the base to clear.
        container->Clear(true);
        ai::GetObjServices().events = nullptr;
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        g_playerVehicle = nullptr;
    }
    // The controller's saved state: the style with its clock and distance.
    void LoadState(const std::string& attributes)
    {
        // The attributes are pasted into a Runtime element as they stand. No vehicle is named, and
        // an escort attached before stays attached through the load.
        auto document = test::ParseDocument("<Runtime " + attributes + "/>");
        auto runtime = test::NewHandle(*document);
        ASSERT_TRUE(document->FirstChild(runtime.get(), "Runtime"));
        controller->LoadRuntimeFromXml(document.get(), runtime.get());
    }
    // A style that lasts, 20 units wide, whose weave stands at 0.5 after an update of 0.5 s
    // (sin(2.618 / 5)).
    void LoadLastingStyle(int style)
    {
        // 2.118 + 0.5 = 2.618, and over the starting period of 5 s this is 0.5236 rad, or 30
        // degrees, whose sine is 0.5. A state time of 50 s keeps the controller from drawing a new
        // style during the test.
        LoadState("Style='" + std::to_string(style) +
                  "' ElapsedStateTime='2.118' TimeForState='50' CharacteristicDist='20'");
    }
    // Game events delivered as the frame delivers them.
    void DeliverEvents() { events.Update(0.0f, 1, 0); }
    static void ExpectNear(const CVector& actual, const CVector& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
        EXPECT_NEAR(actual.z, expected.z, 0.01f);
    }

    ai::ProcessManager events;
    // Declared as a member because the controllers keep using it for as long as they live.
    ai::NPCMotionControllerPrototypeInfo record;
    livetest::ScopedClass controllerClass{NPCMotionController::StaticClass()};
    ai::Vehicle* escort = nullptr;
    PlayerVehicle* player = nullptr;
    NPCMotionController* controller = nullptr;
};

TEST_F(Escorts, EachStylePlacesTheGoalByThePlayersSideAndForwardAxes)
{
    const struct {
        int style;
        CVector escortOffset;  // side, 0, forward
        // The goal in units along the player's axes. Styles 2 and 3 hold 20 to one side and weave
        // forward by 20 * 0.5 = 10; 4 and 5 hold 20 ahead or behind and weave sideways by 10; 6
        // does not weave and 7 weaves by a third as much.
        float side, forward;
    } cases[] = {
        {0, {3.0f, 0.0f, 3.0f}, 0.0f, 0.0f},
        // The present offset (0, 10) turned by 30 degrees and stretched to 20.
        {1, {0.0f, 0.0f, 10.0f}, -10.0f, 17.3205f},
        // At the player's position the circle starts on the positive side axis.
        {1, {0.0f, 0.0f, 0.0f}, 20.0f, 0.0f},
        {2, {3.0f, 0.0f, 3.0f}, -20.0f, 10.0f},
        {3, {3.0f, 0.0f, 3.0f}, 20.0f, 10.0f},
        {4, {3.0f, 0.0f, 3.0f}, 10.0f, 20.0f},
        {5, {3.0f, 0.0f, 3.0f}, 10.0f, -20.0f},
        {6, {3.0f, 0.0f, 3.0f}, 0.0f, 20.0f},
        {7, {3.0f, 0.0f, 3.0f}, 10.0f / 3.0f, 20.0f},
    };
    controller->SetVehicleUnderControl(escort);
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        // Style 1 starts from the escort's present offset, so the escort is placed anew before
        // each update.
        escort->SetPosition(kPlayerAt + kSide * c.escortOffset.x + kForward * c.escortOffset.z);
        // Loading also sets the clock back to 2.118; otherwise the weave would move on from case
        // to case.
        LoadLastingStyle(c.style);
        controller->Update(0.5f, 0);
        EXPECT_EQ(controller->GetStyle(), c.style);
        const CVector goal = kPlayerAt + kSide * c.side + kForward * c.forward;
        ExpectNear(controller->GetGoalPoint(), goal);
        // The goal must also reach the vehicle as its destination, not just be stored in the
        // controller.
        ExpectNear(escort->GetDestination(), goal);
        EXPECT_EQ(escort->GetMoveStatus(), 2);
    }
}

TEST_F(Escorts, AMovingPlayerIsFollowedByItsCourseAStandingOneByItsFacing)
{
    const struct {
        const char* name;
        CVector velocity, direction;
        // A speed of 6 takes the course and 4.9 still takes the facing. The facing of length 2
        // must be normalised, or the goal would lie 40 away. The upright facing has too small a
        // level part to give a heading, so the x axis serves instead of the diagonal.
        CVector forward;
    } cases[] = {
        {"moving", {0.0f, 0.0f, -6.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {"slow", {0.0f, 0.0f, -4.9f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"standing", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, -1.0f}},
        {"upright", {0.0f, 0.0f, 0.0f}, {0.001f, 1.0f, 0.001f}, {1.0f, 0.0f, 0.0f}},
    };
    controller->SetVehicleUnderControl(escort);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->velocity = c.velocity;
        player->direction = c.direction;
        // Style 6 puts the goal straight ahead without a weave, so the destination shows the
        // forward axis alone.
        LoadLastingStyle(6);
        controller->Update(0.5f, 0);
        ExpectNear(escort->GetDestination(), kPlayerAt + c.forward * 20.0f);
    }
}

TEST_F(Escorts, TheFirstUpdateDrawsTheStyleTimeDistanceAndPeriodInOrder)
{
    tkx::SRand(7);
    // A braced list is evaluated from left to right, so the draws are stored in the order they are
    // made. Seeding again with 7 lets the controller meet the same four numbers.
    const float draws[] = {float(tkx::Rand()), float(tkx::Rand()), float(tkx::Rand()), float(tkx::Rand())};
    tkx::SRand(7);
    controller->SetVehicleUnderControl(escort);
    controller->Update(0.25f, 0);
    // With 32767 as the largest draw, the time runs from 1 to 100 s, the distance from 10 to 50
    // and the period from 2 to 10 s. The style is the low three bits of its draw, 0 to 7. Changing
    // the order of the draws would break these checks.
    EXPECT_FLOAT_EQ(controller->GetTimeForState(), 1.0f + draws[0] / 32767.0f * 99.0f);
    EXPECT_EQ(controller->GetStyle(), int(draws[1]) & 7);
    EXPECT_FLOAT_EQ(controller->GetCharacteristicDist(), 10.0f + draws[2] / 32767.0f * 40.0f);
    EXPECT_FLOAT_EQ(controller->GetPeriod(), 2.0f + draws[3] / 32767.0f * 8.0f);
    // The update that draws a style starts its clock at zero and does not count its own step; the
    // next one adds 0.25.
    EXPECT_EQ(controller->GetElapsedStateTime(), 0.0f);
    controller->Update(0.25f, 0);
    EXPECT_EQ(controller->GetElapsedStateTime(), 0.25f);
}

TEST_F(Escorts, AnEscortWithARoleIsLeftToItAndResumesWithTheSameStyleAndClock)
{
    ai::Vehicle* enemy = NewVehicle("fighter", CVector(160.0f, 5.0f, 160.0f));
    controller->SetVehicleUnderControl(escort);
    LoadLastingStyle(3);
    controller->Update(0.5f, 0);
    const CVector roaming = escort->GetDestination();
    escort->StartAttack(enemy, nullptr);
    ASSERT_NE(escort->GetRole(), nullptr);
    // This stands for a destination chosen by the role. The controller must not overwrite it in
    // the updates that follow.
    escort->SetDestination(CVector(1.0f, 2.0f, 3.0f));
    // Ten updates make 5 s, which would show in the clock if it ran during the role. It must stay
    // at 2.118 + 0.5 = 2.618.
    for (int frame = 0; frame < 10; ++frame)
        controller->Update(0.5f, 0);
    ExpectNear(escort->GetDestination(), CVector(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(controller->GetElapsedStateTime(), 2.618f);

    escort->RemoveRole();
    controller->Update(0.5f, 0);
    EXPECT_EQ(controller->GetStyle(), 3);
    EXPECT_FLOAT_EQ(controller->GetElapsedStateTime(), 3.118f);
    EXPECT_NE(escort->GetDestination().x, roaming.x) << "the weave went on from where it stood";
    // The clock goes on to 3.118, so the weave is 20 * sin(0.6236), about 11.7 forward, where it
    // was 10 before the pause.
    ExpectNear(escort->GetDestination(),
               kPlayerAt + kSide * 20.0f + kForward * (20.0f * std::sin(3.118f / 5.0f)));
}

TEST_F(Escorts, OnlyAVehicleIsTakenUnderControl)
{
    ASSERT_EQ(tkx::g_Kernel->GetScriptServer()->Execute(kScript, "npc_motion_controller_test"), SCRIPT_OK);
    const auto attach = [&](ai::Obj* object) {
        sArgStack stack;
        stack.PushIn().SetObject(controller);
        stack.PushIn().SetObject(object);
        EXPECT_EQ(tkx::g_Kernel->GetScriptServer()->CallFunction("attach", stack, 1), SCRIPT_OK);
        return stack.NextOut().GetObject();
    };
    EXPECT_EQ(attach(escort), escort);
    EXPECT_EQ(escort->GetNpcMotionControllerId(), controller->GetId());
    // The first attachment has posted its subscription. Delivering it here leaves the queue empty,
    // so an event found below would come from a refused call.
    events.Update(0.0f, 1, 0);
    asserts.clear();

    const struct {
        const char* name;
        ai::Obj* object;
    } refused[] = {{"nothing", nullptr}, {"a crate", NewCrate(CVector(0.0f, 0.0f, 0.0f))}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // A refused object leaves the earlier escort attached, raises one assertion and posts
        // nothing.
        EXPECT_EQ(attach(c.object), escort);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"vehicle"});
        EXPECT_TRUE(events.GetQueue().empty()) << "no subscription moves";
        asserts.clear();
    }
    escort->Remove();
    // The call is refused as before, but the escort attached earlier has been removed, so the
    // getter now returns null.
    EXPECT_EQ(attach(nullptr), nullptr) << "a removed escort is gone";
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"vehicle"});
}

TEST_F(Escorts, TheEscortsDeathRemovesTheControllerAndAFormerEscortsDoesNot)
{
    ai::Vehicle* former = NewVehicle("fighter", CVector(80.0f, 5.0f, 80.0f));
    controller->SetVehicleUnderControl(former);
    // The first subscription is delivered before the change, so the queue read below holds just
    // the two events of the change of escort.
    DeliverEvents();
    controller->SetVehicleUnderControl(escort);
    std::vector<std::tuple<int, ai::ObjId, ai::ObjId, int>> posted;
    for (const ai::GameEvent& event : events.GetQueue())
        posted.emplace_back(event.m_eventId, event.m_recipient, event.m_sender, event.m_param1.AsInt());
    // The controller leaves the former escort's death event before it asks for the new one's. Both
    // are sent to the vehicle, with the controller as sender.
    const std::vector<std::tuple<int, ai::ObjId, ai::ObjId, int>> moved = {
        {ai::GE_UNSUBSCRIBE, former->GetId(), controller->GetId(), ai::GE_OBJECT_DIE},
        {ai::GE_SUBSCRIBE, escort->GetId(), controller->GetId(), ai::GE_OBJECT_DIE},
    };
    EXPECT_EQ(posted, moved);
    DeliverEvents();
    former->Kill();
    DeliverEvents();
    EXPECT_TRUE(controller->IsAlive()) << "the former escort's death is not heard";
    // This event goes straight to the controller, past the subscription, so the controller itself
    // has to compare the sender with its escort.
    events.PostEvent(ai::GE_OBJECT_DIE, controller->GetId(), former->GetId(), 0.0f, tkx::AIParam(), tkx::AIParam(), 0);
    DeliverEvents();
    EXPECT_TRUE(controller->IsAlive()) << "only the escort's own death counts";
    escort->Kill();
    DeliverEvents();
    EXPECT_FALSE(controller->IsAlive());
    EXPECT_TRUE(controller->GetFlags() & ai::OF_REMOVED);
}

TEST_F(Escorts, APassageTakesTheEscortOrItsTeamAlong)
{
    controller->SetVehicleUnderControl(escort);
    controller->PassToAnotherMap();
    EXPECT_TRUE(controller->IsPassingToAnotherMap());
    EXPECT_TRUE(escort->IsPassingToAnotherMap());

    ai::Team* team = NewTeam();
    ai::Vehicle* member = Join(*team, 140.0f, 140.0f);
    auto* teamController = new NPCMotionController(&record);
    container->AddObject(teamController);
    teamController->SetVehicleUnderControl(member);
    teamController->PassToAnotherMap();
    // For an escort in a team the flag has to reach the team, not just the one vehicle.
    EXPECT_TRUE(team->IsPassingToAnotherMap());
}

TEST_F(Escorts, TheSavedStateKeepsVehicleStyleClockAndDistanceButNotThePeriod)
{
    controller->SetVehicleUnderControl(escort);
    // The first update draws the style and leaves the clock at zero, so the second brings it to
    // the 0.500 saved below.
    controller->Update(0.25f, 0);
    controller->Update(0.5f, 0);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    controller->SaveRuntimeToXml(document.get(), runtime.get());
    const auto saved = test::AttributesOf(runtime.get());
    EXPECT_EQ(saved.at("VehicleUnderControl"), std::to_string(escort->GetId()));
    EXPECT_EQ(saved.at("Style"), std::to_string(controller->GetStyle()));
    EXPECT_EQ(saved.at("ElapsedStateTime"), "0.500");
    EXPECT_EQ(saved.count("period"), 0u);

    auto* again = new NPCMotionController(&record);
    container->AddObject(again);
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(again->GetVehicleUnderControlId(), escort->GetId());
    EXPECT_EQ(again->GetStyle(), controller->GetStyle());
    EXPECT_FLOAT_EQ(again->GetElapsedStateTime(), 0.5f);
    // The saved numbers are rounded text, so the drawn time and distance return only to within a
    // thousandth.
    EXPECT_NEAR(again->GetTimeForState(), controller->GetTimeForState(), 0.001f);
    EXPECT_NEAR(again->GetCharacteristicDist(), controller->GetCharacteristicDist(), 0.001f);
    // The period is not saved, so the loaded controller keeps the one it was built with, whatever
    // the first controller had drawn.
    EXPECT_EQ(again->GetPeriod(), NPCMotionController::kInitialPeriod);
}

TEST_F(Escorts, ASavedStyleOutOfRangeIsRefusedWithAnErrorLine)
{
    // A valid style is loaded first, so that the refused one has something to leave unchanged.
    LoadLastingStyle(4);
    // The mark is set after the valid load, so the error line found must come from the style 9,
    // which lies outside 0 to 7.
    const size_t mark = testlog::Mark();
    LoadState("Style='9'");
    EXPECT_EQ(controller->GetStyle(), 4);
    EXPECT_NE(testlog::Since(mark).find("Error: motion style out of range: 9"), std::string::npos);
}

}  // namespace
}  // namespace npcmotioncontrollertest

#include "GameLogic/GameLogic.h"

#include "Core/Kernel.h"
#include "Core/script/sArgStack.h"
#include "Engine/TraceLineManager.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/GameLogicNatives.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/Objects/InfectionZone.h"
#include "GameLogicFixture.h"

namespace gamelogicservicestest {

using gamelogicfixture::Counts;
using gamelogicfixture::Player;
using gamelogicfixture::Recorder;
using gamelogicfixture::Vehicle;

using GameLogicServices = gamelogicfixture::GameLogicTest;

// Given to SetFlags, this leaves an object active but out of cinematics, so that a later change
// can only come from the call under test.
constexpr uint32_t kWithoutCinematic = ai::OF_ACTIVE;

TEST_F(GameLogicServices, InitInstallsTheInfectionZonesGenerationSwitch)
{
    logic->Init();
    const ai::LevelServices& services = ai::GetLevelServices();
    ASSERT_NE(services.setInfectionZoneGeneration, nullptr);
    services.setInfectionZoneGeneration(false);
    EXPECT_FALSE(ai::InfectionZone::IsGenerationAllowed());
    EXPECT_FALSE(services.isInfectionZoneGenerationAllowed());
    // Also puts the switch back on: it is static and would otherwise stay off for the tests that
    // follow.
    services.setInfectionZoneGeneration(true);
    EXPECT_TRUE(ai::InfectionZone::IsGenerationAllowed());
}

// Numbers are handed out downwards from 1100. The third player gets 1100 and not 1098, because the
// first has moved to 5 and its old number is free again.
TEST_F(GameLogicServices, PlayersTakeTheHighestFreeBelong)
{
    auto* first = Add(new Player);
    auto* second = Add(new Player);
    auto* third = Add(new Player);
    logic->AddPlayer(first);
    logic->AddPlayer(second);
    EXPECT_EQ(first->GetBelong(), 1100);
    EXPECT_EQ(second->GetBelong(), 1099);
    first->SetBelong(5);
    logic->AddPlayer(third);
    EXPECT_EQ(third->GetBelong(), 1100);
    EXPECT_EQ(first->added + second->added + third->added, 3);
    // The global name stays with the first player added, whatever its belong is now and however
    // many players follow.
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("g_Player"), first);
}

TEST_F(GameLogicServices, TheFirstPlayerOfANetworkGameTakes1098)
{
    // Must be set before AddPlayer, which picks 1098 in place of 1100 on the strength of this
    // mode.
    Counts().networkMode = ai::SERVER_GAME;
    auto* player = Add(new Player);
    logic->AddPlayer(player);
    EXPECT_EQ(player->GetBelong(), 1098);
    EXPECT_TRUE(logic->IsNetworkGame());
    EXPECT_EQ(logic->GetNetworkDifficulty(), 2u);
}

TEST_F(GameLogicServices, CinematicModeReleasesFiveWeaponGroupsAndKeepsFlags)
{
    auto* player = Add(new Player);
    auto* vehicle = Add(new Vehicle);
    player->vehicle = vehicle;
    logic->AddPlayer(player);
    logic->BeginCinematic();
    EXPECT_TRUE(logic->IsCinematic());
    EXPECT_EQ(vehicle->controlFlags, 0u);
    for (int group = 0; group < 5; ++group)
        EXPECT_FALSE(player->fire[group]) << group;
    // The sixth group is left as it was: only groups 0 to 4 are released.
    EXPECT_TRUE(player->fire[5]);

    auto* taken = Add(new Recorder);
    taken->SetFlags(kWithoutCinematic);
    logic->AddToCinematic(taken, false);
    sArgStack none;
    EXPECT_EQ(ai::EndCinematicNative(none), 1);
    EXPECT_FALSE(logic->IsCinematic());
    // Ending the cinematic does not take the flag back from objects that were added to it.
    EXPECT_TRUE(taken->IsActiveInCinematic());
}

TEST_F(GameLogicServices, AddToCinematicReadsItsArguments)
{
    std::vector<Recorder*> objects;
    // The container gives out the ids, so recorders are added until one has id 12. Should 12 have
    // been skipped, the assertion below stops the test.
    while (objects.empty() || objects.back()->GetId() < 12)
        objects.push_back(Add(new Recorder));
    ASSERT_EQ(objects.back()->GetId(), 12);
    Recorder* twelve = objects.back();
    Recorder* child = objects.front();
    twelve->AddChild(child);
    for (Recorder* obj : objects)
        obj->SetFlags(kWithoutCinematic);

    sArgStack stack;
    // A vector is accepted with code 1 and three numbers are refused with -1, but neither may mark
    // an object.
    stack.PushIn().SetVector(CVector(1, 2, 3));
    EXPECT_EQ(ai::AddToCinematicNative(stack), 1);
    stack.Reset();
    for (int i = 0; i < 3; ++i)
        stack.PushIn().SetFloat(12.7f);
    EXPECT_EQ(ai::AddToCinematicNative(stack), -1);
    for (Recorder* obj : objects)
        EXPECT_FALSE(obj->IsActiveInCinematic());

    stack.Reset();
    // The number 12.7 is cut to id 12. The false after it keeps the children out, so only the
    // object itself is marked.
    stack.PushIn().SetFloat(12.7f);
    stack.PushIn().SetBool(false);
    EXPECT_EQ(ai::AddToCinematicNative(stack), 1);
    EXPECT_TRUE(twelve->IsActiveInCinematic());
    EXPECT_FALSE(child->IsActiveInCinematic());
    stack.Reset();
    // Without a second argument the children are taken in as well, and the child that was left out
    // above is now marked.
    stack.PushIn().SetInt(12);
    EXPECT_EQ(ai::AddToCinematicNative(stack), 1);
    EXPECT_TRUE(child->IsActiveInCinematic());
}

// Three answers are told apart: 0 with a null object for an unknown class, -1 for an argument that
// is not a string, and 1 with a new object.
TEST_F(GameLogicServices, CreateObjectByClassNameAnswersNullForAnUnknownClass)
{
    sArgStack stack;
    stack.PushIn().SetString("NoSuchGameClass");
    EXPECT_EQ(ai::CreateObjectByClassNameNative(stack), 0);
    ASSERT_EQ(stack.GetNumOutArgs(), 1u);
    EXPECT_EQ(stack.m_out[0].m_type, ARGTYPE_OBJECT);
    EXPECT_EQ(stack.m_out[0].m_object, nullptr);

    stack.Reset();
    stack.PushIn().SetInt(3);
    EXPECT_EQ(ai::CreateObjectByClassNameNative(stack), -1);
    stack.Reset();
    stack.PushIn().SetString("Object");
    EXPECT_EQ(ai::CreateObjectByClassNameNative(stack), 1);
    // The object was never added to the container, so the test owns it and has to delete it.
    delete stack.m_out[0].m_object;
}

TEST_F(GameLogicServices, PlayerEventsModelNamesAndTheRenderHandOff)
{
    StartGame();
    auto* player = Add(new Player);
    auto* listener = Add(new Recorder);
    logic->AddPlayer(player);
    player->AddEventRecipient(7, listener->GetId());
    logic->RaisePlayerEvent(7);
    // No Update runs in this test, so the event is still waiting in the queue. The assertion also
    // guards the call of back() below.
    ASSERT_FALSE(events->GetQueue().empty());
    EXPECT_EQ(events->GetQueue().back().m_recipient, listener->GetId());

    CStr name;
    logic->GetObjectModelName(name, 4000);
    EXPECT_EQ(name, "Model Unknown");

    logic->GetRenderCollector()->AddPlayerRequest(player->GetId());
    logic->PrepareDataForRender();
    // The requests are used up by the hand-off and do not return in the next frame.
    EXPECT_EQ(logic->GetRenderCollector()->GetCount(), 0u);
}

TEST_F(GameLogicServices, TheRenderHandOffTracesTheQueriesBeforeItRunsTheRequests)
{
    StartGame();
    auto* player = Add(new Player);
    tkx::TraceLine query(0);
    query.Post(CVector(0, 10, 0), CVector(0, -10, 0));
    ASSERT_EQ(tkx::TraceLineManager::GetQueuedCount(), 1u);
    // Starts at 1, so the final check also fails if the player's hook is never called.
    size_t queuedAtTheRequest = 1;
    // Runs in the middle of the hand-off and notes how many trace queries still wait at that
    // moment. A count of 0 means that they were traced first.
    player->onRefreshInfoCone = [&] { queuedAtTheRequest = tkx::TraceLineManager::GetQueuedCount(); };
    logic->GetRenderCollector()->AddPlayerRequest(player->GetId());
    logic->PrepareDataForRender();
    EXPECT_EQ(queuedAtTheRequest, 0u);
}

}  // namespace gamelogicservicestest

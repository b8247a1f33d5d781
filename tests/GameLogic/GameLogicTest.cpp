#include "GameLogic/GameLogic.h"

#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/timer/Timer.h"
#include "Engine/GameInterface.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogicFixture.h"
#include "Physics/PhysicsLibrary.h"

namespace gamelogictest {

using gamelogicfixture::Counts;
using gamelogicfixture::Doomed;
using gamelogicfixture::Player;
using gamelogicfixture::Recorder;
using gamelogicfixture::Trace;

using GameLogicSetup = gamelogicfixture::GameLogicTest;
using GameLogicUpdate = gamelogicfixture::GameLogicTest;

TEST_F(GameLogicSetup, InitFillsTheRecordAndDoneAndDestructionEmptyEverything)
{
    tkx::GameInterface& record = tkx::GetGameInterface();
    // The container and the prototype manager are there before Init; the dynamic scene and the
    // collision space are checked only after it.
    EXPECT_EQ(record.objContainer, ai::theObjects);
    EXPECT_NE(ai::GetPrototypeManager(), nullptr);
    logic->Init();
    EXPECT_EQ(record.globalProperties, &ai::g_GlobalProperties);
    EXPECT_NE(ai::gDynamicScene, nullptr);
    EXPECT_EQ(record.dynamicScene, ai::gDynamicScene);
    EXPECT_NE(record.mainCollisionSpace, nullptr);
    EXPECT_EQ(record.mainCollisionSpace, ai::g_MainCollisionSpace);
    EXPECT_NE(ai::GetCurrentAIManager(), nullptr);
    EXPECT_NE(tkx::g_Kernel->FindGlobalObject("g_AIManager"), nullptr);
    // Guards the index below. The function named "void" has to be registered first, since the
    // position in the list is its number.
    ASSERT_FALSE(Counts().aiFunctions.empty());
    EXPECT_EQ(Counts().aiFunctions[0], "void");

    logic->Done();
    EXPECT_EQ(ai::gDynamicScene, nullptr);
    EXPECT_EQ(record.dynamicScene, nullptr);
    EXPECT_EQ(record.mainCollisionSpace, nullptr);
    EXPECT_EQ(ai::g_World, nullptr);
    EXPECT_EQ(ai::GetCurrentAIManager(), nullptr);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("g_AIManager"), nullptr);
    const ai::ObjServices& services = ai::GetObjServices();
    EXPECT_EQ(services.relations, nullptr);
    EXPECT_EQ(services.affixes, nullptr);
    EXPECT_EQ(services.resourceTypes, nullptr);
    EXPECT_EQ(ai::GetContainerServices().quests, nullptr);
    EXPECT_EQ(ai::GetContainerServices().statistics, nullptr);

    // Done has taken back what Init made. The container, the prototype manager and the physics
    // library are checked only after the destructor has run.
    logic.reset();
    // Exactly one save and one network shutdown over Done and the destructor together, so the two
    // must not both do it.
    EXPECT_EQ(Counts().profileSaves, 1);
    EXPECT_EQ(Counts().networkShutdowns, 1);
    EXPECT_FALSE(phys::IsLibraryRunning());
    EXPECT_EQ(ai::theObjects, nullptr);
    EXPECT_EQ(ai::GetPrototypeManager(), nullptr);
    EXPECT_EQ(tkx::g_Kernel->FindGlobalObject("g_ObjContainer"), nullptr);
    EXPECT_EQ(ai::g_GameLogic, nullptr);
}

TEST_F(GameLogicUpdate, DoesNothingBeforeTheLevelIsLoaded)
{
    // Init without SetInitialised: the worlds exist, but the level does not yet count as loaded.
    logic->Init();
    Recorder* recorder = Add(new Recorder);
    logic->Update(0.02f, true);
    EXPECT_EQ(recorder->updates, 0);
    EXPECT_EQ(logic->GetSteppedPhysicsTime(), 0.0f);
    EXPECT_EQ(Counts().aiStep, -1.0f);
}

TEST_F(GameLogicUpdate, TakesClampsAndPausesTheTimeStep)
{
    StartGame();
    Recorder* recorder = Add(new Recorder);
    tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    // Kind 0 goes with a step that was 0 to begin with. The paused case also passes 0 to the
    // objects and the AI, but keeps kind 2, so kind is not simply derived from the step an object
    // receives.
    struct Case {
        const char* what;
        float dt;
        float timeScale;
        bool paused;
        float expectedDt;
        int expectedKind;
    } cases[] = {
        {"given step", 0.01f, 1.0f, false, 0.01f, 2},
        // No frame tick since the last update: the timer's step is 0.
        {"from the timer", 0.0005f, 1.0f, false, 0.0f, 0},
        {"game speed 0", 0.0f, 0.0f, false, 0.0f, 0},
        {"clamped", 0.3f, 1.0f, false, 0.05f, 2},
        {"paused", 0.03f, 1.0f, true, 0.0f, 2},
    };
    for (const Case& c : cases) {
        // Scale and pause stay in force from one update to the next, so each case sets both.
        timer->SetTimeScale(c.timeScale);
        logic->SetPaused(c.paused);
        logic->Update(c.dt, false);
        EXPECT_FLOAT_EQ(recorder->lastDt, c.expectedDt) << c.what;
        EXPECT_EQ(recorder->lastKind, c.expectedKind) << c.what;
        EXPECT_FLOAT_EQ(Counts().aiStep, c.expectedDt) << c.what;
    }
    // The timer belongs to the kernel and outlives this test, so its scale must be put back.
    timer->SetTimeScale(1.0f);
}

// The mean of the last 20 steps as clamped, paused ones included.
TEST_F(GameLogicUpdate, AveragesTheLastTwentyClampedSteps)
{
    StartGame();
    // Before the first update there is nothing to average, and the answer is 0 rather than a
    // division by zero.
    EXPECT_FLOAT_EQ(logic->GetAverageFrameTime(), 0.0f);
    logic->Update(0.01f, false);
    EXPECT_FLOAT_EQ(logic->GetAverageFrameTime(), 0.01f);
    logic->SetPaused(true);
    logic->Update(0.03f, false);
    logic->SetPaused(false);
    // The paused step counts with its 0.03 although the objects were given 0: (0.01 + 0.03) / 2 =
    // 0.02.
    EXPECT_FLOAT_EQ(logic->GetAverageFrameTime(), 0.02f);
    // These make 21 steps in all, so the 0.01 drops out. Each 0.3 counts as the clamped 0.05,
    // which gives (0.03 + 0.95) / 20 = 0.049.
    for (int frame = 0; frame < 19; ++frame)
        logic->Update(0.3f, false);
    EXPECT_NEAR(logic->GetAverageFrameTime(), (0.03f + 19 * 0.05f) / 20, 1e-6f) << "the first step is gone";
    // Pushes out the 0.03 too, leaving twenty steps of 0.05.
    logic->Update(0.3f, false);
    EXPECT_NEAR(logic->GetAverageFrameTime(), 0.05f, 1e-6f);
}

TEST_F(GameLogicUpdate, GameSpeedZeroKeepsDelayedEventsAndStepsNoPhysics)
{
    StartGame();
    Recorder* recorder = Add(new Recorder);
    // Delayed by 1, so it may leave the queue only once game time has passed.
    events->PostEvent(5, recorder->GetId(), ai::INVALID_ID, 1.0f, tkx::AIParam(), tkx::AIParam(), 0);
    tkx::g_Kernel->GetTimer()->SetTimeScale(0.0f);
    logic->Update(0.0f, false);
    tkx::g_Kernel->GetTimer()->SetTimeScale(1.0f);
    EXPECT_EQ(events->GetQueue().size(), 1u);
    EXPECT_EQ(logic->GetSteppedPhysicsTime(), 0.0f);
    // Objects are still updated at game speed 0; only time stands still for them.
    EXPECT_EQ(recorder->updates, 1);
}

TEST_F(GameLogicUpdate, StepsFixedTicksAndCarriesTheRest)
{
    StartGame();
    ai::g_GlobalProperties.m_physicStepTime = 0.02f;
    // 0.05 holds two ticks of 0.02. That is 0.04 stepped, with 0.01 kept for the next frame.
    logic->Update(0.05f, false);
    EXPECT_FLOAT_EQ(logic->GetSteppedPhysicsTime(), 0.04f);
    EXPECT_NEAR(logic->GetPhysicsAccumulator(), 0.01f, 1e-6f);

    // stepped starts at 1 to show that the call overwrites it and does not add to it.
    float accumulator = 0.0f, stepped = 1.0f;
    // Time equal to one step is not yet a tick: the accumulator has to exceed the step, so all of
    // the 0.02 stays in it.
    logic->StepPhysics(0.02f, ai::g_World, accumulator, stepped);
    EXPECT_EQ(stepped, 0.0f);
    EXPECT_FLOAT_EQ(accumulator, 0.02f);
}

TEST_F(GameLogicUpdate, AStepThatIsNotPositiveStepsNothingAndIsLoggedOnce)
{
    StartGame();
    // Taking 0 off the accumulator would never use it up, so a loop of ticks could not end; no
    // tick may run with such a step.
    ai::g_GlobalProperties.m_physicStepTime = 0.0f;
    float accumulator = 0.0f, stepped = 0.0f;
    const size_t mark = testlog::Mark();
    logic->StepPhysics(0.05f, ai::g_World, accumulator, stepped);
    logic->StepPhysics(0.05f, ai::g_World, accumulator, stepped);
    EXPECT_EQ(stepped, 0.0f);
    const std::string log = testlog::Since(mark);
    const size_t first = log.find("PhysicStepTime");
    ASSERT_NE(first, std::string::npos);
    // Searching on from just after the first match finds nothing, so the second call added no
    // message.
    EXPECT_EQ(log.find("PhysicStepTime", first + 1), std::string::npos);
}

// One count of clock reads for each of the two sections. A section takes a plain function as its
// clock, which cannot carry a state of its own, so the template argument tells the two apart.
uint32_t g_clockCalls[2];
template <int which> uint32_t RecordingClock()
{
    // Start and Stop both read the clock: every other read opens the span.
    if (g_clockCalls[which]++ % 2 == 0)
        Trace().push_back(which == 0 ? "collide" : "step");
    return 0;
}

TEST_F(GameLogicUpdate, RunsTicksAndPassesInTheirOrder)
{
    StartGame();
    ai::g_GlobalProperties.m_physicStepTime = 0.02f;
    // These sections measure nothing, as their clock stays at 0. They serve to write "collide" and
    // "step" into the trace at the moment the game logic opens them.
    tkx::ProfilerSection collisions("collisions", 30, RecordingClock<0>);
    tkx::ProfilerSection steps("steps", 30, RecordingClock<1>);
    ai::SetTickTimers(&collisions, &steps);

    Recorder* recorder = Add(new Recorder);
    auto* player = Add(new Player);
    logic->AddPlayer(player);
    Doomed* doomed = Add(new Doomed);
    // The two events differ in their last argument: with 0 the event is handled inside a physics
    // tick, with 1 only after the objects have updated.
    events->PostEvent(1, recorder->GetId(), ai::INVALID_ID, 0.0f, tkx::AIParam(), tkx::AIParam(), 0);
    events->PostEvent(2, recorder->GetId(), ai::INVALID_ID, 0.0f, tkx::AIParam(), tkx::AIParam(), 1);
    // Has to stand after the objects are added and before the requests below, or the trace would
    // begin with leftovers of the setup.
    Settle();
    ai::theObjects->AddToPendingList(recorder);
    doomed->Remove();
    SwitchPlayerPhysics();

    logic->Update(0.05f, false);
    // The game logic holds pointers to the two local sections, so they are taken away before the
    // sections go out of scope.
    ai::SetTickTimers(nullptr, nullptr);
    // A step of 0.05 makes two ticks of 0.02. Event 1 and the deletion belong to the first tick
    // alone, so the second shows two "pending" entries in a row. The player has no vehicle here,
    // so the console command leaves nothing but the request for it.
    const std::vector<std::string> expected = {
        // Two ticks: collision (whose contacts apply their changes), due events, pending changes
        // and deletions, the world step.
        "collide", "pending", "event 1", "pending", "deleted", "step",
        "collide", "pending", "pending", "step",
        // The console command, the frame's passes.
        "vehicle", "pending", "update", "pending", "event 2", "pending",
    };
    EXPECT_EQ(Trace(), expected);
}

TEST_F(GameLogicUpdate, SwitchingThePlayerPhysicsTwiceGoesBackWhereItWas)
{
    StartGame();
    auto* crate = Add(static_cast<test::Crate*>(crateRecord.CreateObject()));
    auto* player = Add(new Player);
    // A crate takes the place of the vehicle because it has a physics body whose state can be
    // read.
    player->vehicle = crate;
    logic->AddPlayer(player);
    ASSERT_TRUE(crate->IsUpdatedByPhysics());
    SwitchPlayerPhysics();
    logic->Update(0.01f, false);
    EXPECT_FALSE(crate->IsUpdatedByPhysics());
    // The first request was carried out and turned the body's physics off. These two fall before a
    // single Update and cancel each other, so it stays off.
    SwitchPlayerPhysics();
    SwitchPlayerPhysics();
    logic->Update(0.01f, false);
    EXPECT_FALSE(crate->IsUpdatedByPhysics());
}

}  // namespace gamelogictest

// Cinematic movers: the flight from the object's pose in the given time, a sleeping body placed
// by the mover's update and an awake one in the physics step, the object given back as it was, a
// second mover taking over, the failures that leave the object alone, and a saved flight resumed.
#include "LiveWorldFixture.h"

#include "Engine/Cinematic/Cinematic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/CinematicMover.h"
#include "GameLogic/Objects/CinematicMoverPrototypeInfo.h"
#include "Physics/Body.h"
#include "support/HeadlessApplication.h"
#include "support/XmlTestUtil.h"

#include <string>

namespace livetest {
namespace {

using ai::CinematicMover;

// A straight path along x at height 20 that takes 7 s by itself.
constexpr const char* kPaths = "<Paths><Path Name='line' FullTime='7'>"
                               "<Point coord='20 20 10'/><Point coord='30 20 10'/><Point coord='40 20 10'/>"
                               "</Path></Paths>";

// The callback below is a plain function that gets nothing but the body, so its count has to live
// outside the fixture. The fixture's constructor puts it back to 0 for each test.
int g_ownSteps = 0;
// Its address serves as a marker too: the tests compare it with BodyGetPreStepCallback to see
// whether the crate has its own callback or a mover has put another in its place.
void CountOwnStep(dBodyID)
{
    ++g_ownSteps;
}

// A live world with a camera path file, a headless application and a known physics step time. A
// test makes a crate, hands its id to a mover with SetObjAndPath, then lets time pass through
// Tick, which runs the physics step, and container->Update, which runs the mover's own update.
// Keeping the two apart shows which of them moved the crate.
class Movers : public LiveWorld {
protected:
    Movers()
    {
        folder.Write("camera_paths.xml", kPaths);
        application.GetCinematic()->SetFolder(CStr(folder.path().c_str()));
        g_ownSteps = 0;
        // The step time is global state. The member m_stepTime is initialised before this body
        // runs, so it still holds the old value, which the destructor puts back.
        ai::g_GlobalProperties.m_physicStepTime = kStep;
    }
    ~Movers() override { ai::g_GlobalProperties.m_physicStepTime = m_stepTime; }

    // The mover goes into the container and the tests keep a bare pointer. A finished mover is
    // only flagged, so the pointer can still be asked with Removed until DeleteMarkedObjects runs.
    CinematicMover* NewMover()
    {
        auto* mover = new CinematicMover(&moverRecord);
        container->AddObject(mover);
        return mover;
    }
    // A crate that takes part in the physics step and counts its own pre-steps.
    Crate* AwakeCrate(const CVector& position)
    {
        Crate* crate = NewCrate(position);
        phys::BodySetPreStepCallback(crate->GetBody(), &CountOwnStep);
        return crate;
    }
    static bool Removed(const ai::Obj* object) { return (object->GetFlags() & ai::OF_REMOVED) != 0; }
    // Physics steps and object updates of one step each, as a frame of one step runs them.
    void Frames(int n)
    {
        // Tick comes before Update, so a flight that ends within the step has its mover removed in
        // the same frame. A flight of 4 steps is over, mover included, after Frames(4).
        for (int i = 0; i < n; ++i) {
            Tick(kStep);
            container->Update(kStep, 0, false);
        }
    }

    // Times that add up exactly in floats.
    static constexpr float kStep = 0.0625f;
    static constexpr float kFrame = 0.125f;
    // Must stay a member with an initialiser: read any later than the constructor's body, it would
    // save kStep instead of the value to restore.
    const float m_stepTime = ai::g_GlobalProperties.m_physicStepTime;

    ScopedClass cinematicClass{Cinematic::StaticClass()};
    testsupport::HeadlessApplication application{"Skidrail.log"};
    ai::CinematicMoverPrototypeInfo moverRecord;
};

TEST_F(Movers, TheFlightStartsAtTheObjectAndLastsTheGivenTime)
{
    Crate* crate = NewCrate({5, 20, 5});
    Quaternion turn;
    turn.FromAxisAngle(CVector(0, 1, 0), 0.5f);
    crate->SetRotation(turn);
    // Putting the body to sleep is what selects moving mode 0, where the mover's update places the
    // object. An awake body gets mode 1 and is placed in the physics step.
    crate->DeactivateBody();
    CinematicMover* mover = NewMover();
    mover->SetObjAndPath(crate->GetId(), CStr("line"), 2.0f);
    ASSERT_NE(mover->GetFlyPath(), nullptr);
    EXPECT_EQ(mover->GetMovingMode(), 0);
    EXPECT_EQ(crate->GetCinematicMoverId(), mover->GetId());
    // The time passed in wins over the 7 s that the path gives for itself.
    EXPECT_FLOAT_EQ(mover->GetFlyPath()->m_fullTime, 2.0f);
    CVector position;
    Quaternion rotation;
    float zoom = 0.0f;
    // The path in the file starts at (20, 20, 10), so a start at (5, 20, 5) with the crate's turn
    // shows that the mover puts the object's pose ahead of the path's own points.
    mover->GetFlyPath()->Evaluate(0.0f, position, rotation, zoom);
    EXPECT_NEAR((position - CVector(5, 20, 5)).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Dot(rotation, turn), 1.0f, 1e-4f);
    mover->GetFlyPath()->Evaluate(2.0f, position, rotation, zoom);
    EXPECT_NEAR((position - CVector(40, 20, 10)).Length(), 0.0f, 1e-3f);

    // A sleeping body: one placement a frame, with the path's velocity from the second frame on.
    container->Update(kFrame, 0, false);
    EXPECT_NEAR((crate->GetPosition() - CVector(5, 20, 5)).Length(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(crate->GetLinearVelocity().Length(), 0.0f);
    Tick(kStep);
    EXPECT_NEAR((crate->GetPosition() - CVector(5, 20, 5)).Length(), 0.0f, 1e-4f) << "the step leaves it alone";
    container->Update(kFrame, 0, false);
    CVector before;
    // The expected velocity is the path's change over the last 0.01 s: the position at 0.125 s
    // less the one at 0.115 s, times 100.
    mover->GetFlyPath()->Evaluate(kFrame - 0.01f, before, rotation, zoom);
    mover->GetFlyPath()->Evaluate(kFrame, position, rotation, zoom);
    EXPECT_NEAR((crate->GetPosition() - position).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((crate->GetLinearVelocity() - (position - before) * 100.0f).Length(), 0.0f, 1e-2f);
    EXPECT_GT(crate->GetLinearVelocity().Length(), 1.0f);

    // Two updates have run already. Update n places at (n - 1) x 0.125 s, so the 16th places at
    // 1.875 s and then brings the time to 16 x 0.125 = 2 s. The bound of 100 only keeps a flight
    // that never ends from hanging the test.
    int frames = 2;
    while (!Removed(mover) && frames < 100) {
        container->Update(kFrame, 0, false);
        ++frames;
    }
    EXPECT_EQ(frames, 16) << "the frame that brings the flight time to 2 s ends it";
    EXPECT_EQ(crate->GetCinematicMoverId(), ai::INVALID_ID);
    EXPECT_TRUE(crate->IsGravityEnabled());
}

TEST_F(Movers, AnAwakeBodyMovesEveryStepAndGetsItsCallbackAndFlagsBack)
{
    Crate* crate = AwakeCrate({5, 20, 5});
    CinematicMover* mover = NewMover();
    // Four steps make a flight of 0.25 s, short enough to follow step by step.
    mover->SetObjAndPath(crate->GetId(), CStr("line"), 4 * kStep);
    EXPECT_EQ(mover->GetMovingMode(), 1);
    EXPECT_TRUE(crate->IsCinematic());
    EXPECT_FALSE(crate->IsGravityEnabled());
    EXPECT_NE(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);

    // Each step places the body and runs its own callback; the step keeps the pose it is given.
    Tick(kStep);
    EXPECT_NEAR((crate->GetPosition() - CVector(5, 20, 5)).Length(), 0.0f, 1e-4f);
    // The second step places the crate at one step of flight time and then moves the time on to
    // two, which is why the pose is compared at kStep but GetFlyTime gives 2 * kStep.
    Tick(kStep);
    CVector position;
    Quaternion rotation;
    float zoom = 0.0f;
    mover->GetFlyPath()->Evaluate(kStep, position, rotation, zoom);
    EXPECT_NEAR((crate->GetPosition() - position).Length(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->GetFlyTime(), 2 * kStep);
    EXPECT_EQ(g_ownSteps, 2);
    Tick(kStep);
    Tick(kStep);
    // Four steps have run but the crate's callback only three times: the mover calls it in the
    // first three, and the fourth gives it back without calling it.
    EXPECT_EQ(g_ownSteps, 3) << "the last step of the flight gives the callback back";
    EXPECT_EQ(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);
    EXPECT_FALSE(crate->IsCinematic());
    // The physics step ends the flight but leaves the mover in place. Its removal waits for the
    // next object update.
    EXPECT_FALSE(Removed(mover));

    container->Update(kStep, 0, false);
    EXPECT_TRUE(Removed(mover));
    EXPECT_TRUE(crate->IsGravityEnabled());
    EXPECT_FALSE(crate->IsCinematic());
    const float height = crate->GetPosition().y;
    Tick(kStep);
    // The fifth step is the first in which the body calls the crate's callback directly again,
    // hence 4.
    EXPECT_EQ(g_ownSteps, 4);
    EXPECT_LT(crate->GetPosition().y, height - 1e-3f) << "gravity pulls again";
}

TEST_F(Movers, ASecondMoverTakesTheObjectOver)
{
    Crate* crate = AwakeCrate({5, 20, 5});
    CinematicMover* first = NewMover();
    first->SetObjAndPath(crate->GetId(), CStr("line"), 5.0f);
    // Three steps into a flight of 5 s, the first mover is still far from its end when the second
    // one arrives.
    Frames(3);
    CinematicMover* second = NewMover();
    second->SetObjAndPath(crate->GetId(), CStr("line"), 4 * kStep);
    EXPECT_EQ(first->GetControlledObjId(), ai::INVALID_ID);
    EXPECT_EQ(crate->GetCinematicMoverId(), second->GetId());
    EXPECT_TRUE(crate->IsCinematic());
    EXPECT_FALSE(crate->IsGravityEnabled());
    // The first mover now controls nothing and removes itself in this update. If it gave the crate
    // its old flags back on the way out, it would break the flight that is under way.
    Frames(1);
    EXPECT_TRUE(Removed(first));
    EXPECT_FALSE(Removed(second));
    EXPECT_TRUE(crate->IsCinematic()) << "the first mover's end leaves the second one's flight alone";
    // One of the second flight's four steps is done, so three more end it and the fourth is to
    // spare.
    Frames(4);
    EXPECT_TRUE(Removed(second));
    // The crate gets back what it had before the first mover. What the second mover found on it,
    // cinematic and without gravity, must not be taken for its normal state.
    EXPECT_EQ(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);
    EXPECT_FALSE(crate->IsCinematic());
    EXPECT_TRUE(crate->IsGravityEnabled());
}

TEST_F(Movers, AFlightThatCannotStartLeavesTheObjectAlone)
{
    struct Case {
        const char* name;
        const char* path;
        float seconds;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown path", "nosuch", 1.0f, "Error: mover glider can't fly crate along the unknown path nosuch"},
        {"time that is no number", "line", std::nanf(""),
         "Error: mover glider can't fly crate in a time that is no number"},
    };
    // A fresh crate and mover for each case, so that nothing left by one failure can hide the
    // next. Both are named because the logged text quotes the names.
    for (const Case& c : cases) {
        Crate* crate = AwakeCrate({5, 20, 5});
        crate->SetName(CStr("crate"));
        CinematicMover* mover = NewMover();
        mover->SetName(CStr("glider"));
        // The mark is taken right before the call, so only what this attempt logs is searched.
        const size_t mark = testlog::Mark();
        mover->SetObjAndPath(crate->GetId(), CStr(c.path), c.seconds);
        EXPECT_NE(testlog::Since(mark).find(c.logged), std::string::npos) << c.name << ": " << testlog::Since(mark);
        EXPECT_EQ(crate->GetCinematicMoverId(), ai::INVALID_ID) << c.name;
        EXPECT_FALSE(crate->IsCinematic()) << c.name;
        EXPECT_TRUE(crate->IsGravityEnabled()) << c.name;
        EXPECT_EQ(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep) << c.name;
        container->Update(kStep, 0, false);
        // A mover that could not start does not linger: it goes at its next update.
        EXPECT_TRUE(Removed(mover)) << c.name;
    }

    // An object that is no physical object is asserted and not taken; a missing one is not either.
    CinematicMover* notPhysical = NewMover();
    CinematicMover* mover = NewMover();
    // The id of another mover belongs to a live object, so the lookup succeeds and it is the kind
    // check that turns it down. The id 12345 further down tests the lookup itself.
    mover->SetObjAndPath(notPhysical->GetId(), CStr("line"), 1.0f);
    EXPECT_EQ(asserts.texts().back(), "IS_KIND_OF( controlledObj, PhysicObj )");
    EXPECT_EQ(mover->GetFlyPath(), nullptr);
    CinematicMover* lonely = NewMover();
    lonely->SetObjAndPath(12345, CStr("line"), 1.0f);
    EXPECT_EQ(lonely->GetFlyPath(), nullptr);
    container->Update(kStep, 0, false);
    EXPECT_TRUE(Removed(mover));
    EXPECT_TRUE(Removed(lonely));
}

TEST_F(Movers, AMoverWhoseObjectIsGoneRemovesItself)
{
    Crate* crate = AwakeCrate({5, 20, 5});
    CinematicMover* mover = NewMover();
    mover->SetObjAndPath(crate->GetId(), CStr("line"), 5.0f);
    Frames(2);
    crate->Remove();
    // Remove only marks the crate. It has to be really gone, so that the mover's update looks for
    // an object that no longer exists.
    container->DeleteMarkedObjects();
    container->Update(kStep, 0, false);
    EXPECT_TRUE(Removed(mover));
}

TEST_F(Movers, ASavedFlightResumesAfterTheLoad)
{
    Crate* crate = AwakeCrate({5, 20, 5});
    CinematicMover* mover = NewMover();
    mover->SetObjAndPath(crate->GetId(), CStr("line"), 8 * kStep);
    // Four of the eight steps: 4 x 0.0625 = 0.25 s, saved with three decimals as 0.250.
    Frames(4);
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    mover->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("FlyPathName"), "line");
    EXPECT_STREQ(runtime->GetAttribute("CurrentFlyTime"), "0.250");
    EXPECT_STREQ(runtime->GetAttribute("MovingMode"), "1");
    // The saved gravity is the crate's from before the flight. At this moment its gravity is off,
    // and saving that would leave it floating after the resumed flight.
    EXPECT_STREQ(runtime->GetAttribute("OldObjectGravityMode"), "1");

    // The game saved and loaded: the object as its own runtime brings it back (cinematic, no
    // gravity, the mover recorded) but with its own callback, the mover loaded after it.
    const CVector where = crate->GetPosition();
    mover->Remove();
    // The old mover goes before the crate's state is set up, so whatever its removal changes on
    // the crate is overwritten by the lines that follow.
    container->DeleteMarkedObjects();
    crate->SetCinematic(true);
    crate->SetGravity(false);
    phys::BodySetPreStepCallback(crate->GetBody(), &CountOwnStep);
    CinematicMover* loaded = NewMover();
    // The new mover has an id of its own, so the crate's record has to be pointed at it before the
    // load.
    crate->SetCinematicMoverId(loaded->GetId());
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    ASSERT_NE(loaded->GetFlyPath(), nullptr);
    EXPECT_FLOAT_EQ(loaded->GetFlyTime(), 4 * kStep);
    EXPECT_NE(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);
    EXPECT_TRUE(crate->IsCinematic());
    EXPECT_FALSE(crate->IsGravityEnabled());

    // Starts the count afresh, so that the one step after the load must give exactly 1.
    g_ownSteps = 0;
    Frames(1);
    CVector position;
    Quaternion rotation;
    float zoom = 0.0f;
    // The last step before the save placed the crate at 3 steps of flight time and moved the time
    // on to 4. The resumed flight therefore places it at 4 steps first, a little beyond `where`.
    loaded->GetFlyPath()->Evaluate(4 * kStep, position, rotation, zoom);
    EXPECT_NEAR((crate->GetPosition() - position).Length(), 0.0f, 1e-3f);
    EXPECT_GT((crate->GetPosition() - where).Length(), 0.1f) << "the flight goes on from where it was";
    EXPECT_EQ(g_ownSteps, 1);
    // The flight stands at 5 of 8 steps. Three more end it and the fourth is to spare.
    Frames(4);
    EXPECT_TRUE(Removed(loaded));
    EXPECT_FALSE(crate->IsCinematic());
    EXPECT_TRUE(crate->IsGravityEnabled()) << "the gravity from before the saved flight";
    EXPECT_EQ(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);
}

TEST_F(Movers, AMoverLoadedBeforeItsObjectTakesItAtItsFirstUpdate)
{
    CinematicMover* loaded = NewMover();
    // The object of the next id comes later in the file.
    const ai::ObjId next = loaded->GetId() + 1;
    const std::string text = "<Runtime FlyPathName='line' CurrentFlyTime='0.1' ControlledObjId='" +
                             std::to_string(next) +
                             "' MovingMode='1' OldObjectCinematicMode='0' OldObjectGravityMode='1'>"
                             "<CurrentFlyPath FullTime='1'><Point coord='0 20 0' flyTime='0'/>"
                             "<Point coord='10 20 0' flyTime='1'/>"
                             "</CurrentFlyPath></Runtime>";
    auto parsed = test::ParseDocument(text);
    auto runtime = test::NewHandle(*parsed);
    parsed->FirstChild(runtime.get(), "Runtime");
    loaded->LoadRuntimeFromXml(parsed.get(), runtime.get());
    ASSERT_NE(loaded->GetFlyPath(), nullptr);
    Crate* crate = AwakeCrate({5, 20, 5});
    ASSERT_EQ(crate->GetId(), next);
    crate->SetCinematicMoverId(loaded->GetId());
    // At the load there was no object to take, so the crate still has its own callback until the
    // mover's first update.
    EXPECT_EQ(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);

    container->Update(kStep, 0, false);
    EXPECT_FALSE(Removed(loaded));
    EXPECT_NE(phys::BodyGetPreStepCallback(crate->GetBody()), &CountOwnStep);
    EXPECT_TRUE(crate->IsCinematic());
    EXPECT_FALSE(crate->IsGravityEnabled());
    Frames(1);
    // At even speed 0.1 s of a 1 s path 10 long is x = 1. One step more or less would move it by
    // 0.625, which is outside the tolerance of 0.5.
    EXPECT_NEAR(crate->GetPosition().x, 1.0f, 0.5f) << "a tenth of the way along the saved path";
    // Two updates but only one physics step have run, and the callback belongs to the step.
    EXPECT_EQ(g_ownSteps, 1);
}

}  // namespace
}  // namespace livetest

// Tornadoes over flat ground with crates that float (no gravity): the catching spiral, the spin,
// the throw and the ignored time, the throw without horizontal motion, the centre, wandering,
// short frames, leaving, a missing location and the saved state.
#include "PrefabWorldFixture.h"

#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/Tornado.h"

#include <cmath>

namespace tornadotest {
namespace {

using ai::Tornado;

// Seconds of game time per update, fifty updates to the second. Counts and tolerances below follow
// from it: 25 updates are 0.5 s, 500 are 10 s, and a bound such as 2.0f + kStep allows for a phase
// that ends on a frame boundary.
constexpr float kStep = 0.02f;

// Passed by pointer to the BodyWorld constructor as the maker of prototype records. Location and
// Tornado go to the game's own CreatePrototypeInfo; other names, such as Crate and SgNodeObj, fall
// through to the prefab world's function.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Location" || className == "Tornado")
        return ai::CreatePrototypeInfo(className);
    return prefabworld::MakeRecord(className);
}

// The storms differ in WalkingRadius: "storm" leaves it at the class's default, while 0.5 and 1
// lie below and exactly on the threshold of 1 that the wandering test checks. The zone asks for a
// LookRadius of 1, yet the first test reads a radius of 100 once a storm is bound to it.
constexpr const char* kPrototypes = "<Prototypes>"
                                    "<Item Class='Crate' Name='crate'/>"
                                    "<Item Class='SgNodeObj' Name='funnel' ModelFile='prim3'/>"
                                    "<Item Class='Location' Name='zone' LookRadius='1'/>"
                                    "<Item Class='Tornado' Name='storm' EffectPrototype='funnel'/>"
                                    "<Item Class='Tornado' Name='standing' EffectPrototype='funnel' WalkingRadius='0.5'/>"
                                    "<Item Class='Tornado' Name='walker' EffectPrototype='funnel' WalkingRadius='1'/>"
                                    "</Prototypes>";

// Ground at height 0 makes y the height above ground, so a storm's y of 5 can be checked directly.
float FlatGround(float, float)
{
    return 0.0f;
}

// The events posted by the objects.
struct EventLog : ai::IGameEventQueue {
    // Events are stored in posting order and delivered to nobody. The storm's subscriptions do not
    // reach the location this way, so a test hands enter and leave events to the storm itself
    // through Enter.
    void AddEvent(const ai::GameEvent& event) override { events.push_back(event); }
    std::vector<ai::GameEvent> events;
};

// One location named "eye" serves the storms of a test, which find it by that name. Storm makes
// and builds a tornado, Enter tells it of a crate, Frame advances storm and world together, and
// PhaseOf reads how far the crate has got.
class Tornadoes : public bodyworld::BodyWorld {
protected:
    Tornadoes() : BodyWorld(&MakeRecord)
    {
        ai::SimplePhysicObj::RegisterProperties(nullptr);
        ai::SgNodeObj::RegisterProperties();
        ai::Location::RegisterProperties(nullptr);
        ai::GetLiveWorldServices().terrainHeight = &FlatGround;
        // The log is installed before the first object is created, so events posted during
        // creation and building are caught too.
        ai::GetObjServices().events = &posted;
        const std::string path = folder.Write("Storms.xml", kPrototypes);
        prototypes.LoadFromFile(path.c_str());
        prototypes.Refresh(path.c_str());
        crate = Record("crate");
        const ai::ObjId zone = container->CreateNewObject(prototypes.GetPrototypeIdByName("zone"), "eye", ai::INVALID_ID, 1);
        location = static_cast<ai::Location*>(container->GetEntityByObjId(zone));
    }
    ~Tornadoes() override
    {
        // The objects go first, while the services they may call are still installed. The event
        // service must be reset in this body: posted is destroyed right after it, before the base
        // class's destructor runs, and its address would otherwise dangle.
        container->Clear(true);
        ai::GetLiveWorldServices() = ai::LiveWorldServices();
        ai::GetObjServices() = ai::ObjServices();
    }

    // A tornado of the prototype loaded as a level holds it, bound to the location, built.
    Tornado* Storm(const char* prototype, const char* locationName = "eye")
    {
        ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
        ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
        element->SetAttribute("Prototype", prototype);
        element->SetAttribute("Location", locationName);
        auto* storm = static_cast<Tornado*>(container->GetEntityByObjId(scene->LoadObject(document.get(), element.get())));
        // After these two steps, in this order, the location is bound and the subscriptions are
        // posted, with no frame played yet. An unknown location name still yields a storm, one
        // whose updates do nothing.
        storm->BuildIfNeeded();
        storm->PostBuildIfNeeded();
        return storm;
    }
    test::Crate* Floating(const CVector& position)
    {
        test::Crate* box = NewCrate(position);
        // Without gravity the vertical speed of a throw is not mixed with that of a fall.
        box->SetGravity(false);
        return box;
    }
    // Stands in for the location's notice: m_param1 carries the id of the object that crossed the
    // border. The same call with GE_OBJECT_LEAVES_LOCATION reports a departure.
    static void Enter(Tornado& storm, const ai::Obj& obj, int eventId = ai::GE_OBJECT_ENTERS_LOCATION)
    {
        ai::GameEvent event;
        event.m_eventId = eventId;
        event.m_param1 = tkx::AIParam(obj.GetId());
        storm.ProcessEvent(event);
    }
    // -1 means that the storm holds no entry for the object, which sets an object let go apart
    // from a thrown one, whose entry stays in the map.
    static int PhaseOf(const Tornado& storm, const ai::Obj& obj)
    {
        const auto entry = storm.GetCaught().find(obj.GetId());
        return entry == storm.GetCaught().end() ? -1 : entry->second.phase;
    }
    // The storm acts before the world is ticked, so what it applies takes effect in the same
    // frame. Tests that call storm->Update alone leave the world unticked and look at the storm's
    // immediate effect.
    void Frame(Tornado& storm)
    {
        storm.Update(kStep, 0);
        Tick(kStep);
    }
    static float Horizontal(const CVector& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    EventLog posted;
    ai::Location* location = nullptr;
};

TEST_F(Tornadoes, TheBuildBindsTheLocationAndFloatsAboveIt)
{
    Tornado* storm = Storm("storm");
    EXPECT_EQ(storm->GetLocationId(), location->GetId());
    EXPECT_FLOAT_EQ(location->GetRadius(), 100.0f);
    EXPECT_EQ(location->GetKind(), 5);
    EXPECT_FLOAT_EQ(storm->GetPosition().y, 5.0f);
    ASSERT_EQ(posted.events.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(posted.events[i].m_eventId, ai::GE_SUBSCRIBE);
        EXPECT_EQ(posted.events[i].m_recipient, location->GetId());
        EXPECT_EQ(posted.events[i].m_sender, storm->GetId());
    }
    EXPECT_EQ(posted.events[0].m_param1.AsInt(), ai::GE_OBJECT_ENTERS_LOCATION);
    EXPECT_EQ(posted.events[1].m_param1.AsInt(), ai::GE_OBJECT_LEAVES_LOCATION);
}

// Follows one crate from CATCHING through SPINNING and THROWN back to CATCHING. No second enter
// event is sent, so the return to CATCHING shows that the entry outlives the throw and the ignored
// time.
TEST_F(Tornadoes, AnObjectIsPulledOnABendingPathSpunThrownAndIgnored)
{
    Tornado* storm = Storm("storm");
    test::Crate* box = Floating(CVector(50.0f, 5.0f, 0.0f));
    Enter(*storm, *box);
    ASSERT_EQ(PhaseOf(*storm, *box), Tornado::CATCHING);
    float farthestAside = 0.0f;
    int frames = 0;
    // The limit of 500 frames turns a pull that never succeeds into a failed assertion instead of
    // an endless loop. The crate starts with z at 0, so the largest |z| measures how far its path
    // bends sideways.
    for (; PhaseOf(*storm, *box) == Tornado::CATCHING && frames < 500; ++frames) {
        Frame(*storm);
        farthestAside = std::max(farthestAside, std::fabs(box->GetPosition().z));
    }
    ASSERT_EQ(PhaseOf(*storm, *box), Tornado::SPINNING);
    EXPECT_GT(farthestAside, 1.0f);
    // The phase changes between frames, so the bound adds one frame of travel at the spinning
    // speed of 30: 9 + 30 * 0.02 = 9.6.
    EXPECT_LE(Horizontal(storm->GetPosition() - box->GetPosition()), 9.0f + 30.0f * kStep);

    float spun = 0.0f;
    for (; PhaseOf(*storm, *box) == Tornado::SPINNING; spun += kStep)
        Frame(*storm);
    ASSERT_EQ(PhaseOf(*storm, *box), Tornado::THROWN);
    EXPECT_LE(spun, 2.0f + kStep);
    box->Update(0.0f, 0);
    storm->Update(kStep, 0);

    int ignored = 0;
    // 3 s are 150 frames. The tolerance of two frames, 0.04 s, leaves room for the storm update
    // made just before the counting starts.
    for (; PhaseOf(*storm, *box) == Tornado::THROWN && ignored < 500; ++ignored)
        Frame(*storm);
    EXPECT_NEAR(ignored * kStep, 3.0f, 2.0f * kStep);
    EXPECT_EQ(PhaseOf(*storm, *box), Tornado::CATCHING);
}

TEST_F(Tornadoes, AThrowGoesAtFiftyAlongTheMotionAndFifteenUpOrStraightUpWithoutMotion)
{
    Tornado* storm = Storm("storm");
    for (const bool moving : {true, false}) {
        // Placed this close, the crate passes from CATCHING to SPINNING in a single update, with
        // no pull to wait for.
        test::Crate* box = Floating(CVector(6.0f, 5.0f, 0.0f));
        Enter(*storm, *box);
        storm->Update(kStep, 0);
        ASSERT_EQ(PhaseOf(*storm, *box), Tornado::SPINNING);
        EXPECT_NEAR(box->GetLinearVelocity().Length(), 30.0f, 1e-3f);
        // With the update before them these make 0.52 s: past the first fifth of a 2 s spin, 0.4
        // s, but well short of its end. The throw that follows is thus caused by distance and not
        // by time.
        for (int i = 0; i < 25; ++i)
            storm->Update(kStep, 0);
        // Beyond five radii after the first fifth of the spin: thrown at once.
        box->SetPosition(CVector(20.0f, 5.0f, 0.0f));
        // (3, 0, 4) has length 5, so a throw at 50 along it gives x 30 and z 40, the ratio of 0.75
        // checked below. A zero velocity has no direction to follow, and the expected throw is 15
        // up and 0 sideways.
        box->SetLinearVelocity(moving ? CVector(3.0f, 0.0f, 4.0f) : CVector(0.0f, 0.0f, 0.0f));
        storm->Update(kStep, 0);
        ASSERT_EQ(PhaseOf(*storm, *box), Tornado::THROWN);
        const CVector v = box->GetLinearVelocity();
        EXPECT_NEAR(v.y, 15.0f, 1e-3f);
        EXPECT_NEAR(Horizontal(v), moving ? 50.0f : 0.0f, 1e-3f);
        // Without motion v.z is about 0 and the ratio would mean nothing.
        if (moving) {
            EXPECT_NEAR(v.x / v.z, 0.75f, 1e-3f);
        }
        box->Remove();
    }
}

TEST_F(Tornadoes, AnObjectInTheVeryCentreGetsNoForce)
{
    Tornado* storm = Storm("storm");
    test::Crate* box = Floating(storm->GetPosition());
    // The case is met only if the offset is exactly zero, a vector that cannot be normalised, so
    // this precondition has no tolerance.
    ASSERT_EQ((box->GetPosition() - storm->GetPosition()).LengthSq(), 0.0f);
    Enter(*storm, *box);
    storm->Update(kStep, 0);
    ASSERT_EQ(PhaseOf(*storm, *box), Tornado::SPINNING);
    // ODE gathers the force on a body until the world is stepped, so it is read after
    // storm->Update and before any Tick. A NaN would fail the exact comparison with 0 as well.
    const dReal* force = dBodyGetForce(box->GetBody());
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(force[axis], 0.0) << axis;
}

TEST_F(Tornadoes, AWalkingRadiusBelowOneStandsAndOfOneWandersWithinIt)
{
    // A fixed seed makes the random walk repeatable.
    tkx::SRand(7);
    for (const char* prototype : {"standing", "walker"}) {
        Tornado* storm = Storm(prototype);
        const CVector start = storm->GetCurrentPosition();
        float farthest = 0.0f;
        for (int i = 0; i < 500; ++i) {
            storm->Update(kStep, 0);
            // The maximum is kept because a walk may end near its start.
            farthest = std::max(farthest, (storm->GetCurrentPosition() - start).Length());
        }
        if (std::string(prototype) == "standing") {
            EXPECT_EQ(farthest, 0.0f);
        } else {
            EXPECT_GT(farthest, 0.3f);
            // The bound grants 4 * 0.02 = 0.08 beyond the radius of 1. The lower bound above
            // proves that the storm moved at all.
            EXPECT_LE(farthest, 1.0f + 4.0f * kStep);
            EXPECT_NEAR(location->GetPosition().x, storm->GetCurrentPosition().x, 1e-4f);
            EXPECT_NEAR(storm->GetPosition().y, 5.0f, 1e-4f);
        }
        storm->Remove();
        // Both storms bind the same location, so the first is destroyed before the second is made.
        container->DeleteMarkedObjects();
    }
}

TEST_F(Tornadoes, AFrameShorterThanATenThousandthDoesNothing)
{
    Tornado* storm = Storm("storm");
    // Half of a ten-thousandth of a second. The effect id is still invalid afterwards, which also
    // shows that building makes no effect object; the next update, of normal length, creates the
    // funnel at the location.
    storm->Update(0.00005f, 0);
    EXPECT_EQ(storm->GetEffectObjId(), ai::INVALID_ID);
    storm->Update(kStep, 0);
    auto* funnel = static_cast<ai::SgNodeObj*>(container->GetEntityByObjId(storm->GetEffectObjId()));
    ASSERT_NE(funnel, nullptr);
    EXPECT_NEAR(funnel->GetPosition().x, location->GetPosition().x, 1e-4f);
}

TEST_F(Tornadoes, LeavingBeforeTheThrowKeepsTheVelocity)
{
    Tornado* storm = Storm("storm");
    test::Crate* box = Floating(CVector(50.0f, 5.0f, 0.0f));
    Enter(*storm, *box);
    for (int i = 0; i < 10; ++i)
        Frame(*storm);
    Enter(*storm, *box, ai::GE_OBJECT_LEAVES_LOCATION);
    EXPECT_EQ(PhaseOf(*storm, *box), -1);
    // A pull would change the speed by about 2 in the frame; the world's damping takes 0.04.
    const CVector v = box->GetLinearVelocity();
    // The storm is still updated here, so an entry left in its map would show as a pull. The limit
    // of 0.2 lies between the damping and that pull.
    Frame(*storm);
    EXPECT_NEAR(box->GetLinearVelocity().x, v.x, 0.2f);
    EXPECT_NEAR(box->GetLinearVelocity().z, v.z, 0.2f);
}

TEST_F(Tornadoes, WithoutItsLocationATornadoDoesNothing)
{
    // Only text logged after this mark is searched, so earlier output cannot satisfy the check.
    const size_t mark = testlog::Mark();
    Tornado* storm = Storm("storm", "nowhere");
    EXPECT_NE(testlog::Since(mark).find("Error: wrong location set for Tornado"), std::string::npos);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    storm->Update(kStep, 0);
    EXPECT_EQ(storm->GetEffectObjId(), ai::INVALID_ID);
    EXPECT_TRUE(posted.events.empty());
}

TEST_F(Tornadoes, TheCaughtObjectsAndTheWalkComeBackFromTheSave)
{
    Tornado* storm = Storm("storm");
    test::Crate* box = Floating(CVector(50.0f, 5.0f, 0.0f));
    Enter(*storm, *box);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
    storm->SaveToXml(document.get(), element.get());
    EXPECT_STREQ(element->GetAttribute("Location"), "eye");
    // No update has run, so there is no effect object whose id could be saved. The location is
    // written by its name.
    EXPECT_EQ(element->GetAttribute("EffectObjId"), nullptr);
    element->SetAttribute("Prototype", "storm");
    // The test calls no build step on the restored storm and sends it no enter event, so the phase
    // can come only from the saved element. The crate is still alive under the id that was saved.
    auto* restored = static_cast<Tornado*>(container->GetEntityByObjId(scene->LoadObject(document.get(), element.get())));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(PhaseOf(*restored, *box), Tornado::CATCHING);
}

}  // namespace
}  // namespace tornadotest

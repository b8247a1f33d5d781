// Locations in a live world of test vehicles (a class named "Vehicle"): when the zone is checked,
// who is reported entering and leaving, the application events, the runtime state, the ground
// snapping, the script methods, and passages to another map through a real location.
#include "Core/AIParam.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DebugDraw.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/ContainerServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/Objects/LocationPrototypeInfo.h"
#include "GameLogic/PassageData.h"
#include "GameLogicFixture.h"
#include "LiveWorldFixture.h"
#include "support/DebugCanvasFake.h"
#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"
#include "support/Rover.h"
#include "support/TempFolder.h"
#include "support/XmlTestUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace locationtest {
namespace {

using namespace ai;

// A location that writes down what it is told of.
class WatchedLocation : public Location {
public:
    using Location::Location;
    // These two record the direct calls to the location. The events sent to subscribers are
    // recorded apart by Watcher, because some objects cause a call but no event.
    void OnObjectEnter(Obj* obj) override { told.push_back("enter " + std::string(obj->GetName().c_str())); }
    void OnObjectLeave(Obj* obj) override { told.push_back("leave " + std::string(obj->GetName().c_str())); }
    std::vector<std::string> told;
};

class WatchedLocationRecord : public LocationPrototypeInfo {
public:
    // Makes a location from the prototype file come out as a WatchedLocation, which Place relies
    // on for its cast.
    Obj* CreateObject() const override { return new WatchedLocation(this); }
};

// A bare object whose class is named Npc and derives from Obj. The removal test makes one a child
// of a town.
class Npc : public Obj {
public:
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
tkx::Class Npc::s_class = {"Npc", sizeof(Npc), nullptr, &Obj::StaticClass};

// The prototype manager calls this with the Class attribute of each item. Three names get the test
// records, and any other name goes to the game's own factory.
PrototypeInfo* MakeRecord(const CStr& className)
{
    if (className == "Location")
        return new WatchedLocationRecord;
    if (className == "Vehicle")
        return new test::RoverPrototypeInfo;
    if (className == "Crate")
        return new test::CratePrototypeInfo;
    return CreatePrototypeInfo(className);
}

// Hears the locations' events: "enter <object> <kind>" and "leave <object> <kind>".
class Watcher : public Obj {
public:
    bool ProcessEvent(const GameEvent& event) override
    {
        const char* what = event.m_eventId == GE_OBJECT_ENTERS_LOCATION   ? "enter "
                           : event.m_eventId == GE_OBJECT_LEAVES_LOCATION ? "leave "
                                                                          : "other ";
        // The first parameter of the event is the id of the object and the second the kind of the
        // location. An id that no longer leads to an object is written as a question mark instead
        // of being followed.
        Obj* obj = theObjects->GetEntityByObjId(event.m_param1.AsInt());
        heard.push_back(what + std::string(obj ? obj->GetName().c_str() : "?") + " " +
                        std::to_string(event.m_param2.AsInt()));
        return true;
    }
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

// Loads three prototypes into a started game and drives single locations by hand. Place makes a
// location and Make an object; Step updates the location, then delivers its events and returns
// what the watcher heard. The members are built before the constructor's body runs, so the classes
// are registered before any prototype is loaded. They go after the destructor's body, when the
// objects are already cleared.
class Locations : public gamelogicfixture::GameLogicTest {
protected:
    Locations()
    {
        StartGame();
        // The manager in place is deleted before its pointer is replaced by one that uses
        // MakeRecord. This has to happen before the file is loaded, or the locations would not be
        // watched ones.
        delete GetPrototypeManager();
        SetPrototypeManager(new PrototypeManager(&MakeRecord));
        // LookRadius gives the zone its radius of 5, while Radius is the 3 of the prototype's
        // sphere. The two differ so that the tests can tell which one is used.
        const std::string path =
            folder.Write("Objects.xml", "<Prototypes><Item Class='Location' Name='zone' LookRadius='5' Radius='3'/>"
                                        "<Item Class='Vehicle' Name='rover' IntersectionRadius='1'/>"
                                        "<Item Class='Crate' Name='cart' IntersectionRadius='1'/></Prototypes>");
        GetPrototypeManager()->LoadFromFile(path.c_str());
        // The cells are set before any test makes an object, as the zone checks find the objects
        // through them.
        cells.Build(4);
        SetCollisionCells(&cells);
        player = Add(new gamelogicfixture::Player);
        logic->AddPlayer(player);
        watcher = Add(new Watcher);
        application.TakeEvents();
        locationAsserts.clear();
    }
    ~Locations() override
    {
        // The objects leave the cells before the cells go.
        theObjects->Clear(true);
        // The cells are a member of this fixture, so the global pointer is taken back before they
        // are destroyed.
        SetCollisionCells(nullptr);
        GetContainerServices().levelName = CStr();
        DiscardPendingPassage();
    }

    // A built location of the prototype "zone" with the attributes of its level element, whose
    // events the watcher hears when watched.
    WatchedLocation* Place(const std::string& attributes, bool watched = true)
    {
        // The attributes use single quotes and go into the element as they are, so a test writes
        // them just as a level file would.
        auto document = test::ParseDocument("<Object Prototype='zone' " + attributes + "/>");
        auto element = test::NewHandle(*document);
        document->FirstChild(element.get());
        Obj* obj = theObjects->GetEntityByObjId(gDynamicScene->LoadObject(document.get(), element.get()));
        // Null when nothing was loaded or when the object is not a watched location, so a test can
        // assert on the result.
        auto* location = dynamic_cast<WatchedLocation*>(obj);
        if (!location)
            return nullptr;
        // The two build steps run in this order. The broken exit test relies on them, since the
        // exit is checked at the build and its message must appear before Place returns.
        location->BuildIfNeeded();
        location->PostBuildIfNeeded();
        if (!watched)
            return location;
        // Subscribing comes after the build, so nothing that happens during the build is heard by
        // the watcher.
        location->AddEventRecipient(GE_OBJECT_ENTERS_LOCATION, watcher->GetId());
        location->AddEventRecipient(GE_OBJECT_LEAVES_LOCATION, watcher->GetId());
        return location;
    }
    // A built object of the prototype at the point.
    PhysicObj* Make(const char* prototype, const char* name, const CVector& point, int belong = 1000)
    {
        const int id = GetPrototypeManager()->GetPrototypeIdByName(prototype);
        auto* obj = static_cast<PhysicObj*>(
            theObjects->GetEntityByObjId(theObjects->CreateNewObject(id, name, INVALID_ID, belong)));
        obj->SetPosition(point);
        return obj;
    }
    // Frames of the location, then the events it sent, delivered.
    Lines Step(Location& location, int frames = 1, float dt = 0.02f)
    {
        // Only the location is updated, not the physics, so objects stay exactly where the test
        // put them. Fifty frames of 0.02 s make one second of the location's time.
        for (int i = 0; i < frames; ++i)
            location.Update(dt, 0);
        return Deliver();
    }
    // The application events of the type posted since the last call.
    std::vector<int> Posted(int type)
    {
        std::vector<int> ids;
        // Taking the events empties the whole record, so events of other types are lost too. Ask
        // for one type at a time, and do not expect a second call to find what the first one
        // skipped.
        for (const auto& [posted, id, text] : application.TakeEvents())
            if (posted == type)
                ids.push_back(id);
        return ids;
    }
    Lines Deliver()
    {
        // Events wait in a queue until this call, so without it the watcher would hear nothing,
        // however often the location was updated.
        events->Update(0.0f, 1, 0);
        Lines heard;
        // The swap leaves the watcher's list empty, so each call returns only what was heard since
        // the one before.
        heard.swap(watcher->heard);
        return heard;
    }

    test::EventRecordingApplication application;
    // After the application, whose own handler it replaces.
    test::AssertRecorder locationAsserts;
    // Registered before the constructor's body loads the prototypes. Members go in reverse order,
    // so the location class is unregistered before the vehicle class, which keeps the kernel's
    // numbering by count in step.
    livetest::ScopedClass vehicleClass{&test::Rover::s_class};
    livetest::ScopedClass locationClass{Location::StaticClass()};
    test::TempFolder folder;
    CollisionCells cells;
    gamelogicfixture::Player* player = nullptr;
    Watcher* watcher = nullptr;
    const CVector inside{60, 0, 60};
    // Thirty units from the centre of a zone at inside, far beyond its radius of 5 plus the
    // rover's 1.
    const CVector outside{90, 0, 60};
};

TEST_F(Locations, TheFirstTwoActiveUpdatesCheckThenTheTimerDecides)
{
    WatchedLocation* gate = Place("Name='gate' Pos='60 0 60'");
    ASSERT_NE(gate, nullptr);
    PhysicObj* rover = Make("rover", "rover", inside);
    // First update: a check. The second update below checks again and finds the rover gone.
    EXPECT_EQ(Step(*gate), Lines{"enter rover 0"});
    rover->SetPosition(outside);
    EXPECT_EQ(Step(*gate), Lines{"leave rover 0"});
    rover->SetPosition(inside);
    // The timer was set to 0.3 s or more by the second check.
    EXPECT_EQ(Step(*gate, 5), Lines{});
    EXPECT_EQ(Step(*gate, 30), Lines{"enter rover 0"});
    EXPECT_EQ(gate->told, (Lines{"enter rover", "leave rover", "enter rover"}));
    // A frame too short, or an inactive location, counts nothing and checks nothing.
    rover->SetPosition(outside);
    EXPECT_EQ(Step(*gate, 50, 0.0005f), Lines{});
    gate->SetActive(false);
    EXPECT_EQ(Step(*gate, 50), Lines{});
    // The rover stands outside by now. It still counts as inside because the ids change only when
    // a check runs.
    EXPECT_TRUE(gate->IsInside(rover->GetId()));
}

TEST_F(Locations, OnlyAcceptedClassesAndRelationsAreReported)
{
    struct Case {
        const char* element;
        int belong;
        Lines entering;
        bool inside;
    };
    // The rover belongs to 7 throughout. The same owner and the owner -1 are reported; owner 5 is
    // not, unless the location is of the defend kind, whose number 2 ends the line. All four rows
    // count the rover as inside, so the relation decides the events and not the presence.
    const Case cases[] = {
        {"Name='own' Belong='7'", 7, {"enter rover 0"}, true},
        {"Name='neutral' Belong='5'", 7, {}, true},
        {"Name='nobody' Belong='-1'", 7, {"enter rover 0"}, true},
        {"Name='north_defend' Belong='5'", 7, {"enter rover 2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        WatchedLocation* location = Place(std::string(c.element) + " Pos='60 0 60'");
        ASSERT_NE(location, nullptr);
        PhysicObj* rover = Make("rover", "rover", inside, c.belong);
        EXPECT_EQ(Step(*location), c.entering);
        EXPECT_EQ(location->IsInside(rover->GetId()), c.inside);
        rover->SetPosition(outside);
        // Turns the expected line into its counterpart: enter rover 2 becomes leave rover 2. An
        // empty list stays empty.
        Lines leaving = c.entering;
        if (!leaving.empty())
            leaving[0].replace(0, 5, "leave");
        EXPECT_EQ(Step(*location), leaving);
        // Told of every object that leaves, reported or not.
        ASSERT_FALSE(location->told.empty());
        EXPECT_EQ(location->told.back(), "leave rover");
        // Every row uses the same point, so the old rover would be found by the next location if
        // it stayed. Remove only marks the objects; the last call deletes them.
        rover->Remove();
        location->Remove();
        theObjects->DeleteMarkedObjects();
    }
    // Not of an accepted class: not even found.
    WatchedLocation* gate = Place("Name='gate' Pos='60 0 60'");
    PhysicObj* cart = Make("cart", "cart", inside);
    EXPECT_EQ(Step(*gate), Lines{});
    EXPECT_FALSE(gate->IsInside(cart->GetId()));
}

TEST_F(Locations, TheGameStartOfTheFirstPlayerMakesTheNextUpdateCheck)
{
    WatchedLocation* gate = Place("Name='gate' Pos='60 0 60'");
    // Three frames use up the two free checks and leave the timer running. Step also delivers the
    // subscription that the build posted.
    EXPECT_EQ(Step(*gate, 3), Lines{});
    // The subscription the build posted has reached the player.
    ASSERT_EQ(player->GetEventRecipients().size(), 1u);
    EXPECT_EQ(player->GetEventRecipients()[0].eventId, GE_GAME_START);
    EXPECT_EQ(player->GetEventRecipients()[0].recipients, tkx::Vector<ObjId>{gate->GetId()});
    Make("rover", "rover", inside);
    // The rover is already in the zone but the timer has not run out, so this frame finds nothing.
    // That makes the later entry the work of the game start alone.
    EXPECT_EQ(Step(*gate), Lines{});
    player->SendEvent(GE_GAME_START, 0.0f, tkx::AIParam(), tkx::AIParam());
    // Receiving the event does not check the zone by itself; the check waits for the next update.
    EXPECT_EQ(Deliver(), Lines{});
    EXPECT_EQ(Step(*gate), Lines{"enter rover 0"});
}

TEST_F(Locations, ARespawnPointWithASpawnListChecksEveryFrame)
{
    // The marker _mp_rs in the name makes this a respawn point, and the list of prototypes makes
    // it check in each frame. The comma in the list is only a separator and is gone when the
    // property is read back.
    WatchedLocation* point =
        Place("Name='east_mp_rs' Pos='60 0 60' SpawnObjectsPrototypes='rover, rover' SpawnTimeouts='2 4.5'");
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetKind(), LK_MP_RESPAWN);
    // Half the spawnees' size of the global properties.
    EXPECT_FLOAT_EQ(point->GetRadius(), 0.5f * g_GlobalProperties.m_spawneeModelsMinSize);
    EXPECT_STREQ(point->GetProperty("SpawnObjectsPrototypes").AsString().c_str(), "rover rover");
    EXPECT_STREQ(point->GetProperty("SpawnTimeouts").AsString().c_str(), "2.000 4.500");
    // Uses up the two free checks, so the loop below cannot owe its results to them.
    EXPECT_EQ(Step(*point, 3), Lines{});
    PhysicObj* rover = Make("rover", "rover", inside);
    // Six frames in a row each see a change. Together they last 0.12 s, less than the shortest
    // timer of 0.3 s, so an ordinary location would have missed them.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Step(*point), Lines{"enter rover 10"});
        rover->SetPosition(outside);
        EXPECT_EQ(Step(*point), Lines{"leave rover 10"});
        rover->SetPosition(inside);
    }
}

TEST_F(Locations, AnObjectInHyperspaceIsLoggedAndJoinsTheInsideIds)
{
    WatchedLocation* gate = Place("Name='gate' Pos='60 0 60'");
    PhysicObj* rover = Make("rover", "rover", inside);
    // A rotation that is not a number leaves the body and its spheres where they are but the
    // object's position undefined.
    auto* rotation = const_cast<dReal*>(dBodyGetQuaternion(rover->GetBody()));
    rotation[0] = std::numeric_limits<dReal>::quiet_NaN();
    test::LogCapture log;
    EXPECT_EQ(Step(*gate), Lines{});
    EXPECT_EQ(log.texts(), Lines{"Error: " + std::string(rover->Describe().c_str()) +
                                 " is in hyperspace when intersecting with " + gate->Describe().c_str()});
    // The id is kept although neither the event nor the direct call was made, so being inside does
    // not prove that an entry was reported.
    EXPECT_TRUE(gate->IsInside(rover->GetId()));
    EXPECT_TRUE(gate->told.empty());
}

TEST_F(Locations, RemovalTellsTheObjectsInsideWithoutEventsAndRemovesTheTownCharacters)
{
    // Registered for this test only, so that the class of the barman is known to the kernel.
    livetest::ScopedClass npcClass{&Npc::s_class};
    WatchedLocation* town = Place("Name='dust_enter' Pos='60 0 60'");
    Npc* barman = Add(new Npc);
    town->AddChild(barman);
    EXPECT_EQ(barman->GetParentId(), town->GetId());
    // The barman is a plain child and not a part, so its removal at the end shows that the town
    // takes such children with it.
    EXPECT_FALSE(barman->IsPart());
    player->vehicle = Make("rover", "rover", inside);
    // Two units from the centre, so inside the zone as well, but not the vehicle of the player.
    Make("rover", "other", {62, 0, 60});
    Lines entered = Step(*town);
    // Sorted because the order in which a check finds the two is not what this test is about.
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(entered, (Lines{"enter other 1", "enter rover 1"}));
    // Only the first player's vehicle tells the interface of the town.
    EXPECT_EQ(Posted(AE_TOWN_LOCATION_ENTERED), std::vector<int>{town->GetId()});
    // Forgets the entries, so the list compared below holds only the calls made by the removal.
    town->told.clear();
    town->Remove();
    EXPECT_EQ(Deliver(), Lines{});
    EXPECT_EQ(town->told, (Lines{"leave rover", "leave other"}));
    EXPECT_TRUE(barman->GetFlags() & OF_REMOVED);
}

TEST_F(Locations, TheRuntimeStateComesBackWithoutASecondEnterEvent)
{
    WatchedLocation* gate = Place("Name='gate' Pos='60 0 60'");
    PhysicObj* rover = Make("rover", "rover", inside);
    // Three frames, so the saved count of frames is 3 and the two free checks lie behind it.
    EXPECT_EQ(Step(*gate, 3), Lines{"enter rover 0"});
    auto document = test::NewDocument();
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    gate->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_EQ(test::AttributesOf(runtime.get()).at("FramesPassed"), "3");
    auto id = test::NewHandle(*document);
    ASSERT_TRUE(runtime->FirstChild(id.get(), "InsideId"));
    EXPECT_EQ(test::AttributesOf(id.get()).at("Id"), std::to_string(rover->GetId()));

    // The old location goes first, so that only the new one can report the rover from here on.
    gate->Remove();
    // The subscriptions come back with the runtime state.
    WatchedLocation* again = Place("Name='gate2' Pos='60 0 60'", false);
    again->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_TRUE(again->IsInside(rover->GetId()));
    // The rover is inside both in the saved ids and in the world, so there is no change to report.
    EXPECT_EQ(Step(*again), Lines{});
    EXPECT_TRUE(again->told.empty());
    rover->SetPosition(outside);
    // Forty frames are 0.8 s, enough for the timer. That the watcher hears this at all shows that
    // its subscription was restored, as Place did not add one.
    EXPECT_EQ(Step(*again, 40), Lines{"leave rover 0"});
}

TEST_F(Locations, TheLocationSitsOnTheGroundUntilToldOtherwise)
{
    // No level: the ground lies at height 0.
    WatchedLocation* mast = Place("Name='mast' Pos='60 10 60'");
    EXPECT_FLOAT_EQ(mast->GetPosition().y, 0.0f);
    // The height from the level is remembered while the location sits on the ground: 10 became 0
    // and now returns to 10. Setting the same value again must not move it a second time.
    mast->SetProperty("SittingOnGround", tkx::AIParam(CStr("0")));
    EXPECT_FLOAT_EQ(mast->GetPosition().y, 10.0f);
    mast->SetProperty("SittingOnGround", tkx::AIParam(CStr("0")));
    EXPECT_FLOAT_EQ(mast->GetPosition().y, 10.0f);
    // No longer on the ground, the location keeps the height it is given.
    mast->SetPosition({60, 4, 60});
    EXPECT_FLOAT_EQ(mast->GetPosition().y, 4.0f);
    // Saved when it differs from the default.
    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    mast->SaveToXml(document.get(), element.get());
    const auto attributes = test::AttributesOf(element.get());
    EXPECT_EQ(attributes.at("SittingOnGround"), "0");
    // Active still has its default value, so it is left out of the saved element.
    EXPECT_EQ(attributes.count("Active"), 0u);
    // The zone's radius against the prototype's sphere radius.
    EXPECT_EQ(attributes.at("Radius"), "5.000");
}

TEST_F(Locations, NumbersAndDirectionsThatAreNotFiniteAreRefused)
{
    test::LogCapture log;
    WatchedLocation* gate = Place("Name='gate' Radius='nan' OutObjectDirection1='1 inf 0' LookingTimeOut='2'");
    // The refused value leaves the radius from the prototype in place. One bad component, as in 1
    // inf 0, refuses the whole direction, while the valid number after it is still taken.
    EXPECT_FLOAT_EQ(gate->GetRadius(), 5.0f);
    EXPECT_EQ(gate->GetProperty("OutObjectDirection1"), gate->GetDefaultProperty("OutObjectDirection1"));
    EXPECT_FLOAT_EQ(gate->GetProperty("LookingTimeOut").AsFloat(), 2.0f);
    const Lines lines = log.texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Error: invalid Radius 'nan' for Location", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Error: invalid OutObjectDirection1 '1 inf 0' for Location", 0), 0u) << lines[1];
}

TEST_F(Locations, OnlyThePassagesActivePropertyTellsTheInterface)
{
    WatchedLocation* exit = Place("Name='exit' Pos='60 0 60' PassageAddress='demo2 arrive'");
    ASSERT_EQ(exit->GetKind(), LK_PASSAGE);
    WatchedLocation* gate = Place("Name='gate' Pos='200 0 60'");
    // The rows run in order on the same two locations. The first turns the passage off, the second
    // repeats that and posts nothing, and the third turns it on again. The gate is no passage, so
    // its change is not posted.
    const struct {
        WatchedLocation* location;
        const char* active;
        int posted;
    } cases[] = {{exit, "0", 1}, {exit, "0", 0}, {exit, "1", 1}, {gate, "0", 0}};
    for (const auto& c : cases) {
        c.location->SetProperty("Active", tkx::AIParam(CStr(c.active)));
        EXPECT_EQ(c.location->IsActive(), std::string(c.active) == "1");
        EXPECT_EQ(Posted(AE_PASSAGE_ACTIVE_CHANGED), std::vector<int>(c.posted, exit->GetId()))
            << c.location->GetName().c_str() << " " << c.active;
    }

    constexpr const char* kScript = R"(
function location_methods(location)
    if location:GetRadius() ~= 5 or not location:IsActive() then error("read") end
    location:SetActive(false)
end
)";
    // The script raises an error if the radius is not 5 or the passage is not active, which the
    // call would return as a failure. The passage is active here thanks to the third row above.
    ScriptServer* server = tkx::g_Kernel->GetScriptServer();
    ASSERT_EQ(server->Execute(kScript, "location_script_test"), SCRIPT_OK);
    sArgStack stack;
    stack.PushIn().SetObject(exit);
    ASSERT_EQ(server->CallFunction("location_methods", stack, 0), SCRIPT_OK)
        << GetLastScriptError()->m_message.c_str();
    EXPECT_FALSE(exit->IsActive());
    // SetActive changes the state without the application event; only the property posts it.
    EXPECT_TRUE(Posted(AE_PASSAGE_ACTIVE_CHANGED).empty());
}

TEST_F(Locations, TheDebugDrawingShowsTheZoneByKindTheOutDirectionsAndTheName)
{
    test::DebugCanvasFake canvas;
    // The services are global, so they are saved here and put back at the end of the test.
    const ai::DebugDrawServices saved = ai::GetDebugDrawServices();
    ai::GetDebugDrawServices() = {&canvas, nullptr};
    constexpr uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
    const std::string outward = " OutObjectDirection1='0 0 3' OutObjectDirection2='1 0 0'";
    struct Case {
        std::string element;
        int mode;
        uint32_t zone;
        int arrows;
    };
    // Arrows appear for the teleport and for the respawn point without a spawn list. The plain
    // gate has directions too but shows none, and a spawn list turns the zone green and hides
    // them.
    const Case cases[] = {
        {"Name='gate'", 1, white, 0},
        {"Name='gate'" + outward, 2, white, 0},
        {"Name='a_mp_tp'" + outward, 1, blue, 2},
        {"Name='b_mp_rs'" + outward, 1, red, 2},
        {"Name='c_mp_rs' SpawnObjectsPrototypes='rover'" + outward, 1, green, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element + " mode " + std::to_string(c.mode));
        WatchedLocation* location = Place(c.element + " Pos='60 0 60'");
        canvas.lines.clear();
        canvas.calls.clear();
        location->DrawDebug(c.mode);
        // A circle is 32 lines, the sphere three of them; an arrow a shaft and two barbs.
        const size_t circles = c.mode == 1 ? 1 : 3;
        // A teleport with two arrows in mode 1 gives 3 * 2 + 32 = 38 lines; the gate in mode 2
        // gives 32 * 3 = 96.
        ASSERT_EQ(canvas.lines.size(), 3 * size_t(c.arrows) + 32 * circles);
        // The arrows are drawn first and in red, the zone after them in its own colour, so the
        // index alone tells which colour to expect.
        for (size_t i = 0; i < canvas.lines.size(); ++i)
            EXPECT_EQ(canvas.lines[i].colour, i < 3 * size_t(c.arrows) ? red : c.zone) << i;
        if (c.arrows > 0) {
            EXPECT_FLOAT_EQ(canvas.lines[0].b.z, 62.0f);
            EXPECT_FLOAT_EQ(canvas.lines[3].b.x, 62.0f);
        }
        if (c.mode == 1) {
            // The single circle is drawn 2 above the location, which lies at height 0.
            EXPECT_FLOAT_EQ(canvas.lines.back().a.y, 2.0f);
        }
        ASSERT_FALSE(canvas.calls.empty());
        EXPECT_EQ(canvas.calls[2], "font Tahoma 12 0");
        EXPECT_EQ(canvas.calls[3], "print 100 50 " + std::to_string(c.zone) + " " + location->GetName().c_str());
    }
    ai::GetDebugDrawServices() = saved;
}

TEST_F(Locations, MadeOnlyFromPrototypesAndNeverCloned)
{
    // Creating by class name passes no prototype, so it is refused with an assertion and gives
    // null. Cloning a properly placed location ends the same way.
    EXPECT_EQ(tkx::g_Kernel->New("Location"), nullptr);
    EXPECT_EQ(locationAsserts.texts(), Lines{"!\"Object cannot be created directly\""});
    locationAsserts.clear();
    EXPECT_EQ(Place("Name='gate'")->Clone(), nullptr);
    EXPECT_EQ(locationAsserts.texts(), Lines{"!\"Object cannot be cloned\""});
}

class LocationPassages : public Locations {
protected:
    LocationPassages()
    {
        GetContainerServices().levelName = "demo";
        // The vehicle is in the zone before any location is placed, so the first update of a new
        // location sees it enter.
        player->vehicle = Make("rover", "Rover", inside);
    }
};

TEST_F(LocationPassages, ThePlayersVehicleEnteringAnActivePassageLeavesForTheAddress)
{
    WatchedLocation* exit = Place("Name='QuarryExit' Pos='61 0 60' PassageAddress='(demo2; arrive)'");
    test::LogCapture log;
    // The entry is still reported as an event, with the passage kind 6, although the same update
    // starts the passage.
    EXPECT_EQ(Step(*exit), Lines{"enter Rover 6"});
    ASSERT_NE(g_PassageData, nullptr);
    EXPECT_STREQ(g_PassageData->GetMapName().c_str(), "demo2");
    EXPECT_STREQ(g_PassageData->GetLocationName().c_str(), "arrive");
    EXPECT_EQ(g_PassageData->GetAngle(), -1);
    const Lines lines = log.texts();
    ASSERT_FALSE(lines.empty());
    // The vehicle is at x = 60 and the exit at x = 61, hence the distance of 1.
    EXPECT_EQ(lines[0], std::string(player->vehicle->Describe().c_str()) +
                            " pos = 60.000 0.000 60.000 in location 'QuarryExit' pos = 61.000 0.000 60.000"
                            " distance = 1.000 caused passage to map 'demo2' to location 'arrive'");
}

TEST_F(LocationPassages, NoPassageForAnInactivePassageAnotherVehicleOrAnotherKind)
{
    struct Case {
        const char* element;
        bool playersVehicle;
        Lines heard;
        const char* logged;
    };
    // Each row lets the same vehicle enter but breaks one condition of a passage. The address with
    // three words is refused when the location is loaded, so that location has no address and its
    // kind is 0, not 6.
    const Case cases[] = {
        {"Name='closed' PassageActive='0' PassageAddress='demo2 arrive'", true, {"enter Rover 6"}, nullptr},
        {"Name='open' PassageAddress='demo2 arrive'", false, {"enter Rover 6"}, nullptr},
        {"Name='town_enter' PassageAddress='demo2 arrive'", true, {"enter Rover 1"}, nullptr},
        {"Name='broken' PassageAddress='demo2 arrive now'", true, {"enter Rover 0"},
         "Error: Invalid passage address 'demo2 arrive now' for location 'broken'"},
    };
    // Kept apart because the loop sets the player's vehicle to null for the row where the entering
    // vehicle is not the player's.
    PhysicObj* playersVehicle = static_cast<PhysicObj*>(player->vehicle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        player->vehicle = c.playersVehicle ? playersVehicle : nullptr;
        test::LogCapture log;
        WatchedLocation* location = Place(std::string(c.element) + " Pos='60 0 60'");
        EXPECT_EQ(Step(*location), c.heard);
        playersVehicle->SetPosition(outside);
        // Drops the first five letters and puts leave in their place: enter Rover 6 becomes leave
        // Rover 6.
        const std::string leave = "leave" + c.heard[0].substr(5);
        EXPECT_EQ(Step(*location), Lines{leave});
        // Back to the middle for the next row, whose location expects an entry at its first
        // update.
        playersVehicle->SetPosition(inside);
        EXPECT_EQ(g_PassageData, nullptr);
        EXPECT_EQ(log.texts(), c.logged ? Lines{c.logged} : Lines{});
        // Both sides must agree: the address is empty exactly in the row that logged an error.
        EXPECT_TRUE(location->GetPassageAddress().IsEmpty() == (c.logged != nullptr));
        location->Remove();
    }
}

TEST_F(LocationPassages, ABrokenExitIsCriticalAtBuildOnlyForATeleport)
{
    Make("cart", "cart", outside);
    const char* critical = "!\"Critical error, see log\"";
    struct Case {
        const char* element;
        const char* logged;
        bool asserted;
    };
    const Case cases[] = {
        {"Name='a_mp_tp' ExitLocation='a_mp_tp'", "Source and destination are equal for teleport ", true},
        {"Name='b_mp_tp' ExitLocation='nowhere'", "Error: PassageLocation 'nowhere' does not exist for ", true},
        {"Name='plain' ExitLocation='nowhere'", "Error: PassageLocation 'nowhere' does not exist for ", false},
    };
    // The log is captured before Place, since the messages come from the build. The teleport that
    // names itself as its exit is found by its own name at that time, so it is logged as equal and
    // not as missing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        locationAsserts.clear();
        test::LogCapture log;
        WatchedLocation* location = Place(c.element);
        EXPECT_EQ(log.texts(), Lines{c.logged + std::string(location->Describe().c_str())});
        EXPECT_EQ(locationAsserts.texts(), c.asserted ? Lines{critical} : Lines{});
    }
    WatchedLocation* dock = Place("Name='dock' ExitLocation='cart'");
    // Drops what the build may have asserted, so the list below holds only the lookup's own
    // assertion. The lookup returns the cart even though it is no location.
    locationAsserts.clear();
    EXPECT_EQ(dock->GetPassageLocation(), theObjects->GetEntityByObjName("cart"));
    EXPECT_EQ(locationAsserts.texts(), Lines{"pObj->IsKindOf( RT_CLASS_LOCAL( Location ) )"});
}

}  // namespace
}  // namespace locationtest

#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/LevelManagers.h"
#include "GameLogic/PassageData.h"
#include "GameLogicFixture.h"
#include "NavigationFixture.h"
#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cmath>

namespace passagedatatest {

using gamelogicfixture::Trace;

// What the passage did, without the player's vehicle lookups.
std::vector<std::string> Calls()
{
    std::vector<std::string> calls;
    for (const std::string& entry : Trace())
        if (entry != "vehicle")
            calls.push_back(entry);
    return calls;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Sorts by pointer value, so two lists compare as sets whatever order the passage collected them
// in. It is a template because the passed objects come in a tkx::Vector and the expected ones in a
// std::vector.
template <class List> std::vector<const ai::Obj*> Sorted(const List& list)
{
    std::vector<const ai::Obj*> sorted(list.begin(), list.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// A vehicle that records what the passage does to it.
class PassingVehicle : public test::Crate, public ai::IPassingVehicle {
public:
    using Crate::Crate;
    void SetGodMode(bool on) override { Trace().push_back(on ? "god on" : "god off"); }
    void SetGamePositionOnGround(const CVector& point) override
    {
        ground = point;
        SetPosition(point);
    }
    void SetCustomLinearVelocity(float speed) override { velocity = speed; }
    // This value turns up in the trace of the free place search as "search 7".
    int GetPassMapFlag() const override { return 7; }
    // The start values of ground and velocity are ones no test sets, so a vehicle that was not
    // placed or not stopped can be told from one placed at zero or stopped.
    CVector ground{-1, -1, -1};
    float velocity = -1.0f;
};

class Location : public test::Crate, public ai::ILocation {
public:
    using Crate::Crate;
    ai::Obj* GetPassageLocation() override { return exit; }
    ai::Obj* exit = nullptr;
};

// The class "Player" exactly, as the arrival looks for it.
class Player : public gamelogicfixture::Player {
public:
    // Takes the vehicle along with the player. The vehicle is used without a null check, so it
    // must be set before a passage starts; the fixture does that for its player.
    void PassToAnotherMap() override
    {
        Obj::PassToAnotherMap();
        vehicle->PassToAnotherMap();
    }
    static tkx::Class s_class;
    tkx::Class* GetClass() const override { return &s_class; }
};
inline tkx::Class Player::s_class = {"Player", sizeof(Player), nullptr, &ai::Obj::StaticClass};

class Controller : public ai::Obj, public ai::IMotionController {
public:
    ai::Obj* GetVehicleUnderControl() override { return vehicle; }
    void PassToAnotherMap() override
    {
        Obj::PassToAnotherMap();
        // Tests may add a controller before they give it a vehicle, so null is allowed here.
        if (vehicle)
            vehicle->PassToAnotherMap();
    }
    ai::Obj* vehicle = nullptr;
};

class Quest : public ai::Obj, public ai::IDynamicQuest {
public:
    // Leaves a trace entry and removes the quest, so a test can see that the departure gave the
    // quest up instead of carrying it.
    void Abandon() override
    {
        Trace().push_back("abandon");
        Remove();
    }
    float GetTimeLimit() const override { return -1.0f; }
};

// Free places as the AI's search would give them: the player's vehicle finds one one unit
// aside; an escort finds none.
bool FindFreePosition(const CVector& point, int passMapFlag, float, CVector& out, bool passMapTest)
{
    // Recorded before the outcome is chosen, so failed searches show in the trace as well.
    Trace().push_back("search " + std::to_string(passMapFlag) + (passMapTest ? " pass map" : ""));
    if (!passMapTest)
        return false;
    out = point + CVector(1, 0, 0);
    return true;
}

class Passage : public gamelogicfixture::GameLogicTest {
protected:
    Passage()
    {
        StartGame();
        vehicle = Add(new PassingVehicle(&crateRecord));
        ai::theObjects->SetObjName(vehicle->GetId(), CStr("Rover"));
        player = Add(new Player);
        player->vehicle = vehicle;
        logic->AddPlayer(player);
        // Starting the game and adding the objects may leave events, trace entries and asserts
        // behind; they are dropped so that each test sees just what its own passage causes.
        application.TakeEvents();
        Trace().clear();
        asserts.clear();
    }
    // This body runs before the base fixture is torn down. Without it a replaced search or a
    // passage left pending would leak into the next test.
    ~Passage() override
    {
        ai::GetLevelServices().findFreePosition = savedFreePositionSearch;
        ai::DiscardPendingPassage();
    }
    // Taking the events also empties the record, so a second call returns just what was sent since
    // the first.
    std::vector<int> EventTypes()
    {
        std::vector<int> types;
        for (const auto& event : application.TakeEvents())
            types.push_back(std::get<0>(event));
        return types;
    }
    Location* NewLocation(const char* name, const CVector& position)
    {
        auto* location = Add(new Location(&crateRecord));
        ai::theObjects->SetObjName(location->GetId(), CStr(name));
        location->SetPosition(position);
        return location;
    }
    // Placed by a passage record with the angle at the location "gate".
    void Place(int angle)
    {
        ai::PassageData placement(CStr("gate"), angle);
        placement.PlacePassedVehicle();
    }
    static void ExpectNear(const CVector& expected, const CVector& actual)
    {
        EXPECT_NEAR(expected.x, actual.x, 1e-4f);
        EXPECT_NEAR(expected.y, actual.y, 1e-4f);
        EXPECT_NEAR(expected.z, actual.z, 1e-4f);
    }

    // Initialised before the constructor body and so before a test can replace the search.
    const decltype(ai::LevelServices::findFreePosition) savedFreePositionSearch =
        ai::GetLevelServices().findFreePosition;
    test::EventRecordingApplication application;
    PassingVehicle* vehicle = nullptr;
    Player* player = nullptr;
};

// Without a fade there is no earlier "god on" to undo, yet the departure still switches god mode
// off, and the start time stays 0.
TEST_F(Passage, AnImmediatePassageDepartsAtOnceWithoutGodMode)
{
    test::LogCapture log;
    ai::theObjects->PassToMap(CStr("delta"), CStr("dock"), 45, true);
    const std::vector<std::string> lines = log.texts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Passing to map 'delta', location 'dock', angle = 45, immediate = 1", lines[0]);
    EXPECT_EQ(std::vector<std::string>{"god off"}, Calls());
    EXPECT_EQ(std::vector<int>{ai::AE_NEXT_MAP}, EventTypes());
    ASSERT_NE(nullptr, ai::g_PassageData);
    EXPECT_TRUE(ai::g_PassageData->HasDeparted());
    EXPECT_EQ(0u, ai::g_PassageData->GetStartTime());
}

TEST_F(Passage, TheFadeRunsInGodModeAndASecondStartReplacesTheFirst)
{
    ai::theObjects->PassToMap(CStr("delta"), CStr("dock"), -1, false);
    ai::theObjects->PassToMap(CStr("estuary"), CStr("pier"), -1, false);
    EXPECT_EQ((std::vector<std::string>{"god on", "god on"}), Calls());
    EXPECT_EQ((std::vector<int>{ai::AE_MAP_PASSAGE_STARTED, ai::AE_MAP_PASSAGE_STARTED}), EventTypes());
    ai::IMapPassage* fade = ai::GetContainerServices().passage;
    ASSERT_NE(nullptr, fade);
    EXPECT_TRUE(fade->IsPassagePending());

    ai::theObjects->_PassToMapAfterFading();
    // The second call must do nothing: the trace gains a single "god off" and a single AE_NEXT_MAP
    // is sent.
    ai::theObjects->_PassToMapAfterFading();
    EXPECT_EQ((std::vector<std::string>{"god on", "god on", "god off"}), Calls());
    EXPECT_EQ(std::vector<int>{ai::AE_NEXT_MAP}, EventTypes());
    EXPECT_STREQ("estuary", ai::g_PassageData->GetMapName().c_str());
    // After departure the passage is no longer pending, but it stays in progress until the arrival
    // is dealt with.
    EXPECT_FALSE(fade->IsPassagePending());
    EXPECT_TRUE(ai::GetLevelServices().passage->IsPassageInProgress());
}

TEST_F(Passage, CarriedObjectsKeepTheirIdsAcrossTheLevelEnd)
{
    auto* escort = Add(new PassingVehicle(&crateRecord));
    auto* controller = Add(new Controller);
    controller->vehicle = escort;
    Add(new Quest);
    auto* stays = Add(new gamelogicfixture::Recorder);
    // The ids are noted before the departure, as the later checks look each object up by the id it
    // had on the old map.
    const ai::ObjId ids[] = {vehicle->GetId(), player->GetId(), escort->GetId(), controller->GetId()};
    const ai::ObjId staying = stays->GetId();

    ai::theObjects->PassToMap(CStr("delta"), CStr("dock"), -1, true);
    const tkx::Vector<ai::Obj*>& passed = ai::g_PassageData->GetPassedObjects();
    // The escort is in the list because its controller takes it along, while the quest and the
    // plain recorder are not.
    EXPECT_EQ(Sorted(std::vector<ai::Obj*>{vehicle, player, escort, controller}), Sorted(passed));
    EXPECT_EQ((std::vector<std::string>{"god off", "abandon"}), Calls());

    // The level end: the carried objects stay alive outside every table.
    ai::theObjects->Clear(false);
    logic->ClearPlayers();
    EXPECT_EQ(nullptr, ai::theObjects->GetEntityByObjId(ids[0]));
    application.TakeEvents();

    // Registers the carried objects again under their old ids and puts the player back into the
    // player list. The table must be empty by then, or an old id may already be in use.
    ai::GetLevelServices().passage->BeforeLoad();
    const ai::Obj* objects[] = {vehicle, player, escort, controller};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(objects[i], ai::theObjects->GetEntityByObjId(ids[i])) << i;
    EXPECT_EQ(nullptr, ai::theObjects->GetEntityByObjId(staying));
    ASSERT_EQ(1u, logic->GetPlayers().size());
    EXPECT_EQ(player, logic->GetPlayers()[0]);
    const std::vector<int> events = EventTypes();
    EXPECT_EQ(1, std::count(events.begin(), events.end(), ai::AE_PASSED_OBJECTS_RESTORED));
    EXPECT_TRUE(asserts.texts().empty());
    ai::GetLevelServices().passage->Discard();
    EXPECT_EQ(nullptr, ai::g_PassageData);
}

TEST_F(Passage, CarriedObjectsThatNeverArriveAreFreedWithThePassage)
{
    // Marked for the passage by hand, since it is neither the player nor steered by a controller.
    // It writes "deleted" to the trace when it is destroyed.
    Add(new gamelogicfixture::Doomed)->PassToAnotherMap();
    ai::theObjects->PassToMap(CStr("delta"), CStr("dock"), -1, true);
    ai::theObjects->Clear(false);
    logic->ClearPlayers();
    // Clearing the level must leave the carried object alone; from here on the passage owns it,
    // and discarding the passage frees it.
    EXPECT_FALSE(Contains(Trace(), "deleted"));
    ai::DiscardPendingPassage();
    EXPECT_TRUE(Contains(Trace(), "deleted"));
    EXPECT_EQ(nullptr, ai::g_PassageData);
}

TEST_F(Passage, AnObjectWhoseIdIsTakenIsReportedAndRegisteredUnderANewId)
{
    ai::theObjects->PassToMap(CStr("delta"), CStr("dock"), -1, true);
    const ai::ObjId vehicleId = vehicle->GetId();
    ai::theObjects->Clear(false);
    logic->ClearPlayers();
    // The vehicle's id is in use in the new map.
    auto* squatter = Add(new gamelogicfixture::Recorder);
    // The first object added after the clearing gets the id the vehicle had. The rest of the test
    // depends on that clash, hence the assertion that stops it here.
    ASSERT_EQ(vehicleId, squatter->GetId());
    test::LogCapture log;
    ai::g_PassageData->RestorePassedObjects();
    const std::vector<std::string> lines = log.texts();
    EXPECT_TRUE(Contains(lines, "Error: Object 'Rover' could not pass to new map")) << testing::PrintToString(lines);
    ASSERT_FALSE(asserts.texts().empty());
    // The squatter alone makes the table non-empty, so this assert comes before the one for the
    // failed vehicle.
    EXPECT_EQ("theObjects->empty()", asserts.texts()[0]);
    EXPECT_TRUE(Contains(asserts.texts(), "!\"Error in passing to another map, see log\""));
    EXPECT_EQ(squatter, ai::theObjects->GetEntityByObjId(vehicleId));
    EXPECT_NE(ai::INVALID_ID, vehicle->GetId());
    EXPECT_EQ(vehicle, ai::theObjects->GetEntityByObjId(vehicle->GetId()));
    EXPECT_EQ(player, ai::theObjects->GetEntityByObjId(player->GetId()));
}

TEST_F(Passage, TheAngleOrTheExitGivesTheArrivingDirection)
{
    Location* gate = NewLocation("gate", CVector(50, 0, 50));
    const struct {
        int angle;
        bool withExit;
        CVector direction;
    } cases[] = {
        {90, false, CVector(0, 0, -1)},
        {0, false, CVector(1, 0, 0)},
        {-1, false, CVector(0.6f, 0, 0.8f)},
        {-1, true, CVector(0, 0, 1)},
    };
    // With angle -1 the direction runs from the exit to the gate: (50, 0, 50) minus (50, 0, 40) is
    // (0, 0, 10), which gives (0, 0, 1). Without an exit the vehicle keeps the direction it had.
    Location* exit = NewLocation("exit", CVector(50, 0, 40));
    ai::GetLevelServices().findFreePosition = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // Set anew for each case, because the case before it has turned the vehicle.
        vehicle->SetDirection(CVector(0.6f, 0, 0.8f));
        gate->exit = c.withExit ? exit : nullptr;
        Place(c.angle);
        ExpectNear(c.direction, vehicle->GetDirection());
        // Without the AI's search the vehicle stands at the location itself.
        ExpectNear(CVector(50, 0, 50), vehicle->ground);
        EXPECT_EQ(0.0f, vehicle->velocity);
    }
}

TEST_F(Passage, AnEscortWithoutRoomEndsTenUnitsBehindThePlayersPlace)
{
    NewLocation("gate", CVector(50, 0, 50));
    auto* escort = Add(new PassingVehicle(&crateRecord));
    auto* controller = Add(new Controller);
    controller->vehicle = escort;
    ai::GetLevelServices().findFreePosition = &FindFreePosition;
    ai::theObjects->PassToMap(CStr("delta"), CStr("gate"), 0, true);
    // Drops the "god off" of the departure, so that the two searches are all that is left to
    // compare.
    Trace().clear();
    test::LogCapture log;
    ai::g_PassageData->PlacePassedVehicle();
    EXPECT_EQ((std::vector<std::string>{"search 7 pass map", "search 7"}), Calls());
    ExpectNear(CVector(51, 0, 50), vehicle->ground);
    // Angle 0 faces along +x, so ten units behind the player's place at x = 51 is x = 41.
    ExpectNear(CVector(41, 0, 50), escort->ground);
    // The escort still has its start value: it is moved, but no velocity is set on it as it is on
    // the player's vehicle.
    EXPECT_EQ(-1.0f, escort->velocity);
    EXPECT_TRUE(Contains(log.texts(), "New position is set to passed vehicle: 51.000 0.000 50.000"));
}

// The installed search: the location's cell is above the vehicle's pass flag (7) on the current
// map, and a vehicle without a shape searches in steps of 0.1.
TEST_F(Passage, TheArrivalSearchesAFreePlaceOnTheNavigationMap)
{
    navigationtest::DrawnMap drawn({"....", ".x..", "...."}, 16.0f);
    ai::Map::SetCurrent(&drawn.map);
    // With cells of 16 units this point lies in column 1, row 1, the marked cell. One step of 0.1
    // takes x from 31.95 to 32.05, just inside the open column 2.
    NewLocation("gate", CVector(31.95f, 0, 24));
    auto* escort = Add(new PassingVehicle(&crateRecord));
    auto* controller = Add(new Controller);
    controller->vehicle = escort;
    ai::theObjects->PassToMap(CStr("delta"), CStr("gate"), 0, true);
    ai::g_PassageData->PlacePassedVehicle();
    ExpectNear(CVector(32.05f, 0, 24), vehicle->ground);
    // The escort's search leaves the map out.
    ExpectNear(CVector(32.05f, 0, 24), escort->ground);
    ai::Map::SetCurrent(nullptr);
}

TEST_F(Passage, AnUnknownArrivalLocationLeavesTheVehicleWhereItIs)
{
    auto* plain = Add(new gamelogicfixture::Recorder);
    ai::theObjects->SetObjName(plain->GetId(), CStr("plain"));
    vehicle->SetPosition(CVector(5, 0, 7));
    // The first name belongs to no object, the second to an object that is not a location; both
    // end in the same error and leave the vehicle unmoved.
    for (const char* name : {"nowhere", "plain"}) {
        test::LogCapture log;
        ai::PassageData placement{CStr(name), 0};
        placement.PlacePassedVehicle();
        EXPECT_EQ(std::vector<std::string>{std::string("Error: invalid location name '") + name + "' in passage data"},
                  log.texts());
        ExpectNear(CVector(5, 0, 7), vehicle->GetPosition());
    }
}

}  // namespace passagedatatest

/*
 * Calls the passage functions directly on a bare location, without any zone check in between. The
 * fixture starts a game with one player, a vehicle for it and a location named gate, and the tests
 * hand these to RunPassageRule, FindPassageLocation or CheckExitLocation. Results are read from
 * the global g_PassageData, the captured log and the recorded assertions. The fixture drops the
 * events and assertions of its own setup, and its destructor resets the global state that a test
 * may have changed.
 */
#include "GameLogic/Objects/LocationPassage.h"

#include "GameLogic/Objects/LocationKind.h"
#include "GameLogic/PassageData.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "GameLogic/Statistic/StatisticManager.h"
#include "GameLogicFixture.h"
#include "support/EventRecordingApplication.h"
#include "support/LogCapture.h"
#include "support/Rover.h"

#include <algorithm>

namespace locationpassagetest {

using namespace ai;
using test::Rover;

// A location as the exit lookups tell it from other objects.
class Zone : public test::Crate, public ILocation {
public:
    using Crate::Crate;
    // The functions under test take the name of the exit as an argument, so this object has none
    // to give.
    Obj* GetPassageLocation() override { return nullptr; }
};

bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class LocationPassage : public gamelogicfixture::GameLogicTest {
protected:
    LocationPassage()
    {
        StartGame();
        vehicle = Named(new Rover(&crateRecord), "Rover", {10, 0, 10});
        player = Add(new gamelogicfixture::Player);
        player->vehicle = vehicle;
        logic->AddPlayer(player);
        location = Named(new Zone(&crateRecord), "gate", {13, 0, 14});
        // The level name is part of the name of the statistic that the first test looks up,
        // GDPdemo.
        GetContainerServices().levelName = "demo";
        // Whatever the setup posted or asserted is dropped here, so that a test sees only what it
        // caused itself.
        application.TakeEvents();
        asserts.clear();
    }
    ~LocationPassage() override
    {
        // The level name and the pending passage are global and would otherwise outlive the
        // fixture and reach the next test.
        GetContainerServices().levelName = CStr();
        DiscardPendingPassage();
    }
    // Naming goes by the object's id, so the object is added first and named second. The pointer
    // comes back with its own type, which saves the callers a cast.
    template <class Kind> Kind* Named(Kind* obj, const char* name, const CVector& position)
    {
        Add(obj);
        theObjects->SetObjName(obj->GetId(), CStr(name));
        obj->SetPosition(position);
        return obj;
    }

    test::EventRecordingApplication application;
    Rover* vehicle = nullptr;
    gamelogicfixture::Player* player = nullptr;
    Zone* location = nullptr;
};

TEST_F(LocationPassage, ThePlayersVehicleInAnActivePassageLeavesForTheAddress)
{
    IntStatistic* gdp = g_StatisticManager->GetStatistic<IntStatistic>("GDPdemo");
    ASSERT_NE(gdp, nullptr);
    // The count must be above zero before the passage, or the check for 0 at the end would prove
    // nothing.
    gdp->Add(40);
    test::LogCapture log;
    // The brackets and the semicolon only separate: this address gives the map demo2 and the
    // location arrive.
    RunPassageRule(*location, {LK_PASSAGE, "(demo2; arrive)", true}, *vehicle);
    ASSERT_NE(g_PassageData, nullptr);
    EXPECT_STREQ(g_PassageData->GetMapName().c_str(), "demo2");
    EXPECT_STREQ(g_PassageData->GetLocationName().c_str(), "arrive");
    // The address names no angle, and -1 is the value kept for that.
    EXPECT_EQ(g_PassageData->GetAngle(), -1);
    // The rule only prepares the passage; at this point the departure is still to come.
    EXPECT_FALSE(g_PassageData->HasDeparted());
    const std::vector<std::string> lines = log.texts();
    ASSERT_FALSE(lines.empty());
    // From 10, 10 to 13, 14 is 3 along x and 4 along z, hence the distance of 5.
    EXPECT_EQ(lines[0], std::string(vehicle->Describe().c_str()) +
                            " pos = 10.000 0.000 10.000 in location 'gate' pos = 13.000 0.000 14.000 distance = 5.000"
                            " caused passage to map 'demo2' to location 'arrive'");
    EXPECT_EQ(gdp->GetCount(), 0);
}

TEST_F(LocationPassage, OnlyAnActivePassageWithAValidAddressSendsThePlayersVehicle)
{
    Rover* other = Named(new Rover(&crateRecord), "Other", {12, 0, 12});
    test::Crate* cart = Named(new test::Crate(&crateRecord), "Cart", {12, 0, 12});
    // Clears the events of making the two objects, since the last check of this test expects none
    // at all.
    application.TakeEvents();
    struct Case {
        const char* name;
        PassageSettings passage;
        PhysicObj* playersVehicle;
        PhysicObj* entered;
        const char* logged;
    };
    // Each row breaks one condition and keeps the others. In the last row the cart is both the
    // player's vehicle and the object entered, so the rule gets past the comparison of the two and
    // fails on the class instead.
    const Case cases[] = {
        {"inactive", {LK_PASSAGE, "demo2 arrive", false}, vehicle, vehicle, nullptr},
        {"another vehicle", {LK_PASSAGE, "demo2 arrive", true}, vehicle, other, nullptr},
        {"plain location", {LK_PLAIN, "demo2 arrive", true}, vehicle, vehicle, nullptr},
        {"town entry", {LK_ENTER, "demo2 arrive", true}, vehicle, vehicle, nullptr},
        {"three tokens", {LK_PASSAGE, "demo2 arrive now", true}, vehicle, vehicle,
         "Error: invalid pasageAddress: 'demo2 arrive now' for location 'gate'"},
        {"no vehicle", {LK_PASSAGE, "demo2 arrive", true}, cart, cart,
         "Error: seen obj is not a vehicle. Name = 'Cart'"},
    };
    for (const Case& c : cases) {
        player->vehicle = c.playersVehicle;
        test::LogCapture log;
        RunPassageRule(*location, c.passage, *c.entered);
        // No row may set the global, so the loop needs no reset between rows.
        EXPECT_EQ(g_PassageData, nullptr) << c.name;
        const std::vector<std::string> lines = log.texts();
        if (c.logged)
            EXPECT_EQ(lines, std::vector<std::string>{c.logged}) << c.name;
        else
            EXPECT_TRUE(lines.empty()) << c.name << " " << testing::PrintToString(lines);
    }
    // Not even the fade of a passage began.
    EXPECT_TRUE(application.TakeEvents().empty());
}

TEST_F(LocationPassage, TheExitIsLookedUpByNameAndMustBeALocation)
{
    Zone* dock = Named(new Zone(&crateRecord), "dock", {0, 0, 0});
    test::Crate* crate = Named(new test::Crate(&crateRecord), "crate", {0, 0, 0});
    struct Case {
        const char* exit;
        Obj* found;
        const char* logged;
        const char* asserted;
    };
    // An empty name means no exit and is no error. An unknown name is logged and gives null. An
    // object of another class raises an assertion but is still returned, without a log line.
    const Case cases[] = {
        {"", nullptr, nullptr, nullptr},
        {"dock", dock, nullptr, nullptr},
        {"nowhere", nullptr, "Error: PassageLocation 'nowhere' does not exist for ", nullptr},
        {"crate", crate, nullptr, "pObj->IsKindOf( RT_CLASS_LOCAL( Location ) )"},
    };
    for (const Case& c : cases) {
        asserts.clear();
        test::LogCapture log;
        EXPECT_EQ(FindPassageLocation(*location, c.exit), c.found) << c.exit;
        const std::vector<std::string> lines = log.texts();
        if (c.logged)
            EXPECT_EQ(lines, std::vector<std::string>{c.logged + std::string(location->Describe().c_str())});
        else
            EXPECT_TRUE(lines.empty()) << c.exit;
        EXPECT_EQ(asserts.texts(), c.asserted ? std::vector<std::string>{c.asserted} : std::vector<std::string>{})
            << c.exit;
    }
}

TEST_F(LocationPassage, ABrokenExitIsCriticalOnlyForATeleport)
{
    Named(new Zone(&crateRecord), "dock", {0, 0, 0});
    Named(new test::Crate(&crateRecord), "crate", {0, 0, 0});
    const char* missing = "Error: PassageLocation '";
    const char* itself = "Source and destination are equal for teleport ";
    struct Case {
        int kind;
        const char* exit;
        const char* logged;
        bool critical;
    };
    // The same exits are tried for a plain location and a teleport. An unknown name and an object
    // of another class are logged for both, but only the teleport adds the critical assertion. An
    // exit that leads back to gate itself matters only to a teleport.
    const Case cases[] = {
        {LK_PLAIN, "", nullptr, false},          {LK_MP_TELEPORT, "", nullptr, false},
        {LK_PLAIN, "dock", nullptr, false},      {LK_MP_TELEPORT, "dock", nullptr, false},
        {LK_PLAIN, "nowhere", missing, false},   {LK_MP_TELEPORT, "nowhere", missing, true},
        {LK_PLAIN, "crate", missing, false},     {LK_MP_TELEPORT, "crate", missing, true},
        {LK_PLAIN, "gate", nullptr, false},      {LK_MP_TELEPORT, "gate", itself, true},
    };
    for (const Case& c : cases) {
        asserts.clear();
        test::LogCapture log;
        CheckExitLocation(*location, c.exit, c.kind);
        const std::vector<std::string> lines = log.texts();
        EXPECT_EQ(lines.size(), c.logged ? 1u : 0u) << c.kind << " " << c.exit;
        if (c.logged && !lines.empty()) {
            // Only the start of the line is compared, because the rest names the exit and the
            // location.
            EXPECT_EQ(lines[0].rfind(c.logged, 0), 0u) << lines[0];
        }
        // The list is compared as a whole, so the crate rows also show that this check does not
        // raise the class assertion of FindPassageLocation.
        EXPECT_EQ(asserts.texts(), c.critical ? std::vector<std::string>{"!\"Critical error, see log\""}
                                              : std::vector<std::string>{})
            << c.kind << " " << c.exit;
    }
}

}  // namespace locationpassagetest

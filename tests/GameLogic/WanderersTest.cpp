// The roads' population: the wanderers generator's entries, counts and slots; the caravan's
// guards split off, rejoined and removed with it; the vagabond's single vehicle; the wanderers
// manager's spawn timer, legs, waiting vagabonds and leg ends; its XML with its checks and its
// saved state.
#include "TeamWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/CaravanTeam.h"
#include "GameLogic/Objects/Location.h"
#include "GameLogic/Objects/VagabondTeam.h"
#include "GameLogic/Objects/WanderersGenerator.h"
#include "GameLogic/Objects/WanderersManager.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wandererstest {
namespace {

using namespace ai;

// The record factory handed to FormationWorld. A class named in the list gets its record from
// CreatePrototypeInfo; a name not listed falls through to the team world's factory. An item of a
// new class in kItems therefore needs its class name either here or in MakeTeamRecord.
PrototypeInfo* MakeRecord(const CStr& className)
{
    for (const char* name : {"WanderersGenerator", "CaravanTeam", "VagabondTeam", "WanderersManager", "Location"})
        if (className == name)
            return CreatePrototypeInfo(className);
    return teamworld::MakeTeamRecord(className);
}

// The tests rest on these numbers. 'two' has one entry but DesiredCount 2, so its fighter is
// repeated; 'everyEntry' has two entries and no count. A 'caravan' thus starts with 2 traders and
// 2 guards, 'traders' with 2 vehicles and no guard generator. 'vagabond' uses 'two' on purpose, to
// show that only one vehicle is taken.
const std::string kItems =
    "<Item Class='WanderersGenerator' Name='everyEntry'><Vehicles>"
    "<Vehicle Prototype='fighter'/><Vehicle Prototype='hauler'><Basket Present='false'/><Cabin/></Vehicle>"
    "</Vehicles></Item>"
    "<Item Class='WanderersGenerator' Name='twoOrThree' DesiredCount='2-3'><Vehicles>"
    "<Vehicle Prototype='fighter'/><Vehicle Prototype='hauler'/></Vehicles></Item>"
    "<Item Class='WanderersGenerator' Name='two' DesiredCount='2'><Vehicles><Vehicle Prototype='fighter'/>"
    "</Vehicles></Item>"
    "<Item Class='WanderersGenerator' Name='none' DesiredCount='2'/>"
    "<Item Class='Team' Name='guardTeam'><Formation Prototype='line'/></Item>"
    "<Item Class='CaravanTeam' Name='caravan' TradersVehiclesGeneratorName='two' "
    "GuardVehiclesGeneratorName='everyEntry'><Formation Prototype='line'/></Item>"
    "<Item Class='CaravanTeam' Name='traders' TradersVehiclesGeneratorName='two'><Formation Prototype='line'/></Item>"
    "<Item Class='VagabondTeam' Name='vagabond' VehicleGeneratorPrototype='two'><Formation Prototype='line'/></Item>"
    "<Item Class='Location' Name='location' LookRadius='10'/>"
    "<Item Class='WanderersManager' Name='wanderers'/>";

// Five waypoints: A (0 0), B (100 0), C (200 0) a way out, D (200 100) and E (0 100) a way in;
// stored paths from B to A and from C to D; a caravan from A over B to C and the vagabonds.
const std::string kNetwork =
    "<Object TeamCount='2' RebornTimeout='10'><Points>"
    "<Point Name='A' Coord='0 0'/><Point Name='B' Coord='100 0'/>"
    "<Point Name='C' Coord='200 0' Transition='true'/><Point Name='D' Coord='200 100'/>"
    "<Point Name='E' Coord='0 100' Transition='true'/></Points>"
    "<Paths><Path Begin='B' End='A'><Point Coord='100.5 0'/><Point Coord='50 20'/></Path>"
    "<Path Begin='C' End='D'><Point Coord='200 1'/></Path></Paths>"
    "<Caravans><Caravan Prototype='caravan' Locations='A, B, C'/></Caravans>"
    "<Vagabonds Prototypes='vagabond'/></Object>";

// As the second base of Wanderers this is constructed after FormationWorld and destroyed before
// it, so the items are loaded in the constructor's body, when both bases are complete.
// WanderersGenerator has no member here: the tests use it through its prototype and create no
// object of it.
struct WandererClasses : teamworld::TeamClasses {
    livetest::ScopedClass caravan{CaravanTeam::StaticClass()};
    livetest::ScopedClass vagabond{VagabondTeam::StaticClass()};
    livetest::ScopedClass manager{WanderersManager::StaticClass()};
    livetest::ScopedClass location{Location::StaticClass()};
};

// The team world (TeamWorldFixture.h) with the game's records of the wanderers' classes.
class Wanderers : public formationworld::FormationWorld, protected WandererClasses {
protected:
    // The bases and the member ais exist before the body runs, so the body can make ais current
    // and register the team's AI functions in it before it loads prototypes or a test creates a
    // team.
    Wanderers() : FormationWorld(&MakeRecord)
    {
        SetCurrentAIManager(&ais);
        Team::RegisterAIFunctions(&ais);
        Location::RegisterProperties(nullptr);
        // The team items and the wanderers' items go in as one string, hence one load for both
        // sets of prototypes.
        LoadVehicles(teamworld::kTeams + kItems);
    }
    // The destructor's body runs before the members are destroyed, so the global pointer is
    // cleared while ais still exists. Without this it would dangle during the teardown of the
    // bases and into the next test.
    ~Wanderers() override { SetCurrentAIManager(nullptr); }

    // The ids of the generator's vehicles for the count.
    std::vector<ObjId> Generate(const char* generator, int count)
    {
        // The engine's vector is copied into a standard one, which the tests compare and search
        // with the standard algorithms. A count of -1 leaves the number to the prototype's
        // DesiredCount.
        tkx::Vector<ObjId> ids;
        Prototype<WanderersGeneratorPrototypeInfo>(generator).GenerateVehicles(count, ids);
        return std::vector<ObjId>(ids.begin(), ids.end());
    }
    // The id must belong to an object the container still holds, as the lookup's result is used
    // without a null check.
    CStr PrototypeOf(ObjId id) { return container->GetEntityByObjId(id)->GetPrototypeInfo()->GetName(); }

    // A manager named "W" that has read the object XML.
    WanderersManager* NewManager(const std::string& xml = kNetwork)
    {
        // Gives the manager its name before it reads the XML, because the names of its locations
        // are built from it ("W_Location_1"). Loading comes before Build. The document and its
        // element live only until this function returns.
        auto* manager = New<WanderersManager>("wanderers");
        container->SetObjName(manager->GetId(), CStr("W"));
        auto document = test::ParseDocument(xml);
        auto element = test::NewHandle(*document);
        // The handle starts out empty and is filled here with the root element, which must be
        // called "Object"; that is why each XML string in the tests is wrapped in one.
        document->FirstChild(element.get(), "Object");
        manager->LoadFromXml(document.get(), element.get());
        manager->Build();
        return manager;
    }
    // The team's vehicle removed and its death told to the team, as the event queue would.
    static void Destroy(Team& team, int index)
    {
        // The pointer is fetched before the removal because the event needs the vehicle's id
        // afterwards. The index must be valid in the team's current list, so callers that destroy
        // several vehicles start with the highest index.
        Vehicle* vehicle = team.GetVehicle(index);
        vehicle->Remove();
        Deliver(team, GE_OBJECT_DIE, vehicle->GetId());
    }
    // An event from the sender to the manager, with a location id when given.
    static void Deliver(Obj& to, int eventId, ObjId sender, ObjId location = INVALID_ID)
    {
        // Hands the event straight to the recipient and not to a queue, so its effect can be
        // checked on the very next line. The sender is a bare id and need not belong to any
        // object, which the tests of unknown teams use.
        GameEvent event;
        event.m_eventId = eventId;
        event.m_sender = sender;
        event.m_recipient = to.GetId();
        // The parameter is left untouched without a location. The manager's tests depend on the
        // difference: a reached target without a location is a point along the leg, one with a
        // waypoint's location ends the leg.
        if (location != INVALID_ID)
            event.m_param1.SetId(location);
        to.ProcessEvent(event);
    }
    // The ground point of the team's last move command, (-1, -1) without one.
    static std::pair<float, float> Destination(const Team& team)
    {
        // Reads the newest command, which must have the position as its first parameter. Height is
        // dropped, so a waypoint's coordinates "100 0" compare with x and z. No point of kNetwork
        // is (-1, -1), so the result without a command can't be mistaken for a target.
        const auto& commands = team.GetAI()->GetCommands();
        if (commands.empty())
            return {-1.0f, -1.0f};
        const CVector at = commands.back().m_params[0].AsVector();
        return {at.x, at.z};
    }

    // The address of this member is the current AI manager for the whole test, from the
    // constructor's body to the destructor's.
    AIManager ais;
};

TEST_F(Wanderers, GeneratorCountsFollowDesiredCount)
{
    // A fixed seed makes the random counts further down the same on every run.
    tkx::SRand(7);
    const std::vector<ObjId> every = Generate("everyEntry", 5);
    ASSERT_EQ(every.size(), 2u) << "no DesiredCount: each entry once, whatever the count";
    EXPECT_EQ(PrototypeOf(every[0]), "fighter");
    EXPECT_EQ(PrototypeOf(every[1]), "hauler");
    EXPECT_EQ(container->GetEntityByObjId(every[0])->GetName(), "Wanderer");
    // The two slots of the hauler entry show opposite cases: Basket has Present='false', Cabin is
    // an element with no attributes at all.
    EXPECT_EQ(static_cast<Vehicle*>(container->GetEntityByObjId(every[1]))->GetPartByName(CStr("BASKET")), nullptr)
        << "Present false empties the slot";
    EXPECT_NE(static_cast<Vehicle*>(container->GetEntityByObjId(every[1]))->GetPartByName(CStr("CABIN")), nullptr)
        << "a slot without Prototypes keeps the prototype's part";
    std::vector<size_t> sizes;
    // Twenty draws from the range '2-3' must show both ends and nothing else. A change to the
    // random generator or to the number of draws made before this loop changes the sequence,
    // though not the range.
    for (int i = 0; i < 20; ++i)
        sizes.push_back(Generate("twoOrThree", -1).size());
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 2u), sizes.end());
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 3u), sizes.end());
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](size_t n) { return n == 2 || n == 3; }));
    // The count 1 beats the DesiredCount of 2 here, while the 5 passed to 'everyEntry' had no
    // effect: a given count matters only to a generator that has a DesiredCount.
    EXPECT_EQ(Generate("two", 1).size(), 1u) << "a count given wins over DesiredCount";
    EXPECT_TRUE(Generate("none", -1).empty()) << "no entry, no vehicle";
}

TEST_F(Wanderers, GeneratorReportsUnknownNames)
{
    // One item carries both errors. The parts of the unknown vehicle 'nope' are still checked, and
    // of the list 'cabin, gone' the second name is reported.
    const std::string log = Load("<Item Class='WanderersGenerator' Name='bad'><Vehicles><Vehicle Prototype='nope'>"
                                 "<Cabin Prototypes='cabin, gone'/></Vehicle></Vehicles></Item>");
    EXPECT_NE(log.find("Error: Unknown vehicle prototype 'nope' in wanderers generator"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: Unknown vehicle part prototype 'gone' in wanderers generator"), std::string::npos);
    const std::vector<std::string>& texts = asserts.texts();
    // Needed beside the count below, which would also hold for an empty list, as 0 equals 0.
    EXPECT_FALSE(texts.empty());
    // Counting the matches and comparing with the size requires every recorded assertion to be
    // this one text. The cast matches the signed result of std::count.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "!\"Critical error, see log\""), long(texts.size()))
        << testing::PrintToString(texts);
}

TEST_F(Wanderers, CaravanGuardsSplitOffAndRejoin)
{
    auto* caravan = New<CaravanTeam>("caravan");
    caravan->Spawn(CVector(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(caravan->GetNumVehicles(), 4) << "two traders and two guards";
    // A copy, so that the list can be compared later with what it was before the guards changed
    // teams.
    const tkx::Vector<ObjId> guards = caravan->GetGuardVehicles();
    ASSERT_EQ(guards.size(), 2u);
    Vehicle* enemy = NewVehicle("fighter", CVector(50.0f, 0.0f, 0.0f));

    // The attack moves the guards into a team of their own: 4 vehicles become 2 in the caravan and
    // 2 in the guard team.
    caravan->AttackObject(enemy->GetId());
    EXPECT_EQ(caravan->GetCurAttackerId(), enemy->GetId());
    const ObjId guardTeam = caravan->GetGuardTeamId();
    ASSERT_NE(guardTeam, INVALID_ID);
    auto* split = static_cast<Team*>(container->GetEntityByObjId(guardTeam));
    EXPECT_EQ(split->GetNumVehicles(), 2);
    EXPECT_EQ(caravan->GetNumVehicles(), 2);
    caravan->AttackObject(enemy->GetId());
    EXPECT_EQ(caravan->GetGuardTeamId(), guardTeam) << "later attacks reuse the guard team";
    // The caravan goes on listing its guards, in the same order, while another team holds them.
    // This list is what lets it tell that guards are still out and take them back.
    EXPECT_EQ(caravan->GetGuardVehicles(), guards);

    // The traders gone while the guards fight: the caravan stays; the enemy destroyed, they rejoin.
    Destroy(*caravan, 1);
    // Index 1 went first, so index 0 is valid whether or not the list has already shrunk.
    Destroy(*caravan, 0);
    container->Update(0.1f, 0, false);
    ASSERT_TRUE(caravan->IsAlive()) << "an empty caravan with guards out stays";
    // Set only so that the event below has something to clear; without it the check of the flag
    // would pass on its initial value.
    caravan->SetWaitingForPlayerToMoveout();
    // The sender has to be the guard team, not the destroyed enemy. The caravan held 0 vehicles,
    // so the 2 counted next are the returned guards.
    Deliver(*caravan, GE_ENEMY_DESTROYED, guardTeam);
    EXPECT_EQ(caravan->GetNumVehicles(), 2);
    EXPECT_EQ(split->GetNumVehicles(), 0);
    EXPECT_FALSE(caravan->IsWaitingForPlayerToMoveout()) << "lost guards need a direction again";

    // Traders and guards all gone: the caravan and its guard team go in one update.
    caravan->AttackObject(enemy->GetId());
    // This time the guards die in the split team while the caravan is empty too, so nothing is
    // left that could rejoin.
    Destroy(*split, 1);
    Destroy(*split, 0);
    container->Update(0.1f, 0, false);
    container->Update(0.1f, 0, false);
    EXPECT_FALSE(caravan->IsAlive());
    EXPECT_FALSE(split->IsAlive());
}

TEST_F(Wanderers, AGuardTeamThatIsGoneIsMadeAgain)
{
    auto* caravan = New<CaravanTeam>("caravan");
    caravan->Spawn(CVector(0.0f, 0.0f, 0.0f));
    Vehicle* enemy = NewVehicle("fighter", CVector(50.0f, 0.0f, 0.0f));
    caravan->AttackObject(enemy->GetId());
    auto* first = static_cast<Team*>(container->GetEntityByObjId(caravan->GetGuardTeamId()));
    // The pointer is used from here on, so a missing guard team must end the test instead of
    // crashing it.
    ASSERT_NE(first, nullptr);
    // Its guards back in the caravan, the guard team goes.
    Deliver(*caravan, GE_ENEMY_DESTROYED, first->GetId());
    // The guards were handed back just before, so the team that goes is an empty one. The caravan
    // still remembers its id, and the next attack has to notice that this id no longer stands for
    // a living team.
    first->Remove();
    container->Update(0.1f, 0, false);
    caravan->AttackObject(enemy->GetId());
    EXPECT_NE(caravan->GetGuardTeamId(), first->GetId());
    // The id alone could differ and still lead nowhere, so the new team is looked up as well.
    auto* second = dynamic_cast<Team*>(container->GetEntityByObjId(caravan->GetGuardTeamId()));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetNumVehicles(), 2) << "the guards split off into the new guard team";
}

TEST_F(Wanderers, CaravanWithoutGuardsOnlyFiresBack)
{
    // The prototype 'traders' names no guard generator, so an attack records the attacker but has
    // nobody to split off.
    auto* caravan = New<CaravanTeam>("traders");
    caravan->Spawn(CVector(0.0f, 0.0f, 0.0f));
    Vehicle* enemy = NewVehicle("fighter", CVector(50.0f, 0.0f, 0.0f));
    caravan->AttackObject(enemy->GetId());
    EXPECT_EQ(caravan->GetCurAttackerId(), enemy->GetId());
    EXPECT_EQ(caravan->GetGuardTeamId(), INVALID_ID);
    // Marks the current end of the log, so that the searches below see only what the next event
    // writes.
    const size_t mark = testlog::Mark();
    // The enemy itself is the sender here. As the caravan has no guard team, the id matches
    // nothing it knows; the event is logged with its sender and otherwise survived.
    Deliver(*caravan, GE_ENEMY_DESTROYED, enemy->GetId());
    EXPECT_NE(testlog::Since(mark).find("Error: GE_ENEMY_DESTROYED passed from unknown object: objId = " +
                                        std::to_string(enemy->GetId())),
              std::string::npos);
    EXPECT_NE(testlog::Since(mark).find("Sender: "), std::string::npos);
    enemy->Remove();
    container->Update(0.1f, 0, false);
    container->Update(0.1f, 0, false);
    EXPECT_EQ(caravan->GetCurAttackerId(), INVALID_ID) << "the attacker gone, the fire stops";
}

TEST_F(Wanderers, AnArrivedCaravanLeavesWithoutAPlayerNear)
{
    auto* caravan = New<CaravanTeam>("traders");
    caravan->Spawn(CVector(0.0f, 0.0f, 0.0f));
    // The control step: the same update with the same absence of a player leaves a caravan that is
    // not waiting alone. Only the flag set next makes the difference.
    container->Update(0.1f, 0, false);
    EXPECT_TRUE(caravan->IsAlive()) << "on its way it stays";
    caravan->SetWaitingForPlayerToMoveout();
    // The pointers are taken before the update, because the team's list can't be relied on once
    // its vehicles are going.
    std::vector<Vehicle*> traders = {caravan->GetVehicle(0), caravan->GetVehicle(1)};
    container->Update(0.1f, 0, false);
    for (Vehicle* trader : traders) {
        EXPECT_FALSE(trader->IsAlive()) << "arrived, with no player's vehicle near, its vehicles go";
        // The deaths are delivered by hand, as in Destroy. They tell the caravan that it has lost
        // both vehicles, so that the following update finds it empty.
        Deliver(*caravan, GE_OBJECT_DIE, trader->GetId());
    }
    container->Update(0.1f, 0, false);
    EXPECT_FALSE(caravan->IsAlive()) << "and then the empty caravan";
}

TEST_F(Wanderers, CaravanStateSurvivesItsXml)
{
    auto* caravan = New<CaravanTeam>("caravan");
    caravan->Spawn(CVector(0.0f, 0.0f, 0.0f));
    // The target is one of the caravan's own traders, since any existing object will do. The
    // attack gives the guard team and the attacker real ids, so the comparisons at the end don't
    // just compare unset values.
    caravan->AttackObject(caravan->GetVehicle(0)->GetId());
    caravan->SetWaitingForPlayerToMoveout();
    auto document = test::NewDocument();
    auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Object"));
    auto runtime = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Runtime"));
    caravan->SaveRuntimeToXml(document.get(), runtime.get());
    // The guards are written as ids in list order with one space between them, for example "12
    // 13".
    EXPECT_EQ(test::AttributesOf(runtime.get())["GuardVehicles"],
              std::to_string(caravan->GetGuardVehicles()[0]) + " " + std::to_string(caravan->GetGuardVehicles()[1]));
    // Only the runtime part was saved above, so the flag is put on the object's own element by
    // hand.
    element->SetAttribute("WaitingForPlayerToMoveout", "1");
    // The second caravan is never spawned, so whatever guards and ids it has come from the XML.
    // They are the ids of the first caravan's vehicles and team, which still exist.
    auto* loaded = New<CaravanTeam>("caravan");
    loaded->LoadFromXml(document.get(), element.get());
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetGuardTeamId(), caravan->GetGuardTeamId());
    EXPECT_EQ(loaded->GetGuardVehicles(), caravan->GetGuardVehicles());
    EXPECT_EQ(loaded->GetCurAttackerId(), caravan->GetCurAttackerId());
    EXPECT_TRUE(loaded->IsWaitingForPlayerToMoveout());
}

TEST_F(Wanderers, VagabondTakesOneVehicleAndIgnoresWhatItSees)
{
    auto* vagabond = New<VagabondTeam>("vagabond");
    vagabond->Spawn(CVector(10.0f, 0.0f, 10.0f));
    EXPECT_EQ(vagabond->GetNumVehicles(), 1) << "one vehicle whatever the generator's count";
    Vehicle* enemy = NewVehicle("fighter", CVector(50.0f, 0.0f, 0.0f));
    // Spawning may already have left commands, so the number before the sighting is compared with
    // the number after it, not with 0.
    const size_t commands = vagabond->GetAI()->GetCommands().size();
    vagabond->OnNoticeEnemy(enemy->GetId());
    EXPECT_EQ(vagabond->GetAI()->GetCommands().size(), commands) << "no fight started on sight";
}

TEST_F(Wanderers, SpawnTimerAndTeamCount)
{
    tkx::SRand(1);
    WanderersManager* manager = NewManager();
    // An update tests the timer before it adds the time. Ten updates of 1 s bring it from 0 to 10,
    // and the eleventh finds the timeout of 10 reached, spawns a team and leaves the timer at 0.
    for (int i = 0; i < 10; ++i)
        manager->Update(1.0f, 0);
    EXPECT_TRUE(manager->GetWandererStates().empty()) << "the timer reached 10 only now";
    manager->Update(1.0f, 0);
    ASSERT_EQ(manager->GetWandererStates().size(), 1u) << "the first attempt at 10 s";
    EXPECT_FLOAT_EQ(manager->GetTimeBeforeReborn(), 0.0f);
    // Eleven again for the same reason: ten updates to fill the timer and one to act on it. This
    // makes the second team and reaches the TeamCount of 2.
    for (int i = 0; i < 11; ++i)
        manager->Update(1.0f, 0);
    ASSERT_EQ(manager->GetWandererStates().size(), 2u);
    manager->Update(5.0f, 0);
    EXPECT_FLOAT_EQ(manager->GetTimeBeforeReborn(), 0.0f) << "at TeamCount the timer stays 0";
    const ObjId first = manager->GetWandererStates().begin()->first;
    // The death drops the team's state at once, without an update. With 1 team of 2 the timer may
    // run again.
    Deliver(*manager, GE_OBJECT_DIE, first);
    EXPECT_EQ(manager->GetWandererStates().size(), 1u);
    manager->Update(3.0f, 0);
    // Despite its name the value counts up: it is the time gathered since the timer last stood at
    // 0, here 3 after an update of 3 s.
    EXPECT_FLOAT_EQ(manager->GetTimeBeforeReborn(), 3.0f) << "a death restarts the timer";
}

TEST_F(Wanderers, LegsFromStoredPathsAndStraightLines)
{
    WanderersManager* manager = NewManager();
    // A state of the test's own that isn't in the manager's map; BuildPrecisePath only fills in
    // the state it is given.
    WanderersManager::WandererState state;
    // All calls share one state, so each must replace the points of the call before. The result is
    // turned into pairs, which can be compared and printed.
    const auto points = [&](int a, int b) {
        manager->BuildPrecisePath(state, a, b);
        std::vector<std::pair<float, float>> out;
        for (const CVector2& p : state.points)
            out.push_back({p.x, p.y});
        return out;
    };
    using Points = std::vector<std::pair<float, float>>;
    // A to B: the stored B to A reversed, A put in front (50 away), B not (0.5 away).
    EXPECT_EQ(points(0, 1), (Points{{0.0f, 0.0f}, {50.0f, 20.0f}, {100.5f, 0.0f}}));
    // The stored direction. B lies 0.5 from the first stored point and is left out; A lies about
    // 54 from the last one, (50, 20), and is appended.
    EXPECT_EQ(points(1, 0), (Points{{100.5f, 0.0f}, {50.0f, 20.0f}, {0.0f, 0.0f}}));
    EXPECT_EQ(points(1, 2), (Points{{100.0f, 0.0f}, {200.0f, 0.0f}})) << "no stored path: the straight line";
    // The stored path is the single point (200, 1). C at (200, 0) is not more than 1 away and is
    // skipped, D at (200, 100) is 99 away and is appended.
    EXPECT_EQ(points(2, 3), (Points{{200.0f, 1.0f}, {200.0f, 100.0f}})) << "exactly 1.0 away: not put in front";
    EXPECT_EQ(points(2, 2), (Points{{200.0f, 0.0f}})) << "the same point: a single point";
    // The ends are kept as waypoint indexes, here those of the last call.
    EXPECT_EQ(state.precisePathBegin, 2);
    EXPECT_EQ(state.precisePathEnd, 2);
}

TEST_F(Wanderers, CaravanLegsEndAtTheRoutesWaypoints)
{
    tkx::SRand(1);
    WanderersManager* manager = NewManager();
    manager->SpawnCaravan(0);
    ASSERT_EQ(manager->GetWandererStates().size(), 1u);
    // The binding refers to the entry in the manager's map, so state shows the changes made by
    // each event below without another lookup.
    const auto& [id, state] = *manager->GetWandererStates().begin();
    auto* caravan = static_cast<CaravanTeam*>(container->GetEntityByObjId(id));
    EXPECT_EQ(caravan->GetParentId(), manager->GetId());
    EXPECT_EQ(caravan->GetBelong(), manager->GetBelong());
    EXPECT_EQ(caravan->GetVehicle(0)->GetBelong(), manager->GetBelong()) << "its vehicles of its side";
    EXPECT_EQ(Destination(*caravan), std::make_pair(50.0f, 20.0f)) << "point 1 of the leg A to B";
    // No location, so the caravan has only passed a point of its leg: the index goes from 1 to 2,
    // the last of the points (0, 0), (50, 20), (100.5, 0).
    Deliver(*manager, GE_TARGET_REACHED, id);
    EXPECT_EQ(state.precisePathIndex, 2);
    EXPECT_EQ(Destination(*caravan), std::make_pair(100.5f, 0.0f));
    // The location of B ends the leg from 0 to 1 and starts the one from 1 to 2. No path is stored
    // for it, so its points are (100, 0) and (200, 0), and the caravan is sent to the second.
    Deliver(*manager, GE_TARGET_REACHED, id, manager->GetWayPoints()[1].locationId);
    EXPECT_EQ(state.precisePathBegin, 1);
    EXPECT_EQ(state.precisePathEnd, 2);
    EXPECT_EQ(Destination(*caravan), std::make_pair(200.0f, 0.0f));
    EXPECT_FALSE(caravan->IsWaitingForPlayerToMoveout());
    // C is the last name in the route 'A, B, C', so no further leg is built and the caravan starts
    // to wait.
    Deliver(*manager, GE_TARGET_REACHED, id, manager->GetWayPoints()[2].locationId);
    EXPECT_TRUE(caravan->IsWaitingForPlayerToMoveout()) << "the route's end";
}

TEST_F(Wanderers, VagabondsWaitAndLeaveAtAWayOut)
{
    tkx::SRand(3);
    WanderersManager* manager = NewManager();
    manager->SpawnVagabond(0);
    manager->SpawnVagabond(0);
    ASSERT_EQ(manager->GetWandererStates().size(), 2u);
    // The ids are copied out in the map's order, because the states are changed and one is given
    // up during the test.
    std::vector<ObjId> ids;
    for (const auto& [id, state] : manager->GetWandererStates())
        ids.push_back(id);
    // Both reach a waypoint that is no way out and wait; one update releases one of them.
    for (const ObjId id : ids) {
        auto& state = const_cast<WanderersManager::WandererState&>(manager->GetWandererStates().at(id));
        // The spawn chooses the target itself, so the leg's end is set to D, index 3, to match the
        // location delivered next. D has no Transition.
        state.precisePathEnd = 3;
        Deliver(*manager, GE_TARGET_REACHED, id, manager->GetWayPoints()[3].locationId);
        // Set after the arrival, so that it replaces whatever wait the manager chose. With 0.5 s
        // left for both, one update of 1 s makes both due, and only the limit per update holds the
        // second one back.
        state.timeout = 0.5f;
    }
    ASSERT_EQ(manager->GetWaitingVagabonds().size(), 2u);
    manager->Update(1.0f, 0);
    EXPECT_EQ(manager->GetWaitingVagabonds().size(), 1u) << "one released per update";
    EXPECT_EQ(manager->GetWaitingVagabonds()[0], ids[1]) << "in list order";
    manager->Update(1.0f, 0);
    EXPECT_TRUE(manager->GetWaitingVagabonds().empty());
    // A leg that ends at a way out takes the vagabond out of the level.
    auto& state = const_cast<WanderersManager::WandererState&>(manager->GetWandererStates().at(ids[0]));
    // Index 2 is C, which has Transition='true'. Again the end must agree with the location in the
    // event.
    state.precisePathEnd = 2;
    Deliver(*manager, GE_TARGET_REACHED, ids[0], manager->GetWayPoints()[2].locationId);
    // The removed team can still be looked up, as the container hasn't been updated since; only
    // its alive flag has changed.
    EXPECT_FALSE(container->GetEntityByObjId(ids[0])->IsAlive());
}

TEST_F(Wanderers, OneWaypointMakesNoVagabondAndAWaitingIdWithoutStateIsDropped)
{
    WanderersManager* lonely = NewManager("<Object TeamCount='2'><Points><Point Name='A' Transition='1'/></Points>"
                                          "<Vagabonds Prototypes='vagabond'/></Object>");
    const size_t mark = testlog::Mark();
    // Called twice, because the message must appear for the first failure and not be repeated for
    // the second.
    lonely->SpawnVagabond(0);
    lonely->SpawnVagabond(0);
    EXPECT_TRUE(lonely->GetWandererStates().empty()) << "no other waypoint to go to";
    const std::string log = testlog::Since(mark);
    const std::string line = "Error: no target waypoint for a vagabond in ";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The second search starts one character after the first hit, so it would find any repetition.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "logged once";

    // The closing tag "</Object>" has 9 characters. It is cut off, the saved list is added as the
    // last child, and the tag is written again. No wanderer has the id 777.
    WanderersManager* manager = NewManager(kNetwork.substr(0, kNetwork.size() - 9) +
                                           "<Wanderers WaitingVagabonds='777'/></Object>");
    ASSERT_EQ(manager->GetWaitingVagabonds().size(), 1u);
    manager->Update(1.0f, 0);
    EXPECT_TRUE(manager->GetWaitingVagabonds().empty());
    // Compares the whole list, so it also proves that loading both managers and the two failed
    // spawns raised no assertion.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_wandererStates.find( *it ) != m_wandererStates.end()"});
}

TEST_F(Wanderers, EventsOfUnknownTeamsAreReported)
{
    WanderersManager* manager = NewManager();
    const size_t mark = testlog::Mark();
    // No team was spawned, so the manager has no state for any id. Both events must be logged and
    // leave it running.
    Deliver(*manager, GE_TARGET_REACHED, 12345);
    Deliver(*manager, GE_LOST_GUARDS_NEED_DIRECTION, 12345);
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: unknown team reached target in "), std::string::npos) << log;
    EXPECT_NE(log.find("Error: unknown guard needs direction in "), std::string::npos) << log;
}

TEST_F(Wanderers, WaypointsGetLocationsUnlessLoadedWithoutTriggers)
{
    WanderersManager* manager = NewManager();
    // NewManager has already built the manager, so this is a second Build; the waypoints must have
    // their locations after it too.
    manager->Build();
    const auto& points = manager->GetWayPoints();
    ASSERT_NE(points[0].locationId, INVALID_ID);
    auto* location = dynamic_cast<Location*>(container->GetEntityByObjId(points[0].locationId));
    ASSERT_NE(location, nullptr);
    // Location names count from 1, so the waypoint with index 0 gets number 1.
    EXPECT_EQ(location->GetName(), "W_Location_1");
    EXPECT_FLOAT_EQ(location->GetRadius(), 30.0f);
    // Must be set before the manager is created, so that the mode holds while it loads and builds.
    // The level mode is put back afterwards for the rest of the fixture.
    container->SetSaveMode(SAVE_MODE_NO_TRIGGERS);
    WanderersManager* quiet = NewManager();
    quiet->Build();
    container->SetSaveMode(SAVE_MODE_LEVEL);
    EXPECT_EQ(quiet->GetWayPoints()[0].locationId, INVALID_ID);
}

// Each configuration error is logged and asserted; what was read stays.
TEST_F(Wanderers, ConfigurationErrors)
{
    // Each case breaks one rule and names a part of the message expected for it. The last two
    // leave out the beginning, since they match the text that follows it.
    const struct {
        const char* xml;
        const char* line;
    } cases[] = {
        {"<Object TeamCount='1'><Points><Point Name='A'/><Point Name='A' Coord='1 1'/></Points>"
         "<Vagabonds Prototypes='vagabond'/></Object>",
         "Error: duplicate waypoint name: 'A' for "},
        {"<Object TeamCount='1'><Points><Point Name='A'/><Point Name='B' Transition='1'/></Points>"
         "<Paths><Path Begin='A' End='B'><Point Coord='1 1'/></Path><Path Begin='A' End='B'><Point Coord='2 2'/>"
         "</Path></Paths><Vagabonds Prototypes='vagabond'/></Object>",
         "Error: duplicate path from 'A' to 'B' for "},
        {"<Object TeamCount='1'><Points><Point Name='A'/></Points><Caravans><Caravan Prototype='caravan' "
         "Locations='A'/></Caravans></Object>",
         "Error: not enough points for caravan in "},
        {"<Object TeamCount='1'><Points><Point Name='A' Transition='1'/></Points><Vagabonds Prototypes='ghost'/>"
         "</Object>",
         "Error: invalid vagabond prototype: 'ghost in "},
        {"<Object TeamCount='1'><Points><Point Name='A'/></Points><Vagabonds Prototypes='vagabond'/></Object>",
         " has vagabonds but no transitions"},
        {"<Object TeamCount='1'><Points><Point Name='A'/></Points></Object>", " has no caravans and no vagabonds"},
    };
    for (const auto& c : cases) {
        const size_t mark = testlog::Mark();
        NewManager(c.xml);
        EXPECT_NE(testlog::Since(mark).find(c.line), std::string::npos) << c.line << "\n" << testlog::Since(mark);
        EXPECT_FALSE(asserts.texts().empty()) << c.line;
        // Without this the assertions of one case would satisfy the check of the next.
        asserts.clear();
    }
    const size_t mark = testlog::Mark();
    WanderersManager* manager = NewManager("<Object><Points><Point Name='A' Transition='1'/></Points>"
                                           "<Vagabonds Prototypes='vagabond'/></Object>");
    EXPECT_NE(testlog::Since(mark).find("Error: TeamCount is missing for "), std::string::npos);
    EXPECT_EQ(manager->GetTeamCount(), 0);
    EXPECT_FLOAT_EQ(manager->GetWayPoints()[0].x, 0.0f) << "no Coord: 0 0";
    // A timer filled by one update is acted on by the next, as SpawnTimerAndTeamCount shows, so a
    // single long update would not prove that spawning is off.
    manager->Update(20.0f, 0);
    manager->Update(20.0f, 0);
    EXPECT_TRUE(manager->GetWandererStates().empty()) << "TeamCount 0 spawns nothing";
}

TEST_F(Wanderers, SavedStateComesBack)
{
    tkx::SRand(1);
    WanderersManager* manager = NewManager();
    // Spawned directly, without the timer, so that both kinds of team have a state to be saved.
    manager->SpawnCaravan(0);
    manager->SpawnVagabond(0);
    manager->Update(2.5f, 0);
    auto document = test::NewDocument();
    auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Object"));
    auto runtime = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Runtime"));
    // The manager is written in the mode of a saved game, for both its own element and the runtime
    // part, and the level mode is restored before the second manager is created.
    container->SetSaveMode(SAVE_MODE_SAVED_GAME);
    manager->SaveToXml(document.get(), element.get());
    manager->SaveRuntimeToXml(document.get(), runtime.get());
    container->SetSaveMode(SAVE_MODE_LEVEL);
    const std::string saved = test::SaveToString(*document);

    auto* loaded = New<WanderersManager>("wanderers");
    container->SetObjName(loaded->GetId(), CStr("W2"));
    // The object's element is read before the runtime element, the order in which they were
    // written. It brings the waypoints and stored paths that a leg's points are computed from.
    loaded->LoadFromXml(document.get(), element.get());
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(loaded->GetTimeBeforeReborn(), manager->GetTimeBeforeReborn());
    ASSERT_EQ(loaded->GetWandererStates().size(), manager->GetWandererStates().size());
    for (const auto& [id, state] : manager->GetWandererStates()) {
        // The teams themselves were not reloaded, so the states are found under the same ids. A
        // missing id makes at() throw and fails the test.
        const WanderersManager::WandererState& back = loaded->GetWandererStates().at(id);
        EXPECT_EQ(back.precisePathBegin, state.precisePathBegin);
        EXPECT_EQ(back.precisePathEnd, state.precisePathEnd);
        EXPECT_EQ(back.precisePathIndex, state.precisePathIndex);
        EXPECT_EQ(back.points.size(), state.points.size()) << "rebuilt from its ends";
    }
    EXPECT_EQ(loaded->GetWayPoints().size(), 5u);
    EXPECT_EQ(loaded->GetCaravans().size(), 1u);
    // Index 1 to 0 is B to A, the direction in which kNetwork stores the path.
    EXPECT_NE(loaded->FindPrecisePath(1, 0), nullptr);
}

TEST_F(Wanderers, UnknownVagabondPrototypeIsWrittenUnknownAndNeverSpawned)
{
    // With B as a second waypoint there is a place to go, and TeamCount 3 leaves room, so the
    // unknown prototype is the only thing that can stop the spawn.
    WanderersManager* manager = NewManager("<Object TeamCount='3'><Points><Point Name='A' Transition='1'/>"
                                           "<Point Name='B'/></Points><Vagabonds Prototypes='ghost'/></Object>");
    EXPECT_FALSE(asserts.texts().empty()) << "the invalid prototype at load";
    // Cleared so that the check after SpawnVagabond sees an assertion of that call and not the one
    // from loading.
    asserts.clear();
    manager->SpawnVagabond(0);
    EXPECT_TRUE(manager->GetWandererStates().empty());
    EXPECT_FALSE(asserts.texts().empty()) << "protoId != INVALID_ID";
    asserts.clear();
    auto document = test::NewDocument();
    auto element = test::Hold(document->CreateNode(tkx::cmn::XML_ELEMENT, "Object"));
    manager->SaveToXml(document.get(), element.get());
    const ref_ptr<tkx::cmn::XmlNode> vagabonds = FirstChildElement(document.get(), element.get(), "Vagabonds");
    // The name 'ghost' is not kept: the list is written from the prototypes that were looked up,
    // so saving such a manager loses the name it was given.
    EXPECT_EQ(test::AttributesOf(vagabonds.get())["Prototypes"], "Unknown");
}

}  // namespace
}  // namespace wandererstest

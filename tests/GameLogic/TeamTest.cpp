// Teams: targets handed out against a team, a vehicle and nothing, the last vehicle gone (the
// team removes itself or pauses), a member removed before its deletion, vehicles by index, the
// shared search budget, the formation's speed, gathering toward far targets and the attack
// sides of near ones, stopping, freezing and the saved route resumed.
#include "TeamWorldFixture.h"

#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/PathRequest.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace teamtest {
namespace {

using namespace ai;
using roledouble::TestRole;

// Tests how a team turns orders into roles, commands, paths and formation movement for its
// vehicles. Tests build teams with NewTeam and Join, give an order, and then either let Think or
// Update run or call one of the team's AI functions by name to look at a single step. Roles are
// test doubles that record their target and team, and commands are compared by number. Several
// tests point global services at local objects, so those pointers must be cleared before the next
// test.
class Teams : public teamworld::TeamWorld {
protected:
    ~Teams() override
    {
        // A test's own map and planner are locals and already destroyed when this runs. Clearing
        // here also covers a test that an assertion ended early, and it comes before the base
        // fixtures take the world down.
        GetObjServices().timeStep = 0.0f;
        GetObjServices().attackSidePlanner = nullptr;
        Map::SetCurrent(nullptr);
    }
    // Null both without a role and with a role of another class.
    static TestRole* RoleOf(const Vehicle& vehicle) { return dynamic_cast<TestRole*>(vehicle.GetRole()); }
    static bool IsUpdating(const Obj& obj) { return obj.GetUpdateId() != INVALID_ID; }
    // The team's commands by number.
    static std::vector<int> Commands(const Team& team)
    {
        std::vector<int> numbers;
        for (const AI::AICommand& command : team.GetAI()->GetCommands())
            numbers.push_back(command.m_num);
        return numbers;
    }
    static int CurrentCommand(const Team& team)
    {
        const AI& ai = *team.GetAI();
        // The current index means nothing for an empty list, so that case answers -1, which is no
        // command number the tests look for.
        return ai.GetCommands().empty() ? -1 : ai.GetCommands()[size_t(ai.GetCurCommand())].m_num;
    }
};

// The live world's loader of saved objects: the element's prototype made and read.
struct ObjectLoader : IObjectLoader {
    ObjId LoadObject(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override
    {
        const PrototypeManager* prototypes = GetPrototypeManager();
        // Created without a name or a parent, then filled from the element. Build is left to the
        // caller, and the id is returned even when no object was found for it.
        const ObjId id = theObjects->CreateObject(prototypes->GetPrototypeIdByName(element->GetAttribute("Prototype")),
                                                  "", INVALID_ID, INVALID_ID);
        if (Obj* obj = theObjects->GetEntityByObjId(id))
            obj->LoadFromXml(file, element);
        return id;
    }
};

TEST_F(Teams, AgainstATeamVehicleKTakesTargetKModNAgainstAVehicleAllTakeItAndItsTeam)
{
    Team* ours = NewTeam();
    Team* theirs = NewTeam();
    std::vector<Vehicle*> mine, enemies;
    for (int i = 0; i < 3; ++i)
        mine.push_back(Join(*ours, float(10 * i), 0.0f));
    for (int i = 0; i < 2; ++i)
        enemies.push_back(Join(*theirs, float(10 * i), 100.0f));

    ours->AttackObject(theirs->GetId());
    // Three vehicles against two targets: 0 mod 2 = 0, 1 mod 2 = 1 and 2 mod 2 = 0, so the third
    // shares the first's target.
    const Vehicle* expected[] = {enemies[0], enemies[1], enemies[0]};
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(RoleOf(*mine[k]), nullptr);
        EXPECT_EQ(RoleOf(*mine[k])->target, expected[k]) << k;
        EXPECT_EQ(RoleOf(*mine[k])->team, theirs) << k;
    }
    EXPECT_EQ(CurrentCommand(*ours), 2) << "the attack command interrupts";

    Team* other = NewTeam();
    Join(*other, 0.0f, 50.0f);
    // The order names a single vehicle, yet the role is also given that vehicle's team.
    other->AttackObject(enemies[1]->GetId());
    EXPECT_EQ(RoleOf(*other->GetVehicle(0))->target, enemies[1]);
    EXPECT_EQ(RoleOf(*other->GetVehicle(0))->team, theirs) << "a vehicle's team is its parent";
    other->AttackObject(INVALID_ID);
    EXPECT_EQ(other->GetVehicle(0)->GetRole(), nullptr) << "no object: the roles go";
}

TEST_F(Teams, WithoutVehiclesATeamRemovesItselfAtItsNextUpdateOrPauses)
{
    Team* team = NewTeam();
    Vehicle* dying = Join(*team, 0.0f, 0.0f);
    GameEvent death;
    death.m_eventId = GE_OBJECT_DIE;
    death.m_sender = dying->GetId();
    // Only the event is sent; the vehicle itself is not killed. The team drops it at once but
    // stays alive until its own update, which then removes the team and its formation.
    team->ProcessEvent(death);
    EXPECT_EQ(team->GetNumVehicles(), 0);
    EXPECT_EQ(dying->GetParentId(), INVALID_ID);
    EXPECT_EQ(dying->GetFormationIndex(), -1);
    EXPECT_TRUE(team->IsAlive());
    team->Update(0.1f, 0);
    EXPECT_FALSE(team->IsAlive());
    EXPECT_FALSE(team->GetFormationObject()->IsAlive());

    Team* keeper = NewTeam("keeper");
    Vehicle* first = Join(*keeper, 0.0f, 0.0f);
    Vehicle* second = Join(*keeper, 30.0f, 0.0f);
    // The IsUpdating checks in these tests follow a call of this, so that update ids are read only
    // after the container has dealt with its pending changes.
    container->DeleteMarkedObjects();
    ASSERT_TRUE(IsUpdating(*keeper));
    ASSERT_TRUE(IsUpdating(*keeper->GetFormationObject()));
    Formation* formation = keeper->GetFormationObject();
    // The 20 comes from the keeper prototype's own DistBetweenVehicles.
    EXPECT_FLOAT_EQ(formation->GetDistBetweenVehicles(), 20.0f);
    first->Remove();
    container->DeleteMarkedObjects();
    EXPECT_EQ(keeper->GetNumVehicles(), 1) << "removed, it left the team before it went";
    EXPECT_EQ(formation->GetNumVehicles(), 1);
    // It joined second, with index 1, and moves down to close the gap.
    EXPECT_EQ(second->GetFormationIndex(), 0) << "renumbered";
    keeper->RemoveChild(second);
    container->DeleteMarkedObjects();
    EXPECT_TRUE(keeper->IsAlive());
    // The keeper prototype has RemoveWhenChildrenDead off, so losing its last vehicle stops the
    // updates of team and formation instead of removing them.
    EXPECT_FALSE(IsUpdating(*keeper));
    EXPECT_FALSE(IsUpdating(*formation));
    Join(*keeper, 0.0f, 0.0f);
    container->DeleteMarkedObjects();
    EXPECT_TRUE(IsUpdating(*keeper)) << "a vehicle that joins wakes it";
}

TEST_F(Teams, VehiclesByIndexAndDistances)
{
    testlog::Open();
    Team* team = NewTeam();
    // An empty team has no nearest vehicle and answers 1e10, a distance beyond any real one. A
    // null object gets the same answer further down, with an error in the log.
    EXPECT_FLOAT_EQ(team->GetDistToPhysicObj(NewVehicle("fighter", CVector(0, 0, 0))), 1e10f);
    std::vector<Vehicle*> vehicles;
    for (int i = 0; i < 5; ++i)
        vehicles.push_back(Join(*team, float(10 * i), 0.0f));
    for (const auto& [index, expected] : std::vector<std::pair<int, Vehicle*>>{
             {0, vehicles[0]}, {4, vehicles[4]}, {5, nullptr}, {-1, nullptr}})
        EXPECT_EQ(team->GetVehicle(index), expected) << index;
    // Measured to the nearest vehicle, not the centre: 45 - 40 = 5, where the centre at 20 would
    // give 25.
    EXPECT_FLOAT_EQ(team->GetDistToPhysicObj(NewVehicle("fighter", CVector(45, 0, 0))), 5.0f);
    const CVector center = team->GetCenter();
    EXPECT_FLOAT_EQ(center.x, 20.0f);
    const size_t mark = testlog::Mark();
    EXPECT_FLOAT_EQ(team->GetDistToPhysicObj(nullptr), 1e10f);
    EXPECT_NE(testlog::Since(mark).find("Error: NULL object passed to GetDistToPhysicObj of "), std::string::npos);
}

TEST_F(Teams, TenSearchingTeamsShareSixSearchStepsAFrame)
{
    Map map;
    map.Create(4.0f, 4.0f, 4096.0f, 4096.0f);
    Map::SetCurrent(&map);
    std::vector<Team*> teams;
    for (int i = 0; i < 10; ++i) {
        Team* team = NewTeam();
        Join(*team, 100.0f + float(i), 100.0f);
        // The target is far enough away that one search step cannot finish, which the last loop
        // relies on.
        team->SetDestination(CVector(4000.0f, 0.0f, 4000.0f));
        team->GetAI()->AIAction(team);
        EXPECT_EQ(Call("TeamAIOnStartSearch", *team).AsInt(), 1);
        ASSERT_TRUE(team->GetPath() && team->GetPath()->IsSearching());
        teams.push_back(team);
    }
    // The budget is a global counter shared by the teams. Nothing in this test resets it again, so
    // the ten calls below count as one frame.
    g_PathUpdatesThisFrame = 0;
    int advanced = 0;
    for (Team* team : teams) {
        // The result is 0 both for a team that searched and for one that got no turn; only the
        // expanded cells tell them apart, six teams with some and four with none.
        EXPECT_EQ(Call("TeamAIOnPathFind", *team).AsInt(), 0);
        advanced += team->GetPath()->GetExpandedCells() > 0 ? 1 : 0;
    }
    EXPECT_EQ(advanced, 6);
    EXPECT_EQ(g_PathUpdatesThisFrame, 6);
    for (Team* team : teams)
        EXPECT_TRUE(team->GetPath()->IsSearching()) << "the rest wait for a later frame";
}

TEST_F(Teams, TheFormationTakesTheSlowestCruisingSpeedAndRisesWhenItLeaves)
{
    Team* team = NewTeam();
    Vehicle* slow = Join(*team, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(slow->GetCruisingSpeed(), Team::kCruisingSpeed);
    // Set below the default, so the formation must take 8 as the smaller of the two speeds, and
    // the default again once this vehicle has left.
    slow->SetCruisingSpeed(8.0f);
    Join(*team, 30.0f, 0.0f);
    EXPECT_FLOAT_EQ(team->GetFormationObject()->GetLinearVelocity(), 8.0f);
    team->RemoveChild(slow);
    EXPECT_FLOAT_EQ(team->GetFormationObject()->GetLinearVelocity(), Team::kCruisingSpeed);
}

struct PlannerDouble : IAttackSidePlanner {
    // Notes who asked and fills one side, so a team with exactly one attack side shows that the
    // planner's result reached it.
    void Plan(Obj* team, AttackSides& sides) override
    {
        planned.push_back(team);
        sides[1] = {1.0f, 2.0f, 3.0f};
    }
    std::vector<Obj*> planned;
};

TEST_F(Teams, FarTargetsGatherTheTeamNearOnesArePlanned)
{
    PlannerDouble planner;
    GetObjServices().attackSidePlanner = &planner;
    GetObjServices().timeStep = 0.3f;
    Team* team = NewTeam();
    Vehicle* first = Join(*team, 0.0f, 0.0f);
    Vehicle* second = Join(*team, 10.0f, 0.0f);
    team->Think(0.1f);
    // 1 means there is nothing to order. The two orders below both return 0, so the planner's list
    // and the current command are what separate gathering from planning.
    EXPECT_EQ(Call("TeamAIOnAttackOrder", *team).AsInt(), 1) << "nobody attacks";

    Vehicle* target = NewVehicle("fighter", CVector(0.0f, 0.0f, 400.0f));
    first->StartAttack(target, nullptr);
    second->StartAttack(target, nullptr);
    EXPECT_EQ(Call("TeamAIOnAttackOrder", *team).AsInt(), 0);
    EXPECT_TRUE(planner.planned.empty());
    // The move may need a few thoughts to become the current command; the loop stops as soon as it
    // does.
    for (int i = 0; i < 3 && CurrentCommand(*team) != 1; ++i)
        team->Think(0.1f);
    ASSERT_EQ(CurrentCommand(*team), 1) << "a move toward the targets";
    const CVector goal = team->GetAI()->GetCommandParam(0).AsVector();
    EXPECT_FLOAT_EQ(goal.z, 400.0f);

    // The distance drops from 400 to 200, which is near enough for the planner. The limit lies
    // somewhere between the two.
    target->SetPosition(CVector(0.0f, 0.0f, 200.0f));
    EXPECT_EQ(Call("TeamAIOnAttackOrder", *team).AsInt(), 0);
    EXPECT_EQ(planner.planned, std::vector<Obj*>{team});
    EXPECT_EQ(team->GetAttackSides().size(), 1u);
}

TEST_F(Teams, StopHoldsEveryVehicleWhereItIsAndFreezingSwitchesThemOff)
{
    Team* team = NewTeam();
    Vehicle* vehicle = Join(*team, 12.0f, 34.0f);
    team->Stop();
    EXPECT_EQ(vehicle->GetMoveStatus(), 2);
    // Each vehicle is told to hold its own place: this one joined at z 34 and has that as its
    // destination.
    EXPECT_FLOAT_EQ(vehicle->GetDestination().z, 34.0f);
    EXPECT_EQ(Commands(*team), std::vector<int>{3});
    EXPECT_EQ(team->GetPath(), nullptr);
    EXPECT_EQ(team->GetFormationObject()->GetNumPathPoint(), -1);

    container->DeleteMarkedObjects();
    ASSERT_TRUE(IsUpdating(*vehicle));
    team->SetFrozen(true);
    container->DeleteMarkedObjects();
    EXPECT_FALSE(IsUpdating(*vehicle));
    EXPECT_TRUE(team->IsFrozen());
    team->SetDestination(CVector(1.0f, 0.0f, 1.0f));
    team->Update(0.1f, 0);
    // The frozen team still accepts the order, which replaces the stop command; only the thinking
    // in Update is left out.
    EXPECT_EQ(Commands(*team), std::vector<int>{1}) << "a frozen team does not think";
    team->SetFrozen(false);
    container->DeleteMarkedObjects();
    EXPECT_TRUE(IsUpdating(*vehicle));
}

// Belong 1 and 2 are enemies, 3 is neutral to both.
struct Relations : IRelationTable {
    // Equality is tested first, so 3 against itself is 4 and not neutral. Otherwise 1 against 3
    // gives 2, and 1 against 2 gives 1.
    int GetRelation(int a, int b) override { return a == b ? 4 : (a == 3 || b == 3 ? 2 : 1); }
    float GetTolerance(int a, int b) override { return float(GetRelation(a, b)); }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(Obj*, float) override {}
};

// At namespace level so that the lambda handed to the services can read it without a capture.
Obj* g_localPlayer = nullptr;

TEST_F(Teams, HidingHostileVehiclesFreezesTheTeamsOfTheLocalPlayersEnemies)
{
    Relations relations;
    GetObjServices().relations = &relations;
    g_localPlayer = NewVehicle("fighter", CVector(0, 0, 0));
    g_localPlayer->SetBelong(1);
    GetLiveWorldServices().localPlayer = [] { return g_localPlayer; };
    Team* hostile = NewTeam();
    Team* neutral = NewTeam();
    // The belong is set on the vehicle, not on the team, so the team's side has to follow from its
    // members.
    Join(*hostile, 10.0f, 0.0f)->SetBelong(2);
    Join(*neutral, 20.0f, 0.0f)->SetBelong(3);

    Team::ShowHostileTeams(false);
    EXPECT_TRUE(hostile->IsFrozen());
    EXPECT_FALSE(neutral->IsFrozen());
    Team::ShowHostileTeams(true);
    EXPECT_FALSE(hostile->IsFrozen());
    // Both services are cleared here because relations is a local of this test.
    GetLiveWorldServices().localPlayer = nullptr;
    GetObjServices().relations = nullptr;
}

TEST_F(Teams, ASavedTeamResumesItsRouteAtThePointItDroveTo)
{
    Map map;
    map.Create(4.0f, 4.0f, 512.0f, 512.0f);
    Map::SetCurrent(&map);
    Team* team = NewTeam();
    Vehicle* vehicle = Join(*team, 20.0f, 20.0f);
    team->SetDestination(CVector(400.0f, 0.0f, 20.0f));
    team->GetAI()->AIAction(team);
    ASSERT_EQ(Call("TeamAIOnStartSearch", *team).AsInt(), 1);
    // The counter is set back after each unfinished step; otherwise the shared limit of six would
    // stall the search. Any result other than 0 ends the loop.
    for (int frame = 0; frame < 100 && Call("TeamAIOnPathFind", *team).AsInt() == 0; ++frame)
        g_PathUpdatesThisFrame = 0;
    ASSERT_EQ(team->GetPath()->GetResult(), PATH_FOUND);
    Formation* formation = team->GetFormationObject();
    ASSERT_TRUE(formation->IsMovingAlongPath());
    for (int update = 0; update < 100 && formation->GetNumPathPoint() < 2; ++update) {
        formation->Update(1.0f, 0);
        // Nothing here simulates driving, so the vehicle is put where the formation is to keep up
        // with it.
        vehicle->SetPosition(formation->GetPosition());
    }
    const int reached = formation->GetNumPathPoint();
    // Stopping at point 2 makes resuming visible: a loaded team that began its route again would
    // not stand at this point.
    ASSERT_EQ(reached, 2);

    team->SetFrozen(true);
    auto document = test::NewDocument();
    auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Object");
    // Written by hand because the loader above picks the prototype from this attribute.
    element->SetAttribute("Prototype", "team");
    team->SaveToXml(document.get(), element.get());
    auto runtime = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Runtime");
    team->SaveRuntimeToXml(document.get(), runtime.get());
    EXPECT_STREQ(runtime->GetAttribute("Frozen"), "1");
    // The runtime state is a separate element and must be a child of the object before loading, or
    // the route and the frozen flag would not be read back.
    element->AppendChild(runtime.get());

    ObjectLoader loader;
    GetObjServices().objectLoader = &loader;
    const ObjId loadedId = loader.LoadObject(document.get(), element.get());
    GetObjServices().objectLoader = nullptr;
    auto* loaded = dynamic_cast<Team*>(container->GetEntityByObjId(loadedId));
    ASSERT_NE(loaded, nullptr);
    // The checks come after Build, once the loaded team has its path and formation again.
    loaded->Build();
    ASSERT_NE(loaded->GetPath(), nullptr);
    EXPECT_EQ(loaded->GetPath()->GetNumPoints(), team->GetPath()->GetNumPoints());
    EXPECT_EQ(loaded->GetFormationObject()->GetNumPathPoint(), reached);
    EXPECT_TRUE(loaded->IsFrozen());
    EXPECT_EQ(Commands(*loaded), Commands(*team));
}

}  // namespace
}  // namespace teamtest

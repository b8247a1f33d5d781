// Physic units on the paths double's external paths: standing without paths, the cycle of a
// path with its GE_TARGET_REACHED, one-point paths, the change of path, the path list with a
// missing path, freezing far from the player, death with and without the player's credit, and the
// saved state.
#include "WalkersWorldFixture.h"

#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/DamageInfo.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "support/AssertRecorder.h"

#include <cmath>
#include <set>

namespace physicunittest {
namespace {

using ai::PhysicUnit;

// Twenty updates make a second; the frame counts in the tests are to be read with that.
constexpr float kStep = 0.05f;
// The two numbers of a point are x and z: '10 0' stands for (10, 0, 0) with the height in the
// middle.
constexpr const char* kSquare = "<Path Name='square'><Point coord='10 0'/><Point coord='20 0'/>"
                                "<Point coord='20 10'/></Path>";
constexpr const char* kPoint = "<Path Name='point'><Point coord='5 5'/></Path>";
constexpr const char* kLine = "<Path Name='line'><Point coord='0 0'/><Point coord='4 0'/></Path>";

class PhysicUnits : public walkersworld::WalkersWorld {
protected:
    // The units pick paths at random, so the seed is fixed to give each test the same sequence.
    PhysicUnits() { tkx::SRand(7); }

    PhysicUnit* Unit(const char* paths, const CVector& at = CVector(0.0f, 0.0f, 0.0f))
    {
        auto* unit = Make<PhysicUnit>("unit", at);
        // An empty string skips SetPathsNames altogether, which is not the same as setting an
        // empty list; the test of the path list does that explicitly.
        if (*paths)
            unit->SetPathsNames(CStr(paths));
        return unit;
    }
    static void Run(PhysicUnit& unit, int frames)
    {
        // Updates the unit alone. The rest of the world stands still, so queued changes and
        // deletions wait until a test asks for them.
        for (int i = 0; i < frames; ++i)
            unit.Update(kStep, 0);
    }
    std::vector<ai::GameEvent> Reached() const
    {
        // Filters all events recorded so far and clears nothing, so a size of 1 means one report
        // since the test began.
        std::vector<ai::GameEvent> reached;
        for (const ai::GameEvent& event : game.events)
            if (event.m_eventId == ai::GE_TARGET_REACHED)
                reached.push_back(event);
        return reached;
    }
    int RagDolls() const
    {
        int count = 0;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>(container->GetAllObjects()))
            count += obj->IsKindOf(ai::RagDollObj::StaticClass()) ? 1 : 0;
        return count;
    }
    // Height is left out because the ground decides it, not the path.
    static float Horizontal(const CVector& a, const CVector& b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(PhysicUnits, WithoutPathsItNeverLeavesItsStand)
{
    PhysicUnit* unit = Unit("", CVector(3.0f, 0.0f, 4.0f));
    Run(*unit, 200);
    EXPECT_EQ(unit->GetWalkState(), PhysicUnit::WS_STAND);
    EXPECT_FLOAT_EQ(Horizontal(unit->GetPosition(), CVector(3.0f, 0.0f, 4.0f)), 0.0f);
}

TEST_F(PhysicUnits, WalksThePathTurningBeforeEachLegAndReportsItsEnd)
{
    SetPaths(kSquare);
    PhysicUnit* unit = Unit("square");
    ASSERT_EQ(unit->GetCurPathName(), CStr("square"));
    Run(*unit, 1);
    EXPECT_EQ(unit->GetWalkState(), PhysicUnit::WS_TURN) << "the first leg starts at once";
    std::set<uint32_t> visited;
    float highest = 0.0f;
    // Stops at the first report, or after 2000 frames, which are 100 seconds, if none comes.
    for (int i = 0; i < 2000 && Reached().empty(); ++i) {
        Run(*unit, 1);
        highest = std::max(highest, std::fabs(unit->GetPosition().y));
        if (unit->GetWalkState() == PhysicUnit::WS_WALK)
            EXPECT_LT(std::fabs(unit->GetDirection().y), 1e-4f);
        // A waypoint counts as visited if a frame ends within 0.01 of it. That works because a leg
        // ends on its waypoint and does not run past it within the frame.
        for (uint32_t w = 0; w < 3; ++w)
            if (Horizontal(unit->GetPosition(), (*unit->GetCurPath())[w]) < 0.01f)
                visited.insert(w);
    }
    EXPECT_EQ(visited, (std::set<uint32_t>{0, 1, 2}));
    EXPECT_LT(highest, 0.01f) << "on the ground";
    const std::vector<ai::GameEvent> reached = Reached();
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].m_param1.AsInt(), unit->GetId());
    EXPECT_EQ(reached[0].m_param2.AsString(), CStr("square"));
    // The end is reported when the last waypoint is reached: the index has already gone back to 0
    // and a change of path is due, but the unit first walks the leg back to waypoint 0 before it
    // stands.
    EXPECT_EQ(unit->GetCurWayPointNum(), 0u);
    EXPECT_TRUE(unit->MustChangePath());
    for (int i = 0; i < 2000 && unit->GetWalkState() != PhysicUnit::WS_STAND; ++i)
        Run(*unit, 1);
    EXPECT_EQ(unit->GetWalkState(), PhysicUnit::WS_STAND) << "back at waypoint 0 it stands";
    EXPECT_LT(Horizontal(unit->GetPosition(), CVector(10.0f, 0.0f, 0.0f)), 0.01f);
}

TEST_F(PhysicUnits, AOnePointPathIsWalkedOnceThenReWalkedInASecondAfterEveryStand)
{
    SetPaths(kPoint);
    PhysicUnit* unit = Unit("point");
    // The unit starts out standing, so without this first frame the loop below would end before it
    // had moved.
    Run(*unit, 1);
    for (int i = 0; i < 400 && unit->GetWalkState() != PhysicUnit::WS_STAND; ++i)
        Run(*unit, 1);
    ASSERT_EQ(unit->GetWalkState(), PhysicUnit::WS_STAND);
    EXPECT_LT(Horizontal(unit->GetPosition(), CVector(5.0f, 0.0f, 5.0f)), 0.01f);
    int moving = 0;
    int stands = 0;
    bool walked = false;
    for (int i = 0; i < 120; ++i) {
        const int before = unit->GetWalkState();
        Run(*unit, 1);
        moving += unit->GetWalkState() != PhysicUnit::WS_STAND ? 1 : 0;
        walked = walked || unit->GetWalkState() == PhysicUnit::WS_WALK;
        // Counts only the change from moving to standing, so a stand of many frames counts once.
        stands += before != PhysicUnit::WS_STAND && unit->GetWalkState() == PhysicUnit::WS_STAND ? 1 : 0;
    }
    EXPECT_TRUE(walked) << "a leg of no length needs no turn";
    EXPECT_GE(stands, 2) << "it stands again after each leg";
    // A second holds 20 frames, and one frame per leg is allowed for the step in which it ends:
    // two legs need at least 2 * (20 - 1) = 38 frames.
    EXPECT_GE(moving, 2 * (int(1.0f / kStep) - 1)) << "a leg of no length lasts a second";
    EXPECT_LT(Horizontal(unit->GetPosition(), CVector(5.0f, 0.0f, 5.0f)), 0.01f);
    EXPECT_EQ(unit->GetCurPathName(), CStr("point"));
}

TEST_F(PhysicUnits, AfterAStandTheNextPathAlwaysDiffers)
{
    SetPaths(std::string(kPoint) + kLine + "<Path Name='third'><Point coord='0 8'/></Path>");
    PhysicUnit* unit = Unit("point line third");
    int picks = 0;
    for (int i = 0; i < 6000; ++i) {
        const CStr before = unit->GetCurPathName();
        const bool mustChange = unit->MustChangePath();
        Run(*unit, 1);
        ASSERT_FALSE(unit->GetCurPathName().IsEmpty());
        // The flag dropping within one update marks the moment of a new pick. Only then are the
        // names compared, since between picks the name stays the same.
        if (mustChange && !unit->MustChangePath()) {
            ++picks;
            EXPECT_NE(unit->GetCurPathName(), before);
        }
    }
    // Guards against a loop without picks, in which the comparison above would never run.
    EXPECT_GE(picks, 5);
}

TEST_F(PhysicUnits, APathListWithAMissingPathKeepsAValidCurrentPathOrNone)
{
    SetPaths(kLine);
    int withoutPath = 0;
    // The pick among the names is random and includes the missing one, so several seeds are tried
    // to meet both outcomes. The check after the loop makes sure that the case without a path did
    // occur.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        tkx::SRand(seed);
        PhysicUnit* unit = Unit("line");
        EXPECT_FALSE(unit->SetPathsNames(CStr("line nowhere")));
        // The unknown name makes the call return false, but the valid one is kept, so the list
        // shrinks to 'line' and is not rejected as a whole.
        EXPECT_EQ(unit->GetPathsNames(), CStr("line"));
        if (const tkx::Vector<CVector>* current = unit->GetCurPath()) {
            EXPECT_EQ(unit->GetCurPathName(), CStr("line"));
            unit->SetWalkPath(CStr("line"));
            EXPECT_EQ(unit->GetCurPath(), current) << "the current path is the stored entry";
        } else {
            EXPECT_TRUE(unit->GetCurPathName().IsEmpty());
            ++withoutPath;
        }
        // The unit has to keep updating with no current path too; nothing is compared afterwards.
        Run(*unit, 100);
    }
    EXPECT_GT(withoutPath, 0) << "a pick of the missing name leaves no current path";
    PhysicUnit* unit = Unit("");
    EXPECT_TRUE(unit->SetPathsNames(CStr("")));
    tkx::AIParam names;
    ASSERT_TRUE(unit->GetPropertyByIndex(PhysicUnit::kPathsNamesProperty, names));
    EXPECT_EQ(names.AsString(), CStr(""));
}

TEST_F(PhysicUnits, FarFromThePlayerItFreezesMidLegAndResumesThere)
{
    SetPaths(kLine);
    ai::Vehicle* hauler = PlayerIn(CVector(64.0f, 5.0f, 64.0f));
    PhysicUnit* unit = Unit("line");
    // Three seconds take the unit through its turn and onto the leg, so that the freeze catches it
    // between two waypoints.
    Run(*unit, 60);
    ASSERT_EQ(unit->GetWalkState(), PhysicUnit::WS_WALK);
    const CVector stopped = unit->GetPosition();
    const float progress = unit->GetWalkProgress();
    hauler->SetPosition(CVector(500.0f, 5.0f, 64.0f));
    // Two seconds with the player's vehicle at x = 500: neither the progress nor the place may
    // change.
    Run(*unit, 40);
    EXPECT_FALSE(unit->MustWalk());
    EXPECT_FLOAT_EQ(unit->GetWalkProgress(), progress);
    EXPECT_FLOAT_EQ(Horizontal(unit->GetPosition(), stopped), 0.0f);
    hauler->SetPosition(CVector(64.0f, 5.0f, 64.0f));
    Run(*unit, 1);
    EXPECT_TRUE(unit->MustWalk());
    // The first step after the return adds 0.05 * 0.5 = 0.025 and no more, so the frozen time is
    // not made up for.
    EXPECT_NEAR(unit->GetWalkProgress(), progress + kStep * 0.5f, 1e-4f);
}

TEST_F(PhysicUnits, DeathMakesARagDollOnceAndCreditsOnlyThePlayersVehicle)
{
    struct Case {
        const char* name;
        bool byPlayer;
    };
    // The case without credit comes first, so a counter or statistic that lasts from one round to
    // the next still reads 0 before the player's kill and 1 after it.
    for (const Case& c : {Case{"another vehicle", false}, Case{"the player's vehicle", true}}) {
        SCOPED_TRACE(c.name);
        ai::Vehicle* hauler = PlayerIn(CVector(64.0f, 5.0f, 64.0f));
        ai::Vehicle* other = NewHauler();
        auto* player = static_cast<ai::Player*>(playerworld::LocalPlayer());
        const int money = player->GetMoney();
        PhysicUnit* unit = Unit("", CVector(60.0f, 0.0f, 60.0f));
        ai::DamageInfo damage;
        damage.source = c.byPlayer ? hauler->GetId() : other->GetId();
        // SetDead is not told who did it. The credit goes by the source of the damage taken
        // before, so this call has to come first.
        unit->TakeDamage(damage);
        unit->SetHit(CVector(58.0f, 1.0f, 60.0f), 5.0f);
        unit->SetDead(false);
        EXPECT_EQ(unit->GetUnitState(), 0) << "dead 0 on a living unit does nothing";
        unit->SetDead(true);
        // The second call has to be without effect: a repeated death would show as a second rag
        // doll or a counter of 2.
        unit->SetDead(true);
        EXPECT_EQ(unit->GetUnitState(), 1);
        EXPECT_EQ(player->GetPerks().GetCounter(5), c.byPlayer ? 1 : 0);
        EXPECT_EQ(player->GetMoney() - money, 0) << "MoneyForKilling is 0 without perks";
        // No level is loaded: the level's name is empty.
        auto* statistic = ai::g_StatisticManager->GetStatistic<ai::IntStatistic>(CStr("PeoplesKilled"));
        ASSERT_NE(statistic, nullptr);
        EXPECT_EQ(statistic->GetValue().AsInt(), c.byPlayer ? 1 : 0);
        EXPECT_EQ(RagDolls(), 1);
        // The id is copied while the unit exists; after the deletion the pointer may no longer be
        // read.
        const ai::ObjId unitId = unit->GetId();
        container->DeleteMarkedObjects();
        EXPECT_EQ(container->GetEntityByObjId(unitId), nullptr);
        // Clears the rag doll and both vehicles, so the next round counts from nothing and makes
        // its own player vehicle.
        container->Clear(true);
    }
}

TEST_F(PhysicUnits, ADeathInACollisionPassMakesItsRagDollOnceThePassIsOver)
{
    PlayerIn(CVector(64.0f, 5.0f, 64.0f));
    PhysicUnit* unit = Unit("", CVector(60.0f, 0.0f, 60.0f));
    test::AssertRecorder asserts;
    // A pass over two touching spheres whose one pair kills the unit twice, as a run-over does.
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    // Both spheres lie at the origin and overlap, so the callback runs for exactly one pair.
    dCreateSphere(space, 1.0);
    dCreateSphere(space, 1.0);
    // The callback is a plain function pointer and the lambda cannot capture anything, so the unit
    // travels through the data argument.
    phys::SpaceCollide(space, unit, [](void* data, dGeomID, dGeomID) {
        static_cast<PhysicUnit*>(data)->SetDead(true);
        static_cast<PhysicUnit*>(data)->SetDead(true);
    });
    phys::SpaceDestroy(space);
    EXPECT_EQ(unit->GetUnitState(), 0) << "alive until the pass is over";
    EXPECT_EQ(RagDolls(), 0);
    // During the pass a death is only noted. The unit changes state and gets its rag doll here,
    // once, although it was asked to die twice.
    container->ApplyPendingChanges();
    EXPECT_EQ(unit->GetUnitState(), 1);
    EXPECT_EQ(RagDolls(), 1);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(asserts.texts().empty()) << asserts.texts().front();
}

TEST_F(PhysicUnits, TheSavedStateComesBackAndAWayPointPastTheEndStartsAgain)
{
    SetPaths(kSquare);
    PhysicUnit* unit = Unit("square");
    // Six and a half seconds bring the unit to a state that differs from a new one, so that the
    // comparison below has something to tell apart.
    Run(*unit, 130);
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    unit->SaveRuntimeToXml(document.get(), runtime.get());
    PhysicUnit* loaded = Unit("square");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(loaded->GetCurPathName(), unit->GetCurPathName());
    EXPECT_EQ(loaded->GetCurWayPointNum(), unit->GetCurWayPointNum());
    EXPECT_EQ(loaded->GetWalkState(), unit->GetWalkState());
    // The state passes through text, so the numbers are compared with a tolerance for the
    // rounding.
    EXPECT_NEAR(loaded->GetWalkProgress(), unit->GetWalkProgress(), 1e-3f);
    EXPECT_NEAR(Horizontal(loaded->GetPrevWayPoint(), unit->GetPrevWayPoint()), 0.0f, 1e-3f);

    // The path has the waypoints 0 to 2, so 7 is past its end and loading goes back to 0. The
    // frames run afterwards index the path with the corrected number.
    runtime->SetAttribute("CurWayPointNum", "7");
    PhysicUnit* past = Unit("square");
    past->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(past->GetCurWayPointNum(), 0u);
    Run(*past, 50);
}

}  // namespace
}  // namespace physicunittest

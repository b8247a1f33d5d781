// The invincible boss: its guards in the location, the fade after a damage attempt and the
// return at a spawn point, the path once the last guard breaks, the guards found again after a
// load, its script lines and the faults it survives (a wrong phase, a path too short to follow).
#include "BossWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/VehicleRoleBossToxo.h"
#include "support/AssertRecorder.h"
#include "support/ConsolePrints.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <string>
#include <vector>

namespace bosstoxotest {
namespace {

using ai::VehicleRoleBossToxo;
using namespace ai;

const CVector kBossAt(200.0f, 5.0f, 200.0f);
const CVector kTargetAt(200.0f, 5.0f, 230.0f);

// Spawn points: two far from the boss and its target, one beside the boss; the move path a
// square around the boss's place; a path of one point.
constexpr const char* kPaths =
    "<Path Name='spawns'><Point coord='300 300'/><Point coord='100 100'/><Point coord='205 200'/></Path>"
    "<Path Name='oneFar'><Point coord='300 300'/><Point coord='205 200'/></Path>"
    "<Path Name='loop'><Point coord='150 150'/><Point coord='250 150'/><Point coord='250 250'/>"
    "  <Point coord='150 250'/></Path>"
    "<Path Name='dot'><Point coord='150 150'/></Path>";

std::string ToxoItem(const char* name, const char* spawns, const char* path)
{
    return std::string("<Item Class='VehicleRoleBossToxo' Name='") + name + "' ExternalPathForSpawnPoints='" + spawns +
           "' ExternalPathForMoveAlong='" + path + "' BreakableLocation='post' FadeTimeWhenHit='1'/>" +
           vehicleworld::VehicleItem(std::string(name) + "Boss",
                                     vehicleworld::kHaulerEngine + " AllowedRoles='" + name + "'",
                                     vehicleworld::kHaulerParts, 4, roleworld::kFighterSlots);
}

// A runtime element of its own document.
struct Runtime {
    test::XmlHeld<tkx::cmn::XmlFile> file = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> node = ai::NewElement(file.get(), "Runtime");
};

class ToxoRole : public bossworld::BossWorld {
protected:
    ToxoRole()
    {
        log = LoadFighters(kBossItems + ToxoItem("toxo", "spawns", "loop") + ToxoItem("lonely", "oneFar", "loop") +
                           ToxoItem("stuck", "spawns", "dot"));
        SetPaths(kPaths);
        GuardPost("post", CVector(100.0f, 0.0f, 300.0f));
        guards = {Guard(CVector(105.0f, 0.0f, 300.0f)), Guard(CVector(100.0f, 0.0f, 290.0f))};
        Guard(CVector(140.0f, 0.0f, 300.0f));
        target = Fighter(kTargetAt, 2);
        bossworld::PlayerVehicle() = target;
        tkx::SRand(7);
        clock.Advance(100);
    }

    VehicleRoleBossToxo* Start(const char* prototype = "toxoBoss")
    {
        VehicleRoleBossToxo* role = Boss<VehicleRoleBossToxo>(prototype, kBossAt, target);
        EXPECT_NE(role, nullptr);
        Deliver();
        role->Update(0.1f);
        Deliver();
        return role;
    }
    // An attempt to damage the boss from the source, heard by the role.
    void Attempt(ObjId source)
    {
        tkx::AIParam from;
        from.SetId(source);
        boss->SendEvent(GE_DAMAGE_ATTEMPT, 0.0f, from, tkx::AIParam());
        Deliver();
    }
    void Break(BreakableObject* guard)
    {
        guard->SetState(BS_DESTROYED);
        Deliver();
    }
    void Run(VehicleRoleBossToxo* role, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            clock.Advance(100);
            role->Update(0.1f);
        }
    }

    std::string log;
    std::vector<BreakableObject*> guards;
    Vehicle* target = nullptr;
};

TEST_F(ToxoRole, TheGuardsInTheLocationMakeItInvincibleAndAnAttemptFadesItToASpawnPoint)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    VehicleRoleBossToxo* role = Start();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->GetGuards(), (tkx::Vector<ObjId>{guards[0]->GetId(), guards[1]->GetId()}));
    EXPECT_EQ(role->GetPhase(), TOXO_INVINCIBLE);
    EXPECT_TRUE(role->IsSubscribed());
    EXPECT_TRUE(boss->GetGodMode());
    EXPECT_TRUE(boss->GetKeepRole());

    Attempt(target->GetId());
    EXPECT_EQ(role->GetPhase(), TOXO_FADING);
    EXPECT_FLOAT_EQ(role->GetFadeTimeout(), 1.0f);
    const CVector back = role->GetNewPosition();
    EXPECT_TRUE((back.x == 300.0f && back.z == 300.0f) || (back.x == 100.0f && back.z == 100.0f))
        << back.x << " " << back.z << ": a spawn point 40 or more from the boss and its target";
    Run(role, 0.5f);
    EXPECT_EQ(role->GetPhase(), TOXO_FADING);
    EXPECT_NEAR(boss->GetPosition().x, kBossAt.x, 0.01f);
    Run(role, 0.6f);
    EXPECT_EQ(role->GetPhase(), TOXO_INVINCIBLE);
    EXPECT_NEAR(boss->GetPosition().x, back.x, 0.01f);
    EXPECT_NEAR(boss->GetPosition().z, back.z, 0.01f);
}

// In phase 2 or 3, or without a source, an attempt changes nothing.
TEST_F(ToxoRole, AnAttemptOutsidePhaseOneOrWithoutASourceDoesNothing)
{
    VehicleRoleBossToxo* role = Start();
    Attempt(INVALID_ID);
    EXPECT_EQ(role->GetPhase(), TOXO_INVINCIBLE);
    Attempt(target->GetId());
    Run(role, 0.3f);
    const float left = role->GetFadeTimeout();
    Attempt(target->GetId());
    EXPECT_EQ(role->GetPhase(), TOXO_FADING);
    EXPECT_FLOAT_EQ(role->GetFadeTimeout(), left);
    role->SetPhase(TOXO_VULNERABLE);
    Attempt(target->GetId());
    EXPECT_EQ(role->GetPhase(), TOXO_VULNERABLE);
}

// One spawn point far enough: the boss stays where it is the first time, and later comes back
// where it last came back.
TEST_F(ToxoRole, WithOneFarSpawnPointItStaysOrReturnsToItsLastPlace)
{
    VehicleRoleBossToxo* role = Start("lonelyBoss");
    Attempt(target->GetId());
    EXPECT_EQ(role->GetNewPosition().LengthSq(), 0.0f);
    Run(role, 1.2f);
    EXPECT_EQ(role->GetPhase(), TOXO_INVINCIBLE);
    EXPECT_NEAR(boss->GetPosition().x, kBossAt.x, 0.01f);

    const CVector before(120.0f, 0.0f, 80.0f);
    Runtime runtime;
    ai::WriteVectorAttribute(runtime.node.get(), "NewPosition", before);
    runtime.node->SetAttribute("ToxoPhase", "1");
    role->LoadRuntimeFromXml(runtime.file.get(), runtime.node.get());
    Attempt(target->GetId());
    Run(role, 1.2f);
    EXPECT_NEAR(boss->GetPosition().x, before.x, 0.01f);
    EXPECT_NEAR(boss->GetPosition().z, before.z, 0.01f);
}

TEST_F(ToxoRole, TheLastGuardBrokenDuringTheFadeMakesItVulnerableAtTheFadesEnd)
{
    VehicleRoleBossToxo* role = Start();
    Break(guards[0]);
    EXPECT_EQ(role->GetPhase(), TOXO_INVINCIBLE);
    Attempt(target->GetId());
    Break(guards[1]);
    EXPECT_TRUE(role->GetGuards().empty());
    EXPECT_EQ(role->GetPhase(), TOXO_FADING);
    Run(role, 1.2f);
    EXPECT_EQ(role->GetPhase(), TOXO_VULNERABLE);
    EXPECT_FALSE(boss->GetGodMode());
    EXPECT_GE(role->GetPathFollower().GetPathNextPoint(), 0);
}

TEST_F(ToxoRole, TheLastGuardBrokenInPhaseOneSendsItAroundTheLoopingPath)
{
    VehicleRoleBossToxo* role = Start();
    Break(guards[0]);
    Break(guards[1]);
    EXPECT_EQ(role->GetPhase(), TOXO_VULNERABLE);
    EXPECT_FALSE(boss->GetGodMode());
    const BossPathFollower& path = role->GetPathFollower();
    // Every corner is as near as the first, (150, 150); the next, (250, 150), lies behind the
    // boss, which faces +z, so it goes the other way round, toward (150, 250).
    EXPECT_EQ(path.GetPathPointIndex(), 0);
    EXPECT_EQ(path.GetPathPointDir(), -1);
    EXPECT_EQ(path.GetPathNextPoint(), 3);
    const CVector start = path.GetDestination();
    EXPECT_FLOAT_EQ(start.x, 150.0f);
    EXPECT_FLOAT_EQ(start.z, 200.0f);
    Run(role, 1.0f);
    EXPECT_GT(path.GetDestination().z, start.z) << "the point moves on toward (150, 250)";
    EXPECT_EQ(boss->GetDestination().z, path.GetDestination().z);
}

// A saved boss finds its guards again in the location; a guard broken before the save is gone.
TEST_F(ToxoRole, AfterALoadTheGuardsAreThoseStandingInTheLocation)
{
    VehicleRoleBossToxo* role = Start();
    Break(guards[0]);
    Runtime runtime;
    role->SaveRuntimeToXml(runtime.file.get(), runtime.node.get());
    auto* loaded = New<VehicleRoleBossToxo>("toxo");
    loaded->LoadRuntimeFromXml(runtime.file.get(), runtime.node.get());
    loaded->Build();
    EXPECT_EQ(loaded->GetGuards(), tkx::Vector<ObjId>{guards[1]->GetId()});
    EXPECT_EQ(loaded->GetPhase(), TOXO_INVINCIBLE);
    EXPECT_TRUE(loaded->IsSubscribed());
}

TEST_F(ToxoRole, LogIdsPrintsTheStandingGuards)
{
    VehicleRoleBossToxo* role = Start();
    test::ConsolePrints prints;
    role->LogIds();
    Break(guards[0]);
    Break(guards[1]);
    role->LogIds();
    // The console's dump drops the blank that ends each line.
    const std::vector<std::string> lines = prints.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2],
              "LogIds: " + std::to_string(guards[0]->GetId()) + " " + std::to_string(guards[1]->GetId()));
    EXPECT_EQ(lines.back(), "LogIds:");
}

TEST_F(ToxoRole, AWrongPhaseLogsAndAssertsAndDoesNothingElse)
{
    VehicleRoleBossToxo* role = Start();
    role->SetPhase(7);
    const size_t mark = testlog::Mark();
    test::AssertRecorder asserts;
    role->Update(0.1f);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    EXPECT_NE(testlog::Since(mark).find("[ERROR] Wrong phase: 7"), std::string::npos);
    EXPECT_EQ(role->GetPhase(), 7);
}

// A move path of one point: the assertion, then the boss holds its place and keeps firing.
TEST_F(ToxoRole, APathTooShortAssertsAndTheBossHoldsItsPlace)
{
    VehicleRoleBossToxo* role = Start("stuckBoss");
    {
        test::AssertRecorder asserts;
        Break(guards[0]);
        Break(guards[1]);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{"m_pathPoints->size() > 1"});
    }
    EXPECT_EQ(role->GetPhase(), TOXO_VULNERABLE);
    Run(role, 1.0f);
    EXPECT_EQ((role->GetPathFollower().GetDestination() - boss->GetPosition()).LengthSq(), 0.0f);
    EXPECT_EQ((boss->GetDestination() - boss->GetPosition()).LengthSq(), 0.0f);
}

TEST_F(ToxoRole, MakeInvincibleWorksFromAnyPhase)
{
    VehicleRoleBossToxo* role = Start();
    role->SetPhase(TOXO_VULNERABLE);
    EXPECT_FALSE(boss->GetGodMode());
    boss->SetKeepRole(false);
    role->MakeInvincible();
    EXPECT_EQ(role->GetPhase(), TOXO_INVINCIBLE);
    EXPECT_TRUE(boss->GetGodMode());
    EXPECT_TRUE(boss->GetKeepRole());
}

// The role object and its phase outlive RemoveRole and come back with the next attack.
TEST_F(ToxoRole, TheRoleAndItsPhaseOutliveRemoveRole)
{
    VehicleRoleBossToxo* role = Start();
    Attempt(target->GetId());
    boss->RemoveRole();
    boss->StartAttack(target, nullptr);
    EXPECT_EQ(boss->GetRole(), role);
    EXPECT_EQ(role->GetPhase(), TOXO_FADING);
}

}  // namespace
}  // namespace bosstoxotest

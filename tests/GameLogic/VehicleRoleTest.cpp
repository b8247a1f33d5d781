// Vehicle roles: the frame's destination from the tactic and the bursts at the target, the end of
// the attack when the target goes, a stored vehicle left alone, the role and its tactic kept for
// the same target and team, the saved links and tactic, and the refused creation and cloning.
#include "RoleWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "support/AssertRecorder.h"
#include "support/FixedStepClock.h"
#include "support/XmlTestUtil.h"

#include <string>

namespace vehicleroletest {
namespace {

using ai::Vehicle;
using roleworld::TestChaseRole;

// The one gun of these tests, mounted under its name mg. Its FiringRange of 80 leaves room for the
// target, which the fixture puts 30 in front of the barrel.
constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' Mass='10' Durability='100' ResourceType='SMALL_GUN' "
    "  FiringRate='600' FiringRange='80' ChargeSize='500' TurningSpeed='360' LowStop='-20' HighStop='20'/>";

// Two fighters of different belongs, the first one armed. Nothing attacks until a test calls
// StartAttack, so a test can still change either vehicle before the role exists.
class VehicleRoles : public roleworld::RoleWorld {
protected:
    VehicleRoles()
    {
        log = LoadFighters(kGuns);
        attacker = Fighter(CVector(64.0f, 5.0f, 64.0f), 1);
        mg = Mount(*attacker, "mg");
        // The gun has to be mounted first, because the target is placed from its fire point: 30
        // along the fire direction and 1.5 down. The gun thus bears on the target without the
        // attacker having to turn.
        target = Fighter(mg->GetFirePoint() + mg->GetFireDirection() * 30.0f - CVector(0.0f, 1.5f, 0.0f), 2);
    }
    // Frames of the vehicle's update, the kernel timer advanced with them.
    void Run(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            // The timer moves by 100 before the update gets its 0.1 s, so code that reads the
            // timer and code that sums the elapsed time agree on the length of a frame.
            clock.Advance(100);
            attacker->Update(0.1f, 0);
        }
    }

    // What loading reported. It is kept so that a test body can check it for errors.
    std::string log;
    Vehicle* attacker = nullptr;
    Vehicle* target = nullptr;
    gunworld::Launcher* mg = nullptr;
    gunworld::PlayerStatistics player;
    test::FixedStepClock clock;
};

TEST_F(VehicleRoles, TheVehicleDrivesToItsTacticsPointAndFiresInBursts)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    attacker->StartAttack(target, nullptr);
    TestChaseRole* role = RoleOf(*attacker);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->GetVehicleId(), attacker->GetId());
    EXPECT_EQ(role->GetTargetId(), target->GetId());
    EXPECT_EQ(role->GetTargetTeamId(), ai::INVALID_ID);
    // StartAttack only asks for a tactic. The tactic itself is made by a later update, which
    // clears this flag.
    EXPECT_TRUE(role->IsChaseTacticsNeeded());
    // The point is set before the first frame, so the tactic made in that frame already drives
    // towards it.
    role->goal = CVector(90.0f, 5.0f, 70.0f);
    Run(12);
    EXPECT_EQ(role->tacticsMade, 1);
    EXPECT_EQ(role->inits, 1);
    EXPECT_FALSE(role->IsChaseTacticsNeeded());
    // Twelve frames of 0.1 s give 1.2, so the frame that makes the tactic counts towards its time
    // as well.
    EXPECT_NEAR(role->GetChaseTactics()->GetChaseTime(), 1.2f, 1e-4f);
    EXPECT_EQ(attacker->GetMoveStatus(), 2);
    // Only x and z are compared; the height of the destination is left open.
    EXPECT_FLOAT_EQ(attacker->GetDestination().x, role->goal.x);
    EXPECT_FLOAT_EQ(attacker->GetDestination().z, role->goal.z);
    EXPECT_EQ(attacker->GetAttackStatus(), 1);
    EXPECT_TRUE(attacker->IsBurstFiring());
    EXPECT_TRUE(mg->IsFiring());
    EXPECT_FALSE(mg->barrels.empty());
}

TEST_F(VehicleRoles, ADeadTargetStopsTheVehicleAndItsGunsInTheSameFrame)
{
    attacker->StartAttack(target, nullptr);
    Run(12);
    // Without this the later check that the gun is silent would also pass for a gun that had never
    // fired.
    ASSERT_TRUE(mg->IsFiring());
    target->Kill();
    TestChaseRole* role = RoleOf(*attacker);
    // The role is updated directly, with no vehicle update in between, so the stop has to come
    // from this one call.
    EXPECT_FALSE(role->Update(0.1f));
    EXPECT_EQ(attacker->GetMoveStatus(), 0);
    EXPECT_EQ(attacker->GetAttackStatus(), 0);
    EXPECT_FALSE(mg->IsFiring());
    // The shot count is taken after the stop. Five more frames must leave it unchanged, which
    // shows that no burst is still running.
    const size_t shots = mg->barrels.size();
    Run(5);
    EXPECT_FALSE(role->Update(0.1f));
    EXPECT_EQ(mg->barrels.size(), shots);
    // The end of the attack does not take the role off the vehicle; it stays and keeps answering
    // false.
    EXPECT_EQ(attacker->GetRole(), role);
}

TEST_F(VehicleRoles, AFriendOrAStoredTargetEndsTheAttack)
{
    attacker->StartAttack(target, nullptr);
    // Belong 1 is the attacker's own, so the target becomes a friend in the middle of the attack.
    target->SetBelong(1);
    EXPECT_FALSE(RoleOf(*attacker)->Update(0.1f));
    EXPECT_EQ(attacker->GetAttackStatus(), 0);
    target->SetBelong(2);
    // A false answer is not final: once the target is an enemy again, the same role resumes.
    EXPECT_TRUE(RoleOf(*attacker)->Update(0.1f));
    target->SetParentRepository(attacker->GetGroundRepository());
    EXPECT_FALSE(RoleOf(*attacker)->Update(0.1f));
    // The link to the repository is undone before the fixture takes the two vehicles down.
    target->SetParentRepository(nullptr);
}

TEST_F(VehicleRoles, AStoredVehicleNeitherStopsNorMovesNorFires)
{
    attacker->StartAttack(target, nullptr);
    TestChaseRole* role = RoleOf(*attacker);
    role->goal = CVector(90.0f, 5.0f, 70.0f);
    attacker->SetParentRepository(target->GetGroundRepository());
    // A move status of 1 makes a stop visible, since stopping would set it to 0. With the target
    // killed below, a vehicle that is not stored would be stopped here.
    attacker->SetMoveStatus(1);
    target->Kill();
    EXPECT_FALSE(role->Update(0.1f));
    EXPECT_EQ(attacker->GetMoveStatus(), 1);
    EXPECT_EQ(attacker->GetAttackStatus(), 1);
    // The role returns before it makes a tactic, although StartAttack had asked for one.
    EXPECT_EQ(role->tacticsMade, 0);
    EXPECT_TRUE(mg->barrels.empty());
    attacker->SetParentRepository(nullptr);
}

TEST_F(VehicleRoles, TheSameTargetAndTeamKeepTheRoleAndItsTactic)
{
    // The team is given as an object too; the role keeps its id.
    Vehicle* team = Fighter(CVector(20.0f, 5.0f, 20.0f), 2);
    attacker->StartAttack(target, team);
    Run(3);
    TestChaseRole* role = RoleOf(*attacker);
    const ai::ChaseTactics* tactic = role->GetChaseTactics();
    attacker->StartAttack(target, team);
    Run(2);
    EXPECT_EQ(RoleOf(*attacker), role);
    EXPECT_EQ(role->GetChaseTactics(), tactic);
    // Three frames before the second StartAttack and two after it make 0.5. A tactic made anew
    // would show only 0.2.
    EXPECT_NEAR(tactic->GetChaseTime(), 0.5f, 1e-4f);
    attacker->StartAttack(target, nullptr);
    EXPECT_NE(RoleOf(*attacker), role);
    // The replaced role can still be read here because removal has only marked it so far.
    EXPECT_TRUE(role->GetFlags() & ai::OF_REMOVED);
}

// A new target drops the tactic; none leaves the role without one and the flag as it was.
TEST_F(VehicleRoles, ANewTargetMakesAFreshTactic)
{
    attacker->StartAttack(target, nullptr);
    Run(1);
    TestChaseRole* role = RoleOf(*attacker);
    role->SetTarget(nullptr);
    EXPECT_EQ(role->GetChaseTactics(), nullptr);
    // The first frame had cleared the flag, and a null target does not raise it again, so there is
    // nothing to make a tactic for.
    EXPECT_FALSE(role->IsChaseTacticsNeeded());
    role->SetTarget(target);
    EXPECT_TRUE(role->IsChaseTacticsNeeded());
    Run(1);
    EXPECT_EQ(role->tacticsMade, 2);
    // Each of the two tactics was initialised once.
    EXPECT_EQ(role->inits, 2);
}

TEST_F(VehicleRoles, TheLinksAndTheTacticAreSavedAndRead)
{
    Vehicle* team = Fighter(CVector(20.0f, 5.0f, 20.0f), 2);
    attacker->StartAttack(target, team);
    Run(2);
    TestChaseRole* role = RoleOf(*attacker);
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    role->SaveRuntimeToXml(document.get(), runtime.get());
    const auto attributes = test::AttributesOf(runtime.get());
    EXPECT_EQ(attributes.at("VehicleId"), std::to_string(attacker->GetId()));
    EXPECT_EQ(attributes.at("TargetPhysicObj"), std::to_string(target->GetId()));
    EXPECT_EQ(attributes.at("TargetTeam"), std::to_string(team->GetId()));
    // The flag is written only while a tactic is still wanted; after two frames it has been
    // cleared.
    EXPECT_EQ(attributes.count("NeedCreateChaseTactics"), 0u);
    ref_ptr<tkx::cmn::XmlNode> tactic = ai::FirstChildElement(document.get(), runtime.get(), "ChaseTactics");
    // The whole map is compared, so an additional attribute would fail as well. Two frames of 0.1
    // s are written as 0.200, with three decimals.
    EXPECT_EQ(test::AttributesOf(tactic.get()),
              (std::map<std::string, std::string>{{"ChaseTime", "0.200"},
                                                  {"ChaserId", std::to_string(attacker->GetId())},
                                                  {"TargetId", std::to_string(target->GetId())}}));

    // Read into a fresh role: the tactic is made at once, initialised by the build step.
    auto* loaded = New<TestChaseRole>("chaser");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    ASSERT_NE(loaded->GetChaseTactics(), nullptr);
    // Reading restores the tactic's values but does not initialise it; that waits for Build, when
    // the count goes to 1.
    EXPECT_EQ(loaded->inits, 0);
    EXPECT_FLOAT_EQ(loaded->GetChaseTactics()->GetChaseTime(), 0.2f);
    EXPECT_EQ(loaded->GetChaseTactics()->GetChaserId(), attacker->GetId());
    loaded->Build();
    EXPECT_EQ(loaded->inits, 1);
    EXPECT_EQ(loaded->GetTargetTeamId(), team->GetId());
}

TEST_F(VehicleRoles, ASavedRoleWithoutTeamOrTacticReadsMinusOneAndMakesItsTacticAtTheFirstUpdate)
{
    test::XmlHeld<tkx::cmn::XmlFile> parsed = test::ParseDocument(
        "<Runtime VehicleId='" + std::to_string(attacker->GetId()) + "' TargetPhysicObj='" +
        std::to_string(target->GetId()) + "' NeedCreateChaseTactics='yes'/>");
    // FirstChild fills a node that the caller supplies, so an empty one is created to receive the
    // Runtime element.
    ref_ptr<tkx::cmn::XmlNode> runtime(parsed.get()->CreateNode(tkx::cmn::XML_EMPTY));
    parsed.get()->FirstChild(runtime.get(), "Runtime");
    auto* role = New<TestChaseRole>("chaser");
    role->LoadRuntimeFromXml(parsed.get(), runtime.get());
    EXPECT_EQ(role->GetTargetTeamId(), ai::INVALID_ID);
    EXPECT_EQ(role->GetVehicleId(), attacker->GetId());
    EXPECT_TRUE(role->IsChaseTacticsNeeded());
    EXPECT_EQ(role->GetChaseTactics(), nullptr);
    // With the flag read as yes and no tactic element, this single update both makes the tactic
    // and initialises it.
    EXPECT_TRUE(role->Update(0.1f));
    EXPECT_EQ(role->tacticsMade, 1);
    EXPECT_EQ(role->inits, 1);
}

TEST_F(VehicleRoles, RolesAreNeitherCreatedByNameNorCloned)
{
    // The recorder has to exist before the two calls, as it collects the assertion texts they
    // raise. Both calls also answer null.
    test::AssertRecorder asserts;
    EXPECT_EQ(ai::VehicleRole::StaticClass()->CreateObject(), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be created directly\"");
    auto* role = New<TestChaseRole>("chaser");
    EXPECT_EQ(role->Clone(), nullptr);
    EXPECT_EQ(asserts.texts().back(), "!\"Object cannot be cloned\"");
}

}  // namespace
}  // namespace vehicleroletest

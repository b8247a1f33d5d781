// The ramming boss: its nearest path and the player's reduced damage, the look for its target every
// 2 s, the wait and the turn, the ram with its aim point turned at a limited rate and its two ends,
// the stuck time after the landscape, its prototype's limits, its save and the faults it survives
// (no paths, a path too short, no player vehicle).
#include "BossWorldFixture.h"

#include "Core/Kernel.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/VehicleRoleBossBull.h"
#include "support/AssertRecorder.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>
#include <vector>

namespace bossbulltest {
namespace {

using ai::VehicleRoleBossBull;
using namespace ai;

// The boss stands in the middle of the square of "near" and 200 short of the target on z, so the
// target is beyond the 100 under which it never rams.
const CVector kBossAt(200.0f, 5.0f, 200.0f);

// Two paths: "near" around (200, 200), "far" around (700, 700); "dot" of one point.
constexpr const char* kPaths =
    "<Path Name='far'><Point coord='650 650'/><Point coord='750 650'/><Point "
    "coord='750 750'/></Path>"
    "<Path Name='near'><Point coord='150 150'/><Point coord='250 150'/><Point "
    "coord='250 250'/>"
    "  <Point coord='150 250'/></Path>"
    "<Path Name='dot'><Point coord='150 150'/></Path>";

// Makes two items: the role's record under the name itself and a vehicle named with "Boss" added,
// allowed that one role. So "bull" is looked up with Record("bull") and started with
// Start("bullBoss"). The radius of 2.5 is the one the touching case relies on.
std::string BullItem(const char* name, const std::string& keys)
{
    return std::string("<Item Class='VehicleRoleBossBull' Name='") + name + "' " + keys + "/>" +
           vehicleworld::VehicleItem(
               std::string(name) + "Boss",
               vehicleworld::kHaulerEngine + " IntersectionRadius='2.5' AllowedRoles='" + name + "'",
               vehicleworld::kHaulerParts, 4, roleworld::kFighterSlots);
}

// A turn about the up axis.
Quaternion Heading(float angle)
{
    // The angle is in radians; zero looks along +z and a positive angle turns toward +x, which
    // FaceTarget counts on.
    Quaternion rotation;
    rotation.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), angle);
    return rotation;
}

// In frames of 0.1 s these are 10 on the path, 5 of waiting and 20 stuck. The space at the end
// lets a test add further keys behind it.
constexpr const char* kTimes = "MoveAlongPathTime='1' WaitBeforeRamTime='0.5' WaitOnStuckTime='2' ";

class BullRole : public bossworld::BossWorld {
protected:
    BullRole()
    {
        // "far" is named first, so a role that just took the first path would show index 0 and not
        // 1. The items "limits" and "still" carry values outside the allowed ranges on purpose.
        log = LoadFighters(kBossItems + BullItem("bull", std::string(kTimes) + "PathNames='far, near'") +
                           BullItem("noPaths", kTimes) + BullItem("dotted", std::string(kTimes) + "PathNames='dot'") +
                           BullItem("defaults", "") +
                           BullItem("limits", "TurboAccelerationValue='5' MaxRamTurnSpeed='120'") +
                           BullItem("still", "MaxRamTurnSpeed='-5'"));
        SetPaths(kPaths);
        // The target is about 158 from the nearest point of "near", (150, 250), and about 515 from
        // the nearest of "far", (650, 650).
        target = Fighter(CVector(200.0f, 5.0f, 400.0f), 2);
        bossworld::PlayerVehicle() = target;
        clock.Advance(100);
    }

    VehicleRoleBossBull* Start(const char* prototype = "bullBoss")
    {
        VehicleRoleBossBull* role = Boss<VehicleRoleBossBull>(prototype, kBossAt, target);
        EXPECT_NE(role, nullptr);
        // The first update takes the role out of idle and onto its path; the events it queued are
        // handed over before a test looks at anything.
        Step(role);
        Deliver();
        return role;
    }
    void Step(VehicleRoleBossBull* role, float dt = 0.1f)
    {
        // The clock and the role must move on together: the role counts its phase by dt, while
        // other times are read from the clock. 0.1 s gives 100 ms.
        clock.Advance(int(dt * 1000.0f));
        role->Update(dt);
    }
    // Frames until the phase is reached, at most the limit; whether it was.
    bool StepUntil(VehicleRoleBossBull* role, int phase, int limit = 200)
    {
        // The phase is looked at before each step, so a role already in the phase takes none. The
        // second look after the loop catches a phase reached by the very last step.
        for (int i = 0; i < limit && role->GetPhase() != phase; ++i)
            Step(role);
        return role->GetPhase() == phase;
    }
    // The boss facing the target, so that the turn ends at once.
    void FaceTarget()
    {
        const CVector d = target->GetPosition() - boss->GetPosition();
        // x comes first in atan2 because heading zero looks along +z: an offset of (0, 200) gives
        // 0, one of (200, 0) gives a quarter turn.
        boss->SetRotation(Heading(std::atan2(d.x, d.z)));
    }
    VehicleRoleBossBull* Ramming()
    {
        VehicleRoleBossBull* role = Start();
        EXPECT_TRUE(StepUntil(role, BULL_WAITING));
        // The boss is turned only once it waits, because the ram needs both the wait over and the
        // turn done. With the turn done by hand, just the 0.5 s of waiting is left.
        FaceTarget();
        EXPECT_TRUE(StepUntil(role, BULL_RAMMING));
        return role;
    }
    const VehicleRoleBossBullPrototypeInfo& Record(const char* name)
    {
        return Prototype<VehicleRoleBossBullPrototypeInfo>(name);
    }

    std::string log;
    Vehicle* target = nullptr;
};

TEST_F(BullRole, ItCruisesTheNearestPathWithThePlayersDamageReducedThenWaitsTurnsAndRams)
{
    // A key the loader refused would make the later checks fail for the wrong reason, so the log
    // is checked first.
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    VehicleRoleBossBull* role = Start();
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->GetPhase(), BULL_ON_PATH);
    EXPECT_EQ(role->GetExtPathIndex(), 1) << "the path nearest the player's vehicle";
    EXPECT_TRUE(role->IsSubscribed());
    EXPECT_TRUE(boss->GetKeepRole());
    EXPECT_FLOAT_EQ(target->GetQuodDamageCoeff(), 0.1f);
    // The time left is the MoveAlongPathTime of 1 s, with room for what the first update used up.
    EXPECT_NEAR(target->GetQuodDamageTimeLeft(), 1.0f, 0.01f);
    EXPECT_GE(role->GetPathFollower().GetPathNextPoint(), 0);

    ASSERT_TRUE(StepUntil(role, BULL_WAITING));
    EXPECT_NEAR(role->GetTimeOut(), 0.5f, 1e-5f);
    // 3 radians is about 172 degrees, nearly straight away from the target on +z, so the boss
    // cannot count as turned. Seven frames make 0.7 s, past the wait of 0.5 s, which leaves the
    // turn as the one thing holding it.
    boss->SetRotation(Heading(3.0f));
    for (int i = 0; i < 7; ++i)
        Step(role);
    EXPECT_EQ(role->GetPhase(), BULL_WAITING) << "it turns before it rams";
    // While it turns, the boss is sent to a point 20 ahead of itself toward the target, here
    // straight along +z, and not to the target itself.
    const CVector toward = boss->GetDestination() - boss->GetPosition();
    EXPECT_NEAR(toward.x, 0.0f, 1e-3f);
    EXPECT_NEAR(toward.z, 20.0f, 1e-3f);

    FaceTarget();
    // The wait is long over, so a single frame with the right heading starts the ram.
    Step(role);
    EXPECT_EQ(role->GetPhase(), BULL_RAMMING);
    EXPECT_TRUE(boss->GetMotion().ignoreObstacles);
    EXPECT_FLOAT_EQ(boss->GetTurboThrottleValue(), 2.0f);
    EXPECT_FLOAT_EQ(boss->GetTurboThrottleTime(), 3.0f);
    EXPECT_FLOAT_EQ(boss->GetRammingCoeff(), 100.0f);
    // The aim lies on the line from the boss through the target: z 400 plus 200 gives 600.
    const CVector aim = role->GetPathFollower().GetDestination();
    EXPECT_NEAR(aim.x, 200.0f, 1e-3f);
    EXPECT_NEAR(aim.z, 600.0f, 1e-3f) << "200 beyond the target";
}

// A ram that misses ends within 10 of its point; one that hits ends on touch. Neither resets the
// ramming coefficient.
TEST_F(BullRole, ARamEndsAtItsPointOrOnTouchAndKeepsTheRammingCoefficient)
{
    // The first place is 9.5 short of the point at z 600, inside the 10 that end a ram. Its height
    // is low because height counts: 5 above a point on the ground would make the distance about
    // 10.7. The second place is 203 from the point, so there the touch alone can end the ram.
    struct Case {
        const char* what;
        CVector bossAt;
    };
    // The distance to the point is measured from the boss's place above the ground (0).
    const Case cases[] = {{"missed, 9.5 short of the point", CVector(200.0f, 0.5f, 590.5f)},
                          {"touching the target with its radius of 2.5", CVector(200.0f, 5.0f, 397.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleRoleBossBull* role = Ramming();
        // One frame from the old place shows the ram still going, so the end seen after the next
        // frame comes from the new place.
        Step(role);
        EXPECT_EQ(role->GetPhase(), BULL_RAMMING);
        boss->SetPosition(c.bossAt);
        Step(role);
        EXPECT_EQ(role->GetPhase(), BULL_ON_PATH);
        EXPECT_FALSE(boss->GetMotion().ignoreObstacles);
        EXPECT_FLOAT_EQ(boss->GetRammingCoeff(), 100.0f);
        // 1.5 s run past the 1 s on the path, so the coefficient is seen to outlast the following
        // change of phase too.
        for (int i = 0; i < 15; ++i)
            Step(role);
        EXPECT_FLOAT_EQ(boss->GetRammingCoeff(), 100.0f);
        // Clears this case's boss away, since Start makes a new one at the same spot for the next.
        boss->RemoveRole();
        boss->SetKeepRole(false);
        boss->Remove();
    }
}

TEST_F(BullRole, TheAimPointTurnsTowardAMovedTargetAtTheRamTurnSpeed)
{
    VehicleRoleBossBull* role = Ramming();
    // Seen from the boss the target is now along +x, a quarter turn from the aim. That is far more
    // than one frame may turn, so the limit decides the result.
    target->SetPosition(CVector(400.0f, 5.0f, 200.0f));
    const CVector before = role->GetPathFollower().GetDestination() - boss->GetPosition();
    Step(role, 0.5f);
    const CVector after = role->GetPathFollower().GetDestination() - boss->GetPosition();
    const float turned = std::acos(before.Normalized().Dot(after.Normalized()));
    // 20 degrees a second for 0.5 s is 10 degrees, about 0.1745 radians; 0.017453292 is one degree
    // in radians.
    EXPECT_NEAR(turned, 20.0f * 0.017453292f * 0.5f, 1e-3f);
    EXPECT_GT(after.x, 0.0f) << "toward the target";
    EXPECT_NEAR(after.Length(), before.Length(), 0.1f) << "as far ahead";
}

// Closer than 100 the boss never rams: it looks again every 2 s and keeps to its path.
TEST_F(BullRole, ATargetCloserThanAHundredIsLookedForAgainEveryTwoSeconds)
{
    // 90 from the boss at z 200, just under the limit of 100.
    target->SetPosition(CVector(200.0f, 5.0f, 290.0f));
    VehicleRoleBossBull* role = Start();
    // Steps up to and including the frame that looks, and returns how many that took. The loop
    // steps before it tests, because the timer still reads 2.0 from the last look. The exact
    // comparison holds as a look sets the timer to just that value; the cap of 100 ends the loop
    // if no look comes.
    auto stepToLook = [&] {
        int steps = 0;
        do {
            Step(role);
            ++steps;
        } while (role->GetTimeOut() != 2.0f && steps < 100);
        return steps;
    };
    // This first call runs through the time on the path up to the first look. Its count is another
    // matter than the 2 s between looks, so it is not checked.
    stepToLook();
    EXPECT_EQ(stepToLook(), 21) << "2 s of 0.1 s frames, then the look";
    EXPECT_EQ(stepToLook(), 21);
    EXPECT_EQ(role->GetPhase(), BULL_ON_PATH);
    EXPECT_GE(role->GetPathFollower().GetPathNextPoint(), 0);
}

TEST_F(BullRole, LandscapeDamageInARamLeavesItStuckWithThePlayersDamageMultiplied)
{
    VehicleRoleBossBull* role = Ramming();
    // The event is queued and reaches the role in Deliver. No update runs in between, so the
    // change to stuck is made by the event handler itself.
    boss->SendEvent(GE_DAMAGED_FROM_LANDSCAPE, 0.0f, tkx::AIParam(boss->GetId()), tkx::AIParam());
    Deliver();
    EXPECT_EQ(role->GetPhase(), BULL_STUCK);
    EXPECT_FLOAT_EQ(target->GetQuodDamageCoeff(), 10.0f);
    EXPECT_NEAR(target->GetQuodDamageTimeLeft(), 2.0f, 0.01f);
    // Its own position as destination is how the boss is made to stand still.
    EXPECT_EQ((boss->GetDestination() - boss->GetPosition()).LengthSq(), 0.0f);
    // 19 frames are 1.9 s of the 2 s. The end is then allowed three frames, so the rounding of the
    // added 0.1 s steps does not matter.
    for (int i = 0; i < 19; ++i)
        Step(role);
    EXPECT_EQ(role->GetPhase(), BULL_STUCK);
    EXPECT_TRUE(StepUntil(role, BULL_ON_PATH, 3));
}

TEST_F(BullRole, LandscapeDamageOutsideARamChangesNothing)
{
    VehicleRoleBossBull* role = Start();
    // The order of the phases matters: the same role goes on from the path to the wait. For the
    // path StepUntil takes no step, as Start already leaves it there.
    for (int phase : {BULL_ON_PATH, BULL_WAITING}) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(StepUntil(role, phase));
        const float timeOut = role->GetTimeOut();
        boss->SendEvent(GE_DAMAGED_FROM_LANDSCAPE, 0.0f, tkx::AIParam(boss->GetId()), tkx::AIParam());
        Deliver();
        EXPECT_EQ(role->GetPhase(), phase);
        // Compared exactly: the event must not restart or shorten the timer.
        EXPECT_EQ(role->GetTimeOut(), timeOut);
    }
}

// The path's multiplier lasts the move time even when the boss leaves the path sooner.
TEST_F(BullRole, ThePathsDamageMultiplierLastsTheMoveTime)
{
    VehicleRoleBossBull* role = Start();
    Step(role);
    // Forces the boss off the path early. The five frames after it still lie inside the 1 s for
    // which the multiplier was given, so a phase change that cleared it would show.
    role->SetPhase(BULL_WAITING);
    for (int i = 0; i < 5; ++i)
        Step(role);
    EXPECT_FLOAT_EQ(target->GetQuodDamageCoeff(), 0.1f);
    EXPECT_GT(target->GetQuodDamageTimeLeft(), 0.0f);
}

TEST_F(BullRole, WithoutAPlayerVehicleItIdles)
{
    VehicleRoleBossBull* role = Start();
    bossworld::PlayerVehicle() = nullptr;
    // Without a player vehicle the update returns false and drops the role to idle. Idle is also
    // the state it starts from, so one frame after the vehicle is back it is on its path again.
    EXPECT_FALSE(role->Update(0.1f));
    EXPECT_EQ(role->GetPhase(), BULL_IDLE);
    bossworld::PlayerVehicle() = target;
    Step(role);
    EXPECT_EQ(role->GetPhase(), BULL_ON_PATH);
}

TEST_F(BullRole, AWrongPhaseAssertsAndDoesNothingElse)
{
    VehicleRoleBossBull* role = Start();
    // 9 is none of the phases. SetPhase takes it without complaint; the assertion comes from
    // Update, which still returns true and leaves the phase as it is.
    role->SetPhase(9);
    const CVector destination = boss->GetDestination();
    test::AssertRecorder asserts;
    EXPECT_TRUE(role->Update(0.1f));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"0"});
    EXPECT_EQ(role->GetPhase(), 9);
    EXPECT_EQ((boss->GetDestination() - destination).LengthSq(), 0.0f);
}

// No paths, or a path of one point: the assertion, then the boss holds its place and fires.
TEST_F(BullRole, WithoutAPathToFollowItAssertsAndHoldsItsPlace)
{
    struct Case {
        const char* prototype;
        const char* assertion;
    };
    for (const Case& c :
         {Case{"noPathsBoss", "m_pathsParameters.size() > 0"}, Case{"dottedBoss", "m_externalPath->size() > 1"}}) {
        SCOPED_TRACE(c.prototype);
        // The recorder must exist before Start, because the assertion is raised when the first
        // update puts the boss on its path.
        test::AssertRecorder asserts;
        VehicleRoleBossBull* role = Start(c.prototype);
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{c.assertion});
        EXPECT_EQ(role->GetPhase(), BULL_ON_PATH);
        Step(role);
        EXPECT_EQ((boss->GetDestination() - boss->GetPosition()).LengthSq(), 0.0f);
        // Still one text after a second frame: the fault is reported on entering the path and not
        // on every frame.
        EXPECT_EQ(asserts.texts(), std::vector<std::string>{c.assertion});
        asserts.clear();
        boss->RemoveRole();
        boss->SetKeepRole(false);
        boss->Remove();
    }
}

TEST_F(BullRole, ThePrototypeKeepsTheTurboAndTheTurnSpeedInTheirLimits)
{
    struct Case {
        const char* prototype;
        float turbo;
        float turnDegrees;
    };
    // Turbo 5 is cut to 3, turn speed 120 to 90 and -5 to 0. A key left out gives 2 and 20.
    for (const Case& c : {Case{"defaults", 2.0f, 20.0f}, Case{"limits", 3.0f, 90.0f}, Case{"still", 2.0f, 0.0f}}) {
        SCOPED_TRACE(c.prototype);
        EXPECT_FLOAT_EQ(Record(c.prototype).turboAccelerationValue, c.turbo);
        // The item gives degrees and the record holds radians: 20 becomes about 0.349.
        EXPECT_NEAR(Record(c.prototype).maxRamTurnSpeed, c.turnDegrees * 0.017453292f, 1e-6f);
    }
    // The names keep their order, which the path index refers to, and lose the blank after the
    // comma.
    EXPECT_EQ(Record("bull").pathNames, (tkx::Vector<CStr>{CStr("far"), CStr("near")}));
}

// A saved boss takes up its phase, its timer and its path again.
TEST_F(BullRole, ASavedBossGoesOnWithItsPhaseAndPath)
{
    VehicleRoleBossBull* role = Start();
    Step(role);
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    role->SaveRuntimeToXml(document.get(), runtime.get());
    // A second role of the same prototype, never started: what it holds below comes from the save.
    // Build follows the reading, as it has to work on the values read.
    auto* loaded = New<VehicleRoleBossBull>("bull");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    loaded->Build();
    EXPECT_EQ(loaded->GetPhase(), BULL_ON_PATH);
    EXPECT_NEAR(loaded->GetTimeOut(), role->GetTimeOut(), 1e-3f);
    EXPECT_EQ(loaded->GetExtPathIndex(), 1);
    EXPECT_EQ(loaded->GetPathFollower().GetPathNextPoint(), role->GetPathFollower().GetPathNextPoint());
    EXPECT_TRUE(loaded->IsSubscribed());
}

// Indices of a save that don't fit the paths: outside the list the boss holds its place and fires;
// outside the path's points it starts the path again.
TEST_F(BullRole, ASaveWhoseIndicesDontFitItsPathsIndexesNothingOutside)
{
    // "7" lies outside the list of two paths. "1" is "near" with its points 0 to 3, so there the
    // saved points 9 and 12 are what doesn't fit.
    struct Case {
        const char* what;
        const char* pathIndex;
        bool holds;
    };
    for (const Case& c : {Case{"no such path", "7", true}, Case{"no such point", "1", false}}) {
        SCOPED_TRACE(c.what);
        VehicleRoleBossBull* role = Start();
        test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
        ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
        role->SaveRuntimeToXml(document.get(), runtime.get());
        runtime->SetAttribute("ExtPathIndex", c.pathIndex);
        runtime->SetAttribute("PathPointIndex", "9");
        runtime->SetAttribute("PathNextPoint", "12");
        // (1, 1) is about 210 from the nearest point of "near". If the boss kept this saved
        // destination, the last check, more than 50 away from it, would fail.
        runtime->SetAttribute("Destination", "1.000 0.000 1.000");
        role->LoadRuntimeFromXml(document.get(), runtime.get());
        role->Build();
        Step(role);
        if (c.holds) {
            EXPECT_EQ((boss->GetDestination() - boss->GetPosition()).LengthSq(), 0.0f);
        } else {
            EXPECT_GE(role->GetPathFollower().GetPathNextPoint(), 0);
            EXPECT_LT(role->GetPathFollower().GetPathNextPoint(), 4);
            EXPECT_GT((boss->GetDestination() - CVector(1.0f, 0.0f, 1.0f)).Length(), 50.0f);
        }
        boss->RemoveRole();
        boss->SetKeepRole(false);
        boss->Remove();
    }
}

}  // namespace
}  // namespace bossbulltest

// The chase tactics with states: the circle's touching-distance bounds, its timers at a zero top
// speed and its stops only near the circle point; the ram that backs off only after a stop at the
// target; the coward's turn and its guard on a tiny health maximum; and the composite's shared
// element, whose overlapping keys a load reads back into the figure of eight.
#include "RoleWorldFixture.h"

#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/CircleChaseTactics.h"
#include "GameLogic/Roles/CowardChaseTactics.h"
#include "GameLogic/Roles/EightChaseTactics.h"
#include "GameLogic/Roles/EightCircleChaseTactics.h"
#include "GameLogic/Roles/RamChaseTactics.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>

namespace manoeuvrechasetacticstest {
namespace {

using namespace ai;

// Puts a chaser and a target of one prototype 40 units apart along z, both at x 64 and y 5. The
// prototype has to be loaded before either fighter is made from it. The tests then move the chaser
// by hand and call a tactic directly, so the positions and speeds a tactic sees are the ones the
// test has set.
class ManoeuvreTactics : public roleworld::RoleWorld {
protected:
    ManoeuvreTactics()
    {
        LoadFighters(vehicleworld::VehicleItem("roundFighter", vehicleworld::kHaulerEngine + " IntersectionRadius='2.5'",
                                               vehicleworld::kHaulerParts, 4, roleworld::kFighterSlots));
        chaser = Fighter(CVector(64.0f, 5.0f, 64.0f), 1, "roundFighter");
        target = Fighter(CVector(64.0f, 5.0f, 104.0f), 2, "roundFighter");
        // Read back from the two vehicles instead of being written as a number, so the bounds
        // below follow the radii that the objects really report.
        touching = chaser->GetIntersectionRadius() + target->GetIntersectionRadius();
    }
    // The mass centre need not coincide with GetPosition, so goals and gaps are compared with this
    // point instead.
    static CVector CentreOf(const PhysicObj& obj)
    {
        CVector centre;
        obj.GetMassCenter(centre);
        return centre;
    }

    Vehicle* chaser = nullptr;
    Vehicle* target = nullptr;
    float touching = 0.0f;
};

TEST_F(ManoeuvreTactics, TheCircleKeepsOutsideTouchingDistance)
{
    ASSERT_GT(touching, 1.0f);
    // The wanted radius 1 is below the touching distance, as the assertion above makes certain,
    // and Init has to raise it to exactly that distance.
    ChaseTacticsCircle narrow(target->GetId(), chaser->GetId(), 1.0f);
    narrow.Init();
    EXPECT_FLOAT_EQ(narrow.GetRadius(), touching);

    // A fixed seed makes the drawn displacements the same on each run.
    tkx::SRand(5);
    ChaseTacticsCircle circle(target->GetId(), chaser->GetId(), touching + 4.0f);
    circle.Init();
    const float radius = circle.GetRadius();
    // Both extremes start outside the permitted range, least above it and most below it, so the
    // first sample replaces each of them.
    float least = radius;
    float most = -radius;
    CVector point;
    // 400 frames of 0.5 s cover 200 s of circling, to take in displacements over many timer
    // periods and not just the first.
    for (int frame = 0; frame < 400; ++frame) {
        circle.ComputePointToMove(point, 0.5f);
        least = std::min(least, circle.GetTpDisp());
        most = std::max(most, circle.GetTpDisp());
    }
    // The radius is touching + 4, so the upper bound is 4: the radius less that displacement is
    // the touching distance itself. The small addition allows for float rounding.
    EXPECT_LE(most, radius - touching + 1e-5f);
    EXPECT_GE(least, -0.5f * radius);
    // Without this a displacement that stayed at zero or above would satisfy both bounds.
    EXPECT_LT(least, 0.0f);
}

TEST_F(ManoeuvreTactics, AZeroTopSpeedMakesTheTimersEndless)
{
    chaser->LimitMaxSpeed(0.0f);
    ChaseTacticsCircle circle(target->GetId(), chaser->GetId(), 20.0f);
    // With no top speed a lap takes forever, which must come out as infinity. A null chaser is a
    // separate case and gives 0.
    EXPECT_TRUE(std::isinf(circle.GetCircleTime(chaser)));
    EXPECT_FLOAT_EQ(circle.GetCircleTime(nullptr), 0.0f);
    CVector point;
    circle.ComputePointToMove(point, 0.1f);
    // The first call draws the displacement, and its time to live is then infinite. The next 50
    // frames of 10 s each, 500 s in all, may not use it up, so the comparison below is exact: a
    // new draw would show as another value.
    const float drawn = circle.GetTpDisp();
    EXPECT_TRUE(std::isinf(circle.GetTtlTpDisp()));
    for (int frame = 0; frame < 50; ++frame)
        circle.ComputePointToMove(point, 10.0f);
    EXPECT_EQ(circle.GetTpDisp(), drawn);
    // The infinite timers must not reach the goal, where they would make the coordinates infinite
    // or NaN.
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.z));
}

TEST_F(ManoeuvreTactics, ABrakingCircleChaserStopsOnlyNearItsCirclePoint)
{
    struct Case {
        float distance;
        bool stops;
    };
    // The chaser stands straight behind the target on z. From 100 units it is far from a circle of
    // radius touching + 5 and keeps driving; from 30 it is close enough to stop. Each distance
    // gets its own tactic, so no state passes from one case to the next.
    for (const Case c : {Case{100.0f, false}, Case{30.0f, true}}) {
        chaser->SetPosition(target->GetPosition() + CVector(0.0f, 0.0f, -c.distance));
        ChaseTacticsCircle circle(target->GetId(), chaser->GetId(), touching + 5.0f);
        circle.Init();
        CVector point;
        circle.ComputePointToMove(point, 0.1f);
        // The distances only tell the cases apart while the tactic wants to brake, so this is
        // required before the goal is looked at.
        ASSERT_TRUE(circle.MustBrake());
        // A stop is expressed as a goal at the chaser's own mass centre, hence the test for a
        // distance of almost zero.
        EXPECT_EQ((point - CentreOf(*chaser)).Length() < 1e-3f, c.stops) << c.distance;
    }
}

TEST_F(ManoeuvreTactics, TheRamBacksOffOnlyAfterAFastRunEndsAtTheTarget)
{
    // One tactic object goes through all the steps, so their order matters: each expected state
    // depends on the speeds and gaps seen before it. The last argument, 30, is the gap at which
    // backing off ends.
    ChaseTacticsRam ram(target->GetId(), chaser->GetId(), 30.0f);
    const CVector targetCentre = CentreOf(*target);
    struct Step {
        float gap;
        float speed;
        int state;
    };
    // The run at 15 still counts after the stop at gap 5, so the stop at 0.5 switches to state 1.
    // Gap 10 is under 30 and keeps it, and gap 31 ends it. The last stop has only a speed of 5
    // behind it and leaves the state at 0.
    const Step steps[] = {
        {20.0f, 15.0f, 0},  // running
        {5.0f, 0.0f, 0},    // stopped against something else
        {0.5f, 0.0f, 1},    // stopped at the target
        {10.0f, 5.0f, 1},   // backing off
        {31.0f, 5.0f, 0},   // beyond DistToRam
        {0.5f, 0.0f, 0},    // a slow run is no ram
    };
    for (const Step& step : steps) {
        // The gap is free space between the two, so the touching distance is added to get the
        // distance between centres.
        const CVector centre = targetCentre + CVector(0.0f, 0.0f, -(step.gap + touching));
        // Shifts the chaser by the difference between the wanted and the present mass centre,
        // which puts the centre, not the object's origin, at the measured gap.
        chaser->SetPosition(chaser->GetPosition() + centre - CentreOf(*chaser));
        chaser->SetLinearVelocity(CVector(0.0f, 0.0f, step.speed));
        CVector point;
        ram.ComputePointToMove(point, 0.1f);
        EXPECT_EQ(ram.GetChaseState(), step.state) << step.gap;
    }
}

TEST_F(ManoeuvreTactics, TheCowardTurnsBelowItsShareOfHealthUnlessTheMaximumIsTiny)
{
    RatedValue& health = chaser->GetHealthValue();
    ChaseTacticsCoward coward(target->GetId(), chaser->GetId(), 20.0f, 0.5f);
    CVector point;
    // The share is 0.5, so 0.6 of the maximum keeps state 0 and 0.4 turns the chaser to state 1.
    health.Value().Set(health.GetMax() * 0.6f);
    coward.ComputePointToMove(point, 0.1f);
    EXPECT_EQ(coward.GetChaseState(), 0);
    health.Value().Set(health.GetMax() * 0.4f);
    coward.ComputePointToMove(point, 0.1f);
    EXPECT_EQ(coward.GetChaseState(), 1);

    // A new tactic is needed because the first one has already turned.
    ChaseTacticsCoward tiny(target->GetId(), chaser->GetId(), 20.0f, 0.5f);
    health.Max().Set(0.01f);
    // 0.001 of 0.01 is a tenth, well below the share of 0.5, so only the guard on the small
    // maximum can keep the state at 0. The chaser must still be alive for this to show anything.
    health.Value().Set(0.001f);
    ASSERT_TRUE(chaser->IsAlive());
    for (int frame = 0; frame < 5; ++frame)
        tiny.ComputePointToMove(point, 0.1f);
    EXPECT_EQ(tiny.GetChaseState(), 0);
}

// The chaser driven along its heading past each goal: the pass beside the target, the run-out
// beyond it, the turn, and the next pass.
TEST_F(ManoeuvreTactics, TheEightPassesRunsOutTurnsAndPassesAgain)
{
    CVector heading = chaser->GetDirection();
    // The height is dropped before normalizing, so distances along the heading are distances on
    // the ground plane.
    heading.y = 0.0f;
    heading = heading.Normalized();
    chaser->SetLinearVelocity(heading * 10.0f);
    const CVector targetAt = target->GetPosition();
    tkx::SRand(3);
    ChaseTacticsEight eight(target->GetId(), chaser->GetId(), touching + 4.0f, 25.0f);
    eight.Init();
    ASSERT_EQ(eight.GetChaseState(), 0);
    EXPECT_NEAR(eight.GetRelPointToMove().Dot(heading), 0.0f, 1e-3f) << "the pass is beside the target";
    CVector point;

    // Short of the target its pass point is still ahead.
    chaser->SetPosition(targetAt - heading * 10.0f);
    eight.ComputePointToMove(point, 0.1f);
    EXPECT_EQ(eight.GetChaseState(), 0);
    // Just past the target, within twice the inner radius: the run-out.
    chaser->SetPosition(targetAt + heading * 6.0f);
    // 6 units past the target is inside twice the inner radius, which is more than 8 because that
    // radius is touching + 4.
    eight.ComputePointToMove(point, 0.1f);
    ASSERT_EQ(eight.GetChaseState(), 1);
    EXPECT_GT(eight.GetRelPointToMove().Dot(heading), 0.0f) << "the run-out goes on beyond the target";
    // Past the run-out's goal: the turn, beside and ahead of the chaser.
    const CVector beyond = targetAt + heading * (eight.GetRelPointToMove().Dot(heading) + 5.0f);
    chaser->SetPosition(beyond);
    eight.ComputePointToMove(point, 0.1f);
    ASSERT_EQ(eight.GetChaseState(), 2);
    const CVector turn = eight.GetAbsPointToMove() - CentreOf(*chaser);
    // The vector is the heading turned by a right angle in the ground plane. The turn may go to
    // either side, so only the size of the sideways part, 20, is fixed.
    EXPECT_NEAR(std::fabs(turn.Dot(CVector(-heading.z, 0.0f, heading.x))), 20.0f, 0.5f);
    EXPECT_NEAR(turn.Dot(heading), 10.0f, 0.5f);
    // Past the turning point: the next pass.
    chaser->SetPosition(beyond + heading * 30.0f);
    // The turning point lay 10 ahead, so a move of 30 leaves it about 20 behind.
    eight.ComputePointToMove(point, 0.1f);
    EXPECT_EQ(eight.GetChaseState(), 0);
}

TEST_F(ManoeuvreTactics, TheEightAndCircleSharesOneElementAndALoadResumesTheOuterState)
{
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> saved = NewElement(document.get(), "ChaseTactics");
    saved->SetAttribute("TargetId", std::to_string(int(target->GetId())).c_str());
    saved->SetAttribute("ChaserId", std::to_string(int(chaser->GetId())).c_str());
    saved->SetAttribute("ChaseState", "1");
    saved->SetAttribute("TtlCircle", "3.000");
    saved->SetAttribute("RelPointToMove", "1.000 0.000 2.000");
    saved->SetAttribute("AbsPointToMove", "4.000 0.000 5.000");
    saved->SetAttribute("InnerRadius", "6.000");
    saved->SetAttribute("OuterRadius", "25.000");
    // The ids are invalid and the radii 1, so what is checked below can only have come from the
    // element.
    ChaseTacticsEightCircle tactic(INVALID_ID, INVALID_ID, 1.0f, 1.0f);
    tactic.LoadFromXml(document.get(), saved.get());
    EXPECT_EQ(tactic.GetChaseState(), 1);
    // One ChaseState attribute feeds both the composite and the eight inside it.
    EXPECT_EQ(tactic.GetEight().GetChaseState(), 1);
    EXPECT_FLOAT_EQ(tactic.GetEight().GetRelPointToMove().z, 2.0f);
    EXPECT_FLOAT_EQ(tactic.GetEight().GetAbsPointToMove().x, 4.0f);
    EXPECT_FLOAT_EQ(tactic.GetTtlCircle(), 3.0f);
    EXPECT_EQ(tactic.GetEight().GetChaserId(), chaser->GetId());

    // The 2 s go to the composite, yet the saved ChaseTime is 0.000: both parts use that one key,
    // and the composite's time is not the value left in it.
    tactic.AddChaseTime(2.0f);
    ref_ptr<tkx::cmn::XmlNode> again = NewElement(document.get(), "ChaseTactics");
    tactic.SaveToXml(document.get(), again.get());
    // Reading a missing key from this map gives an empty string, so an attribute that was not
    // saved fails its comparison.
    std::map<std::string, std::string> keys = test::AttributesOf(again.get());
    EXPECT_EQ(keys["ChaseState"], "1");
    EXPECT_EQ(keys["ChaseTime"], "0.000");
    EXPECT_EQ(keys["RelPointToMove"], "1.000 0.000 2.000");
}

}  // namespace
}  // namespace manoeuvrechasetacticstest

// The attack-side planner: each attacking vehicle's side of its team's targets.
#include "TeamWorldFixture.h"

#include "GameLogic/Objects/AttackSidePlanner.h"

#include <gtest/gtest.h>

namespace attacksideplannertest {
namespace {

using namespace ai;

// Uses the shared team world unchanged. The planner fills a map from vehicle id to three floats:
// the two components of the unit direction from the target to the vehicle, then the distance.
class AttackSides : public teamworld::TeamWorld {};

TEST_F(AttackSides, VehiclesOnEitherSideOfTheTargetGetOppositeSidesAndTheirDistances)
{
    Team* ours = NewTeam();
    Team* theirs = NewTeam();
    Vehicle* west = Join(*ours, -10.0f, 50.0f);
    Vehicle* east = Join(*ours, 30.0f, 50.0f);
    Vehicle* idle = Join(*ours, 0.0f, 0.0f);
    Join(*theirs, 0.0f, 50.0f);
    ours->AttackObject(theirs->GetId());
    auto* idleRole = dynamic_cast<roledouble::TestRole*>(idle->GetRole());
    ASSERT_NE(idleRole, nullptr);
    // The attack order covers the whole team, so the target is taken from this one role afterwards
    // to leave a vehicle with nothing to attack.
    idleRole->target = nullptr;

    IAttackSidePlanner::AttackSides sides;
    // A leftover entry shows that Plan empties the map before filling it.
    sides[12345] = {1.0f, 2.0f, 3.0f};
    AttackSidePlanner::Instance().Plan(ours, sides);
    ASSERT_EQ(sides.size(), 2u) << "the idle vehicle and the stale entry have none";
    // The target stands at (0, 50). From there (-10, 50) lies in direction (-1, 0) at 10, and (30,
    // 50) in direction (1, 0) at 30.
    const tkx::Vector<float>& w = sides.at(west->GetId());
    const tkx::Vector<float>& e = sides.at(east->GetId());
    ASSERT_EQ(w.size(), 3u);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_FLOAT_EQ(w[0], -1.0f);
    EXPECT_NEAR(w[1], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(w[2], 10.0f);
    EXPECT_FLOAT_EQ(e[0], 1.0f);
    EXPECT_NEAR(e[1], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(e[2], 30.0f);

    AttackSidePlanner::Instance().Plan(west, sides);
    EXPECT_TRUE(sides.empty()) << "a vehicle is no team";
}

}  // namespace
}  // namespace attacksideplannertest

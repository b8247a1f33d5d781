// The chase tactics without states: where each sends the chaser around a target crate, with the
// limits held exactly, the blocker's fallback heading, the side that changes only for a strictly
// nearer point, and the common rules for a missing chaser or a dead target.
#include "RoleWorldFixture.h"

#include "Core/Random.h"
#include "Core/math/Quaternion.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"

#include <numbers>

namespace simplechasetacticstest {
namespace {

using namespace ai;

// Crates: their mass centres are their positions, they have no intersection sphere, and a
// crate chaser keeps the default shooting distance of 200.
class ChaseTacticsTest : public roleworld::RoleWorld {
protected:
    ChaseTacticsTest() { LoadFighters(""); }
    // The point for the chaser at the offset from the target.
    CVector PointFor(ChaseTactics& tactic, const CVector& offset)
    {
        chaser->SetPosition(kTarget + offset);
        CVector point;
        return tactic.ComputePointToMove(point, 0.1f);
    }
    static void ExpectNear(const CVector& actual, const CVector& expected, const char* what)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }

    const CVector kTarget{64.0f, 5.0f, 64.0f};
    test::Crate* target = NewCrate(kTarget);
    test::Crate* chaser = NewCrate(kTarget + CVector(0.0f, 0.0f, 100.0f));
};

TEST_F(ChaseTacticsTest, DistanceKeepersCloseInBackAwayOrHoldAtTheirLimits)
{
    ChaseTacticsShootDistance shoot(target->GetId(), chaser->GetId());
    ChaseTacticsBand band(target->GetId(), chaser->GetId(), 30.0f, 30.0f);
    struct Case {
        ChaseTactics* tactic;
        float distance;
        // 1 to the target, 0 hold, -1 one distance further away.
        int move;
    };
    const Case cases[] = {
        {&shoot, 250.0f, 1}, {&shoot, 200.0f, 0}, {&shoot, 170.0f, 0}, {&shoot, 150.0f, 0}, {&shoot, 100.0f, -1},
        {&band, 31.0f, 1},   {&band, 30.0f, 0},   {&band, 29.0f, -1},
    };
    for (const Case& c : cases) {
        const CVector offset(0.0f, 0.0f, c.distance);
        const CVector expected = c.move > 0 ? kTarget : c.move == 0 ? kTarget + offset : kTarget + offset * 2.0f;
        ExpectNear(PointFor(*c.tactic, offset), expected,
                   (std::string(c.tactic == &shoot ? "shoot " : "band ") + std::to_string(c.distance)).c_str());
    }
}

TEST_F(ChaseTacticsTest, AheadAndBlockStandOnTheTargetsCourse)
{
    ChaseTacticsAhead ahead(target->GetId(), chaser->GetId(), 25.0f);
    ExpectNear(PointFor(ahead, CVector(40.0f, 0.0f, 0.0f)), kTarget + CVector(0.0f, 0.0f, 25.0f), "ahead");
    ChaseTacticsBlock block(target->GetId(), chaser->GetId());
    ExpectNear(PointFor(block, CVector(40.0f, 0.0f, 0.0f)), kTarget + CVector(0.0f, 0.0f, 2.0f), "block");

    Quaternion up;
    up.FromAxisAngle(CVector(1.0f, 0.0f, 0.0f), -std::numbers::pi_v<float> / 2.0f);
    target->SetRotation(up);
    ASSERT_NEAR(target->GetDirection().y, 1.0f, 1e-5f);
    ExpectNear(PointFor(block, CVector(40.0f, 0.0f, 0.0f)), kTarget + CVector(2.0f, 0.0f, 0.0f), "block, heading up");
}

TEST_F(ChaseTacticsTest, TheSideChangesOnlyForAStrictlyNearerPoint)
{
    tkx::SRand(1);
    ChaseTacticsSide side(target->GetId(), chaser->GetId(), 10.0f);
    const float first = side.GetSide();
    ASSERT_EQ(std::abs(first), 1.0f);
    const CVector beside(10.0f * first, 0.0f, 0.0f);
    // Behind the target both side points are as near: the side stays.
    ExpectNear(PointFor(side, CVector(0.0f, 0.0f, -20.0f)), kTarget + beside, "equidistant");
    EXPECT_EQ(side.GetSide(), first);
    ExpectNear(PointFor(side, -beside * 1.5f), kTarget - beside, "the other side nearer");
    EXPECT_EQ(side.GetSide(), -first);
    ExpectNear(PointFor(side, CVector(0.0f, 0.0f, -20.0f)), kTarget - beside, "equidistant again");
}

TEST_F(ChaseTacticsTest, WithoutAChaserTheOriginWithAGoneTargetTheChasersPlace)
{
    ChaseTacticsAhead ahead(target->GetId(), chaser->GetId(), 25.0f);
    target->Kill();
    ExpectNear(PointFor(ahead, CVector(40.0f, 0.0f, 0.0f)), kTarget + CVector(40.0f, 0.0f, 0.0f), "dead target");
    ChaseTacticsAhead lost(target->GetId(), INVALID_ID, 25.0f);
    CVector point(1.0f, 1.0f, 1.0f);
    ExpectNear(lost.ComputePointToMove(point, 0.1f), CVector(0.0f, 0.0f, 0.0f), "no chaser");
}

}  // namespace
}  // namespace simplechasetacticstest

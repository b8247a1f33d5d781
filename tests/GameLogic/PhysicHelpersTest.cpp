// The physics helpers that need no model: directions in a cone, bounding radii, the approach with
// bounded acceleration, the normal component, and the broken model of a destroyed object.
#include "Core/Random.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/PhysicBodies/IBrokenModel.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "LiveWorldFixture.h"
#include "support/LogCapture.h"

#include <cmath>
#include <string>

namespace physichelperstest {
namespace {

// Rounding can push the quotient just outside [-1, 1], where acos gives NaN, so it is clamped
// first. Neither vector may have zero length, since the division would already yield NaN and the
// clamp does not remove that.
float AngleBetween(const CVector& a, const CVector& b)
{
    return std::acos(std::clamp(a.Dot(b) / (a.Length() * b.Length()), -1.0f, 1.0f));
}

TEST(RandomDirectionInCone, StaysWithinTheSpreadAroundTheAxis)
{
    // A fixed seed makes the thousand samples per case repeatable, so the lower bound on the
    // widest angle cannot fail by chance on one run and pass on the next.
    tkx::SRand(7);
    const struct {
        CVector axis;
        float spread;
    } cases[] = {
        {{0, 0, 1}, 0.0f}, {{0, 0, 1}, 0.2f}, {{0, 0, 1}, -0.2f}, {{0, 0, -1}, 0.3f}, {{1, 0, 0}, 0.5f},
        {{0, 0.6f, 0.8f}, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spread);
        float widest = 0.0f;
        // Each sample is held to the spread from above, while the widest of the thousand is kept
        // for the check from below. The negative spread in the table is judged by its size: -0.2
        // has to give the same cone as 0.2.
        for (int i = 0; i < 1000; ++i) {
            const CVector d = ai::RandomDirectionInCone(c.axis, c.spread);
            EXPECT_NEAR(d.Length(), 1.0f, 1e-4f);
            const float angle = AngleBetween(d, c.axis);
            EXPECT_LE(angle, std::fabs(c.spread) + 1e-3f);
            widest = std::max(widest, angle);
        }
        // Without this bound a helper that always returned the axis would pass. For a spread of
        // 0.5 at least one of the samples has to lie 0.45 or more from the axis; for a spread of 0
        // the bound is 0 and the check above pins the direction to the axis.
        EXPECT_GE(widest, std::fabs(c.spread) * 0.9f);
    }
}

TEST(BoundingRadius, FarthestCornerButNeverBelowATenth)
{
    // The arguments are the box's lowest corner, its highest corner and the centre. Seen from the
    // origin the farthest corner is (2, 2, 2), at sqrt(4 + 4 + 4).
    EXPECT_FLOAT_EQ(ai::BoundingRadius({0, 0, 0}, {2, 2, 2}, {0, 0, 0}), std::sqrt(12.0f));
    // An inverted box, here with a lowest x of 1 above a highest x of 0, counts as empty and gets
    // the minimum radius, although its corner coordinates lie farther out. The next line reaches
    // the same minimum with a box shrunk to a point on the centre.
    EXPECT_FLOAT_EQ(ai::BoundingRadius({1, 1, 1}, {0, 2, 2}, {0, 0, 0}), 0.1f);
    EXPECT_FLOAT_EQ(ai::BoundingRadius({3, 3, 3}, {3, 3, 3}, {3, 3, 3}), 0.1f);
    // The centre is the middle of the box, so the half extents 1, 1.5 and 2 give sqrt(1 + 2.25 +
    // 4).
    EXPECT_FLOAT_EQ(ai::BoundingRadius({-1, 0, -2}, {1, 3, 2}, {0, 1.5f, 0}), std::sqrt(1.0f + 2.25f + 4.0f));
}

// From rest 10 ahead with a = 1: half a unit in the first second; reached only on arrival at
// rest, never overshooting, both ways along the line.
TEST(MoveTowardsWithAcceleration, ApproachesTimeOptimallyAndStopsOnTheTarget)
{
    for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(sign);
        float x = 0.0f, v = 0.0f;
        float position = 0.0f, velocity = 0.0f;
        EXPECT_FALSE(ai::MoveTowardsWithAcceleration(position, velocity, 1.0f, 10.0f * sign, x, v, 1.0f, 100.0f));
        EXPECT_NEAR(position, 0.5f * sign, 1e-5f);
        EXPECT_NEAR(velocity, 1.0f * sign, 1e-5f);
        int steps = 1;
        bool reached = false;
        // The cap of 20 steps ends the loop if the target is never reported as reached; the checks
        // after it then fail instead of the test hanging.
        while (!reached && steps < 20) {
            // The results of one step are the start of the next. The helper writes to position and
            // velocity and takes its start from x and v, so the two pairs are kept apart.
            x = position;
            v = velocity;
            reached = ai::MoveTowardsWithAcceleration(position, velocity, 1.0f, 10.0f * sign, x, v, 1.0f, 100.0f);
            ++steps;
            EXPECT_LE(position * sign, 10.0f + 1e-4f);
            // Being at rest on the target has to be reported in the same step; a state that
            // already qualifies may not come back as false.
            if (!reached)
                EXPECT_FALSE(std::fabs(velocity) < 0.01f && std::fabs(position - 10.0f * sign) < 1e-6f);
        }
        EXPECT_TRUE(reached);
        // The continuous approach takes 2 sqrt(10) = 6.3 s: it arrives at rest in the seventh step.
        EXPECT_EQ(steps, 7);
        // Exact equality is meant here: on arrival the helper stores the target and a zero speed
        // themselves, so no rounding from the earlier steps is left over.
        EXPECT_EQ(position, 10.0f * sign);
        EXPECT_EQ(velocity, 0.0f);
    }
    // Both outputs start at 3 to show that they are written even when nothing moves. With a zero
    // as the seventh argument the start position 1 comes back, and the speed is 0 rather than the
    // 2 passed in.
    float position = 3.0f, velocity = 3.0f;
    EXPECT_FALSE(ai::MoveTowardsWithAcceleration(position, velocity, 1.0f, 10.0f, 1.0f, 2.0f, 0.0f, 5.0f));
    EXPECT_EQ(position, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // The start is only 0.005 short of the target, so the step ends on it and reports arrival
    // despite the speed of 2.
    EXPECT_TRUE(ai::MoveTowardsWithAcceleration(position, velocity, 1.0f, 10.0f, 9.995f, 2.0f, 1.0f, 5.0f));
    EXPECT_EQ(position, 10.0f);
}

// Too fast to stop in time: it brakes through the target.
TEST(MoveTowardsWithAcceleration, TooFastBrakesAllTheWay)
{
    float position = 0.0f, velocity = 0.0f;
    // One second of braking at 1 from a speed of 10 covers 10 - 0.5 = 9.5 and leaves a speed of 9,
    // well past the target at 1.
    EXPECT_FALSE(ai::MoveTowardsWithAcceleration(position, velocity, 1.0f, 1.0f, 0.0f, 10.0f, 1.0f, 20.0f));
    EXPECT_NEAR(position, 9.5f, 1e-4f);
    EXPECT_NEAR(velocity, 9.0f, 1e-4f);
}

TEST(RemoveNormalComponent, KeepsTinyComponents)
{
    const CVector up(0, 1, 0);
    const CVector flat = ai::RemoveNormalComponent(up, {3, 2, 1});
    EXPECT_FLOAT_EQ(flat.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.x, 3.0f);
    const CVector almost(1, 0.0005f, 2);
    const CVector kept = ai::RemoveNormalComponent(up, almost);
    // A normal component as small as 0.0005 is left as it is, which exact equality proves, while
    // the 2 above is taken out.
    EXPECT_EQ(kept.y, almost.y);
}

// The composite object of the "BrokenModel" prototype.
class BrokenThing : public test::Crate, public ai::IBrokenModel {
public:
    using Crate::Crate;
    // Only records its arguments, so the test can see what the helper passed on. The rotation and
    // the node are not kept and therefore stay unchecked.
    void CreateFromModel(const CStr& model, const CVector& p, const Quaternion&, float m, SgNode*) override
    {
        modelName = model.c_str();
        position = p;
        mass = m;
    }
    void StartDeadTimer(float time, float collide, bool visibility) override
    {
        deadTime = time;
        collideTime = collide;
        testVisibility = visibility;
    }
    std::string modelName;
    CVector position{0, 0, 0};
    float mass = 0.0f, deadTime = 0.0f, collideTime = 0.0f;
    // Starts as true so that a false after the call can only have come from StartDeadTimer.
    bool testVisibility = true;
};

class BrokenThingRecord : public test::CratePrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return new BrokenThing(this); }
};

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // Class names other than BrokenThing go on to the crate factory, so one prototype file can
    // hold both kinds.
    return className == "BrokenThing" ? new BrokenThingRecord : test::MakeCrateRecord(className);
}

class BrokenModels : public ::testing::Test, protected livetest::LiveWorldRecorders, protected test::CrateWorld {
protected:
    BrokenModels() : test::CrateWorld(4, &MakeRecord) { livetest::RegisterOnce(&test::Crate::s_class); }
    // The crates' prototype and "BrokenModel" of the class.
    void LoadBrokenModelOf(const std::string& className)
    {
        // The class of the BrokenModel item is the only thing that varies: BrokenThing offers the
        // broken model interface, Crate does not.
        folder.Write("Broken.xml", "<Prototypes><Item Class='Crate' Name='crate'/><Item Class='" + className +
                                       "' Name='BrokenModel'/></Prototypes>");
        prototypes.LoadFromFile((folder / "Broken.xml").c_str());
        crate = Record("crate");
    }
};

TEST_F(BrokenModels, MissingPrototypeLogsAndMakesNothing)
{
    test::Crate* destroyed = NewCrate({64, 3, 64});
    // Counted after the destroyed crate was made, so an unchanged count means that the failed call
    // added nothing.
    const int before = container->GetCount();
    test::LogCapture log;
    EXPECT_EQ(ai::CreateBrokenModel(destroyed, CStr("wreck"), nullptr), nullptr);
    EXPECT_EQ(container->GetCount(), before);
    ASSERT_EQ(log.texts().size(), 1u);
    // rfind with position 0 can match only at the very start, which makes this a prefix test; the
    // rest of the message is left open.
    EXPECT_EQ(log.texts()[0].rfind("Error: no broken model 'wreck' can be made for Crate", 0), 0u);
}

TEST_F(BrokenModels, PrototypeOfAnotherKindIsRemoved)
{
    LoadBrokenModelOf("Crate");
    test::Crate* destroyed = NewCrate({64, 3, 64});
    EXPECT_EQ(ai::CreateBrokenModel(destroyed, CStr("wreck"), nullptr), nullptr);
    // The object made from the unsuitable prototype is only marked for removal by the helper. Once
    // the marked objects are deleted, the destroyed crate is the one that remains.
    container->DeleteMarkedObjects();
    EXPECT_EQ(container->GetCount(), 1);
}

TEST_F(BrokenModels, BrokenModelTakesTheDestroyedObjectsPlaceAndTimer)
{
    LoadBrokenModelOf("BrokenThing");
    test::Crate* destroyed = NewCrate({64, 3, 64});
    auto* broken = dynamic_cast<BrokenThing*>(ai::CreateBrokenModel(destroyed, CStr("wreck"), nullptr));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->modelName, "wreck");
    EXPECT_FLOAT_EQ(broken->position.y, 3.0f);
    EXPECT_FLOAT_EQ(broken->mass, 1.0f);
    EXPECT_FLOAT_EQ(broken->deadTime, ai::g_GlobalProperties.m_lifeTimeAfterDestroy);
    EXPECT_FLOAT_EQ(broken->collideTime, ai::g_GlobalProperties.m_timeToCollideWithNpcVehicles);
    EXPECT_FALSE(broken->testVisibility);
}

}  // namespace
}  // namespace physichelperstest

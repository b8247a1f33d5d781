// Rocket launchers: the rocket of a shot, the stops a quarter turn wider, the lock time (the
// vehicle's target lock among them) and the shell prototypes that make no rocket.
#include "RocketWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Guns/RocketLauncherPrototypeInfo.h"

#include <cmath>

using rocketworld::RocketWorld;

namespace {

// Loads the rocket prototypes for each test and keeps the log of that load, so that a test can
// check that the prototypes were read without errors. The tests mount a launcher on the hauler and
// look at what its shot makes.
class RocketLaunchers : public RocketWorld {
protected:
    void SetUp() override { log = LoadGuns(rocketworld::kRockets); }
    std::string log;
};

// Covers what the launcher passes on to the rocket: target, gun, shooter, belong, place, direction
// and the carrier's 30 m/s. The second launcher has no target and shows the opposite settings,
// with no angle limit.
TEST_F(RocketLaunchers, ShotLaunchesOneRocketAtTheGunsTarget)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    ai::RocketLauncher* gun = Mounted<ai::RocketLauncher>("launcher");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetDamageType(), ai::DT_BLAST);
    hauler->SetBelong(7);
    hauler->SetLinearVelocity(CVector(0.0f, 0.0f, 30.0f));
    test::Crate* target = NewTarget(CVector(64.0f, 5.0f, 120.0f));
    gun->SetTargetId(target->GetId());
    // The target was made after the gun, so objects made after its id come from the shot.
    const ai::ObjId mark = target->GetId();
    gun->Fire();
    const std::vector<ai::Rocket*> rockets = MadeAfter<ai::Rocket>(mark);
    ASSERT_EQ(rockets.size(), 1u);
    const ai::Rocket& rocket = *rockets.front();
    EXPECT_EQ(rocket.GetTargetId(), target->GetId());
    EXPECT_EQ(rocket.GetGunId(), gun->GetId());
    EXPECT_EQ(rocket.GetShooterId(), hauler->GetId());
    EXPECT_EQ(rocket.GetBelong(), 7);
    EXPECT_LT((rocket.GetPosition() - gun->GetFirePoint()).Length(), 1e-3f);
    EXPECT_GT(rocket.GetDirection().Dot(gun->GetFireDirection()), 0.9999f);
    EXPECT_GT(rocket.GetInitialDirection().Dot(gun->GetFireDirection()), 0.9999f);
    EXPECT_NEAR(rocket.GetInheritedSpeed(), 30.0f, 1e-3f);
    EXPECT_TRUE(rocket.HasAngleLimit());
    EXPECT_TRUE(rocket.IsDeadTimeActive());
    EXPECT_FLOAT_EQ(rocket.GetDeadTimer(), 100.0f);

    ai::RocketLauncher* free = Mounted<ai::RocketLauncher>("freeLauncher");
    // The first rocket is older than this gun, so the new mark leaves it out of the second count.
    const ai::ObjId second = free->GetId();
    free->Fire();
    const std::vector<ai::Rocket*> straight = MadeAfter<ai::Rocket>(second);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_EQ(straight.front()->GetTargetId(), ai::INVALID_ID);
    EXPECT_FALSE(straight.front()->HasAngleLimit());
}

// The small gun's stops are -60 and +60 degrees; a rocket launcher fires up to 90 degrees beyond.
TEST_F(RocketLaunchers, FiresUnaimedWithinTheStopsAndAQuarterTurn)
{
    ai::RocketLauncher* gun = Mounted<ai::RocketLauncher>("launcher");
    const CVector origin = gun->GetFirePoint();
    const CVector forward = hauler->GetDirection();
    const CVector side = CVector(0.0f, 1.0f, 0.0f).Cross(forward);
    struct Case {
        float degrees;
        bool within;
    };
    for (const Case& c : {Case {0.0f, true}, Case {120.0f, true}, Case {-145.0f, true}, Case {155.0f, false}}) {
        const float yaw = c.degrees * 0.017453292f;
        // A point 50 m from the fire point, turned by the yaw in the plane of forward and side.
        // Working from the hauler's own direction keeps the angles relative to the vehicle.
        const CVector point = origin + (forward * std::cos(yaw) + side * std::sin(yaw)) * 50.0f;
        float turret = 0.0f, pitch = 0.0f;
        // Must come before the check below, which takes no point and answers for the angles
        // computed last.
        gun->ComputeAimAngles(point, 0.0f, turret, pitch);
        EXPECT_EQ(gun->IsWithinStopAngles(), c.within) << c.degrees;
        // True even at 155 degrees: a rocket launcher does not wait to be lined up with the point,
        // so the stops are the limit that counts.
        EXPECT_TRUE(gun->IsAimedAt(point, 0.0f));
    }
}

// The prototype "launcher" brings its own 2 s, while "freeLauncher" takes the global value, set to
// 5 s here so that the two cannot be confused.
TEST_F(RocketLaunchers, LockTimeFromThePrototypeOrTheGlobalTimeout)
{
    const float saved = ai::g_GlobalProperties.m_lockTimeout;
    ai::g_GlobalProperties.m_lockTimeout = 5.0f;
    EXPECT_FLOAT_EQ(Mounted<ai::RocketLauncher>("launcher")->GetLockTime(), 2.0f);
    EXPECT_FLOAT_EQ(Mounted<ai::RocketLauncher>("freeLauncher")->GetLockTime(), 5.0f);
    // The properties are global and outlast the test, so the old value is put back for the tests
    // that follow.
    ai::g_GlobalProperties.m_lockTimeout = saved;
}

// The vehicle's target lock comes with a rocket launcher that is no volley launcher.
TEST_F(RocketLaunchers, VehicleLockTimeIsItsRocketLaunchers)
{
    Mounted<ai::RocketVolleyLauncher>("volley");
    EXPECT_FALSE(hauler->IsSmartCursorEnabled());
    EXPECT_FLOAT_EQ(hauler->GetLockTime(), 1000000.0f);
    hauler->SetPart(CStr("CABIN_BIG_GUN"), New<ai::RocketLauncher>("launcher"), false);
    EXPECT_TRUE(hauler->IsSmartCursorEnabled());
    EXPECT_FLOAT_EQ(hauler->GetLockTime(), 2.0f);
    // Setting the part to null takes the launcher off, and the lock ends with it at once.
    hauler->SetPart(CStr("CABIN_BIG_GUN"), nullptr, false);
    EXPECT_FALSE(hauler->IsSmartCursorEnabled());
}

// A shell prototype that makes no rocket fires nothing and leaves nothing behind.
TEST_F(RocketLaunchers, NoRocketFromAShellPrototypeThatMakesNone)
{
    for (const char* name : {"noShellLauncher", "waveLauncher"}) {
        ai::RocketLauncher* gun = Mounted<ai::RocketLauncher>(name);
        const ai::ObjId mark = gun->GetId();
        gun->Fire();
        // Holds both when the shot makes nothing and when it makes an object that is already
        // marked as removed.
        for (ai::Obj* obj : MadeAfter<ai::Obj>(mark))
            EXPECT_TRUE(obj->GetFlags() & ai::OF_REMOVED) << name << " " << obj->GetClass()->m_name;
        EXPECT_TRUE(MadeAfter<ai::Rocket>(mark).empty()) << name;
    }
}

}  // namespace

// The role kinds: their prototype checks at load, the tactic each makes with its parameters drawn
// in order, the firing rules of the side attacker and the mine layer, and the rockets' lock-on
// and volleys step by step.
#include "RoleWorldFixture.h"

#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Roles/CircleChaseTactics.h"
#include "GameLogic/Roles/CowardChaseTactics.h"
#include "GameLogic/Roles/EightCircleChaseTactics.h"
#include "GameLogic/Roles/RamChaseTactics.h"
#include "GameLogic/Roles/SimpleChaseTactics.h"
#include "GameLogic/Roles/VehicleRoleCheater.h"
#include "GameLogic/Roles/VehicleRoleCoward.h"
#include "GameLogic/Roles/VehicleRoleMeat.h"
#include "GameLogic/Roles/VehicleRoleMeat8.h"
#include "GameLogic/Roles/VehicleRoleMines.h"
#include "GameLogic/Roles/VehicleRoleRam.h"
#include "GameLogic/Roles/VehicleRoleRockets.h"
#include "GameLogic/Roles/VehicleRoleSideAttack.h"
#include "support/AssertRecorder.h"
#include "support/FixedStepClock.h"
#include "support/XmlTestUtil.h"

#include <cmath>
#include <string>
#include <vector>

namespace rolekindstest {
namespace {

using namespace ai;

// The limits of "meat" are reversed on purpose, to set off its load check. "ram", "side" and
// "rocketsDefault" give no parameters and so show the defaults, and "rocketsNoVolley" differs from
// "rockets" only in its TimeToKeepFire of 0.
constexpr const char* kKinds =
    "<Item Class='VehicleRoleMeat' Name='meat' MinRadius='30' MaxRadius='20'/>"
    "<Item Class='VehicleRoleMeat8' Name='meat8' MinInnerRadius='5' MaxInnerRadius='10' MinOuterRadius='20' "
    "  MaxOuterRadius='40'/>"
    "<Item Class='VehicleRoleCheater' Name='cheater' MinInnerRadius='5' MaxInnerRadius='10' MinOuterRadius='20' "
    "  MaxOuterRadius='40'/>"
    "<Item Class='VehicleRoleRam' Name='ram'/>"
    "<Item Class='VehicleRoleCoward' Name='coward' MaxCircleRadius='9'/>"
    "<Item Class='VehicleRoleMines' Name='mines' Angle='30'/>"
    "<Item Class='VehicleRoleSideAttack' Name='side'/>"
    "<Item Class='VehicleRoleRockets' Name='rockets' MinRadiusToStartMoving='10' MaxRadiusToStartMoving='100' "
    "  MinRadiusToStop='30' MaxRadiusToStop='50' TimeForLockUp='0.5' TimeToKeepFire='0.5'/>"
    "<Item Class='VehicleRoleRockets' Name='rocketsNoVolley' MinRadiusToStartMoving='10' "
    "  MaxRadiusToStartMoving='100' MinRadiusToStop='30' MaxRadiusToStop='50' TimeForLockUp='0.5' "
    "  TimeToKeepFire='0'/>"
    "<Item Class='VehicleRoleRockets' Name='rocketsDefault'/>";

// Records whether each attack step was asked to fire.
struct FireRecorder : IGunHelpers {
    // A call that only aims is recorded too, as false, so the length of the list tells how many
    // attack steps were made.
    void AttackTarget(ComplexPhysicObj*, bool fire, float, Obj*, float) override { attacks.push_back(fire); }
    void FireGuns(ComplexPhysicObj*, bool, const CVector&, Obj*, float) override {}
    std::vector<bool> attacks;
};

// The value a role should draw from a raw random number: 0 gives a and kRandMax gives b. The
// limits may be reversed: with a = 30 and b = 20, a draw of half kRandMax gives 25.
float Uniform(int draw, float a, float b)
{
    return a + float(draw) / float(tkx::kRandMax) * (b - a);
}

class RoleKinds : public roleworld::RoleWorld {
protected:
    RoleKinds()
    {
        log = LoadFighters(kKinds);
        // Taken right after the load, so that asserts raised later by a test body do not mix with
        // those of the prototypes.
        loadChecks = asserts.texts();
        // From here on the roles' attack steps end in the recorder, so the tests see what a role
        // asks for and no real gun has to fire.
        GetObjServices().gunHelpers = &recorder;
        attacker = Fighter(CVector(64.0f, 5.0f, 64.0f), 1);
        target = Fighter(CVector(64.0f, 5.0f, 164.0f), 2);
        // Past the first burst phase's start, so that a requested burst fires.
        clock.Advance(100);
    }
    // The recorder is a member and dies with the fixture, so the global services must not keep
    // pointing at it.
    ~RoleKinds() override { GetObjServices().gunHelpers = nullptr; }

    // Makes a fresh role on each call and gives it its vehicle and target by hand, so tests can
    // call its methods directly without starting an attack on the vehicle.
    template <class Kind> Kind* RoleOf(const char* prototype)
    {
        auto* role = New<Kind>(prototype);
        role->SetVehicleId(attacker->GetId());
        role->SetTarget(target);
        return role;
    }
    template <class Tactics> std::unique_ptr<Tactics> TacticsOf(VehicleRoleSimpleMotion& role)
    {
        // The role hands over a tactic by its base type. The cast checks that it is the kind the
        // test expects, and release passes the ownership on to the typed pointer.
        std::unique_ptr<ChaseTactics> made = role.CreateChaseTactics(attacker->GetId());
        EXPECT_NE(dynamic_cast<Tactics*>(made.get()), nullptr);
        return std::unique_ptr<Tactics>(dynamic_cast<Tactics*>(made.release()));
    }
    static CVector CentreOf(const PhysicObj& obj)
    {
        CVector centre;
        obj.GetMassCenter(centre);
        return centre;
    }
    // Moves the vehicle so that its mass centre is at the point.
    static void PlaceCentre(Vehicle& vehicle, const CVector& point)
    {
        // Shifts the position by the way the centre has to go, which keeps the offset between the
        // two. With the position at height 0 and the centre at height 1, a point at height 5 puts
        // the position at 4.
        vehicle.SetPosition(vehicle.GetPosition() + point - CentreOf(vehicle));
    }

    test::AssertRecorder asserts;
    test::FixedStepClock clock;
    std::vector<std::string> loadChecks;
    std::string log;
    FireRecorder recorder;
    Vehicle* attacker = nullptr;
    Vehicle* target = nullptr;
};

TEST_F(RoleKinds, LoadChecksReportAndKeepTheValuesRead)
{
    // The list is exact and in the order of the items: "meat" and then "ram" fail their checks,
    // and the other kinds add nothing. Both prototypes are still usable below.
    EXPECT_EQ(loadChecks, (std::vector<std::string>{"m_minRadius <= m_maxRadius", "m_minDistToRam < m_maxDistToRam"}));
    // Several seeds, because one draw could fall inside the limits by chance. The reversed limits
    // of "meat" must still give a radius between 20 and 30.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        tkx::SRand(seed);
        const float radius = TacticsOf<ChaseTacticsCircle>(*RoleOf<VehicleRoleMeat>("meat"))->GetRadius();
        EXPECT_GE(radius, 20.0f);
        EXPECT_LE(radius, 30.0f);
        EXPECT_FLOAT_EQ(TacticsOf<ChaseTacticsRam>(*RoleOf<VehicleRoleRam>("ram"))->GetDistToRam(), 1.0f);
        // The item of "coward" sets only its circle radius, so 0.5 to 0.7 are the default limits
        // of the damage.
        const float critDamage = TacticsOf<ChaseTacticsCoward>(*RoleOf<VehicleRoleCoward>("coward"))->GetCritDamage();
        EXPECT_GE(critDamage, 0.5f);
        EXPECT_LE(critDamage, 0.7f);
    }
    // The same distance from which the mine layer is allowed to fire in its own test below.
    EXPECT_FLOAT_EQ(TacticsOf<ChaseTacticsAhead>(*RoleOf<VehicleRoleMines>("mines"))->GetChaseDistance(), 75.0f);
}

TEST_F(RoleKinds, TacticParametersAreDrawnInTheirOrder)
{
    tkx::SRand(11);
    std::vector<int> draws;
    // The first three numbers after seed 11. Each kind below starts from the same seed again, so
    // its first draw must use draws[0], its second draws[1] and its third draws[2]. A draw added,
    // dropped or moved in a role shifts the values after it.
    for (int i = 0; i < 3; ++i)
        draws.push_back(tkx::Rand());
    // The threshold itself counts as positive: 16383 gives -high and 16384 gives high.
    const auto sign = [&](int draw, float high) { return draw >= 16384 ? high : -high; };

    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    std::vector<Case> cases;
    tkx::SRand(11);
    // The seed is set before the role is made, so making the role must not take a draw either.
    auto meat = TacticsOf<ChaseTacticsCircle>(*RoleOf<VehicleRoleMeat>("meat"));
    // The limits stand in the order of the item, 30 before 20, because a low draw has to land near
    // MinRadius even when that is the larger one.
    cases.push_back({"meat radius", meat->GetRadius(), Uniform(draws[0], 30.0f, 20.0f)});
    cases.push_back({"meat sense", meat->GetCwSign(), sign(draws[1], 1.0f)});
    tkx::SRand(11);
    auto eight = TacticsOf<ChaseTacticsEight>(*RoleOf<VehicleRoleMeat8>("meat8"));
    cases.push_back({"meat8 inner", eight->GetInnerRadius(), Uniform(draws[0], 5.0f, 10.0f)});
    cases.push_back({"meat8 outer", eight->GetOuterRadius(), Uniform(draws[1], 20.0f, 40.0f)});
    tkx::SRand(11);
    auto cheater = TacticsOf<ChaseTacticsEightCircle>(*RoleOf<VehicleRoleCheater>("cheater"));
    cases.push_back({"cheater inner", cheater->GetEight().GetInnerRadius(), Uniform(draws[0], 5.0f, 10.0f)});
    cases.push_back({"cheater outer", cheater->GetEight().GetOuterRadius(), Uniform(draws[1], 20.0f, 40.0f)});
    // The circle takes over the inner radius of the eight, without a draw of its own. That is why
    // the sense of rotation comes from the third number and not the fourth.
    cases.push_back({"cheater circle", cheater->GetCircle().GetRadius(), Uniform(draws[0], 5.0f, 10.0f)});
    cases.push_back({"cheater sense", cheater->GetCircle().GetCwSign(), sign(draws[2], 1.0f)});
    tkx::SRand(11);
    auto coward = TacticsOf<ChaseTacticsCoward>(*RoleOf<VehicleRoleCoward>("coward"));
    // The lower limit of 1 is the default, as the item gives only MaxCircleRadius.
    cases.push_back({"coward radius", coward->GetCircle().GetRadius(), Uniform(draws[0], 1.0f, 9.0f)});
    cases.push_back({"coward damage", coward->GetCritDamage(), Uniform(draws[1], 0.5f, 0.7f)});
    // The sense is drawn last, after the damage; for "meat" it follows the radius directly.
    cases.push_back({"coward sense", coward->GetCircle().GetCwSign(), sign(draws[2], 1.0f)});
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

TEST_F(RoleKinds, TheSideAttackerFiresOnlyAtItsSpotAndAimsOnTheWay)
{
    auto* role = RoleOf<VehicleRoleSideAttack>("side");
    const CVector centre = CentreOf(*attacker);
    for (const float gap : {2.5f, 2.0f, 1.5f}) {
        // The vehicle stays where it is and only its destination moves, so the gap is the distance
        // left to its spot. At exactly 2 the fire is still held back, and at 1.5 it is given.
        attacker->SetDestination(centre + CVector(gap, 0.0f, 0.0f));
        role->Fire(attacker, 0.1f);
    }
    EXPECT_EQ(recorder.attacks, (std::vector<bool>{false, false, true}));
}

TEST_F(RoleKinds, TheMineLayerFiresOnlyAheadOfTheTargetWithinItsRadiiAndAngle)
{
    auto* role = RoleOf<VehicleRoleMines>("mines");
    const CVector targetCentre = CentreOf(*target);
    const CVector course = target->GetDirection().Normalized();
    // Level and at right angles to the course, whatever the heading: a course of (0, 0, 1) gives
    // (1, 0, 0).
    const CVector across = CVector(course.z, 0.0f, -course.x).Normalized();
    // A point at the distance from the target's centre, turned from its course by the angle: 0
    // degrees is straight ahead and 180 straight behind. The factor turns degrees into radians.
    const auto at = [&](float distance, float degrees) {
        const float angle = degrees * 0.017453292f;
        return targetCentre + (course * std::cos(angle) + across * std::sin(angle)) * distance;
    };
    struct Case {
        CVector place;
        bool fires;
    };
    // Each refused place breaks one rule: 35 degrees is past the Angle of 30, 45 is too near, 105
    // too far, and 180 degrees is behind the target. The two that fire lie at 75, within the
    // angle.
    const Case cases[] = {
        {at(75.0f, 35.0f), false}, {at(45.0f, 0.0f), false}, {at(105.0f, 0.0f), false},
        {at(75.0f, 180.0f), false}, {at(75.0f, 25.0f), true}, {at(75.0f, 0.0f), true},
    };
    std::vector<bool> expected;
    for (const Case& c : cases) {
        PlaceCentre(*attacker, c.place);
        role->Fire(attacker, 0.1f);
        expected.push_back(c.fires);
    }
    EXPECT_EQ(recorder.attacks, expected);
}

// One update of the rockets role at a distance, with the firing it asked for and its state after.
struct RocketStep {
    float distance;
    bool fires;
    bool mayStop;
    bool mustMove;
    bool canFire;
};

class RocketRoles : public RoleKinds {
protected:
    // Without a role it makes a new one from the prototype; with one it goes on from the state
    // that role is in, which the save test relies on.
    void Run(const char* prototype, const std::vector<RocketStep>& steps, VehicleRoleRockets* role = nullptr)
    {
        if (!role)
            role = RoleOf<VehicleRoleRockets>(prototype);
        // Taken once, because only the target is moved: each step's distance is measured from this
        // fixed point.
        const CVector centre = CentreOf(*attacker);
        for (size_t i = 0; i < steps.size(); ++i) {
            const RocketStep& step = steps[i];
            PlaceCentre(*target, centre + CVector(0.0f, 0.0f, step.distance));
            // Emptied before each update, so that the size check below proves exactly one attack
            // step an update.
            recorder.attacks.clear();
            // Each update lasts 0.25 s, so the 0.5 s of lock-on or of volley in the prototypes
            // take two updates to run down.
            ASSERT_TRUE(role->Update(0.25f)) << i;
            ASSERT_EQ(recorder.attacks.size(), 1u) << i;
            EXPECT_EQ(recorder.attacks[0], step.fires) << prototype << " update " << i;
            EXPECT_EQ(role->MayStop(), step.mayStop) << prototype << " update " << i;
            EXPECT_EQ(role->MustMove(), step.mustMove) << prototype << " update " << i;
            // The state is read after the update, while the firing was asked for during it. In the
            // steps below, fires therefore equals the canFire of the step before.
            EXPECT_EQ(role->CanFire(), step.canFire) << prototype << " update " << i;
        }
    }
};

TEST_F(RocketRoles, VolleysFollowTheLockOnWithOneQuietUpdateBetween)
{
    // The lock-on stands at 0.5, 0.25 and 0 after the first three updates, and the fourth opens
    // the volley, which fires in the fifth and sixth. At 60 the target is outside the stopping
    // band of 30 to 50, but the running volley keeps mayStop until its end. No move is forced
    // then, as 60 is still within 10 to 100.
    Run("rockets", {
                       {40.0f, false, true, false, false},  // lock-on starts: 0.5 s
                       {40.0f, false, true, false, false},
                       {40.0f, false, true, false, false},
                       {40.0f, false, true, false, true},  // the volley starts: 0.5 s
                       {40.0f, true, true, false, true},
                       {40.0f, true, true, false, false},  // over inside the band
                       {40.0f, false, true, false, true},  // the next at once
                       {60.0f, true, true, false, true},   // drifted out of the band
                       {60.0f, true, false, false, false},  // over at its end
                       {60.0f, false, false, false, false},
                       {60.0f, false, false, false, false},
                   });
}

TEST_F(RocketRoles, TheLockOnFinishesBeforeTheVehicleMayMove)
{
    // The target leaves for 150 in the second update, yet mayStop holds until the lock-on has run
    // down. The fourth update, which would open a volley at 40, sets mustMove instead, since 150
    // is over the limit of 100. At 5, under the limit of 10, the vehicle must move as well.
    Run("rockets", {
                       {40.0f, false, true, false, false},
                       {150.0f, false, true, false, false},
                       {150.0f, false, true, false, false},
                       {150.0f, false, false, true, false},
                       {150.0f, false, false, true, false},
                       {5.0f, false, false, true, false},
                   });
}

TEST_F(RocketRoles, ASavedRoleGoesOnWithItsVolley)
{
    auto* role = RoleOf<VehicleRoleRockets>("rockets");
    // Three updates bring the lock-on down to 0 but do not open the volley yet, so the role is
    // saved one update before canFire turns true.
    Run("rockets", std::vector<RocketStep>(3, {40.0f, false, true, false, false}), role);
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> runtime = NewElement(document.get(), "Runtime");
    role->SaveRuntimeToXml(document.get(), runtime.get());
    std::map<std::string, std::string> keys = test::AttributesOf(runtime.get());
    EXPECT_EQ(keys["MayStop"], "1");
    EXPECT_EQ(keys["MustMove"], "0");
    EXPECT_EQ(keys["CanFire"], "0");
    EXPECT_EQ(keys["TimeBeforeFire"], "0.000");
    // A new role that has had no update, so what it knows of the lock-on can come only from the
    // XML.
    auto* loaded = RoleOf<VehicleRoleRockets>("rockets");
    loaded->LoadRuntimeFromXml(document.get(), runtime.get());
    // These are the fourth and fifth steps of the unbroken run. A lock-on started afresh would
    // need three quiet updates first.
    Run("rockets", {{40.0f, false, true, false, true}, {40.0f, true, true, false, true}}, loaded);
}

TEST_F(RocketRoles, NoVolleyTimeOrTheDefaultLimitsNeverFire)
{
    // Five updates at 40 in all. With the volley time of "rockets", the fourth would set canFire
    // and the fifth would fire.
    std::vector<RocketStep> quiet(4, {40.0f, false, true, false, false});
    quiet.push_back({40.0f, false, true, false, false});
    Run("rocketsNoVolley", quiet);
    std::vector<RocketStep> defaults;
    // With the default limits the vehicle must move at each of these distances and may stop at
    // none, so no lock-on leads to a volley.
    for (const float distance : {0.5f, 1.5f, 2.5f, 3.5f, 10.0f})
        defaults.push_back({distance, false, false, true, false});
    Run("rocketsDefault", defaults);
}

}  // namespace
}  // namespace rolekindstest

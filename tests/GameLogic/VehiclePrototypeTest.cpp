// The vehicle prototype: its keys with their checks, inheritance, the ids resolved after loading
// and the decision matrix its vehicles take.
#include "VehicleWorldFixture.h"

#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace vehicleprototypetest {
namespace {

using ai::VehicleKeys;
using ai::VehiclePrototypeInfo;

// Loads nothing itself, because each test gives LoadVehicles the extra prototypes it needs. The
// global properties that a test changes are put back at the end.
class VehiclePrototype : public vehicleworld::VehicleWorld {
protected:
    ~VehiclePrototype() override { ai::g_GlobalProperties = ai::GlobalProperties(); }

    const VehicleKeys& Keys(const char* name) { return Prototype<VehiclePrototypeInfo>(name).GetKeys(); }
};

TEST_F(VehiclePrototype, KeysTheirDefaultsAndTheResolvedIds)
{
    // Four different values, set before loading, so that each of the boss's penetration keys shows
    // which property it was taken from.
    ai::g_GlobalProperties.m_minProbMiniBoss = 7;
    ai::g_GlobalProperties.m_maxProbMiniBoss = 9;
    ai::g_GlobalProperties.m_distMiniBoss = 12.5f;
    ai::g_GlobalProperties.m_timeMiniBoss = 3.0f;
    // The role listed twice and the capital in 'Correct' are intended: both are checked below.
    LoadVehicles("<Item Class='Vehicle' Name='boss' EnemyType='MINIBOSS' AllowedRoles='roleMeat, roleMeat'>"
                 "<Wheels><Wheel Prototype='wheel' steering='Correct'/><Wheel Prototype='wheel' steering='inverse'/>"
                 "</Wheels></Item>");
    const VehicleKeys& hauler = Keys("hauler");
    // A vehicle that lists no roles still gets one, roleMeat.
    EXPECT_EQ(hauler.roleIds, tkx::Vector<int32_t>{prototypes.GetPrototypeIdByName("roleMeat")}) << "no AllowedRoles";
    EXPECT_FLOAT_EQ(hauler.diffRatio, 3.5f);
    EXPECT_FLOAT_EQ(hauler.engineSoundSlope, 0.0002f);
    // Still 0 although the mini boss property is 7, so the enemy type decides which values a
    // prototype takes.
    EXPECT_EQ(hauler.wheelPenetrationMinProb, 0) << "an easy enemy";
    ASSERT_EQ(hauler.wheels.size(), 4u);
    EXPECT_EQ(hauler.wheels[0].prototypeId, prototypes.GetPrototypeIdByName("wheel"));
    EXPECT_EQ(hauler.wheels[0].steering, 1);
    EXPECT_EQ(hauler.wheels[3].steering, 0);
    EXPECT_FALSE(Prototype<VehiclePrototypeInfo>("hauler").IsVisibleInEncyclopedia());

    const VehicleKeys& boss = Keys("boss");
    // 'Correct' is not the known word because of its capital, and an unknown word gives 0, a wheel
    // that does not steer. 'inverse' is known and gives -1.
    EXPECT_EQ(boss.wheels[0].steering, 0) << "the words compare exactly";
    EXPECT_EQ(boss.wheels[1].steering, -1);
    // The list names one role twice and both entries are kept; duplicates are not merged.
    EXPECT_EQ(boss.roleIds.size(), 2u);
    EXPECT_EQ(boss.wheelPenetrationMinProb, 7);
    EXPECT_EQ(boss.wheelPenetrationMaxProb, 9);
    EXPECT_FLOAT_EQ(boss.wheelPenetrationDist, 12.5f);
    EXPECT_FLOAT_EQ(boss.wheelPenetrationTime, 3.0f);
}

TEST_F(VehiclePrototype, ChildTakesItsParentsKeysAndRecomputesTheSoundSlope)
{
    // The slope is (1 - IdleEngineSoundSpeed) / (EngineRpmForNormalSound - MinNotIdleRpm). 'quiet'
    // keeps the default MinNotIdleRpm of 500, so it has 0.6 / (2500 - 500) = 0.0003.
    LoadVehicles("<Item Class='Vehicle' Name='quiet' EngineRpmForNormalSound='2500' IdleEngineSoundSpeed='0.4'/>"
                 "<Item Class='Vehicle' Name='quieter' ParentPrototype='quiet' MinNotIdleRpm='1000'/>");
    EXPECT_FLOAT_EQ(Keys("quiet").engineSoundSlope, 0.6f / 2000.0f);
    EXPECT_FLOAT_EQ(Keys("quieter").engineRpmForNormalSound, 2500.0f);
    // With the inherited 2500 and 0.4 but its own 1000 the child has 0.6 / 1500 = 0.0004. A slope
    // merely copied from the parent would be 0.0003.
    EXPECT_FLOAT_EQ(Keys("quieter").engineSoundSlope, 0.6f / 1500.0f);
}

// Equal speeds would divide by zero: the slope of before stays, with an error line.
TEST_F(VehiclePrototype, EqualSoundSpeedsKeepTheSlope)
{
    // 500 is also the default of MinNotIdleRpm, so this one attribute makes the divisor zero.
    const std::string log = LoadVehicles("<Item Class='Vehicle' Name='flat' EngineRpmForNormalSound='500'/>");
    EXPECT_FLOAT_EQ(Keys("flat").engineSoundSlope, 0.0002f);
    EXPECT_THAT(log, ::testing::HasSubstr("Error: EngineRpmForNormalSound equals MinNotIdleRpm for 'flat'"));
}

TEST_F(VehiclePrototype, EachBrokenSuspensionOrSteeringKeyAsserts)
{
    // The attributes that break a prototype and the text of the condition that must then fail.
    struct Case {
        const char* attributes;
        const char* assertion;
    };
    // A value can break a second condition too. Where the big spring is -1 the small one is set to
    // -2, and where the range is 0 the delta is -1, so that the comparison of the two still holds;
    // what fails besides is the second key's own check against zero. The other rows change one key
    // against the defaults.
    const Case cases[] = {
        {"WheelSpringCoeffSmall='0'", "m_wheelSpringCoeffSmall > 0.0f"},
        {"WheelSpringCoeffBig='-1' WheelSpringCoeffSmall='-2'", "m_wheelSpringCoeffBig > 0.0f"},
        {"WheelUpDampingCoeff='0'", "m_wheelUpDampingCoeff > 0.0f"},
        {"WheelDownDampingCoeff='0'", "m_wheelDownDampingCoeff > 0.0f"},
        {"WheelSuspensionRange='0' WheelCriticalSuspensionDelta='-1'", "m_wheelSuspensionRange > 0.0f"},
        {"WheelCriticalSuspensionDelta='0'", "m_wheelCriticalSuspensionDelta > 0.0f"},
        {"WheelSpringCoeffSmall='3000'", "m_wheelSpringCoeffSmall <= m_wheelSpringCoeffBig"},
        {"WheelCriticalSuspensionDelta='1.5'", "m_wheelCriticalSuspensionDelta <= m_wheelSuspensionRange"},
        {"SteeringN='0.5'", "m_steeringN > 0.999f"},
        {"SteeringTime='0'", "m_steeringTime > 1e-2f"},
    };
    LoadVehicles();
    for (const Case& c : cases) {
        // Emptied for each case, since the number of asserts is checked as well as their text.
        asserts.clear();
        // The same name 'broken' is loaded anew for each row, so the prototypes of the row before
        // have to go.
        prototypes.Clear();
        Load(vehicleworld::kVehicleParts + "<Item Class='Vehicle' Name='broken' " + c.attributes + "/>");
        EXPECT_THAT(asserts.texts(), ::testing::Contains(std::string(c.assertion))) << c.attributes;
        // A space in the attributes means that two keys are set, and such a row breaks two
        // conditions; a row with one key breaks exactly one.
        EXPECT_EQ(asserts.texts().size(), std::string(c.attributes).find(' ') == std::string::npos ? 1u : 2u)
            << c.attributes;
    }
    asserts.clear();
}

TEST_F(VehiclePrototype, WheelsOfAnInheritedVehicleAreReported)
{
    // The parent has four wheels and the child lists one, so the size checked at the end tells
    // whether the lists were joined.
    const std::string log =
        LoadVehicles("<Item Class='Vehicle' Name='child' ParentPrototype='hauler'><Wheels><Wheel Prototype='wheel'/>"
                     "</Wheels></Item>");
    EXPECT_THAT(log, ::testing::HasSubstr("Error: wheels info is present for inherited vehicle 'child'"));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Error occured, see log\""});
    // The assert was provoked on purpose and has been checked, so the recorder is emptied.
    asserts.clear();
    // 1 and not 5: the child's list replaces the parent's four wheels instead of adding to them.
    EXPECT_EQ(Keys("child").wheels.size(), 1u) << "read all the same";
}

// The prototype's matrix index reaches an AI only when the AI manager holds a matrix there; the
// first vehicle without one logs it, the next ones do not.
TEST_F(VehiclePrototype, VehiclesWithoutAMatrixGoWithoutOne)
{
    LoadVehicles("<Item Class='Vehicle' Name='lost' DecisionMatrix='nowhere.lua'/>");
    // One prototype that names no matrix and one whose matrix file the manager does not hold; both
    // end with a null matrix and one warning.
    for (const char* name : {"hauler", "lost"}) {
        // Marked anew for each name, so that the log searched below holds just the lines of these
        // two vehicles.
        const size_t mark = testlog::Mark();
        ai::Vehicle* first = NewVehicle(name, CVector(40.0f, 5.0f, 40.0f));
        ai::Vehicle* second = NewVehicle(name, CVector(60.0f, 5.0f, 60.0f));
        EXPECT_EQ(first->GetAI()->GetDecisionMatrix(), nullptr) << name;
        EXPECT_EQ(second->GetAI()->GetDecisionMatrix(), nullptr) << name;
        const std::string log = testlog::Since(mark);
        const std::string line = std::string("Warning: no decision matrix for the vehicles of PrototypeInfo name = '") +
                                 name + "'";
        // The first and the last place of the line are equal when it occurs once, but also when it
        // does not occur at all, because both searches then give npos. The next check rules that
        // out.
        EXPECT_EQ(log.find(line), log.rfind(line)) << log;
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace vehicleprototypetest

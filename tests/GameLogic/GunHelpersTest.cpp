// The gun helpers of multi-part objects: the reach with the role's and the global factors, aiming
// that leaves the special weapons alone, firing that an AI vehicle's smoke screen and a blocked
// line stop, and the attack step that holds fire at a target out of reach or dead.
#include "RoleWorldFixture.h"

#include "GameLogic/Objects/Guns/GunHelpers.h"

#include <string>

namespace gunhelperstest {
namespace {

using ai::GunHelpers;
using ai::Vehicle;
using gunworld::Launcher;

constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' Mass='10' Durability='100' ResourceType='SMALL_GUN' "
    "  FiringRate='600' FiringRange='80' ChargeSize='50' TurningSpeed='360' LowStop='-20' HighStop='20'/>"
    "<Item Class='TestLauncher' Name='mines' ModelFile='hauler_cannon' Mass='10' Durability='100' "
    "  ResourceType='SPECIAL_WEAPON' FiringRange='120' TurningSpeed='360'/>"
    "<Item Class='CompoundGun' Name='emptyCompound' ResourceType='SMALL_GUN' Mass='1'/>";

class GunHelpersTest : public roleworld::RoleWorld {
protected:
    GunHelpersTest()
    {
        log = LoadFighters(kGuns);
        shooter = Fighter(CVector(64.0f, 5.0f, 64.0f), 1);
        mg = Mount(*shooter, "mg");
        ahead = mg->GetFirePoint() + mg->GetFireDirection() * 30.0f;
    }
    ~GunHelpersTest() override { ai::g_GlobalProperties.m_vehicleAIFiringRangeMult = 1.0f; }
    // The trigger held with the fire point's aim at the point.
    void Fire(bool fire, ai::Obj* target)
    {
        GunHelpers::AimGuns(*shooter, ahead, 1.0f);
        GunHelpers::Instance().FireGuns(shooter, fire, ahead, target, 0.04f);
    }

    // A vehicle whose cabin the line of fire crosses at the distance.
    Vehicle* Across(float distance, int belong)
    {
        return Fighter(mg->GetFirePoint() + mg->GetFireDirection() * distance - kCabinHeight, belong);
    }

    // The cabin's boxes lie between 0.8 and 2.2 above the vehicle's origin, from 0.4 to 2 ahead.
    const CVector kCabinHeight{0.0f, 1.5f, 0.0f};
    std::string log;
    Vehicle* shooter = nullptr;
    Launcher* mg = nullptr;
    CVector ahead;
    gunworld::PlayerStatistics player;
};

TEST_F(GunHelpersTest, TheReachCountsEveryGunWithTheRoleAndTheGlobalFactors)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_FLOAT_EQ(GunHelpers::GetMaxFiringRange(*shooter), 80.0f);
    Mount(*shooter, "mines", "CABIN_SPECIAL_WEAPON");
    EXPECT_FLOAT_EQ(GunHelpers::GetMaxFiringRange(*shooter), 120.0f);
    ai::g_GlobalProperties.m_vehicleAIFiringRangeMult = 0.5f;
    EXPECT_FLOAT_EQ(GunHelpers::GetMaxFiringRange(*shooter), 60.0f);

    Vehicle* far = Fighter(CVector(64.0f, 5.0f, 164.0f), 1, "farFighter");
    Mount(*far, "mg");
    far->StartAttack(shooter, nullptr);
    ASSERT_NE(RoleOf(*far), nullptr);
    EXPECT_FLOAT_EQ(GunHelpers::GetMaxFiringRange(*far), 80.0f);

    // An empty compound gun reaches nowhere.
    Vehicle* bare = Fighter(CVector(64.0f, 5.0f, 264.0f), 1);
    Mount<ai::CompoundGun>(*bare, "emptyCompound");
    EXPECT_FLOAT_EQ(GunHelpers::GetMaxFiringRange(*bare), 0.0f);
}

TEST_F(GunHelpersTest, AimingNeverTurnsASpecialWeapon)
{
    Launcher* mines = Mount(*shooter, "mines", "CABIN_SPECIAL_WEAPON");
    float minesYaw, minesPitch, mgYaw, mgPitch;
    mines->GetAngles(minesYaw, minesPitch);
    mg->GetAngles(mgYaw, mgPitch);
    GunHelpers::AimGuns(*shooter, shooter->GetPosition() + CVector(30.0f, 0.0f, 10.0f), 1.0f);
    float yaw, pitch;
    mines->GetAngles(yaw, pitch);
    EXPECT_FLOAT_EQ(yaw, minesYaw);
    EXPECT_FLOAT_EQ(pitch, minesPitch);
    mg->GetAngles(yaw, pitch);
    EXPECT_NE(yaw, mgYaw);
}

TEST_F(GunHelpersTest, AnAIVehicleInASmokeScreenHoldsFireThePlayersFires)
{
    Vehicle* target = Across(30.0f, 2);
    Fire(true, target);
    EXPECT_TRUE(mg->IsFiring());
    EXPECT_EQ(mg->GetTargetId(), target->GetId());
    shooter->IncInSmokeScreenMode();
    Fire(true, target);
    EXPECT_FALSE(mg->IsFiring());
    shooter->SetPlayerVehicle(true);
    Fire(true, target);
    EXPECT_TRUE(mg->IsFiring());
}

// The aim point lies behind the target's cabin: the line crosses the target's own part.
TEST_F(GunHelpersTest, TheLineOfFireMayCrossTheTargetsPartsButNotAThirdVehicle)
{
    Vehicle* target = Across(27.5f, 2);
    ASSERT_FALSE(mg->CanHitPoint(ahead, {}));
    Fire(true, target);
    EXPECT_TRUE(mg->IsFiring());
    Fire(false, target);
    EXPECT_FALSE(mg->IsFiring());
    Across(15.0f, 3);
    Fire(true, target);
    EXPECT_FALSE(mg->IsFiring());
}

TEST_F(GunHelpersTest, TheAttackHoldsFireUnaimedAtATargetOutOfReachOrDead)
{
    Vehicle* target = Fighter(shooter->GetPosition() + CVector(60.0f, 0.0f, 90.0f), 2);
    float yaw, pitch, startYaw;
    mg->GetAngles(startYaw, pitch);
    GunHelpers::Instance().AttackTarget(shooter, true, 1.0f, target, 0.04f);
    mg->GetAngles(yaw, pitch);
    EXPECT_FLOAT_EQ(yaw, startYaw);
    EXPECT_FALSE(mg->IsFiring());

    // The aim slides from the far target's point to the near one's over the re-aim period.
    Vehicle* near = Across(30.0f, 2);
    for (int frame = 0; frame < 12; ++frame)
        GunHelpers::Instance().AttackTarget(shooter, true, 0.1f, near, 0.04f);
    EXPECT_TRUE(mg->IsFiring());
    near->Kill();
    GunHelpers::Instance().AttackTarget(shooter, true, 0.1f, near, 0.04f);
    EXPECT_FALSE(mg->IsFiring());
}

}  // namespace
}  // namespace gunhelperstest

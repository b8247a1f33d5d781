// The interface helpers on live guns: the queries of a gun, a compound gun and another part,
// and the garage's repair that refills every gun and mends every part.
#include "GameLogic/GunWorldFixture.h"
#include "Game/UiMisc/InterfaceHelpers.h"

namespace interfacehelpersgunstest {
namespace {

using gunworld::Launcher;

// The compound lists b_pod before a_mg, so the order of declaration and the order by id differ.
// This lets the tests tell which of the two a query follows. The damage, charge and pool sizes
// also differ between the guns, so a value shows where it came from.
constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringType='MachineGun' "
    "  Damage='4' FiringRate='600' FiringRange='80' ChargeSize='5' ShellsPoolSize='20' RechargingTime='2' "
    "  WithShellsPoolLimit='1'/>"
    "<Item Class='TestLauncher' Name='pod' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringType='Rocket' "
    "  Damage='30' FiringRate='60' FiringRange='150' ChargeSize='2' ShellsPoolSize='8'/>"
    "<Item Class='CompoundGun' Name='mgPod' ResourceType='SMALL_GUN' Mass='1'>"
    "  <Part id='b_pod' Prototype='pod'/><Part id='a_mg' Prototype='mg'/></Item>";

class InterfaceGuns : public gunworld::GunWorld {
protected:
    // The load's log is kept, so the first test can rule out an error in the prototypes before it
    // trusts their values.
    InterfaceGuns() { log = LoadGuns(kGuns); }
    ai::CompoundGun* MountedCompound()
    {
        hauler = NewHauler();
        auto* compound = New<ai::CompoundGun>("mgPod");
        // Mounted on the cabin's small gun slot, so that a repair of the whole vehicle reaches it.
        hauler->SetPart(CStr("CABIN_SMALL_GUN"), compound, false);
        return compound;
    }
    static Launcher* Sub(const ai::CompoundGun& compound, const char* id)
    {
        // The id has to exist, since at throws otherwise. The cast relies on both sub-parts being
        // of class TestLauncher in kGuns.
        return static_cast<Launcher*>(compound.GetSubParts().at(CStr(id)).part);
    }

    std::string log;
    gunworld::PlayerStatistics player;
};

TEST_F(InterfaceGuns, QueriesAskTheGunTheCompoundOrGiveTheDefault)
{
    ASSERT_EQ(log.find("Error"), std::string::npos) << log;
    ai::CompoundGun* compound = MountedCompound();
    ASSERT_NE(compound, nullptr);
    const ai::VehiclePart* mg = Sub(*compound, "a_mg");
    const ai::VehiclePart* cabin = hauler->GetParts().at(CStr("CABIN"));
    EXPECT_EQ(GunGetChargeSize(mg), 5);
    EXPECT_EQ(GunGetShellsPoolSize(mg), 20);
    EXPECT_TRUE(GunIsWithShellsPoolLimit(mg));
    // First here means first by id: a_mg with a charge of 5, not b_pod with 2.
    EXPECT_EQ(GunGetChargeSize(compound), 5) << "the first sub-gun's";
    // 4 from the machine gun and 30 from the pod.
    EXPECT_FLOAT_EQ(GunGetDamage(compound), 34.0f) << "the sub-guns summed";
    // First here means first as declared, which is b_pod, so this query and the charge size answer
    // from different guns.
    EXPECT_EQ(GunGetFiringType(compound), GunGetFiringType(Sub(*compound, "b_pod"))) << "its first part's";
    EXPECT_NEAR(GunGetDurability(mg), 100.001f, 1e-4f);
    // Both sub-guns have 100, and the compound gives their sum.
    EXPECT_EQ(GunGetMaxDurability(compound), 200);
    EXPECT_TRUE(GunIsIntact(mg));
    // A cabin is a part but no gun, and it gets the same defaults as a null pointer. The cast
    // gives both list entries one type, without which the list would not compile.
    for (const ai::VehiclePart* other : {cabin, static_cast<const ai::VehiclePart*>(nullptr)}) {
        EXPECT_EQ(GunGetChargeSize(other), 0);
        EXPECT_FALSE(GunIsWithCharging(other));
        EXPECT_EQ(GunGetDamageType(other), 4);
        EXPECT_EQ(GunGetFiringType(other), 16);
        EXPECT_EQ(GunGetBulletPrototypeId(other), -1);
        EXPECT_FALSE(GunIsIntact(other));
        EXPECT_FALSE(GunCanFire(other));
    }
    EXPECT_STREQ(GetDamageTypeName(1).c_str(), "Blast");
    // Type 4, the default for a part that is no gun, has no name to show.
    EXPECT_STREQ(GetDamageTypeName(4).c_str(), "");
}

// The chassis health back to its maximum, every sub-gun refilled and the compound's maximum
// durability spread over its sub-parts.
TEST_F(InterfaceGuns, RepairRefillsEverySubGunAndMendsEveryPart)
{
    ai::CompoundGun* compound = MountedCompound();
    ASSERT_NE(compound, nullptr);
    Launcher* mg = Sub(*compound, "a_mg");
    Launcher* pod = Sub(*compound, "b_pod");
    for (Launcher* gun : {mg, pod}) {
        // Both guns start empty, in charge state 1 and worn to 10, so each value checked after the
        // repair has to have been changed by it.
        gun->SetShellsInCurrentCharge(0);
        gun->SetShellsInPool(0);
        gun->SetChargeState(1);
        gun->GetDurability().Value().Set(10);
    }
    ai::RatedValue& health = hauler->GetHealthValue();
    // Taken from the maximum, so the damage is real whatever health the vehicle has.
    health.Value().Set(health.GetMax() / 4);
    ai::VehiclePart* cabin = hauler->GetParts().at(CStr("CABIN"));
    cabin->GetDurability().Value().Set(1);

    RepairVehicle(hauler);
    EXPECT_EQ(health.GetValue(), health.GetMax());
    EXPECT_EQ(cabin->GetDurability().GetValue(), cabin->GetDurability().GetMax());
    // The total of 200 is reached by 100 for each sub-gun, which the next two checks confirm one
    // by one.
    EXPECT_FLOAT_EQ(compound->GetTotalDurability(), compound->GetTotalMaxDurability());
    EXPECT_FLOAT_EQ(mg->GetDurability().GetValue(), 100);
    EXPECT_FLOAT_EQ(pod->GetDurability().GetValue(), 100);
    for (Launcher* gun : {mg, pod}) {
        // Each gun is filled to its own sizes: 5 and 20 for the machine gun, 2 and 8 for the pod.
        EXPECT_EQ(gun->GetShellsInCurrentCharge(), gun->GetChargeSize());
        EXPECT_EQ(gun->GetShellsInPool(), gun->GetShellsPoolSize());
        EXPECT_EQ(gun->GetChargeState(), 0);
    }
    // All three helpers accept null and do nothing; the test passes if none of them crashes.
    RepairVehicle(nullptr);
    RepairVehiclePart(nullptr);
    RefillGun(nullptr);
}

}  // namespace
}  // namespace interfacehelpersgunstest

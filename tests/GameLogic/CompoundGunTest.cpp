// Compound guns: sub-guns that act as one weapon, the sums and the first sub-gun's answers, the
// empty compound's answers, the firing type of the prototype and the wear of guns in a cargo hit.
#include "RocketWorldFixture.h"

#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/GeomRepositoryItem.h"
#include "GameLogic/IzvratRepository.h"

#include <initializer_list>

namespace compoundguntest {
namespace {

using ai::CompoundGun;
using ai::CompoundGunPrototypeInfo;
using gunworld::Launcher;

// The machine gun sorts first among the sub-parts ("a_mg" before "b_pod").
constexpr const char* kGuns =
    "<Item Class='TestLauncher' Name='mg' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringType='MachineGun' "
    "  Damage='4' FiringRate='600' FiringRange='80' ChargeSize='5' ShellsPoolSize='20' RechargingTime='2'/>"
    "<Item Class='TestLauncher' Name='pod' ModelFile='hauler_cannon' Mass='10' Durability='100' FiringType='Rocket' "
    "  Damage='30' FiringRate='60' FiringRange='150' ChargeSize='2'/>"
    "<Item Class='VehiclePart' Name='plate' ModelFile='hauler_cannon' Mass='5' Durability='50'/>"
    "<Item Class='CompoundGun' Name='mgPod' ResourceType='SMALL_GUN' Mass='1'>"
    "  <Part id='b_pod' Prototype='pod'/><Part id='a_mg' Prototype='mg'/></Item>"
    "<Item Class='CompoundGun' Name='platedMg' ResourceType='SMALL_GUN' Mass='1'>"
    "  <Part id='a_plate' Prototype='plate'/><Part id='b_mg' Prototype='mg'/></Item>"
    "<Item Class='CompoundGun' Name='empty' ResourceType='SMALL_GUN' Mass='1'/>"
    "<Item Class='TestLauncher' Name='cargoMg' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' FiringType='MachineGun'/>"
    "<Item Class='TestLauncher' Name='fixedMg' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' FiringType='MachineGun' Damageable='0'/>";

// Loads kGuns for each test and keeps the log of that load, so that a test can check that the
// prototypes were read without errors.
class CompoundGuns : public gunworld::GunWorld {
protected:
    CompoundGuns() { log = LoadGuns(kGuns); }
    // Stores a new hauler in the fixture and puts the compound into its small-gun slot. Tests
    // reach the vehicle through hauler afterwards, and a second call would replace it.
    CompoundGun* Mounted(const char* prototype)
    {
        hauler = NewHauler();
        auto* compound = New<CompoundGun>(prototype);
        hauler->SetPart(CStr("CABIN_SMALL_GUN"), compound, false);
        return compound;
    }
    // The cast is unchecked, so id must name a sub-part of class TestLauncher, such as those of
    // mgPod; the plate of platedMg is a plain VehiclePart. An id that is not there makes at()
    // throw.
    static Launcher* Sub(const CompoundGun& compound, const char* id)
    {
        return static_cast<Launcher*>(compound.GetSubParts().at(CStr(id)).part);
    }

    std::string log;
    gunworld::PlayerStatistics player;
};

TEST_F(CompoundGuns, TheSubGunsActAsOneWeapon)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    CompoundGun* compound = Mounted("mgPod");
    ASSERT_NE(compound, nullptr);
    Launcher* mg = Sub(*compound, "a_mg");
    Launcher* pod = Sub(*compound, "b_pod");
    // First means first by id, not by place in the prototype: b_pod is listed before a_mg, yet
    // a_mg is returned.
    EXPECT_EQ(compound->GetFirstGun(), mg);
    // Damage is a sum, 4 + 30 = 34. Range, charge size and pool size below are not: they are the
    // machine gun's 80, 5 and 20, where adding the pod would give a range of 230 and a charge of
    // 7.
    EXPECT_FLOAT_EQ(compound->GetDamage(), 34.0f);
    EXPECT_FLOAT_EQ(compound->GetDamageSum(), 34.0f);
    EXPECT_FLOAT_EQ(compound->GetFiringRange(), 80.0f);
    EXPECT_EQ(compound->GetChargeSize(), 5u);
    EXPECT_EQ(compound->GetShellsPoolSize(), 20u);
    EXPECT_TRUE(compound->IsWithShellsPoolLimit());

    // Only the machine gun can fire: the compound fires it alone and says a shot was made.
    compound->AimAt(mg->GetFirePoint() + mg->GetFireDirection() * 40.0f, 0.1f);
    // An empty charge together with the recharging state keeps the pod from firing, so the
    // compound's answer of true can come only from the machine gun.
    pod->SetShellsInCurrentCharge(0);
    pod->SetChargeState(ai::CS_RECHARGING);
    EXPECT_FALSE(pod->CanFire());
    EXPECT_TRUE(compound->CanFire());
    EXPECT_TRUE(compound->SetFiring(true));
    EXPECT_EQ(mg->barrels.size(), 1u);
    EXPECT_TRUE(pod->barrels.empty());
    EXPECT_TRUE(mg->IsFiring());
    EXPECT_FALSE(pod->IsFiring());

    // Each sub-gun limits the number to its own charge size, so 100 becomes 5 for the machine gun
    // and 2 for the pod.
    compound->SetShellsInCurrentCharge(100);
    EXPECT_EQ(mg->GetShellsInCurrentCharge(), 5u);
    EXPECT_EQ(pod->GetShellsInCurrentCharge(), 2u);
    // The state goes to all sub-guns: the pod, set to recharging by hand above, is charged again.
    compound->SetChargeState(ai::CS_CHARGED);
    EXPECT_EQ(pod->GetChargeState(), ai::CS_CHARGED);
    compound->SetFiring(false);
    EXPECT_FALSE(mg->IsFiring());
}

// The cabin's small-gun slot has one load point: the second sub-gun has none to sit at.
TEST_F(CompoundGuns, ASubGunBeyondTheSlotsLoadPointsIsReportedNotReadPast)
{
    // Taken before mounting, because the message is logged while the compound is put into the
    // slot.
    const size_t mark = testlog::Mark();
    CompoundGun* compound = Mounted("mgPod");
    const std::string mounting = testlog::Since(mark);
    EXPECT_NE(mounting.find("Error: LoadPoint not found! Model = 'hauler_cabin', lp =  for"), std::string::npos)
        << mounting;
    // Lacking a load point does not leave the sub-gun out: it still gets the vehicle as its owner.
    EXPECT_EQ(Sub(*compound, "b_pod")->GetOwner(), hauler);
}

TEST_F(CompoundGuns, ItIsAimedOnlyWhenEverySubGunIs)
{
    CompoundGun* compound = Mounted("mgPod");
    const CVector ahead = Sub(*compound, "a_mg")->GetFirePoint() + Sub(*compound, "a_mg")->GetFireDirection() * 40.0f;
    // One call turns the guns only by the time step it is given, so fifty steps of 0.1 let both
    // sub-guns come round to the point.
    for (int frame = 0; frame < 50; ++frame)
        compound->AimAt(ahead, 0.1f);
    EXPECT_TRUE(compound->IsAimedAt(ahead, 0.05f));
    // Only the pod is turned away. The machine gun still reports that it is aimed, so the
    // compound's false is due to the pod alone.
    Sub(*compound, "b_pod")->SetAngles(0.5f, 0.0f);
    EXPECT_TRUE(Sub(*compound, "a_mg")->IsAimedAt(ahead, 0.05f));
    EXPECT_FALSE(compound->IsAimedAt(ahead, 0.05f));
}

TEST_F(CompoundGuns, AnEmptyCompoundAnswersEmptyValues)
{
    CompoundGun* compound = Mounted("empty");
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->GetFirstGun(), nullptr);
    const CVector point(0.0f, 0.0f, 50.0f);
    // With no sub-gun to disagree, the compound counts as aimed. A caller cannot take this to mean
    // that it can shoot: CanFire and SetFiring both answer false.
    EXPECT_TRUE(compound->IsAimedAt(point, 0.01f));
    EXPECT_FALSE(compound->CanFire());
    EXPECT_FALSE(compound->SetFiring(true));
    EXPECT_FALSE(compound->CanHitPoint(point, {}));
    EXPECT_FALSE(compound->IsTargetInLineOfFire(hauler->GetId()));
    EXPECT_FLOAT_EQ(compound->GetDamage(), 0.0f);
    EXPECT_FLOAT_EQ(compound->GetDamageSum(), 0.0f);
    EXPECT_FLOAT_EQ(compound->GetDamageIfCanHit(point, {}), 0.0f);
    EXPECT_FLOAT_EQ(compound->GetFiringRange(), 0.0f);
    EXPECT_FLOAT_EQ(compound->GetFiringRate(), 0.0f);
    EXPECT_FLOAT_EQ(compound->GetRechargeDuration(), 0.0f);
    EXPECT_EQ(compound->GetShellsInCurrentCharge(), 0u);
    EXPECT_EQ(compound->GetShellsInPool(), 0u);
    EXPECT_FALSE(compound->IsWithCharging());
    EXPECT_EQ(compound->GetChargeState(), ai::CS_CHARGED);
    EXPECT_EQ(compound->GetShellPrototypeId(), -1);
    // Nothing to compare here: both calls only have to return when there are no sub-guns to pass
    // them on to.
    compound->AimAt(point, 0.1f);
    compound->RechargeIfNeeded();
}

TEST_F(CompoundGuns, ACargoHitWearsEveryGunInTheCargoByItsShare)
{
    hauler = NewHauler();
    ai::GeomRepository* cargo = hauler->GetRepository();
    ASSERT_NE(cargo, nullptr);
    Launcher* gun = NewGun("cargoMg");
    Launcher* fixed = NewGun("fixedMg");
    auto* compound = New<CompoundGun>("mgPod");
    // The list type is spelled out because the pointers are of different classes and have to meet
    // at their common base.
    for (const ai::Obj* obj : std::initializer_list<const ai::Obj*>{gun, fixed, compound}) {
        ai::GeomRepositoryItem item = ai::GeomRepositoryItem::MakeObjectItem(obj->GetId());
        // All three must fit into the cargo. With one missing, the share would be 30 / 2 = 15 and
        // the numbers below would not hold.
        ASSERT_TRUE(cargo->AddItem(item, 0)) << obj->GetDescriptionText();
    }
    // 30 over three items: 10 each; the gun that is not damageable refuses its share.
    hauler->DamageCargo(30.0f);
    // The share that the fixed gun refuses is not handed to the others; otherwise this gun would
    // lose 15 and stand at 85.
    EXPECT_FLOAT_EQ(gun->GetDurability().GetValue(), 90.0f);
    EXPECT_FLOAT_EQ(fixed->GetDurability().GetValue(), 100.0f);
    // The compound counts as one item in the cargo, not as two guns. It takes one share of 10 from
    // its total of 200 and splits it evenly, 5 to each sub-gun, which leaves 95 in each.
    EXPECT_FLOAT_EQ(compound->GetTotalDurability(), 190.0f);
    EXPECT_FLOAT_EQ(Sub(*compound, "a_mg")->GetDurability().GetValue(), 95.0f);
    // Below a hundredth nothing wears.
    hauler->DamageCargo(0.009f);
    EXPECT_FLOAT_EQ(gun->GetDurability().GetValue(), 90.0f);
    // The repository's own wear is the same rule without the share.
    cargo->DamageGuns(10.0f);
    EXPECT_FLOAT_EQ(gun->GetDurability().GetValue(), 80.0f);
    EXPECT_FLOAT_EQ(fixed->GetDurability().GetValue(), 100.0f);
    EXPECT_FLOAT_EQ(compound->GetTotalDurability(), 180.0f);
}

TEST_F(CompoundGuns, TheFiringTypeIsTheFirstListedSubGunsOrUnknown)
{
    // The prototype goes by the order of its Part entries, so b_pod decides, although a built
    // compound gives a_mg as its first gun.
    EXPECT_EQ(Prototype<CompoundGunPrototypeInfo>("mgPod").GetFiringType(), ai::FT_ROCKET);
    // The first entry is a plate, which has no firing type, and the machine gun listed after it is
    // not asked.
    EXPECT_EQ(Prototype<CompoundGunPrototypeInfo>("platedMg").GetFiringType(), ai::FT_UNKNOWN);
    EXPECT_EQ(Prototype<CompoundGunPrototypeInfo>("empty").GetFiringType(), ai::FT_UNKNOWN);
}

// A machine gun and a rocket launcher in one compound: the launcher takes the second target.
class RocketCompounds : public rocketworld::RocketWorld {
protected:
    void SetUp() override
    {
        // The prototype 'launcher' used by mgRockets is not among kGuns, so the rocket items have
        // to be loaded with it.
        log = LoadGuns(rocketworld::kRockets + std::string(kGuns) +
                       "<Item Class='CompoundGun' Name='mgRockets' ResourceType='SMALL_GUN' Mass='1'>"
                       "  <Part id='a_mg' Prototype='mg'/><Part id='b_rockets' Prototype='launcher'/></Item>");
    }
    std::string log;
};

TEST_F(RocketCompounds, TheRocketLauncherTakesTheSecondTargetAndTheOthersTheFirst)
{
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    hauler = NewHauler();
    auto* compound = New<CompoundGun>("mgRockets");
    ASSERT_NE(compound, nullptr);
    hauler->SetPart(CStr("CABIN_SMALL_GUN"), compound, false);
    const auto& subs = compound->GetSubParts();
    auto* mg = static_cast<ai::Gun*>(subs.at(CStr("a_mg")).part);
    auto* rockets = static_cast<ai::Gun*>(subs.at(CStr("b_rockets")).part);
    // Being a RocketLauncher is what decides which of the two targets a sub-gun gets, so the class
    // is checked before the targets are.
    ASSERT_TRUE(rockets->IsKindOf(ai::RocketLauncher::StaticClass()));
    compound->SetTargetId(11, 22);
    EXPECT_EQ(mg->GetTargetId(), 11);
    EXPECT_EQ(rockets->GetTargetId(), 22);
    // An invalid second target is passed on as it is: the launcher loses its target and does not
    // fall back on 33.
    compound->SetTargetId(33, ai::INVALID_ID);
    EXPECT_EQ(mg->GetTargetId(), 33);
    EXPECT_EQ(rockets->GetTargetId(), ai::INVALID_ID);
}

}  // namespace
}  // namespace compoundguntest

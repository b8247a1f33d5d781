// The vehicle's side of fighting: roles taken, kept and dropped (also by a player taking the
// vehicle), bursts and pauses on the kernel timer, enemies in a radius, the network gun pick-ups
// and the base-gun switch, the horn and its end with its sound, the pointing events of the
// script's guns, the recharge sound, and the scattered aim of multi-part objects at vehicle
// targets.
#include "PlayerWorldFixture.h"
#include "RoleDouble.h"

#include "Core/TextConvert.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgSoundSourceNode.h"
#include "Engine/scene/servers/SoundsServer.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "support/BelongRelations.h"
#include "support/CVarOverride.h"
#include "support/FixedStepClock.h"
#include "support/ProfileGameLogic.h"
#include "support/LogCapture.h"
#include "support/OnePrefabList.h"
#include "support/XmlTestUtil.h"
#include "support/sound/FakeSoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vehiclecombattest {
namespace {

using ai::Vehicle;

using roledouble::TestRole;

// Tries the test roles first, then the chest, then hands the rest to the player world. The fixture
// passes this function together with kCombatItems, so a new class name in those items must be
// answered by one of the three steps.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    if (ai::PrototypeInfo* role = roledouble::MakeTestRoleRecord(className))
        return role;
    if (className == "Chest")
        return ai::CreatePrototypeInfo(className);
    return playerworld::MakePlayerRecord(className);
}

// The attack steps and gun stops asked of the weapons.
struct GunHelpers : ai::IGunHelpers {
    // Keeps just the fire flag, one entry per call, so the length of the list also counts the
    // calls. Phases relies on that to turn entries into milliseconds.
    void AttackTarget(ai::ComplexPhysicObj*, bool fire, float, ai::Obj*, float) override { attacks.push_back(fire); }
    void FireGuns(ai::ComplexPhysicObj*, bool fire, const CVector&, ai::Obj*, float) override
    {
        // A call with fire set leaves the count alone, so stops counts the orders to cease fire.
        stops += fire ? 0 : 1;
    }
    std::vector<bool> attacks;
    int stops = 0;
};

using Relations = test::BelongRelations;

// The prices carry the tests of gun choice: cheapMG 50, testMG 100, dearMG 300, otherwise equal in
// rate, charge and pool. The pool of 20 shells is what a refill must restore. The fighter's re-aim
// time of 2 s and its horn prefab name are used by the aiming and sound tests, so a change here
// has to be followed there.
const std::string kCombatItems =
    "<Item Class='Chest' Name='chest' ModelFile='prim3'/>"
    "<Item Class='TestRole' Name='roleA'/><Item Class='TestRole' Name='roleB'/>"
    "<Item Class='TestLauncher' Name='testMG' ModelFile='hauler_cannon' Mass='10' Durability='100' Price='100' "
    "  FiringRate='600' ChargeSize='5' ShellsPoolSize='20' ResourceType='SMALL_GUN'/>"
    "<Item Class='TestLauncher' Name='dearMG' ModelFile='hauler_cannon' Mass='10' Durability='100' Price='300' "
    "  FiringRate='600' ChargeSize='5' ShellsPoolSize='20' ResourceType='SMALL_GUN'/>"
    "<Item Class='TestLauncher' Name='cheapMG' ModelFile='hauler_cannon' Mass='10' Durability='100' Price='50' "
    "  FiringRate='600' ChargeSize='5' ShellsPoolSize='20' ResourceType='SMALL_GUN'/>"
    "<Item Class='TestLauncher' Name='testRocket' ModelFile='hauler_cannon' Mass='10' Durability='100' "
    "  ResourceType='SMALL_GUN'/>"
    "<Item Class='TestLauncher' Name='testSpecial' ModelFile='hauler_cannon' Mass='10' Durability='100' "
    "  ResourceType='SPECIAL_WEAPON'/>" +
    vehicleworld::VehicleItem("fighter",
                              vehicleworld::kHaulerEngine + " AllowedRoles='roleA, roleB' TimeOutForReAimGuns='2' HornSound='ET_S_HORN'",
                              vehicleworld::kHaulerParts, 4, gunworld::kCabinGunSlots);

// GunClasses stands before PlayerWorld because bases are constructed in the order listed, which
// puts its setup ahead of the world that is given the gun items.
class VehicleCombat : protected gunworld::GunClasses, public playerworld::PlayerWorld {
protected:
    // The doubles are members, so they exist by the time this body hands out their addresses. The
    // burst times are global and count milliseconds: bursts of 500 to 1500, pauses of 1000.
    VehicleCombat() : PlayerWorld(kCombatItems, &MakeRecord)
    {
        ai::Gun::RegisterProperties();
        ai::GetObjServices().gunHelpers = &helpers;
        ai::GetObjServices().relations = &relations;
        // The order is minimum, maximum, pause; the destructor reads the values back by the same
        // indices.
        saved = {properties.m_minBurstTime, properties.m_maxBurstTime, properties.m_timeBetweenBursts};
        properties.m_minBurstTime = 500;
        properties.m_maxBurstTime = 1500;
        properties.m_timeBetweenBursts = 1000;
    }
    ~VehicleCombat() override
    {
        properties.m_minBurstTime = saved[0];
        properties.m_maxBurstTime = saved[1];
        properties.m_timeBetweenBursts = saved[2];
        // The types live in the global properties too, so a list set by UseMultiplayerType would
        // otherwise reach the next test.
        properties.m_multiplayerTypes.clear();
    }
    // Side 1 is the vehicle under test by default; the tests pass 2 for its opponents. Calls
    // without a position put their vehicles at the same place.
    Vehicle* Fighter(const CVector& position = CVector(64.0f, 5.0f, 64.0f), int belong = 1)
    {
        Vehicle* vehicle = NewVehicle("fighter", position);
        vehicle->SetBelong(belong);
        return vehicle;
    }
    // Fire wanted for that many 10 ms frames: the lengths of the firing and pausing phases seen.
    std::vector<std::pair<bool, int>> Phases(Vehicle& vehicle, int frames)
    {
        // Entries left by earlier calls would be counted as frames of this run.
        helpers.attacks.clear();
        for (int frame = 0; frame < frames; ++frame) {
            // The clock moves before the call, so a frame sees the time at its end. The 0.01 s
            // passed on is the same 10 ms step.
            clock.Advance(10);
            vehicle.FireInBursts(true, 0.01f, nullptr);
        }
        std::vector<std::pair<bool, int>> phases;
        for (bool fire : helpers.attacks) {
            // Equal neighbouring flags are folded into one phase of 10 ms per frame: false, false,
            // true becomes (false, 20), (true, 10). The first entry opens a phase whatever its
            // flag is.
            if (phases.empty() || phases.back().first != fire)
                phases.emplace_back(fire, 0);
            phases.back().second += 10;
        }
        return phases;
    }
    // Each argument is a list of prototype names, such as "testMG dearMG". The three slot names
    // tie the lists to the cabin slots that the tests read back with SlotGun.
    void UseMultiplayerType(const char* base, const char* aux, const char* special)
    {
        ai::MultiplayerType type;
        type.m_name = "Deathmatch";
        tkx::SplitParamList(base, type.m_baseGunsPrototypes);
        tkx::SplitParamList(aux, type.m_auxGunsPrototypes);
        tkx::SplitParamList(special, type.m_specialGunsPrototypes);
        type.m_baseSlotName = "CABIN_SMALL_GUN";
        type.m_auxSlotName = "CABIN_BIG_GUN";
        type.m_specialSlotName = "CABIN_SPECIAL_WEAPON";
        // Replaces what an earlier call set, so exactly one type is there to be found.
        properties.m_multiplayerTypes.clear();
        properties.m_multiplayerTypes.push_back(type);
    }
    int Id(const char* prototype) { return prototypes.GetPrototypeIdByName(prototype); }
    // Prototype names in the order of the cargo's items. An id that no longer leads to an object
    // adds no name, so a lost gun shows as a shorter list.
    std::vector<std::string> CargoGuns(const Vehicle& vehicle)
    {
        std::vector<std::string> names;
        for (const ai::GeomRepositoryItem& item : vehicle.GetRepository()->GetItems())
            if (ai::Obj* obj = container->GetEntityByObjId(item.GetObjectId()))
                names.emplace_back(obj->GetPrototypeInfo()->GetName().c_str());
        return names;
    }
    // Collects ids of living objects of the class or of classes derived from it; callers look the
    // object up again by id.
    std::vector<ai::ObjId> ObjectsOf(const tkx::Class* cl)
    {
        std::vector<ai::ObjId> ids;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>(container->GetAllObjects()))
            if (obj->IsKindOf(cl) && obj->IsAlive())
                ids.push_back(obj->GetId());
        return ids;
    }
    // The point drawn last, as the runtime state holds it.
    static CVector DrawnPoint(Vehicle& vehicle)
    {
        auto document = test::NewDocument();
        ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
        // The same vehicle is saved many times over by the scatter test, so its saved mark is
        // taken off before every save.
        vehicle.ResetSavedFlag();
        vehicle.SaveRuntimeToXml(document.get(), runtime.get());
        CVector point(0.0f, 0.0f, 0.0f);
        ai::ReadFiniteVector(point, runtime.get(), "TargetPos");
        return point;
    }
    // A slot without a part yields a name that matches no gun, so a missing gun fails the
    // comparison instead of dereferencing null.
    static std::string SlotGun(const Vehicle& vehicle, const char* slot)
    {
        const ai::VehiclePart* part = vehicle.GetPartByName(CStr(slot));
        return part ? part->GetPrototypeInfo()->GetName().c_str() : "";
    }

    ai::GlobalProperties& properties = ai::g_GlobalProperties;
    std::vector<int> saved;
    // Time moves when a test advances this clock, which makes the phase lengths exact.
    test::FixedStepClock clock;
    GunHelpers helpers;
    Relations relations;
    livetest::ScopedClass roleClass{&TestRole::s_class};
    livetest::ScopedClass chestClass{ai::Chest::StaticClass()};
};

TEST_F(VehicleCombat, ContinuousFireAlternatesBurstsOfHalfASecondToOneAndAHalfWithPausesOfOne)
{
    Vehicle* vehicle = Fighter();
    // 2000 frames are 20 s. Even the longest burst and pause together take about 2.5 s, so well
    // over eight phases must appear.
    const auto phases = Phases(*vehicle, 2000);
    ASSERT_GE(phases.size(), 8u);
    // The last phase may be cut short by the end of the run.
    for (size_t i = 0; i + 1 < phases.size(); ++i) {
        const auto& [firing, length] = phases[i];
        if (firing) {
            // A phase includes the frame it starts in, at 0 ms, and the one at its full length: a
            // burst of 500 ms covers the frames 0 to 500, which is 51 frames or 510 ms. One of
            // 1499 ms ends after the frame at 1490, giving 1500.
            EXPECT_GE(length, 510) << i;
            EXPECT_LE(length, 1500) << i;
        } else if (i > 0) {
            // The pause of 1000 ms covers the frames 0 to 1000, thus 1010 ms. An opening pause is
            // left out, as its start need not fall on a counted frame.
            EXPECT_EQ(length, 1010) << i;
        }
    }
}

TEST_F(VehicleCombat, HoldFirePausesFirstAndNoFireStopsThePhaseClock)
{
    Vehicle* vehicle = Fighter();
    clock.Advance(10);
    // The hold begins before the first counted frame, so the frames at 10 to 3000 ms are seen and
    // the pause measures exactly 3000, without the extra 10 of a pause that starts inside a frame.
    vehicle->HoldFire(3000);
    const auto phases = Phases(*vehicle, 400);
    ASSERT_GE(phases.size(), 2u);
    EXPECT_EQ(phases[0], std::make_pair(false, 3000));
    EXPECT_TRUE(phases[1].first);

    // Whatever phase the run ended in is remembered, since the length of the burst after the hold
    // is random.
    const bool firing = vehicle->IsBurstFiring();
    helpers.attacks.clear();
    // These 300 frames last 3 s, longer than the longest burst or the pause, so a phase clock that
    // still ran would have changed the phase at least once.
    for (int frame = 0; frame < 300; ++frame) {
        clock.Advance(10);
        vehicle->FireInBursts(false, 0.01f, nullptr);
    }
    // The weapons are still told in every frame, with fire off, rather than being left without a
    // call.
    EXPECT_EQ(helpers.attacks, std::vector<bool>(300, false));
    EXPECT_EQ(vehicle->IsBurstFiring(), firing) << "no phase change while fire is not wanted";
}

TEST_F(VehicleCombat, EqualBurstLimitsGiveBurstsOfTheMinimum)
{
    // With both limits at 500 there is no range left to draw from, and the minimum must come out.
    // Phases 0 and 2 are the bursts around the first pause; 4 s leave room for both to end.
    properties.m_maxBurstTime = 500;
    Vehicle* vehicle = Fighter();
    const auto phases = Phases(*vehicle, 400);
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases[0], std::make_pair(true, 510));
    EXPECT_EQ(phases[2], std::make_pair(true, 510));
}

TEST_F(VehicleCombat, TheSameTargetKeepsTheRoleAnotherReplacesItAndAKeptRoleIsReused)
{
    Vehicle* vehicle = Fighter();
    Vehicle* first = Fighter(CVector(80.0f, 5.0f, 64.0f), 2);
    Vehicle* second = Fighter(CVector(96.0f, 5.0f, 64.0f), 2);
    vehicle->StartAttack(first, nullptr);
    auto* role = dynamic_cast<TestRole*>(vehicle->GetRole());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->vehicle, vehicle->GetId());
    EXPECT_EQ(vehicle->GetRoleTarget(), first);
    EXPECT_EQ(vehicle->GetAttackStatus(), 1);
    // Asking again for the same target must leave the role object in place; comparing the pointers
    // shows that no new one was made.
    vehicle->StartAttack(first, nullptr);
    EXPECT_EQ(vehicle->GetRole(), role);

    vehicle->StartAttack(second, nullptr);
    // Removal marks the object and takes it off the vehicle, but the pointer can still be read
    // here to check the mark.
    EXPECT_TRUE(role->GetFlags() & ai::OF_REMOVED) << "the old role goes";
    ASSERT_NE(vehicle->GetRole(), nullptr);
    EXPECT_EQ(vehicle->GetRoleTarget(), second);

    vehicle->SetKeepRole(true);
    ai::Obj* kept = vehicle->GetRole();
    // Replacing roles above may already have stopped the guns, so the count starts afresh for
    // RemoveRole.
    helpers.stops = 0;
    vehicle->RemoveRole();
    EXPECT_EQ(vehicle->GetRole(), nullptr);
    EXPECT_EQ(vehicle->GetAttackStatus(), 0);
    EXPECT_EQ(helpers.stops, 1) << "the guns stop";
    // With KeepRole set, RemoveRole detaches the role without marking it as removed, which is what
    // lets the next attack pick it up.
    EXPECT_FALSE(kept->GetFlags() & ai::OF_REMOVED);
    vehicle->StartAttack(first, nullptr);
    EXPECT_EQ(vehicle->GetRole(), kept);
    // The reused role last had the second target, so taking it up must also give it the new one.
    EXPECT_EQ(vehicle->GetRoleTarget(), first);

    // The flag is cleared before RemoveRole, since the call decides between keeping and removing
    // at that moment.
    vehicle->SetKeepRole(false);
    vehicle->RemoveRole();
    EXPECT_TRUE(kept->GetFlags() & ai::OF_REMOVED);
}

// A kept role is taken up once: another target then replaces it, and the removed role never
// comes back, with KeepRole still set.
TEST_F(VehicleCombat, AKeptRoleTakenUpAndThenReplacedIsNeverTakenUpAgain)
{
    Vehicle* vehicle = Fighter();
    Vehicle* first = Fighter(CVector(80.0f, 5.0f, 64.0f), 2);
    Vehicle* second = Fighter(CVector(96.0f, 5.0f, 64.0f), 2);
    vehicle->SetKeepRole(true);
    vehicle->StartAttack(first, nullptr);
    ai::Obj* kept = vehicle->GetRole();
    vehicle->RemoveRole();
    // The target differs from the one the role had when it was put aside; a kept role is taken up
    // for any target given here and redirected.
    vehicle->StartAttack(second, nullptr);
    ASSERT_EQ(vehicle->GetRole(), kept);
    // Clearing the id on take-up is what prevents a second use: the role is now the current one
    // and no longer the one in reserve.
    EXPECT_EQ(vehicle->GetCombatState().saveRoleId, ai::INVALID_ID) << "taken up";

    // KeepRole guards against RemoveRole, not against a change of target: a running role that gets
    // replaced is removed even while the flag is set.
    vehicle->StartAttack(first, nullptr);
    EXPECT_TRUE(kept->GetFlags() & ai::OF_REMOVED);
    ai::Obj* fresh = vehicle->GetRole();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, kept) << "the removed role is not taken up";
    EXPECT_EQ(vehicle->GetRoleTarget(), first);
    vehicle->StartAttack(second, nullptr);
    EXPECT_NE(vehicle->GetRole(), kept);
    // One more replacement shows that neither of the two earlier roles comes back.
    EXPECT_NE(vehicle->GetRole(), fresh);
    EXPECT_EQ(vehicle->GetCombatState().saveRoleId, ai::INVALID_ID);

    // A save that names the current role as the kept one too.
    ai::Obj* current = vehicle->GetRole();
    // The id is written straight into the state to get a case the calls above do not produce.
    // StartAttack removes the current role, and the same id must not then hand that removed role
    // back.
    vehicle->GetCombatState().saveRoleId = current->GetId();
    vehicle->StartAttack(first, nullptr);
    EXPECT_TRUE(current->GetFlags() & ai::OF_REMOVED);
    EXPECT_NE(vehicle->GetRole(), current);
}

// All the vehicles but the edge one stand 10 units away, well inside the radius. Side 2 counts as
// hostile to side 1, sides 3 and 4 do not, so a single living enemy remains; the searching vehicle
// is not in its own result.
TEST_F(VehicleCombat, EnemiesInARadiusAreLivingEnemiesStrictlyInside)
{
    Vehicle* self = Fighter(CVector(64.0f, 5.0f, 64.0f), 1);
    Vehicle* enemy = Fighter(CVector(74.0f, 5.0f, 64.0f), 2);
    Fighter(CVector(64.0f, 5.0f, 74.0f), 3);
    Fighter(CVector(54.0f, 5.0f, 64.0f), 4);
    Vehicle* dead = Fighter(CVector(64.0f, 5.0f, 54.0f), 2);
    dead->SetFlags(dead->GetFlags() | ai::OF_DEAD);
    Vehicle* edge = Fighter(CVector(64.0f, 5.0f, 64.0f), 2);
    // Moved after creation to lie 15 units from the vehicle. The radius is then measured from both
    // positions, so it equals the distance exactly and an inclusive comparison would let this one
    // in.
    edge->SetPosition(self->GetPosition() + CVector(15.0f, 0.0f, 0.0f));
    // The stale entry 77 must vanish: the list is replaced, not appended to.
    tkx::Vector<ai::ObjId> enemies{77};
    self->CollectEnemiesInRadius((edge->GetPosition() - self->GetPosition()).Length(), enemies);
    EXPECT_EQ(enemies, tkx::Vector<ai::ObjId>{enemy->GetId()});
}

TEST_F(VehicleCombat, AnObjectGoesIntoTheCargoElseIntoAChestBesideTheVehicle)
{
    Vehicle* vehicle = Fighter();
    // Null and a count of zero are refused and leave the cargo empty.
    EXPECT_FALSE(vehicle->AddObjectToRepository(nullptr));
    EXPECT_FALSE(vehicle->AddItemsToRepository("testMG", 0));
    EXPECT_TRUE(vehicle->GetRepository()->IsEmpty());

    auto* first = New<gunworld::Launcher>("testMG");
    EXPECT_TRUE(vehicle->AddObjectToRepository(first));
    EXPECT_EQ(vehicle->GetRepository()->FindObject(first->GetId()), 0);

    // Adding one at a time until the next does not fit leaves no room for another gun, whatever
    // the size of the cargo.
    while (vehicle->CanPlaceItemsToRepository("cheapMG", 1))
        vehicle->AddItemsToRepository("cheapMG", 1);
    const std::vector<std::string> cargo = CargoGuns(*vehicle);
    auto* spilled = New<gunworld::Launcher>("dearMG");
    // The result is true although the cargo is full, because the object has found a place in a
    // chest.
    EXPECT_TRUE(vehicle->AddObjectToRepository(spilled));
    EXPECT_EQ(CargoGuns(*vehicle), cargo);
    int inChests = 0;
    for (ai::ObjId id : ObjectsOf(ai::Chest::StaticClass())) {
        auto* chest = static_cast<ai::Chest*>(container->GetEntityByObjId(id));
        // Adds 1 for a chest that holds the object, as FindObject gives an index from 0 or a
        // negative number. The sum must be 1, so the object is neither lost nor stored twice.
        inChests += chest->GetRepository()->FindObject(spilled->GetId()) >= 0;
        EXPECT_LT((chest->GetPosition() - vehicle->GetPosition()).Length(), 10.0f);
    }
    EXPECT_EQ(inChests, 1);
}

TEST_F(VehicleCombat, GunPickUpsRefillReplaceOrCountDown)
{
    UseMultiplayerType("testMG dearMG", "testRocket", "testSpecial");
    ai::Player* player = NewPlayer();

    // A base gun already in the cargo is only refilled.
    Vehicle* vehicle = Fighter();
    // The aux and special guns below are recorded on the player, so the vehicle has to belong to
    // one before they are given.
    player->AddChild(vehicle);
    ASSERT_TRUE(vehicle->AddItemsToRepository("testMG", 1));
    auto* carried = static_cast<gunworld::Launcher*>(
        container->GetEntityByObjId(vehicle->GetRepository()->GetItems()[0].GetObjectId()));
    // Lowered from the full pool of 20, so that the refill can be seen. The cargo check below
    // makes sure no second gun was added.
    carried->SetShellsInPool(3);
    EXPECT_TRUE(vehicle->GiveGun(Id("testMG"), 10.0f));
    EXPECT_EQ(carried->GetShellsInPool(), 20u);
    EXPECT_EQ(CargoGuns(*vehicle), std::vector<std::string>{"testMG"});

    // Auto-change off (no profile): a new base gun goes into the cargo.
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), New<gunworld::Launcher>("testMG"), false);
    // With testMG in the slot and gone from the cargo, the cargo list afterwards shows the newly
    // given gun alone.
    vehicle->RemoveItemsFromRepository("testMG", 1);
    EXPECT_TRUE(vehicle->GiveGun(Id("dearMG"), 10.0f));
    EXPECT_EQ(SlotGun(*vehicle, "CABIN_SMALL_GUN"), "testMG");
    EXPECT_EQ(CargoGuns(*vehicle), std::vector<std::string>{"dearMG"});

    // The aux gun takes its slot and restarts the countdown; a time-out of 0 counts 30 s.
    EXPECT_TRUE(vehicle->GiveGun(Id("testRocket"), 12.0f));
    EXPECT_EQ(SlotGun(*vehicle, "CABIN_BIG_GUN"), "testRocket");
    EXPECT_TRUE(player->IsAuxGunTimerRunning());
    // No update runs in between, so the timer still holds the full time given.
    EXPECT_FLOAT_EQ(player->GetAuxGunTimer().GetValue(), 12.0f);
    {
        // The capture covers this one call, so the warning must be the sole text logged. The gun
        // is given in spite of it, with the timer set to 30 instead of 0.
        test::LogCapture log;
        EXPECT_TRUE(vehicle->GiveGun(Id("testRocket"), 0.0f));
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Attempting to give aux gun 'testRocket' but timeout is zero!!!"});
        EXPECT_FLOAT_EQ(player->GetAuxGunTimer().GetValue(), 30.0f);
    }
    // For the special gun a time of 0 is ordinary: the player gets a mark that it was given.
    EXPECT_TRUE(vehicle->GiveGun(Id("testSpecial"), 0.0f));
    EXPECT_EQ(SlotGun(*vehicle, "CABIN_SPECIAL_WEAPON"), "testSpecial");
    EXPECT_TRUE(player->IsSpecialGunGiven());

    // Refused: not a gun of the lists, an id outside the prototypes, a vehicle that is not alive.
    EXPECT_FALSE(vehicle->GiveGun(Id("cheapMG"), 1.0f));
    EXPECT_FALSE(vehicle->GiveGun(Id("roleA"), 1.0f));
    // The ids are tested below the range, at one past the last prototype and far beyond it, so a
    // check of one end alone would not pass.
    EXPECT_FALSE(vehicle->GiveGun(-1, 1.0f));
    EXPECT_FALSE(vehicle->GiveGun(prototypes.GetCount(), 1.0f));
    EXPECT_FALSE(vehicle->GiveGun(1 << 30, 1.0f));
    // Comes last because a dead vehicle refuses every gun. dearMG is in the base list and was
    // accepted above, so the refusal is due to the flag.
    vehicle->SetFlags(vehicle->GetFlags() | ai::OF_DEAD);
    EXPECT_FALSE(vehicle->GiveGun(Id("dearMG"), 1.0f));
}

TEST_F(VehicleCombat, WithAutoChangeADearerBaseGunTakesTheSlotAndTheOldOneGoesToTheCargo)
{
    test::ProfileGameLogic profiles;
    UseMultiplayerType("testMG dearMG cheapMG", "", "");
    // The profile manager from the game logic; the objects and prototypes stay the test's.
    ai::PrototypeManager* logicPrototypes = ai::GetPrototypeManager();
    // ProfileGameLogic brings its own world, so the test's container and prototypes are made the
    // global ones again before any vehicle is created.
    container->SetGlobal();
    ai::SetPrototypeManager(&prototypes);
    profiles.SelectNewProfile("combat");
    ASSERT_TRUE(ai::GetCurrentProfile()->SetParam(35, tkx::AIParam(1)));
    const struct {
        const char* given;
        const char* slotted;
        std::vector<std::string> cargo;
    } cases[] = {{"dearMG", "dearMG", {"testMG"}}, {"cheapMG", "testMG", {"cheapMG"}}};
    for (const auto& c : cases) {
        Vehicle* vehicle = Fighter();
        vehicle->SetPart(CStr("CABIN_SMALL_GUN"), New<gunworld::Launcher>("testMG"), false);
        EXPECT_TRUE(vehicle->GiveGun(Id(c.given), 1.0f));
        EXPECT_EQ(SlotGun(*vehicle, "CABIN_SMALL_GUN"), c.slotted) << c.given;
        EXPECT_EQ(CargoGuns(*vehicle), c.cargo) << c.given;
    }

    // A full cargo: the old gun goes into a chest beside the vehicle, not lost.
    Vehicle* vehicle = Fighter();
    auto* old = New<gunworld::Launcher>("testMG");
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), old, false);
    while (vehicle->CanPlaceItemsToRepository("cheapMG", 1))
        vehicle->AddItemsToRepository("cheapMG", 1);
    EXPECT_TRUE(vehicle->GiveGun(Id("dearMG"), 1.0f));
    EXPECT_EQ(SlotGun(*vehicle, "CABIN_SMALL_GUN"), "dearMG");
    // A gun lying in a chest does not count as alive, yet its object still exists and its id can
    // be found in the chest.
    EXPECT_FALSE(old->IsAlive());
    EXPECT_EQ(vehicle->GetRepository()->FindObject(old->GetId()), -1);
    int inChests = 0;
    for (ai::ObjId id : ObjectsOf(ai::Chest::StaticClass()))
        inChests += static_cast<ai::Chest*>(container->GetEntityByObjId(id))->GetRepository()->FindObject(old->GetId()) >= 0;
    EXPECT_EQ(inChests, 1) << "the old gun lies in a chest";
    // The objects were made from the test's prototypes, so they are cleared while that manager is
    // still the global one; after that the previous manager is put back.
    container->Clear(true);
    ai::SetPrototypeManager(logicPrototypes);
}

TEST_F(VehicleCombat, ANonGunOfTheListsIsRefused)
{
    UseMultiplayerType("roleA", "", "");
    // The role is listed as a base gun here, so being in the list is not enough: the prototype
    // must also be a gun. In the pick-up test the same name was refused without being listed.
    EXPECT_FALSE(Fighter()->GiveGun(Id("roleA"), 1.0f));
}

TEST_F(VehicleCombat, SwitchingTheBaseGunWalksThePricesAndSwapsWithTheCargo)
{
    UseMultiplayerType("testMG dearMG cheapMG", "", "");
    ai::GetLiveWorldServices().isNetworkGame = [] { return true; };
    const struct {
        bool previous;
        const char* slotted;
    } emptySlot[] = {{true, "dearMG"}, {false, "cheapMG"}};
    for (const auto& c : emptySlot) {
        Vehicle* vehicle = Fighter();
        for (const char* gun : {"testMG", "dearMG", "cheapMG"})
            vehicle->AddItemsToRepository(gun, 1);
        vehicle->SwitchBaseGun(c.previous);
        EXPECT_EQ(SlotGun(*vehicle, "CABIN_SMALL_GUN"), c.slotted) << c.previous;
        // The chosen gun moves out of the cargo, which leaves two of the three.
        EXPECT_EQ(CargoGuns(*vehicle).size(), 2u);
    }
    // Just two guns are at hand, so both directions must reach the other one: from testMG at 100,
    // dearMG at 300 is the next one up and also the one found by wrapping round at the cheap end.
    for (bool previous : {true, false}) {
        Vehicle* vehicle = Fighter();
        vehicle->SetPart(CStr("CABIN_SMALL_GUN"), New<gunworld::Launcher>("testMG"), false);
        vehicle->AddItemsToRepository("dearMG", 1);
        vehicle->SwitchBaseGun(previous);
        EXPECT_EQ(SlotGun(*vehicle, "CABIN_SMALL_GUN"), "dearMG") << previous;
        EXPECT_EQ(CargoGuns(*vehicle), std::vector<std::string>{"testMG"}) << previous;
    }
    // The hook is shared by the whole process, so the answer given for this test is taken away
    // again.
    ai::GetLiveWorldServices().isNetworkGame = nullptr;
}

TEST_F(VehicleCombat, APlayerTakingAVehicleEndsItsRoleAndLeavingItStopsTheHorn)
{
    Vehicle* vehicle = Fighter();
    Vehicle* target = Fighter(CVector(64.0f, 5.0f, 90.0f), 2);
    vehicle->StartAttack(target, nullptr);
    ASSERT_NE(vehicle->GetRole(), nullptr);
    ai::Player* player = NewPlayer();
    player->AddChild(vehicle);
    EXPECT_EQ(vehicle->GetRole(), nullptr) << "a script's hand-over leaves the AI role driving";

    vehicle->SetHorn(true, true);
    // Cleared after the horn went on, so the event found below comes from the removal.
    game.events.clear();
    // Only a player's vehicle reports its horn stopping, so the horn has to go off while the
    // vehicle still counts as the player's; stopped later, it would fall silent without an event.
    player->RemoveChild(vehicle);
    EXPECT_FALSE(vehicle->GetHorn());
    EXPECT_TRUE(std::any_of(game.events.begin(), game.events.end(),
                            [](const ai::GameEvent& event) { return event.m_eventId == ai::GE_PLAYER_VEHICLE_HORN; }))
        << "the player's horn stops as the player's";
}

TEST_F(VehicleCombat, AGunUnderTheScriptsControlTellsOnceWhenItStartsAndStopsPointingAtTheTarget)
{
    Vehicle* vehicle = Fighter();
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), New<gunworld::Launcher>("testMG"), false);
    const auto* gun = static_cast<const ai::Gun*>(vehicle->GetPartByName(CStr("CABIN_SMALL_GUN")));
    ai::VehicleCombat& combat = vehicle->GetCombatState();
    // Set directly on the combat state, in place of a script taking over the guns.
    combat.customControlWeapons = 1;
    const CVector ahead = gun->GetBarrelPosition() + gun->GetFireDirection() * 20.0f;
    // The cross product with the up axis turns the direction a quarter turn to the side, so this
    // point is far outside any narrow pointing tolerance, while the other lies exactly on the line
    // of fire.
    const CVector aside = gun->GetBarrelPosition() + gun->GetFireDirection().Cross(CVector(0.0f, 1.0f, 0.0f)) * 20.0f;
    const struct {
        CVector target;
        std::vector<int> sent;
    } steps[] = {{ahead, {ai::GE_CUSTOM_GUN_POINTED}},
                 {ahead, {}},
                 {aside, {ai::GE_CUSTOM_GUN_DISPOINTED}},
                 {aside, {}},
                 {ahead, {ai::GE_CUSTOM_GUN_POINTED}}};
    int step = 0;
    for (const auto& c : steps) {
        combat.customControlWeaponsTarget = c.target;
        game.events.clear();
        vehicle->UpdateCustomGunPointing();
        std::vector<int> sent;
        for (const ai::GameEvent& event : game.events)
            if (event.m_eventId == ai::GE_CUSTOM_GUN_POINTED || event.m_eventId == ai::GE_CUSTOM_GUN_DISPOINTED) {
                sent.push_back(event.m_eventId);
                // The event names the gun, which lets a receiver tell several guns of one vehicle
                // apart.
                EXPECT_EQ(event.m_param2.AsInt(), gun->GetId());
            }
        EXPECT_EQ(sent, c.sent) << "step " << step++;
    }
}

TEST_F(VehicleCombat, TheSmallOperationsOfTheInterfaceAnswerFromTheVehicleAndItsPlayer)
{
    Vehicle* vehicle = Fighter();
    EXPECT_EQ(vehicle->GetPlayerTargetId(), ai::INVALID_ID) << "no player";
    vehicle->SetAimPoint(CVector(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(vehicle->GetAimPointRef().z, 3.0f);
    EXPECT_EQ(vehicle->GetCabinGadgetSlotCount("NO_SUCH_TYPE"), 0);

    EXPECT_NE(vehicle->GetFlags() & ai::OF_ACTIVE, 0u);
    vehicle->SetUpdating(false);
    EXPECT_EQ(vehicle->GetFlags() & ai::OF_ACTIVE, 0u);
    // Repeating the call must not toggle the flag back on.
    vehicle->SetUpdating(false);
    EXPECT_EQ(vehicle->GetFlags() & ai::OF_ACTIVE, 0u);
    vehicle->SetUpdating(true);
    EXPECT_NE(vehicle->GetFlags() & ai::OF_ACTIVE, 0u);
}

TEST_F(VehicleCombat, OnlyThePlayersHornTellsThatItStopped)
{
    Vehicle* ai = Fighter();
    ai->SetHorn(true, true);
    EXPECT_TRUE(ai->GetHorn());
    game.events.clear();
    ai->SetHorn(false, true);
    EXPECT_FALSE(ai->GetHorn());
    EXPECT_TRUE(game.events.empty());

    Vehicle* own = Fighter();
    own->SetPlayerVehicle(true);
    own->SetHorn(true, true);
    own->SetHorn(false, true);
    // Both calls were made on a player's vehicle and a single event resulted, so switching the
    // horn on is silent and switching it off is what gets reported.
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events[0].m_eventId, ai::GE_PLAYER_VEHICLE_HORN);
}

// The sounds server of the application holds the horn and the recharge sound, over a fake sound
// manager whose channels play until a test takes them out of playing; the fighters' horn is the
// prefab "ET_S_HORN", a sound-source node of the horn.
class VehicleCombatSounds : public VehicleCombat {
protected:
    // The server must be installed and filled before a vehicle sounds its horn. The horn node
    // refers to its sound by the item number that AddSingleSound returned.
    VehicleCombatSounds()
    {
        application->SetSoundManager(&sound);
        application->SetServer(tkx::tkxApplication::kSoundsServer, &sounds);
        application->SetPrefabList(&hornPrefab);
        const int horn = sounds.AddSingleSound("horn.wav", CStr("horn"), "SOUND3D");
        hornNode->SetParam(SgNode::kServerItemParam, &horn);
        const int recharge = sounds.AddSingleSound("recharge.wav", CStr("S_RECHARGE_WEAPON"), "SOUND2D");
        // The fake manager records plays by sound number, not by item, so the number behind the
        // recharge item is read back for Recharges to compare with.
        sounds.GetItemParam(recharge, SoundsServer::kFirstSoundParam, &rechargeSound);
        // Runs after both sounds are added, so that a lookup by name can find them.
        sounds.RebuildNameIndex();
    }
    ~VehicleCombatSounds() override
    {
        // The vehicles may still have horn nodes that use the server and the manager, so they are
        // destroyed before either is taken away. The members themselves go after this body.
        container->Clear(true);
        application->SetPrefabList(nullptr);
        application->SetServer(tkx::tkxApplication::kSoundsServer, nullptr);
        application->SetSoundManager(nullptr);
    }
    // The horn's node under the chassis's, null when none hangs there.
    static SgSoundSourceNode* HornNode(const Vehicle& vehicle)
    {
        for (Object* child = vehicle.GetChassis()->GetNode()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->IsKindOf(SgSoundSourceNode::StaticClass()))
                return static_cast<SgSoundSourceNode*>(child);
        return nullptr;
    }
    // Counts plays over the whole test, since the list of played sounds is not cleared; the tests
    // therefore expect running totals.
    int Recharges() const
    {
        return int(std::count(sound.played.begin(), sound.played.end(), std::pair<int, bool>(rechargeSound, false)));
    }

    test::FakeSoundManager sound;
    test::CVarOverride soundOn{CVAR(snd_Enable), "1"};
    SoundsServer sounds{&sound};
    // hornPrefab takes ownership of this node through its unique_ptr, and the raw pointer serves
    // the constructor alone. It must stay declared before hornPrefab, whose initializer reads it,
    // just as sounds needs sound before it.
    SgSoundSourceNode* hornNode = new SgSoundSourceNode;
    test::OnePrefabList hornPrefab{"ET_S_HORN", std::unique_ptr<SgNode>(hornNode)};
    int32_t rechargeSound = -1;
};

TEST_F(VehicleCombatSounds, TheHornGoesOffWhenItsSoundHasPlayedOut)
{
    const float resume = properties.m_timeOutToResumeHornIfFriendlyVehicleDisturbing;
    // A round value for the range checked below; the old one is put back at the end because the
    // properties are global.
    properties.m_timeOutToResumeHornIfFriendlyVehicleDisturbing = 2.0f;
    struct Case {
        bool own;
        bool wreck;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        const bool own = c.own;
        SCOPED_TRACE(testing::Message() << (own ? "the player's" : "an AI vehicle") << (c.wreck ? ", a wreck" : ""));
        Vehicle* vehicle = Fighter();
        vehicle->SetPlayerVehicle(own);
        vehicle->SetHorn(true, false);
        // Killed with the horn already on: a wreck must still notice the end of the sound and
        // switch the horn off.
        if (c.wreck)
            vehicle->Kill();
        SgSoundSourceNode* horn = HornNode(*vehicle);
        ASSERT_NE(horn, nullptr);
        ASSERT_TRUE(horn->Play(true)) << "as the draw pass plays it";
        game.events.clear();
        for (int frame = 0; frame < 3; ++frame)
            vehicle->Update(0.02f, 0);
        EXPECT_TRUE(vehicle->GetHorn()) << "while the sound plays";
        // Emptying the list is how the fake lets a sound end. A single update afterwards has to
        // notice it, turn the horn off and take its node away.
        sound.playing.clear();
        vehicle->Update(0.02f, 0);
        EXPECT_FALSE(vehicle->GetHorn());
        EXPECT_EQ(HornNode(*vehicle), nullptr);
        const size_t told = std::count_if(game.events.begin(), game.events.end(), [](const ai::GameEvent& event) {
            return event.m_eventId == ai::GE_PLAYER_VEHICLE_HORN;
        });
        EXPECT_EQ(told, own ? 1u : 0u);
        if (own) {
            EXPECT_EQ(vehicle->GetTimeOutToResumeHorn(), 0.0f);
        } else {
            // An AI vehicle waits for a random time around the property before it may sound again:
            // with 2 s that is 1.4 to 2.6 s. The player's vehicle gets no wait.
            EXPECT_GE(vehicle->GetTimeOutToResumeHorn(), 0.7f * 2.0f);
            EXPECT_LE(vehicle->GetTimeOutToResumeHorn(), 1.3f * 2.0f);
        }
    }
    properties.m_timeOutToResumeHornIfFriendlyVehicleDisturbing = resume;
}

// A gun of the local player's vehicle that starts to recharge sounds it through the vehicle.
TEST_F(VehicleCombatSounds, TheRechargeSoundPlaysOnceAtATimeForTheLocalPlayersVehicle)
{
    ai::Player* player = NewPlayer();
    Vehicle* vehicle = Fighter();
    auto* gun = New<gunworld::Launcher>("testMG");
    vehicle->SetPart(CStr("CABIN_SMALL_GUN"), gun, false);
    // Puts the gun back to charged with 1 shell of its charge of 5 and asks for a recharge, so a
    // repeated call starts a new one even if the last has not finished.
    const auto startRecharge = [gun] {
        gun->SetChargeState(ai::CS_CHARGED);
        gun->SetShellsInCurrentCharge(1);
        gun->RechargeIfNeeded();
    };
    startRecharge();
    vehicle->PlayRechargeSound();
    EXPECT_EQ(Recharges(), 0) << "not the player's vehicle";

    // The flag by itself is not enough; the sound starts once the vehicle is also the player's
    // child.
    vehicle->SetPlayerVehicle(true);
    startRecharge();
    EXPECT_EQ(Recharges(), 0) << "not yet the local player's";
    player->AddChild(vehicle);
    startRecharge();
    EXPECT_EQ(Recharges(), 1);
    startRecharge();
    EXPECT_EQ(Recharges(), 1) << "the last one still plays";
    sound.playing.clear();
    startRecharge();
    EXPECT_EQ(Recharges(), 2);

    // The previous sound is ended first, so that the switched-off sound is the one reason left for
    // silence.
    sound.playing.clear();
    const test::CVarOverride soundOff{CVAR(snd_Enable), "0"};
    vehicle->PlayRechargeSound();
    EXPECT_EQ(Recharges(), 2) << "sound off";
}

// The shooter's prototype re-aims every 2 s.
TEST_F(VehicleCombat, AVehicleTargetIsAimedAtAScatteredPointSlidToBetweenDraws)
{
    Vehicle* shooter = Fighter();
    Vehicle* a = Fighter(CVector(64.0f, 5.0f, 164.0f), 2);
    Vehicle* b = Fighter(CVector(164.0f, 5.0f, 64.0f), 2);
    auto* crate = New<test::Crate>("gadgetBox");
    crate->SetPosition(CVector(10.0f, 20.0f, 30.0f));

    // A target that is not a vehicle gets no scatter and no slide, and it is not remembered as the
    // aim target.
    EXPECT_EQ((shooter->GetTargetAimPoint(crate, 0.1f) - crate->GetPosition()).Length(), 0.0f) << "exactly";
    EXPECT_EQ(shooter->GetAimTargetId(), ai::INVALID_ID);

    const CVector first = shooter->GetTargetAimPoint(a, 0.1f);
    EXPECT_LT((first - a->GetPosition()).Length(), 10.0f) << "the first draw is handed out at once";
    EXPECT_EQ(shooter->GetAimTargetId(), a->GetId());
    // The next draw comes after 2 s; the point slides linearly and does not jump at the draw.
    CVector previous = first;
    float largestStep = 0.0f;
    // 80 steps of 0.1 s make 8 s, enough for several draws. Two points within 10 of the target are
    // at most 20 apart, and sliding that far in 2 s takes about 1 per step, so a limit of 2 lets
    // the slide through and catches a jump.
    for (int frame = 0; frame < 80; ++frame) {
        const CVector point = shooter->GetTargetAimPoint(a, 0.1f);
        largestStep = std::max(largestStep, (point - previous).Length());
        previous = point;
    }
    EXPECT_LT(largestStep, 2.0f);

    // Switching targets draws for the new one at once and slides there from the point reached.
    const CVector reached = previous;
    // The call that draws for the new target still returns the old point, because the slide begins
    // there. The two targets are over 140 units apart, so aiming straight at the new one would
    // show at once.
    EXPECT_LT((shooter->GetTargetAimPoint(b, 0.1f) - reached).Length(), 0.001f);
    EXPECT_EQ(shooter->GetAimTargetId(), b->GetId());
    EXPECT_LT((DrawnPoint(*shooter) - b->GetPosition()).Length(), 10.0f);
    CVector forB;
    // 20 steps of 0.1 s add up to the 2 s of one slide, after which the point must have arrived
    // near the new target.
    for (int frame = 0; frame < 20; ++frame)
        forB = shooter->GetTargetAimPoint(b, 0.1f);
    EXPECT_LT((forB - b->GetPosition()).Length(), 10.0f);

    auto document = test::NewDocument();
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    shooter->ResetSavedFlag();
    shooter->SaveRuntimeToXml(document.get(), runtime.get());
    Vehicle* copy = Fighter();
    copy->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_EQ(copy->GetAimTargetId(), b->GetId());
    // A step of 0 s asks for the point without moving it, so the copy has to resume at the same
    // place in the slide, not just with the same target.
    EXPECT_LT((copy->GetTargetAimPoint(b, 0.0f) - forB).Length(), 0.01f);

    // No target gives the zero vector and forgets the aim target, so the next vehicle aimed at is
    // treated as new.
    EXPECT_EQ(shooter->GetTargetAimPoint(nullptr, 0.1f).Length(), 0.0f);
    EXPECT_EQ(shooter->GetAimTargetId(), ai::INVALID_ID);
}

// Many draws (each call past the period draws): the scatter spreads by the target's size, up to its height vertically and its
// larger ground extent horizontally, times a factor near 0.2 close by and near 1.2 far away.
TEST_F(VehicleCombat, TheScatterGrowsWithDistanceAndFollowsTheTargetsSize)
{
    const CVector& size = Fighter()->GetSize();
    // The horizontal scatter uses the larger of width and length on both axes, so it does not
    // depend on which way the target faces.
    const float across = std::max(size.x, size.z);
    const struct {
        float distance;
        float factor;
    } cases[] = {{0.0f, 0.2f}, {3000.0f, 1.2f}};
    for (const auto& c : cases) {
        Vehicle* shooter = Fighter(CVector(64.0f, 5.0f, 64.0f));
        Vehicle* target = Fighter(CVector(64.0f, 5.0f, 64.0f + c.distance), 2);
        float spreadY = 0.0f, spreadX = 0.0f, spreadZ = 0.0f;
        for (int draw = 0; draw < 400; ++draw) {
            // A step of 5 s is longer than the re-aim time of 2 s, so every pass draws a new
            // point.
            shooter->GetTargetAimPoint(target, 5.0f);
            // The drawn point is measured instead of the returned one, which lags behind on its
            // slide and would blur the spread.
            const CVector point = DrawnPoint(*shooter) - target->GetPosition();
            spreadY = std::max(spreadY, std::fabs(point.y));
            spreadX = std::max(spreadX, std::fabs(point.x));
            spreadZ = std::max(spreadZ, std::fabs(point.z));
        }
        SCOPED_TRACE(c.distance);
        EXPECT_LE(spreadY, c.factor * size.y + 0.01f);
        // The lower bound keeps the test from passing with too little scatter: among 400 draws,
        // the widest must get past half of the limit.
        EXPECT_GT(spreadY, 0.5f * c.factor * size.y);
        EXPECT_LE(spreadX, c.factor * across + 0.01f);
        EXPECT_GT(spreadX, 0.5f * c.factor * across);
        EXPECT_LE(spreadZ, c.factor * across + 0.01f);
    }
}

}  // namespace
}  // namespace vehiclecombattest

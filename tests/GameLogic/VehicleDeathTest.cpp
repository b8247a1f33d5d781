// Vehicle death: the frame's decision to die, the wreck by damage type (piercing and energy stay,
// blast goes with its parts flying), the energy decay's share and timing, soft death, the wreck's
// window of collisions with AI vehicles, and the chest drop's kinds and faults.
#include "GunWorldFixture.h"
#include "PlayerWorldFixture.h"
#include "JointedWorldFixture.h"
#include "VehicleWorldFixture.h"
#include "LevelGameLogic.h"

#include "GameLogic/GameClasses.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Chassis.h"
#include "GameLogic/Objects/Chest.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "GameLogic/Objects/VehicleSplinter.h"
#include "GameLogic/Objects/Ware.h"
#include "GameLogic/WareDropList.h"
#include "GameLogic/Statistic/IntStatistic.h"
#include "Core/Random.h"
#include "Core/xml/XmlFile.h"
#include "support/game/RecordingNetwork.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/SimplePhysicObjPrototypeInfo.h"
#include "support/XmlTestUtil.h"
#include "Engine/scene/IPrefabList.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vehicledeathtest {
namespace {

using ai::Vehicle;

// The record of a unit that is only thrown, never made.
class UnitRecord : public ai::SimplePhysicObjPrototypeInfo {
public:
    ai::Obj* CreateObject() const override { return nullptr; }
};

// Gives the splinters, chests, wares and rag dolls their real game records, since the tests look
// at the objects a death makes. Anything not named here is left to the vehicle fixture.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    for (const char* made : {"VehicleSplinter", "Chest", "Ware", "GeomObj", "RagDollObj"})
        if (className == made)
            return ai::CreatePrototypeInfo(className);
    if (className == "PhysicUnit")
        return new UnitRecord;
    return vehicleworld::MakeVehicleRecord(className);
}

// The events sent, with their senders.
struct Events : ai::IGameEventQueue {
    void AddEvent(const ai::GameEvent& event) override { sent.emplace_back(event.m_eventId, event.m_sender); }
    // Matches id and sender together, so a death event of a part or a splinter is not mistaken for
    // one of the vehicle.
    int Count(int id, ai::ObjId sender) const
    {
        return int(std::count(sent.begin(), sent.end(), std::pair<int, ai::ObjId>(id, sender)));
    }
    std::vector<std::pair<int, ai::ObjId>> sent;
};

// The effect names asked of the prefabs; only the smoke of a critical hit is made, as a plain node.
struct EffectPrefabs : IPrefabList {
    int GetPrefabIndex(const CStr& name) const override
    {
        // Noted before the answer is known, so names without a prefab are recorded too. The set is
        // mutable because the interface makes this lookup const.
        asked.insert(name.c_str());
        return name == kSmoke ? 0 : -1;
    }
    int GetPrefabCount() const override { return 1; }
    const CStr& GetPrefabName(int) const override { return kSmoke; }
    int GetVariantCount(int) const override { return 1; }
    // Points to a member of the fixture's own list, so the list has to outlive whatever uses the
    // node.
    const SgNode* GetVariant(int, int) const override { return &smoke; }

    inline static const CStr kSmoke{"ET_PS_CRITICAL_HIT_SMOKE"};
    SgNode smoke;
    mutable std::set<std::string> asked;
};

// The demo hauler with the cabin whose model has a critical spot of each kind.
const std::string kSpottedHauler =
    "<Item Class='Cabin' Name='spottedCabin' ResourceType='CABIN' ModelFile='dmgCabin' Mass='25'/>" +
    vehicleworld::VehicleItem("spottedHauler", "",
                              "<Part id='CHASSIS' Prototype='chassis'/><Part id='CABIN' Prototype='spottedCabin'/>", 4);

// One hauler, a way to kill it and a way to run its frames. Damage by itself does not kill: Kill
// takes the health away, and the next Frame notices it, picks the kind of wreck and sends the
// events.
class VehicleDeath : public vehicleworld::VehicleWorld {
protected:
    // The extra items are loaded in one go with the common ones. A derived fixture has to pass its
    // prototypes through here, since this constructor already makes a vehicle.
    explicit VehicleDeath(const std::string& extra = "") : VehicleWorld(&MakeRecord)
    {
        LoadVehicles("<Item Class='VehicleSplinter' Name='vehicleSplinter' ModelFile='demo_shard' Mass='8'/>" +
                     kSpottedHauler + extra);
        ai::GetObjServices().events = &events;
        application->SetPrefabList(&effects);
        // Keeps ordinary deaths free of chests, so the object counts of the other tests are not
        // disturbed. The chest fixture turns it on again.
        ai::g_GlobalProperties.m_vehiclesDropChests = false;
        hauler = NewVehicle("hauler", CVector(40.0f, 2.0f, 40.0f));
    }
    ~VehicleDeath() override
    {
        // The objects go first, while the event queue and the effect list they may still use are
        // alive. After that the pointers to these members are taken out.
        container->Clear(true);
        application->SetPrefabList(nullptr);
        ai::GetObjServices().events = nullptr;
        ai::g_GlobalProperties = ai::GlobalProperties();
    }

    // Takes 10 more than the health that is left, with no durability loss and no source. The
    // vehicle is still alive afterwards; a test has to call Frame to see it die.
    void Kill(int damageType, int criticalType = 0)
    {
        hauler->AddDamageModifiers(hauler->GetHealthValue().GetValue() + 10.0f, 0.0f, hauler->GetCabin(), damageType,
                                   ai::INVALID_ID, 0, criticalType);
    }
    void Frame(float dt = 0.04f) { hauler->Update(dt, 0); }
    // Removal is only a mark until DeleteMarkedObjects is called, so the vehicle can still be read
    // after it has been removed.
    bool Removed() const { return (hauler->GetFlags() & ai::OF_REMOVED) != 0; }
    // Counts the splinters still in the world; those already marked for removal linger in the
    // container and are left out.
    int SplinterCount() const
    {
        int count = 0;
        for (const ai::Obj* obj : ai::ObjectsOf<const ai::Obj>(container->GetAllObjects())) {
            count += dynamic_cast<const ai::VehicleSplinter*>(obj) && !(obj->GetFlags() & ai::OF_REMOVED);
        }
        return count;
    }

    // The classes are members so that they are in place before the constructor's body loads items
    // that use them.
    livetest::ScopedClass splinterClass{ai::VehicleSplinter::StaticClass()};
    livetest::ScopedClass chestClass{ai::Chest::StaticClass()};
    livetest::ScopedClass wareClass{ai::Ware::StaticClass()};
    Events events;
    EffectPrefabs effects;
    Vehicle* hauler = nullptr;
};

TEST_F(VehicleDeath, AnImmortalVehicleReportsEveryFrameAndAlmostOneStillLives)
{
    // An immortal vehicle may run out of health without dying. It reports that in each frame and
    // not just once, so two frames give two events.
    hauler->SetImmortalMode(true);
    Kill(ai::DT_PIERCING);
    Frame();
    Frame();
    EXPECT_EQ(events.Count(ai::GE_VEHICLE_WITHOUT_HEALTH, hauler->GetId()), 2);
    EXPECT_TRUE(hauler->IsAlive());

    hauler->SetImmortalMode(false);
    // As an int this would be cut to 0. The vehicle lives on, so any health above zero counts,
    // however small the fraction.
    hauler->GetHealthValue().Value().Set(0.9995f);
    Frame();
    EXPECT_TRUE(hauler->IsAlive());
    EXPECT_EQ(events.Count(ai::GE_OBJECT_DIE, hauler->GetId()), 0);
}

TEST_F(VehicleDeath, TheWreckFollowsTheLastDamage)
{
    // The wreck is chosen from the damage type and the critical kind together. Kind 1 turns a
    // piercing death into a blast, which removes the vehicle at once. Kind 2 is also stored as a
    // blast, but its wreck stays in place with all its parts.
    struct Case {
        int damageType;
        int criticalType;
        bool removedAtOnce;
        int deathDamage;
    };
    const Case cases[] = {
        {ai::DT_PIERCING, 0, false, ai::DT_PIERCING},
        {ai::DT_BLAST, 0, true, ai::DT_BLAST},
        {ai::DT_ENERGY, 0, false, ai::DT_ENERGY},
        {ai::DT_WATER, 0, false, ai::DT_WATER},
        {ai::DT_PIERCING, 1, true, ai::DT_BLAST},
        {ai::DT_ENERGY, 2, false, ai::DT_BLAST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.damageType << " critical " << c.criticalType);
        // Each case needs a living vehicle, so the fixture's first hauler is replaced. The events
        // are cleared for the same reason: the count of one death belongs to this case.
        hauler = NewVehicle("hauler", CVector(40.0f, 2.0f, 40.0f));
        events.sent.clear();
        Kill(c.damageType, c.criticalType);
        Frame();
        EXPECT_TRUE(hauler->IsDead());
        EXPECT_EQ(events.Count(ai::GE_OBJECT_DIE, hauler->GetId()), 1);
        EXPECT_EQ(Removed(), c.removedAtOnce);
        EXPECT_EQ(hauler->GetDeathDamage(), c.deathDamage);
        if (c.removedAtOnce) {
            EXPECT_GE(SplinterCount(), 2) << "the parts fly";
        } else if (c.criticalType == 2) {
            // Chassis, cabin and basket are all still attached.
            EXPECT_EQ(hauler->GetParts().size(), 3u) << "an intact wreck";
        }
        // Frees what the case marked. The hauler pointer may dangle from here until the next case
        // assigns it.
        container->DeleteMarkedObjects();
    }
}

TEST_F(VehicleDeath, TheDeathEffectIsTheNameOrItsVariantsOneAndTwo)
{
    Kill(ai::DT_WATER);
    Frame();
    ASSERT_TRUE(hauler->IsDead());
    // A water wreck explodes again without losing anything more.
    for (int i = 0; i < 40; ++i)
        hauler->Explode();
    // The set gathers the death names asked for so far. If the three are equally likely, the
    // chance that 40 draws miss one of them is about 3 x (2/3)^40, less than one in a million, so
    // no seed is needed.
    std::set<std::string> variants;
    for (const std::string& name : effects.asked)
        if (name.starts_with("ET_PS_VEH_EXP"))
            variants.insert(name);
    EXPECT_EQ(variants, (std::set<std::string>{"ET_PS_VEH_EXP", "ET_PS_VEH_EXP1", "ET_PS_VEH_EXP2"}));
}

TEST_F(VehicleDeath, ACriticalHitOfKindTwoSmokesAtTheCabinsSpotOfThatKind)
{
    for (const char* name : {"spottedHauler", "hauler"}) {
        SCOPED_TRACE(name);
        // Compared as a string, because comparing the two character pointers would compare
        // addresses.
        const bool spotted = name == std::string("spottedHauler");
        hauler = NewVehicle(name, CVector(40.0f, 2.0f, 40.0f));
        SgNode* cabin = hauler->GetCabin()->GetNode();
        // Taken before the kill: the smoke is recognised as the one child the cabin gains, and the
        // plain hauler, whose cabin has no such spot, must gain none.
        const int children = cabin->GetChildCount();
        Kill(ai::DT_PIERCING, 2);
        Frame();
        ASSERT_TRUE(hauler->IsDead());
        EXPECT_EQ(hauler->GetDeathDamage(), ai::DT_BLAST);
        ASSERT_EQ(cabin->GetChildCount(), children + (spotted ? 1 : 0));
        if (!spotted)
            continue;
        const ai::VehiclePartPrototypeInfo* prototype = hauler->GetCabin()->GetPartPrototype();
        const auto& kinds = prototype->GetCriticalSpotKinds();
        // Kinds and places are parallel lists, so the index of the first spot of kind 2 also finds
        // its place. The assertion after it guards that lookup when no such spot exists.
        const size_t spot = size_t(std::find(kinds.begin(), kinds.end(), 2) - kinds.begin());
        ASSERT_LT(spot, kinds.size());
        SgNode* smoke = nullptr;
        // Walks to the end of the child list, where the node added last is found.
        for (Object* child = cabin->GetFirstChild(); child; child = child->GetNextSibling())
            smoke = static_cast<SgNode*>(child);
        const CVector place = prototype->GetCriticalSpotPlaces()[spot];
        // A smoke left at the origin of the cabin would pass the next check if the spot were there
        // too, so the spot has to be clearly away from it.
        EXPECT_GT(place.Length(), 0.1f) << "a spot away from the part's origin";
        EXPECT_NEAR((smoke->GetOrigin() - place).Length(), 0.0f, 1e-5f);
    }
}

// The units to throw are of a class of the name the candidates are looked for by.
inline tkx::Class g_unitClass = {"PhysicUnit", sizeof(ai::SimplePhysicObj), nullptr, &ai::SimplePhysicObj::StaticClass};

// Held in a base class and not in members of the fixture, so that the classes can be registered
// before another base loads items of them.
struct UnitClasses : jointedworld::JointedClasses {
    livetest::ScopedClass unit{&g_unitClass};
};

// The rag doll's members, a unit to throw and a hauler whose driver stays in.
class ThrownDrivers : protected UnitClasses, public VehicleDeath {
protected:
    // The order of the bases matters. The classes come first, because VehicleDeath's constructor
    // already loads the items passed here, and they are torn down last, after the objects made
    // from them.
    ThrownDrivers()
        : VehicleDeath("<Item Class='GeomObj' Name='Member'/><Item Class='RagDollObj' Name='RagDoll'/>"
                       "<Item Class='PhysicUnit' Name='unit' ModelFile='demo_ragdoll' Mass='70'/>" +
                       vehicleworld::VehicleItem("strappedHauler", "ThrowRagdollOnCriticalDeath='false'",
                                                 vehicleworld::kHaulerParts, 4))
    {
        // One usable name, one without a prototype and one prototype of another class, so the
        // collection has something to reject. It runs after the base has loaded the prototypes,
        // since the names are looked up among them.
        ai::g_GlobalProperties.m_unitsToThrow = {CStr("unit"), CStr("noSuchUnit"), CStr("hauler")};
        ai::ComplexPhysicObj::CollectRagdollCandidates();
    }
    // The candidates are static and would carry over into the next test. Collecting again from an
    // empty list leaves none.
    ~ThrownDrivers() override
    {
        ai::g_GlobalProperties.m_unitsToThrow.clear();
        ai::ComplexPhysicObj::CollectRagdollCandidates();
    }
    // Includes rag dolls thrown earlier in the test, so callers compare the count before and
    // after.
    int Thrown() const
    {
        int count = 0;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>(container->GetAllObjects()))
            count += dynamic_cast<const ai::RagDollObj*>(obj) != nullptr;
        return count;
    }
};

TEST_F(ThrownDrivers, OnlyABlownOffCabinOutsideNetworkGamesThrowsTheDriver)
{
    EXPECT_EQ(ai::ComplexPhysicObj::GetRagdollCandidateCount(), 1u) << "only the unit of the unit class";
    struct Case {
        const char* vehicle;
        const char* slot;
        bool network;
        int thrown;
    };
    // The base case throws one driver. The others change one thing each: the slot, a network game,
    // and a vehicle whose prototype forbids throwing. The part itself comes off in all four.
    const Case cases[] = {
        {"hauler", "CABIN", false, 1},
        {"hauler", "BASKET", false, 0},
        {"hauler", "CABIN", true, 0},
        {"strappedHauler", "CABIN", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vehicle << " " << c.slot << (c.network ? " network" : ""));
        // The plus turns the lambda into a plain function pointer, which gives both arms of the
        // conditional a common type.
        ai::GetLiveWorldServices().isNetworkGame = c.network ? +[] { return true; } : nullptr;
        const int before = Thrown();
        ai::Vehicle* vehicle = NewVehicle(c.vehicle, CVector(40.0f, 2.0f, 40.0f));
        vehicle->BlowOffPart(vehicle->FindPart(CStr(c.slot)));
        EXPECT_EQ(vehicle->FindPart(CStr(c.slot)), nullptr);
        EXPECT_EQ(Thrown() - before, c.thrown);
    }
    // The hook is global and the fixture's destructor does not reset it.
    ai::GetLiveWorldServices().isNetworkGame = nullptr;

    // A critical hit of kind 2 throws the driver too; without candidates nobody is thrown.
    for (const bool candidates : {true, false}) {
        SCOPED_TRACE(candidates ? "candidates" : "none");
        if (!candidates) {
            ai::g_GlobalProperties.m_unitsToThrow.clear();
            ai::ComplexPhysicObj::CollectRagdollCandidates();
        }
        const int before = Thrown();
        hauler = NewVehicle("hauler", CVector(60.0f, 2.0f, 60.0f));
        Kill(ai::DT_PIERCING, 2);
        Frame();
        ASSERT_TRUE(hauler->IsDead());
        EXPECT_EQ(Thrown() - before, candidates ? 1 : 0);
    }
}

TEST_F(VehicleDeath, AWreckGoesAfterItsLifeTimeAndCollidesWithAiVehiclesOnlyAtFirst)
{
    // The wreck lasts 3 seconds and collides with AI vehicles for the first one. The frames after
    // the death add up to 0.5, 1.1, 2.1 and 3.1 seconds, which puts one check on each side of both
    // limits.
    ai::g_GlobalProperties.m_lifeTimeAfterDestroy = 3.0f;
    ai::g_GlobalProperties.m_timeToCollideWithNpcVehicles = 1.0f;
    Kill(ai::DT_PIERCING);
    Frame();
    ASSERT_TRUE(hauler->IsDead());
    EXPECT_TRUE(hauler->CollidesWithNpcVehicles());
    Frame(0.5f);
    EXPECT_TRUE(hauler->CollidesWithNpcVehicles());
    Frame(0.6f);
    EXPECT_FALSE(hauler->CollidesWithNpcVehicles());
    Frame(1.0f);
    EXPECT_FALSE(Removed());
    Frame(1.0f);
    EXPECT_TRUE(Removed());
}

TEST_F(VehicleDeath, EnergyDecayNeverTakesTheChassisNorMoreThanSixtyPercent)
{
    // A pass is due once a second. Both odds are set to 0, which lets a pass take every part it
    // may, so the result does not depend on chance. The long life time keeps the wreck in the
    // world for the 13 seconds played below.
    ai::g_GlobalProperties.m_energyBlowDeltaTime = 1.0f;
    ai::g_GlobalProperties.m_energyVpBlowProbability = 0;
    ai::g_GlobalProperties.m_energyWheelBlowProbability = 0;
    ai::g_GlobalProperties.m_lifeTimeAfterDestroy = 100.0f;
    Kill(ai::DT_ENERGY);
    Frame();
    Frame(1.5f);
    EXPECT_EQ(hauler->GetNumBlownParts(), 0) << "none in the first two blow times";
    // Reaches 2.5 seconds, past the first two blow times. Cabin and basket go, and so do the four
    // wheels: 2 + 4 = 6.
    Frame(1.0f);
    const int firstPass = hauler->GetNumBlownParts();
    EXPECT_EQ(firstPass, 2 + 4) << "every part but the chassis and every wheel at certain odds";
    Frame(0.5f);
    EXPECT_EQ(hauler->GetNumBlownParts(), firstPass) << "one pass per blow time, and the share is spent";
    // Ten further blow times would be enough to take the chassis if it were allowed. The count
    // stays at 6 and the chassis is still in its slot.
    for (int i = 0; i < 10; ++i)
        Frame(1.0f);
    EXPECT_NE(hauler->FindPart(CStr("CHASSIS")), nullptr);
    EXPECT_EQ(hauler->GetNumBlownParts(), firstPass);
}

TEST_F(VehicleDeath, ASoftDeathDropsThePartsAndTheVehicleGoes)
{
    // The wheels are noted before the death, because afterwards they no longer belong to the
    // vehicle and could not be reached through it.
    std::vector<ai::Wheel*> wheels;
    for (int i = 0; i < hauler->GetNumWheels(); ++i)
        wheels.push_back(hauler->GetWheel(i));
    // Called directly, without a kill or a frame. The vehicle is removed, chassis, cabin and
    // basket become the three splinters, and the wheels stay as objects of their own without a
    // parent.
    hauler->SoftDeath(false);
    EXPECT_TRUE(Removed());
    for (ai::Wheel* wheel : wheels) {
        EXPECT_FALSE(wheel->GetFlags() & ai::OF_REMOVED) << "the wheels roll away and go on their dead timer";
        EXPECT_TRUE(wheel->IsVehicleDead());
        EXPECT_EQ(wheel->GetParentId(), ai::INVALID_ID);
    }
    EXPECT_EQ(events.Count(ai::GE_OBJECT_DIE, hauler->GetId()), 1) << "only the removal's";
    EXPECT_EQ(SplinterCount(), 3);
}

// A hauler whose parts cost the price given by its name, and the chest.
class ChestDrop : public VehicleDeath {
protected:
    explicit ChestDrop(bool withChest = true, const std::string& extra = "")
        : VehicleDeath(std::string(withChest ? "<Item Class='Chest' Name='vanishingChest' ModelFile='prim3'/>" : "") +
                       PricedHauler(0) + PricedHauler(1) + PricedHauler(100) + extra)
    {
        // Makes the budget predictable: the whole price with no random spread. Money and wares
        // have equal weights and guns and gadgets none, so the drop takes one of two paths.
        ai::GlobalProperties& properties = ai::g_GlobalProperties;
        properties.m_vehiclesDropChests = true;
        properties.m_partOfEnemySchwarzToDrop = 1.0f;
        properties.m_partOfEnemySchwarzToDropDispersion = 0.0f;
        properties.m_probToDropMoney = 0.5f;
        properties.m_probToDropWares = 0.5f;
        properties.m_probToDropGuns = properties.m_probToDropGadgetWeapon = properties.m_probToDropGadgetVehicle = 0.0f;
    }
    // The price sits on the chassis, the only part listed, so the number in the name controls the
    // value of the whole vehicle. It is static because the constructor calls it while the base
    // classes are not yet built.
    static std::string PricedHauler(int price)
    {
        const std::string name = "chassis" + std::to_string(price);
        return "<Item Class='Chassis' Name='" + name + "' ResourceType='CHASSIS' ModelFile='hauler_chassis' Mass='60' "
               "MaxHealth='300' Price='" + std::to_string(price) + "' LoadPoints='LP_CABIN, LP_BASKET'/>" +
               vehicleworld::VehicleItem("hauler" + std::to_string(price), "",
                                         "<Part id='CHASSIS' Prototype='" + name + "'/>", 4);
    }
    // The money of the chests left in the world, -1 for each that is empty.
    std::vector<int> Chests() const
    {
        // Each living chest gives one entry, so comparing the whole list checks the number of
        // chests and their contents at once.
        std::vector<int> money;
        for (const ai::Chest* chest : ai::ObjectsOf<const ai::Chest>(container->GetAllObjects()))
            if (chest->IsAlive())
                money.push_back(chest->IsEmpty() ? -1 : chest->GetMoney());
        return money;
    }
};

// Wares whose prices sum to more than 131,076, the most a 32-bit product of the random number
// and the sum holds: a dear one and two cheap ones, and the cheapest ware before them.
class DearWares : public ChestDrop {
protected:
    DearWares()
        : ChestDrop(true, "<Item Class='Ware' Name='dearWare' ResourceType='GOODS' Price='100000'/>"
                    "<Item Class='Ware' Name='cheapWare' ResourceType='GOODS' Price='25000'/>"
                    "<Item Class='Ware' Name='otherCheapWare' ResourceType='GOODS' Price='25000'/>"
                    "<Item Class='Ware' Name='cheapestWare' ResourceType='GOODS' Price='20000'/>")
    {
        // The allowed wares are read from an XML element, built here in memory. This has to follow
        // the base constructor, which loads the ware prototypes named in it. The names are
        // deliberately out of price order.
        auto document = test::NewDocument();
        ref_ptr<tkx::cmn::XmlNode> list = ai::NewElement(document.get(), "AllowedWaresForDrop");
        list->SetAttribute("Prototypes", "dearWare, cheapestWare, cheapWare, otherCheapWare");
        ai::LoadAllowedWaresForDrop(list.get());
    }
    // The list is global; loading null empties it, which the tests that expect money in place of
    // wares rely on.
    ~DearWares() override { ai::LoadAllowedWaresForDrop(nullptr); }
    // Counts by prototype name over all objects, so wares lying inside a chest are included.
    int Made(const char* prototype) const
    {
        int count = 0;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>(container->GetAllObjects()))
            count += obj->GetPrototypeInfo()->GetName() == CStr(prototype);
        return count;
    }
};

class NoChestPrototype : public ChestDrop {
protected:
    NoChestPrototype() : ChestDrop(false) {}
};

TEST_F(ChestDrop, TheChestHoldsTheShareAsMoneyWhateverPathItTakes)
{
    struct Case {
        const char* vehicle;
        float moneyWeight;
        bool network;
        float warePriceCoeff;
        std::vector<int> chests;
    };
    // A price of 1 ends as 5 in the chest, while a price of 0 leaves no chest at all. No chest
    // appears either when all weights are 0 or in a network game. The last three rows vary the
    // ware coefficient, zero and negative included, and the money stays at 100.
    const Case cases[] = {
        {"hauler1", 0.5f, false, 1.0f, {5}},
        {"hauler0", 0.5f, false, 1.0f, {}},
        {"hauler100", 0.0f, false, 1.0f, {}},
        {"hauler100", 0.5f, true, 1.0f, {}},
        {"hauler100", 0.5f, false, 3.0f, {100}},
        {"hauler100", 0.5f, false, 0.0f, {100}},
        {"hauler100", 0.5f, false, -2.0f, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vehicle << " weight " << c.moneyWeight << " network " << c.network
                                        << " ware coefficient " << c.warePriceCoeff);
        ai::GetLiveWorldServices().isNetworkGame = c.network ? +[] { return true; } : nullptr;
        ai::g_GlobalProperties.m_probToDropMoney = ai::g_GlobalProperties.m_probToDropWares = c.moneyWeight;
        ai::g_GlobalProperties.m_warePriceCoeffForDrop = c.warePriceCoeff;
        // Money or wares: with an empty ware list both end in the same money.
        for (int i = 0; i < 4; ++i) {
            // The path is drawn at random, so each case is played four times; the expected chest
            // is the same on either path.
            hauler = NewVehicle(c.vehicle, CVector(40.0f, 2.0f, 40.0f));
            Kill(ai::DT_PIERCING);
            Frame();
            ASSERT_TRUE(hauler->IsDead());
            EXPECT_EQ(Chests(), c.chests);
            // The wreck and the chests have to be gone before the next round, because Chests looks
            // at the whole world.
            hauler->Remove();
            for (ai::Chest* chest : ai::ObjectsOf<ai::Chest>(container->GetAllObjects()))
                chest->Remove();
            container->DeleteMarkedObjects();
        }
    }
    ai::GetLiveWorldServices().isNetworkGame = nullptr;
}

// The list keeps the price order: the cheap wares come first. A pick is proportional to the price
// (two in three the dear one), as the product taken in 64 bits gives; in 32 bits it wraps for the
// random numbers above 28,633 to a cheap ware, and the dear one comes only a little more than
// one time in two. Only the three dearest affordable wares are candidates: never the cheapest.
TEST_F(DearWares, APickAboveTheThirtyTwoBitSumIsByPrice)
{
    ai::GlobalProperties& properties = ai::g_GlobalProperties;
    // With no weight on money, the wares path is certain. The coefficient of 1e-6 makes even the
    // dear ware count as 0.1, so 400 picks cost at most 40 of the budget of 100 and the limit of
    // 400 ends the picking, not the money.
    properties.m_probToDropMoney = 0.0f;
    properties.m_probToDropWares = 1.0f;
    properties.m_maxWaresToDrop = 400;
    properties.m_warePriceCoeffForDrop = 1e-6f;
    hauler = NewVehicle("hauler100", CVector(40.0f, 2.0f, 40.0f));
    // Seeded after the vehicle is made, so that random numbers drawn while making it do not shift
    // the picks.
    tkx::SRand(11);
    Kill(ai::DT_PIERCING);
    Frame();
    ASSERT_TRUE(hauler->IsDead());
    const int dear = Made("dearWare"), cheap = Made("cheapWare") + Made("otherCheapWare");
    ASSERT_EQ(dear + cheap, 400);
    EXPECT_EQ(Made("cheapestWare"), 0);
    // Two thirds of 400 is about 267, with a standard deviation near 9. The bounds lie about three
    // deviations to either side, and a result near one half, about 200, falls well below them.
    EXPECT_GT(dear, 240);
    EXPECT_LT(dear, 295);
}

TEST_F(NoChestPrototype, NothingDrops)
{
    // The same vehicle leaves 100 in the other fixture. Here the chest's prototype is not loaded:
    // the death has to finish normally and just leave no chest.
    hauler = NewVehicle("hauler100", CVector(40.0f, 2.0f, 40.0f));
    Kill(ai::DT_PIERCING);
    Frame();
    EXPECT_TRUE(hauler->IsDead());
    EXPECT_TRUE(Chests().empty());
}

}  // namespace
}  // namespace vehicledeathtest

namespace vehicledeathtest {
namespace {

// The counterpart of MakeRecord for the gun world: splinters and chests get their real records and
// the rest comes from the gun fixture.
ai::PrototypeInfo* MakeGunDeathRecord(const CStr& className)
{
    if (className == "VehicleSplinter" || className == "Chest")
        return ai::CreatePrototypeInfo(className);
    return gunworld::MakeGunRecord(className);
}

// The gun world's hauler with a dear and a cheap cannon of barrels, the splinters and the chest.
class GunsAtDeath : public gunworld::GunWorld {
protected:
    GunsAtDeath() : GunWorld(&MakeGunDeathRecord)
    {
        LoadGuns("<Item Class='VehicleSplinter' Name='vehicleSplinter' ModelFile='demo_shard' Mass='8'/>"
                 "<Item Class='Chest' Name='vanishingChest' ModelFile='prim3'/>"
                 "<Item Class='TestLauncher' Name='dearCannon' ModelFile='hauler_cannon' Mass='10' Durability='100' "
                 "  Price='300' ResourceType='SMALL_GUN'/>"
                 "<Item Class='TestLauncher' Name='midCannon' ModelFile='hauler_cannon' Mass='10' Durability='100' "
                 "  Price='200' ResourceType='BIG_GUN'/>"
                 "<Item Class='TestLauncher' Name='cheapCannon' ModelFile='hauler_cannon' Mass='10' Durability='100' "
                 "  Price='50' ResourceType='BIG_GUN'/>");
        ArmHauler();
    }
    ~GunsAtDeath() override { ai::g_GlobalProperties = ai::GlobalProperties(); }
    // A new hauler with the dear gun on the cabin, the middle one in the basket and the cheap
    // one in the cabin's big slot.
    void ArmHauler()
    {
        // Has to come first, as it provides the new hauler that the other two guns are then
        // mounted on. The resource types in the XML match the slots: the dear gun is a small one,
        // the other two are big.
        dear = MountedGun("dearCannon");
        mid = NewGun("midCannon");
        hauler->SetPart(CStr("BIG_GUN"), mid, false);
        cheap = NewGun("cheapCannon");
        hauler->SetPart(CStr("CABIN_BIG_GUN"), cheap, false);
    }
    std::vector<ai::VehicleSplinter*> Splinters() const
    {
        std::vector<ai::VehicleSplinter*> found;
        for (ai::VehicleSplinter* splinter : ai::ObjectsOf<ai::VehicleSplinter>(container->GetAllObjects()))
            if (splinter->IsAlive())
                found.push_back(splinter);
        return found;
    }

    livetest::ScopedClass splinterClass{ai::VehicleSplinter::StaticClass()};
    livetest::ScopedClass chestClass{ai::Chest::StaticClass()};
    gunworld::Launcher* dear = nullptr;
    gunworld::Launcher* mid = nullptr;
    gunworld::Launcher* cheap = nullptr;
};

TEST_F(GunsAtDeath, AGunBreaksOffAsTwoSplintersItsBarrelUnderTheSceneRoot)
{
    // Both nodes are noted while the gun still holds them; afterwards they belong to the
    // splinters.
    SgNode* body = dear->GetNode();
    SgNode* barrel = dear->GetBarrelNode();
    ASSERT_NE(barrel, nullptr);
    ASSERT_EQ(barrel->GetParentNode(), body);
    hauler->BreakOffPart(dear, 10.0f, true);
    EXPECT_EQ(hauler->FindPart(CStr("CABIN_SMALL_GUN")), nullptr);
    const std::vector<ai::VehicleSplinter*> splinters = Splinters();
    ASSERT_EQ(splinters.size(), 2u);
    // The body comes first and the barrel second. Each splinter takes over the gun's existing
    // node, not a new one, so the pointers can be compared.
    EXPECT_EQ(splinters[0]->GetPhysicBody()->GetNode(), body);
    EXPECT_EQ(splinters[1]->GetPhysicBody()->GetNode(), barrel);
    EXPECT_NE(barrel->GetParentNode(), body) << "the barrel flies on its own";
}

// The guns by value, dearest first: a gun dearer than the budget left ends the taking, a cheaper
// one after it stays on the wreck.
TEST_F(GunsAtDeath, TheGunsGoIntoTheChestDearestFirstUntilOneCostsMoreThanIsLeft)
{
    struct Case {
        float budget;
        std::vector<bool> taken;  // dear, mid, cheap
    };
    // With 360.5, the dear gun leaves 60.5; the middle one at 200 ends the taking, and the cheap
    // one at 50 stays although it would fit. With 260.5, the dear gun exceeds the whole budget and
    // is passed over, then 200 and 50 are taken. So a gun too dear from the start does not end the
    // taking, while one that no longer fits after a purchase does.
    const Case cases[] = {
        {360.5f, {true, false, false}},
        {560.5f, {true, true, true}},
        {260.5f, {false, true, true}},
        {100.5f, {false, false, true}},
        {40.5f, {false, false, false}},
    };
    ai::GlobalProperties& properties = ai::g_GlobalProperties;
    properties.m_vehiclesDropChests = true;
    properties.m_partOfEnemySchwarzToDropDispersion = 0.0f;
    properties.m_probToDropMoney = properties.m_probToDropWares = 0.0f;
    properties.m_probToDropGadgetWeapon = properties.m_probToDropGadgetVehicle = 0.0f;
    // The only weight that is not zero, so the drop has to choose guns.
    properties.m_probToDropGuns = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        // A case leaves a dead hauler behind, so the next one needs a new hauler with new guns.
        // The first case uses the one from the constructor.
        if (!hauler->IsAlive())
            ArmHauler();
        ASSERT_EQ(hauler->FindPart(CStr("BIG_GUN")), mid);
        // The game takes a share of the price, so the wanted budget is divided by the price to get
        // that share. The half point in each budget keeps a small float error from tipping a
        // comparison with a whole gun price.
        properties.m_partOfEnemySchwarzToDrop = c.budget / float(hauler->GetPrice());
        tkx::SRand(7);
        // Water leaves the wreck in place, so guns that were not taken can still be found in their
        // slots.
        hauler->AddDamageModifiers(hauler->GetHealthValue().GetValue() + 10.0f, 0.0f, hauler->GetCabin(), ai::DT_WATER,
                                   ai::INVALID_ID, 0, 0);
        hauler->Update(0.04f, 0);
        ASSERT_TRUE(hauler->IsDead());
        // A gun taken has become a child of the chest; one left behind has another parent or none.
        const std::vector<bool> taken = {dynamic_cast<ai::Chest*>(dear->GetParent()) != nullptr,
                                         dynamic_cast<ai::Chest*>(mid->GetParent()) != nullptr,
                                         dynamic_cast<ai::Chest*>(cheap->GetParent()) != nullptr};
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(hauler->FindPart(CStr("BIG_GUN")) == nullptr, c.taken[1]) << "a gun taken leaves its slot";
    }
}

}  // namespace
}  // namespace vehicledeathtest

namespace vehicledeathtest {
namespace {

struct NetworkDeathGame {
    test::RecordingNetworkClass network;
};

// A network server's players, one owning the hauler that dies, in the game type the test sets.
class NetworkDeath : protected NetworkDeathGame, protected levelgamelogic::LevelGameLogic,
                     public playerworld::PlayerWorld {
protected:
    NetworkDeath()
    {
        // Both answers are fixed to true, as the counting of kills and deaths is looked at from
        // the server's side. The destructor sets the hooks back to null because they are global.
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        services.isNetworkGame = [] { return true; };
        services.isNetworkServer = [] { return true; };
    }
    ~NetworkDeath() override
    {
        ai::LiveWorldServices& services = ai::GetLiveWorldServices();
        services.isNetworkGame = nullptr;
        services.isNetworkServer = nullptr;
    }
    // The name matters because the statistics are kept under it, as "Kills" or "Deaths" followed
    // by the player's name.
    ai::Player* NamedPlayer(const char* name, int belong)
    {
        ai::Player* player = NewPlayer(false);
        container->SetObjName(player->GetId(), CStr(name));
        player->SetBelong(belong);
        return player;
    }
    // A statistic that was never created reads as 0, so a missing entry fails the expectations
    // below in the same way as a wrong number.
    int Count(const std::string& name)
    {
        const auto* statistic = statistics.statistics.GetStatistic<ai::IntStatistic>(CStr(name.c_str()));
        return statistic ? statistic->GetCount() : 0;
    }
};

TEST_F(NetworkDeath, TheOwnerCountsADeathAndTheKillerAKillOrLosesOneForATeamKill)
{
    // In game type 2 a kill across sides adds one and a kill on the own side takes one away. In
    // type 1 equal sides do not matter: the rival gains one, and just the player who destroys the
    // own vehicle loses one.
    struct Case {
        const char* killer;
        int gameType;
        int killerBelong;
        bool ownVehicle;
        int kills;
    };
    // In a death match every player has the same belong: only a kill of the own vehicle counts
    // against the killer.
    const Case cases[] = {{"enemy", 2, 2, false, 1},
                          {"teammate", 2, 1, false, -1},
                          {"rival", 1, 1, false, 1},
                          {"careless", 1, 1, true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killer);
        test::Network().gameType = c.gameType;
        ai::Player* killer = NamedPlayer(c.killer, c.killerBelong);
        // The names differ from case to case, so each count starts from nothing although the
        // statistics are shared by all cases. In the last case killer and owner are one player,
        // who gets the death and the lost kill together.
        ai::Player* owner = c.ownVehicle ? killer : NamedPlayer((std::string("owner of ") + c.killer).c_str(), 1);
        ai::Vehicle* hauler = NewHauler();
        owner->AddChild(hauler);
        hauler->SetBelong(1);
        // The source of the damage is a vehicle and not a player: the killer's own hauler, or the
        // victim itself in the last case.
        ai::Vehicle* weapon = c.ownVehicle ? hauler : NewHauler();
        killer->AddChild(weapon);
        hauler->AddDamageModifiers(hauler->GetHealthValue().GetValue() + 10.0f, 0.0f, hauler->GetCabin(),
                                   ai::DT_PIERCING, ai::INVALID_ID, 0, 0);
        // The hit above names no source, so the weapon and its owner are filled in by hand. This
        // has to happen after the hit and before the update, which is where the vehicle dies and
        // the kill is credited.
        hauler->SetLastDamageSource(weapon->GetId());
        hauler->SetLastDamageSourceOwner(killer->GetId());
        hauler->Update(0.04f, 0);
        ASSERT_TRUE(hauler->IsDead());
        EXPECT_EQ(Count(std::string("Deaths") + owner->GetName().c_str()), 1);
        EXPECT_EQ(Count(std::string("Kills") + c.killer), c.kills);
        EXPECT_EQ(hauler->GetParent(), nullptr) << "the owner lets the wreck go";
    }
}

}  // namespace
}  // namespace vehicledeathtest

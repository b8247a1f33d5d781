// The chassis (health, fuel and the guard of its health) and the cabin (engine figures, Control,
// engine sounds and gadget slots).
#include "PartsWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Kernel.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/Modifier.h"

#include <string>
#include <utility>
#include <vector>

namespace chassiscabintest {
namespace {

using ai::Cabin;
using ai::CabinPrototypeInfo;

// A multi-part object that is a vehicle to the chassis.
class Hauler : public partsworld::Assembly, public ai::IVehicle {
public:
    using Assembly::Assembly;
    // The slot is looked up on each call, so nothing has to be updated when parts change.
    ai::Obj* GetChassis() const override { return FindPart(CStr("CHASSIS")); }
    bool IsInGodMode() const override { return godMode; }
    bool IsPlayerVehicle() const override { return false; }
    bool godMode = false;
};

class HaulerRecord : public partsworld::AssemblyRecord {
public:
    ai::Obj* CreateObject() const override { return new Hauler(this); }
};

ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    // Names other than Hauler fall through to the parts world, so the chassis and cabin under test
    // get the records it makes.
    return className == "Hauler" ? new HaulerRecord : partsworld::MakePartRecord(className);
}

// Sides are compared by belong alone: the same belong gives 4 for both figures. The tolerance
// between different belongs can be set by a test, and the player's hits are recorded instead of
// changing anything.
struct Relations : ai::IRelationTable {
    int GetRelation(int a, int b) override { return a == b ? 4 : 2; }
    float GetTolerance(int a, int b) override { return a == b ? 4.0f : tolerance; }
    void SetTolerance(int, int, float) override {}
    void AddTolerance(int, int, float) override {}
    void OnPlayerHitsNeutral(ai::Obj* victim, float share) override { hits.emplace_back(victim, share); }
    float tolerance = 2.0f;
    std::vector<std::pair<ai::Obj*, float>> hits;
};

struct Events : ai::IGameEventQueue {
    void AddEvent(const ai::GameEvent& event) override
    {
        // Other events are dropped, so that the counts in the tests are not disturbed by what
        // creating and removing objects sends.
        if (event.m_eventId == ai::GE_UNDER_ATTACK)
            underAttack.push_back(event);
    }
    std::vector<ai::GameEvent> underAttack;
};

// It has namespace scope because the lambda that hands it to the services captures nothing.
ai::Obj* g_playerVehicle = nullptr;

class ChassisAndCabin : public partsworld::PartsWorld {
protected:
    // The services get plain pointers to the members of this fixture, so the destructor has to
    // take them back.
    ChassisAndCabin() : PartsWorld(&MakeRecord)
    {
        ai::GetObjServices().relations = &relations;
        ai::GetObjServices().events = &events;
        ai::GetLiveWorldServices().playerVehicle = [] { return g_playerVehicle; };
    }
    // The doubles go before the world clears its objects, whose removal sends events.
    ~ChassisAndCabin() override
    {
        // The members die before the base destructor runs, so a pointer left here would send the
        // events of the clearing world to a destroyed queue.
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        g_playerVehicle = nullptr;
        ai::GetObjServices().events = nullptr;
        ai::GetObjServices().relations = nullptr;
    }

    // A hauler of belong 1 with a chassis of the attributes in its CHASSIS slot.
    ai::Chassis* HaulerChassis(const std::string& attributes)
    {
        // The chassis attributes are pasted in as XML text, so a test can leave one out to see its
        // default. "other" has the same main slot but no part in it, which is enough for an
        // attacker.
        Load("<Item Class='Chassis' Name='chassis' ModelFile='hauler_chassis' Mass='900' " + attributes + "/>"
             "<Item Class='Hauler' Name='hauler'><MainPartDescription id='CHASSIS'/>"
             "<Parts><Part id='CHASSIS' Prototype='chassis'/></Parts></Item>"
             "<Item Class='Hauler' Name='other'><MainPartDescription id='CHASSIS'/><Parts/></Item>");
        hauler = New<Hauler>("hauler");
        return static_cast<ai::Chassis*>(hauler->FindPart(CStr("CHASSIS")));
    }
    // A vehicle without parts of the belong, the player's when asked.
    Hauler* Attacker(int belong, bool player)
    {
        // For an attacker that is not the player's, g_playerVehicle keeps its old value, so a
        // caller that makes several attackers must reset it first.
        auto* attacker = New<Hauler>("other");
        attacker->SetBelong(belong);
        if (player)
            g_playerVehicle = attacker;
        return attacker;
    }
    static ai::Modifier Hit(float amount, ai::ObjId sender)
    {
        // The amount is subtracted, so a negative one repairs. The sender id is how the health
        // guard learns who attacks, and INVALID_ID stands for a hit without a sender.
        ai::Modifier modifier;
        modifier.Init("hp", ai::MO_SUB, tkx::AIParam(amount));
        modifier.SetSenderId(sender);
        return modifier;
    }

    Relations relations;
    Events events;
    Hauler* hauler = nullptr;
};

TEST_F(ChassisAndCabin, HealthAndFuelAreTheRoundedMaxima)
{
    // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. A maximum of 0.4 gives a
    // chassis without health, and the last case shows that the fuel is 1 when MaxFuel is left out.
    const struct {
        const char* attributes;
        float health;
        float fuel;
    } cases[] = {
        {"MaxHealth='99.6' MaxFuel='2.5'", 100, 2},
        {"MaxHealth='0.4' MaxFuel='3.5'", 0, 4},
        {"MaxHealth='2.5'", 2, 1},
    };
    for (const auto& c : cases) {
        ai::Chassis* chassis = HaulerChassis(c.attributes);
        EXPECT_FLOAT_EQ(chassis->GetHealth().GetValue(), c.health) << c.attributes;
        EXPECT_FLOAT_EQ(chassis->GetHealth().GetMax(), c.health) << c.attributes;
        EXPECT_FLOAT_EQ(chassis->GetHealth().GetRate(), 0) << c.attributes;
        EXPECT_FLOAT_EQ(chassis->GetFuel().GetValue(), c.fuel) << c.attributes;
        EXPECT_FLOAT_EQ(chassis->GetFuel().GetRate(), -1) << c.attributes;
    }
}

TEST_F(ChassisAndCabin, RuntimeHealthIsKeptWithinItsMaximumWhileThePropertyStoresIt)
{
    ai::Chassis* chassis = HaulerChassis("MaxHealth='300' MaxFuel='100'");
    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> runtime = ai::NewElement(document.get(), "Runtime");
    // The value is above the maximum of 300, so loading must cut it down.
    runtime->SetAttribute("Health", "500");
    runtime->SetAttribute("Fuel", "12.3456");
    chassis->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(chassis->GetHealth().GetValue(), 300);
    chassis->SaveRuntimeToXml(document.get(), runtime.get());
    // Runtime values are written with three decimals, so 12.3456 comes back as 12.346 and the fuel
    // loses precision in a save.
    EXPECT_STREQ(runtime->GetAttribute("Health"), "300.000");
    EXPECT_STREQ(runtime->GetAttribute("Fuel"), "12.346");
    chassis->LoadRuntimeFromXml(document.get(), runtime.get());
    EXPECT_FLOAT_EQ(chassis->GetFuel().GetValue(), 12.346f);

    // The property skips the limit that loading applies, so the health may stand above its maximum
    // of 300.
    chassis->SetProperty("health", tkx::AIParam(500.0f));
    EXPECT_FLOAT_EQ(chassis->GetHealth().GetValue(), 500);
    // The new maximum is rounded like the prototype's, from 50.5 to the even 50, and the fuel
    // below it is not touched.
    chassis->SetProperty("MaxFuel", tkx::AIParam(50.5f));
    EXPECT_FLOAT_EQ(chassis->GetFuel().GetMax(), 50);
    EXPECT_FLOAT_EQ(chassis->GetFuel().GetValue(), 12.346f);
    // Defaults come from the prototype, so neither the stored 500 nor the new fuel maximum shows
    // in them.
    EXPECT_FLOAT_EQ(chassis->GetDefaultProperty("Health").AsFloat(), 300);
    EXPECT_FLOAT_EQ(chassis->GetDefaultProperty("Fuel").AsFloat(), 100);
    EXPECT_EQ(chassis->GetPropertyId("Durability"), 20);
    // The hook is still in place after the store.
    hauler->godMode = true;
    // God mode refuses the 50 and the health stays at 500. Had the store replaced the guard along
    // with the value, the hit would have changed it.
    chassis->GetHealth().Value().ApplyModifier(Hit(50, ai::INVALID_ID), 300);
    EXPECT_FLOAT_EQ(chassis->GetHealth().GetValue(), 500);
}

TEST_F(ChassisAndCabin, TheHealthGuard)
{
    // One row is one change of the health of a hauler of belong 1. Events counts the under-attack
    // events, and shares lists what the relation table is told about the player's hits, as parts
    // of the maximum health.
    struct Case {
        const char* name;
        const char* attributes;
        bool godMode;
        float tolerance;
        int senderBelong;  // 0: no sender
        bool player;
        float change;  // taken away, a negative one given
        float health;
        size_t events;
        std::vector<float> shares;
    };
    // The outcomes are independent of each other. An undamageable chassis refuses the change
    // silently, while god mode refuses it but still reports the attack. A tolerance of 3 or the
    // same belong silences the event, yet the damage counts. The relation table hears only of
    // damage by the player to another side: 30 of 300 is a share of 0.1, and a repair gives none.
    const Case cases[] = {
        {"undamageable", "Damageable='no'", false, 2.0f, 5, true, 30, 300, 0, {}},
        {"god mode", "", true, 2.0f, 5, false, 30, 300, 1, {}},
        {"ally", "", false, 3.0f, 5, false, 30, 270, 0, {}},
        {"no sender", "", false, 2.0f, 0, false, 30, 270, 0, {}},
        {"player of another side", "", false, 2.0f, 5, true, 30, 270, 1, {0.1f}},
        {"player repairing", "", false, 2.0f, 5, true, -10, 300, 1, {}},
        {"player of the same side", "", false, 2.0f, 1, true, 30, 270, 0, {}},
        {"not the player", "", false, 2.0f, 5, false, 30, 270, 1, {}},
    };
    for (const Case& c : cases) {
        ai::Chassis* chassis = HaulerChassis(std::string("MaxHealth='300' ") + c.attributes);
        // These are set after HaulerChassis, which replaces the hauler, and the records are
        // cleared there too, so that building the vehicle leaves no trace in the counts.
        hauler->godMode = c.godMode;
        relations.tolerance = c.tolerance;
        relations.hits.clear();
        events.underAttack.clear();
        // The reset comes before Attacker, which may set the variable again for this case.
        g_playerVehicle = nullptr;
        const ai::ObjId sender = c.senderBelong ? Attacker(c.senderBelong, c.player)->GetId() : ai::INVALID_ID;
        // A repair needs room below the maximum: -10 starts the health at 290, and subtracting -10
        // brings it to 300.
        if (c.change < 0)
            chassis->GetHealth().Value().Set(300 + c.change);
        chassis->GetHealth().Value().ApplyModifier(Hit(c.change, sender), 300);
        EXPECT_FLOAT_EQ(chassis->GetHealth().GetValue(), c.health) << c.name;
        // The size is asserted because the checks below index the first event.
        ASSERT_EQ(events.underAttack.size(), c.events) << c.name;
        if (c.events) {
            // The event names the attacked vehicle as its sender, not the chassis, and carries the
            // attacker's id as its first parameter.
            EXPECT_EQ(events.underAttack[0].m_sender, hauler->GetId()) << c.name;
            EXPECT_EQ(events.underAttack[0].m_param1.AsInt(), sender) << c.name;
        }
        ASSERT_EQ(relations.hits.size(), c.shares.size()) << c.name;
        for (size_t i = 0; i < c.shares.size(); ++i) {
            EXPECT_EQ(relations.hits[i].first, hauler) << c.name;
            EXPECT_FLOAT_EQ(relations.hits[i].second, c.shares[i]) << c.name;
        }
    }
}

TEST_F(ChassisAndCabin, AChassisOutsideAVehicleTakesEveryChange)
{
    // This call is made for its prototypes. The chassis under test is created by itself below and
    // has no vehicle as parent.
    HaulerChassis("MaxHealth='300'");
    auto* chassis = New<ai::Chassis>("chassis");
    // On a vehicle the same hit by the player from belong 5 would raise an event. Here the damage
    // is taken and nobody is told.
    chassis->GetHealth().Value().ApplyModifier(Hit(30, Attacker(5, true)->GetId()), 300);
    EXPECT_FLOAT_EQ(chassis->GetHealth().GetValue(), 270);
    EXPECT_TRUE(events.underAttack.empty());
}

class Cabins : public ChassisAndCabin {
protected:
    // The log of the load is kept in the fixture, so a test can look for warnings about the
    // attributes or children it passed.
    const CabinPrototypeInfo& CabinPrototype(const std::string& attributes, const std::string& children = "")
    {
        log = Load("<Item Class='Cabin' Name='cabin' ModelFile='hauler_cabin' Mass='300' " + attributes + ">" +
                   children + "</Item>");
        return Prototype<CabinPrototypeInfo>("cabin");
    }
    std::string log;
};

TEST_F(Cabins, EngineFiguresAndControl)
{
    // The prototype limits Control to 0 to 100 and uses 50 when it is missing.
    const struct {
        const char* attributes;
        float control;
    } cases[] = {{"Control='150'", 100}, {"Control='-3'", 0}, {"", 50}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CabinPrototype(c.attributes).GetControl(), c.control) << c.attributes;

    // MaxSpeed is given in km/h and kept in m/s: 90 / 3.6 is 25. The sound list splits at commas,
    // semicolons and spaces, and the empty entry between the two semicolons is dropped, which
    // leaves three names.
    const CabinPrototypeInfo& prototype =
        CabinPrototype("MaxSpeed='90' MaxTorque='800' MaxPower='120' EngineHighSound='a, b;;c' EngineIdleSound='idle'");
    EXPECT_NEAR(prototype.GetMaxSpeed(), 25.0f, 1e-5f);
    ASSERT_EQ(prototype.GetEngineHighSounds().size(), 3u);
    EXPECT_STREQ(prototype.GetEngineHighSounds()[2].c_str(), "c");
    EXPECT_STREQ(prototype.GetEngineIdleSound().c_str(), "idle");
    auto* cabin = New<Cabin>("cabin");
    EXPECT_NEAR(cabin->GetMaxSpeed(), 25.0f, 1e-5f);
    EXPECT_FLOAT_EQ(cabin->GetMaxTorque(), 800);
    EXPECT_FLOAT_EQ(cabin->GetMaxPower(), 120);
    EXPECT_FLOAT_EQ(cabin->GetFuelConsumption(), 1);
    EXPECT_NEAR(cabin->GetDefaultProperty("MaxSpeed").AsFloat(), 25.0f, 1e-5f);
    // A script may take Control outside the prototype's range.
    cabin->SetProperty("control", tkx::AIParam(150.0f));
    // The 150 is stored as it is, while the default still shows the prototype's 50.
    EXPECT_FLOAT_EQ(cabin->GetProperty("Control").AsFloat(), 150);
    EXPECT_FLOAT_EQ(cabin->GetDefaultProperty("Control").AsFloat(), 50);
    // The engine power has a getter but no property id, so the name is not found.
    EXPECT_EQ(cabin->GetPropertyId("MaxPower"), -1);
    EXPECT_EQ(cabin->GetPropertyId("Price"), 22);
}

TEST_F(Cabins, GadgetSlotsAreNumberedInOneSequence)
{
    // Numbers are dealt out in the order of the elements: the weapon takes 0 and 1, the common
    // gadget 2. The second weapon slot is ignored and uses up no numbers, so the goods start at 3.
    // A slot without MaxAmount gets the empty range 6 to 5, whose last number is below its first.
    const CabinPrototypeInfo& cabin = CabinPrototype(
        "", "<GadgetDescription><Slot ResourceType='GADGET_WEAPON' MaxAmount='2'/>"
            "<Slot ResourceType='GADGET_COMMON' MaxAmount='1'/><Slot ResourceType='GADGET_WEAPON' MaxAmount='5'/>"
            "<Slot ResourceType='GOODS' MaxAmount='3'/><Slot ResourceType='GUN'/></GadgetDescription>");
    using Range = std::pair<int, int>;
    std::vector<std::pair<std::string, Range>> ranges;
    // The slots come out sorted by name, not in the order of the XML, and the expected list
    // follows that.
    for (const auto& [name, slots] : cabin.GetGadgetSlots())
        ranges.push_back({name.c_str(), {slots.first, slots.last}});
    EXPECT_EQ(ranges, (std::vector<std::pair<std::string, Range>>{
                          {"GADGET_COMMON", {2, 2}}, {"GADGET_WEAPON", {0, 1}}, {"GOODS", {3, 5}}, {"GUN", {6, 5}}}));
    EXPECT_NE(log.find("Gadget slot 'GUN' of prototype 'cabin' has no MaxAmount: it takes no gadget"), std::string::npos);
    // A count is last - first + 1, so the empty gun range gives 0. GADGET_SHIELD has no slot of
    // its own here and still counts 1, while the general GADGET and an unknown name count 0.
    const struct {
        const char* type;
        int count;
    } counts[] = {{"GADGET_WEAPON", 2}, {"GADGET_COMMON", 1}, {"GADGET_SHIELD", 1}, {"GOODS", 3},
                  {"GUN", 0},           {"GADGET", 0},        {"UNKNOWN", 0}};
    for (const auto& c : counts)
        EXPECT_EQ(cabin.GetGadgetSlotCount(c.type), c.count) << c.type;
    // A cabin without a GadgetDescription has no slots.
    EXPECT_EQ(CabinPrototype("").GetGadgetSlotCount("GOODS"), 0);
}

}  // namespace
}  // namespace chassiscabintest

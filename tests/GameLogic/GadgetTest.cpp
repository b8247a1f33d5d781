// Gadgets: the modification texts, their changes on the vehicle's cabin, guns and compound guns,
// taking them back, and the vehicle applying a gadget as it adds it.
#include "GunWorldFixture.h"

#include "Core/AIParam.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Gadget.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace gadgettest {
namespace {

using ai::Gadget;
using ai::GadgetModification;
using ai::GadgetPrototypeInfo;

// Names other than "Gadget" fall through to the gun world's factory, so the guns and the compound
// gun in the same item text still get their records.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "Gadget" ? new GadgetPrototypeInfo : gunworld::MakeGunRecord(className);
}

// 'tuner' mixes percentages with += steps, and a resource type with a firing type as targets. Its
// MachineGun line stands before the GUN Damage line on purpose of the sub-gun checks below.
// 'broken' names the property the cabin lacks first, so the valid MaxSpeed change behind it shows
// whether the list goes on.
constexpr const char* kItems =
    "<Item Class='TestLauncher' Name='mg' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' FiringType='MachineGun' Damage='4' FiringRate='600'/>"
    "<Item Class='TestLauncher' Name='cannon' ResourceType='BIG_GUN' ModelFile='hauler_cannon' Mass='10' "
    "  Durability='100' FiringType='Cannon' Damage='30' FiringRate='60'/>"
    "<Item Class='CompoundGun' Name='twinMg' ResourceType='BIG_GUN' Mass='1'>"
    "  <Part id='a' Prototype='mg'/><Part id='b' Prototype='mg'/></Item>"
    "<Item Class='Gadget' Name='tuner' ResourceType='GADGET_COMMON' "
    "  Modifications='CABIN MaxSpeed 10; MachineGun FiringRate 20; GUN Damage += 5;; SMALL_GUN MaxDurability += 5;'/>"
    "<Item Class='Gadget' Name='plating' ResourceType='GADGET_COMMON' Modifications='SMALL_GUN MaxDurability 50'/>"
    "<Item Class='Gadget' Name='broken' ResourceType='GADGET_COMMON' "
    "  Modifications='CABIN Shine 10; CABIN MaxSpeed 10'/>";

// One machine gun sits directly in the small slot and two more sit inside a compound gun in the
// big slot, so one gadget can be watched both on a part of the vehicle and on the sub-guns below a
// part.
class Gadgets : public gunworld::GunWorld {
protected:
    Gadgets() : GunWorld(&MakeRecord)
    {
        // Get finds values by property name, so the cabin's properties have to be registered
        // before a test reads MaxSpeed.
        ai::Cabin::RegisterProperties();
        Gadget::RegisterProperties();
        log = LoadGuns(kItems);
        hauler = NewHauler();
        mg = NewGun("mg");
        hauler->SetPart(CStr("CABIN_SMALL_GUN"), mg, false);
        twin = New<ai::CompoundGun>("twinMg");
        hauler->SetPart(CStr("CABIN_BIG_GUN"), twin, false);
    }
    // The slot is written as property 42. Tests that call ApplyToVehicle themselves pass -1; the
    // one that adds the gadget to the vehicle passes 1 and finds it under that key in GetGadgets.
    Gadget* NewGadget(const char* name, int slot)
    {
        auto* gadget = New<Gadget>(name);
        gadget->SetPropertyById(42, tkx::AIParam(slot));
        return gadget;
    }
    static float Get(const ai::Obj& obj, const char* property)
    {
        return obj.GetPropertyById(obj.GetPropertyId(property)).AsFloat();
    }
    // The cabin's and the guns' values the tuner changes.
    std::vector<float> Values() const
    {
        const ai::Obj& cabin = *hauler->GetCabin();
        // The tests rely on this order: 0 MaxSpeed, 1 MaxDurability, 2 Durability, 3 Damage, 4
        // FiringRate.
        std::vector<float> values = {Get(cabin, "MaxSpeed"), Get(*mg, "MaxDurability"), Get(*mg, "Durability"),
                                     Get(*mg, "Damage"), Get(*mg, "FiringRate")};
        // Each sub-gun appends Damage and then FiringRate, so the two of 'twinMg' fill 5 to 8 and
        // the list has nine values.
        for (const auto& [name, sub] : twin->GetSubParts())
            values.insert(values.end(), {Get(*sub.part, "Damage"), Get(*sub.part, "FiringRate")});
        return values;
    }

    std::string log;
    gunworld::Launcher* mg = nullptr;
    ai::CompoundGun* twin = nullptr;
};

TEST_F(Gadgets, TheModificationTextsParse)
{
    const GadgetPrototypeInfo& tuner = Prototype<GadgetPrototypeInfo>("tuner");
    // Cut at the semicolons, the text gives six pieces, two of them blank: one from ";;" and one
    // after the last separator. Four remain.
    EXPECT_EQ(tuner.GetModifications().size(), 4u) << "no empty modification from doubled or trailing separators";
    struct Case {
        const char* text;
        int kind;
        int firingType;
        int mode;
        float value;
    };
    const int cabin = ai::GetObjServices().resourceTypes->GetResourceId("CABIN");
    // A number without an operator is a percentage kept as a fraction, 10 becoming 0.1 with mode
    // 0. After += it is kept as it stands, 5 with mode 1. Brackets, commas and tabs part the
    // tokens just as spaces do.
    const Case cases[] = {
        {"CABIN MaxSpeed 10", 1, 0, 0, 0.1f},
        {"GUN(Damage, +=, 5)", 1, 0, 1, 5.0f},
        {"MachineGun\tFiringRate 20", 2, ai::GetFiringTypeByName(CStr("MachineGun")), 0, 0.2f},
        {"VEHICLE MaxHealth 10", 0, 0, 0, 0.1f},
    };
    for (const Case& c : cases) {
        GadgetModification modification;
        ASSERT_TRUE(GadgetModification::Parse(CStr(c.text), tuner, modification)) << c.text;
        EXPECT_EQ(modification.m_targetKind, c.kind) << c.text;
        EXPECT_EQ(modification.m_firingType, c.firingType) << c.text;
        EXPECT_EQ(modification.m_mode, c.mode) << c.text;
        EXPECT_FLOAT_EQ(modification.m_value, c.value) << c.text;
        // Only kind 1 carries a resource type; the others keep -1. The first letter tells CABIN
        // from GUN, so a further kind 1 case with another type needs this expression extended.
        EXPECT_EQ(modification.m_resourceType, c.kind == 1 ? (c.text[0] == 'C' ? cabin : ai::GetObjServices().resourceTypes->GetResourceId("GUN")) : -1)
            << c.text;
    }
    test::LogCapture lines;
    GadgetModification unknown;
    // A target that is no known name still parses: it is taken for a firing type, ends as
    // FT_UNKNOWN and leaves a warning.
    ASSERT_TRUE(GadgetModification::Parse(CStr("Banana Damage 5"), tuner, unknown));
    EXPECT_EQ(unknown.m_firingType, ai::FT_UNKNOWN);
    GadgetModification minus;
    ASSERT_TRUE(GadgetModification::Parse(CStr("GUN Damage -= 5"), tuner, minus));
    EXPECT_EQ(minus.m_mode, GadgetModification::MODE_ADD) << "parsing goes on after the assertion";
    GadgetModification rejected;
    // This text has two tokens and the next one five; only three (a percentage) or four (with an
    // operator) are accepted.
    EXPECT_FALSE(GadgetModification::Parse(CStr("GUN Damage"), tuner, rejected));
    EXPECT_FALSE(GadgetModification::Parse(CStr("GUN Damage += 5 more"), tuner, rejected));
    // The order follows the calls above: one assertion from "-=", then one for each wrong token
    // count. 'Banana' adds none.
    EXPECT_EQ(asserts.texts(), (std::vector<std::string>{"tokens[ 2 ] == PLUS", "tokens.size() == 3 || tokens.size() == 4",
                                                         "tokens.size() == 3 || tokens.size() == 4"}));
    EXPECT_THAT(lines.texts(), ::testing::Contains(::testing::StartsWith("Warning: Unknown firing type: 'Banana' for ")));
    EXPECT_THAT(lines.texts(),
                ::testing::Contains(::testing::StartsWith("Error: invalid gadget modification 'GUN Damage += 5 more' for ")));
}

TEST_F(Gadgets, AGadgetChangesTheCabinAndTheGunsAndTakingItBackRestoresThem)
{
    const std::vector<float> before = Values();
    Gadget* tuner = NewGadget("tuner", -1);
    ASSERT_TRUE(tuner->ApplyToVehicle(hauler, true));
    const std::vector<float> applied = Values();
    // A percentage counts from the default value and not from the current one, so the expected
    // step is taken from there.
    const float maxSpeed = hauler->GetCabin()->GetDefaultPropertyById(hauler->GetCabin()->GetPropertyId("MaxSpeed")).AsFloat();
    EXPECT_FLOAT_EQ(applied[0], before[0] + 0.1f * maxSpeed) << "10 % of the prototype's value";
    EXPECT_FLOAT_EQ(applied[1], before[1] + 5.0f);
    EXPECT_FLOAT_EQ(applied[2], before[2] + 5.0f) << "the durability moves with its maximum";
    EXPECT_FLOAT_EQ(applied[3], before[3] + 5.0f);
    EXPECT_FLOAT_EQ(applied[4], before[4] * 1.2f);
    // Here sub is a Damage index and sub + 1 the FiringRate beside it. The rate arrives because
    // its modification comes before the GUN Damage one, at which the compound's list ends.
    for (size_t sub = 5; sub < applied.size(); sub += 2) {
        EXPECT_FLOAT_EQ(applied[sub + 1], before[sub + 1] * 1.2f) << "the compound's firing type reaches its sub-guns";
        EXPECT_FLOAT_EQ(applied[sub], before[sub]) << "the compound itself has no Damage: its modifications stop there";
    }
    ASSERT_TRUE(tuner->ApplyToVehicle(hauler, false));
    const std::vector<float> restored = Values();
    // Adding and then subtracting floats need not give back the exact bits, hence the tolerance.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(restored[i], before[i], 1e-3f) << i;

    // At full durability a kept ratio and a plain step of 50 would both end at 150. Starting from
    // 50 of 100 tells them apart: the ratio gives 50 * 1.5 = 75, the step would give 100.
    mg->SetPropertyById(mg->GetPropertyId("Durability"), tkx::AIParam(50.0f));
    Gadget* plating = NewGadget("plating", -1);
    ASSERT_TRUE(plating->ApplyToVehicle(hauler, true));
    EXPECT_FLOAT_EQ(Get(*mg, "MaxDurability"), 150.0f);
    EXPECT_FLOAT_EQ(Get(*mg, "Durability"), 75.0f) << "a percentage keeps the ratio";
}

TEST_F(Gadgets, AMissingPropertyStopsThatPartsModifications)
{
    const float maxSpeed = Get(*hauler->GetCabin(), "MaxSpeed");
    test::LogCapture lines;
    // The result stays true although the cabin refused the gadget, so a caller learns of the
    // failure from the log alone.
    EXPECT_TRUE(NewGadget("broken", -1)->ApplyToVehicle(hauler, true)) << "the part pass is not looked at";
    EXPECT_FLOAT_EQ(Get(*hauler->GetCabin(), "MaxSpeed"), maxSpeed);
    EXPECT_THAT(lines.texts(), ::testing::Contains(::testing::StartsWith("Error: attempt to apply gadget for property 'Shine'")));
    EXPECT_THAT(lines.texts(), ::testing::Contains(::testing::StartsWith("Error: could not apply gadget 'broken' to ")));
}

TEST_F(Gadgets, TheVehicleAppliesAGadgetAsItAddsItExceptFromASavedGame)
{
    const float plain = Get(*mg, "MaxDurability");
    // With a maximum of zero the factor 1.5 below would hold without any change.
    ASSERT_GT(plain, 0.0f);
    Gadget* plating = NewGadget("plating", 1);
    hauler->AddChild(plating);
    EXPECT_EQ(hauler->GetGadgets().count(1), 1u);
    EXPECT_FLOAT_EQ(Get(*mg, "MaxDurability"), plain * 1.5f);
    // Removal takes the change back, which gives the saved-game half its plain starting value. The
    // gadget itself lives on and is added again below.
    hauler->RemoveChild(plating);
    EXPECT_FLOAT_EQ(Get(*mg, "MaxDurability"), plain);

    // The mode covers just this one AddChild and is put back before anything else runs.
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    hauler->AddChild(plating);
    container->SetSaveMode(ai::SAVE_MODE_LEVEL);
    EXPECT_FLOAT_EQ(Get(*mg, "MaxDurability"), plain) << "the saved parts carry the changes";
}

}  // namespace
}  // namespace gadgettest

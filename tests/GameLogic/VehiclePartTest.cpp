// Vehicle parts: the prototype's keys, the durability and its hooks, the properties, the
// modifiers, the repair price and the value rating.
#include "PartsWorldFixture.h"

#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/Modifier.h"

#include <cmath>
#include <string>

namespace vehicleparttest {
namespace {

using ai::VehiclePart;
using ai::VehiclePartPrototypeInfo;

// A part that counts what its durability hook is told.
class TracedPart : public VehiclePart {
public:
    using VehiclePart::VehiclePart;
    // The override does not call the base's hook, so the part's own reaction stays out and only
    // the reported old values are kept, in their order.
    void OnDurabilityChanged(float oldValue) override { told.push_back(oldValue); }
    std::vector<float> told;
};

class TracedPartRecord : public VehiclePartPrototypeInfo {
public:
    // The prototype decides the class of its objects; this is what lets New<TracedPart> hand out a
    // traced part.
    ai::Obj* CreateObject() const override { return new TracedPart(this); }
};

// Chooses the record by the Class of the item; a class other than TracedPart goes to the shared
// factory.
ai::PrototypeInfo* MakeRecord(const CStr& className)
{
    return className == "TracedPart" ? new TracedPartRecord : partsworld::MakePartRecord(className);
}

class VehicleParts : public partsworld::PartsWorld {
protected:
    VehicleParts() : PartsWorld(&MakeRecord) {}

    // A traced part of the attributes (a model and a mass are given).
    TracedPart* Part(const std::string& attributes)
    {
        // Each call loads a prototype under the same name, and a later lookup of "part" gives the
        // newest one. The log text is that of the last load only.
        log = Load("<Item Class='TracedPart' Name='part' ModelFile='prim3' Mass='2' " + attributes + "/>");
        return New<TracedPart>("part");
    }
    static ai::Modifier Modifier(const char* property, int operation, float value)
    {
        ai::Modifier modifier;
        modifier.Init(property, operation, tkx::AIParam(value));
        return modifier;
    }

    std::string log;
};

TEST_F(VehicleParts, CoefficientTextsGiveFourPercentagesWithinTheirRange)
{
    // Brackets, commas and spaces all separate. Missing numbers read as 0 and a fifth is dropped.
    // 101 is above the range and is reported, yet stored as given.
    const struct {
        const char* attribute;
        float expected[4];
        bool invalid;
    } cases[] = {
        {"DurCoeffsForDamageTypes='100 0 50'", {100, 0, 50, 0}, false},
        {"DurCoeffsForDamageTypes='(10,20,30,40,50)'", {10, 20, 30, 40}, false},
        {"DurCoeffsForDamageTypes='101'", {101, 0, 0, 0}, true},
        {"DurCoeffsForDamageTypes='nan 1'", {}, true},
        {"", {0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // The asserts of one row would otherwise count against the next.
        asserts.clear();
        VehiclePart* part = Part(c.attribute);
        ASSERT_NE(part, nullptr) << c.attribute;
        const bool reported = log.find("Error: invalid DurCoeffsForDamageTypes for 'part'") != std::string::npos;
        EXPECT_EQ(reported, c.invalid) << c.attribute;
        EXPECT_EQ(asserts.texts(), c.invalid ? std::vector<std::string>{"!\"Critical error, see log\""}
                                             : std::vector<std::string>())
            << c.attribute;
        // The values are compared for the valid rows and for 101; after the text with nan they are
        // left open.
        if (!c.invalid || c.expected[0] > 100) {
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(part->GetDurCoeff(i), c.expected[i]) << c.attribute << " " << i;
        }
    }
}

TEST_F(VehicleParts, DurabilityIsTheRoundedPrototypeValueAndStartDurabilityStaysInside)
{
    // Halves go to the even neighbour, so 2.5 gives 2, while 99.6 gives 100. A start above the
    // maximum is cut to it: 150 becomes 100. Setting up the part calls no hook.
    const struct {
        const char* attributes;
        float value;
        float maximum;
    } cases[] = {
        {"Durability='99.6'", 100, 100},
        {"Durability='2.5'", 2, 2},
        {"Durability='100' StartDurability='150'", 100, 100},
        {"Durability='100' StartDurability='30'", 30, 100},
    };
    for (const auto& c : cases) {
        TracedPart* part = Part(c.attributes);
        EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), c.value) << c.attributes;
        EXPECT_FLOAT_EQ(part->GetDurability().GetMax(), c.maximum) << c.attributes;
        EXPECT_FLOAT_EQ(part->GetDurability().GetMin(), 0) << c.attributes;
        EXPECT_TRUE(part->told.empty()) << c.attributes;
    }
}

TEST_F(VehicleParts, AnUndamageablePartRefusesDurModifiersButNotAffixesNorTheProperty)
{
    TracedPart* part = Part("Durability='100' StartDurability='60' Damageable='no'");
    // Damageable='no' stops the modifier before the hook hears of it: 60 stays 60. The filling up
    // after the affixes does go through, from 60 to the maximum of 100, and the hook gets the old
    // 60. Setting the property is not stopped either.
    part->ApplyModifier(Modifier("dur", ai::MO_SUB, 10));
    EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), 60);
    EXPECT_TRUE(part->told.empty());
    part->OnAffixesApplied();
    EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), 100);
    EXPECT_EQ(part->told, std::vector<float>{60});
    part->SetProperty("Durability", tkx::AIParam(40.0f));
    EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), 40);

    TracedPart* damageable = Part("Durability='100'");
    // A pushed modifier is in force after the next Update: 100 - 30 = 70, and the hook is told the
    // old 100.
    damageable->PushModifier(Modifier("dur", ai::MO_SUB, 30));
    damageable->Update(0.1f, 0);
    EXPECT_FLOAT_EQ(damageable->GetDurability().GetValue(), 70);
    EXPECT_EQ(damageable->told, std::vector<float>{100});
    // The back value of "dur" is the maximum, of "price" the prototype's price.
    damageable->ApplyModifier(Modifier("dur", ai::MO_BACK, 0));
    EXPECT_FLOAT_EQ(damageable->GetDurability().GetValue(), 100);
    // No Price is given, so the prototype's price is 0, and the 5 goes back to that.
    damageable->GetPriceValue().Set(5);
    EXPECT_TRUE(damageable->ApplyModifier(Modifier("price", ai::MO_BACK, 0)));
    EXPECT_FLOAT_EQ(damageable->GetPriceValue().Get(), 0);
    // A property the part does not know is refused through the return value.
    EXPECT_FALSE(damageable->ApplyModifier(Modifier("hp", ai::MO_SUB, 1)));
}

// Loading may give the durability before its maximum: the property stores it as it comes and
// calls no hook; the hooks stay in place for what follows.
TEST_F(VehicleParts, PropertiesStoreDurabilityAsItComesAndRoundTheMaximum)
{
    TracedPart* part = Part("Durability='100' Price='7'");
    // 20 is the id of the durability and 21 that of its maximum. The 500 stays although the
    // maximum is 100.
    part->SetPropertyById(20, tkx::AIParam(500.0f));
    EXPECT_FLOAT_EQ(part->GetProperty("Durability").AsFloat(), 500);
    EXPECT_TRUE(part->told.empty());
    for (const auto& [given, stored] : {std::pair{12.6f, 13.0f}, {12.5f, 12.0f}, {13.5f, 14.0f}}) {
        part->SetPropertyById(21, tkx::AIParam(given));
        EXPECT_FLOAT_EQ(part->GetDurability().GetMax(), stored) << given;
    }
    // Each lower maximum took the value down with it.
    EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), 12);
    part->ApplyModifier(Modifier("dur", ai::MO_SUB, 4));
    EXPECT_FLOAT_EQ(part->GetDurability().GetValue(), 8);
    // One call in all, from the modifier: neither the stored 500 nor the changes of the maximum
    // reached the hook.
    EXPECT_EQ(part->told.size(), 1u);
    part->SetProperty("price", tkx::AIParam(9.0f));
    EXPECT_FLOAT_EQ(part->GetPriceValue().Get(), 9);
    // The defaults come from the prototype and ignore what has been set on the part since.
    EXPECT_FLOAT_EQ(part->GetDefaultProperty("Durability").AsFloat(), 100);
    EXPECT_FLOAT_EQ(part->GetDefaultProperty("MaxDurability").AsFloat(), 100);
    EXPECT_FLOAT_EQ(part->GetDefaultProperty("Price").AsFloat(), 7);
}

TEST_F(VehicleParts, PropertyNamesAreFoundWithoutCaseAndFallBackToTheBase)
{
    VehiclePart* part = Part("");
    // 20 to 22 are the part's own ids, 0 and 4 come from the base, and a name that neither knows
    // gives -1. The lookup by name ignores case in both.
    EXPECT_EQ(part->GetPropertyId("durability"), 20);
    EXPECT_EQ(part->GetPropertyId("MAXDURABILITY"), 21);
    EXPECT_EQ(part->GetPropertyId("Price"), 22);
    EXPECT_EQ(part->GetPropertyId("belong"), 0);
    EXPECT_EQ(part->GetPropertyId("Mass"), -1);
    EXPECT_STREQ(part->GetPropertyName(22).c_str(), "Price");
    EXPECT_STREQ(part->GetPropertyName(4).c_str(), "Logo");
    tkx::Set<int> ids;
    part->GetPropertyIds(ids);
    EXPECT_TRUE(ids.count(20) && ids.count(21) && ids.count(22) && ids.count(0));
}

TEST_F(VehicleParts, RepairPriceAndScaledValue)
{
    // The price is the missing durability times RepairCoef: (100 - 40) * 2.5 = 150. A missing 0.5
    // costs 1, about 0.00005 counts as nothing, and a maximum of 0 gives 0.
    const struct {
        const char* attributes;
        float durability;
        int price;
    } cases[] = {
        {"Durability='0'", 0, 0},
        {"Durability='100'", 99.99995f, 0},
        {"Durability='100'", 99.5f, 1},
        {"Durability='100' RepairCoef='2.5'", 40, 150},
    };
    for (const auto& c : cases) {
        VehiclePart* part = Part(c.attributes);
        part->SetPropertyById(20, tkx::AIParam(c.durability));
        EXPECT_EQ(part->GetRepairPrice(), c.price) << c.attributes << " at " << c.durability;
    }
    VehiclePart* part = Part("Durability='100' Price='10'");
    part->SetPropertyById(20, tkx::AIParam(0.0f));
    // A part with no durability left still rates 1. At half the durability the current price of 25
    // gives 12.5, which becomes 12; the prototype's price of 10 would give 5.
    EXPECT_EQ(part->GetSchwarzScaled(nullptr), 1);
    part->SetPropertyById(20, tkx::AIParam(50.0f));
    part->GetPriceValue().Set(25);
    EXPECT_EQ(part->GetSchwarzScaled(nullptr), 12);
}

TEST_F(VehicleParts, PrototypeKeysWithTheirDefaults)
{
    // LP_A is given twice and kept once, as the points form a set. LP_C has no scale: it is logged
    // and left out, and the two items before it stay.
    Part("LoadPoints='(LP_A; LP_B),LP_A' LP_Scales='LP_A 1.5, LP_B 2,LP_C' BlowEffect='ET_BANG' "
         "CanBeUsedInAutogenerating='no'");
    const auto& part = Prototype<VehiclePartPrototypeInfo>("part");
    EXPECT_EQ(part.GetLoadPoints(), (tkx::Set<CStr>{CStr("LP_A"), CStr("LP_B")}));
    ASSERT_EQ(part.GetLoadPointScales().size(), 2u);
    EXPECT_FLOAT_EQ(part.GetLoadPointScales().at(CStr("LP_A")), 1.5f);
    EXPECT_FLOAT_EQ(part.GetLoadPointScales().at(CStr("LP_B")), 2.0f);
    EXPECT_NE(log.find("LP_Scales item without a scale: 'LP_C' of prototype 'part'"), std::string::npos);
    EXPECT_STREQ(part.GetBlowEffect().c_str(), "ET_BANG");
    EXPECT_FALSE(part.CanBeUsedInAutogenerating());

    Part("");
    const auto& plain = Prototype<VehiclePartPrototypeInfo>("part");
    EXPECT_STREQ(plain.GetBlowEffect().c_str(), "ET_PS_HARD_BLOW");
    EXPECT_TRUE(plain.CanBeUsedInAutogenerating());
    EXPECT_TRUE(plain.IsDamageable());
    EXPECT_FLOAT_EQ(plain.GetRepairCoef(), 1.0f);
    EXPECT_TRUE(plain.GetLoadPoints().empty());
    // prim3's critical spot of purpose 1 and its cylinder of purpose 2, in the model's order.
    ASSERT_EQ(plain.GetCriticalSpots().size(), 2u);
    VehiclePart* made = New<VehiclePart>("part");
    // The kinds are asked by the spot's number; past the last spot the answer is 0.
    EXPECT_EQ(made->GetCriticalSpotKind(0), 1);
    EXPECT_EQ(made->GetCriticalSpotKind(1), 2);
    EXPECT_EQ(made->GetCriticalSpotKind(2), 0);
}

TEST_F(VehicleParts, APartIsMadeByItsPrototypeOnlyWithTheModelsShapesAndMass)
{
    VehiclePart* part = Part("");
    EXPECT_EQ(part->GetNumGeoms(), 2);
    EXPECT_FLOAT_EQ(part->GetMass(), 2.0f);
    // Neither the class name nor a copy gives a part: both calls assert and return nullptr, so a
    // part comes from its prototype's CreateObject.
    EXPECT_EQ(tkx::g_Kernel->New("VehiclePart"), nullptr);
    EXPECT_EQ(part->Clone(), nullptr);
    EXPECT_EQ(asserts.texts(),
              (std::vector<std::string>{"!\"Object cannot be created directly\"", "!\"Object cannot be cloned\""}));
}

}  // namespace
}  // namespace vehicleparttest

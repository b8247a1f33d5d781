// Affixes on objects: the modifications text, the changes an affix makes to a gun and a chassis
// with the price, the cases that fail, and the affix manager's affixes applied, named and saved
// through the object.
#include "GunWorldFixture.h"

#include "Core/AIParam.h"
#include "Core/Random.h"
#include "GameLogic/Affix.h"
#include "GameLogic/AffixManager.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Chassis.h"
#include "support/UiStringsDouble.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace affixtest {
namespace {

using ai::Affix;
using ai::AffixGroup;
using ai::AffixModification;

// Bounds are percentages in the text and fractions once parsed, sorted so that the smaller is the
// minimum: (20,10) becomes 0.10 to 0.20. A single number is the other end of a range from 0, and a
// bare name gives 0 to 0. Spaces around the name and numbers are dropped, and a tab separates two
// numbers as a comma does. 1e40 does not fit a float and adds nothing, which leaves 0 to 0.05.
TEST(AffixModification, ReadsPercentBoundsInEitherOrder)
{
    const struct {
        const char* item;
        const char* name;
        float minimum;
        float maximum;
    } cases[] = {
        {"Damage(20,10)", "Damage", 0.10f, 0.20f},
        {"Damage(15)", "Damage", 0.0f, 0.15f},
        {"Damage", "Damage", 0.0f, 0.0f},
        {" FiringRate ( 10, 25 ) ", "FiringRate", 0.10f, 0.25f},
        {"Price(-5\t5)", "Price", -0.05f, 0.05f},
        {"Damage(1e40, 5)", "Damage", 0.0f, 0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        AffixModification modification;
        ASSERT_TRUE(AffixModification::Parse(c.item, modification));
        EXPECT_STREQ(c.name, modification.propertyName.c_str());
        EXPECT_FLOAT_EQ(c.minimum, modification.minimum);
        EXPECT_FLOAT_EQ(c.maximum, modification.maximum);
    }
    AffixModification none;
    // Brackets alone are no modification: an item must have a property name.
    EXPECT_FALSE(AffixModification::Parse(" ( ) ", none));
}

TEST(AffixModification, ItemsAreSeparatedBySemicolons)
{
    const AffixGroup group(CStr("Group"), ai::AFFIX_PREFIX, 0);
    Affix affix(&group, CStr("Two"));
    // The empty items, between the two semicolons and after the last one, are skipped, so the text
    // gives two modifications and not four.
    affix.AddModifications("FiringRate(10, 25);; Damage(5);");
    ASSERT_EQ(2u, affix.GetModifications().size());
    EXPECT_STREQ("FiringRate", affix.GetModifications()[0].propertyName.c_str());
    EXPECT_STREQ("Damage", affix.GetModifications()[1].propertyName.c_str());
    EXPECT_FLOAT_EQ(0.05f, affix.GetModifications()[1].maximum);
}

// The round values keep the expected results easy to work out. 'single' differs from 'cannon' only
// in its ChargeSize of 1, 'plainGun' refuses affixes through ApplyAffixes, and 'armour' is the
// object that is not a gun.
constexpr const char* kItems =
    "<Item Class='Crate' Name='shell'/>"
    "<Item Class='TestLauncher' Name='cannon' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='100' "
    "  Durability='100' Price='1000' Damage='10' FiringRate='60' ChargeSize='3' RechargingTime='2' "
    "  BulletPrototype='shell'/>"
    "<Item Class='TestLauncher' Name='single' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='100' "
    "  Durability='100' Price='1000' Damage='10' FiringRate='60' ChargeSize='1' RechargingTime='2' "
    "  BulletPrototype='shell'/>"
    "<Item Class='TestLauncher' Name='plainGun' ResourceType='SMALL_GUN' ModelFile='hauler_cannon' Mass='100' "
    "  Durability='100' Price='100' FiringRate='60' ChargeSize='3' ApplyAffixes='false' BulletPrototype='shell'/>"
    "<Item Class='Chassis' Name='armour' ResourceType='CHASSIS' ModelFile='hauler_chassis' Mass='60' "
    "  Price='1000' MaxHealth='200' LoadPoints='LP_CABIN, LP_BASKET'/>";

// Fixes the global price coefficient at 1 for the length of a test. A property raised by some
// fraction of its prototype value then moves the price by the same fraction of the prototype
// price, so +100% on a 1000 item adds 1000.
class AffixOnObjects : public gunworld::GunWorld {
protected:
    // The old coefficient is copied before the body overwrites it. It is a global that other tests
    // read too, so the destructor has to put it back.
    AffixOnObjects() : m_priceCoeff(ai::g_GlobalProperties.m_property2PriceCoeff)
    {
        LoadGuns(kItems);
        ai::g_GlobalProperties.m_property2PriceCoeff = 1.0f;
    }
    ~AffixOnObjects() override { ai::g_GlobalProperties.m_property2PriceCoeff = m_priceCoeff; }

    // An affix of one group of the resource type, with the modifications.
    Affix& MakeAffix(const char* modifications, int kind = ai::AFFIX_PREFIX)
    {
        // The affix is built with a pointer to its group, so the group comes first. Holding both
        // through unique_ptr keeps their addresses fixed while the vectors grow, and the returned
        // reference stays good until the fixture goes.
        groups.push_back(std::make_unique<AffixGroup>(CStr("Group"), kind, 0));
        affixes.push_back(std::make_unique<Affix>(groups.back().get(), CStr("Test")));
        affixes.back()->AddModifications(modifications);
        return *affixes.back();
    }
    static float Property(const ai::Obj& obj, const char* name) { return obj.GetProperty(name).AsFloat(); }
    static void SetFloat(ai::Obj& obj, const char* name, float value)
    {
        tkx::AIParam param;
        param.SetFloat(value);
        obj.SetProperty(name, param);
    }

    float m_priceCoeff;
    // Declared before the affixes and therefore destroyed after them, so no affix outlives the
    // group it was built with.
    std::vector<std::unique_ptr<AffixGroup>> groups;
    std::vector<std::unique_ptr<Affix>> affixes;
};

// With equal bounds the drawn change is fixed at 100%. It is taken from the prototype's 60 and
// added to the current value: 66 + 60 = 126, not 132, and a second affix gives 186. The price
// grows in the same way, by 1000 each time.
TEST_F(AffixOnObjects, AChangeIsAFractionOfThePrototypeValueAddedToTheCurrentOne)
{
    ai::Gun* gun = NewGun("cannon");
    SetFloat(*gun, "FiringRate", 66.0f);
    EXPECT_TRUE(MakeAffix("FiringRate(100,100)").Apply(gun));
    EXPECT_FLOAT_EQ(126.0f, Property(*gun, "FiringRate"));
    EXPECT_FLOAT_EQ(2000.0f, Property(*gun, "Price"));
    EXPECT_TRUE(MakeAffix("FiringRate(100,100)").Apply(gun));
    EXPECT_FLOAT_EQ(186.0f, Property(*gun, "FiringRate"));
    EXPECT_FLOAT_EQ(3000.0f, Property(*gun, "Price"));
}

// A longer recharge makes the gun worse, so the price moves against the property: 2 + 20% of 2 is
// 2.4, while 1000 - 20% of 1000 is 800. The property is spelled ReChargingTime here, unlike the
// prototype's RechargingTime attribute.
TEST_F(AffixOnObjects, ALongerRechargeLowersThePrice)
{
    ai::Gun* gun = NewGun("cannon");
    EXPECT_TRUE(MakeAffix("ReChargingTime(20, 20)").Apply(gun));
    EXPECT_FLOAT_EQ(2.4f, Property(*gun, "ReChargingTime"));
    EXPECT_FLOAT_EQ(800.0f, Property(*gun, "Price"));
}

// A bare name parses to the range 0 to 0. The change is then zero, but Apply still reports
// success.
TEST_F(AffixOnObjects, AnEmptyRangeLeavesPropertyAndPrice)
{
    ai::Gun* gun = NewGun("cannon");
    EXPECT_TRUE(MakeAffix("Damage").Apply(gun));
    EXPECT_FLOAT_EQ(10.0f, Property(*gun, "Damage"));
    EXPECT_FLOAT_EQ(1000.0f, Property(*gun, "Price"));
}

// 1000 + 50% gives 1500. Had the change been priced like that of another property, a further 500
// would have come on top.
TEST_F(AffixOnObjects, AChangeOfThePriceItselfIsNotPricedAgain)
{
    ai::Gun* gun = NewGun("cannon");
    EXPECT_TRUE(MakeAffix("Price(50, 50)").Apply(gun));
    EXPECT_FLOAT_EQ(1500.0f, Property(*gun, "Price"));
}

// Raising a maximum scales the current value along with it, so a half-damaged object stays half
// damaged. Health 100 of 200 becomes 150 of 300, and durability 50 of 100 becomes 100 of 200.
TEST_F(AffixOnObjects, AMaximumKeepsTheRatioOfItsCurrentValue)
{
    auto* chassis = New<ai::Chassis>("armour");
    SetFloat(*chassis, "Health", 100.0f);
    EXPECT_TRUE(MakeAffix("MaxHealth(50, 50)").Apply(chassis));
    EXPECT_FLOAT_EQ(150.0f, Property(*chassis, "Health"));
    EXPECT_FLOAT_EQ(300.0f, Property(*chassis, "MaxHealth"));

    ai::Gun* gun = NewGun("cannon");
    SetFloat(*gun, "Durability", 50.0f);
    EXPECT_TRUE(MakeAffix("MaxDurability(100, 100)").Apply(gun));
    EXPECT_FLOAT_EQ(100.0f, Property(*gun, "Durability"));
    EXPECT_FLOAT_EQ(200.0f, Property(*gun, "MaxDurability"));
}

// With a ChargeSize of 1 a gun refuses both changes: property and price keep their values, Apply
// returns false and nothing is logged.
TEST_F(AffixOnObjects, AOneShellChargeTakesNoFiringRateOrRechargeChange)
{
    ai::Gun* gun = NewGun("single");
    const size_t mark = testlog::Mark();
    EXPECT_FALSE(MakeAffix("FiringRate(100, 100)").Apply(gun));
    EXPECT_FALSE(MakeAffix("ReChargingTime(100, 100)").Apply(gun));
    EXPECT_FLOAT_EQ(60.0f, Property(*gun, "FiringRate"));
    EXPECT_FLOAT_EQ(1000.0f, Property(*gun, "Price"));

    // The first change stays; the object does not record the affix.
    EXPECT_FALSE(gun->ApplyAffix(&MakeAffix("Damage(100, 100); FiringRate(100, 100)")));
    // Damage stands first in the text and has already gone from 10 to 20 when FiringRate is
    // refused. Nothing is rolled back, so a false result does not mean an unchanged object.
    EXPECT_FLOAT_EQ(20.0f, Property(*gun, "Damage"));
    EXPECT_FLOAT_EQ(60.0f, Property(*gun, "FiringRate"));
    EXPECT_TRUE(gun->GetPrefixes().empty());
    EXPECT_EQ("", testlog::Since(mark));
}

// Accuracy is a special case for guns: the affix fails without a log line, while the same property
// missing on a chassis is logged as an error in the next test.
TEST_F(AffixOnObjects, AGunWithoutAccuracyFailsSilently)
{
    ai::Gun* gun = NewGun("cannon");
    const size_t mark = testlog::Mark();
    EXPECT_FALSE(gun->ApplyAffix(&MakeAffix("Accuracy(5, 15)", ai::AFFIX_SUFFIX)));
    EXPECT_TRUE(gun->GetSuffixes().empty());
    EXPECT_FLOAT_EQ(1000.0f, Property(*gun, "Price"));
    EXPECT_EQ("", testlog::Since(mark));
}

TEST_F(AffixOnObjects, AMissingOrNonFloatPropertyIsAnError)
{
    ai::Gun* gun = NewGun("cannon");
    auto* chassis = New<ai::Chassis>("armour");
    // The first two properties do not exist on their object. 'Belong' exists but is not a float,
    // which has a message of its own.
    const struct {
        ai::Obj* obj;
        const char* modifications;
        const char* line;
    } cases[] = {
        {gun, "Sharpness(10)", "Error: attempt to apply affix 'Test' for property 'Sharpness' of "},
        {chassis, "Accuracy(10)", "Error: attempt to apply affix 'Test' for property 'Accuracy' of "},
        {gun, "Belong(10)", "Error: attempt to apply affix 'Test' to non-float property 'Belong' of "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifications);
        // Marked anew for each case, so a line logged by an earlier case cannot satisfy the
        // search.
        const size_t mark = testlog::Mark();
        EXPECT_FALSE(MakeAffix(c.modifications).Apply(c.obj));
        // The message ends with the object's own description, so the expected text is joined from
        // the fixed part and Describe().
        EXPECT_NE(std::string::npos, testlog::Since(mark).find(c.line + std::string(c.obj->Describe().c_str())));
    }
    EXPECT_FALSE(MakeAffix("Damage(10)").Apply(nullptr));
}

// Three groups of one affix each, two of prefixes and one of suffixes, so an object can take three
// at most. They are listed for GUN, and the tests rely on that covering the SMALL_GUN prototypes.
// CHASSIS has no entry.
constexpr const char* kAffixes =
    "<Affixes><ForResource Name='GUN'>"
    "<Prefixes><AffixGroup Name='Quick'><Affix Name='Quick' modifications='FiringRate(10, 25)'/></AffixGroup>"
    "<AffixGroup Name='Heavy'><Affix Name='Heavy' modifications='Damage(50, 50)'/></AffixGroup></Prefixes>"
    "<Suffixes><AffixGroup Name='OfRuin'><Affix Name='OfRuin' modifications='Damage(100, 100)'/></AffixGroup>"
    "</Suffixes></ForResource></Affixes>";

// The affix manager of kAffixes installed, with the interface texts of its forms.
class AffixesOfTheManager : public AffixOnObjects {
protected:
    AffixesOfTheManager()
    {
        // Keys are the affix name and a form number. OfRuin has form 0 only, because a suffix is
        // looked up in that form whatever the prototype's form is.
        strings.values = {{"Quick_localizedform_0", "Quick"},   {"Quick_localizedform_1", "Fast"},
                          {"Heavy_localizedform_0", "Heavy"},   {"Heavy_localizedform_1", "Heavy"},
                          {"OfRuin_localizedform_0", "Of ruin"}};
        ai::GetObjServices().uiStrings = &strings;
        EXPECT_TRUE(manager->Load(CStr(folder.Write("Affixes.xml", kAffixes).c_str())));
        // The services receive raw pointers to the fixture's own members, which must live as long
        // as an object may ask for them.
        ai::GetObjServices().affixes = manager.get();
    }

    test::UiStringsDouble strings;
    ref_ptr<ai::AffixManager> manager{new ai::AffixManager};
};

TEST_F(AffixesOfTheManager, AGunTakesAPrefixByNameAndKeepsItInItsElement)
{
    ai::Gun* gun = NewGun("cannon");
    ASSERT_TRUE(gun->ApplyAffixByName("Quick"));
    EXPECT_EQ(std::vector<int32_t>{0}, std::vector<int32_t>(gun->GetPrefixes().begin(), gun->GetPrefixes().end()));
    // 10% to 25% of 60 is 6 to 15, so the drawn rate lies between 66 and 75.
    EXPECT_GE(Property(*gun, "FiringRate"), 66.0f);
    EXPECT_LE(Property(*gun, "FiringRate"), 75.0f);
    EXPECT_FALSE(gun->ApplyAffixByName("Slow"));

    ref_ptr<tkx::cmn::XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> element = ai::NewElement(document.get(), "Object");
    gun->SaveToXml(document.get(), element.get());
    ref_ptr<tkx::cmn::XmlNode> prefix = ai::FirstChildElement(document.get(), element.get(), "Prefix");
    ASSERT_TRUE(prefix->IsType(tkx::cmn::XML_ELEMENT));
    // The affix is saved by name and resource, not by the number that GetPrefixes holds.
    EXPECT_STREQ("Quick", prefix->GetAttribute("name"));
    EXPECT_STREQ("GUN", prefix->GetAttribute("targetResource"));

    ai::Gun* loaded = NewGun("cannon");
    loaded->LoadFromXml(document.get(), element.get());
    EXPECT_EQ(gun->GetPrefixes().size(), loaded->GetPrefixes().size());
    // The loaded gun must show the value drawn for the first one. A fresh draw on loading could
    // land elsewhere between 66 and 75.
    EXPECT_NEAR(Property(*gun, "FiringRate"), Property(*loaded, "FiringRate"), 0.001f);
}

// Each group holds one affix, so two different ids also mean two different groups.
TEST_F(AffixesOfTheManager, RandomAffixesComeFromDifferentGroups)
{
    std::set<std::vector<int32_t>> drawn;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding makes each draw repeatable. More than one distinct result over the eight seeds
        // then shows that the choice really is random.
        tkx::SRand(seed);
        ai::Gun* gun = NewGun("cannon");
        gun->ApplyRandomAffixes(2);
        std::vector<int32_t> ids(gun->GetPrefixes().begin(), gun->GetPrefixes().end());
        ids.insert(ids.end(), gun->GetSuffixes().begin(), gun->GetSuffixes().end());
        ASSERT_EQ(2u, ids.size());
        EXPECT_NE(ids[0], ids[1]);
        drawn.insert(ids);
    }
    EXPECT_GT(drawn.size(), 1u);
    // The part is whole after its affixes; a prototype without affixes is left as it is.
    ai::Gun* all = NewGun("cannon");
    SetFloat(*all, "Durability", 50.0f);
    // Five are asked for but only three groups exist, so the gun ends with two prefixes and one
    // suffix.
    all->ApplyRandomAffixes(5);
    EXPECT_EQ(2u, all->GetPrefixes().size());
    EXPECT_EQ(1u, all->GetSuffixes().size());
    EXPECT_FLOAT_EQ(100.0f, Property(*all, "Durability"));
    ai::Gun* plain = NewGun("plainGun");
    SetFloat(*plain, "Durability", 50.0f);
    plain->ApplyRandomAffixes(2);
    EXPECT_TRUE(plain->GetPrefixes().empty() && plain->GetSuffixes().empty());
    // Durability stays at 50: a prototype that refuses affixes is not made whole either.
    EXPECT_FLOAT_EQ(50.0f, Property(*plain, "Durability"));
    auto* chassis = New<ai::Chassis>("armour");
    // No affixes are listed for the chassis' resource type, so there is nothing to draw.
    chassis->ApplyRandomAffixes(2);
    EXPECT_TRUE(chassis->GetPrefixes().empty());
}

TEST_F(AffixesOfTheManager, TheDisplayNameTakesThePrototypesFormOfThePrefixes)
{
    prototypes.SetLocalizedName(CStr("cannon"), CStr("cannon"));
    ai::Gun* gun = NewGun("cannon");
    EXPECT_STREQ("cannon", gun->GetDisplayName().c_str());
    ASSERT_TRUE(gun->ApplyAffixByName("Quick"));
    ASSERT_TRUE(gun->ApplyAffixByName("Heavy"));
    ASSERT_TRUE(gun->ApplyAffixByName("OfRuin"));
    // Prefixes come first in the order applied, then the object's name, then the suffix. Affix
    // texts after the start of the name lose their leading capital: "Heavy" becomes "heavy" and
    // "Of ruin" becomes "of ruin".
    EXPECT_STREQ("Quick heavy cannon of ruin", gun->GetDisplayName().c_str());
    // The name is put together at each call, so a new form shows on a gun that already exists.
    // Only the prefixes follow it.
    prototypes.SetLocForm(CStr("cannon"), 1);
    EXPECT_STREQ("Fast heavy cannon of ruin", gun->GetDisplayName().c_str());
    // Without interface texts the keys stand in for them, and the rule for the leading capital
    // still applies to the keys.
    ai::GetObjServices().uiStrings = nullptr;
    EXPECT_STREQ("Quick_localizedform_1 heavy_localizedform_1 cannon ofRuin_localizedform_0",
                 gun->GetDisplayName().c_str());
}

}  // namespace
}  // namespace affixtest

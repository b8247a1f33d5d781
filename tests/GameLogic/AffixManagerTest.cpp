// The affix manager: the affixes file with its failures, lookups by id, by name with the resource
// types' ancestry and by groups, and the random affix of a group.
#include "PartsWorldFixture.h"

#include "Core/Random.h"
#include "GameLogic/AffixManager.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/UiStringsDouble.h"

#include <gtest/gtest.h>

#include <string>

namespace affixmanagertest {
namespace {

using ai::AffixManager;

// Resource type ids of the parts world's double.
constexpr int kChassis = 3;
constexpr int kGun = 4;
// Descends from kGun in the double, while kChassis stands outside that line; the lookup tests rest
// on this.
constexpr int kSmallGun = 5;

std::string Resource(const char* name, const std::string& prefixes, const std::string& suffixes = "")
{
    return std::string("<ForResource Name='") + name + "'><Prefixes>" + prefixes + "</Prefixes><Suffixes>" +
           suffixes + "</Suffixes></ForResource>";
}

std::string Group(const char* name, const std::string& affixes)
{
    return std::string("<AffixGroup Name='") + name + "' order='2'>" + affixes + "</AffixGroup>";
}

std::string AffixItem(const char* name, const char* modifications = "Damage(10)")
{
    return std::string("<Affix Name='") + name + "' modifications='" + modifications + "'/>";
}

class AffixFile : public ::testing::Test {
protected:
    AffixFile()
    {
        testlog::Open();
        // Load turns resource names such as GUN into ids, so the types must be published first.
        ai::GetObjServices().resourceTypes = &types;
    }
    // Puts back empty services before the members go, since the services still point to types and,
    // after one test, to a string table local to that test.
    ~AffixFile() override { ai::GetObjServices() = ai::ObjServices(); }

    // Loads the elements as the file's root; the log since.
    std::string Load(const std::string& resources, bool expected = true)
    {
        // The mark limits the returned text to this one load. The result is checked with EXPECT
        // because GoogleTest's ASSERT macros cannot be used in a function that returns a value.
        const size_t mark = testlog::Mark();
        EXPECT_EQ(expected, manager.Load(CStr(folder.Write("Affixes.xml", "<Affixes>" + resources + "</Affixes>").c_str())));
        return testlog::Since(mark);
    }

    partsworld::PartTypes types;
    test::TempFolder folder;
    AffixManager manager;
};

TEST_F(AffixFile, GroupsAndAffixesAreNumberedInFileOrder)
{
    // Both counters run on across prefixes, suffixes and resources: the affixes become Quick 0,
    // Rapid 1, OfRuin 2, Armoured 3, the groups Quick 0, OfRuin 1, Armoured 2.
    Load(Resource("GUN", Group("Quick", AffixItem("Quick") + AffixItem("Rapid")), Group("OfRuin", AffixItem("OfRuin"))) +
         Resource("CHASSIS", Group("Armoured", AffixItem("Armoured", "MaxHealth(50,50)"))));
    ASSERT_EQ(3, manager.GetGroupCount());
    ASSERT_EQ(4, manager.GetAffixCount());
    const ai::AffixGroup* quick = manager.GetAffixGroup(0);
    EXPECT_STREQ("Quick", quick->GetName().c_str());
    EXPECT_EQ(2, quick->GetOrder());
    EXPECT_EQ(kGun, quick->GetResourceType());
    EXPECT_EQ((tkx::Vector<int32_t>{0, 1}), quick->GetAffixIds());
    EXPECT_EQ(ai::AFFIX_SUFFIX, manager.GetAffix(2)->GetKind());
    EXPECT_EQ(1, manager.GetAffix(2)->GetGroup()->GetIndex());
    EXPECT_EQ(kChassis, manager.GetAffix(3)->GetResourceType());
    EXPECT_EQ(3, manager.GetAffix(3)->GetId());
    // With four affixes the ids run from 0 to 3; one step outside on either side gives null, and
    // an unknown group gives -1 for its random affix.
    EXPECT_EQ(nullptr, manager.GetAffix(4));
    EXPECT_EQ(nullptr, manager.GetAffix(-1));
    EXPECT_EQ(nullptr, manager.GetAffixGroup(3));
    EXPECT_EQ(-1, manager.GetRandomAffixId(3));

    manager.Clear();
    EXPECT_EQ(0, manager.GetAffixCount());
    EXPECT_EQ(0, manager.GetGroupCount());
}

TEST_F(AffixFile, LookupsCoverTheDescendantsOfAGroupsResourceType)
{
    Load(Resource("GUN", Group("Quick", AffixItem("Quick"))) + Resource("SMALL_GUN", Group("Tiny", AffixItem("Tiny"))) +
         Resource("CHASSIS", Group("Armoured", AffixItem("Armoured"))));
    // A lookup goes from the object's type up to its ancestors: SMALL_GUN finds the affix of GUN,
    // but GUN does not find Tiny, which belongs to its descendant. Names are compared with case,
    // and type -1 matches nothing.
    EXPECT_EQ(0, manager.FindAffixId("Quick", kSmallGun));
    EXPECT_EQ(0, manager.FindAffixId("Quick", kGun));
    EXPECT_EQ(1, manager.FindAffixId("Tiny", kSmallGun));
    EXPECT_EQ(-1, manager.FindAffixId("Tiny", kGun));
    EXPECT_EQ(-1, manager.FindAffixId("quick", kGun));
    EXPECT_EQ(-1, manager.FindAffixId("Quick", kChassis));
    EXPECT_EQ(-1, manager.FindAffixId("Quick", -1));

    // The 7 plays the part of old contents, which the call must replace and not add to.
    tkx::Vector<int32_t> groups{7};
    manager.GetGroupsForResource(kSmallGun, groups);
    EXPECT_EQ((tkx::Vector<int32_t>{0, 1}), groups);
    manager.GetGroupsForResource(kGun, groups);
    EXPECT_EQ((tkx::Vector<int32_t>{0}), groups);
    manager.GetGroupsForResource(-1, groups);
    EXPECT_TRUE(groups.empty());
}

TEST_F(AffixFile, ARandomAffixTakesAnEqualBandOfTheGeneratorsRange)
{
    Load(Resource("GUN", Group("Three", AffixItem("A") + AffixItem("B") + AffixItem("C")) + Group("None", "")));
    std::vector<int> seen(3, 0);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        tkx::SRand(seed);
        const int draw = tkx::Rand();
        // Seeded a second time so that the manager takes the very draw just read.
        tkx::SRand(seed);
        const int id = manager.GetRandomAffixId(0);
        // The id is draw * 3 / 32768: 10922 * 3 = 32766 still gives 0, 10923 gives 1, 21845 * 3 =
        // 65535 still gives 1 and 21846 gives 2.
        EXPECT_EQ(draw <= 10922 ? 0 : draw <= 21845 ? 1 : 2, id) << draw;
        ++seen[size_t(id)];
    }
    EXPECT_GT(seen[0] * seen[1] * seen[2], 0);
    EXPECT_EQ(-1, manager.GetRandomAffixId(1));
}

TEST_F(AffixFile, ADuplicateNameIsReportedAndTheFirstWins)
{
    test::AssertRecorder asserts;
    const std::string log = Load(Resource("GUN", Group("Quick", AffixItem("Quick"))) +
                                 Resource("SMALL_GUN", Group("Again", AffixItem("Quick"))) +
                                 Resource("CHASSIS", Group("Other", AffixItem("Quick"))));
    // One report for two repeated names: under SMALL_GUN the Quick of GUN can already be found,
    // while CHASSIS is not related to GUN and may use the name again. The duplicate is still
    // stored as affix 1, but lookups return 0.
    EXPECT_EQ(std::vector<std::string>{"0"}, asserts.texts());
    EXPECT_NE(std::string::npos, log.find("Error: affix 'Quick' already exists for resource SMALL_GUN"));
    EXPECT_EQ(3, manager.GetAffixCount());
    EXPECT_EQ(0, manager.FindAffixId("Quick", kSmallGun));
    EXPECT_EQ(2, manager.FindAffixId("Quick", kChassis));
}

TEST_F(AffixFile, AnUnknownResourceNameStopsTheReading)
{
    const std::string log = Load(Resource("GUN", Group("Quick", AffixItem("Quick"))) +
                                     Resource("LASER", Group("Bright", AffixItem("Bright"))) +
                                     Resource("CHASSIS", Group("Armoured", AffixItem("Armoured"))),
                                 false);
    EXPECT_NE(std::string::npos, log.find("Error loading affixes: invalid resource name: 'LASER'"));
    // What was read before LASER stays usable although Load failed; CHASSIS comes after it in the
    // file and is not reached.
    EXPECT_EQ(1, manager.GetGroupCount());
    EXPECT_EQ(0, manager.FindAffixId("Quick", kGun));
    EXPECT_EQ(-1, manager.FindAffixId("Armoured", kChassis));
}

TEST_F(AffixFile, AMissingLocalizedFormIsReportedAndTheAffixLoads)
{
    test::UiStringsDouble strings;
    // Quick has form 0 alone, Mild has both forms and OfRuin has none.
    strings.values = {{"Quick_localizedform_0", "Quick"}, {"Mild_localizedform_0", "Mild"},
                      {"Mild_localizedform_1", "Mild"}};
    ai::GetObjServices().uiStrings = &strings;
    const std::string log =
        Load(Resource("GUN", Group("Quick", AffixItem("Quick") + AffixItem("Mild")), Group("OfRuin", AffixItem("OfRuin"))));
    EXPECT_NE(std::string::npos, log.find("Error: missing localized form 1 for affix Quick"));
    EXPECT_NE(std::string::npos, log.find("Error: missing localized form 0 for affix OfRuin"));
    EXPECT_EQ(std::string::npos, log.find("form 0 for affix Quick"));
    EXPECT_EQ(std::string::npos, log.find("for affix Mild"));
    // OfRuin lacks form 1 too, but the check stops at an affix's first missing form, so there is
    // one line for it.
    EXPECT_EQ(std::string::npos, log.find("form 1 for affix OfRuin"));
    EXPECT_EQ(3, manager.GetAffixCount());
}

TEST_F(AffixFile, AFileThatDoesNotReadLeavesTheManagerEmpty)
{
    // Load is called directly here, because the helper would write a complete file with a closed
    // root.
    const size_t mark = testlog::Mark();
    EXPECT_FALSE(manager.Load(CStr((folder / "Missing.xml").c_str())));
    EXPECT_NE(std::string::npos, testlog::Since(mark).find("No file: " + folder / "Missing.xml"));
    EXPECT_FALSE(manager.Load(CStr(folder.Write("Broken.xml", "<Affixes><ForResource").c_str())));
    EXPECT_EQ(0, manager.GetAffixCount());
    EXPECT_EQ(-1, manager.FindAffixId("Quick", kGun));
}

}  // namespace
}  // namespace affixmanagertest

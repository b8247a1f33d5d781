/*
 * Feeds small XML texts to GlobalProperties::Load and checks what the object holds afterwards,
 * together with the log lines and assertions the load caused. The fixture's Load wraps the text in
 * a root node, parses it and returns the reports of that call alone, while the values stay in the
 * target object. Since absent keys leave fields as they are, a test that needs defaults takes a
 * fresh object and a reload test uses the same one twice. The drop type and convoy truck tests
 * load no properties and ask the object directly.
 */
#include "Core/Random.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/DynamicQuestLists.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameObjectFixture.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/XmlTestUtil.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstdlib>
#include <functional>
#include <string>

using namespace ai;

namespace {

constexpr const char* kCritical = "!\"Critical error, see log\"";

// The list sections every valid file has, so that a case shows only its own errors.
const std::string kMultiplayerLists =
    "<TeamColorSchemes>"
    "<Sheme Colors='1 2 3'/><Sheme Colors='1 2 3'/><Sheme Colors='1 2 3'/><Sheme Colors='1 2 3'/>"
    "<Sheme Colors='1 2 3'/><Sheme Colors='1 2 3'/><Sheme Colors='1 2 3'/><Sheme Colors='1 2 3'/>"
    "</TeamColorSchemes><MultiplayerType Name='Duel'/>";
const std::string kValidLists =
    "<DifficultyLevels><Level Name='Easy' EnemyWeaponCoeff='0.5' EnemyShootingDelay='1'/></DifficultyLevels>"
    "<Multiplayer>" + kMultiplayerLists + "</Multiplayer>";
// For the tests that write their own Multiplayer element with attributes; kValidLists would bring
// a second one along.
const std::string kDifficultyLevels = "<DifficultyLevels><Level Name='Easy'/></DifficultyLevels>";

struct Loaded {
    std::string log;
    std::vector<std::string> asserts;
};

class GlobalPropertiesLoad : public ::testing::Test {
protected:
    GlobalPropertiesLoad() { testlog::Open(); }

    // Loads the text as a properties file into the instance; the log lines and assertions it caused.
    Loaded Load(const std::string& inner, GlobalProperties& target)
    {
        // The inner nodes get a new Properties root here, so callers pass only what stands inside
        // it.
        auto document = test::ParseDocument("<Properties>" + inner + "</Properties>");
        ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
        EXPECT_TRUE(document->FirstChild(root.get(), "Properties"));
        // Clearing the recorder and marking the log position limit the result to this one load,
        // even when a test loads several times.
        asserts.clear();
        const size_t mark = testlog::Mark();
        target.Load(document.get(), root.get());
        return {testlog::Since(mark), asserts.texts()};
    }
    // Loads into the fixture's instance, which keeps its values from one call to the next; the
    // reload tests depend on that.
    Loaded Load(const std::string& inner) { return Load(inner, properties); }

    test::AssertRecorder asserts;
    GlobalProperties properties;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(GlobalPropertiesLoad, EmptyPropertiesKeepDefaultsAndReportTheMissingLists)
{
    const Loaded loaded = Load("");
    EXPECT_TRUE(Contains(loaded.log, "Error: no difficulty levels in GlobalProperties")) << loaded.log;
    EXPECT_TRUE(Contains(loaded.log, "Error: no multiplayer types in GlobalProperties")) << loaded.log;
    // Without a Multiplayer element the colour schemes are not checked, so only two lists are
    // reported, each with its own assertion.
    EXPECT_FALSE(Contains(loaded.log, "TeamColorSchemes")) << loaded.log;
    EXPECT_EQ(loaded.asserts, (std::vector<std::string>{kCritical, kCritical}));
    EXPECT_FLOAT_EQ(properties.m_gameTimeMult, 60.0f);
    EXPECT_FLOAT_EQ(properties.m_physicStepTime, 0.04f);
    EXPECT_FLOAT_EQ(properties.m_partOfEnemySchwarzToDropDispersion, 0.05f);
    EXPECT_EQ(properties.m_groundRepositorySize[1], 300);
    EXPECT_STREQ(properties.m_barmanModelName.c_str(), "mask1");
    ASSERT_EQ(properties.m_unitsToThrow.size(), 1u);
    EXPECT_STREQ(properties.m_unitsToThrow[0].c_str(), "Human3");
    // The empty lists are answered by built-in records.
    ASSERT_NE(properties.GetCurrentDifficultyLevel(), nullptr);
    EXPECT_FLOAT_EQ(properties.GetCurrentDifficultyLevel()->m_enemyWeaponCoeff, 1.0f);
    ASSERT_NE(properties.GetCurrentMultiplayerType(), nullptr);
    EXPECT_TRUE(properties.GetCurrentMultiplayerType()->m_vehiclesPrototypes.empty());
}

// One key per case: what the field holds afterwards and the error the load reports, if any.
TEST_F(GlobalPropertiesLoad, ScalarReadingRulesConversionsAndChecks)
{
    struct Case {
        const char* xml;
        std::function<bool(const GlobalProperties&)> holds;
        const char* error;  // a log text or an assertion text, null for a clean load
    };
    // Conversion depends on the key. A percentage is divided by 100: 99 gives 0.99, and 100 gives
    // 1.0 with an error. MaxGroupingAngle is halved and turned into radians: 10 degrees become 5,
    // or 0.0872665. Boss loses its fraction, 7.9 to 7, while MaxSize rounds, 6.6 to 7 and 2.4 to
    // 2; too large a number ends at INT_MAX in both. Negative values are not treated alike either:
    // FuelUnitPrice -3 ends as 1 and MinBurstTime -5 as 0, yet InfoAreaRadius keeps -3, all
    // without an error.
    const Case cases[] = {
        {"<Vehicles PartOfEnemySchwarzToDropDispersion='100'/>",
         [](auto& p) { return p.m_partOfEnemySchwarzToDropDispersion == 1.0f; },
         "Error: PartOfEnemySchwarzToDropDispersion in GlobalProperties must be from 0 to 99"},
        {"<Vehicles PartOfEnemySchwarzToDropDispersion='99'/>",
         [](auto& p) { return p.m_partOfEnemySchwarzToDropDispersion == 0.99f; }, nullptr},
        {"<Weapon MaxGroupingAngle='10'/>", [](auto& p) { return std::abs(p.m_maxGroupingAngle - 0.0872665f) < 1e-6f; },
         nullptr},
        {"<Repair FuelUnitPrice='-3'/>", [](auto& p) { return p.m_fuelUnitPrice == 1; }, nullptr},
        {"<SmartCursor InfoAreaRadius='-3'/>", [](auto& p) { return p.m_infoAreaRadius == -3; }, nullptr},
        {"<SmartCursor UnlockRegion='40'/>", [](auto& p) { return p.m_unlockRegion[0] == 40 && p.m_unlockRegion[1] == 0; },
         nullptr},
        {"<Vehicles VehiclesDropChests='NOPE'/>", [](auto& p) { return !p.m_vehiclesDropChests; }, nullptr},
        {"<Vehicles VehiclesDropChests='perhaps'/>", [](auto& p) { return p.m_vehiclesDropChests; }, nullptr},
        {"<InterfaceStuff ColorEnemy='ff0000ff'/>", [](auto& p) { return p.m_colorEnemy == 0xFF0000FFu; }, nullptr},
        {"<InterfaceStuff ColorEnemy=''/>", [](auto& p) { return p.m_colorEnemy == 0xFFFF0000u; }, nullptr},
        {"<Bonuses CommonAndRareMinRewardCoeff='1.5'/>", [](auto& p) { return p.m_commonAndRareMinRewardCoeff == 1.0f; },
         nullptr},
        {"<Bonuses Boss='7.9'/>", [](auto& p) { return p.m_bonusBoss == 7; }, nullptr},
        {"<Bonuses Boss='nan'/>", [](auto& p) { return p.m_bonusBoss == 0; }, nullptr},
        {"<Bonuses Boss='1e30'/>", [](auto& p) { return p.m_bonusBoss == INT_MAX; }, nullptr},
        {"<IzvratRepository MaxSize='inf -1e30'/>",
         [](auto& p) { return p.m_izvratRepositoryMaxSize[0] == INT_MAX && p.m_izvratRepositoryMaxSize[1] == INT_MIN; },
         nullptr},
        {"<IzvratRepository MaxSize='6.6 2.4'/>",
         [](auto& p) { return p.m_izvratRepositoryMaxSize[0] == 7 && p.m_izvratRepositoryMaxSize[1] == 2; }, nullptr},
        {"<Physics PhysicStepTime='0.02'/>", [](auto& p) { return p.m_physicStepTime == 0.02f; }, nullptr},
        {"<Physics PhysicStepTime='0'/>", [](auto& p) { return p.m_physicStepTime == 0.04f; },
         "Error: invalid PhysicStepTime in GlobalProperties"},
        {"<Physics PhysicStepTime='-1'/>", [](auto& p) { return p.m_physicStepTime == 0.04f; },
         "Error: invalid PhysicStepTime in GlobalProperties"},
        {"<Physics PhysicStepTime='inf'/>", [](auto& p) { return p.m_physicStepTime == 0.04f; },
         "Error: invalid PhysicStepTime in GlobalProperties"},
        {"<Physics PhysicStepTime='nan'/>", [](auto& p) { return p.m_physicStepTime == 0.04f; },
         "Error: invalid PhysicStepTime in GlobalProperties"},
        {"<ClashProperties UnitClashVelocity='20' FrontClashCoeff='1.5' SideClashCoeff='0.5'/>",
         [](auto& p) {
             // Valid clash values are stored as given. In the rows that follow, a bad one is
             // logged and the default stays, as with PhysicStepTime, whereas DistToTurnOffPhysics,
             // GameTimeMult, MaxShakeDamage and GunPriceCoeffForDrop take the bad value and raise
             // an assertion.
             return p.m_unitClashVelocity == 20.0f && p.m_frontClashCoeff == 1.5f && p.m_sideClashCoeff == 0.5f;
         },
         nullptr},
        {"<ClashProperties UnitClashVelocity='0'/>", [](auto& p) { return p.m_unitClashVelocity == 28.0f; },
         "Error: invalid UnitClashVelocity in GlobalProperties: 0 (must be above 0), 28 kept"},
        {"<ClashProperties FrontClashCoeff='-1'/>", [](auto& p) { return p.m_frontClashCoeff == 1.0f; },
         "Error: invalid FrontClashCoeff in GlobalProperties"},
        {"<ClashProperties SideClashCoeff='0' FrontClashCoeff='2'/>",
         [](auto& p) { return p.m_sideClashCoeff == 0.7f && p.m_frontClashCoeff == 2.0f; },
         "Error: invalid SideClashCoeff in GlobalProperties"},
        {"<ClashProperties SideClashCoeff='nan'/>", [](auto& p) { return p.m_sideClashCoeff == 0.7f; },
         "Error: invalid SideClashCoeff in GlobalProperties"},
        {"<Physics DistToTurnOffPhysics='305'/>", [](auto& p) { return p.m_distToTurnOffPhysics == 305.0f; },
         "m_distToTurnOnPhysics < m_distToTurnOffPhysics - 10.0f"},
        {"<Mult GameTimeMult='0'/>", [](auto& p) { return p.m_gameTimeMult == 0.0f; }, "m_gameTimeMult > 1e-4f"},
        {"<CameraController MaxShakeDamage='1'/>", [](auto& p) { return p.m_maxShakeDamage == 1.0f; },
         "m_maxShakeDamage > 1.0f"},
        {"<Vehicles GunPriceCoeffForDrop='0'/>", [](auto& p) { return p.m_gunPriceCoeffForDrop == 0.0f; },
         "m_gunPriceCoeffForDrop > 0.0f"},
        {"<Vehicles ProbToDropMoney='0.9'/>", [](auto& p) { return p.m_probToDropMoney == 0.9f; },
         "ProbToDropGadgetVehicle  in GlobalProperties: their sum is > 1 or < 0"},
        {"<DynamicQuest ProbabilityToGenerateDynamicQuestInTown='1.5'/>",
         [](auto& p) { return p.m_probabilityToGenerateDynamicQuestInTown == 1.5f; },
         "Error: invalid ProbabilityToGenerateDynamicQuestInTown in GlobalProperties: 1.500"},
        {"<BurstParameters MinBurstTime='-5' MaxBurstTime='300'/>",
         [](auto& p) { return p.m_minBurstTime == 0 && p.m_maxBurstTime == 300; }, nullptr},
        {"<CommonPaths GameObjects='data\\gamedata\\GameObjects.xml'/><Npc BarmanModelName=''/>",
         [](auto& p) { return p.m_gameObjectsPath == "data\\gamedata\\GameObjects.xml" && p.m_barmanModelName.IsEmpty(); },
         nullptr},
        {"<Unknown GameTimeMult='5'/><Mult Unknown='5'/>", [](auto& p) { return p.m_gameTimeMult == 60.0f; }, nullptr},
    };
    for (const Case& c : cases) {
        // A new object per row, because loading leaves fields alone whose keys are absent and an
        // earlier row would show through.
        GlobalProperties fresh;
        // The valid lists go behind the nodes under test, so errors about missing lists can
        // neither spoil a clean row nor add to a failing one.
        const Loaded loaded = Load(c.xml + kValidLists, fresh);
        EXPECT_TRUE(c.holds(fresh)) << c.xml;
        if (!c.error) {
            EXPECT_FALSE(Contains(loaded.log, "Error")) << c.xml << "\n" << loaded.log;
            EXPECT_TRUE(loaded.asserts.empty()) << c.xml;
            continue;
        }
        bool asserted = false;
        // An error counts if it is part of the log or equals an assertion in full, since the table
        // does not say which of the two a row means.
        for (const std::string& text : loaded.asserts)
            asserted |= text == c.error;
        EXPECT_TRUE(Contains(loaded.log, c.error) || asserted) << c.xml << "\n" << loaded.log;
    }
}

TEST_F(GlobalPropertiesLoad, TeamColorSchemes)
{
    // Seven schemes are one short of the 8 required. Even so they are kept, as the size check
    // after the error shows.
    const std::string seven = "<Sheme Colors='1'/><Sheme Colors='1 2'/><Sheme Colors='a b c d'/><Sheme Colors='1'/>"
                              "<Sheme Colors='1'/><Sheme Colors='1'/><Sheme Colors='1'/>";
    Loaded loaded = Load("<Multiplayer><TeamColorSchemes>" + seven +
                         "</TeamColorSchemes><MultiplayerType Name='Duel'/></Multiplayer>");
    EXPECT_TRUE(Contains(loaded.log, "Error: too little TeamColorSchemes in GlobalProperties. Must be at least 8"))
        << loaded.log;
    ASSERT_EQ(properties.m_teamColorSchemes.size(), 7u);
    // This scheme was given only two colours, and it ends as zero throughout instead of holding 1
    // and 2.
    for (const uint32_t color : properties.m_teamColorSchemes[1].m_colors)
        EXPECT_EQ(color, 0u);
    EXPECT_EQ(properties.m_teamColorSchemes[2].m_colors[0], 0xAu);
    EXPECT_EQ(properties.m_teamColorSchemes[2].m_colors[2], 0xCu);

    loaded = Load("<Multiplayer><TeamColorSchemes>" + seven + "<Sheme/><Sheme Colors=''/>" +
                  "</TeamColorSchemes><MultiplayerType Name='Duel'/></Multiplayer>");
    EXPECT_TRUE(Contains(loaded.log, "Error: invalid TeamColorScheme in GlobalProperties")) << loaded.log;
    EXPECT_FALSE(Contains(loaded.log, "too little")) << loaded.log;
    // Of the two extra schemes one is dropped with an error and the other counts, so 7 + 1 reaches
    // 8. The list starts empty in this second load: carried over, it would hold 15.
    EXPECT_EQ(properties.m_teamColorSchemes.size(), 8u);

    // A Multiplayer section without TeamColorSchemes also fails the check.
    loaded = Load("<Multiplayer><MultiplayerType Name='Duel'/></Multiplayer>");
    EXPECT_TRUE(Contains(loaded.log, "too little TeamColorSchemes")) << loaded.log;
}

TEST_F(GlobalPropertiesLoad, DefaultPlayerColorsTakeUpToThreePaletteEntries)
{
    const std::string palette = "PlayerColors='FF000001 FF000002 FF000003 FF000004 FF000005 FF000006'";
    Loaded loaded = Load(kDifficultyLevels + "<Multiplayer " + palette + " DefaultPlayerColors='0, 5, 9'>" +
                         kMultiplayerLists + "</Multiplayer>");
    EXPECT_TRUE(Contains(loaded.log, "Error: invalid color index: 9 for default player color")) << loaded.log;
    // Indices count from 0 in the palette of six: 0 is the first entry, 5 the last, and 9 is past
    // the end. The bad index costs only its own slot, which ends as 0.
    EXPECT_EQ(properties.m_defaultPlayerColors[0], 0xFF000001u);
    EXPECT_EQ(properties.m_defaultPlayerColors[1], 0xFF000006u);
    EXPECT_EQ(properties.m_defaultPlayerColors[2], 0u);

    loaded = Load(kDifficultyLevels + "<Multiplayer " + palette + " DefaultPlayerColors='1 2 3 4'>" +
                  kMultiplayerLists + "</Multiplayer>");
    // Four indices break the assertion, and the load still goes on with the first three: index 3
    // is the entry FF000004.
    EXPECT_EQ(loaded.asserts, std::vector<std::string>{"defaultPlayerColorIndices.size() == NUM_SKIN_COLORS"});
    EXPECT_EQ(properties.m_defaultPlayerColors[2], 0xFF000004u);
}

TEST_F(GlobalPropertiesLoad, ListSectionsAcrossReloads)
{
    // Brackets, commas, semicolons and spaces only separate the names, so the list holds a, b and
    // c. The record is loaded twice below, and equal names are not merged.
    const std::string type = "<MultiplayerType Name='Race' VehiclesPrototypes='(a, b; c)' BaseSlotName='CABIN_BIG_GUN'/>";
    Load("<Belongs Values='(3, 1; 2)'/>"
         "<CinderbasinGearBox GearRatio0='9'/><CinderbasinGearBox GearRatio1='8'/>"
         "<DifficultyLevels><Level Name='A' EnemyWeaponCoeff='-1'/><Level Name='B' EnemyShootingDelay='4'/></DifficultyLevels>"
         "<DeathProperties UnitsToThrow='Human1 Human2'/>"
         "<Multiplayer BotNickNames='x,y'>" + type + type + "</Multiplayer>");
    // Belong names come out in rising order, though the text has 3, 1, 2.
    const tkx::Vector<CStr> names = properties.GetBelongNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_STREQ(names[0].c_str(), "Belong_1");
    EXPECT_STREQ(names[2].c_str(), "Belong_3");
    EXPECT_TRUE(properties.IsBelong(2));
    EXPECT_FALSE(properties.IsBelong(4));
    // The second CinderbasinGearBox node replaces the first as a whole: ratio 1 is its 8, and the
    // 9 from the first node is gone, leaving ratio 0 at 4.
    EXPECT_FLOAT_EQ(properties.m_gearRatios[0], 4.0f);
    EXPECT_FLOAT_EQ(properties.m_gearRatios[1], 8.0f);
    EXPECT_EQ(properties.m_difficultyLevels.size(), 2u);
    EXPECT_EQ(properties.m_unitsToThrow.size(), 2u);
    ASSERT_EQ(properties.m_multiplayerTypes.size(), 2u);
    const MultiplayerType& race = properties.m_multiplayerTypes[0];
    ASSERT_EQ(race.m_vehiclesPrototypes.size(), 3u);
    EXPECT_STREQ(race.m_vehiclesPrototypes[2].c_str(), "c");
    EXPECT_TRUE(race.m_auxGunsPrototypes.empty());
    EXPECT_STREQ(race.m_baseSlotName.c_str(), "CABIN_BIG_GUN");

    // Reloading treats the sections differently. Difficulty levels and multiplayer types are
    // replaced, from 2 records each to 1, while belongs are joined, so 1 adds nothing to the three
    // known. Units to throw and bot names have no key here and keep their 2 entries.
    const Loaded loaded = Load("<Belongs Values='1'/><DifficultyLevels><Level Name='C'/></DifficultyLevels>"
                               "<Multiplayer><MultiplayerType Name='Duel'/></Multiplayer>");
    EXPECT_EQ(properties.GetBelongNames().size(), 3u);
    ASSERT_EQ(properties.m_difficultyLevels.size(), 1u);
    EXPECT_STREQ(properties.m_difficultyLevels[0].m_name.c_str(), "C");
    EXPECT_EQ(properties.m_multiplayerTypes.size(), 1u);
    EXPECT_EQ(properties.m_unitsToThrow.size(), 2u);
    EXPECT_EQ(properties.m_botNickNames.size(), 2u);
    EXPECT_FALSE(Contains(loaded.log, "difficulty")) << loaded.log;
}

TEST_F(GlobalPropertiesLoad, DifficultyLevelChecksKeepTheRecord)
{
    const Loaded loaded = Load("<DifficultyLevels><Level Name='A' EnemyWeaponCoeff='-1'/>"
                               "<Level Name='B' EnemyShootingDelay='3.25'/></DifficultyLevels>"
                               "<Multiplayer><MultiplayerType/></Multiplayer>");
    EXPECT_TRUE(Contains(loaded.log, "Error: invalid EnemyWeaponCoeff in GlobalProperties: -1.000")) << loaded.log;
    EXPECT_TRUE(Contains(loaded.log, "Error: invalid EnemyShootingDelay in GlobalProperties: 3.250")) << loaded.log;
    EXPECT_EQ(properties.m_difficultyLevels.size(), 2u);
}

TEST_F(GlobalPropertiesLoad, DrugQuestProbabilitiesFollowTheirNode)
{
    // The list is reached through a function and outlives the properties object, so it is emptied
    // before and after to keep other tests apart from this one.
    tkx::Vector<int>& list = GetDrugQuestSucceedingProbabilities();
    list.clear();
    Load(kValidLists + "<DynamicQuest><ProbabilitiesForDQDrugs SucceedingProbabilities='90, 40'/></DynamicQuest>");
    EXPECT_EQ(list, (tkx::Vector<int>{90, 40}));
    Load(kValidLists + "<DynamicQuest/>");
    // Without the ProbabilitiesForDQDrugs node the earlier 90 and 40 stay; the list is not
    // emptied.
    EXPECT_EQ(list, (tkx::Vector<int>{90, 40}));
    list.clear();
}

namespace {

// Both answers are plain fields, which a test can change between queries without setting the
// pointer again.
struct SettingsDouble : ICurrentGameSettings {
    int GetDifficultyLevel() const override { return difficulty; }
    int GetMultiplayerTypeIndex() const override { return type; }
    int difficulty = 0;
    int type = 0;
};

}  // namespace

TEST_F(GlobalPropertiesLoad, CurrentRecordsAreClampedToTheLists)
{
    Load("<DifficultyLevels><Level Name='A'/><Level Name='B'/></DifficultyLevels>"
         "<Multiplayer><MultiplayerType Name='X'/><MultiplayerType Name='Y'/></Multiplayer>");
    SettingsDouble settings;
    properties.SetCurrentGameSettings(&settings);
    // Too large an index ends at the last record in both lists, 7 giving B and Y. Below zero they
    // part: -1 gives the first difficulty level but the last multiplayer type.
    const struct {
        int index;
        const char* level;
        const char* type;
    } cases[] = {{0, "A", "X"}, {1, "B", "Y"}, {7, "B", "Y"}, {-1, "A", "Y"}};
    for (const auto& c : cases) {
        settings.difficulty = settings.type = c.index;
        EXPECT_STREQ(properties.GetCurrentDifficultyLevel()->m_name.c_str(), c.level) << c.index;
        EXPECT_STREQ(properties.GetCurrentMultiplayerType()->m_name.c_str(), c.type) << c.index;
    }
    // The settings are a local that ends before the fixture's properties, so the pointer is taken
    // back first.
    properties.SetCurrentGameSettings(nullptr);
}

TEST(GlobalProperties, ChooseDropTypeSharesMoneyAndWaresByTheRatio)
{
    GlobalProperties properties;
    // All five probabilities are set, since a default above 0 would let other drops mix in.
    properties.m_probToDropMoney = properties.m_probToDropWares = properties.m_probToDropGuns = 0.0f;
    properties.m_probToDropGadgetWeapon = properties.m_probToDropGadgetVehicle = 0.0f;
    tkx::SRand(7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(properties.ChooseDropType(1.0f, 1.0f), DROP_NOTHING);

    properties.m_probToDropMoney = properties.m_probToDropWares = 0.2f;
    constexpr int kDraws = 100000;
    int counts[6] = {};
    tkx::SRand(12345);
    for (int i = 0; i < kDraws; ++i)
        ++counts[properties.ChooseDropType(1.0f, 1.0f)];
    // One standard deviation is about 0.13 %: 1 % is far outside chance.
    EXPECT_NEAR(counts[DROP_MONEY] / double(kDraws), 0.2, 0.01);
    EXPECT_NEAR(counts[DROP_WARES] / double(kDraws), 0.2, 0.01);
    // The three counts adding up to the number of draws proves that the types with probability 0
    // did not come up.
    EXPECT_EQ(counts[DROP_MONEY] + counts[DROP_WARES] + counts[DROP_NOTHING], kDraws);

    // A mult that would push the total above 1 is cut to 1 / total: then almost every draw drops.
    int nothing = 0;
    // The total is 0.2 + 0.2 = 0.4, so the factor 10 would make it 4 and is cut to 2.5, which
    // brings it to 1.
    for (int i = 0; i < kDraws; ++i)
        nothing += properties.ChooseDropType(10.0f, 3.0f) == DROP_NOTHING;
    // A few misses are allowed rather than none, as a sum of rounded floats can end just below 1.
    EXPECT_LT(nothing, 10);
}

class ConvoyTrucks : public gltest::GameObjects {};

TEST_F(ConvoyTrucks, ChosenByTheSchwarzThresholds)
{
    test::TempFolder folder;
    folder.Write("GameObjects.xml", "<Prototypes><Item Class='Thing' Name='Bug'/><Item Class='Thing' Name='Molokovoz'/>"
                                    "<Item Class='Thing' Name='Ural'/><Item Class='Thing' Name='Belaz'/></Prototypes>");
    prototypes.LoadFromFile((folder / "GameObjects.xml").c_str());
    GlobalProperties properties;
    // 100, 1000 and 10000 each belong to the higher truck, so the limits are inclusive lower
    // bounds. The last value checks that the amount is compared unsigned; as a signed number it
    // would be -1 and fall below every limit.
    const struct {
        uint32_t schwarz;
        const char* truck;
    } cases[] = {{0, "Bug"}, {99, "Bug"}, {100, "Molokovoz"}, {999, "Molokovoz"}, {1000, "Ural"},
                 {9999, "Ural"}, {10000, "Belaz"}, {0xFFFFFFFFu, "Belaz"}};
    for (const auto& c : cases)
        EXPECT_EQ(properties.GetConvoyTruckPrototype(c.schwarz), prototypes.GetPrototypeIdByName(c.truck)) << c.schwarz;
    // Without the container the prototypes can no longer be looked up, so the answer is -1, where
    // 1000 gave Ural before.
    container.reset();
    EXPECT_EQ(properties.GetConvoyTruckPrototype(1000), -1);
}

TEST_F(GlobalPropertiesLoad, DemoFileLoadsCleanly)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    // Stops the test when the variable is unset, because building a string from null is undefined.
    ASSERT_NE(source, nullptr);
    const std::string text = test::ReadWholeFile(std::string(source) + "/data/gamedata/GlobalProperties.xml");
    const std::string open = "<Properties>";
    // Load adds a Properties root of its own, so only the text between the file's tags is passed
    // on; with the tags the root would hold a second Properties element.
    const size_t begin = text.find(open);
    const size_t end = text.rfind("</Properties>");
    ASSERT_NE(begin, std::string::npos);
    const Loaded loaded = Load(text.substr(begin + open.size(), end - begin - open.size()));
    EXPECT_FALSE(Contains(loaded.log, "Error")) << loaded.log;
    EXPECT_TRUE(loaded.asserts.empty());
    EXPECT_EQ(properties.m_difficultyLevels.size(), 3u);
    EXPECT_EQ(properties.m_teamColorSchemes.size(), 8u);
    EXPECT_EQ(properties.m_multiplayerTypes.size(), 1u);
    EXPECT_EQ(properties.m_defaultPlayerColors[1], properties.m_playerColors[6]);
    EXPECT_FLOAT_EQ(properties.m_gearRatios[0], 4.0f);
}

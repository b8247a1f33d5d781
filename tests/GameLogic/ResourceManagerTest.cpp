// The resource type tree and the part-name map: ids, inherited sizes, ancestry, the data errors,
// the shipped files, and the manager the game logic makes.
#include "Core/cvar/EngineConfig.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/GameLogicNatives.h"
#include "GameLogic/ResourceManager.h"
#include "GameLogicFixture.h"
#include "support/AssertRecorder.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace resourcetest {
namespace {

// The ids in file order: a parent before its children.
constexpr const char* kTree = "<ResourceTypes>"
                              "<Type Name='WARE' geomsize='2 3'>"                      // 0
                              "<Type Name='TOOL'><Type Name='WRENCH'>"                 // 1, 2
                              "<Type Name='BIG_WRENCH'/></Type></Type>"                // 3
                              "<Type Name='ONE' geomsize='5'/>"                        // 4
                              "<Type Name='LETTERS' geomsize='a b'/>"                  // 5
                              "<Type Name='HUGE' geomsize='99999999999 1'/>"           // 6
                              "<Type Name='SPACED' geomsize=' 4&#9;5 '/></Type>"       // 7
                              "<Type Name='GUN'><Type Name='PISTOL' geomsize='1 2'/></Type>"  // 8, 9
                              "<Type Name='CRATE'>"                                    // 10
                              "<Type Name='GUN'><Type Name='INNER1'/><Type Name='INNER2'/></Type>"
                              "<Type Name='BARREL'><Type Name='KEG'/></Type></Type>"   // 11, 12
                              "<Type Name='LOOSE' geomsize='7'/>"                      // 13
                              "<Other Name='NOT_A_TYPE'/>"
                              "</ResourceTypes>";

// Gives each test an empty manager, a temporary folder for the XML it writes and a recorder for
// raised asserts. Errors in the type tree show up in the log alone, while errors in the part map
// raise an assert as well, which is why the tests look at both.
class Resources : public ::testing::Test {
protected:
    Resources() { testlog::Open(); }
    std::string Write(const std::string& name, const std::string& text) { return folder.Write(name, text); }

    test::TempFolder folder;
    test::AssertRecorder asserts;
    ai::ResourceManager types;
};

// Checks the whole result of one tree that mixes good and bad entries. Ids count up in file order,
// an entry without a usable size takes its parent's, and a repeated name is dropped together with
// its children. ONE, LETTERS and HUGE have sizes that are incomplete, not numeric or too large for
// an int, so they end up with WARE's 2 x 3. SPACED shows that a tab and outer blanks are accepted.
TEST_F(Resources, TheTreeGivesIdsSizesAndAncestry)
{
    test::LogCapture log;
    types.LoadResourceTypes(Write("Types.xml", kTree).c_str());
    // The second GUN is the one entry that logs. Sizes that cannot be read are replaced by the
    // parent's without a message.
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: duplicate resource name"});
    // An ASSERT, because the loop below uses the id as an index into the table of 14 rows.
    ASSERT_EQ(types.GetCount(), 14);

    struct Type {
        const char* name;
        int parent;
        int width;
        int height;
    };
    // The row number is the expected id. The skipped GUN under CRATE uses up no id, so BARREL
    // follows CRATE directly as 11. A size of -1 means that neither the type nor an ancestor gave
    // a usable one: LOOSE has the bad size '7' and, as a root type, no parent to take one from.
    const Type expected[] = {
        {"WARE", -1, 2, 3},  {"TOOL", 0, 2, 3},     {"WRENCH", 1, 2, 3}, {"BIG_WRENCH", 2, 2, 3}, {"ONE", 0, 2, 3},
        {"LETTERS", 0, 2, 3}, {"HUGE", 0, 2, 3},    {"SPACED", 0, 4, 5}, {"GUN", -1, -1, -1},     {"PISTOL", 8, 1, 2},
        {"CRATE", -1, -1, -1}, {"BARREL", 10, -1, -1}, {"KEG", 11, -1, -1}, {"LOOSE", -1, -1, -1},
    };
    for (int id = 0; id < types.GetCount(); ++id) {
        const ai::ResourceType* type = types.GetResourceType(id);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->id, id);
        EXPECT_STREQ(type->name.c_str(), expected[id].name);
        EXPECT_EQ(type->parentId, expected[id].parent) << expected[id].name;
        EXPECT_EQ(type->width, expected[id].width) << expected[id].name;
        EXPECT_EQ(type->height, expected[id].height) << expected[id].name;
        EXPECT_EQ(types.GetResourceId(expected[id].name), id);
    }
    // INNER1 and INNER2 went with the repeated GUN above them, and an element that is not a Type
    // gets no id. Lookup respects case, so "gun" does not find GUN.
    for (const char* gone : {"INNER1", "INNER2", "NOT_A_TYPE", "gun", ""})
        EXPECT_EQ(types.GetResourceId(gone), -1) << gone;

    struct Kind {
        int type;
        int ancestor;
        bool kind;
    };
    // A type counts as its own kind, and ancestry runs upward only: BIG_WRENCH (3) reaches WARE
    // (0) through WRENCH and TOOL, but not the reverse. Ids outside 0 to 13 are of no kind, not
    // even when both arguments are equal, as with -1 and -1 or 14 and 14.
    const Kind kinds[] = {{3, 3, true}, {3, 0, true}, {3, 1, true}, {0, 3, false}, {9, 0, false},
                          {-1, -1, false}, {-1, 0, false}, {14, 14, false}, {0, 14, false}};
    for (const Kind& k : kinds)
        EXPECT_EQ(types.IsKindOf(k.type, k.ancestor), k.kind) << k.type << " " << k.ancestor;

    // The 42 shows that GetKindsOf replaces what the vector held instead of appending. The result
    // starts with the type itself and goes on with its descendants in id order.
    tkx::Vector<int32_t> ids{42};
    types.GetKindsOf(0, ids);
    EXPECT_EQ(ids, (tkx::Vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    types.GetKindsOf(10, ids);
    EXPECT_EQ(ids, (tkx::Vector<int32_t>{10, 11, 12}));
    // An unknown id also clears the vector, so a caller does not go on with the previous result.
    types.GetKindsOf(14, ids);
    EXPECT_TRUE(ids.empty());

    // Both ends just outside the range are tried: -1 and 14, the count itself. Names come back
    // empty and types come back null.
    EXPECT_STREQ(types.GetResourceName(-1).c_str(), "");
    EXPECT_STREQ(types.GetResourceName(14).c_str(), "");
    EXPECT_STREQ(types.GetResourceName(9).c_str(), "PISTOL");
    EXPECT_EQ(types.GetResourceType(-1), nullptr);
    EXPECT_EQ(types.GetResourceType(14), nullptr);
    EXPECT_TRUE(asserts.texts().empty());
}

// The first entry for a part name wins: HOOK stays with TOOL, id 1, although a later line maps it
// to GUN. GHOST names a type that does not exist and gets no mapping. Neither error stops the
// loading of the file.
TEST_F(Resources, PartNamesMapToTypesAndTheirErrorsAreCritical)
{
    types.LoadResourceTypes(Write("Types.xml", kTree).c_str());
    const std::string parts = Write("Parts.xml", "<VehiclePartTypes>"
                                                 "<VehiclePart PartName='HOOK' ResourceName='TOOL'/>"
                                                 "<VehiclePart PartName='GHOST' ResourceName='NOPE'/>"
                                                 "<VehiclePart PartName='HOOK' ResourceName='GUN'/>"
                                                 "</VehiclePartTypes>");
    // Started after the type tree is loaded, since that tree logs an error of its own for the
    // repeated GUN.
    test::LogCapture log;
    types.LoadVehiclePartTypes(parts.c_str());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "ResourceManager Error: invalid resource name 'NOPE'  in " + parts,
                               "ResourceManager Error: resource name 'HOOK' occures twice in " + parts}));
    // One assert for each of the two bad entries. The type tree's repeated name adds none.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "!\"Critical error, see log\""));
    EXPECT_EQ(types.GetPartResourceId("HOOK"), 1);
    EXPECT_EQ(types.GetPartResourceId("GHOST"), -1);
    EXPECT_EQ(types.GetPartResourceId("hook"), -1);

    // A file without the root leaves the map as it was; so does a file that does not read.
    types.LoadVehiclePartTypes(Write("Other.xml", "<Parts><VehiclePart PartName='HOOK' ResourceName='GUN'/></Parts>").c_str());
    EXPECT_EQ(types.GetPartResourceId("HOOK"), 1);
    types.LoadVehiclePartTypes((folder / "Missing.xml").c_str());
    EXPECT_EQ(types.GetPartResourceId("HOOK"), 1);
}

// A failed load must keep the 14 types already there, whether the file is missing or is cut off in
// the middle of a tag. Clear is the call that empties the manager, and the name lookup goes with
// the types.
TEST_F(Resources, AFileThatDoesNotReadChangesNothing)
{
    types.LoadResourceTypes(Write("Types.xml", kTree).c_str());
    test::LogCapture log;
    const std::string missing = folder / "Missing.xml";
    types.LoadResourceTypes(missing.c_str());
    // Both messages arrive as a single log line with nothing between them: the manager's text with
    // the path, then the XML reader's own error.
    const std::string line = "Error: No Resource file: " + missing + "ReadXmlFile: Cannot open file " + missing;
    EXPECT_EQ(log.LetterOf(line), 'E');
    EXPECT_EQ(types.GetCount(), 14);
    types.LoadResourceTypes(Write("Bad.xml", "<ResourceTypes><Type Name='X'").c_str());
    EXPECT_EQ(types.GetCount(), 14);
    types.Clear();
    EXPECT_EQ(types.GetCount(), 0);
    EXPECT_EQ(types.GetResourceId("WARE"), -1);
}

// The types every part of the game looks up by name.
const char* const kNamedTypes[] = {"VEHICLE_PART", "CABIN", "BASKET", "CHASSIS", "GUN", "SMALL_GUN", "BIG_GUN",
                                   "GIANT_GUN", "SIDE_GUN", "SPECIAL_WEAPON", "JUMPER", "NITRO", "TANK_GUN",
                                   "GOODS", "GADGET", "VEHICLE", "GADGET_WEAPON", "GADGET_COMMON", "QUEST_ITEM",
                                   "BOSS"};

// Without the environment variable the path starts at the current directory, so the tests then
// have to be run from the source root.
std::string ShippedFile(const char* name)
{
    const char* source = std::getenv("SKIDRAIL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/data/gamedata/" + name;
}

// Runs against the real game data, so an edit to those files can fail this test: each name looked
// up here must exist, and each type except BOSS needs a size that fits the cargo grid.
TEST_F(Resources, TheShippedFilesLoadCleanAndFitTheCargoMap)
{
    test::LogCapture log;
    types.Load(ShippedFile("ResourceTypes.xml").c_str(), ShippedFile("VehiclePartTypes.xml").c_str());
    // The first line is read only when the expectation fails, so an empty log is not indexed.
    EXPECT_TRUE(log.texts().empty()) << log.texts()[0];
    EXPECT_TRUE(asserts.texts().empty());
    for (const char* name : kNamedTypes)
        EXPECT_GE(types.GetResourceId(name), 0) << name;
    for (const char* part : {"CHASSIS", "CABIN", "BASKET", "CABIN_SMALL_GUN", "CABIN_BIG_GUN", "CABIN_SPECIAL_WEAPON",
                             "BASKET_SMALL_GUN_0", "BASKET_SMALL_GUN_1", "BASKET_BIG_GUN_0", "BASKET_BIG_GUN_1",
                             "BASKET_SIDE_GUN"})
        EXPECT_GE(types.GetPartResourceId(part), 0) << part;
    // Goes through the part map and the type tree together: a part's type must be the very id that
    // the tree gives for the name, and its ancestry must work from that id.
    EXPECT_EQ(types.GetPartResourceId("BASKET_SIDE_GUN"), types.GetResourceId("SIDE_GUN"));
    EXPECT_TRUE(types.IsKindOf(types.GetPartResourceId("CABIN_BIG_GUN"), types.GetResourceId("GUN")));
    // Everything but a boss can lie in a grid: its size fits the 13 x 13 cargo map.
    const int boss = types.GetResourceId("BOSS");
    for (int id = 0; id < types.GetCount(); ++id) {
        const ai::ResourceType* type = types.GetResourceType(id);
        if (id == boss)
            continue;
        // The lower bound matters as much as the upper one: a type that has no size of its own or
        // from an ancestor carries -1 and fails here.
        EXPECT_TRUE(type->width > 0 && type->width <= 13) << type->name.c_str();
        EXPECT_TRUE(type->height > 0 && type->height <= 13) << type->name.c_str();
    }
}

using ResourceSetup = gamelogicfixture::GameLogicTest;

// Follows the manager through the life of the game logic. Init reads the global properties file,
// takes the two paths from its CommonPaths element and installs the manager as a service; Done
// takes the service away again.
TEST_F(ResourceSetup, InitInstallsTheManagerThatScriptsCannotMake)
{
    test::TempFolder folder;
    const std::string properties = folder.Write(
        "GlobalProperties.xml", "<Properties><CommonPaths ResourceTypes=\"" + ShippedFile("ResourceTypes.xml") +
                                    "\" VehiclePartTypes=\"" + ShippedFile("VehiclePartTypes.xml") + "\" /></Properties>");
    // Has to be in place before Init, which finds the global properties through this variable.
    test::CVarOverride path(CVAR(pathToGlobProps), properties.c_str());
    test::LogCapture log;
    logic->Init();
    // Init may log about other things that this small file lacks, so the loop rejects just the two
    // texts that concern resource files.
    for (const std::string& line : log.texts()) {
        EXPECT_EQ(line.find("No Resource file"), std::string::npos) << line;
        EXPECT_EQ(line.find("ResourceManager Error"), std::string::npos) << line;
    }
    // The file lacks the difficulty levels and the multiplayer types, each a critical error.
    EXPECT_EQ(asserts.texts(), std::vector<std::string>(2, "!\"Critical error, see log\""));
    ai::IResourceTypes* installed = ai::GetObjServices().resourceTypes;
    ASSERT_NE(installed, nullptr);
    EXPECT_GE(installed->GetResourceId("GUN"), 0);

    sArgStack stack;
    stack.PushIn().SetString("ResourceManager");
    // Creating the class by name from a script is refused quietly: the call returns 0 and still
    // pushes one result, a null object, so a script gets a value to test.
    EXPECT_EQ(ai::CreateObjectByClassNameNative(stack), 0);
    ASSERT_EQ(stack.GetNumOutArgs(), 1u);
    EXPECT_EQ(stack.m_out[0].m_object, nullptr);

    logic->Done();
    EXPECT_EQ(ai::GetObjServices().resourceTypes, nullptr);
}

}  // namespace
}  // namespace resourcetest

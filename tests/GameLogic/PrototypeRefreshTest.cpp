/*
 * Tests how prototype files are loaded and refreshed: includes are followed, records are found by
 * name and resource type names are turned into numbers. Each test writes small XML files into a
 * temporary folder, loads them into the fixture's prototype table, and looks at the records by
 * index and at the part of the log written since a mark.
 */
#include "GameObjectFixture.h"

#include "Core/file/FileServer.h"
#include "support/TempFolder.h"

#include <filesystem>

namespace gltest {
namespace {

using namespace ai;

// A resource table that knows a single name: "Tyre" is 7 and any other name gives -1, the same
// value a prototype without a resource type ends up with.
struct ResourceTypesFake : IResourceTypes {
    int GetResourceId(const char* name) override { return std::string(name) == "Tyre" ? 7 : -1; }
    CStr GetResourceName(int) override { return CStr(); }
    const ResourceType* GetResourceType(int) override { return nullptr; }
    void GetKindsOf(int, tkx::Vector<int32_t>& ids) override { ids.clear(); }
    int GetPartResourceId(const char*) override { return -1; }
    bool IsKindOf(int type, int ancestor) override { return type == ancestor; }
};

// The second pass reaches the first record of each name, through the same includes, and names
// the prototypes it does not know.
TEST_F(GameObjects, RefreshPassReachesLoadedPrototypesThroughIncludes)
{
    test::TempFolder folder;
    // The include is read where it stands, so the records are crate 0, barrel 1 and the second
    // crate 2. The repeated name raises the one assertion checked below, but its record is kept
    // all the same.
    folder.Write("Objects.xml", "<Prototypes><Item Class=\"Thing\" Name=\"crate\"/><Folder File=\"Sub\\More.xml\"/>"
                                "<Item Class=\"Thing\" Name=\"crate\"/></Prototypes>");
    folder.Write("Sub/More.xml", "<Prototypes><Item Class=\"Thing\" Name=\"barrel\"/></Prototypes>");
    prototypes.LoadFromFile((folder / "Objects.xml").c_str());
    ASSERT_EQ(prototypes.GetCount(), 3);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Critical error, see log\""});
    // A Folder without a File attribute only groups the items inside it. The include now uses a
    // forward slash, so both ways of writing the path are covered.
    folder.Write("Objects.xml", "<Prototypes><Folder><Item Name=\"crate\"/><Item Name=\"ghost\"/></Folder>"
                                "<Folder File=\"Sub/More.xml\"/></Prototypes>");
    const size_t mark = testlog::Mark();
    prototypes.Refresh((folder / "Objects.xml").c_str());
    EXPECT_NE(testlog::Since(mark).find("Error: prototype 'ghost' is not loaded"), std::string::npos);
    auto refreshes = [&](int id) { return static_cast<ThingPrototypeInfo*>(prototypes.GetPrototypeInfo(id))->refreshes; };
    EXPECT_EQ(refreshes(0), 1);
    EXPECT_EQ(refreshes(1), 1);
    // Refreshing looks records up by name and finds the first crate, so the repeated one at index
    // 2 is never reached.
    EXPECT_EQ(refreshes(2), 0);
}

// A data file named without a folder reads its includes from the top of the data files.
TEST_F(GameObjects, IncludesOfABareFileName)
{
    test::TempFolder folder;
    folder.Write("Objects.xml", "<Prototypes><Folder File=\"Sub\\More.xml\"/></Prototypes>");
    folder.Write("Sub/More.xml", "<Prototypes><Item Class=\"Thing\" Name=\"barrel\"/></Prototypes>");
    // The working directory belongs to the whole process, so it is remembered here and put back
    // before the result is checked.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder / "");
    tkx::FileServer* files = tkx::g_Kernel->GetFileServer();
    // The names are relative to the folder just entered, so the files can be added to the file
    // server only after the change of directory. They are removed again after the load, as the
    // server is shared through the kernel.
    for (const char* name : {"Objects.xml", "Sub/More.xml"})
        ASSERT_EQ(files->AddFile(name), 0) << name;
    prototypes.LoadFromFile("Objects.xml");
    for (const char* name : {"Objects.xml", "Sub/More.xml"})
        files->RemoveFile(name);
    std::filesystem::current_path(previous);
    // Objects.xml has no item of its own, so number 0 for barrel proves that the include was found
    // and read.
    EXPECT_EQ(prototypes.GetPrototypeId("barrel"), 0);
}

TEST_F(GameObjects, ResourceTypeNamesNeedTheResourceTable)
{
    test::TempFolder folder;
    folder.Write("Objects.xml", "<Prototypes><Item Class=\"Thing\" Name=\"tyre\" ResourceType=\"Tyre\"/>"
                                "<Item Class=\"Thing\" Name=\"junk\" ResourceType=\"Junk\"/>"
                                "<Item Class=\"Thing\" Name=\"plain\" ResourceType=\"\"/></Prototypes>");
    const std::string path = folder / "Objects.xml";
    struct Case {
        bool table;
        int tyre;
        bool tyreLogged;
    };
    ResourceTypesFake types;
    // Without a table even "Tyre" gives -1 and an error line; with the fake it gives 7 and no
    // line. The same file is loaded in both rounds and the count stays at 3, so a load replaces
    // the earlier records instead of adding to them.
    for (const Case& c : {Case{false, -1, true}, Case{true, 7, false}}) {
        GetObjServices().resourceTypes = c.table ? &types : nullptr;
        const size_t mark = testlog::Mark();
        prototypes.LoadFromFile(path.c_str());
        const std::string log = testlog::Since(mark);
        ASSERT_EQ(prototypes.GetCount(), 3) << c.table;
        EXPECT_EQ(prototypes.GetPrototypeInfo(0)->GetResourceType(), c.tyre) << c.table;
        EXPECT_EQ(prototypes.GetPrototypeInfo(1)->GetResourceType(), -1) << c.table;
        EXPECT_EQ(prototypes.GetPrototypeInfo(2)->GetResourceType(), -1) << c.table;
        EXPECT_EQ(log.find("Error: invalid ResourceType: 'Tyre' for prototype 'tyre'") != std::string::npos, c.tyreLogged)
            << c.table;
        EXPECT_NE(log.find("Error: invalid ResourceType: 'Junk' for prototype 'junk'"), std::string::npos) << c.table;
        // An empty ResourceType means none was asked for: the value is -1, as for an unknown name,
        // but nothing is logged.
        EXPECT_EQ(log.find("for prototype 'plain'"), std::string::npos) << c.table;
    }
}

}  // namespace
}  // namespace gltest

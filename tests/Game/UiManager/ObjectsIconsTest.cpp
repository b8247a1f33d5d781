// The icon table without a render device: which pair an id resolves to, the replacement of a
// repeated id, the variants, and the errors of an icon file.
#include "Game/UiMisc/ObjectsIcons.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace objectsiconstest {

// Plain numbers serve as texture handles, so a pair needs no loaded texture. The caller gets
// ownership and passes it on to AddIcon.
std::unique_ptr<ObjectsIcons::IconPair> Pair(int first, int second)
{
    auto pair = std::make_unique<ObjectsIcons::IconPair>();
    pair->textures[0] = first;
    pair->textures[1] = second;
    return pair;
}

TEST(ObjectsIconsTest, LevelIconsComeFirstUntilTheLevelIsCleared)
{
    ObjectsIcons icons(nullptr);
    // The last argument picks the set. A pair added with true outlives Clear(false), while one
    // added with false belongs to the level and shadows it. The same id may stand in both sets at
    // once.
    ASSERT_TRUE(icons.AddIcon(CStr("gun"), Pair(1, 2), true));
    ASSERT_TRUE(icons.AddIcon(CStr("gun"), Pair(5, 6), false));
    // An empty id and a null pair are both refused with false.
    EXPECT_FALSE(icons.AddIcon(CStr(""), Pair(7, 8), true));
    EXPECT_FALSE(icons.AddIcon(CStr("none"), nullptr, true));
    EXPECT_EQ(icons.GetIcon(CStr("gun"), 0), 5);
    EXPECT_EQ(icons.GetIcon(CStr("gun"), 1), 6);
    // Variants are 0 and 1; an index on either side gives -1, the same answer as an unknown id.
    EXPECT_EQ(icons.GetIcon(CStr("gun"), 2), -1);
    EXPECT_EQ(icons.GetIcon(CStr("gun"), -1), -1);
    EXPECT_EQ(icons.GetIcon(CStr("missing"), 0), -1);
    // Dropping the level's pair (5, 6) uncovers the pair (1, 2) beneath it. Clear(true) then
    // removes that one too.
    icons.Clear(false);
    EXPECT_EQ(icons.GetIcon(CStr("gun"), 0), 1);
    icons.Clear(true);
    EXPECT_EQ(icons.GetIcon(CStr("gun"), 0), -1);
}

TEST(ObjectsIconsTest, ARepeatedIdReplacesThePairWithOneWarning)
{
    ObjectsIcons icons(nullptr);
    test::LogCapture log;
    icons.AddIcon(CStr("gun"), Pair(1, 2), true);
    icons.AddIcon(CStr("gun"), Pair(3, 4), true);
    EXPECT_EQ(icons.GetIcon(CStr("gun"), 0), 3);
    // The warning is compared letter for letter, so a change to its wording has to be made here as
    // well.
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "ObjectsIcons::AddIcon warning - ico with id gun already exists and wiil be replaced"});
}

TEST(ObjectsIconsTest, IconFilesNeedTheirRootAndAnIdForEachItem)
{
    test::TempFolder folder;
    ObjectsIcons icons(nullptr);
    test::LogCapture log;
    // The item names a file for variant 1 alone, and the unknown element Other is passed over.
    // Neither makes the load fail.
    const std::string good = folder.Write("good.xml", R"(<icons><Item id="a" file1="b.dds"/><Other/></icons>)");
    EXPECT_TRUE(icons.Load(CStr(good.c_str()), true));
    EXPECT_EQ(icons.GetIcon(CStr("a"), 0), -1) << "no file for variant 0";
    const std::string noId = folder.Write("noid.xml", R"(<icons><Item file="a.dds"/><Item id="c"/></icons>)");
    EXPECT_FALSE(icons.Load(CStr(noId.c_str()), true));
    const std::string root = folder.Write("root.xml", "<pictures/>");
    EXPECT_FALSE(icons.Load(CStr(root.c_str()), true));
    const std::string missing = (folder.path() / "missing.xml").string();
    EXPECT_FALSE(icons.Load(CStr(missing.c_str()), true));
    // The good file adds no line. The first two lines come from the item without an id, its own
    // error and then the closing summary; the wrong root and the absent file add one line each.
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "ObjectsIcons::Load error - empty string id for icon",
                               "ObjectsIcons inited with errors",
                               "ObjectsIcons::LoadFromXml error - cannot find root node icons",
                               "Can't open file " + missing + " for read.",
                           }));
}

}  // namespace objectsiconstest

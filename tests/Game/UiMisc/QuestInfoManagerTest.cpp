// Quest descriptions: the level's own file in place of the global one, the first description of a
// name and the first entry of a level kept, descriptions of no quest, the coordinates a script
// moves and the saved state of the modified descriptions only.
#include "Game/UiMisc/QuestInfoManager.h"

#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiManager/UiEvents.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Quest.h"
#include "support/LogCapture.h"
#include "support/RepositoryFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace questinfotest {
namespace {

// Loads quest descriptions from fixture files and checks which file is used, which entries win,
// what the level events change and what a save holds. The quest manager is published globally
// before any load, because descriptions are matched with its quests by name and id. Many results
// show only in the log, so the tests count or look up exact log lines. A save holds only the
// modified descriptions and is read back over a manager that has already loaded the global file.
CStr Fixture(const std::string& name) { return test::RepositoryFile("tests/data/ui/quests/" + name).c_str(); }

class QuestInfos : public ::testing::Test {
protected:
    QuestInfos()
    {
        // The members are constructed before this body runs, so the log capture already records
        // whatever this load reports.
        EXPECT_TRUE(quests.LoadFromXmlFile(Fixture("quests.xml")));
        ai::g_QuestManager = &quests;
    }
    // Withdrawn before the members are destroyed, so the global does not outlive the quest manager
    // it points at.
    ~QuestInfos() override { ai::g_QuestManager = nullptr; }

    // Counts lines equal to the whole text; a line that merely contains it does not count.
    int Count(const std::string& text) const
    {
        const std::vector<std::string> lines = log.texts();
        return int(std::count(lines.begin(), lines.end(), text));
    }

    ai::QuestManager quests;
    test::LogCapture log;
    QuestInfoManager infos;
};

TEST_F(QuestInfos, TheLevelsOwnFileReplacesTheGlobalOne)
{
    const CStr global = Fixture("global.xml");
    // The message carries the path, which is how the test tells which of the two files was read.
    const std::string globalRead = std::string("Quest infos were loaded successfully from file ") + global.c_str();
    // A level file that parses but describes nothing still replaces the global one. Only a file
    // that is missing or cannot be parsed falls back.
    const struct {
        const char* local;
        bool globalUsed;
    } cases[] = {{"local_empty.xml", false}, {"missing.xml", true}, {"local_broken.xml", true}};
    for (const auto& c : cases) {
        // The log grows over all three loads, so each round compares the count before and after
        // its own.
        const int before = Count(globalRead);
        EXPECT_EQ(infos.Load(Fixture(c.local), global), 1);
        EXPECT_EQ(Count(globalRead) - before, c.globalUsed ? 1 : 0) << c.local;
        EXPECT_EQ(infos.GetQuestInfo("quest_main") != nullptr, c.globalUsed) << c.local;
        EXPECT_TRUE(infos.IsInited());
    }
    EXPECT_EQ(Count("QuestInfo manager was inited successfully"), 3);
    // One for the missing file and one for the broken one. Neither counts as an error, since the
    // global file loaded.
    EXPECT_EQ(Count("QuestInfos for local map was not loaded, using global QuestInfos"), 2);
    // LoadFromXml reads a single file without any fallback and returns the reason for a failure.
    // It does not log the manager's own result, so the next count goes from 3 to 4 through Load
    // alone.
    EXPECT_EQ(infos.LoadFromXml(Fixture("local_broken.xml")), QuestInfoManager::kParseError);
    EXPECT_EQ(infos.LoadFromXml(Fixture("missing.xml")), QuestInfoManager::kCannotOpen);
    infos.Load(Fixture("missing.xml"), Fixture("missing.xml"));
    EXPECT_EQ(Count("QuestInfo manager was inited successfully"), 4) << "nothing to read is no error";
    // A broken global file is an error, unlike a missing one, as nothing is left to fall back to.
    infos.Load(Fixture("missing.xml"), Fixture("local_broken.xml"));
    EXPECT_EQ(Count("QuestInfo manager was inited with errors"), 1);
}

TEST_F(QuestInfos, TheFirstOfANameAndOfALevelStay)
{
    // An empty level path leads to the global file, like a missing one.
    infos.Load(CStr(), Fixture("global.xml"));
    QuestInfo* main = infos.GetQuestInfo("quest_main");
    QuestInfo* side = infos.GetQuestInfo("quest_side");
    ASSERT_TRUE(main && side);
    EXPECT_EQ(main->GetFullDiz(), "first");
    EXPECT_EQ(Count("QuestInfo::LoadCoordinatesFromXml warning - coordinate info for map demo were specified multiple "
                    "times. All infos except the first would be ignored."),
              1);
    EXPECT_EQ(Count("QuestInfo::AuxLevelInfo::LoadFromXml error - empty map name"), 1);
    ASSERT_NE(side->GetCoordinate("demo"), nullptr);
    EXPECT_EQ(side->GetCoordinate("demo")->x, 1.0f);
    EXPECT_TRUE(main->IsMain());
    EXPECT_FALSE(side->IsMain());
    EXPECT_TRUE(side->IsHarvesting());
    // The stale entry shows that the list is replaced, not appended to.
    std::vector<CStr> levels {"stale"};
    side->GetLevelNames(levels);
    EXPECT_EQ(levels, (std::vector<CStr> {"demo", "other"}));
    // A level may be listed without coordinates; the pointer is then null, so callers must check
    // it.
    EXPECT_EQ(main->GetCoordinate("demo2"), nullptr) << "the level alone has no point";

    ASSERT_NE(infos.GetQuestInfo("no_such_quest"), nullptr) << "a description of no quest loads";
    EXPECT_EQ(log.LetterOf("Quest 'no_such_quest' doesn't exist, but is described in if/diz/questinfoglobal.xml!"), 'E');
    EXPECT_EQ(log.LetterOf("Error loading a QuestInfo - empty quest name"), 'E');
    // The lookup by id already works here, although the description's own id is still -1 until the
    // level starts.
    EXPECT_EQ(infos.GetQuestInfoByQuestId(quests.GetQuestId("quest_side")), side);
    EXPECT_EQ(infos.GetQuestInfoByQuestId(-1), nullptr);
    EXPECT_EQ(side->GetQuestId(), -1) << "resolved at the level start";
    infos.OnInterfaceEvent(UIE_LEVEL_STARTED, {});
    EXPECT_EQ(side->GetQuestId(), quests.GetQuestId("quest_side"));
    EXPECT_EQ(infos.GetDynamicQuestInfo(-1), nullptr);
    // Leaving the level drops the descriptions. The pointers main and side were taken before this
    // and are not used after it.
    infos.OnInterfaceEvent(UIE_LEVEL_LEFT, {});
    EXPECT_EQ(infos.GetQuestInfo("quest_side"), nullptr);
    EXPECT_FALSE(infos.IsInited());
}

TEST_F(QuestInfos, OnlyTheModifiedDescriptionsAreSaved)
{
    infos.Load(CStr(), Fixture("global.xml"));
    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> node(file->CreateNode(tkx::cmn::XML_ELEMENT, "QuestInfoManager"));
    // A target object on another level is where it was last seen: nowhere yet.
    const CVector* far = infos.GetQuestInfo("quest_side")->GetCoordinate("other");
    ASSERT_NE(far, nullptr);
    // The entry exists with a zero vector, which differs from the null of a level without a point.
    EXPECT_EQ(far->Length(), 0.0f);

    // Both calls are refused with a log line. They must not mark anything as modified, which the
    // empty save below confirms.
    infos.SetCoordinateForQuest("quest_main", "unlisted", CVector(9, 9, 9));
    EXPECT_EQ(log.LetterOf("Error: no data for level 'unlisted' exists for quest 'quest_main'"), 'E');
    infos.SetCoordinateForQuest("nobody", "demo", CVector(9, 9, 9));
    EXPECT_EQ(log.LetterOf("Error: no quest exists with name 'nobody'"), 'E');
    ASSERT_TRUE(infos.WriteToXml(file.get(), node.get()));
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    EXPECT_FALSE(node->FirstChild(child.get())) << "nothing modified";

    // The level demo2 is listed for this quest but has no point yet; setting one is allowed and
    // marks the description as modified.
    infos.SetCoordinateForQuest("quest_main", "demo2", CVector(7, 8, 9));
    // The same node can be used again because the first write added nothing to it.
    ASSERT_TRUE(infos.WriteToXml(file.get(), node.get()));
    // Flattens the saved tree into one list: a line for each quest followed by its maps, with a
    // dash where a map has no coordinate.
    std::vector<std::string> saved;
    ai::ForEachChildElement(file.get(), node.get(), "QuestInfo", [&](tkx::cmn::XmlNode* info) {
        saved.push_back(std::string("quest ") + info->GetAttribute("questName"));
        ai::ForEachChildElement(file.get(), info, "Map", [&](tkx::cmn::XmlNode* map) {
            const char* coordinate = map->GetAttribute("coordinate");
            saved.push_back(std::string(map->GetAttribute("name")) + " " + (coordinate ? coordinate : "-"));
        });
    });
    // Only demo2 was moved, yet demo is saved too: a modified description is written with all its
    // levels.
    EXPECT_EQ(saved, (std::vector<std::string> {"quest quest_main", "demo 1.000 2.000 3.000", "demo2 7.000 8.000 9.000"}));

    QuestInfoManager loaded;
    // The save is matched by name with descriptions already loaded, so the global file has to come
    // first.
    loaded.Load(CStr(), Fixture("global.xml"));
    ref_ptr<tkx::cmn::XmlNode> stranger = ai::NewElement(file.get(), "QuestInfo");
    stranger->SetAttribute("questName", "stranger");
    node->AppendChild(stranger.get());
    // The unknown name makes the result false, but quest_main, which stands before it, is restored
    // all the same.
    EXPECT_FALSE(loaded.ReadFromXml(file.get(), node.get())) << "an unknown name in the save";
    EXPECT_EQ(log.LetterOf("Error: invalid quest info name: 'stranger' in save file"), 'E');
    QuestInfo* main = loaded.GetQuestInfo("quest_main");
    ASSERT_NE(main->GetCoordinate("demo2"), nullptr);
    EXPECT_EQ(main->GetCoordinate("demo2")->z, 9.0f);
    // A restored description counts as modified, so the next save will hold it again.
    EXPECT_TRUE(main->IsModified());
    EXPECT_FALSE(loaded.GetQuestInfo("quest_side")->IsModified());
}

}  // namespace
}  // namespace questinfotest

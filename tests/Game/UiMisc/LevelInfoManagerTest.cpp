// The level information manager: the descriptions and checkpoints it reads, the level sizes
// from the level files, known and visited levels with their event, and its part of a saved
// game, read back with the checks a handed-over file needs.
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Game/UiManager/UiEvents.h"
#include "LevelInfoFixture.h"
#include "support/CVarOverride.h"

namespace levelinfotest {

namespace {

// Copies the names into std::string, so that a whole list compares with literals in one EXPECT_EQ
// and prints readably on failure.
std::vector<std::string> Names(const std::vector<CStr>& names)
{
    std::vector<std::string> out;
    for (const CStr& name : names)
        out.emplace_back(name.c_str());
    return out;
}

// Exact comparison without a tolerance: the vectors compared here hold small whole numbers, which
// a float represents exactly.
bool Same(const CVector& a, const CVector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }


}  // namespace

TEST_F(LevelInfoTest, DescriptionsKeepTheirDefaultsAndRejectMissingNames)
{
    const std::string demo = LevelFile("demo", 4);
    // Two of the four elements must be turned away: "nofile" has no file and the third has no
    // name. The other two may share one level file. "demo" carries unreadable flags and a north of
    // two numbers, while "plain" carries readable flags and no north, so defaults and parsed
    // values can be told apart.
    WriteInfos("a.xml", Description("demo", demo,
                                    "multiplayer=\"maybe\" gamelevel=\"perhaps\" north=\"1 2\" "
                                    "splashes=\"a.tga, b.tga\" fullName=\"Demo valley\"") +
                            "<LevelInfo name=\"nofile\" />" + "<LevelInfo file=\"" + demo + "\" />" +
                            Description("plain", demo, "multiplayer=\"yes\" gamelevel=\"no\""));
    // Make reads the folder inside Init, so the capture has to exist before it to hold the two
    // rejections. Init still reports success: a rejected element costs only itself.
    test::LogCapture log;
    Make();
    EXPECT_TRUE(initResult);
    EXPECT_TRUE(Logged(log, "Error loading a LevelInfo - empty file name"));
    EXPECT_TRUE(Logged(log, "Error loading a LevelInfo - empty level name"));
    const LevelInfo* info = levels->GetLevelInfo("demo");
    ASSERT_NE(info, nullptr);
    // Neither "maybe" nor "perhaps" reads as a boolean, so the defaults stay: false for
    // multiplayer, true for gamelevel. "plain" expects the opposite of both, which proves that its
    // words are read.
    EXPECT_FALSE(info->multiplayer);
    EXPECT_TRUE(info->gamelevel);
    // A component missing from the text becomes 0. Without the attribute the whole default (0, 0,
    // -1) applies, as "plain" shows below.
    EXPECT_TRUE(Same(info->north, CVector(1, 2, 0)));
    ASSERT_EQ(info->splashes.size(), 2u);
    EXPECT_STREQ(info->splashes[1].c_str(), "b.tga");
    EXPECT_STREQ(info->fullName.c_str(), "Demo valley");
    EXPECT_EQ(levels->GetLevelInfo("nofile"), nullptr);
    const LevelInfo* plain = levels->GetLevelInfo("plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->multiplayer);
    EXPECT_FALSE(plain->gamelevel);
    EXPECT_TRUE(Same(plain->north, CVector(0, 0, -1)));
    // The file gives the size in blocks of 128, the manager answers in units: 4 x 128 = 512.
    EXPECT_EQ(levels->GetLevelSize("demo"), 512.0f);
}

TEST_F(LevelInfoTest, CheckpointsWithOneIdAreBothKeptAndTheFirstIsFound)
{
    Make(R"(<CheckpointInfoResource>
        <CheckpointInfo id="bridge" levelName="demo" fullName="First" />
        <CheckpointInfo id="bridge" levelName="demo2" fullName="Second" />
        <CheckpointInfo id="nolevel" />
    </CheckpointInfoResource>)");
    // Three elements leave two entries: sharing an id removes nothing, lacking a level name does.
    // The lookup by id then returns the earlier element of the file.
    EXPECT_EQ(levels->GetCheckpointInfos().size(), 2u);
    const CheckpointInfo* found = levels->GetCheckpointInfo("bridge");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->fullName.c_str(), "First");
    EXPECT_EQ(levels->GetCheckpointInfo("nolevel"), nullptr);
}

TEST_F(LevelInfoTest, ALevelFileOfAnotherNameGivesItsSizeToThatName)
{
    // The file calls itself "elsewhere", and the size is filed under that name: 64 x 128 = 8192.
    // The description's own name "demo" gets no size and answers 0, which also denies it a
    // visibility map.
    const std::string other = LevelFile("elsewhere", 64);
    WriteInfos("a.xml", Description("demo", other));
    Make();
    EXPECT_EQ(levels->GetLevelSize("demo"), 0.0f);
    EXPECT_EQ(levels->GetLevelSize("elsewhere"), 8192.0f);
    EXPECT_EQ(levels->GetVisibilityMap("demo"), nullptr) << "a level without size has no map";
}

TEST_F(LevelInfoTest, MusicBlocksAreCheckedOnlyWithMusicOn)
{
    const std::string demo = LevelFile("demo", 4);
    WriteInfos("a.xml", Description("demo", demo, "musicBlocks=\"dust iron\""));
    const std::string unknown = "Error: invalid music block name: 'dust' for level info 'demo'";
    {
        // The block ends this override and its capture before the second pair begins, so the two
        // settings do not overlap and the message cannot come from the first run.
        test::CVarOverride music(CVAR(mus_Enable), "no");
        test::LogCapture log;
        Make();
        EXPECT_FALSE(Logged(log, unknown));
    }
    test::CVarOverride music(CVAR(mus_Enable), "yes");
    test::LogCapture log;
    // A second Make builds a new manager and reads the same folder again, this time with the check
    // active.
    Make();
    EXPECT_TRUE(Logged(log, unknown)) << "no block music runs here";
    tkx::Vector<CStr> blocks;
    ASSERT_TRUE(levels->FindLevelMusicBlocks("demo", blocks));
    EXPECT_EQ(blocks.size(), 2u) << "the unknown block stays";
}

TEST_F(LevelInfoTest, AnEmptyFolderDescribesNothing)
{
    // Make creates the info folder before Init, so this is an existing folder without files, and
    // reading it counts as success.
    Make();
    EXPECT_TRUE(initResult);
    test::LogCapture log;
    EXPECT_FALSE(levels->AddKnownLevel("demo"));
    EXPECT_TRUE(Logged(log, "LevelInfoManager::AddKnownLevel error - level with name 'demo' does not exist"));
}

TEST_F(LevelInfoTest, IdsFollowTheSortedListingAndTheLowerIdWins)
{
    const std::string demo = LevelFile("demo", 4);
    // Written in the reverse of the name order, so a listing in order of writing would fail the
    // test.
    WriteInfos("b.xml", Description("twice", demo, "fullName=\"second\""));
    WriteInfos("a.xml", Description("first", demo) + Description("twice", demo, "fullName=\"first\""));
    // A folder whose name ends like a description file: it must neither add a level nor make Init
    // fail.
    std::filesystem::create_directories(folder.path() / "info" / "sub.xml");
    Make();
    EXPECT_TRUE(initResult);
    std::vector<CStr> names;
    levels->GetLevelNames(names, false, false);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"first", "twice", "twice"}));
    // Ids count from 1 through the sorted files: "first" is 1, the "twice" of a.xml is 2 and the
    // one of b.xml is 3. Both duplicates stay in the listing, but a lookup by name stops at the
    // lower id.
    EXPECT_EQ(levels->GetLevelId("twice"), 2);
    EXPECT_STREQ(levels->GetLevelInfo("twice")->fullName.c_str(), "first");
}

TEST_F(LevelInfoTest, KnownLevelsPostTheirEventOnceAndCompareExactly)
{
    const std::string demo = LevelFile("demo", 4);
    WriteInfos("a.xml", Description("demo", demo) + Description("arena", demo, "multiplayer=\"1\""));
    Make();
    EXPECT_TRUE(levels->AddKnownLevel("demo"));
    // Adding a known level again still returns true, so the result means "is known", not "was
    // new". Only the posted event tells the two apart, and it is counted before another level is
    // added.
    EXPECT_TRUE(levels->AddKnownLevel("demo"));
    EXPECT_EQ(Posted(LevelInfoManager::kLevelKnownMessage), 1u);
    EXPECT_FALSE(levels->AddKnownLevel("Demo"));
    EXPECT_TRUE(levels->AddKnownLevel("arena"));
    std::vector<CStr> known;
    // With true the list leaves out the multiplayer level "arena", although it is known, as the
    // last check confirms.
    levels->GetKnownLevels(known, true);
    EXPECT_EQ(Names(known), std::vector<std::string>{"demo"});
    EXPECT_TRUE(levels->IsLevelKnown("arena"));
}

TEST_F(LevelInfoTest, ASavedGameComesBackAndBadPartsAreSkipped)
{
    const std::string demo = LevelFile("demo", 4);
    WriteInfos("a.xml", Description("demo", demo) + Description("demo2", demo));
    Make();
    levels->level = "demo";
    levels->vehicle = CVector(200, 5, 64);
    // The start of the level makes its map and marks it known and visited: the saved lists below
    // name "demo" though the test adds only "demo2". The frame event then reveals the map around
    // the vehicle, so the level has to start first.
    levels->OnInterfaceEvent(UIE_LEVEL_STARTED, {});
    levels->OnInterfaceEvent(UIE_FRAME, {});
    levels->AddKnownLevel("demo2");
    auto town = std::make_unique<ObjectInfo>();
    town->m_name = "Dust";
    town->m_levelName = "demo";
    town->m_position = CVector(1, 2, 3);
    ASSERT_TRUE(levels->AddObjectInfo(town));

    ref_ptr<tkx::cmn::XmlFile> file(tkx::g_Kernel->CreateXmlFile());
    ref_ptr<tkx::cmn::XmlNode> node(file->CreateNode(tkx::cmn::XML_ELEMENT, "LevelInfoManager"));
    ASSERT_TRUE(levels->WriteToXml(file.get(), node.get()));
    EXPECT_STREQ(node->GetAttribute("KnownLevels"), "demo demo2");
    EXPECT_STREQ(node->GetAttribute("VisitedLevels"), "demo");
    // Emptied first, so that what is found afterwards must come from the node. The level
    // descriptions survive, since the read accepts the saved names without another Init.
    levels->Clear();
    EXPECT_FALSE(levels->IsLevelVisited("demo"));
    ASSERT_TRUE(levels->ReadFromXml(file.get(), node.get()));
    EXPECT_TRUE(levels->IsLevelKnown("demo2"));
    EXPECT_TRUE(levels->IsLevelVisited("demo"));
    const VisibilityMap* map = levels->FindVisibilityMap("demo");
    ASSERT_NE(map, nullptr);
    // One revealed and one hidden cell are checked, because a map wholly of one state would
    // otherwise pass.
    EXPECT_EQ(map->GetCellState(1), VisibilityMap::kRevealed);
    EXPECT_EQ(map->GetCellState(0), VisibilityMap::kHidden);
    const ObjectInfo* record = levels->GetObjectInfo("demo", "Dust");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(Same(record->m_position, CVector(1, 2, 3)));
    EXPECT_EQ(record->m_objectId, -1) << "a loaded record stays unbound";

    // A vanished level is skipped, the rest read.
    node->SetAttribute("KnownLevels", "gone demo2");
    test::LogCapture log;
    // False means that some part was skipped, not that nothing was loaded: "demo2" follows the bad
    // name and is still read.
    EXPECT_FALSE(levels->ReadFromXml(file.get(), node.get()));
    EXPECT_TRUE(levels->IsLevelKnown("demo2"));
    EXPECT_TRUE(Logged(log, "LevelInfoManager::AddKnownLevel error - level with name 'gone' does not exist"));

    // Without maps: a warning, and the map is made again at the next level start.
    ref_ptr<tkx::cmn::XmlNode> bare(file->CreateNode(tkx::cmn::XML_ELEMENT, "LevelInfoManager"));
    bare->SetAttribute("KnownLevels", "demo");
    EXPECT_FALSE(levels->ReadFromXml(file.get(), bare.get()));
    EXPECT_TRUE(Logged(log, "LevelInfoManager::LoadFromXml warning - cannot find any visibility maps"));
    // The map of the earlier read is gone: a read replaces the maps, it does not add to those
    // present.
    EXPECT_EQ(levels->FindVisibilityMap("demo"), nullptr);
    levels->OnInterfaceEvent(UIE_LEVEL_STARTED, {});
    EXPECT_NE(levels->FindVisibilityMap("demo"), nullptr);
}

TEST_F(LevelInfoTest, ARecordOfTheSameNameIsRefused)
{
    // No level is described here, yet the first record for "demo" is accepted: records are not
    // checked against the descriptions.
    Make();
    for (int round = 0; round < 2; ++round) {
        auto record = std::make_unique<ObjectInfo>();
        record->m_name = "Dust";
        record->m_levelName = "demo";
        EXPECT_EQ(levels->AddObjectInfo(record), round == 0);
        // The pointer is passed by reference and emptied only on success. A refused record stays
        // with the caller.
        EXPECT_EQ(record == nullptr, round == 0) << "the table takes only the record it files";
    }
    auto nameless = std::make_unique<ObjectInfo>();
    nameless->m_levelName = "demo";
    EXPECT_FALSE(levels->AddObjectInfo(nameless));
}

}  // namespace levelinfotest

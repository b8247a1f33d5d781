/*
 * Tests how the server side of a level starts, loads and ends, by driving the fixture's logic
 * object and comparing what reaches the log, the object container and the fixture's counters. The
 * usual path is to prepare the level's files, start the level, open a log capture and then load. A
 * load can be a new map, a saved game or a temporary map kept from an earlier visit. The object
 * container, the counters and the class registrations are shared state, so a test that loads twice
 * ends the level in between.
 */
#include "Core/xml/XmlRead.h"
#include "Engine/scene/nodes/SgNode.h"
#include "GameLogic/DataForRenderCollector.h"
#include "GameLogic/Map.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjectsInOrder.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/PathRequest.h"
#include "GameLogic/Quest.h"
#include "LevelLoadFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace levelloadtest {

using Lines = std::vector<std::string>;

// The lines of the load itself and of the stand-ins' calls, without those of the files that
// the real readers report.
Lines LoadLines(const test::LogCapture& log)
{
    Lines lines;
    for (const std::string& text : log.texts())
        for (const char* prefix : {"AI:", "\tAI:", "\t\t", "call: ", "No local quests"})
            if (text.rfind(prefix, 0) == 0) {
                // A search with start position 0 matches at the beginning of the text only, so a
                // line that merely contains "AI:" further in is not taken. The order of the log is
                // kept, which the comparisons below rely on.
                lines.push_back(text);
                break;
            }
    return lines;
}

Lines Without(Lines lines, const Lines& gone)
{
    // Removes every line equal to one in the list, wherever it stands. A line to be removed that
    // does not occur is no error, so a misspelt entry shows up only as a mismatch in the
    // comparison.
    for (const std::string& line : gone)
        lines.erase(std::remove(lines.begin(), lines.end(), line), lines.end());
    return lines;
}

// The full sequence of a first load, in order and compared as a whole: a step that is added,
// dropped or moved in the loader has to be changed here too. The other kinds of load are described
// by what they lack from this list.
const Lines kNewMap = {
    "AI: Loading Server...",
    "\tAI: Loading Relationship",
    "call: Relationship.Load Relationship.xml",
    "call: Relationship.LoadDefaults Relationship.xml",
    "\tAI: Loading SoilProps",
    "\tAI: Loading ExternalPaths",
    "call: ExternalPaths.Load external_paths.xml",
    "\tAI: Caching bot paths",
    "call: BotPathCache.Build ExternalPaths",
    "\tAI: Loading PlayerPassMap",
    "call: PlayerPassMap.Load player_passmap.bin",
    "\tAI: Loading Quests",
    "\tAI: Loading GameObjects",
    "\tAI: Initializing VehicleGeneratorInfoCache",
    "\tAI: Refreshing GameObjects",
    "\tAI: Loading QuestStates",
    "call: QuestStateManager.Load QuestStates.xml",
    "\tAI: QuestStates loaded",
    "\tAI: Loading DynamicScene",
    "\t\t Scene loading begin",
    "call: SkinManager.LoadXml none",
    "\t\t Scene loading end",
    "call: Profile.LoadGameObjects canyon",
    "\tAI: DynamicScene loaded",
    "\tAI: Loading Triggers",
    "\tAI: Triggers loaded",
    "\tAI: Loading Object Names",
    "\tAI: Initing Player",
    "\t\tBefore first Update",
    "\t\tAfter first Update",
    "AI: Finished Loading Server",
};

// What a load with the game data already loaded leaves out.
const Lines kGameData = {
    "\tAI: Loading Relationship",
    "call: Relationship.Load Relationship.xml",
    "call: Relationship.LoadDefaults Relationship.xml",
    "\tAI: Loading Quests",
    "\tAI: Loading GameObjects",
    "\tAI: Initializing VehicleGeneratorInfoCache",
    "call: Profile.LoadGameObjects canyon",
};

// Base of the tests here. It leaves a scene with one crate on disk but starts nothing, so a test
// can still change files, level settings or scripts before it calls Start.
class ServerLoad : public levelloadfixture::LevelLoad {
protected:
    ServerLoad()
    {
        DefineInitPlayer("");
        WriteScene("<Object Prototype=\"thing\" Name=\"crate\"/>");
    }
    void Start()
    {
        logic->StartLevel(world.get());
        // Zeroed after the level start so that the count covers just the updates made by the load
        // that follows.
        levelloadfixture::Updates() = 0;
    }
    // The level's own live-world file as a saved game's element.
    void LoadSavedGame(bool noProgress = false)
    {
        // The assertions in this helper return from the helper alone. If the file or its element
        // is not found, no load takes place and the calling test goes on to fail in its own
        // checks.
        CStr error;
        ref_ptr<tkx::cmn::XmlFile> document(tkx::cmn::ReadXmlFile((folder / "DynamicScene.xml").c_str(), &error));
        ASSERT_TRUE(document);
        ref_ptr<tkx::cmn::XmlNode> scene(document->CreateNode(tkx::cmn::XML_EMPTY));
        ASSERT_TRUE(document->FirstChild(scene.get(), "DynamicScene"));
        // The numbers 2 and 55 bound the loading bar: with progress on, the values reported begin
        // with 7 and end with 55.
        logic->LoadServer(document.get(), scene.get(), true, ai::SAVE_MODE_SAVED_GAME, noProgress, 2, 55);
    }
    int CountOf(const char* name) const
    {
        int count = 0;
        for (ai::Obj* obj : ai::ObjectsOf<ai::Obj>())
            count += obj->GetName() == name;
        return count;
    }
};

TEST_F(ServerLoad, EachKindOfLoadLogsItsStepsInTheFixedOrder)
{
    // Each case names the lines missing from the full list and the updates each object gets while
    // the level warms up. A saved game gets none, so its expected total is 2 * 0 = 0, against 2 *
    // 3 = 6 for a map.
    const struct {
        const char* name;
        bool gameDataLoaded;
        bool savedGame;
        Lines gone;
        int warmUpUpdates;
    } cases[] = {
        {"new map", false, false, {}, 3},
        {"later map", true, false, kGameData, 3},
        {"saved game", true, true, [] {
             Lines gone = kGameData;
             gone.insert(gone.end(), {"\t\t Scene loading begin", "\t\t Scene loading end"});
             return gone;
         }(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Loaded before the capture opens, so that what this preparation logs does not mix with
        // the lines of the load under test.
        if (c.gameDataLoaded)
            LoadPrototypes();
        test::LogCapture log;
        if (c.savedGame)
            LoadSavedGame();
        else
            logic->LoadServer(nullptr, nullptr, c.gameDataLoaded, ai::SAVE_MODE_LEVEL, false, 2, 55);
        EXPECT_EQ(Without(kNewMap, c.gone), LoadLines(log));
        // The player and the crate, three updates each.
        EXPECT_EQ(2 * c.warmUpUpdates, levelloadfixture::Updates());
        EXPECT_NE(nullptr, Named("crate"));
        // The mode is back at the level's even after a saved game was loaded, so later saves and
        // loads are not taken for a saved game's.
        EXPECT_EQ(ai::SAVE_MODE_LEVEL, ai::theObjects->GetSaveMode());
        logic->EndLevel();
        ai::theObjects->Clear(true);
        // The first case loads the prototypes itself and the others load them by hand, so they are
        // cleared for each case to begin without them.
        prototypes.Clear();
    }
}

TEST_F(ServerLoad, TheLoadingScreenMovesThroughItsRangeOnlyWhenAsked)
{
    Start();
    LoadPrototypes();
    LoadSavedGame();
    const std::vector<int>& progress = levelloadfixture::Progress();
    // The next two checks read two values from the front and four from the back. With fewer than
    // six the iterators would overlap or leave the vector.
    ASSERT_GE(progress.size(), 6u);
    EXPECT_EQ((std::vector<int>{7, 12}), std::vector<int>(progress.begin(), progress.begin() + 2));
    EXPECT_EQ((std::vector<int>{39, 39, 49, 55}), std::vector<int>(progress.end() - 4, progress.end()));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.size(), 6u) << "the refresh pass moves the bar";

    logic->EndLevel();
    ai::theObjects->Clear(true);
    // The list is shared between loads and would still hold the first load's values. The
    // prototypes stay in place, which is why they are not loaded again.
    levelloadfixture::Progress().clear();
    Start();
    LoadSavedGame(true);
    EXPECT_TRUE(levelloadfixture::Progress().empty());
}

TEST_F(ServerLoad, MissingLocalQuestsFallBackToTheGlobalOnes)
{
    // Has to happen before the load, which then finds no local quest file and takes the quest
    // named "global" as its only one, with id 0.
    std::filesystem::remove(folder / "localQuests.xml");
    Start();
    test::LogCapture log;
    logic->LoadServer(nullptr, nullptr, false, ai::SAVE_MODE_LEVEL, true, 15, 100);
    const Lines lines = LoadLines(log);
    const Lines expected = {"\tAI: Loading Quests", "No local quests was found. Using global ones",
                            "\tAI: Loading GameObjects"};
    // The search wants the three lines next to each other among the filtered ones, so the fallback
    // is reported between the quest step and the object step.
    EXPECT_NE(lines.end(), std::search(lines.begin(), lines.end(), expected.begin(), expected.end()));
    ASSERT_NE(ai::g_QuestManager, nullptr);
    EXPECT_EQ(ai::g_QuestManager->GetQuestCount(), 1);
    EXPECT_EQ(ai::g_QuestManager->GetQuestId(CStr("global")), 0);
}

TEST_F(ServerLoad, AnErrorOfInitPlayerIsLoggedAndTheLoadGoesOn)
{
    DefineInitPlayer("error('no vehicle')");
    Start();
    test::LogCapture log;
    logic->LoadServer(nullptr, nullptr, false, ai::SAVE_MODE_LEVEL, true, 15, 100);
    const Lines texts = log.texts();
    const auto initing = std::find(texts.begin(), texts.end(), "\tAI: Initing Player");
    ASSERT_NE(texts.end(), initing);
    // Searching on from the step's own line proves that the error came after the step began. That
    // same line passes the filter too, so the filtered list below cannot be empty when its last
    // line is read.
    EXPECT_NE(texts.end(), std::find_if(initing, texts.end(), [](const std::string& text) {
                  return text.rfind("(InitPlayer", 0) == 0;
              }));
    EXPECT_EQ("AI: Finished Loading Server", LoadLines(log).back());
}

TEST_F(ServerLoad, TheLevelStartMakesTheLevelObjectsAndKeepsTheFirstDescriptor)
{
    // Opened before the start, unlike in the load tests, because the map calls are made by the
    // start itself.
    test::LogCapture log;
    Start();
    EXPECT_EQ((Lines{"call: Map.SetUp 16 16 512 512", "call: Map.Reset", "call: Map.MakeCurrent",
                     "call: Map.Load passmap.raw"}),
              LoadLines(log));
    EXPECT_NE(nullptr, ai::theProcessManager);
    EXPECT_NE(nullptr, logic->GetNavigationMap());

    Level other;
    logic->SetLevelInfo(&other);
    // The second descriptor is refused with an error line and the first stays in force until the
    // level ends.
    EXPECT_EQ(&world.level(), logic->GetLevelInfo());
    const Lines texts = log.texts();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Error: attempt to assign level info twice"));

    logic->EndLevel();
    EXPECT_EQ(nullptr, ai::theProcessManager);
    EXPECT_EQ(nullptr, logic->GetNavigationMap());
    EXPECT_EQ(nullptr, logic->GetLevelInfo());
}

TEST_F(ServerLoad, TheLevelEndDropsTheRenderRequestsOfItsNodes)
{
    Start();
    // A node of the level's tree that nobody counts: it goes with the tree once the level ends.
    auto* particles = new SgNode;
    auto* owner = new SgNode;
    owner->AddChild(particles);
    // The reference is used after the level has ended, so the collector has to outlive the level;
    // only its requests go.
    ai::DataForRenderCollector& collector = *logic->GetRenderCollector();
    collector.AddNodeParamRequest(ai::DataForRenderCollector::kMoveParticles, owner, tkx::Vector<CVector>{CVector()});
    collector.AddPlayerDeadRequest(1, 2, 3);
    logic->EndLevel();
    EXPECT_EQ(0u, collector.GetCount());
    delete owner;
    // Both nodes are deleted by now. A request left in the queue would make this flush reach for a
    // deleted node.
    collector.Flush();
}

// The level start with the game's navigation map in place of the stand-in.
class NavigationMapStart : public ServerLoad {
protected:
    NavigationMapStart()
    {
        tkx::g_Kernel->UnregisterClass(&levelloadfixture::FakeNavigationMap::s_class);
        tkx::g_Kernel->RegisterClass(ai::Map::StaticClass());
    }
    ~NavigationMapStart() override
    {
        // The level ends first so that its map is gone before the map's class is unregistered. A
        // test may have ended the level already, so ending it twice has to be harmless.
        logic->EndLevel();
        tkx::g_Kernel->UnregisterClass(ai::Map::StaticClass());
        tkx::g_Kernel->RegisterClass(&levelloadfixture::FakeNavigationMap::s_class);
    }
};

TEST_F(NavigationMapStart, TheLevelsPassMapBecomesTheCurrentMapUntilTheLevelEnds)
{
    std::vector<uint8_t> grid(32 * 32, 0);
    // Cells lie row by row: index 3 * 32 + 5 = 101 is column 5 of row 3. With the axes swapped,
    // the lookup below would read index 163 and find 0.
    grid[3 * 32 + 5] = 160;
    folder.Write("passmap.raw", grid);
    Start();
    ASSERT_NE(nullptr, ai::g_CurrentMap);
    EXPECT_EQ(ai::g_CurrentMap, dynamic_cast<ai::Map*>(logic->GetNavigationMap()));
    EXPECT_EQ(32, ai::g_CurrentMap->GetWidth());
    EXPECT_EQ(32, ai::g_CurrentMap->GetHeight());
    EXPECT_EQ(160, ai::g_CurrentMap->GetCell(5, 3));
    logic->EndLevel();
    EXPECT_EQ(nullptr, ai::g_CurrentMap);
}

TEST_F(NavigationMapStart, ACellSizeThatIsNotPositiveLeavesAMapWithoutAGrid)
{
    for (const int cellSize : {0, -16}) {
        SCOPED_TRACE(cellSize);
        // Set before Start, which reads it when it builds the map. Both zero and a negative size
        // have to be refused.
        world.level().m_passMapCellSize = cellSize;
        test::LogCapture log;
        Start();
        const Lines texts = log.texts();
        EXPECT_NE(texts.end(), std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
                      return text.rfind("Error: navigation map not created", 0) == 0;
                  }));
        ASSERT_NE(nullptr, ai::g_CurrentMap);
        EXPECT_FALSE(ai::g_CurrentMap->HasGrid());
        // Without a grid a position still gives an answer, 255, and a path search ends as not
        // found instead of reading cells.
        EXPECT_EQ(255, ai::g_CurrentMap->GetCellAtPos(100.0f, 100.0f));
        ai::PathRequest request;
        request.StartSearch(ai::g_CurrentMap, {8, 8}, {100, 100}, 10.0f, 250);
        EXPECT_EQ(ai::PATH_NOT_FOUND, request.GetResult());
        logic->EndLevel();
    }
}

void DiscardGoods(ai::Obj* workshop)
{
    // Writes the call into the log, where the save test looks for it as "call: Workshop.Discard
    // Garage".
    levelloadfixture::Call(std::string("Workshop.Discard ") + workshop->GetName().c_str());
}

// Starts with a level already loaded, holding a crate, a barricade, a workshop and two triggers.
// The service, the files and the trigger file's name are set before Start and the load, which use
// them.
class TemporaryMap : public ServerLoad {
protected:
    TemporaryMap()
    {
        ai::GetLevelServices().discardWorkshopGoods = &DiscardGoods;
        WriteScene("<Object Prototype=\"thing\" Name=\"crate\"/><Object Prototype=\"barricade\" Name=\"Gate\"/>"
                   "<Object Prototype=\"workshop\" Name=\"Garage\"/>");
        folder.Write("triggers.xml", "<triggers><trigger Name='Welcome'/><trigger Name='Ambush'/></triggers>");
        world.level().m_triggersName = "triggers.xml";
        Start();
        logic->LoadServer(nullptr, nullptr, false, ai::SAVE_MODE_LEVEL, true, 15, 100);
    }
    // Leaves the level for another map and comes back.
    void Revisit(const std::string& path)
    {
        // Clears no objects by itself. The tests count one object per name afterwards, so the old
        // ones have to be gone by the end of the reload.
        logic->EndLevel();
        Start();
        logic->LoadServerFromTemporaryMap(CStr(path.c_str()), true, true, 15, 100);
    }
    ai::Obj* Add(const char* prototype, const char* name)
    {
        return ai::theObjects->GetEntityByObjId(
            ai::theObjects->CreateObject(prototypes.GetPrototypeId(CStr(prototype)), name, -1));
    }
};

TEST_F(TemporaryMap, ARevisitedLevelKeepsItsObjectsButTakesItsBarricadesFromTheLevelFile)
{
    // Both owners are changed from the 1000 that the level file gives. After the return the crate
    // still has 1004, from the temporary map, while the gate is back at 1000, from the level file.
    Named("crate")->SetBelong(1004);
    Named("Gate")->SetBelong(1003);
    Add("splinter", "Chip");
    Add("mover", "Crane");
    const std::string path = folder / "temp_maps/canyon.xml";
    std::filesystem::create_directories(folder.path() / "temp_maps");
    {
        test::LogCapture log;
        ASSERT_TRUE(logic->SaveTemporaryMap(CStr(path.c_str())));
        EXPECT_EQ(Lines{"call: Workshop.Discard Garage"}, LoadLines(log));
    }
    std::ifstream file(path);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, saved.find("crate"));
    EXPECT_EQ(std::string::npos, saved.find("Chip"));
    EXPECT_EQ(std::string::npos, saved.find("Crane"));

    test::LogCapture log;
    Revisit(path);
    ASSERT_NE(nullptr, Named("crate"));
    EXPECT_EQ(1004, Named("crate")->GetBelong());
    ASSERT_NE(nullptr, Named("Gate"));
    EXPECT_EQ(1000, Named("Gate")->GetBelong());
    EXPECT_EQ(1, CountOf("Gate"));
    EXPECT_EQ(nullptr, Named("Chip"));
    EXPECT_EQ(nullptr, Named("Crane"));
    ASSERT_NE(nullptr, FirstPlayer());
    EXPECT_STREQ("Player1", FirstPlayer()->GetName().c_str());
    EXPECT_EQ(1, CountOf("Player1"));
    // The level's triggers come back with the map, once each, and take the level's definitions.
    for (const char* trigger : {"Welcome", "Ambush"}) {
        EXPECT_EQ(1, CountOf(trigger)) << trigger;
        auto* restored = dynamic_cast<levelloadfixture::LevelTrigger*>(Named(trigger));
        ASSERT_NE(nullptr, restored) << trigger;
        EXPECT_EQ(1, restored->definitions) << trigger;
    }
    // This text is logged when an object is loaded under a name in use, so its absence shows that
    // the two sources did not bring in the same object twice.
    for (const std::string& text : log.texts())
        EXPECT_EQ(std::string::npos, text.find("already exists")) << text;
}

TEST_F(TemporaryMap, AnUnreadableTemporaryMapLoadsTheLevelsOwnFile)
{
    // Tells the two sources apart: 1004 after the return would mean that the old crate survived,
    // 1000 that it was read anew from the level's file.
    Named("crate")->SetBelong(1004);
    const std::string path = folder.Write("temp_maps/canyon.xml", "<DynamicScene><Object");
    test::LogCapture log;
    Revisit(path);
    const Lines texts = log.texts();
    // The reader's own message follows the path directly, with no separator between the two.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(),
                                     "Error: cannot open DynamicScene file: " + path +
                                         "ReadXmlFile: Cannot parse file " + path));
    ASSERT_NE(nullptr, Named("crate"));
    EXPECT_EQ(1000, Named("crate")->GetBelong());
    EXPECT_EQ(1, CountOf("Gate"));
}

}  // namespace levelloadtest

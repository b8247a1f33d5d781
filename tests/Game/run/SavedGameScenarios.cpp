// Saved games in the running game: the demo level saved into a profile's save folder, the
// player's vehicle moved and the save loaded back on the same map, a second save that equals
// the first, the load of the save from another map, and the save from the main menu.
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "Engine/ui/WndStation.h"
#include "Game/view32_loadsave.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Player.h"
#include "GameRun.h"
#include "support/ConsolePrints.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

// The engine takes the folder with backslashes, relative to the game folder; the checks below
// reach the same place through Folder() with forward slashes. A change here must be made in those
// paths too.
constexpr const char* kFirstSave = R"(profiles\tester\saves\t1\maps)";
constexpr const char* kSecondSave = R"(profiles\tester\saves\t2\maps)";
constexpr float kPlaceTolerance = 0.001f;

// Gives null both when there is no vehicle and when it isn't a PhysicObj. The test calls it again
// after each load instead of keeping the pointer, because a load may put another object in the
// vehicle's place.
ai::PhysicObj* PlayerVehicle()
{
    return dynamic_cast<ai::PhysicObj*>(ai::g_GameLogic->GetPlayerVehicle());
}

// The console wraps its lines at blanks: the text is looked for in the joined lines, blanks
// left out.
bool PrintedAcrossLines(const test::ConsolePrints& prints, std::string text)
{
    // The lines are joined with nothing between them, and blanks go from both sides, so a wrap at
    // any blank can't hide the text: "Nothing to" and "save" become "Nothingtosave". Only blanks
    // are removed; tabs stay and would break a match.
    std::string joined;
    for (const std::string& line : prints.Lines())
        joined += line;
    std::erase(joined, ' ');
    std::erase(text, ' ');
    return joined.find(text) != std::string::npos;
}

// Each search starts where the last found name stood, so a name that occurs only earlier in the
// text is left out. With "<QuestManager" ahead of "<DynamicScene" the result has six names, not
// seven; a full count therefore proves both presence and order.
std::vector<std::string> ChildOrder(const std::string& text)
{
    const std::vector<std::string> names = {"<DynamicScene", "<QuestManager", "<Application", "<GameTime",
                                            "<WeatherState", "<ProcessManager", "<Statistics"};
    std::vector<std::string> found;
    size_t from = 0;
    for (const std::string& name : names) {
        const size_t at = text.find(name, from);
        if (at != std::string::npos) {
            found.push_back(name);
            from = at;
        }
    }
    return found;
}

}  // namespace

TEST_F(GameRun, TheDemoLevelIsSavedAndLoadedBack)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
    // The still camera stays where it is put; the saved game keeps its mode.
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    Step();
    ai::PhysicObj* vehicle = PlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    // A reference to the live camera: writing to it moves the view, and after the load it shows
    // what was restored. savedCamera below is a copy and keeps the old values.
    CameraParams& camera = game().GetCamera();
    camera.WorldOrigin = vehicle->GetPosition() + CVector(0.0f, 5.0f, -12.0f);
    StepFrames(kShotFrames);
    // Read after the frames have run, so that whatever the vehicle moved during them is part of
    // the place the load must bring back.
    const CVector saved = PlayerVehicle()->GetPosition();
    const CameraParams savedCamera = camera;

    ASSERT_TRUE(SaveGame(kFirstSave, game(), true));
    const Picture afterSave = Shot("saved_game_after_save", false);
    const fs::path first = Folder() / "profiles/tester/saves/t1/maps";
    const std::string text = ReadText(first / "currentmap.xml");
    // The tabs, line breaks and empty nodes are matched exactly, so this pins the file's layout as
    // well as the order of the nodes before DynamicScene, which ChildOrder doesn't look at.
    EXPECT_NE(text.find("<General\n\tMapName=\"demo\"\n\tisHidden=\"0\">\n\t<LevelInfoManager />\n\n\t<NavPointManager "
                        "/>\n\n\t<QuestInfoManager />\n\n\t<DynamicScene"),
              std::string::npos)
        << text.substr(0, 300);
    EXPECT_EQ(ChildOrder(text).size(), 7u);
    EXPECT_NE(text.find("<Player"), std::string::npos);
    // A finished save leaves nothing under this name. The last test puts a file there to make a
    // save fail.
    EXPECT_FALSE(fs::exists(Folder() / "profiles/tester/saves/t1/maps.new"));
    EXPECT_TRUE(LoggedInOrder({"Begin saving game", "\tSaving Dynamic scene...", "\tDynamic scene saved.",
                               "\tStatistics saved.", "Game '"}));

    // The result is dropped on purpose: the calls recorded up to here would otherwise mix with
    // those of the second save, whose list is compared as a whole.
    ui->Take();
    ASSERT_TRUE(SaveGame(kSecondSave, game(), false));
    std::vector<std::string> progress;
    for (const std::string& call : ui->Take())
        if (call.rfind("SetLoadingProgress", 0) == 0 || call.rfind("BeginLoading", 0) == 0)
            progress.push_back(call);
    // The caption is read from the running game's window, so the expected lines hold whatever text
    // is loaded for it.
    const std::string caption = game().GetRootWindow()->GetStringValue(CStr("GameSaving")).c_str();
    std::vector<std::string> expectedProgress = {"BeginLoading 1"};
    // With the BeginLoading line this makes twelve entries. The lists are compared whole, so a
    // repeated, missing or reordered percentage fails the test.
    for (const int percent : {0, 5, 15, 65, 75, 80, 82, 84, 86, 88, 100})
        expectedProgress.push_back("SetLoadingProgress " + std::to_string(percent) + " " + caption);
    EXPECT_EQ(progress, expectedProgress);
    EXPECT_EQ(ReadText(Folder() / "profiles/tester/saves/t2/maps/currentmap.xml"), text)
        << "a second save made at once equals the first";

    // Twenty units for the vehicle and three for the camera are far beyond the tolerance of 0.001,
    // so a load that restored nothing couldn't pass the checks below.
    PlayerVehicle()->SetPosition(saved + CVector(20.0f, 0.0f, 0.0f));
    camera.WorldOrigin = camera.WorldOrigin + CVector(3.0f, 0.0f, 0.0f);
    Step();
    ui->Take();
    ASSERT_TRUE(LoadGame(game(), kFirstSave));
    const std::vector<std::string> loadCalls = ui->Take();
    // front() on an empty vector is undefined, so an empty list is turned into an empty string,
    // which fails the comparison instead of crashing the test.
    EXPECT_EQ(loadCalls.empty() ? std::string() : loadCalls.front(), "BeginLoading 1");
    EXPECT_NE(std::find(loadCalls.begin(), loadCalls.end(), "DispatchEvent 108 3 passage 2"), loadCalls.end());
    ASSERT_NE(PlayerVehicle(), nullptr);
    const CVector loaded = PlayerVehicle()->GetPosition();
    EXPECT_NEAR(loaded.x, saved.x, kPlaceTolerance);
    EXPECT_NEAR(loaded.y, saved.y, kPlaceTolerance);
    EXPECT_NEAR(loaded.z, saved.z, kPlaceTolerance);
    // Only x is compared, the one coordinate the test shifted before the load.
    EXPECT_NEAR(camera.WorldOrigin.x, savedCamera.WorldOrigin.x, kPlaceTolerance);
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    // The one line comes from the start with "-map demo"; a load that built the world again would
    // make it two.
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\demo.ssl --)"), 1) << "the same map keeps its world";
    StepFrames(kShotFrames);
    const Comparison same = Compare(afterSave, Shot("saved_game_after_load", false));
    EXPECT_TRUE(same.Matches()) << same.Describe();

    // Leaves the saved map, so the next load has to bring demo back by the name held in the save.
    Console("/map flat");
    Step();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before LoadGame runs. It stands for a second map in the save: the load must carry it to the
    // temporary folder but leave currentmap.xml out.
    std::ofstream(first / "quarry.xml") << "<DynamicScene />";
    ASSERT_TRUE(LoadGame(game(), kFirstSave));
    const fs::path temporaryMaps = Folder() / "profiles/tester/__temp_maps";
    EXPECT_TRUE(fs::exists(temporaryMaps / "quarry.xml"));
    EXPECT_FALSE(fs::exists(temporaryMaps / "currentmap.xml"));
    EXPECT_EQ(CVAR(levFileName).GetS(), CStr(R"(data\maps\demo.ssl)"));
    ASSERT_NE(PlayerVehicle(), nullptr);
    EXPECT_NEAR(PlayerVehicle()->GetPosition().x, saved.x, kPlaceTolerance);
    EXPECT_NEAR(PlayerVehicle()->GetPosition().z, saved.z, kPlaceTolerance);
}

TEST_F(GameRun, NothingIsSavedFromTheMainMenu)
{
    // Without "-map" the game stays in the main menu, where there is no level to save.
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con"},
                       .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
    Step();
    test::ConsolePrints prints;
    EXPECT_FALSE(SaveGame(kFirstSave, game(), true));
    EXPECT_TRUE(PrintedAcrossLines(prints, "Nothing to save"));
    // Looks at the parent of maps: a refused save mustn't leave even an empty folder behind.
    EXPECT_FALSE(fs::exists(Folder() / "profiles/tester/saves/t1"));
}

}  // namespace gamerun

namespace gamerun {

namespace {

// A save folder of tests/data/game/saves copied into the game folder.
std::string CopiedSave(const fs::path& folder, const std::string& name)
{
    // Folder and files may already exist from an earlier call; both steps accept that. The result
    // is relative to the game folder, as LoadGame expects: "broken" gives broken_saves\broken.
    const fs::path target = folder / "broken_saves" / name;
    fs::create_directories(target);
    fs::copy(Options().source / "tests/data/game/saves" / name, target,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return "broken_saves\\" + name;
}

}  // namespace

TEST_F(GameRun, ABadSaveChangesNothingAndAFailedSaveKeepsThePreviousOne)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) { WriteTesterProfile(folder); }}));
    Step();
    // The address itself is the evidence: as long as the game returns the same pointer after a
    // refused load, the world wasn't torn down and rebuilt.
    const ai::Obj* vehicle = ai::g_GameLogic->GetPlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    test::ConsolePrints prints;
    for (const char* name : {"broken", "no_general", "parent_map"}) {
        EXPECT_FALSE(LoadGame(game(), CopiedSave(Folder(), name).c_str())) << name;
        EXPECT_EQ(ai::g_GameLogic->GetPlayerVehicle(), vehicle) << name << ": nothing was unloaded";
    }
    // Each save fails for its own reason, in the order of the loop: XML that can't be parsed, a
    // missing General node, and a map name that climbs out of its folder.
    EXPECT_TRUE(LoggedInOrder({R"(ReadXmlFile: Cannot parse file broken_saves\broken\currentmap.xml)",
                               R"(Error: broken_saves\no_general\currentmap.xml holds no General node)",
                               R"(Error: broken_saves\parent_map\currentmap.xml names the map '../demo')"}));
    EXPECT_FALSE(LoadGame(game(), "no_such_save"));
    EXPECT_TRUE(PrintedAcrossLines(prints, R"(File no_such_save\currentmap.xml not found)"));

    EXPECT_EQ(ai::g_GameLogic->GetPlayerVehicle(), vehicle);

    // Saved while paused so that the file holds Paused="1", then resumed. A load that took the
    // flag from the file would pause the game again, which the last check would catch.
    game().PauseGame();
    ASSERT_TRUE(SaveGame(kFirstSave, game(), true));
    game().ResumeGame();
    const fs::path first = Folder() / "profiles/tester/saves/t1/maps";
    const std::string saved = ReadText(first / "currentmap.xml");
    EXPECT_NE(saved.find(R"(Paused="1")"), std::string::npos);
    // A plain file under the name maps.new makes the next save fail. The message still names
    // currentmap.xml in the final folder, and that file must keep its text.
    std::ofstream(Folder() / "profiles/tester/saves/t1/maps.new") << "in the way";
    EXPECT_FALSE(SaveGame(kFirstSave, game(), true));
    EXPECT_TRUE(PrintedAcrossLines(prints, R"(File profiles\tester\saves\t1\maps\currentmap.xml couldn't be open for writing)"));
    EXPECT_EQ(ReadText(first / "currentmap.xml"), saved) << "the previous save is intact";
    fs::remove(Folder() / "profiles/tester/saves/t1/maps.new");

    ASSERT_TRUE(LoadGame(game(), kFirstSave));
    EXPECT_FALSE(game().IsPaused()) << "the paused flag is not read back";
}

}  // namespace gamerun

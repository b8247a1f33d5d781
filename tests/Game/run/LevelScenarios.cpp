// Levels in the running game: "/map" and "/nextmap" from the console with what they answer, the
// load of a level and what comes with it (prefabs, the ground, the debug overlay), the passages
// through the temporary maps, the way back to the main menu and the quit.
#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/World/GameWorldServices.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "GameRun.h"
#include "support/ConsolePrints.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDemoLoad = R"(-- Loading Level: data\maps\demo.ssl --)";

bool Printed(const test::ConsolePrints& prints, const std::string& text)
{
    const std::vector<std::string> lines = prints.Lines();
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

void Console(const std::string& line)
{
    tkx::EngineConsole()->ExecuteCommand(CStr(line.c_str()));
}

std::string LevelFile()
{
    return CVAR(levFileName).GetS().c_str();
}

bool HasEvent(const std::vector<SentEvent>& events, const SentEvent& event)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace

// A2 without the player's vehicle, then A4: "/map demo" loads within the command, the demo's
// picture after 30 frames (S2); a missing map and a command without a name change nothing; the
// main-menu event brings the menu's level and its picture back; the quit ends the loop with the
// shutdown, the temporary maps gone and the configuration written into the test's game folder.
TEST_F(GameRun, A2_A4_TheDemoLevelFromTheConsoleAndBackToTheMenu)
{
    const std::string shippedConfig = ReadText(Options().game / "data/config.cfg");
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con"},
                       .prepare = WriteTesterProfile}));
    const std::string startConfig = ReadText(Folder() / "data/config.cfg");
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    game().events.clear();

    test::ConsolePrints prints;
    Console("/map demo");
    EXPECT_EQ(game().events.front(), (SentEvent{CTessark3d::AE_GAME_MODE_CHANGED, 0, 2}));
    EXPECT_EQ(CountInLog(kDemoLoad), 1);
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(game().GetGameCamera().cameraMode, 6);
    EXPECT_EQ(LevelFile(), R"(data\maps\demo.ssl)");
    StepFrames(kShotFrames);
    const Picture demo = Shot("demo", true);

    Console("/map nosuch");
    Console("/map");
    EXPECT_TRUE(Printed(prints, "Map nosuch not found")) << "the missing map is named";
    EXPECT_TRUE(Printed(prints, "Usage: /map <map_name>"));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_EQ(LevelFile(), R"(data\maps\demo.ssl)");
    Step();
    const Picture unchanged = Shot("demo_after_nosuch", false);
    EXPECT_TRUE(Compare(demo, unchanged).Matches()) << Compare(demo, unchanged).Describe();

    game().PostEvent(CTessark3d::AE_MAIN_MENU);
    Step();
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\MainMenu.ssl --)"), 2);
    StepFrames(kShotFrames);
    Shot("mainmenu", true);

    game().PostEvent(tkx::AE_QUIT);
    EXPECT_LT(StepWhile([] { return true; }, 5), 5) << "the quit ends the loop";
    Finish();
    EXPECT_TRUE(LoggedInOrder({"--- Done Media ---", "--- Done Media: Ok ---"}));
    EXPECT_NE(ReadText(Folder() / "data/config.cfg"), startConfig) << "the game wrote its configuration";
    EXPECT_EQ(ReadText(Options().game / "data/config.cfg"), shippedConfig);
    EXPECT_TRUE(fs::is_empty(Folder() / "profiles/tester/__temp_maps"));
}

}  // namespace gamerun

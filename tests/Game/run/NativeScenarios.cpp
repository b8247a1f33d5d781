// The global script natives in the running game: a level script of the demo level makes scene
// nodes, turns the weather to the storm and sets the game's mode; the console's description
// listing holds every native of the table.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Engine/Weather/Weather.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/level/Level.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "Game/GameNames.h"
#include "Game/globalScriptFuncs.h"
#include "GameRun.h"
#include "support/ConsolePrints.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

// The test's level script among the game's scripts, registered with the file server.
void CopyLevelScript(const fs::path& folder)
{
    fs::copy_file(Options().source / "tests/data/game/scripts/level_natives.lua",
                  folder / "data/scripts/level_natives.lua", fs::copy_options::overwrite_existing);
    tkx::g_Kernel->GetFileServer()->AddFile(R"(data\scripts\level_natives.lua)");
}

// The collision wrappers filed under the cell of the point.
size_t GeomsUnder(const Landscape& landscape, float x, float z)
{
    const CollisionCells& cells = landscape.GetCollisionCells();
    const CollisionCell* cell = cells.GetCollisionCell(cells.ClampedIndex(x), cells.ClampedIndex(z));
    return cell ? cell->m_geomObjects.size() : 0;
}

// The lines of the listing's natives section.
std::vector<std::string> NativeLines(const std::string& listing)
{
    std::vector<std::string> lines;
    const size_t section = listing.find("** Global native functions **");
    if (section == std::string::npos)
        return lines;
    std::istringstream in(listing.substr(section));
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

}  // namespace

// On "-con -map demo": the level script's natives and what they answer in the log, the
// storm's picture, and the natives in the description listing.
TEST_F(GameRun, ALevelScriptCallsTheGlobalNatives)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}, kStoppedClock},
                       .arguments = {"-con", "-map", "demo"},
                       .prepare = [](const fs::path& folder) {
                           WriteTesterProfile(folder);
                           CopyLevelScript(folder);
                       }}));
    // The still camera at the level's start camera, from which the tower is in view.
    Level start;
    CameraParams startCamera;
    ASSERT_TRUE(start.Load("data\\maps\\demo.ssl", startCamera, true));
    game().GetGameCamera().cameraMode = GameCameraState::kStillMode;
    game().GetCamera().WorldOrigin = startCamera.WorldOrigin;
    game().GetCamera().RotYaw = startCamera.RotYaw;
    game().GetCamera().RotPitch = startCamera.RotPitch;
    game().GetCamera().RotRoll = startCamera.RotRoll;
    Step();
    ASSERT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    World& world = *game().GetWorldHolder()->GetWorld();
    // The level draws its weather at random: clear before the script.
    WeatherManager& weather = *world.GetWeatherManager();
    weather.SetWeather(0);
    weather.ApplyCurrentWeather();
    ASSERT_STREQ(weather.GetCurrent()->GetName().c_str(), "clear");
    StepFrames(kShotFrames);
    const Picture clear = Shot("clear", false);
    const Landscape& landscape = world.GetLandscape();
    const size_t geomsAtTheOrigin = GeomsUnder(landscape, 0.0f, 0.0f);
    const size_t geomsFarOff = GeomsUnder(landscape, 900.0f, 900.0f);
    game().GetRootWindow()->SetCapture(game().GetRootWindow());
    game().events.clear();

    test::ConsolePrints prints;
    Console(R"(/conScript data\scripts\level_natives.lua)");
    EXPECT_TRUE(LoggedInOrder({"Creating TTLed effect node from script", "level_natives: effect made true",
                               "Creating TTLed effect node from script", "Cant find server item for name: 'no_such_model'",
                               "level_natives: unknown model makes nil", "Creating TTLed node from script",
                               "level_natives: node found true", "level_natives: tower in view 1",
                               "level_natives: deep below in view nil", "level_natives: weather set",
                               "level_natives: game speed 1"}));
    EXPECT_STREQ(weather.GetCurrent()->GetName().c_str(), "storm");
    const std::vector<std::string> printed = prints.Lines();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), "error: bad weather id"), 1);
    EXPECT_GT(GeomsUnder(landscape, 900.0f, 900.0f), geomsFarOff) << "filed where the node stands";
    EXPECT_EQ(GeomsUnder(landscape, 0.0f, 0.0f), geomsAtTheOrigin);
    EXPECT_EQ(game().GetRootWindow()->GetCapture(), game().GetRootWindow())
        << "GS_GAME gives the capture back to the root window";
    EXPECT_EQ(game().GetControlMode(), CS_VEHICLE);

    StepFrames(kShotFrames);
    EXPECT_FALSE(Compare(clear, Shot("storm", true)).Matches()) << "the storm darkens the level";

    const fs::path listing = Folder() / "natives.txt";
    Console("/descExport " + listing.string());
    const std::vector<std::string> lines = NativeLines(ReadText(listing));
    int listed = 0;
    for (const GlobalNative& native : GetGlobalNatives())
        listed += std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(std::string(" ") + native.name + "(") != std::string::npos;
        });
    EXPECT_EQ(listed, 82);
}

}  // namespace gamerun

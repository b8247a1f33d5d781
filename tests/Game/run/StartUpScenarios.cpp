// The game from its start to the main menu: the media start-up, the intro videos, the profile
// request and the main-menu level, and the start-ups that end early.
#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/EngineConsole.h"
#include "Engine/video/VideoPlayer.h"
#include "GameLogic/ProfileManager.h"
#include "sound/ISoundManager.h"
#include "GameRun.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNewProfileRequest = "ShowWindow 3 1 1 1 1 0";
constexpr const char* kProfileRequest = "ShowWindow 4 1 1 1 1 0";
constexpr int kLongestIntro = 400;

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    return int(std::count(calls.begin(), calls.end(), call));
}

}  // namespace

// A1: the media start in their order, the intro clip plays (its first picture shows the colour
// bars), the game start runs once after it, asks for a new profile and opens the main menu,
// whose level loads: the menu's modes and camera, no level name to save, and its picture after
// 30 frames (S1). The scenario makes the profile "tester".
TEST_F(GameRun, A1_TheIntroPlaysAndTheMainMenuLevelLoads)
{
    ASSERT_TRUE(Start({.variables = {kStoppedClock}}));
    EXPECT_TRUE(LoggedInOrder({"--- Init Media ---", "Key bindings: were bind from defaults",
                               "----------------------- Engine inited in: "}));
    EXPECT_EQ(game().events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 3, 0}}));
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"Init"});
    EXPECT_STREQ(tkx::EngineConsole()->FindVariable(CStr("fov"))->GetS().c_str(), "90");
    EXPECT_NE(tkx::EngineConsole()->FindVariable(CStr("cinematicFadePeriod")), nullptr);

    ASSERT_TRUE(game().IsVideoPlaying());
    StepWhile([&] { return game().GetVideoPlayer()->GetTexture() < 0; }, kLongestIntro);
    Shot("a1_intro_clip", true);
    bool startedDuringTheClip = false;
    StepWhile(
        [&] {
            startedDuringTheClip = startedDuringTheClip || (game().IsVideoPlaying() && !ui->calls.empty());
            return game().IsVideoPlaying();
        },
        kLongestIntro);
    EXPECT_FALSE(game().IsVideoPlaying());
    EXPECT_FALSE(startedDuringTheClip);
    Step();
    const std::vector<std::string> calls = ui->Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), kNewProfileRequest);
    EXPECT_EQ(Count(calls, kNewProfileRequest), 1);
    EXPECT_TRUE(LoggedInOrder({R"(-- Loading Level: data\maps\MainMenu.ssl --)", "Load Server begin...",
                               "Load server end"}));
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    EXPECT_EQ(game().GetControlMode(), 2);
    EXPECT_EQ(game().GetGameCamera().cameraMode, 5);
    EXPECT_STREQ(CVAR(levFileName).GetS().c_str(), "");
    EXPECT_EQ(game().GetMusicIndex(), CTessark3d::kMainMenuMusicIndex);
    StepFrames(kShotFrames);
    Shot("mainmenu", true);
    // The menu's music index started the main-menu track, the one sound of the menu.
    tkx::ISoundManager* sound = game().GetSoundManager();
    ASSERT_NE(sound, nullptr) << "no sound manager: without a sound device run with ALSOFT_DRIVERS=null";
    sound->DumpPlayingChannels();
    EXPECT_TRUE(DumpShowsMusic(Log(), *sound)) << "the main-menu track plays";

    ai::ProfileManager* profiles = ai::GetProfileManager();
    ASSERT_NE(profiles, nullptr);
    ASSERT_NE(profiles->CreateNewProfile(CStr("tester")), nullptr);
    ASSERT_TRUE(profiles->SetCurProfile(CStr("tester")));
    Step();
    Finish();
    EXPECT_TRUE(LoggedInOrder({"--- Done Media ---", "--- Done Media: Ok ---"}));
    EXPECT_TRUE(fs::is_directory(Folder() / "profiles/tester/__temp_maps"));
    EXPECT_TRUE(fs::is_empty(Folder() / "profiles/tester/__temp_maps"));
}

// DoNotLoadMainmenuLevel keeps the main menu without its level: nothing loads and the screen is
// black.
TEST_F(GameRun, A1_WithoutTheMainMenuLevelTheMenuIsBlack)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"DoNotLoadMainmenuLevel", "yes"}}}));
    Step();
    Step();
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeMainMenu);
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\MainMenu.ssl --)"), 0);
    const Picture black = Shot("mainmenu_black", false);
    EXPECT_TRUE(black.IsUniform());
    ASSERT_FALSE(black.rgb.empty());
    EXPECT_EQ(black.rgb[0] + black.rgb[1] + black.rgb[2], 0);
}

// The intro steps that have no video end at once: the empty paths and the missing file (logged);
// the one real clip is skipped with Escape, and the game starts once after the last step.
TEST_F(GameRun, TheIntroChainSkipsWhatDoesNotPlay)
{
    ASSERT_TRUE(Start({.variables = {{"video02", R"(data\video\missing.wmv)"}}}));
    ASSERT_TRUE(game().IsVideoPlaying());
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"Init"});
    StepWhile([&] { return game().GetVideoPlayer()->GetTexture() < 0; }, kLongestIntro);
    TapKey(SDL_SCANCODE_ESCAPE);
    StepWhile([&] { return game().IsVideoPlaying(); }, 10);
    EXPECT_FALSE(game().IsVideoPlaying());
    Step();
    EXPECT_EQ(CountInLog(R"(Error: couldn't load video 'data\video\missing.wmv')"), 1);
    EXPECT_EQ(Count(ui->Take(), kNewProfileRequest), 1);
    Step();
    EXPECT_TRUE(ui->Take().empty());
}

// The game makes its interface manager from the class registry; without intro videos it starts at
// once, and "-map" loads the level in place of the main menu's (a profile on record: without one
// the start asks for a name first, UiFirstStart).
TEST_F(GameRun, WithTheRegisteredInterfaceAndNoIntroTheGameStartsAtOnceWithItsMap)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"profile", "tester"}},
                       .arguments = {"-con", "-map", "demo"},
                       .interface = Interface::kRegistry,
                       .prepare = WriteTesterProfile}));
    EXPECT_TRUE(LoggedInOrder({"Interface: is initializing...", "Interface: loading resource infos ...",
                               "Interface: is inited successfully", "BrakkUiManager: was inited successfully",
                               "Interface: is loaded successfully"}));
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\demo.ssl --)"), 1);
    EXPECT_EQ(CountInLog(R"(-- Loading Level: data\maps\MainMenu.ssl --)"), 0);
    EXPECT_FALSE(game().IsVideoPlaying());
    // Play starts once a key ends the loading screen's wait.
    PassLoadingWait();
    Step();
    Step();
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeGame);
    EXPECT_FALSE(Shot("map_frame", false).IsUniform()) << "the level is drawn";
}

TEST_F(GameRun, ProfilesOnRecordAreAskedForWhenTheSettingSaysSo)
{
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}, {"ui_requestProfileOnLaunch", "yes"}, {"profile", "tester"}},
                       .prepare = WriteTesterProfile}));
    const std::vector<std::string> calls = ui->Take();
    EXPECT_EQ(Count(calls, kProfileRequest), 1);
    EXPECT_EQ(Count(calls, kNewProfileRequest), 0);
}

TEST_F(GameRun, WithoutAProfileManagerTheGameStaysInItsInitialisation)
{
    const auto withoutProfiles = [] { tkx::g_Kernel->UnregisterClass(ai::ProfileManager::StaticClass()); };
    ASSERT_TRUE(Start({.variables = {{"autoPlayVideo", "no"}}, .beforeGameLogic = withoutProfiles}));
    EXPECT_EQ(CountInLog("CTessark3d::InitMedia error - cannot instantiate ProfileManager object"), 1);
    Step();
    EXPECT_EQ(game().GetGameMode(), CTessark3d::kGameModeInitialization);
    EXPECT_EQ(ui->Take(), std::vector<std::string>{"Init"});
}

// An interface manager that can't be made or started ends the start-up: neither the main loop
// nor the shutdown runs, and what the start-up made is released (the sanitizer build checks the
// leaks at the end of the process).
TEST_F(GameRun, AnInterfaceManagerThatCannotBeMadeEndsTheStartUp)
{
    EXPECT_FALSE(Start({.interface = Interface::kNotMade}));
    EXPECT_EQ(CountInLog("Fail to create interface manager"), 1);
    EXPECT_EQ(CountInLog("--- Done Media ---"), 0);
}

TEST_F(GameRun, AnInterfaceManagerThatCannotStartEndsTheStartUp)
{
    EXPECT_FALSE(Start({.interface = Interface::kFailingInit}));
    EXPECT_EQ(CountInLog("Fail to create interface manager"), 1);
    EXPECT_EQ(CountInLog("--- Done Media ---"), 0);
    EXPECT_EQ(ui->References(), 1) << "the application let it go";
}

}  // namespace gamerun

// The game modes without a level on disk: the mode requests, the main-menu level that is not
// there, the world holder, the pause of the game clock and the small game-state queries, with the
// recording interface manager.
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "GameFixture.h"
#include "support/CVarOverride.h"
#include "support/sound/FakeSoundManager.h"

namespace applicationmodestest {

using gametest::SentEvent;
using Calls = std::vector<std::string>;

tkx::ImpulseRecord Request(int impulse, bool pressed = true)
{
    return tkx::ImpulseRecord(impulse, pressed, -1, uint32_t(0), uint32_t(0));
}

class ApplicationModes : public gametest::GameTest {
protected:
    ApplicationModes()
    {
        EXPECT_TRUE(StartMedia());
        ui->Take();
        game.events.clear();
    }
    ~ApplicationModes() override { tkx::g_Kernel->GetTimer()->SetTimeScale(1.0f); }

    void Play()
    {
        game.SetGameMode(CTessark3d::kGameModeGame, CS_VEHICLE);
        game.events.clear();
    }
    void InMenu()
    {
        game.SetGameMode(CTessark3d::kGameModeMainMenu, CS_MAINMENU);
        game.events.clear();
    }
};

TEST_F(ApplicationModes, ARequestThatIsNotPressedDoesNothing)
{
    Play();
    for (int impulse : {IM_MODE_GAME_MENU, IM_MODE_MAINMENU, IM_MODE_CINEMATIC, IM_MODE_GAME})
        EXPECT_TRUE(game.ChangeMode(Request(impulse, false)));
    EXPECT_TRUE(game.events.empty());
    EXPECT_TRUE(ui->Take().empty());
    EXPECT_EQ(game.QueuedEventCount(), 0);
}

// Back to the main menu from play: the level goes, the match windows close, the menu's modes,
// music and time scale; the main-menu level is missing here, so the world holder goes too and
// the menu runs without a level.
TEST_F(ApplicationModes, TheMainMenuFromPlayUnloadsAndOpensTheMenu)
{
    game.GameInit();
    Play();
    tkx::g_Kernel->GetTimer()->SetTimeScale(0.25f);
    EXPECT_TRUE(game.ChangeMode(Request(IM_MODE_MAINMENU)));
    EXPECT_EQ(ui->Take(), (Calls{"IsWindowOpen 41", "ShowWindow 24 0 0 0 0 0", "DispatchEvent 109 3",
                                 "ShowWindow 32 0 0 0 0 0", "ShowWindow 30 0 0 0 0 0", "ShowWindow 31 0 0 0 0 0",
                                 "ShowInterface 1 0", "ShowWindow 42 1 0 0 0 0"}));
    EXPECT_EQ(game.events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 2, 0}}));
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeMainMenu);
    EXPECT_EQ(game.GetControlMode(), CS_MAINMENU);
    EXPECT_EQ(game.GetMusicIndex(), CTessark3d::kMainMenuMusicIndex);
    EXPECT_TRUE(game.IsMusicIndexChanged());
    EXPECT_FLOAT_EQ(tkx::g_Kernel->GetTimer()->GetTimeScale(), 1.0f);
    EXPECT_TRUE(test::Logged(log, "Could not find main menu level..."));
    EXPECT_TRUE(game.HasNoMainMenuLevel());
    EXPECT_EQ(game.GetWorldHolder(), nullptr);
    EXPECT_FALSE(game.IsGameInited());
    EXPECT_STREQ(CVAR(levFileName).GetS().c_str(), "Empty");
    EXPECT_TRUE(game.GetRootWindow()->IsCursorVisible());

    // Without its level the menu does not look for it again.
    test::LogCapture again;
    EXPECT_EQ(game.LoadMainMenuLevel(), 0);
    EXPECT_FALSE(test::Logged(again, "Could not find main menu level..."));
}

TEST_F(ApplicationModes, RequestsThatAreNotForTheCurrentModeChangeNothing)
{
    InMenu();
    EXPECT_TRUE(game.ChangeMode(Request(IM_MODE_MAINMENU)));
    EXPECT_TRUE(game.events.empty());
    EXPECT_TRUE(ui->Take().empty()) << "the menu is open already";

    // Starting to play needs a level: without one the menu stays, its level untouched.
    test::CVarOverride noLevel(CVAR(levFileName), "");
    EXPECT_FALSE(game.ChangeMode(Request(IM_MODE_GAME)));
    EXPECT_TRUE(ui->Take().empty());
    EXPECT_TRUE(game.events.empty());
    EXPECT_EQ(game.GetGameMode(), CTessark3d::kGameModeMainMenu);
    EXPECT_EQ(game.QueuedEventCount(), 0) << "no quit is posted";
    EXPECT_TRUE(test::Logged(log, "No level to play: levFileName is empty, the main menu stays"));
}

TEST_F(ApplicationModes, PlayAgainAnnouncesItAndTheGameMenuIsQueued)
{
    Play();
    EXPECT_TRUE(game.ChangeMode(Request(IM_MODE_GAME)));
    // The cursor is shown, and shown again when the capture given up ends a look-back.
    EXPECT_EQ(game.events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, 0, 0},
                                                   {CTessark3d::AE_CURSOR_SHOWN, 1, 0},
                                                   {CTessark3d::AE_CURSOR_SHOWN, 1, 0}}));
    EXPECT_EQ(game.GetRootWindow()->GetCapture(), game.GetRootWindow()) << "the root window takes the mouse back";
    EXPECT_FALSE(game.GetGameCamera().lookingBack);

    game.events.clear();
    EXPECT_TRUE(game.ChangeMode(Request(IM_MODE_GAME_MENU)));
    EXPECT_TRUE(game.events.empty()) << "queued, not sent";
    EXPECT_EQ(game.QueuedEventCount(), 1);
    game.DispatchEvents();
    ASSERT_EQ(game.events.size(), 1u);
    EXPECT_EQ(game.events[0].type, CTessark3d::AE_GAME_MENU);
}

// SetGameMode takes a control mode of -1 from a game mode 0 to 3 only.
TEST_F(ApplicationModes, AControlModeOfMinusOneFollowsTheFourGameModes)
{
    const struct {
        int gameMode;
        int controlMode;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode);
        const int previous = game.GetGameMode();
        game.events.clear();
        game.SetGameMode(c.gameMode, -1);
        EXPECT_EQ(game.GetControlMode(), c.controlMode);
        EXPECT_EQ(game.events, (std::vector<SentEvent>{{CTessark3d::AE_GAME_MODE_CHANGED, c.gameMode, previous}}));
    }
}

// The pause keeps the time scale it found first; the menu is never paused; the 3D sounds pause
// only with sound on.
TEST_F(ApplicationModes, ThePauseStopsTheGameClockOnceAndOutsideTheMenu)
{
    test::FakeSoundManager sounds;
    game.UseSound(&sounds);
    tkx::Timer& timer = *tkx::g_Kernel->GetTimer();
    Play();
    timer.SetTimeScale(0.5f);
    {
        test::CVarOverride soundOn(CVAR(snd_Enable), "yes");
        game.PauseGame();
        game.PauseGame();
        EXPECT_TRUE(game.IsPaused());
        EXPECT_FLOAT_EQ(timer.GetTimeScale(), 0.0f);
        game.ResumeGame();
        game.ResumeGame();
    }
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FLOAT_EQ(timer.GetTimeScale(), 0.5f);
    EXPECT_EQ(sounds.groupPauses, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));

    sounds.groupPauses.clear();
    {
        test::CVarOverride soundOff(CVAR(snd_Enable), "no");
        game.PauseGame();
        game.ResumeGame();
    }
    EXPECT_TRUE(sounds.groupPauses.empty());

    InMenu();
    game.PauseGame();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_FLOAT_EQ(timer.GetTimeScale(), 0.5f);
}

// The cursor tells the input about itself in play and in the cinematic only; the camera aims
// the guns in play only.
TEST_F(ApplicationModes, TheCursorAndTheAimFollowTheGameMode)
{
    const struct {
        int gameMode;
        bool announced;
        bool aiming;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameMode);
        game.SetGameMode(c.gameMode, -1);
        game.events.clear();
        game.GetRootWindow()->ShowCursor(true);
        EXPECT_TRUE(game.GetRootWindow()->IsCursorVisible());
        const std::vector<SentEvent> shown{{CTessark3d::AE_CURSOR_SHOWN, 1, 0}};
        EXPECT_EQ(game.events, c.announced ? shown : std::vector<SentEvent>{});
        EXPECT_EQ(game.IsCameraAiming(), c.aiming);
    }
    game.SetGameMode(CTessark3d::kGameModeGame, -1);
    game.GetGameCamera().lookingBack = true;
    EXPECT_FALSE(game.IsCameraAiming()) << "looking back";
    EXPECT_EQ(game.GetDifficultyLevel(), 0) << "no profile";
}

}  // namespace applicationmodestest

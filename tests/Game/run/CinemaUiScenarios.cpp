// The cinematic panels, the map-change fade, the hit indicator and the splash dialog in the
// running game. A console script plays the demo's intro flight with two messages queued on the
// cinema panel: the fade panel clears into it, the radio call shows with its portrait under the
// black borders, a skip brings the scrolling story at once, a second skip ends the cinematic. A
// passage to demo2 as the quarry exit makes it fades the screen to black before demo2 loads. An
// enemy hauler beside the player's fires at it: marks point its way and the damage effects start.
// The main menu's "About" opens the splash dialog, whose first button hands its address to the
// system's browser.
#include "Core/Kernel.h"
#include "Core/file/FileServer.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "Game/uiWindows/MainWindows/IgrokaMochatWnd.h"
#include "Game/uiWindows/MiscWindows/AutoScrollTextWnd.h"
#include "Game/uiWindows/MiscWindows/CinemaFadePanel.h"
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"
#include "Game/uiWindows/MiscWindows/FadePanelBeforeNextMap.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Basket.h"
#include "GameLogic/Objects/Cabin.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameRun.h"
#include "UiScenario.h"
#include "support/demos/HeadlessHauler.h"
#include "sound/ISoundManager.h"

#include <SDL_scancode.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace gamerun {

namespace {

namespace fs = std::filesystem;

void CopyMessagesScript(const fs::path& folder)
{
    fs::copy_file(Options().source / "tests/data/game/scripts/cinematic_messages.lua",
                  folder / "data/scripts/cinematic_messages.lua", fs::copy_options::overwrite_existing);
    tkx::g_Kernel->GetFileServer()->AddFile(R"(data\scripts\cinematic_messages.lua)");
}

// The mean of the three channels at the picture's point.
int Brightness(const Picture& picture, int x, int y)
{
    const size_t at = (size_t(y) * size_t(picture.width) + size_t(x)) * 3;
    return (picture.rgb[at] + picture.rgb[at + 1] + picture.rgb[at + 2]) / 3;
}

// The share of the picture's pixels darker than the brightness, in percent.
int DarkShare(const Picture& picture, int below)
{
    int dark = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            dark += Brightness(picture, x, y) < below ? 1 : 0;
    return dark * 100 / std::max(1, picture.width * picture.height);
}

bool PostEffectRuns(ScenarioGame& game, const char* name)
{
    const tkx::PostEffectManager* effects = game.GetPostEffects();
    return effects && effects->IsSequenceRunning(CStr(name));
}

// Three enemy haulers of the raiders 12 units to the side of the player's, 6 apart along it,
// facing it: their shotguns' first shots land in one check of the added-up damage.
constexpr int kAttackers = 3;
constexpr const char* kPlaceAttackersScript =
    "local objects = GET_GLOBAL_OBJECT('g_ObjContainer') "
    "local hauler = GET_GLOBAL_OBJECT('g_Player'):GetVehicle() "
    "local p = hauler:GetPosition() local d = hauler:GetDirection() "
    "for i = 1, 3 do "
    "  local id = objects:CreateNewObject(objects:GetPrototypeId('dustHauler'), 'HitMarksEnemy' .. i, -1, 1001) "
    "  local enemy = objects:GetEntityByObjId(id) "
    "  local along = (i - 2) * 6 "
    "  enemy:SetGamePositionOnGround(CVector(p.x - d.z * 12 + d.x * along, p.y, p.z + d.x * 12 + d.z * along)) "
    "  enemy:SetDirection(CVector(d.z, 0, -d.x)) "
    "end";

ai::Vehicle* Attacker(int index)
{
    const std::string name = "HitMarksEnemy" + std::to_string(index + 1);
    return dynamic_cast<ai::Vehicle*>(ai::theObjects->GetEntityByObjName(name.c_str()));
}

}  // namespace

// The fade in lasts a second of the cinematic's clock: half of it is half dark. The portrait and
// the scroll pictures are taken on a stopped clock, the story after two seconds of scrolling.
TEST_F(GameRun, UiCinemaMessages)
{
    Launch launch;
    launch.prepare = CopyMessagesScript;
    StartTesterOnWithUi("demo", launch);
    Cinematic* cinematic = game().GetCinematic();
    auto* panel = dynamic_cast<CinemaPanel*>(UiWindow(CinemaPanel::kWindowId));
    auto* fade = dynamic_cast<CinemaFadePanel*>(UiWindow(CinemaFadePanel::kWindowId));
    ASSERT_TRUE(cinematic && panel && fade) << "the cinematic object and both panels";
    ASSERT_TRUE(panel->HasStateFlag(Wnd::kStateValid)) << "the panel holds its controls";
    StepFrames(kChaseFrames);
    const auto halfFaded = [&] {
        return cinematic->GetState() == Cinematic::CINE_START_FADE &&
               cinematic->GetStateTime() - cinematic->GetStateStart() >= 500;
    };
    UiSteps steps;
    steps.Console(R"(/conScript data\scripts\cinematic_messages.lua)")
        .WaitUntil("the fade in half way", halfFaded, 100)
        .Check("the fade panel follows the cinematic on top",
               [&] { return IsOpen(CinemaFadePanel::kWindowId) && fade->IsFollowingCinematic(); })
        .Do("the picture half dark",
            [&] {
                EXPECT_NEAR(fade->GetOpacity(), 128.0f, 40.0f);
                const Picture picture = Shot("uicinemamessages_fade", false, kUiWidth, kUiHeight);
                const int dark = DarkShare(picture, 70);
                EXPECT_GT(dark, 25) << "percent of the picture dark";
                EXPECT_LT(dark, 95) << "percent of the picture dark";
            })
        .WaitUntil("the radio call with its portrait",
                   [&] {
                       return cinematic->GetState() == Cinematic::CINE_PLAYING && panel->IsShowingMessage() &&
                              panel->GetPortrait(1)->HasModel();
                   },
                   100)
        .Check("its text in the lower border",
               [&] { return std::string(panel->GetTextWnd()->GetCaption().c_str()).rfind("Convoy,", 0) == 0; })
        .Check("the voice plays", [&] { return panel->GetVoiceChannel() != -1; })
        .Console("/timer_timestepvalue 0")
        .Frames(3)
        .Shot("portrait")
        .Impulse(IM_CINEMATIC_SKIP_MSG)
        .WaitUntil("the story at once, the scroll layout in place",
                   [&] { return panel->GetLayout() == CinemaPanel::kScrollLayout && panel->IsShowingMessage(); }, 5)
        .Check("the borders gone, the scrolling text there",
               [&] {
                   return !panel->IsDirectChild(panel->GetTextWnd()) &&
                          panel->IsDirectChild(panel->GetScrollText());
               })
        .Console("/timer_timestepvalue 40")
        .Frames(2 * kSecondOfFrames)
        .Console("/timer_timestepvalue 0")
        .Check("the story scrolls up, still shown", [&] { return panel->IsShowingMessage(); })
        .Frames(2)
        .Shot("scroll")
        .Console("/timer_timestepvalue 40")
        .Impulse(IM_CINEMATIC_SKIP_MSG)
        .WaitUntil("the cinematic skipped back to play",
                   [&] { return game().GetGameMode() == CTessark3d::kGameModeGame; }, 100)
        .WaitUntil("the panels gone",
                   [&] { return !IsOpen(CinemaPanel::kWindowId) && !IsOpen(CinemaFadePanel::kWindowId); }, 100)
        .Check("the HUD and the cursor back",
               [&] { return IsOpen(IW_HUD) && game().GetRootWindow()->IsCursorVisible(); })
        .Check("the trigger of the radio call ran",
               [&] { return CountInLog("The radio call from Dust Town starts") == 1; });
    RunUi(steps, 500);
}

// A fade of 2 s of game time: 25 frames of 40 ms are one second.
TEST_F(GameRun, UiMapChangeFade)
{
    StartTesterOnWithUi("demo", UnseenUi());
    auto* panel = dynamic_cast<FadePanelBeforeNextMap*>(UiWindow(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP));
    ASSERT_NE(panel, nullptr);
    StepFrames(kChaseFrames);
    UiSteps steps;
    steps.Check("no fade in play", [&] { return !IsOpen(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP); })
        .Do("the quarry exit's passage", [&] { ai::theObjects->PassToMap(CStr("demo2"), CStr("arrive"), -1, false); })
        .WaitOpen(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP, 3)
        .Frames(kSecondOfFrames)
        .Do("half black after a second",
            [&] {
                EXPECT_NEAR(double(panel->GetFadeColour() >> 24), 128.0, 12.0);
                const Picture picture = Shot("uimapchangefade_1s", false);
                EXPECT_LT(Brightness(picture, picture.width / 2, picture.height / 4), 140);
            })
        .WaitUntil("black, in the last frame before the passage",
                   [&] { return (panel->GetFadeColour() >> 24) >= 245; }, kSecondOfFrames + 2)
        .Do("the black picture",
            [&] {
                const Picture picture = Shot("uimapchangefade_2s", false);
                EXPECT_GT(DarkShare(picture, 12), 97) << "percent of the picture black";
            })
        .WaitUntil("demo2 loading", [&] { return IsLoadingScreenWaiting(); }, 200)
        .Key(SDL_SCANCODE_SPACE)
        .WaitUntil("demo2 loaded", [&] { return LoggedInOrder({"New position is set to passed vehicle: "}); }, 100)
        .WaitUntil("the fade hidden", [&] { return !IsOpen(IW_WND_FADE_PANEL_BEFORE_NEXT_MAP); }, 50);
    RunUi(steps, 400);
}

TEST_F(GameRun, UiHitMarks)
{
    StartTesterOnWithUi("demo");
    auto* marks = dynamic_cast<IgrokaMochatWnd*>(UiWindow(IgrokaMochatWnd::kWindowId));
    ASSERT_NE(marks, nullptr);
    ASSERT_GE(marks->GetMarkTexture(), 0) << "the mark's icon";
    StepFrames(kChaseFrames);
    std::array<ai::Gun*, kAttackers> guns{};
    // The guns held firing at the player's hauler.
    const auto fire = [&] {
        for (ai::Gun* gun : guns) {
            if (!gun)
                continue;
            gun->AimAt(PlayerVehicle()->GetPosition() + CVector(0.0f, 1.0f, 0.0f), 0.04f);
            gun->SetFiring(true);
        }
    };
    UiSteps steps;
    steps.Check("the indicator lies over the scene", [&] { return IsOpen(IgrokaMochatWnd::kWindowId); })
        .Do("the hauler's armour worn out: every hit costs health",
            [&] {
                ai::Vehicle* hauler = PlayerVehicle();
                for (ai::VehiclePart* part : {static_cast<ai::VehiclePart*>(hauler->GetCabin()),
                                              static_cast<ai::VehiclePart*>(hauler->GetBasket())})
                    if (part)
                        part->GetDurability().Value().Set(0.0f);
            })
        .Script(kPlaceAttackersScript)
        .Frames(2)
        .Do("a shotgun on each one's cabin",
            [&] {
                for (int i = 0; i < kAttackers; ++i) {
                    ai::Vehicle* enemy = Attacker(i);
                    ASSERT_NE(enemy, nullptr);
                    guns[size_t(i)] = testsupport::MountGameGun(*enemy, "haulerShotgun", "CABIN_SMALL_GUN");
                    ASSERT_NE(guns[size_t(i)], nullptr);
                }
            })
        .WaitUntil("a mark for each attacker",
                   [&] {
                       fire();
                       return int(marks->GetMarks().size()) == kAttackers;
                   },
                   100)
        .Check("they point to the side the attackers stand on",
               [&] {
                   for (const auto& [id, mark] : marks->GetMarks())
                       if (std::abs(std::sin(mark.angle)) < 0.5f)
                           return false;
                   return true;
               })
        .WaitUntil("the added-up damage's effect",
                   [&] {
                       fire();
                       return PostEffectRuns(game(), "DamageIntegrated");
                   },
                   100)
        .Picture("marks");
    RunUi(steps, 300);
}

// A recording "xdg-open" first on PATH writes its arguments to a file.
TEST_F(GameRun, UiSplash)
{
    Launch launch;
    launch.variables.push_back(kStoppedClock);
    const fs::path bin = fs::temp_directory_path() / ("skidrail_splash_" + std::to_string(::getpid()));
    const fs::path calls = bin / "calls.txt";
    fs::create_directories(bin);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"$(basename \"$0\")\" \"$@\" > \"" << calls.string()
               << ".part\" && mv \"" << calls.string() << ".part\" \"" << calls.string() << "\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path = bin.string() + ":" + std::getenv("PATH");
    ::setenv("PATH", path.c_str(), 1);
    StartFrontEnd(launch);
    tkx::ISoundManager* sound = game().GetSoundManager();
    ASSERT_NE(sound, nullptr);
    const auto musicPlays = [&] {
        sound->DumpPlayingChannels();
        return DumpShowsMusic(Log(), *sound);
    };
    UiSteps steps;
    steps.WaitOpen(IW_MAIN_MENU, 50)
        .Check("the menu's music plays", musicPlays)
        .Click({IW_MAIN_MENU, "about"})
        .WaitOpen(IW_WND_DEMO_SPLASH, 10)
        .Check("the music stopped", [&] { return !musicPlays(); })
        .Frames(kShotFrames)
        .Shot("dialog")
        .Click({IW_WND_DEMO_SPLASH, "btnVostel"})
        .WaitClosed(IW_WND_DEMO_SPLASH, 10)
        .WaitUntil("the browser was asked", [&] { return fs::exists(calls); }, 100)
        .Check("with the address as its one argument",
               [&] { return ReadText(calls) == "xdg-open\nhttps://dustrover.example.org/\n"; });
    RunUi(steps, 300);
    fs::remove_all(bin);
}

}  // namespace gamerun

// The interface's share of the frame, two rows, each timed in one run with both sides in turn on
// the main thread's CPU clock (a whole pass of the main loop on a 16 ms fixed step, finished by
// the GL driver):
//   main menu: the front end's frame with the main menu on screen against the same frame with the
//     interface hidden, the main-menu level alone (target: at most 1.15x);
//   HUD: a frame of play on the demo level, the player's hauler standing under the chase camera,
//     with the HUD, the GPS, the gun panel and both fading lists holding messages (seven added at
//     each round), against the same frame with the interface hidden (target: at most 1.10x).
// Run from the repository after a build, headless:
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null build/bench/interface_frame [rounds] [--shots=FOLDER]
// --shots writes each side's frame after the timing as <FOLDER>/<menu|hud>_<shown|hidden>.tga.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptServer.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "support/CVarOverride.h"
#include "support/game/BenchArguments.h"
#include "support/game/BenchGame.h"
#include "support/game/RaiderCrowd.h"
#include "support/game/TimedSides.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kRounds = 15;
constexpr int kFramesARound = 10;
constexpr int kSettleFrames = 3;
constexpr const char* kMessages =
    "for i = 1, 6 do AddFadingMsgFormatted(\"Crates %1s\", tostring(i)) end "
    "AddImportantFadingMsgByStrIdFormatted(\"fm_perk_given\", \"perk_demo\")";

// The sides of a row: the interface shown (with what more the row puts on it) and hidden, each
// settled for a few frames before its round.
struct InterfaceRow {
    testsupport::BenchGame& game;
    // The pictures' file names begin with it.
    std::string tag;
    std::string extra;

    testsupport::TimedSide Side(const std::string& name, bool shown) const
    {
        return {name,
                [this, shown] {
                    game.Game().GetUiManager()->ShowInterface(shown, true);
                    if (shown && !extra.empty())
                        tkx::g_Kernel->GetScriptServer()->Execute(extra.c_str(), "interface_frame");
                    for (int frame = 0; frame < kSettleFrames; ++frame)
                        game.FinishedStep();
                },
                [this] { game.FinishedStep(); },
                {}};
    }

    void Run(const std::string& row, const std::string& shownName, double target,
             const testsupport::BenchArguments& options) const
    {
        const testsupport::TimedSide shown = Side(shownName, true), hidden = Side("interface hidden", false);
        const testsupport::SideTimes times = testsupport::TimeInTurns(options.rounds, kFramesARound, shown, hidden);
        testsupport::PrintRatio(row, shown, hidden, times, target);
        if (options.shots.empty())
            return;
        for (const testsupport::TimedSide* side : {&shown, &hidden}) {
            side->enter();
            game.Shot(options.shots + "/" + tag + (side == &shown ? "_shown" : "_hidden") + ".tga");
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const testsupport::BenchArguments options = testsupport::ReadBenchArguments(argc, argv, kRounds);
    testsupport::BenchGame game;
    if (!game.IsRunning() || !game.Game().GetUiManager()) {
        std::fprintf(stderr, "no game with an interface: build/game, or the folder SKIDRAIL_GAME_DIR names\n");
        return 1;
    }
    const test::CVarOverride fixedStep(CVAR(timer_fixedtimestep), "yes");
    const test::CVarOverride frameStep(CVAR(timer_timestepvalue), "16");
    CVAR(camInfo).SetFromString("no", true);
    if (!game.ReachMainMenu(200)) {
        std::fprintf(stderr, "the front end reached no main menu\n");
        return 1;
    }
    InterfaceRow{game, "menu", ""}.Run("main menu", "main menu", 1.15, options);
    if (!testsupport::FreshDemo(game)) {
        std::fprintf(stderr, "no demo level with a player's vehicle\n");
        return 1;
    }
    InterfaceRow{game, "hud", kMessages}.Run("HUD", "HUD, gun panel, fading lists", 1.10, options);
    return 0;
}

// The load window over the main menu, over a profile of 200 saves against a profile of one save,
// in one run with both sides in turn on the main thread's CPU clock, two rows: opened (the window
// put on screen: its list made from the saves manager's records, the first entry selected and its
// screenshot shown, and the front end's frame drawn with it, finished by the GL driver; the
// window taken off again untimed) and open (a frame while it stays on screen). Every save holds
// its information file and a 256 x 128 screenshot, as the game writes them. Target: at most 2x
// for both. Run from the repository after a build, headless:
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null build/bench/load_window [rounds] [--shots=FOLDER]
// --shots writes the frame with the window open over each profile as <FOLDER>/load_<saves>.tga.
#include "Core/cvar/EngineConfig.h"
#include "Core/stringtkx.h"
#include "Engine/ui/Wnd.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "support/CVarOverride.h"
#include "support/game/BenchArguments.h"
#include "support/game/BenchGame.h"
#include "support/game/TimedSides.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;
constexpr int kCallsARound = 10;
constexpr int kSettleFrames = 3;
constexpr int kScreenshotWidth = 256, kScreenshotHeight = 128;

// An uncompressed 24-bit picture in a colour of the save's number.
void WriteScreenshot(const std::filesystem::path& path, int save)
{
    using Byte = unsigned char;
    std::vector<Byte> file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kScreenshotWidth & 0xff, kScreenshotWidth >> 8,
                              kScreenshotHeight & 0xff, kScreenshotHeight >> 8, 24, 0};
    for (int pixel = 0; pixel < kScreenshotWidth * kScreenshotHeight; ++pixel)
        file.insert(file.end(), {Byte(save * 37), Byte(pixel / 256), Byte(pixel)});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
}

// A profile of the name made current, its saves folder holding the saves.
bool MakeProfile(const char* name, int saves)
{
    ai::ProfileManager* profiles = ai::GetProfileManager();
    if (!profiles || !profiles->CreateNewProfile(name) || !profiles->SetCurProfile(name) || !ai::GetCurrentProfile())
        return false;
    std::string folder = ai::GetCurrentProfile()->GetFolder().c_str();
    for (char& c : folder)
        c = c == '\\' ? '/' : c;
    for (int i = 0; i < saves; ++i) {
        const std::filesystem::path save =
            std::filesystem::path(folder) / SavesManager::kSavesFolder / FormatStr("%08d", i).c_str();
        std::filesystem::create_directories(save);
        std::ofstream(save / SavesManager::kInfoFileName)
            << "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
            << "<SaveInfo Name=\"Bridge run " << (i * 7919) % 1000 << "\" LevelName=\"demo\">\n"
            << "\t<GameTime Seconds=\"37688832145761\" TimeFromGameStart=\"001:02:03\" />\n</SaveInfo>\n";
        WriteScreenshot(save / SavesManager::kScreenshotFileName, i);
    }
    return true;
}

struct LoadWindowRows {
    testsupport::BenchGame& game;
    Wnd& window;

    // On top of the menu, as the modal window opens.
    void Open() const
    {
        GetWndStation()->AddChild(&window);
        GetWndStation()->BringChildToTop(&window);
    }
    void Close() const { GetWndStation()->DetachChild(&window); }
    void Select(const char* profile) const
    {
        ai::GetProfileManager()->SetCurProfile(profile);
        for (int frame = 0; frame < kSettleFrames; ++frame)
            game.FinishedStep();
    }
    static std::string Name(int saves) { return std::to_string(saves) + (saves == 1 ? " save" : " saves"); }

    // The window opened and its first frame, then closed untimed.
    testsupport::TimedSide Opening(const char* profile, int saves) const
    {
        return {Name(saves), [this, profile] { Select(profile); },
                [this] {
                    Open();
                    game.FinishedStep();
                },
                [this] {
                    Close();
                    game.FinishedStep();
                }};
    }
    // A frame while the window stays open, the list filled again for the profile.
    testsupport::TimedSide OpenFrame(const char* profile, int saves) const
    {
        return {Name(saves),
                [this, profile] {
                    Close();
                    Select(profile);
                    Open();
                    for (int frame = 0; frame < kSettleFrames; ++frame)
                        game.FinishedStep();
                },
                [this] { game.FinishedStep(); }, {}};
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const testsupport::BenchArguments options = testsupport::ReadBenchArguments(argc, argv, kRounds);
    testsupport::BenchGame game;
    IUiManager* ui = game.IsRunning() ? game.Game().GetUiManager() : nullptr;
    if (!ui) {
        std::fprintf(stderr, "no game with an interface: build/game, or the folder SKIDRAIL_GAME_DIR names\n");
        return 1;
    }
    const test::CVarOverride fixedStep(CVAR(timer_fixedtimestep), "yes");
    const test::CVarOverride frameStep(CVAR(timer_timestepvalue), "16");
    ref_ptr<Wnd> window;
    ui->GetWindow(window, IW_WND_LOAD);
    if (!game.ReachMainMenu(200) || !window || !MakeProfile("bench_one", 1) || !MakeProfile("bench_many", 200)) {
        std::fprintf(stderr, "no main menu, load window or profiles\n");
        return 1;
    }
    const LoadWindowRows rows{game, *window};
    const testsupport::TimedSide many = rows.Opening("bench_many", 200), one = rows.Opening("bench_one", 1);
    testsupport::PrintRatio("load window opened", many, one,
                            testsupport::TimeInTurns(options.rounds, kCallsARound, many, one), 2.0);
    const testsupport::TimedSide manyOpen = rows.OpenFrame("bench_many", 200), oneOpen = rows.OpenFrame("bench_one", 1);
    testsupport::PrintRatio("load window open", manyOpen, oneOpen,
                            testsupport::TimeInTurns(options.rounds, kCallsARound, manyOpen, oneOpen), 2.0);
    for (const testsupport::TimedSide* side : {&manyOpen, &oneOpen}) {
        if (options.shots.empty())
            break;
        side->enter();
        game.Shot(options.shots + "/load_" + side->name.substr(0, side->name.find(' ')) + ".tga");
    }
    rows.Close();
    return 0;
}

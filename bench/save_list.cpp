// The list of the load window refilled over 200 saves of the current profile (SaveList::Refill:
// the folder listing, the information looked up, an entry made for each with its texts, the
// entries sorted and the first selected, the old entries destroyed first, the events it posts
// dispatched), against the saves
// manager's own part of that work in the same run: the same listing and the 200 lookups of the
// information. The list refills at every showing of the save and load windows. The real game
// runs headless (its folder: SKIDRAIL_GAME_DIR, else the build's). Run from the repository after
// a build:
//   SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null build/bench/save_list
#include "Core/stringtkx.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/uiWindows/MiscWindows/LSWnd.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"
#include "support/game/BenchGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kSaves = 200;

// The running game whose current profile holds 200 saves, their information read by the saves
// manager.
struct GameWithSaves {
    GameWithSaves()
    {
        if (!game.IsRunning() || !Saves() || !ai::GetCurrentProfile())
            return;
        std::string folder = ai::GetCurrentProfile()->GetFolder().c_str();
        for (char& c : folder)
            c = c == '\\' ? '/' : c;
        for (int i = 0; i < kSaves; ++i) {
            const std::filesystem::path save = std::filesystem::path(folder) / "saves" / FormatStr("%08d", i).c_str();
            std::filesystem::create_directories(save);
            std::ofstream(save / SavesManager::kInfoFileName)
                << "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\n"
                << "<SaveInfo Name=\"Bridge run " << (i * 7919) % kSaves << "\" LevelName=\"demo\">\n"
                << "\t<GameTime Seconds=\"37688832145761\" TimeFromGameStart=\"001:02:03\" />\n</SaveInfo>\n";
        }
        Saves()->LoadInfos();
    }
    static SavesManager* Saves()
    {
        IUiManager* ui = GetGame() ? GetGame()->GetUiManager() : nullptr;
        return ui ? ui->GetSavesManager() : nullptr;
    }
    // The load window's list, sorted by name.
    SaveList* List()
    {
        ref_ptr<Wnd> window;
        if (IUiManager* ui = game.IsRunning() ? game.Game().GetUiManager() : nullptr)
            ui->GetWindow(window, IW_WND_LOAD);
        auto* load = dynamic_cast<LSWnd*>(window.get());
        SaveList* list = load ? load->GetSaveList() : nullptr;
        if (list)
            list->SetSort(SaveList::kSortByName, SaveList::kAscending);
        return list;
    }
    testsupport::BenchGame game;
};

GameWithSaves& TheGame()
{
    static GameWithSaves game;
    return game;
}

void RefillOf200Saves(benchmark::State& state)
{
    SaveList* list = TheGame().List();
    if (!list) {
        state.SkipWithError("no game with a load window");
        return;
    }
    // The events the refill posts (the entries' notices, the old entries' forgetting) are
    // dispatched as the next frame would.
    for (auto _ : state) {
        benchmark::DoNotOptimize(list->Refill());
        TheGame().game.Game().DispatchEvents();
    }
    state.counters["entries"] = double(list->GetCount());
}
BENCHMARK(RefillOf200Saves)->Unit(benchmark::kMillisecond);

void ListingAndInformationOf200Saves(benchmark::State& state)
{
    SavesManager* saves = TheGame().List() ? GameWithSaves::Saves() : nullptr;
    if (!saves) {
        state.SkipWithError("no game with a saves manager");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        tkx::Vector<CStr> folders;
        saves->GetSaveFolderNames(folders, CStr("*.*"));
        found = 0;
        for (const CStr& folder : folders)
            found += saves->FindInfoByFolder(folder) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["entries"] = double(found);
}
BENCHMARK(ListingAndInformationOf200Saves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

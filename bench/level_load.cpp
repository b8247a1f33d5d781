// "/map demo" in the running game (the unload of the level before it, the World's load and the
// game side's), wall time per load with the World's logged steps as counters (milliseconds per
// load: landscape, servers, nodes, world, roads; "server" is the rest of the command: the game
// logic's set-up, the server load and the unload), against World::Load and GameLogic::LoadServer
// called directly on the same level in the same run. Run from the repository after a build,
// headless: SDL_VIDEODRIVER=offscreen build/bench/level_load
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "support/game/BenchGame.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <regex>
#include <string>

namespace {

constexpr const char* kDemoLevel = R"(data\maps\demo.ssl)";

// The game of the run, made and ended in main: a game left to the static destructors ends after
// the kernel's own statics and traps.
testsupport::BenchGame* g_game = nullptr;

testsupport::BenchGame& TheGame()
{
    return *g_game;
}

// The World's step lines ("----------------------- <step> loaded in: <ms>") of the log's text.
std::map<std::string, double> LoggedSteps(const std::string& text)
{
    static const std::regex line("-{23} (\\w+) loaded in: (\\d+)");
    std::map<std::string, double> steps;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        steps[(*it)[1]] += std::stod((*it)[2]);
    return steps;
}

void MapCommand(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    if (!game.IsRunning()) {
        state.SkipWithError("no game folder: build/game, or the one SKIDRAIL_GAME_DIR names");
        return;
    }
    std::map<std::string, double> steps;
    double total = 0.0;
    for (auto _ : state) {
        const size_t mark = game.Log().size();
        const auto start = std::chrono::steady_clock::now();
        game.Console("/map demo");
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(milliseconds * 0.001);
        total += milliseconds;
        for (const auto& [step, time] : LoggedSteps(game.Log().substr(mark)))
            steps[step] += time;
        state.PauseTiming();
        game.Step();
        state.ResumeTiming();
    }
    const double loads = double(state.iterations());
    double world = 0.0;
    for (const char* step : {"World", "Roadset", "Roads"})
        world += steps[step];
    for (const char* step : {"Landscape", "Servers", "Nodes", "World", "Roadset", "Roads"})
        state.counters[step] = steps[step] / loads;
    state.counters["server"] = (total - world) / loads;
}
BENCHMARK(MapCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The same level through the World and the game logic alone: no unload of the level before it
// (done untimed), no interface, music or camera.
void DirectLoad(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    WorldHolder* holder = game.IsRunning() ? game.Game().GetWorldHolder() : nullptr;
    if (!holder || !ai::g_GameLogic) {
        state.SkipWithError("no game with a world: run MapCommand first");
        return;
    }
    World& world = *holder->GetWorld();
    ai::GameLogic& logic = *ai::g_GameLogic;
    for (auto _ : state) {
        state.PauseTiming();
        logic.EndLevel();
        logic.Done();
        world.Unload();
        logic.Init();
        state.ResumeTiming();
        world.Load(kDemoLevel, game.Game().GetCamera(), false);
        logic.LoadServer(nullptr, nullptr, false, ai::SAVE_MODE_LEVEL, false, world.GetLoadingShare(), 100);
    }
}
BENCHMARK(DirectLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    {
        testsupport::BenchGame game;
        g_game = &game;
        benchmark::RunSpecifiedBenchmarks();
        g_game = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

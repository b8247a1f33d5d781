// One frame of the running game on the demo level, the player's armed hauler under the chase
// camera (the game's update, the once-a-frame preparation of the root window and the game's
// scene drawing with the overlays off) against the World's own frame on the same level in the
// same run (its update, its render preparation and World::Draw with the same camera), each in a
// device scene and timed to the GL driver's end of work. Run from the repository after a build,
// headless: SDL_VIDEODRIVER=offscreen SKIDRAIL_GAME_DIR=build/game build/bench/app_frame
#include "Core/cvar/EngineConfig.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "dxrender9/IDevice.h"
#include "support/game/BenchGame.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace {

// The game with the demo level loaded and ten frames run, the overlays off.
struct DemoGame {
    DemoGame()
    {
        if (!game.IsRunning())
            return;
        CVAR(camInfo).SetFromString("no", true);
        CVAR(ai_vehicle_stats).SetFromString("no", true);
        CVAR(net_showStats).SetFromString("no", true);
        game.Console("/map demo");
        for (int frame = 0; frame < 10; ++frame)
            game.Step();
    }
    testsupport::BenchGame game;
};

testsupport::BenchGame& TheGame()
{
    static DemoGame demo;
    return demo.game;
}

// The frame's work between the device's begin and end of scene, finished by the driver.
template <class Work> void InScene(tkx::IDevice& device, Work work)
{
    device.BeginScene();
    work();
    device.EndScene();
    glFinish();
}

void GameFrame(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    tkx::IDevice* device = game.IsRunning() ? game.Game().GetDevice() : nullptr;
    if (!device) {
        state.SkipWithError("no game: SKIDRAIL_GAME_DIR names the build's game folder");
        return;
    }
    CTessark3d& application = game.Game();
    for (auto _ : state)
        InScene(*device, [&] {
            application.UpdateGame();
            application.PrepareGameDataForRender();
            application.RenderDebugInfo(false);
        });
}
BENCHMARK(GameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void WorldFrame(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    WorldHolder* holder = game.IsRunning() ? game.Game().GetWorldHolder() : nullptr;
    tkx::IDevice* device = game.IsRunning() ? game.Game().GetDevice() : nullptr;
    if (!holder || !device) {
        state.SkipWithError("no game with a world");
        return;
    }
    World& world = *holder->GetWorld();
    // The camera the game's drawing set last.
    const CMatrix view = *device->GetViewMatrix();
    const CMatrix projection = *device->GetProjectionMatrix();
    for (auto _ : state)
        InScene(*device, [&] {
            holder->Update(0.0f);
            holder->PrepareDataForRender();
            device->SetViewMatrix(&view);
            device->SetProjectionMatrix(&projection);
            world.Draw();
        });
}
BENCHMARK(WorldFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

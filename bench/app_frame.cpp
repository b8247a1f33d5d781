// One frame of the running game on the demo level, the player's armed hauler under the chase
// camera (the game's update by a 16 ms step, the once-a-frame preparation of the root window and the game's
// scene drawing with the overlays off) against the World's own frame on the same level in the
// same run (its update, its render preparation and World::Draw with the same camera), each in a
// device scene and timed to the GL driver's end of work. The crowd: the same game frame with 100
// AI raiders fighting in front of the hauler (support/game/RaiderCrowd.h), against the world's
// frame of the same view (the camera the crowd's frames set last, the same level, weather and
// time of day) once the crowd's vehicles are removed (CrowdWorldFrame), plus the models server
// drawing the nodes of the same 100 vehicles as they stood (CrowdModelsDraw); the last line is
// that row's ratio of the main thread's CPU time, each side read by the least disturbed of its
// three repetitions. Run from the repository after a build, headless:
//   SDL_VIDEODRIVER=offscreen build/bench/app_frame [--shots=FOLDER]
// --shots writes each benchmark's last frame as <FOLDER>/<benchmark>.tga.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/world/World.h"
#include "Engine/world/WorldHolder.h"
#include "dxrender9/IDevice.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/FixedStepClock.h"
#include "support/game/BenchArguments.h"
#include "support/game/BenchGame.h"
#include "support/game/RaiderCrowd.h"
#include "support/game/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace {

std::string g_shots;

// Milliseconds, for at least a second, three repetitions of which the least disturbed counts.
void Timed(benchmark::internal::Benchmark* bench)
{
    bench->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
    testsupport::MinOfRepetitions(bench);
}

// The frame drawn last as <shots>/<name>.tga, with --shots.
void Shot(testsupport::BenchGame& game, const char* name)
{
    if (!g_shots.empty())
        game.Shot(g_shots + "/" + name + ".tga");
}

// The chase camera taken behind and above the vehicle, facing it, as the player sees it driving;
// the frames below draw with the camera the application passed to its drawing last, so it is
// passed at once.
void BehindAndAbove(CTessark3d& application, const ai::Vehicle& vehicle)
{
    CVector heading = vehicle.GetDirection();
    heading.y = 0.0f;
    heading.Normalize();
    CameraParams& camera = application.GetCamera();
    camera.WorldOrigin = vehicle.GetPosition() - heading * 12.0f + CVector(0.0f, 5.0f, 0.0f);
    EulerFromDirection(camera.WorldOrigin, vehicle.GetPosition(), camera.RotYaw, camera.RotPitch, camera.RotRoll);
    application.UpdateProjection();
}

// The game with the demo level loaded and ten frames run, the overlays off, the camera behind
// the hauler.
struct DemoGame {
    DemoGame()
    {
        if (!game.IsRunning())
            return;
        CVAR(camInfo).SetFromString("no", true);
        CVAR(ai_vehicle_stats).SetFromString("no", true);
        CVAR(net_showStats).SetFromString("no", true);
        if (ai::Vehicle* player = testsupport::FreshDemo(game))
            BehindAndAbove(game.Game(), *player);
    }
    testsupport::BenchGame game;
};

testsupport::BenchGame& TheGame()
{
    static DemoGame demo;
    return demo.game;
}

// The frame's work between the device's begin and end of scene, on a cleared target and depth
// buffer as the application's frame clears them, finished by the driver.
template <class Work> void InScene(tkx::IDevice& device, Work work)
{
    device.BeginScene();
    device.Clear(tkx::kClearTargetAndDepth, tkx::kOpaqueBlack);
    work();
    device.EndScene();
    glFinish();
}

// The game's frames with the kernel's clock on a fixed step of 16 ms, one step a frame, so every
// frame updates the game logic by that step as the running game's main loop does.
void PlayFrames(benchmark::State& state, CTessark3d& application, tkx::IDevice& device)
{
    test::FixedStepClock clock;
    for (auto _ : state)
        InScene(device, [&] {
            clock.Advance(16);
            application.UpdateGame();
            application.PrepareGameDataForRender();
            application.RenderDebugInfo(false);
        });
}

void GameFrame(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    tkx::IDevice* device = game.IsRunning() ? game.Game().GetDevice() : nullptr;
    if (!device) {
        state.SkipWithError("no game folder: build/game, or the one SKIDRAIL_GAME_DIR names");
        return;
    }
    PlayFrames(state, game.Game(), *device);
    Shot(game, "GameFrame");
}
BENCHMARK(GameFrame)->Apply(Timed);

// The World's frames of the view given.
void DrawWorld(benchmark::State& state, WorldHolder& holder, tkx::IDevice& device, const CMatrix& view,
               const CMatrix& projection)
{
    World& world = *holder.GetWorld();
    for (auto _ : state)
        InScene(device, [&] {
            holder.Update(0.0f);
            holder.PrepareDataForRender();
            device.SetViewMatrix(&view);
            device.SetProjectionMatrix(&projection);
            world.Draw();
        });
}

void WorldFrame(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    WorldHolder* holder = game.IsRunning() ? game.Game().GetWorldHolder() : nullptr;
    tkx::IDevice* device = game.IsRunning() ? game.Game().GetDevice() : nullptr;
    if (!holder || !device) {
        state.SkipWithError("no game with a world");
        return;
    }
    // The camera the game's drawing set last.
    const CMatrix view = *device->GetViewMatrix();
    const CMatrix projection = *device->GetProjectionMatrix();
    DrawWorld(state, *holder, *device, view, projection);
    Shot(game, "WorldFrame");
}
BENCHMARK(WorldFrame)->Apply(Timed);

constexpr int kCrowd = 100;

// The crowd on the open ground, made once, the camera behind the player's hauler watching it.
struct Crowd {
    testsupport::RaiderCrowd raiders;
    // The camera the crowd's game frames set last.
    CMatrix view, projection;
    bool removed = false;
};

Crowd* TheCrowd(testsupport::BenchGame& game)
{
    static Crowd crowd;
    static bool started = false;
    static bool made = false;
    if (!started) {
        started = true;
        made = crowd.raiders.Start(game, kCrowd, 60);
        if (made)
            BehindAndAbove(game.Game(), *crowd.raiders.player);
    }
    return made ? &crowd : nullptr;
}

void CrowdGameFrame(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    tkx::IDevice* device = game.IsRunning() ? game.Game().GetDevice() : nullptr;
    Crowd* crowd = device ? TheCrowd(game) : nullptr;
    if (!crowd) {
        state.SkipWithError("no game, demo level or raiders");
        return;
    }
    PlayFrames(state, game.Game(), *device);
    crowd->view = *device->GetViewMatrix();
    crowd->projection = *device->GetProjectionMatrix();
    state.counters["alive"] = double(crowd->raiders.Alive());
    state.counters["attacking"] = double(crowd->raiders.Attacking());
    Shot(game, "CrowdGameFrame");
}
BENCHMARK(CrowdGameFrame)->Apply(Timed);

void CrowdModelsDraw(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    tkx::IDevice* device = game.IsRunning() ? game.Game().GetDevice() : nullptr;
    Crowd* crowd = device ? TheCrowd(game) : nullptr;
    DataServer* models = SceneModelsServer();
    if (!crowd || crowd->removed || !models) {
        state.SkipWithError("no game, demo level, raiders or models server");
        return;
    }
    tkx::Vector<SgNode*> parts;
    for (ai::ObjId id : crowd->raiders.ids)
        if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id)))
            for (const auto& part : vehicle->GetParts())
                part.second->CollectNodes(parts);
    std::vector<SgNode*> nodes;
    for (SgNode* node : parts)
        if (node->GetServer() == static_cast<INodeServer*>(models))
            nodes.push_back(node);
    for (auto _ : state)
        InScene(*device, [&] {
            device->SetViewMatrix(&crowd->view);
            device->SetProjectionMatrix(&crowd->projection);
            models->Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
        });
    state.counters["nodes"] = double(nodes.size());
    Shot(game, "CrowdModelsDraw");
}
BENCHMARK(CrowdModelsDraw)->Apply(Timed);

// The crowd's vehicles removed, once, and one game-logic update to let them go: the level stays
// as the crowd's frames left it, its own traffic and the shells in flight with it.
bool RemoveCrowd(Crowd& crowd)
{
    if (!crowd.removed) {
        crowd.removed = true;
        for (ai::ObjId id : crowd.raiders.ids)
            if (ai::Obj* vehicle = ai::theObjects->GetEntityByObjId(id))
                vehicle->Remove();
        testsupport::StepGameLogic();
    }
    return crowd.raiders.Alive() == 0;
}

void CrowdWorldFrame(benchmark::State& state)
{
    testsupport::BenchGame& game = TheGame();
    WorldHolder* holder = game.IsRunning() ? game.Game().GetWorldHolder() : nullptr;
    tkx::IDevice* device = holder ? game.Game().GetDevice() : nullptr;
    Crowd* crowd = device ? TheCrowd(game) : nullptr;
    if (!crowd || !RemoveCrowd(*crowd)) {
        state.SkipWithError("no game with a world, no raiders, or raiders left after their removal");
        return;
    }
    DrawWorld(state, *holder, *device, crowd->view, crowd->projection);
    Shot(game, "CrowdWorldFrame");
}
BENCHMARK(CrowdWorldFrame)->Apply(Timed);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_shots = testsupport::ReadBenchArguments(argc, argv, 0).shots;
    testsupport::RatioReporter reporter({{"crowd frame against the world frame of its view plus the models drawn",
                                          "CrowdGameFrame", {"CrowdWorldFrame", "CrowdModelsDraw"}, 1.5}},
                                        "", "ms", "attacking");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

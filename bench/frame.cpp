// One frame of the game world: GameLogic::Update with 2,000 physical objects (crates of the test
// support) dropped on a terrain grid of 8 x 8 collision cells, reporting the milliseconds per
// frame of each of the game logic's seven profiler sections; against the bare DynamicScene::Step
// of the same world (one step per iteration, without the tick's contact joints) and a bare tick
// (collision pass and step), in the same run.
#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/Random.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "Physics/Terrain.h"
#include "support/Crate.h"
#include "support/HeadlessApplication.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kCells = 8;
constexpr int kNodes = kCells * 16;
constexpr int kObjects = 2000;
constexpr float kStep = 0.02f;
constexpr float kFrame = 0.05f;

float Height(float x, float z)
{
    return 10.0f * std::sin(x * 0.02f) * std::cos(z * 0.02f);
}

// The application (for its profiler), the game logic after Init with the level "loaded", the
// terrain and the crates, settled for a few simulated seconds.
struct Game {
    Game()
    {
        ai::RegisterClasses();
        RegisterLandscapeClasses();
        logic = std::make_unique<ai::GameLogic>();
        ai::g_GameLogic = logic.get();
        logic->Init();
        events.SetGlobal();
        ai::g_GlobalProperties.m_physicStepTime = kStep;
        cells.Build(kCells);
        SetCollisionCells(&cells);

        std::vector<float> heights(size_t(kNodes) * kNodes);
        for (int j = 0; j < kNodes; ++j)
            for (int i = 0; i < kNodes; ++i)
                heights[size_t(i + j * kNodes)] = Height(i * 8.0f, j * 8.0f);
        terrain = static_cast<GeomObject*>(tkx::g_Kernel->New("GeomObjectLandscape"));
        terrain->SetGeom(
            phys::TerrainYCreate(ai::g_MainCollisionSpace, heights.data(), kNodes * 8.0f, kNodes, true, false));
        phys::GeomEnable(terrain->GetGeom());

        tkx::SRand(11);
        for (int i = 0; i < kObjects; ++i) {
            auto* crate = static_cast<test::Crate*>(record.CreateObject());
            ai::theObjects->AddObject(crate);
            const float x = 16.0f + (kCells * 128 - 32) * float(tkx::Rand()) / 32768.0f;
            const float z = 16.0f + (kCells * 128 - 32) * float(tkx::Rand()) / 32768.0f;
            crate->SetPosition({x, Height(x, z) + 2.0f + float(i % 5) * 2.5f, z});
            crate->SetAutoDisable(true, 0.2f, 0.2f, 10);
            crate->BuildIfNeeded();
            crate->PostBuildIfNeeded();
        }
        logic->SetInitialised();
        for (int frame = 0; frame < 60; ++frame)
            Frame();
    }
    ~Game()
    {
        ai::theObjects->Clear(true);
        logic->Done();
        terrain->FreeGeom();
        delete terrain;
        SetCollisionCells(nullptr);
    }
    void Frame()
    {
        logic->Update(kFrame, false);
        cells.Update();
    }

    testsupport::HeadlessApplication application{"frame_bench.log"};
    test::CratePrototypeInfo record;
    std::unique_ptr<ai::GameLogic> logic;
    ai::ProcessManager events;
    CollisionCells cells;
    GeomObject* terrain = nullptr;
};

Game& TheGame()
{
    static Game game;
    return game;
}

const char* const kCounterNames[ai::GameLogic::kSectionCount] = {
    "physic_step_ms", "collisions_ms", "bullets_ms", "blast_waves_ms", "vehicles_ms", "objects_ms", "full_ms",
};

void BM_GameLogicUpdate(benchmark::State& state)
{
    Game& game = TheGame();
    tkx::Profiler& profiler = game.application.GetProfiler();
    double totals[ai::GameLogic::kSectionCount] = {};
    double ticks = 0.0;
    for (auto _ : state) {
        game.Frame();
        ticks += game.logic->GetSteppedPhysicsTime() / kStep;
        for (int i = 0; i < ai::GameLogic::kSectionCount; ++i)
            if (const tkx::ProfilerSection* section = game.logic->GetProfilerSection(ai::GameLogic::Section(i)))
                totals[i] += section->GetFrameTime();
        profiler.EndFrame();
    }
    for (int i = 0; i < ai::GameLogic::kSectionCount; ++i)
        state.counters[kCounterNames[i]] = totals[i] / double(state.iterations());
    state.counters["ticks"] = ticks / double(state.iterations());
}
BENCHMARK(BM_GameLogicUpdate)->Unit(benchmark::kMillisecond);

// One bare tick, the collision pass with its contact joints and the step, for the overhead of
// the rest of the update.
void BM_BareDynamicSceneTick(benchmark::State& state)
{
    TheGame();
    for (auto _ : state) {
        ai::gDynamicScene->Collide(kStep, ai::g_World);
        ai::gDynamicScene->Step(kStep, ai::g_World);
    }
}
BENCHMARK(BM_BareDynamicSceneTick)->Unit(benchmark::kMillisecond);

// One world step alone, to set against physic_step_ms divided by the ticks of a frame. It runs
// last: without the collision pass the crates fall through the terrain.
void BM_BareDynamicSceneStep(benchmark::State& state)
{
    TheGame();
    for (auto _ : state)
        ai::gDynamicScene->Step(kStep, ai::g_World);
}
BENCHMARK(BM_BareDynamicSceneStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

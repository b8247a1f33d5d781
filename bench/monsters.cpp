// Walking figures on flat_test (the headless level of tests/headless), one game-logic step of
// 1/60 s per iteration after 60 frames of warm-up, around the player's hauler (god mode) at the
// level's middle. Walkers: N physicUnits walking the level's "drive_square" path from a grid about
// the hauler. Zombies: N hostile zombies in a ring 20 to 60 units out, rising, chasing and
// striking it. Monsters: N of each. The hauler alone is the level's bare step; GroundTraces is the
// same run's bare cost of the placements: among the N and N figures, 2N downward height traces per
// iteration at their places, the query every figure's placement makes once a frame.
// The counters: the figures walking (walkers) or chasing and striking (zombies) at the end.
//   monsters [benchmark flags] [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/landscape/VerticalRays.h"
#include "Engine/world/World.h"
#include "GameLogic/Colliders/ContactTargets.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Monsters/Zombie.h"
#include "GameLogic/Objects/PhysicUnit.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr int kPlayerSide = 1000;
constexpr int kRaiders = 1001;
const CVector kHaulerSpot(512.0f, 0.0f, 512.0f);

const std::vector<const char*> kModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                          "hauler_shock_absorber", "demo_humanoid"};

ai::GameLogic* g_logic = nullptr;
ai::Vehicle* g_hauler = nullptr;

// Walker k of n on a grid of 4-unit cells west of the hauler.
CVector WalkerSpot(int k)
{
    return {kHaulerSpot.x - 80.0f + 4.0f * float(k % 20), 1.0f, kHaulerSpot.z - 40.0f + 4.0f * float(k / 20)};
}

// Zombie k of n on a ring about the hauler, 20 to 60 units out.
CVector ZombieSpot(int k, int n)
{
    const float angle = 6.2831853f * float(k) / float(n);
    const float radius = 20.0f + 40.0f * float(k % 7) / 6.0f;
    return {kHaulerSpot.x + radius * std::cos(angle), 1.0f, kHaulerSpot.z + radius * std::sin(angle)};
}

struct Field {
    World world{WorldServices{}};
    testsupport::HeadlessLevel level{*g_logic, world};
    std::vector<ai::PhysicUnit*> walkers;
    std::vector<ai::Zombie*> zombies;

    ~Field()
    {
        ai::GetLiveWorldServices().playerVehicle = nullptr;
        g_hauler = nullptr;
    }

    template <class Kind> Kind* Make(const char* prototype, const CVector& at, int belong)
    {
        const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
        auto* figure = dynamic_cast<Kind*>(
            ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, belong)));
        if (figure)
            figure->SetPosition(at);
        return figure;
    }

    bool Start(int walkerCount, int zombieCount)
    {
        if (!level.Load("flat_test", "monsters"))
            return false;
        level.Start(0.0f);
        g_hauler = testsupport::NewDemoHauler(kHaulerSpot, 0.0f);
        if (!g_hauler)
            return false;
        g_hauler->SetBelong(kPlayerSide);
        g_hauler->SetGodMode(true);
        ai::GetLiveWorldServices().playerVehicle = [] { return static_cast<ai::Obj*>(g_hauler); };
        for (int k = 0; k < walkerCount; ++k) {
            ai::PhysicUnit* walker = Make<ai::PhysicUnit>("physicUnit", WalkerSpot(k), -1);
            if (!walker || !walker->SetPathsNames("drive_square"))
                return false;
            walkers.push_back(walker);
        }
        for (int k = 0; k < zombieCount; ++k) {
            ai::Zombie* zombie = Make<ai::Zombie>("zombie", ZombieSpot(k, zombieCount), kRaiders);
            if (!zombie)
                return false;
            zombies.push_back(zombie);
        }
        level.UpdateCells();
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            level.Step(kFrame);
        return true;
    }

    int Walking() const
    {
        int count = 0;
        for (const ai::PhysicUnit* walker : walkers)
            count += walker->GetWalkState() == ai::PhysicUnit::WS_WALK ? 1 : 0;
        return count;
    }
    int Chasing() const
    {
        int count = 0;
        for (const ai::Zombie* zombie : zombies)
            count += zombie->GetState() == ai::ZS_CHASE || zombie->GetState() == ai::ZS_ATTACK ? 1 : 0;
        return count;
    }
};

void Run(benchmark::State& state, int walkerCount, int zombieCount)
{
    Field field;
    if (!field.Start(walkerCount, zombieCount)) {
        state.SkipWithError("no flat_test, hauler, physicUnit or zombie");
        return;
    }
    for (auto _ : state)
        field.level.Step(kFrame);
    state.counters["walking"] = double(field.Walking());
    state.counters["chasing"] = double(field.Chasing());
}

void HaulerAlone(benchmark::State& state) { Run(state, 0, 0); }
void Walkers(benchmark::State& state) { Run(state, int(state.range(0)), 0); }
void Zombies(benchmark::State& state) { Run(state, 0, int(state.range(0))); }
void Monsters(benchmark::State& state) { Run(state, int(state.range(0)), int(state.range(0))); }

// The placements' queries alone: one downward trace at each figure's place, among the same
// figures after the same warm-up, the level not stepped.
void GroundTraces(benchmark::State& state)
{
    Field field;
    const int count = int(state.range(0));
    if (!field.Start(count, count)) {
        state.SkipWithError("no flat_test, hauler, physicUnit or zombie");
        return;
    }
    std::vector<CVector> places;
    for (const ai::PhysicUnit* walker : field.walkers)
        places.push_back(walker->GetPosition());
    for (const ai::Zombie* zombie : field.zombies)
        places.push_back(zombie->GetPosition());
    float sum = 0.0f;
    for (auto _ : state)
        for (const CVector& place : places)
            sum += TraceHeightAt(place.x, place.z, true);
    benchmark::DoNotOptimize(sum);
    state.counters["traces"] = double(places.size());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("HaulerAlone", &HaulerAlone)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
    for (auto* bench : {benchmark::RegisterBenchmark("Walkers", &Walkers), benchmark::RegisterBenchmark("Zombies", &Zombies),
                        benchmark::RegisterBenchmark("Monsters", &Monsters),
                        benchmark::RegisterBenchmark("GroundTraces", &GroundTraces)})
        bench->Arg(300)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
    const bool ran = testsupport::RunHeadlessGameLogic(argc, argv, "monsters", kModels, [](ai::GameLogic& logic) {
        g_logic = &logic;
        benchmark::RunSpecifiedBenchmarks();
        g_logic = nullptr;
        return true;
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}

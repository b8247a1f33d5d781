// A fight of AI raiders on the demo level in the running game: N vehicles in teams of five on
// the open strip of the southern road (support/game/RaiderCrowd.h), the teams in turn for the
// raiders (1001) and the traders (1002), each team attacking a facing team; the four raider kinds
// take turns, each with its machine gun and a rocket launcher in its big-gun slot, so their roles
// drive, fire and hit with live shells. After 60 frames of warm-up, 300 game-logic updates of
// 1/60 s (the kernel's update, the game logic's and the collision cells') against the same bodies
// stepped by the physics alone (the game logic's collision and world step and the cells) in the
// same run. The game's clock and random sequence make every repetition and every run fight the
// same fight; each size runs three times and the least disturbed repetition counts (min). The
// counters: the microseconds per vehicle per frame, the health the crowd lost in the measured
// frames, the vehicles alive and those attacking through their roles at the end; after the runs,
// the ratios of the cost per vehicle at 100 against 25 for either side and of the fight against
// the physics alone at 100, with their targets, each marked when a fight it takes lost no health.
// Memory: the kernel heap's bytes asked for one raider made in a team and given its role by an
// attack, against one parked raider with no role or team.
// Run from the repository after a build, headless:
//   SDL_VIDEODRIVER=offscreen build/bench/crowd_fight [--shots=FOLDER]
// --shots draws a frame after each fight's measured updates and writes it as
// <FOLDER>/fight_<vehicles>.tga.
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/CVarOverride.h"
#include "support/KernelAllocationCount.h"
#include "support/game/BenchArguments.h"
#include "support/game/BenchGame.h"
#include "support/game/RaiderCrowd.h"
#include "support/game/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
// Each repetition fights the same fight again from a fresh level; the least disturbed counts.
constexpr int kRepetitions = 3;

testsupport::BenchGame* g_game = nullptr;
std::string g_shots;

void PhysicsStep(float& accumulator)
{
    float stepped = 0.0f;
    ai::g_GameLogic->StepPhysics(testsupport::RaiderCrowd::kFrame, ai::g_World, accumulator, stepped);
    if (CollisionCells* cells = GetCollisionCells())
        cells->Update();
}

void Count(benchmark::State& state, int count)
{
    state.counters["vehicles"] = double(count);
    state.counters["us_per_vehicle"] =
        benchmark::Counter(double(state.iterations()) * double(count) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Fighting(benchmark::State& state)
{
    const int count = int(state.range(0));
    testsupport::RaiderCrowd fight;
    if (!fight.Start(*g_game, count, kWarmUpFrames)) {
        state.SkipWithError("no running game, demo level, raider, rocket gun or caravanTeam");
        return;
    }
    const float before = fight.Health();
    for (auto _ : state)
        testsupport::StepGameLogic();
    Count(state, count);
    state.counters["health_lost"] = double(before - fight.Health());
    state.counters["alive"] = double(fight.Alive());
    state.counters["attacking"] = double(fight.Attacking());
    if (!g_shots.empty()) {
        g_game->Step();
        g_game->Shot(g_shots + "/fight_" + std::to_string(count) + ".tga");
    }
}

void PhysicsAlone(benchmark::State& state)
{
    const int count = int(state.range(0));
    testsupport::RaiderCrowd fight;
    if (!fight.Start(*g_game, count, kWarmUpFrames)) {
        state.SkipWithError("no running game, demo level, raider, rocket gun or caravanTeam");
        return;
    }
    float accumulator = 0.0f;
    for (auto _ : state)
        PhysicsStep(accumulator);
    Count(state, count);
}

// The heap bytes asked while one raider is made, mounted and placed; in a team, and its role
// taken by an attack on the player's vehicle, or parked alone.
void Memory(benchmark::State& state, bool inTeam)
{
    ai::Vehicle* player = testsupport::FreshDemo(*g_game);
    if (!player) {
        state.SkipWithError("no running game or demo level");
        return;
    }
    const CVector spot = player->GetPosition() + CVector(40.0f, 0.0f, 0.0f);
    size_t bytes = 0;
    int made = 0;
    for (auto _ : state) {
        const testsupport::KernelAllocationCount counter;
        const size_t start = counter.Bytes();
        ai::Team* team = inTeam ? dynamic_cast<ai::Team*>(testsupport::MakeObject("caravanTeam", 1001)) : nullptr;
        ai::Vehicle* vehicle = testsupport::MakeRaider(0, 1001, spot + CVector(0.0f, 0.0f, 8.0f * float(made)));
        if (!vehicle || (inTeam && !team)) {
            state.SkipWithError("no raider, rocket gun or caravanTeam");
            return;
        }
        if (team) {
            team->AddChild(vehicle);
            vehicle->StartAttack(player, nullptr);
            if (!vehicle->GetRole()) {
                state.SkipWithError("the raider took no role");
                return;
            }
        }
        bytes += counter.Bytes() - start;
        ++made;
    }
    state.counters["bytes_per_vehicle"] = double(bytes) / double(made);
}

void ParkedVehicle(benchmark::State& state) { Memory(state, false); }
void VehicleInTeamWithRole(benchmark::State& state) { Memory(state, true); }

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    g_shots = testsupport::ReadBenchArguments(argc, argv, 0).shots;
    for (auto* bench : {benchmark::RegisterBenchmark("PhysicsAlone", &PhysicsAlone),
                        benchmark::RegisterBenchmark("Fighting", &Fighting)})
        bench->Arg(25)->Arg(50)->Arg(100)->Iterations(kMeasuredFrames)->Repetitions(kRepetitions)
            ->Apply(testsupport::MinOfRepetitions)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParkedVehicle", &ParkedVehicle)->Iterations(10);
    benchmark::RegisterBenchmark("VehicleInTeamWithRole", &VehicleInTeamWithRole)->Iterations(10);
    {
        // The kernel's clock steps by the game's frames from its start on, so that a fight replays
        // alike however fast the machine runs it and however long the start took.
        const test::CVarOverride fixedStep(CVAR(timer_fixedtimestep), "yes");
        const test::CVarOverride frameStep(CVAR(timer_timestepvalue), "17");
        testsupport::BenchGame game;
        g_game = &game;
        testsupport::RatioReporter reporter(
            {{"crowd growth: fighting per vehicle, 100 against 25", "Fighting/100", {"Fighting/25"}, 1.2},
             {"crowd against physics alone, 100 vehicles", "Fighting/100", {"PhysicsAlone/100"}, 1.5},
             {"physics growth: physics alone per vehicle, 100 against 25", "PhysicsAlone/100", {"PhysicsAlone/25"}, 1.3}},
            "us_per_vehicle", "us", "health_lost");
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_game = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

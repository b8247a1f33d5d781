// A fight of AI raiders on the demo level in the running game: N vehicles in caravanTeams of five,
// the teams in turn for the raiders (1001) east of the player's start and the traders (1002) west
// of it, each team attacking a facing team; the four raider kinds take turns, each with its machine
// gun and a rocket launcher in its big-gun slot, so their roles drive, fire and hit with live
// shells. After 60 frames of warm-up, 300 game-logic updates of 1/60 s (the kernel's update, the
// game logic's and the collision cells') against the same bodies stepped by the physics alone
// (the game logic's collision and world step and the cells) in the same run. The counters: the
// microseconds per vehicle per frame, the health the crowd lost in the measured frames, the
// vehicles alive and those attacking through their roles at the end. Memory: the kernel heap's bytes asked for one raider made in a team
// and given its role by an attack, against one parked raider with no role or team.
// Run from the repository after a build, headless:
//   SDL_VIDEODRIVER=offscreen SKIDRAIL_GAME_DIR=build/game build/bench/crowd_fight
#include "Core/Kernel.h"
#include "Engine/landscape/CollisionCells.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/KernelAllocationCount.h"
#include "support/demos/HeadlessHauler.h"
#include "support/game/BenchGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr int kTeamSize = 5;
constexpr int kSides[2] = {1001, 1002};
const char* const kRaiderKinds[] = {"raiderSniper", "raiderMeat", "raiderRam", "raiderSideAttack"};
const char* const kRocketGun = "testRocket";
const char* const kRocketSlot = "CABIN_BIG_GUN";

testsupport::BenchGame* g_game = nullptr;

ai::Vehicle* PlayerVehicle()
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().size() == 0)
        return nullptr;
    auto* player = dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
    return player ? player->GetVehicle() : nullptr;
}

// The demo level loaded again, its objects of the last run gone; the player's vehicle god-moded.
ai::Vehicle* FreshDemo()
{
    if (!g_game->IsRunning())
        return nullptr;
    g_game->Console("/map demo");
    for (int frame = 0; frame < 10; ++frame)
        g_game->Step();
    ai::Vehicle* player = PlayerVehicle();
    if (player)
        player->SetGodMode(true);
    return player;
}

ai::Obj* Make(const char* prototype, int belong)
{
    const int id = ai::GetPrototypeManager()->FindPrototypeId(prototype);
    return ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(id, "", ai::INVALID_ID, belong));
}

// A raider of the kind, standing on the ground at the spot, its rocket launcher mounted.
ai::Vehicle* MakeRaider(int kind, int belong, const CVector& spot)
{
    auto* vehicle = dynamic_cast<ai::Vehicle*>(Make(kRaiderKinds[kind % 4], belong));
    if (!vehicle)
        return nullptr;
    vehicle->SetBelong(belong);
    vehicle->SetGamePositionOnGround(spot);
    vehicle->AddToUpdateList();
    if (!testsupport::MountGameGun(*vehicle, kRocketGun, kRocketSlot))
        return nullptr;
    return vehicle;
}

// Vehicle k of team group of a side: side 0 east of the start, side 1 west, the teams in rows.
CVector Spot(const CVector& start, int side, int group, int k)
{
    const float east = 12.0f + 7.0f * float(k);
    return {start.x + (side == 0 ? east : -east), start.y, start.z - 60.0f + 12.0f * float(group)};
}

struct Fight {
    std::vector<ai::Vehicle*> vehicles;
    std::vector<ai::ObjId> ids;

    bool Start(int count)
    {
        const ai::Vehicle* player = FreshDemo();
        if (!player)
            return false;
        const CVector start = player->GetPosition();
        std::vector<ai::Team*> teams[2];
        std::vector<ai::Vehicle*> leaders[2];
        for (int t = 0; t < count / kTeamSize; ++t) {
            const int side = t % 2, group = t / 2;
            auto* team = dynamic_cast<ai::Team*>(Make("caravanTeam", kSides[side]));
            if (!team)
                return false;
            teams[side].push_back(team);
            for (int k = 0; k < kTeamSize; ++k) {
                ai::Vehicle* vehicle = MakeRaider(t * kTeamSize + k, kSides[side], Spot(start, side, group, k));
                if (!vehicle)
                    return false;
                team->AddChild(vehicle);
                vehicles.push_back(vehicle);
                ids.push_back(vehicle->GetId());
                if (k == 0)
                    leaders[side].push_back(vehicle);
            }
        }
        Step();
        for (int side = 0; side < 2; ++side)
            for (size_t t = 0; t < teams[side].size(); ++t)
                teams[side][t]->AttackObject(leaders[1 - side][std::min(t, leaders[1 - side].size() - 1)]->GetId());
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            Step();
        return true;
    }

    static void Cells()
    {
        if (CollisionCells* cells = GetCollisionCells())
            cells->Update();
    }
    static void Step()
    {
        tkx::g_Kernel->Update();
        ai::g_GameLogic->Update(kFrame, true);
        Cells();
    }
    static void PhysicsStep(float& accumulator)
    {
        float stepped = 0.0f;
        ai::g_GameLogic->StepPhysics(kFrame, ai::g_World, accumulator, stepped);
        Cells();
    }

    float Health() const
    {
        float sum = 0.0f;
        for (ai::ObjId id : ids)
            if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id)))
                sum += vehicle->GetHealthValue().GetValue();
        return sum;
    }
    int Attacking() const
    {
        int attacking = 0;
        for (ai::ObjId id : ids)
            if (const auto* vehicle = dynamic_cast<const ai::Vehicle*>(ai::theObjects->GetEntityByObjId(id)))
                attacking += vehicle->GetRole() && vehicle->GetAttackStatus() == 1 ? 1 : 0;
        return attacking;
    }
    int Alive() const
    {
        int alive = 0;
        for (ai::ObjId id : ids)
            alive += ai::theObjects->GetEntityByObjId(id) ? 1 : 0;
        return alive;
    }
};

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
    Fight fight;
    if (!fight.Start(count)) {
        state.SkipWithError("no running game, demo level, raider, rocket gun or caravanTeam");
        return;
    }
    const float before = fight.Health();
    for (auto _ : state)
        Fight::Step();
    Count(state, count);
    state.counters["health_lost"] = double(before - fight.Health());
    state.counters["alive"] = double(fight.Alive());
    state.counters["attacking"] = double(fight.Attacking());
}

void PhysicsAlone(benchmark::State& state)
{
    const int count = int(state.range(0));
    Fight fight;
    if (!fight.Start(count)) {
        state.SkipWithError("no running game, demo level, raider, rocket gun or caravanTeam");
        return;
    }
    float accumulator = 0.0f;
    for (auto _ : state)
        Fight::PhysicsStep(accumulator);
    Count(state, count);
}

// The heap bytes asked while one raider is made, mounted and placed; in a team, and its role
// taken by an attack on the player's vehicle, or parked alone.
void Memory(benchmark::State& state, bool inTeam)
{
    ai::Vehicle* player = FreshDemo();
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
        ai::Team* team = inTeam ? dynamic_cast<ai::Team*>(Make("caravanTeam", kSides[0])) : nullptr;
        ai::Vehicle* vehicle = MakeRaider(0, kSides[0], spot + CVector(0.0f, 0.0f, 8.0f * float(made)));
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
    for (auto* bench : {benchmark::RegisterBenchmark("PhysicsAlone", &PhysicsAlone),
                        benchmark::RegisterBenchmark("Fighting", &Fighting)})
        bench->Arg(25)->Arg(50)->Arg(100)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParkedVehicle", &ParkedVehicle)->Iterations(10);
    benchmark::RegisterBenchmark("VehicleInTeamWithRole", &VehicleInTeamWithRole)->Iterations(10);
    {
        testsupport::BenchGame game;
        g_game = &game;
        benchmark::RunSpecifiedBenchmarks();
        g_game = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

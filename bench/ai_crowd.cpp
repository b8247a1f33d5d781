// A crowd of AI haulers on flat_test (the headless level of tests/headless): N vehicles, half on
// each of two hostile sides, one game-logic step of 1/60 s per iteration after 60 frames of
// warm-up. Bare: the vehicles each driving to a point across the level, in no team. Teams: the
// same vehicles in caravanTeams of five with their formations, each team sent across to the place
// of the facing hostile team (its think, searches within the frame budget, the formation driven
// along the route), or attacking a vehicle of it (the think and the attack orders; the vehicles'
// roles, which drive and fire in an attack, are not there yet, so the vehicles stand).
// The counters: the microseconds per vehicle per frame (us_per_vehicle, shown with the unit s),
// the mean way a vehicle drove in the measured frames, and the teams in their Attack state.
//   ai_crowd [benchmark flags] [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Engine/world/World.h"
#include "GameLogic/Ai/DecisionMatrix.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;
constexpr int kMeasuredFrames = 300;
constexpr int kTeamSize = 5;
constexpr int kColumns = 5;
constexpr int kSides[2] = {1000, 1001};

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

ai::GameLogic* g_logic = nullptr;

// Where vehicle k of group g of a side stands: the groups in rows of kColumns, side 0 in the
// south, side 1 facing it in the north.
CVector Spot(int side, int group, int k)
{
    const float x = 40.0f + 85.0f * float(group % kColumns) + 8.0f * float(k);
    const float row = 40.0f * float(group / kColumns);
    return {x, 0.0f, side == 0 ? 60.0f + row : 460.0f - row};
}

enum class Mode { kBare, kTeamsMoving, kTeamsAttacking };

struct Crowd {
    World world{WorldServices{}};
    testsupport::HeadlessLevel level{*g_logic, world};
    std::vector<ai::Vehicle*> vehicles[2];
    std::vector<ai::Team*> teams[2];

    bool Start(int count, Mode mode)
    {
        if (!level.Load("flat_test", "ai_crowd"))
            return false;
        if (ScriptServer* scripts = tkx::g_Kernel->GetScriptServer())
            scripts->ExecuteScriptFile("data\\scripts\\ai\\ReadMatrix.lua");
        level.Start(0.0f);
        const bool inTeams = mode != Mode::kBare;
        const int teamPrototype = ai::GetPrototypeManager()->FindPrototypeId("caravanTeam");
        const int groups = count / (2 * kTeamSize);
        for (int side = 0; side < 2; ++side)
            for (int group = 0; group < groups; ++group) {
                ai::Team* team = nullptr;
                if (inTeams) {
                    team = dynamic_cast<ai::Team*>(ai::theObjects->GetEntityByObjId(
                        ai::theObjects->CreateNewObject(teamPrototype, "", ai::INVALID_ID, kSides[side])));
                    if (!team)
                        return false;
                    teams[side].push_back(team);
                }
                for (int k = 0; k < kTeamSize; ++k) {
                    ai::Vehicle* vehicle = testsupport::NewDemoHauler(Spot(side, group, k), 0.0f);
                    if (!vehicle)
                        return false;
                    vehicle->SetBelong(kSides[side]);
                    vehicles[side].push_back(vehicle);
                    if (team)
                        team->AddChild(vehicle);
                    else
                        vehicle->SetDestination(Spot(1 - side, group, k));
                }
            }
        for (int side = 0; side < 2; ++side)
            for (size_t t = 0; t < teams[side].size(); ++t)
                if (mode == Mode::kTeamsAttacking)
                    teams[side][t]->AttackObject(vehicles[1 - side][t * kTeamSize]->GetId());
                else
                    teams[side][t]->SetDestination(Spot(1 - side, int(t), 2));
        level.UpdateCells();
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            level.Step(kFrame);
        return true;
    }
};

void Run(benchmark::State& state, Mode mode)
{
    const int count = int(state.range(0));
    Crowd crowd;
    if (!crowd.Start(count, mode)) {
        state.SkipWithError("no flat_test, hauler or caravanTeam");
        return;
    }
    std::vector<CVector> before;
    for (const auto& side : crowd.vehicles)
        for (const ai::Vehicle* vehicle : side)
            before.push_back(vehicle->GetPosition());
    for (auto _ : state)
        crowd.level.Step(kFrame);
    double moved = 0.0;
    size_t i = 0;
    for (const auto& side : crowd.vehicles)
        for (const ai::Vehicle* vehicle : side)
            moved += double((vehicle->GetPosition() - before[i++]).Length());
    int attacking = 0;
    for (const auto& side : crowd.teams)
        for (const ai::Team* team : side)
            attacking += team->GetAI() && team->GetAI()->GetCurState().m_name == "Attack" ? 1 : 0;
    state.counters["vehicles"] = double(count);
    state.counters["mean_moved"] = moved / double(count);
    state.counters["attacking_teams"] = double(attacking);
    state.counters["us_per_vehicle"] =
        benchmark::Counter(double(state.iterations()) * double(count) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Bare(benchmark::State& state) { Run(state, Mode::kBare); }
void TeamsMoving(benchmark::State& state) { Run(state, Mode::kTeamsMoving); }
void TeamsAttacking(benchmark::State& state) { Run(state, Mode::kTeamsAttacking); }

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (auto* bench : {benchmark::RegisterBenchmark("BareVehicles", &Bare),
                        benchmark::RegisterBenchmark("TeamsMoving", &TeamsMoving),
                        benchmark::RegisterBenchmark("TeamsAttacking", &TeamsAttacking)})
        bench->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
    const bool ran = testsupport::RunHeadlessGameLogic(argc, argv, "ai_crowd", kPartModels, [](ai::GameLogic& logic) {
        g_logic = &logic;
        benchmark::RunSpecifiedBenchmarks();
        g_logic = nullptr;
        return true;
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}

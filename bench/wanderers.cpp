// The wanderers manager's per-frame step on flat_test (the headless level of tests/headless): a
// network of 40 waypoints (8 ways in and out) with TeamCount 10. Steered: ten vagabonds spawned
// and steered, half of them sent to wait at a waypoint (released in the run as their pauses end),
// so the step resets the spawn timer and walks the waiting list. Idle: the same manager steering
// no team, its timer below RebornTimeout. Only
// WanderersManager::Update is timed (the time per iteration, in us).
//   wanderers [benchmark flags] [GAME_FOLDER]
#include "Core/stringtkx.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/WanderersManager.h"
#include "support/XmlTestUtil.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTeams = 10;

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

ai::GameLogic* g_logic = nullptr;

// 8 x 5 waypoints 50 apart; the first of each row and the last of the first three are ways out.
// The spawn timer never comes round in a run.
std::string Network(int teamCount)
{
    std::string xml = "<Object TeamCount='" + std::to_string(teamCount) + "' RebornTimeout='1000000000'><Points>";
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 8; ++column) {
            const bool transition = column == 0 || (column == 7 && row < 3);
            xml += "<Point Name='P" + std::to_string(row * 8 + column) + "' Coord='" + std::to_string(40 + 50 * column) +
                   " " + std::to_string(40 + 50 * row) + "'" + (transition ? " Transition='true'" : "") + "/>";
        }
    return xml + "</Points><Vagabonds Prototypes='vagabondTeam'/></Object>";
}

void Run(benchmark::State& state, bool steered)
{
    World world{WorldServices{}};
    testsupport::HeadlessLevel level{*g_logic, world};
    if (!level.Load("flat_test", "wanderers")) {
        state.SkipWithError("no flat_test");
        return;
    }
    level.Start(0.0f);
    const int prototype = ai::GetPrototypeManager()->FindPrototypeId("wanderersManager");
    auto* manager = dynamic_cast<ai::WanderersManager*>(
        ai::theObjects->GetEntityByObjId(ai::theObjects->CreateNewObject(prototype, "BenchWanderers", ai::INVALID_ID, 1002)));
    if (!manager) {
        state.SkipWithError("no wanderersManager");
        return;
    }
    auto document = test::ParseDocument(Network(kTeams));
    auto element = test::NewHandle(*document);
    document->FirstChild(element.get(), "Object");
    manager->LoadFromXml(document.get(), element.get());
    manager->Build();
    for (int i = 0; steered && i < kTeams; ++i)
        manager->SpawnVagabond(0);
    // Half of them reach a waypoint that is no way out and wait there.
    std::vector<ai::ObjId> teams;
    for (const auto& [id, leg] : manager->GetWandererStates())
        teams.push_back(id);
    for (size_t i = 0; i < teams.size() && i < size_t(kTeams / 2); ++i) {
        const auto& leg = manager->GetWandererStates().at(teams[i]);
        const ai::WanderersManager::WayPoint& end = manager->GetWayPoints()[size_t(leg.precisePathEnd)];
        if (end.transition)
            continue;
        ai::GameEvent reached;
        reached.m_eventId = ai::GE_TARGET_REACHED;
        reached.m_sender = teams[i];
        reached.m_recipient = manager->GetId();
        reached.m_param1.SetId(end.locationId);
        manager->ProcessEvent(reached);
    }
    for (auto _ : state)
        manager->Update(kFrame, 0);
    state.counters["teams"] = double(manager->GetWandererStates().size());
    state.counters["waiting"] = double(manager->GetWaitingVagabonds().size());
}

void Steered(benchmark::State& state) { Run(state, true); }
void Idle(benchmark::State& state) { Run(state, false); }

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("TenTeamsSteered", &Steered)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("NoTeam", &Idle)->Unit(benchmark::kMicrosecond);
    const bool ran = testsupport::RunHeadlessGameLogic(argc, argv, "wanderers", kPartModels, [](ai::GameLogic& logic) {
        g_logic = &logic;
        benchmark::RunSpecifiedBenchmarks();
        g_logic = nullptr;
        return true;
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}

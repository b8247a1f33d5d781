// The AI motion's steering vector: GetSteeringVector of a "dustHauler" driving to a point on
// flat_test (the headless level of tests/headless) with 30 other haulers in its look sphere, so
// that 30 shapes lie in its nearby set, once per frame; beside it, in the same run, the bare
// library's box-box collision of the same 30 pairs (the look box against a box at each hauler).
// The frame's flag is cleared by an update of no time, which the first benchmark also measures
// alone; the ratio is read from the three times per iteration.
//   ai_steering [benchmark flags] [GAME_FOLDER]
#include "Engine/world/World.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Vehicle.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessHauler.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kShapes = 30;
constexpr float kRing = 30.0f;
const CVector kCentre(300.0f, 0.0f, 300.0f);

const std::vector<const char*> kPartModels = {"hauler_chassis", "hauler_cabin", "hauler_basket", "hauler_wheel",
                                              "hauler_shock_absorber"};

ai::GameLogic* g_logic = nullptr;

CVector RingSpot(int i)
{
    const float angle = 6.2831853f * float(i) / float(kShapes);
    const float radius = kRing * (0.5f + 0.5f * float(i % 3) / 2.0f);
    return kCentre + CVector(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
}

// The level with the steered hauler and the others around it.
struct Haulers {
    World world{WorldServices{}};
    testsupport::HeadlessLevel level{*g_logic, world};
    ai::Vehicle* steered = nullptr;

    bool Start()
    {
        if (!level.Load("flat_test", "ai_steering"))
            return false;
        level.Start(0.0f);
        steered = testsupport::NewDemoHauler(kCentre, 0.0f);
        for (int i = 0; i < kShapes; ++i)
            testsupport::NewDemoHauler(RingSpot(i), 0.0f);
        level.UpdateCells();
        if (!steered)
            return false;
        steered->SetDestination(kCentre + CVector(0.0f, 0.0f, 200.0f));
        steered->UpdateSurroundings();
        return true;
    }
};

void SteeringVector(benchmark::State& state)
{
    Haulers haulers;
    if (!haulers.Start()) {
        state.SkipWithError("no flat_test or no hauler");
        return;
    }
    bool disturbing = false;
    for (auto _ : state) {
        haulers.steered->Update(0.0f, 0);
        benchmark::DoNotOptimize(haulers.steered->GetSteeringVector(0.04f, disturbing));
    }
    state.counters["shapes"] = double(haulers.steered->GetNearbyShapes().size());
    state.SetItemsProcessed(state.iterations());
}

void FrameFlagOnly(benchmark::State& state)
{
    Haulers haulers;
    if (!haulers.Start()) {
        state.SkipWithError("no flat_test or no hauler");
        return;
    }
    for (auto _ : state)
        haulers.steered->Update(0.0f, 0);
    state.SetItemsProcessed(state.iterations());
}

// The look box against a box of the hauler's extents at each spot, with the bare library.
void BareBoxCollisions(benchmark::State& state)
{
    dInitODE2(0);
    const dGeomID look = dCreateBox(nullptr, 3.0, 2.0, 50.0);
    dGeomSetPosition(look, kCentre.x, 1.0, kCentre.z + 25.0);
    std::vector<dGeomID> boxes;
    for (int i = 0; i < kShapes; ++i) {
        const CVector spot = RingSpot(i);
        boxes.push_back(dCreateBox(nullptr, 2.0, 2.0, 4.4));
        dGeomSetPosition(boxes.back(), spot.x, 1.0, spot.z);
    }
    dContactGeom contact;
    for (auto _ : state)
        for (const dGeomID box : boxes)
            benchmark::DoNotOptimize(dCollide(look, box, 1, &contact, sizeof(contact)));
    for (const dGeomID box : boxes)
        dGeomDestroy(box);
    dGeomDestroy(look);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("SteeringVector30Shapes", &SteeringVector);
    benchmark::RegisterBenchmark("FrameFlagOnly", &FrameFlagOnly);
    benchmark::RegisterBenchmark("BareBoxCollisions30", &BareBoxCollisions);
    const bool ran = testsupport::RunHeadlessGameLogic(argc, argv, "ai_steering", kPartModels, [](ai::GameLogic& logic) {
        g_logic = &logic;
        benchmark::RunSpecifiedBenchmarks();
        g_logic = nullptr;
        return true;
    });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}

// The vehicles generator in the game: GenerateVehicles of five tuned raiders of the demo's band
// (the price-list cache built) against five bare CreateNewObject of the same frames, in
// microseconds per vehicle (a hunt or a band makes them inside one frame); and the cache's build
// on the demo's prototypes against PrototypeManager::LoadFromFile of the same files, in
// milliseconds. Both sides of each run on flat_test (the headless level of tests/headless).
//   vehicle_generation [benchmark flags] [GAME_FOLDER]
#include "Core/Kernel.h"
#include "Engine/world/World.h"
#include "GameLogic/GameClasses.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/InfectionTeamPrototypeInfo.h"
#include "GameLogic/VehicleGeneratorInfoCache.h"
#include "support/demos/HeadlessGameLogic.h"
#include "support/demos/HeadlessLevel.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Four benchmarks are registered first and run later, inside the callback that lends them the game
// logic through g_logic. Each run loads its own level before its timed loop, so loading is not
// measured. The two vehicle benchmarks create five vehicles per iteration and remove them with the
// timer paused, so the world does not fill up as iterations add up. The other two time a cache
// build and a prototype load on objects local to the iteration.
constexpr int kVehicles = 5;
constexpr uint32_t kBudget = 3000;

const std::vector<const char*> kPartModels = {"hauler_chassis",       "hauler_cabin",   "hauler_basket",
                                              "hauler_wheel",         "hauler_cannon",  "hauler_machinegun",
                                              "hauler_shock_absorber", "autogun_base"};
const char* const kFrames[] = {"raiderFrameLight", "raiderFrameHeavy"};

// Set only while the benchmarks run inside main's callback; FlatTest dereferences it, so none can
// be built outside that.
ai::GameLogic* g_logic = nullptr;

void RemoveAll(const tkx::Vector<ai::ObjId>& ids)
{
    // Ids that no longer resolve to an object are skipped. The list itself is left as it was, so a
    // caller that reuses it has to clear or refill it.
    for (ai::ObjId id : ids)
        if (ai::Obj* obj = ai::theObjects->GetEntityByObjId(id))
            obj->Remove();
    ai::theObjects->DeleteMarkedObjects();
}

// flat_test loaded and started for a run; the run is skipped without it.
struct FlatTest {
    explicit FlatTest(benchmark::State& state)
    {
        loaded = level.Load("flat_test", "vehicle_generation");
        if (loaded)
            level.Start(0.0f);
        else
            state.SkipWithError("no flat_test");
    }
    // world must stay declared before level: level is built from it and is destroyed first.
    World world{WorldServices{}};
    testsupport::HeadlessLevel level{*g_logic, world};
    bool loaded = false;
};

void TunedVehicles(benchmark::State& state)
{
    const FlatTest flatTest(state);
    if (!flatTest.loaded)
        return;
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    const auto* band = dynamic_cast<const ai::InfectionTeamPrototypeInfo*>(
        prototypes->GetPrototypeInfo(prototypes->FindPrototypeId("raiderBand")));
    ai::IVehiclesGenerator* generator = band ? band->GetGenerator() : nullptr;
    // A missing prototype of another type and a band without a generator both end here.
    if (!generator) {
        state.SkipWithError("no raiderBand generator");
        return;
    }
    tkx::Vector<ai::ObjId> out;
    for (auto _ : state) {
        generator->GenerateVehicles(kBudget, kVehicles, out);
        state.PauseTiming();
        // The loop does not clear out, so this check relies on GenerateVehicles leaving only the
        // ids of its own call.
        if (int(out.size()) != kVehicles)
            state.SkipWithError("not every vehicle made");
        RemoveAll(out);
        state.ResumeTiming();
    }
    // The time column covers five vehicles, the item rate one: 500 us per iteration gives 10000
    // items per second, or 100 us per vehicle.
    state.SetItemsProcessed(state.iterations() * kVehicles);
}

void BareVehicles(benchmark::State& state)
{
    const FlatTest flatTest(state);
    if (!flatTest.loaded)
        return;
    const ai::PrototypeManager* prototypes = ai::GetPrototypeManager();
    // Looked up before the loop, so that the search by name stays out of the timing.
    const int ids[] = {prototypes->FindPrototypeId(kFrames[0]), prototypes->FindPrototypeId(kFrames[1])};
    tkx::Vector<ai::ObjId> out;
    for (auto _ : state) {
        out.clear();
        // The frames alternate 0, 1, 0, 1, 0: three light and two heavy in each iteration.
        for (int i = 0; i < kVehicles; ++i)
            out.push_back(ai::theObjects->CreateNewObject(ids[i % 2], "", ai::INVALID_ID, -1));
        state.PauseTiming();
        RemoveAll(out);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kVehicles);
}

void CacheBuild(benchmark::State& state)
{
    const FlatTest flatTest(state);
    if (!flatTest.loaded)
        return;
    for (auto _ : state) {
        // A new cache each time makes Init start from nothing; its destruction is timed too.
        ai::VehicleGeneratorInfoCache cache;
        cache.Init();
        if (!cache.FindVehicleEntry(ai::GetPrototypeManager()->FindPrototypeId(kFrames[0])))
            state.SkipWithError("no raider frame entry");
    }
}

void PrototypeLoad(benchmark::State& state)
{
    const FlatTest flatTest(state);
    if (!flatTest.loaded)
        return;
    for (auto _ : state) {
        // A separate manager leaves the one the running game uses untouched.
        ai::PrototypeManager prototypes(&ai::CreatePrototypeInfo);
        prototypes.LoadFromFile(ai::g_GlobalProperties.m_gameObjectsPath.c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Takes the benchmark flags out of argv, so what remains can be passed on to
    // RunHeadlessGameLogic.
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("GenerateVehicles/tuned", &TunedVehicles)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CreateNewObject/bare", &BareVehicles)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("VehicleGeneratorInfoCache/build", &CacheBuild)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PrototypeManager/LoadFromFile", &PrototypeLoad)->Unit(benchmark::kMillisecond);
    const bool ran =
        testsupport::RunHeadlessGameLogic(argc, argv, "vehicle_generation", kPartModels, [](ai::GameLogic& logic) {
            g_logic = &logic;
            benchmark::RunSpecifiedBenchmarks();
            g_logic = nullptr;
            // True even if benchmarks were skipped with an error, so a skip alone does not make
            // the callback report failure.
            return true;
        });
    benchmark::Shutdown();
    return ran ? 0 : 1;
}

// The object container's id lookups and object turnover. Lookups: random GetEntityByObjId over
// 16384 live objects against std::unordered_map<int, Obj*> holding the same ids. Turnover: one
// object created from a prototype, removed and destroyed at the deletion point, per iteration.
#include "Core/Kernel.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "support/PlainObj.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kLookups = 4096;

std::vector<ai::ObjId> RandomIds(const std::vector<ai::ObjId>& live)
{
    std::vector<ai::ObjId> ids;
    uint32_t state = 12345u;
    for (int i = 0; i < kLookups; ++i) {
        state = state * 1664525u + 1013904223u;
        ids.push_back(live[(state >> 8) % live.size()]);
    }
    return ids;
}

// A full container whose first slots were used and released once, so ids carry generations.
struct FullContainer {
    FullContainer()
    {
        container.SetGlobal();
        for (int i = 0; i < 100; ++i)
            Add()->Remove();
        container.DeleteMarkedObjects();
        while (container.GetCount() < ai::MAX_OBJECTS)
            live.push_back(Add()->GetId());
    }
    test::PlainObj* Add()
    {
        test::PlainObj* obj = new test::PlainObj();
        obj->SetName(CStr());
        container.AddObject(obj);
        return obj;
    }
    ai::ObjContainer container;
    std::vector<ai::ObjId> live;
};

void BM_ContainerLookup(benchmark::State& state)
{
    FullContainer full;
    const std::vector<ai::ObjId> ids = RandomIds(full.live);
    for (auto _ : state)
        for (ai::ObjId id : ids)
            benchmark::DoNotOptimize(full.container.GetEntityByObjId(id));
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_ContainerLookup);

void BM_UnorderedMapLookup(benchmark::State& state)
{
    FullContainer full;
    std::unordered_map<int, ai::Obj*> map;
    for (ai::ObjId id : full.live)
        map.emplace(id, full.container.GetEntityByObjId(id));
    const std::vector<ai::ObjId> ids = RandomIds(full.live);
    for (auto _ : state)
        for (ai::ObjId id : ids) {
            const auto entry = map.find(id);
            benchmark::DoNotOptimize(entry == map.end() ? nullptr : entry->second);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_UnorderedMapLookup);

void BM_CreateRemoveDelete(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "bench_objcontainer_objects.xml";
    std::ofstream(file) << "<Prototypes><Item Class=\"PlainObj\" Name=\"crate\"/></Prototypes>";
    ai::PrototypeManager prototypes(&test::MakePlainRecord);
    prototypes.LoadFromFile(file.c_str());
    std::filesystem::remove(file);
    ai::SetPrototypeManager(&prototypes);
    ai::ObjContainer container;
    container.SetGlobal();
    for (int i = 0; i < 1000; ++i)
        container.CreateObject(0, "", ai::INVALID_ID);
    for (auto _ : state) {
        const ai::ObjId id = container.CreateObject(0, "", ai::INVALID_ID);
        container.GetEntityByObjId(id)->Remove();
        container.DeleteMarkedObjects();
    }
    state.SetItemsProcessed(state.iterations());
    container.Clear(true);
    ai::SetPrototypeManager(nullptr);
}
BENCHMARK(BM_CreateRemoveDelete);

}  // namespace

BENCHMARK_MAIN();

// Mesh optimisation for the vertex cache on a 100 x 100 quad grid (20,000 triangles) in its
// row order and as a shuffled copy: the device's triangle list and strip operations against
// meshoptimizer's own reordering of the same indices (the library alone) in the same run.
// Counters: FIFO-16 cache misses per triangle of the input order ("misses before") and of the
// result ("misses after"); the time of one operation is reported per 10,000 triangles.
#include "Core/Allocate.h"
#include "dxrender9/CDevice.h"
#include "dxrender9/VertexTypes.h"
#include "support/MeshGrid.h"
#include "support/d3d9gl/RecordingDeviceBench.h"

#include <benchmark/benchmark.h>
#include <meshoptimizer.h>

namespace {

using testsupport::TriangleMesh;

const TriangleMesh& Input(int64_t shuffled)
{
    static const TriangleMesh grid = testsupport::GridMesh(100);
    static const TriangleMesh mixed = testsupport::ShuffledMesh(grid, 7);
    return shuffled ? mixed : grid;
}

void Report(benchmark::State& state, const TriangleMesh& mesh, double missesAfter)
{
    state.counters["misses before"] = testsupport::FifoCacheMissesPerTriangle(mesh.indices.data(), mesh.indices.size());
    state.counters["misses after"] = missesAfter;
    state.counters["per 10k triangles"] = benchmark::Counter(
        double(state.iterations()) * mesh.TriangleCount() / 10000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DeviceOperation(benchmark::State& state, bool strip)
{
    const TriangleMesh& mesh = Input(state.range(0));
    tkx::CDevice* device = testsupport::RecordingDeviceBench::Instance().device;
    auto operation = strip ? &tkx::CDevice::OptimizeMeshToStrip : &tkx::CDevice::OptimizeMesh;
    double missesAfter = 0;
    for (auto _ : state) {
        void* vertices = nullptr;
        uint32_t* remap = nullptr;
        uint16_t* indices = nullptr;
        int vertexCount = 0, indexCount = 0;
        if (!(device->*operation)(tkx::VERTEX_XYZ, mesh.vertices.data(), int(mesh.vertices.size()), mesh.indices.data(),
                                  mesh.TriangleCount(), 0, &vertices, &vertexCount, &remap, &indices, &indexCount)) {
            state.SkipWithError("the optimisation failed");
            break;
        }
        if (!strip)
            missesAfter = testsupport::FifoCacheMissesPerTriangle(indices, size_t(indexCount));
        tkx::Release(vertices);
        tkx::Release(remap);
        tkx::Release(indices);
    }
    Report(state, mesh, missesAfter);
}

void DeviceTriangleList(benchmark::State& state) { DeviceOperation(state, false); }
void DeviceStrip(benchmark::State& state) { DeviceOperation(state, true); }

// The library's reordering and vertex remap of the same indices, with no copies around them.
void LibraryReorder(benchmark::State& state)
{
    const TriangleMesh& mesh = Input(state.range(0));
    std::vector<uint16_t> ordered(mesh.indices.size());
    std::vector<unsigned int> remap(mesh.vertices.size());
    for (auto _ : state) {
        meshopt_optimizeVertexCache(ordered.data(), mesh.indices.data(), mesh.indices.size(), mesh.vertices.size());
        benchmark::DoNotOptimize(
            meshopt_optimizeVertexFetchRemap(remap.data(), ordered.data(), ordered.size(), mesh.vertices.size()));
    }
    Report(state, mesh, testsupport::FifoCacheMissesPerTriangle(ordered.data(), ordered.size()));
}

BENCHMARK(DeviceTriangleList)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DeviceStrip)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryReorder)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Terrain queries of a loaded landscape (L = 16, N = 256, rolling hills), each against a raw
// form over the same float array in the same run: 1 M GetHeight calls at random points against
// a plain bilinear read of the four corners; the per-cell ray scan of 10 k random rays, run
// over the landscape cells along each ray as the scene graph's ray query does (IntersectRayCell,
// first hit in scan order), against a brute nearest-hit test of the same rays over the same
// triangles of those cells. The World runs on the recording render device; the log goes to a
// temporary folder. Needs SKIDRAIL_SOURCE_DIR=<repository> for the landscape's shaders.
#include "Core/Random.h"
#include "Engine/CameraParams.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/TerrainGrid.h"
#include "Engine/world/World.h"
#include "support/TestLog.h"
#include "support/world/LevelFixture.h"
#include "support/world/WorldEnvironment.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kLevelSize = 16;
constexpr int kHeightCalls = 1000000;
constexpr int kRays = 10000;
// Both ray benchmarks count a hit only up to this distance. At 128 units to a landscape cell, a
// ray spans a little over two cell widths.
constexpr float kRayLength = 300.0f;

struct Ray {
    CVector origin, direction;
};

// One loaded level and one set of random inputs, shared by the four benchmarks, so that each pair
// measures the same points or rays. Loading can fail, and loaded records the result.
struct Terrain {
    Terrain()
    {
        testlog::Open();
        environment = std::make_unique<test::WorldEnvironment>();
        world = std::make_unique<World>(WorldServices());
        test::LevelFixtureSpec spec;
        spec.levelSize = kLevelSize;
        spec.heightForm = test::LevelFixtureSpec::HeightForm::Float;
        spec.height = [](int x, int z) { return 30.0f + 25.0f * std::sin(float(x) * 0.07f) * std::cos(float(z) * 0.05f); };
        CameraParams camera;
        loaded = world->Load(test::WriteLevelFixture(environment->Files() / "level", spec).c_str(), camera, true);
        // The fixed seed repeats the inputs from run to run. Points and rays draw from one
        // sequence, so changing kHeightCalls also changes the rays.
        tkx::SRand(7);
        // The side is 8 units per height quad: 256 quads give 2048 units, the same as 16 cells of
        // 128. The points stay 0.01 short of it, so that x * 0.125 is at most about 255.999 and a
        // bilinear read finds its right and lower corners inside the array.
        const float side = 8.0f * float(Land().GetSize());
        for (int i = 0; i < kHeightCalls; ++i)
            points.push_back({tkx::RandomInRange(0.0f, side - 0.01f), tkx::RandomInRange(0.0f, side - 0.01f)});
        // Rays start above the ground and dip toward it.
        for (int i = 0; i < kRays; ++i) {
            // The height function peaks at 30 + 25 = 55, so a start height of at least 60 is clear
            // of the hills.
            const CVector origin(tkx::RandomInRange(0.0f, side), tkx::RandomInRange(60.0f, 120.0f), tkx::RandomInRange(0.0f, side));
            // The y part is at most -0.2 before normalizing, so the vector never has zero length.
            // A shallow ray can still miss: (1, -0.2, 1) normalizes to y = -0.14 and drops only 42
            // units in 300.
            const CVector direction =
                CVector(tkx::RandomInRange(-1.0f, 1.0f), tkx::RandomInRange(-1.0f, -0.2f), tkx::RandomInRange(-1.0f, 1.0f)).Normalized();
            rays.push_back({origin, direction});
        }
    }
    Landscape& Land() { return world->GetLandscape(); }

    // Declared before the world because members are destroyed in reverse order: the environment
    // has to outlive the world that was built in it.
    std::unique_ptr<test::WorldEnvironment> environment;
    std::unique_ptr<World> world;
    bool loaded = false;
    std::vector<std::pair<float, float>> points;
    std::vector<Ray> rays;
};

Terrain& TheTerrain()
{
    // Built on the first call. Each benchmark calls this before its timed loop, so loading the
    // level is not measured.
    static Terrain terrain;
    return terrain;
}

// The landscape cells a ray of kRayLength passes over, by sampling every 32 units.
template <class Visit> void ForCellsAlong(const Ray& ray, int cells, Visit visit)
{
    // No cell has the index -1, so the first sample inside the level is always visited.
    int lastCol = -1, lastRow = -1;
    // Ten samples, from s = 0 to 288. A cell that the ray crosses for less than 32 units can fall
    // between two samples; both ray benchmarks use this walk, so they skip the same cells.
    for (float s = 0.0f; s <= kRayLength; s += 32.0f) {
        const CVector p = ray.origin + ray.direction * s;
        const int col = int(p.x / 128.0f), row = int(p.z / 128.0f);
        // The sign is tested on the position because int() truncates toward zero: x = -5 would
        // give column 0. Remembering only the last cell is enough to avoid repeats, since a
        // straight ray does not come back to a cell it has left.
        if (p.x < 0.0f || p.z < 0.0f || col >= cells || row >= cells || (col == lastCol && row == lastRow))
            continue;
        lastCol = col;
        lastRow = row;
        // The visitor ends the walk by returning true.
        if (visit(col, row))
            return;
    }
}

void GetHeight(benchmark::State& state)
{
    Terrain& terrain = TheTerrain();
    if (!terrain.loaded) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& [x, z] : terrain.points)
            sum += terrain.Land().GetHeight(x, z);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHeightCalls);
}
BENCHMARK(GetHeight)->Unit(benchmark::kMillisecond);

void RawBilinearRead(benchmark::State& state)
{
    Terrain& terrain = TheTerrain();
    const float* heights = terrain.Land().GetHeights().data();
    // A row of N quads has N + 1 vertices, 257 here, so p[stride] is the vertex one row further in
    // z.
    const int stride = terrain.Land().GetSize() + 1;
    for (auto _ : state) {
        float sum = 0.0f;
        for (const auto& [x, z] : terrain.points) {
            // Multiplying by 0.125 turns units into quads: x = 20 gives gx = 2.5, so column 2 and
            // fraction 0.5.
            const float gx = x * 0.125f, gz = z * 0.125f;
            const int col = int(gx), row = int(gz);
            const float fx = gx - float(col), fz = gz - float(row);
            const float* p = heights + row * stride + col;
            const float top = p[0] + (p[1] - p[0]) * fx;
            const float bottom = p[stride] + (p[stride + 1] - p[stride]) * fx;
            sum += top + (bottom - top) * fz;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kHeightCalls);
}
BENCHMARK(RawBilinearRead)->Unit(benchmark::kMillisecond);

void CellScanRays(benchmark::State& state)
{
    Terrain& terrain = TheTerrain();
    if (!terrain.loaded) {
        state.SkipWithError("the level did not load");
        return;
    }
    int hits = 0;
    for (auto _ : state) {
        // Reset in each iteration, so the counter reports one pass over the rays however many
        // iterations run.
        hits = 0;
        for (const Ray& ray : terrain.rays)
            ForCellsAlong(ray, kLevelSize, [&](int col, int row) {
                float t = -1.0f;
                // A hit behind the origin or beyond the ray's length does not count, and the walk
                // goes on to the next cell. The first accepted hit ends it.
                const bool hit = terrain.Land().TraceCell(t, col, row, ray.origin, ray.direction, false) && t >= 0.0f &&
                                 t <= kRayLength;
                hits += hit;
                return hit;
            });
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(CellScanRays)->Unit(benchmark::kMillisecond);

void BruteNearestHit(benchmark::State& state)
{
    Terrain& terrain = TheTerrain();
    const TerrainGrid grid{terrain.Land().GetHeights().data(), terrain.Land().GetSize()};
    auto corner = [&grid](int i, int j) { return CVector(8.0f * float(i), grid.VertexHeight(i, j), 8.0f * float(j)); };
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : terrain.rays) {
            // Starts beyond the accepted length, so a ray that meets no triangle fails the final
            // test against kRayLength.
            float nearest = kRayLength + 1.0f;
            ForCellsAlong(ray, kLevelSize, [&](int col, int row) {
                for (int j = 16 * row; j <= 16 * row + 16; ++j)
                    for (int i = 16 * col; i <= 16 * col + 16; ++i) {
                        float t = 0.0f, u = 0.0f, v = 0.0f;
                        const CVector p00 = corner(i, j), p10 = corner(i + 1, j);
                        const CVector p11 = corner(i + 1, j + 1), p01 = corner(i, j + 1);
                        // Each quad is two triangles that share the diagonal from p01 to p10. Both
                        // tests write the same t, which is read only after a reported hit.
                        if (IntersectRayTriangle(ray.origin, ray.direction, p01, p10, p00, t, u, v) && t >= 0.0f && t < nearest)
                            nearest = t;
                        if (IntersectRayTriangle(ray.origin, ray.direction, p01, p11, p10, t, u, v) && t >= 0.0f && t < nearest)
                            nearest = t;
                    }
                // Unlike the cell scan, this visits all the sampled cells, because the nearest hit
                // is known only after the last one.
                return false;
            });
            hits += nearest <= kRayLength;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BruteNearestHit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Shore tracing (TraceShoreLines) on a 64-cell level whose water fills one serpentine channel
// that starts at the map's edge: the first seed lies on that edge, so nearly the whole shore is
// the second half of its line. Against it: a level of the same size with one straight shore, and
// the count of the traced points and of the neighbour gaps under the 10-unit minimum.
#include "Engine/landscape/TerrainGrid.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCells = 64 * 16;
constexpr int kBand = 32;
constexpr int kWaterSide = kCells / 4;
constexpr int16_t kWaterSteps = 83;

// The columns where the channel turns from band b into band b + 1: at the right end after an
// even band, at the left end after an odd one.
bool TurnColumn(int band, int x)
{
    return band % 2 == 0 ? x >= kCells - 24 && x < kCells - 8 : x >= 8 && x < 24;
}

// Vertex heights: 0 in the channel, 20 beside it. The channel runs along x in rows 8 to 23 of
// every band of 32 rows, turns into the next band at one end, and enters from z = 0.
bool InChannel(int x, int z)
{
    const int band = z / kBand, row = z % kBand;
    if (row >= 8 && row < 24 && x >= 8 && x < kCells - 8)
        return true;
    if (row >= 16 && z + kBand < kCells && TurnColumn(band, x))
        return true;
    if (row < 8 && band > 0 && TurnColumn(band - 1, x))
        return true;
    return band == 0 && row < 8 && x >= 8 && x < 24;
}

struct Level {
    std::vector<float> heights;
    std::vector<int16_t> water = std::vector<int16_t>(size_t(kWaterSide) * kWaterSide, kWaterSteps);
    TerrainGrid Grid() const { return TerrainGrid{heights.data(), kCells}; }
    ShoreWater Water() const { return ShoreWater{water.data(), kWaterSide}; }
};

template <class Height> Level MakeLevel(Height height)
{
    Level level;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x)
            level.heights.push_back(height(x, z));
    return level;
}

const Level& Serpentine()
{
    static const Level level = MakeLevel([](int x, int z) { return InChannel(x, z) ? 0.0f : 20.0f; });
    return level;
}

const Level& StraightShore()
{
    static const Level level = MakeLevel([](int x, int) { return x < kCells / 2 ? 0.0f : 20.0f; });
    return level;
}

void Trace(benchmark::State& state, const Level& level)
{
    size_t points = 0, shortGaps = 0;
    for (auto _ : state) {
        const tkx::Vector<ShorePolyline> lines = TraceShoreLines(level.Grid(), level.Water());
        points = shortGaps = 0;
        for (const ShorePolyline& line : lines) {
            points += line.size();
            for (size_t i = 1; i < line.size(); ++i)
                shortGaps += (line[i] - line[i - 1]).Length() <= 10.0f ? 1 : 0;
        }
    }
    state.counters["points"] = double(points);
    state.counters["short_gaps"] = double(shortGaps);
}

void BM_SerpentineShore(benchmark::State& state)
{
    Trace(state, Serpentine());
}

void BM_StraightShore(benchmark::State& state)
{
    Trace(state, StraightShore());
}

}  // namespace

BENCHMARK(BM_SerpentineShore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StraightShore)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// The colour picker's grid: 10,000 ItemFromPoint calls on a list of 64 squares (eight to a row,
// 16 wide, spaced 4) whose layout is lazy (each square placed once, then kept), against the same
// calls with every square flagged for layout again before each call, as a list without the lazy
// layout would place them all every time; in the same run. Counter: the time of one call.
#include "Engine/ui/UiTypes.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSquares = 64, kPerRow = 8, kCalls = 10000;

struct Grid {
    Grid()
    {
        list.Create("", 0, {0, 0, 200, 200}, 6);
        list.SetGrid(2, 16, 4, kPerRow);
        for (int i = 0; i < kSquares; ++i)
            list.AddItem(0xff000000u + uint32_t(i));
    }
    // The middle of square i.
    static CVector2 Point(int i) { return {2 + float(i % kPerRow) * 20 + 8, 2 + float(i / kPerRow) * 20 + 8}; }
    ColorListWnd list;
};

// Seconds per call, printed with its unit prefix ("177n" is 177 ns).
void Report(benchmark::State& state)
{
    state.counters["per_call"] = benchmark::Counter(double(kCalls) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ItemFromPointLazy(benchmark::State& state)
{
    Grid grid;
    for (auto _ : state)
        for (int call = 0; call < kCalls; ++call)
            benchmark::DoNotOptimize(grid.list.ItemFromPoint(Grid::Point(call % kSquares)));
    Report(state);
}

void ItemFromPointRelaidEveryCall(benchmark::State& state)
{
    Grid grid;
    for (auto _ : state)
        for (int call = 0; call < kCalls; ++call) {
            // Setting a square's colour flags it for layout.
            for (int i = 0; i < kSquares; ++i)
                grid.list.SetContent(i, grid.list.GetColor(i));
            benchmark::DoNotOptimize(grid.list.ItemFromPoint(Grid::Point(call % kSquares)));
        }
    Report(state);
}

}  // namespace

BENCHMARK(ItemFromPointLazy)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemFromPointRelaidEveryCall)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

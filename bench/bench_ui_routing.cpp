// Window station routing and drawing over a tree of 500 windows: 10,000 mouse moves through
// WndStation::OnEvent (hit test of the tree, hover changes with their enter and leave) against
// a flat scan of the same screen rectangles for the first that holds each point; and one
// DrawWindow walk of the tree on a device over the recording backend (no interface server:
// the walk, the clipping and the device states each drawn window sets).
#include "Engine/ApplicationEvent.h"
#include "Engine/ui/WndStation.h"
#include "dxrender9/CDevice.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kMoves = 10000;
// 20 panes of 4 groups of 5 buttons, plus a title and a status line in every pane: 20 * 25 = 500.
constexpr int kPanes = 20, kGroups = 4, kButtons = 5;

Wnd* Add(Wnd* parent, const UiRect& rect, std::vector<UiRect>& screen, const CVector2& origin)
{
    auto* window = new Wnd;
    window->Create(CStr("w"), Wnd::kDefaultStyle, rect, 0);
    parent->AddChild(window);
    screen.push_back({origin.x + rect.x, origin.y + rect.y, rect.width, rect.height});
    return window;
}

struct Bench {
    Bench()
    {
        if (!device)
            std::abort();
        host.device = device;
        host.frameLength = 16;
        station = new dlgtest::TestStation(&host);
        // Panes in a 5 x 4 grid, overlapping their neighbours by 10 units; the flat list holds
        // the deepest rectangles first so that its first hit is the tree's.
        std::vector<UiRect> panes, groups, buttons;
        for (int p = 0; p < kPanes; ++p) {
            const UiRect paneRect{float(p % 5) * 200, float(p / 5) * 190, 210, 200};
            Wnd* pane = Add(station, paneRect, panes, {0, 0});
            const CVector2 paneOrigin{paneRect.x, paneRect.y};
            Add(pane, {5, 5, 200, 20}, groups, paneOrigin);
            Add(pane, {5, 180, 200, 15}, groups, paneOrigin);
            for (int g = 0; g < kGroups; ++g) {
                const UiRect groupRect{5, 30 + float(g) * 37, 200, 35};
                Wnd* group = Add(pane, groupRect, groups, paneOrigin);
                const CVector2 groupOrigin{paneOrigin.x + groupRect.x, paneOrigin.y + groupRect.y};
                for (int b = 0; b < kButtons; ++b)
                    Add(group, {2 + float(b) * 39, 2, 36, 31}, buttons, groupOrigin);
            }
        }
        flat.insert(flat.end(), buttons.begin(), buttons.end());
        flat.insert(flat.end(), groups.begin(), groups.end());
        flat.insert(flat.end(), panes.begin(), panes.end());
        // A walk over the screen in steps that cross window edges often.
        for (int i = 0; i < kMoves; ++i)
            points.push_back({float((i * 37) % 1024), float((i * 53) % 768)});
    }
    ~Bench()
    {
        station->Done();
        delete station;
    }
    testsupport::RecordingDevice recording;
    tkx::CDevice* device = recording.Get();
    dlgtest::IdleHost host;
    dlgtest::TestStation* station = nullptr;
    std::vector<UiRect> flat;
    std::vector<CVector2> points;
};

Bench& Instance()
{
    static Bench bench;
    return bench;
}

void StationMouseMoves(benchmark::State& state)
{
    Bench& bench = Instance();
    tkx::ApplicationEvent move;
    move.m_type = tkx::AE_MOUSE_MOVE;
    Wnd* last = nullptr;
    long hoverChanges = 0;
    for (auto _ : state) {
        for (const CVector2& point : bench.points) {
            move.m_payload.s[0] = static_cast<int16_t>(point.x);
            move.m_payload.s[1] = static_cast<int16_t>(point.y);
            move.m_payload.s[2] = 1;
            benchmark::DoNotOptimize(bench.station->OnEvent(move));
            hoverChanges += bench.station->GetCursorWindow() != last;
            last = bench.station->GetCursorWindow();
        }
    }
    state.counters["hover changes/run"] =
        benchmark::Counter(double(hoverChanges), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(StationMouseMoves)->Unit(benchmark::kMillisecond);

void FlatScanOfTheSameRectangles(benchmark::State& state)
{
    Bench& bench = Instance();
    for (auto _ : state) {
        for (const CVector2& point : bench.points) {
            const UiRect* hit = nullptr;
            for (const UiRect& r : bench.flat)
                if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height) {
                    hit = &r;
                    break;
                }
            benchmark::DoNotOptimize(hit);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(FlatScanOfTheSameRectangles)->Unit(benchmark::kMillisecond);

void DrawWindowWalk(benchmark::State& state)
{
    Bench& bench = Instance();
    const size_t callsBefore = bench.recording.Log().Total();
    for (auto _ : state)
        bench.station->DrawWindow(bench.station, {0, 0, 1024, 768});
    state.counters["layer calls/walk"] = benchmark::Counter(
        double(bench.recording.Log().Total() - callsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(DrawWindowWalk)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();

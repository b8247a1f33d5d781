// The list box over 5,000 items, on a recording render device at 1024 x 768 with a rasterised
// system font behind the UI server: filling it with AddString (each call measures the new item
// and walks the list once: the list's first layout), and one frame of the list's drawing as the
// list does it (every item drawn, the primitives clipping all but the visible rows) against
// drawing only the visible rows, found by a binary search over the item origins, in the same run.
// Counters: the items drawn, draw calls and primitives a frame.
#include "Engine/ui/GfxServerUi.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "support/ui/RecordingUiServer.h"
#include "support/ui/UiDoubles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 5000;
constexpr UiRect kListRect {100, 100, 400, 500};

// The UI server on the recording device and a station drawing through it.
class Setup {
public:
    Setup() : m_ui("bench_list_box.log")
    {
        if (!m_ui.Ready())
            return;
        m_drawing = std::make_unique<tkx::GfxServerUi>(m_ui.Server());
        m_host.device = &m_ui.Device();
        m_station = std::make_unique<dlgtest::TestStation>(&m_host);
        m_station->SetGfx(m_drawing.get());
        RegisterUiClasses();
    }
    bool Ready() const { return m_station != nullptr; }
    tkx::CDevice& Device() { return m_ui.Device(); }
    // A list of the items on the station, the middle one selected (so scrolled to the middle).
    StringsListBoxWnd* NewList(int items)
    {
        auto* list = new StringsListBoxWnd;
        list->Create("", 0, kListRect, 1);
        list->SetFont(m_ui.Font());
        m_station->AddChild(list);
        Fill(*list, items);
        list->SetCurSel(items / 2);
        return list;
    }
    static void Fill(StringsListBoxWnd& list, int items)
    {
        for (int i = 0; i < items; ++i) {
            char text[48];
            std::snprintf(text, sizeof text, "%04d  convoy, cargo and crew", i);
            list.AddString(text);
        }
    }
    // The list's drawing context as the station builds it for the whole screen.
    static UiDrawContext ContextOf(const StringsListBoxWnd& list)
    {
        UiDrawContext context;
        const UiRect rect = list.GetRect();
        const UiRect client = list.GetClientRect();
        context.window = const_cast<StringsListBoxWnd*>(&list);
        context.rect = context.visibleRect = rect;
        context.clientRect = context.visibleClientRect = {rect.x + client.x, rect.y + client.y, client.width,
                                                          client.height};
        return context;
    }

private:
    // Declared first: the station and its drawing go before the server.
    testsupport::RecordingUiServer m_ui;
    std::unique_ptr<tkx::GfxServerUi> m_drawing;
    dlgtest::IdleHost m_host;
    std::unique_ptr<dlgtest::TestStation> m_station;
};

Setup& Shared()
{
    static Setup setup;
    return setup;
}

template <typename Draw> void PerFrame(benchmark::State& state, Draw draw)
{
    tkx::CDevice& device = Shared().Device();
    tkx::FrameStatistics statistics {};
    int drawn = 0;
    for (auto _ : state) {
        device.ResetFrameStatistics();
        drawn = draw();
        device.GetFrameStatistics(&statistics);
    }
    state.counters["items"] = double(drawn);
    state.counters["drawCalls"] = double(statistics.drawCalls + statistics.indexedDrawCalls);
    state.counters["primitives"] = double(statistics.primitives);
}

void BM_FillAndLayOut5000(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = new StringsListBoxWnd;
        list->Create("", 0, kListRect, 1);
        state.ResumeTiming();
        Setup::Fill(*list, kItems);
        benchmark::DoNotOptimize(list->GetItems().back().origin.y);
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
    state.counters["items"] = kItems;
}
BENCHMARK(BM_FillAndLayOut5000)->Unit(benchmark::kMillisecond);

void BM_DrawEveryItem(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    StringsListBoxWnd* list = Shared().NewList(kItems);
    const UiDrawContext context = Setup::ContextOf(*list);
    PerFrame(state, [&] {
        list->Draw(context);
        return list->GetCount();
    });
    delete list;
}
BENCHMARK(BM_DrawEveryItem)->Unit(benchmark::kMicrosecond);

void BM_DrawVisibleRowsOnly(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    StringsListBoxWnd* list = Shared().NewList(kItems);
    const UiDrawContext context = Setup::ContextOf(*list);
    const auto& items = list->GetItems();
    PerFrame(state, [&] {
        list->UpdateLayout();
        const float top = list->GetScrollPos().y, bottom = top + list->GetClientRect().height;
        const auto first = std::partition_point(items.begin(), items.end(), [top](const auto& item) {
            return item.origin.y + item.extent.height <= top;
        });
        const auto last = std::partition_point(first, items.end(), [bottom](const auto& item) {
            return item.origin.y < bottom;
        });
        for (auto item = first; item != last; ++item)
            list->DrawItem(int(item - items.begin()), {item->origin.x, item->origin.y - top}, context);
        return int(last - first);
    });
    delete list;
}
BENCHMARK(BM_DrawVisibleRowsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

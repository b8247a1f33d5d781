// The list box over 5,000 items, on a recording render device at 1024 x 768 with a rasterised
// system font behind the UI server: filling it with AddString (each call measures the new item
// and walks the list once: the list's first layout), and one frame of the list's drawing as the
// list does it (every item drawn, the primitives clipping all but the visible rows) against
// drawing only the visible rows, found by a binary search over the item origins, in the same run.
// Counters: the items drawn, draw calls and primitives a frame.
#include "Engine/ui/GfxServer.h"
#include "Engine/ui/GfxServerUi.h"
#include "Engine/ui/StringsListBoxWnd.h"
#include "dxrender9/CDevice.h"
#include "support/HeadlessApplication.h"
#include "support/d3d9gl/RecordingDevice.h"
#include "support/ui/UiDoubles.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 5000;
constexpr UiRect kListRect {100, 100, 400, 500};

// The device, the application that owns the quad batch, the UI server with a 12-unit system
// font, and a station drawing through it.
class Setup {
public:
    Setup()
    {
        tkx::CDevice* device = m_device.Get();
        if (!device)
            return;
        m_app = std::make_unique<testsupport::DeviceApplication>(device, "bench_list_box.log");
        m_server = std::make_unique<tkx::GfxServer>(device);
        m_font = m_server->GetFont("DejaVu Sans", 12, false, 0, 1252);
        m_drawing = std::make_unique<tkx::GfxServerUi>(*m_server);
        m_host.device = device;
        m_station = std::make_unique<dlgtest::TestStation>(&m_host);
        m_station->SetGfx(m_drawing.get());
        RegisterUiClasses();
    }
    ~Setup()
    {
        m_station.reset();
        m_drawing.reset();
        m_server.reset();
        m_app.reset();
    }
    bool Ready() const { return m_font >= 0 && m_station; }
    tkx::CDevice& Device() { return *m_device.Get(); }
    // A list of the items on the station, the middle one selected (so scrolled to the middle).
    StringsListBoxWnd* NewList(int items)
    {
        auto* list = new StringsListBoxWnd;
        list->Create("", 0, kListRect, 1);
        list->SetFont(m_font);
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
    // Declared first: everything else goes before the device.
    testsupport::RecordingDevice m_device;
    std::unique_ptr<testsupport::DeviceApplication> m_app;
    std::unique_ptr<tkx::GfxServer> m_server;
    std::unique_ptr<tkx::GfxServerUi> m_drawing;
    dlgtest::IdleHost m_host;
    std::unique_ptr<dlgtest::TestStation> m_station;
    int m_font = -1;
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

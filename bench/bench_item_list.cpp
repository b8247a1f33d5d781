// The game's item list over 500 rows of plain windows (40 high, a 500-high view), on a recording
// render device at 1024 x 768 behind the UI server: laying the rows out (500 appends), hit tests
// of 500 points and one frame of the list's draw walk (the selection's highlight and every row
// placed), each against a plain loop over 500 rectangles doing the same sums and tests, in the
// same run. The lists draw every frame while shown: the walk should stay within 5 times the loop.
#include "Engine/ui/GfxServerUi.h"
#include "Game/UiWindows_kq/ItemListWnd.h"
#include "support/ui/RecordingUiServer.h"
#include "support/ui/UiDoubles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kRows = 500;
constexpr float kRowHeight = 40;
constexpr UiRect kListRect {100, 100, 440, 500};

// Rows are windows of their own size, moved to their scrolled place on every draw.
class RowList final : public ItemListWnd {
protected:
    UiRect GetItemRect(int index) const override { return UiRect::SizeOnly(GetItem(index)->GetRect()); }
    void PlaceItem(int index, const CVector2& position, const UiDrawContext&) override
    {
        Wnd* row = GetItem(index);
        UiRect rect = row->GetRect();
        rect.y = position.y;
        row->SetRect(rect, true);
    }
};

class Setup {
public:
    Setup() : m_ui("bench_item_list.log")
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
    RowList* NewList()
    {
        auto* list = new RowList;
        list->Create("", 0, kListRect, 1);
        m_station->AddChild(list);
        Fill(*list);
        list->SelectItem(kRows / 2);
        return list;
    }
    static void Fill(RowList& list)
    {
        for (int i = 0; i < kRows; ++i) {
            Wnd* row = new Wnd;
            row->Create("", WS_VISIBLE, {0, 0, 420, kRowHeight}, 0);
            list.AddChild(row);
            list.AddItem(row);
        }
    }

private:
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

// The baseline: 500 rectangles stacked, each one's top summed and tested against the view.
std::vector<UiRect> Rectangles()
{
    std::vector<UiRect> rects;
    for (int i = 0; i < kRows; ++i)
        rects.push_back({0, float(i) * kRowHeight, 420, kRowHeight});
    return rects;
}

void BM_LayOut500Rows(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no UI server");
    for (auto _ : state) {
        state.PauseTiming();
        auto* list = new RowList;
        list->Create("", 0, kListRect, 1);
        state.ResumeTiming();
        Setup::Fill(*list);
        benchmark::DoNotOptimize(list->GetRow(kRows - 1).layoutY);
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOut500Rows)->Unit(benchmark::kMicrosecond);

void BM_StackRectanglesLoop(benchmark::State& state)
{
    std::vector<UiRect> rects = Rectangles();
    for (auto _ : state) {
        float y = 0;
        for (UiRect& rect : rects) {
            rect.y = y;
            y += rect.height;
        }
        benchmark::DoNotOptimize(rects.back().y);
    }
}
BENCHMARK(BM_StackRectanglesLoop)->Unit(benchmark::kMicrosecond);

void BM_HitTest500Points(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no UI server");
    RowList* list = Shared().NewList();
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i)
            benchmark::DoNotOptimize(list->HitTest({50, float(i)}));
    delete list;
}
BENCHMARK(BM_HitTest500Points)->Unit(benchmark::kMicrosecond);

void BM_HitTestLoop(benchmark::State& state)
{
    const std::vector<UiRect> rects = Rectangles();
    for (auto _ : state)
        for (int i = 0; i < kRows; ++i) {
            int hit = -1;
            for (int r = 0; r < kRows && hit < 0; ++r)
                if (rects[size_t(r)].Contains({50, float(i) + 10000}))
                    hit = r;
            benchmark::DoNotOptimize(hit);
        }
}
BENCHMARK(BM_HitTestLoop)->Unit(benchmark::kMicrosecond);

void BM_DrawWalk(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no UI server");
    RowList* list = Shared().NewList();
    UiDrawContext context;
    context.window = list;
    context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = list->GetRect();
    for (auto _ : state)
        list->Draw(context);
    delete list;
}
BENCHMARK(BM_DrawWalk)->Unit(benchmark::kMicrosecond);

void BM_DrawWalkLoop(benchmark::State& state)
{
    std::vector<UiRect> rects = Rectangles();
    const UiRect view = UiRect::SizeOnly(kListRect);
    for (auto _ : state) {
        int visible = 0;
        for (UiRect& rect : rects) {
            rect.y -= 1;
            visible += IsRectEmpty(IntersectRects(rect, view)) ? 0 : 1;
            rect.y += 1;
        }
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_DrawWalkLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Interface text: laying out a paragraph of 512 B, 2 KB and 8 KB in word mode (the whole current
// line is measured again after every token) against one single-line measure of the same text,
// each size's pair side by side: the ratio stays flat as the paragraph grows; and drawing 500
// characters a frame through the UI server (laid out, one glyph quad each into the quad batch)
// against the one textured quad of DrawUiRect, on a recording render device at 1024 x 768 with
// a rasterised system font. Counters: draw calls and quads per frame.
#include "Engine/tkxapp.h"
#include "Engine/ui/TextLayout.h"
#include "support/ui/RecordingUiServer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

testsupport::RecordingUiServer& Shared()
{
    static testsupport::RecordingUiServer setup("bench_text_layout.log");
    return setup;
}

// Words of 2-9 letters with a colour code now and then, to the length asked for.
CStr Paragraph(size_t length)
{
    static const char* const kWords[] = {"rail", "skid", "armoured", "convoy", "at", "dusk", "turret", "fuel",
                                         "the", "engine", "roars", "over", "gravel", "and", "ice"};
    std::string text;
    for (size_t i = 0; text.size() < length; ++i) {
        if (i % 17 == 0)
            text += "@ffe0c060";
        text += kWords[i % std::size(kWords)];
        text += ' ';
    }
    text.resize(length);
    return CStr(text.c_str());
}

UiDrawContext Context(float width)
{
    UiDrawContext context;
    context.rect = context.visibleRect = context.clientRect = context.visibleClientRect = {0, 0, width, 768};
    return context;
}

void BM_BuildTextLinesWords(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    const CStr text = Paragraph(size_t(state.range(0)));
    const UiDrawContext context = Context(600);
    const tkx::Font* font = Shared().Server().GetCurrentFont();
    size_t lines = 0;
    for (auto _ : state) {
        tkx::Vector<tkx::TextLine> out;
        tkx::BuildTextLines(font, out, {0, 0}, text, context, tkx::kWrapWords, tkx::kAlignLeft);
        lines = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(int64_t(state.iterations()) * text.Length());
}

void BM_GetTextExtentOnce(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    const CStr text = Paragraph(size_t(state.range(0)));
    for (auto _ : state) {
        CVector2 size{};
        benchmark::DoNotOptimize(Shared().Server().GetTextExtent(text, size, -1));
        benchmark::DoNotOptimize(size);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.Length());
}
BENCHMARK(BM_BuildTextLinesWords)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTextExtentOnce)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTextLinesWords)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTextExtentOnce)->Arg(2048)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildTextLinesWords)->Arg(8192)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetTextExtentOnce)->Arg(8192)->Unit(benchmark::kMicrosecond);

template <typename Draw> void PerFrame(benchmark::State& state, Draw draw)
{
    tkx::CDevice& device = Shared().Device();
    tkx::FrameStatistics statistics{};
    for (auto _ : state) {
        device.ResetFrameStatistics();
        draw();
        device.GetFrameStatistics(&statistics);
    }
    state.counters["drawCalls"] = double(statistics.drawCalls + statistics.indexedDrawCalls);
    state.counters["primitives"] = double(statistics.primitives);
}

void BM_Draw500Characters(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    const CStr text = Paragraph(500);
    const UiDrawContext context = Context(1000);
    PerFrame(state, [&] { Shared().Server().DrawFormattedText({0, 0}, text, context, tkx::kWrapWords, tkx::kAlignLeft); });
}
BENCHMARK(BM_Draw500Characters)->Unit(benchmark::kMicrosecond);

void BM_DrawOneTexturedQuad(benchmark::State& state)
{
    if (!Shared().Ready())
        return state.SkipWithError("no font");
    PerFrame(state, [] { Shared().App().DrawUiRect(0, 0, 0, 0, 512, 384, 1, 1, 0xffffffffu); });
}
BENCHMARK(BM_DrawOneTexturedQuad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

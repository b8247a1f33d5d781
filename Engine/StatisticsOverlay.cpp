/*
 * Draws the statistics as text and line graphs from figures read on each call from the device,
 * kernel, timer, profiler and counters. Drawing the graphs also records: a call adds one sample to
 * each plotted graph, then builds axes, grid and curves in one streaming vertex buffer, and last
 * prints the scale labels. The memory and profiler displays hand back a y position so that the
 * next display can be stacked below, while the device figures stand at fixed places. Every display
 * selects the overlay font before it prints.
 */
#include "Engine/StatisticsOverlay.h"

#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/stringtkx.h"
#include "Core/timer/Timer.h"
#include "Engine/DebugCounters.h"
#include "Engine/DeviceValues.h"
#include "Engine/FrameTextLines.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/VertexTypes.h"
#include "sound/ISoundManager.h"

#include <bit>

namespace tkx {

namespace {

constexpr const char* kOverlayFontFace = "Lucida Console";
constexpr float kOverlayFontSize = 10.0f;
constexpr uint32_t kGridColour = 0xFF777777;
constexpr float kAxisY = 700.0f;
// Height of a sample equal to its graph's scale. It spans five grid steps of 70, so one grid line
// is worth a fifth of the scale; the 0.2 in the label text depends on this ratio.
constexpr float kGraphHeight = 350.0f;
constexpr float kGridStep = 70.0f;
constexpr int kGridLines = 9;
constexpr int kAxisPoints = 3;
constexpr float kLabelStep = 70.0f;
constexpr float kFirstLabelX = 20.0f;
constexpr int kFpsAverageWindow = 50;

struct GraphVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
// The locked buffer is filled through this struct, so its size must stay the 20 bytes of four
// floats and a colour, without padding.
static_assert(sizeof(GraphVertex) == 20);

struct FrameFigures {
    FrameStatistics frame;
    Timer& timer;
};

// The plotted figures in label order. The device counts no pixels drawn, so "pixs/f"
// (r_graphicalStats_Fillrate) has no source and is not plotted.
struct GraphFigure {
    // Points to the console variable that switches the figure on; it is read again in each frame,
    // so a change takes effect at the next draw.
    CVar EngineConfig::*variable;
    const char* label;
    float (*value)(const FrameFigures&);
    bool averaged;
};

const GraphFigure kFigures[] = {
    {&EngineConfig::r_graphicalStats_Fps, "fps",
     [](const FrameFigures& f) {
         // The frame time is in whole milliseconds and can be 0 for a very short frame; counting
         // it as 1 avoids the division by zero and caps the figure at 1000.
         const int milliseconds = f.timer.GetFrameTime();
         return 1000.0f / float(milliseconds == 0 ? 1 : milliseconds);
     },
     true},
    {&EngineConfig::r_graphicalStats_Dip, "dip/f", [](const FrameFigures& f) { return float(f.frame.indexedDrawCalls); },
     false},
    {&EngineConfig::r_graphicalStats_Dp, "dp/f", [](const FrameFigures& f) { return float(f.frame.drawCalls); }, false},
    {&EngineConfig::r_graphicalStats_Tris, "tris/f", [](const FrameFigures& f) { return float(f.frame.primitives); },
     false},
    {&EngineConfig::r_graphicalStats_MemUsed, "memUsed", [](const FrameFigures&) { return float(g_Kernel->GetMemUsed()); },
     false},
    {&EngineConfig::r_graphicalStats_MemAlloc, "memAlloc",
     [](const FrameFigures&) { return float(g_Kernel->GetMemAllocated()); }, false},
    {&EngineConfig::r_graphicalStats_MemOverhead, "memOverh",
     [](const FrameFigures&) { return float(g_Kernel->GetMemOverhead()); }, false},
    {&EngineConfig::r_graphicalStats_MemNumAllocsPerFrame, "memNAllocs",
     [](const FrameFigures&) { return float(g_Kernel->GetMemAllocsPerFrame()); }, false},
};

int SelectStatsFont(tkxApplication& app)
{
    return app.GetFont(kOverlayFontFace, kOverlayFontSize, 1, app.GetCodePageInfo().codePage);
}

// The position is already in screen pixels: with a reciprocal w in the vertex, the device applies
// no transform to it.
GraphVertex Point(float x, float y, uint32_t colour)
{
    return {x, y, 0.0f, 0.1f, colour};
}

}  // namespace

void StatisticsOverlay::DrawGraphs(tkxApplication& app, IDevice& device)
{
    // Created at the first draw and kept. While the index stays negative, each call tries again
    // and the geometry is left out, but samples and labels go on.
    if (m_vertexBuffer < 0)
        device.CreateVertexBuffer(&m_vertexBuffer, VERTEX_XYZWC, kVertexCount, "GraphStats", kDynamicUsage);
    FrameFigures figures{{}, *g_Kernel->GetTimer()};
    device.GetFrameStatistics(&figures.frame);
    SelectStatsFont(app);

    EngineConfig& config = *g_Kernel->GetEngineCfg();
    int graphCount = 0;
    float x = kFirstLabelX;
    for (const GraphFigure& figure : kFigures) {
        // Seven graphs: figures enabled beyond them are neither labelled nor plotted.
        if (graphCount == kGraphCount)
            break;
        if (!(config.*figure.variable).GetB())
            continue;
        app.PrintText(x, kAxisY, kGraphColours[graphCount], CStr(figure.label));
        // Graphs and colours are given out by position among the enabled figures: with "fps" off,
        // "dip/f" and "dp/f" on, "dip/f" uses graph 0 and "dp/f" graph 1.
        const float value = figure.value(figures);
        if (figure.averaged)
            m_graphs[graphCount].AddAveragedSample(value, kFpsAverageWindow);
        else
            m_graphs[graphCount].AddSample(value);
        ++graphCount;
        x += kLabelStep;
    }

    // Comes after the samples are added, so that the curves and the labels below use the same,
    // updated scale.
    DrawGraphGeometry(device, graphCount);

    for (int g = 0; g < graphCount; ++g) {
        for (int k = 1; k <= kGridLines; ++k) {
            const float gridY = kAxisY - kGridStep * float(k);
            app.PrintText(18.0f, gridY + 10.0f * float(g), kGraphColours[g],
                          FormatStr("%.3f", double(float(k) * m_graphs[g].GetScale() * 0.2f)));
        }
    }
}

void StatisticsOverlay::DrawGraphGeometry(IDevice& device, int graphCount)
{
    if (m_vertexBuffer < 0)
        return;
    // Must equal the number of vertices written below: 3 axis points, 18 grid points and 1000 per
    // graph. Seven graphs need 7021, which fits the 7025 of the buffer.
    const int vertexCount = kAxisPoints + 2 * kGridLines + graphCount * StatGraph::kSampleCount;
    int first = 0;
    bool wrapped = false;
    auto* vertices =
        static_cast<GraphVertex*>(device.LockVertexBufferStreaming(m_vertexBuffer, vertexCount, &first, &wrapped));
    // Without a lock there is nothing to write or unlock, and the frame goes without its curves.
    if (!vertices)
        return;
    // The vertices go in the order of the draw calls below: axes, grid pairs, then one run of 1000
    // for each graph. The axis points run from the top down to the corner and then right, so that
    // a single strip draws both axes.
    GraphVertex* out = vertices;
    *out++ = Point(10.0f, 20.0f, kWhite);
    *out++ = Point(10.0f, kAxisY, kWhite);
    *out++ = Point(1015.0f, kAxisY, kWhite);
    for (int k = 1; k <= kGridLines; ++k) {
        const float y = kAxisY - kGridStep * float(k);
        *out++ = Point(10.0f, y, kGridColour);
        *out++ = Point(1000.0f, y, kGridColour);
    }
    for (int g = 0; g < graphCount; ++g)
        for (int i = 0; i < StatGraph::kSampleCount; ++i)
            *out++ = Point(12.0f + float(i), kAxisY - m_graphs[g].GetNormalizedSample(i) * kGraphHeight,
                           kGraphColours[g]);
    device.UnlockVertexBuffer(m_vertexBuffer);

    device.SetAlphaTest(0, false);
    // The lines have no texture coordinates; their colour comes from the vertex alone.
    device.SetTextureOp(0, kColourChannel, kSelectVertexColour);
    device.DisableTextureStage(1);
    device.SetStreamSource(0, m_vertexBuffer);
    // Each start is offset by the position where the streaming lock placed this frame's data. The
    // counts are lines, not vertices: 3 strip points give 2, 18 list points give 9 and 1000 strip
    // points give 999. A separate strip per graph keeps the end of one curve from being joined to
    // the start of the next.
    device.DrawPrimitive(PRIMITIVE_LINE_STRIP, first, kAxisPoints - 1);
    device.DrawPrimitive(PRIMITIVE_LINE_LIST, first + kAxisPoints, kGridLines);
    for (int g = 0; g < graphCount; ++g)
        device.DrawPrimitive(PRIMITIVE_LINE_STRIP,
                             first + kAxisPoints + 2 * kGridLines + g * StatGraph::kSampleCount,
                             StatGraph::kSampleCount - 1);
}

float StatisticsOverlay::DrawMemory(tkxApplication& app, float y)
{
    SelectStatsFont(app);
    const int figures[] = {g_Kernel->GetMemUsed(), g_Kernel->GetMemAllocated(), g_Kernel->GetMemOverhead(),
                           g_Kernel->GetMemAllocsPerFrame()};
    // Matched to the figures above by index, so both arrays must keep the same order and length.
    const char* const formats[] = {"mem used:          %10d", "mem allocated:     %10d", "mem overhead:      %10d",
                                   "mem allocs/frame:  %10d"};
    for (size_t i = 0; i < std::size(figures); ++i) {
        app.PrintText(kTextX, y, kWhite, FormatStr(formats[i], figures[i]));
        y += kLineStep;
    }
    // The sound line exists only with a sound manager. Starting from y 30, the display returns 115
    // with it and 100 without.
    if (ISoundManager* sound = app.GetSoundManager()) {
        unsigned current = 0, most = 0;
        sound->GetMemoryStats(&current, &most);
        app.PrintText(kTextX, y, kWhite, FormatStr("mem used by sound: %10d", int(current)));
        y += kLineStep;
    }
    return y + 10.0f;
}

float StatisticsOverlay::DrawProfilers(tkxApplication& app, const Profiler& profiler, float y)
{
    SelectStatsFont(app);
    for (uint32_t i = 0; i < profiler.GetCount(); ++i) {
        const ProfilerSection* section = profiler.GetSection(i);
        // A missing section takes up no line, so the list stays without gaps.
        if (!section)
            continue;
        app.PrintText(kTextX, y, kWhite, FormatStr("%s: %.04f", section->GetName().c_str(), section->GetAverage()));
        y += kLineStep;
    }
    return y + kLineStep;
}

void StatisticsOverlay::DrawCounters(tkxApplication& app, const Counters& counters, const FrameTextLines& lines,
                                     float y)
{
    SelectStatsFont(app);
    for (uint32_t i = 0; i < counters.GetCount(); ++i) {
        const CounterEntry* entry = counters.GetEntry(i);
        if (!entry)
            continue;
        CStr value;
        // The kind tells how the entry's value is to be read: 1 as a whole number, 2 as the bits
        // of a float (0x3F800000 prints 1.0000), 3 as a truth value. Other kinds show the entry's
        // text instead.
        switch (entry->kind) {
        case 1:
            value = FormatStr("%d", entry->value);
            break;
        case 2:
            value = FormatStr("%.04f", double(std::bit_cast<float>(entry->value)));
            break;
        case 3:
            value = CStr(entry->value ? "true" : "false");
            break;
        default:
            value = entry->text;
            break;
        }
        app.PrintText(kTextX, y, kWhite, FormatStr("%s: %s", entry->name.c_str(), value.c_str()));
        y += kLineStep;
    }
    for (int i = 0; i < lines.GetCount(); ++i) {
        app.PrintText(kTextX, y, kWhite, lines.GetLine(i));
        y += kLineStep;
    }
}

void StatisticsOverlay::DrawDeviceMemory(tkxApplication& app, IDevice& device)
{
    ResourceStatistics r{};
    device.GetResourceStatistics(&r);
    SelectStatsFont(app);
    const auto kb = [](double bytes) { return bytes / 1024.0; };
    // Summed as doubles, so that large byte counts can't overflow an integer on the way.
    const double textures = double(r.dynamicTextureSize) + double(r.staticTextureSize);
    const double vertexBuffers = double(r.dynamicVbSize) + double(r.staticVbSize) + double(r.vbPoolSize);
    const double indexBuffers = double(r.dynamicIbSize) + double(r.staticIbSize) + double(r.ibPoolSize);
    // The render target textures enter only here; they have no line of their own, so the total can
    // exceed the sum of the three subtotals shown.
    const double total = double(r.renderTargetTextureSize) + textures + vertexBuffers + indexBuffers;
    struct Line {
        float y;
        CStr text;
    };
    // Lines are 12 pixels apart, with 20 between the texture, vertex buffer and index buffer
    // groups.
    const Line lines[] = {
        {200, FormatStr("DynTex count:    %7d", int(r.dynamicTextureCount))},
        {212, FormatStr("DynTex size:%#05.3fKb", kb(r.dynamicTextureSize))},
        {224, FormatStr("StatTex count:   %7d", int(r.staticTextureCount))},
        {236, FormatStr("StatTex size:%#05.3fKb", kb(r.staticTextureSize))},
        {248, FormatStr("TotalTex size:%#05.3fKb", kb(textures))},
        {268, FormatStr("DynVB count:     %7d", int(r.dynamicVbCount))},
        {280, FormatStr("DynVB size: %5.3fKb", kb(r.dynamicVbSize))},
        {292, FormatStr("StatVB count:    %7d", int(r.staticVbCount))},
        {304, FormatStr("StatVB size:%5.3fKb", kb(r.staticVbSize))},
        {316, FormatStr("VBpool size:%5.3fKb", kb(r.vbPoolSize))},
        {328, FormatStr("TotalVB size:%5.3fKb", kb(vertexBuffers))},
        {348, FormatStr("DynIB count:     %7d", int(r.dynamicIbCount))},
        {360, FormatStr("DynIB size: %5.3fKb", kb(r.dynamicIbSize))},
        {372, FormatStr("StatIB count:    %7d", int(r.staticIbCount))},
        {384, FormatStr("StatIB size:%5.3fKb", kb(r.staticIbSize))},
        {396, FormatStr("IBpool size:%5.3fKb", kb(r.ibPoolSize))},
        {408, FormatStr("TotalIB size:%5.3fKb", kb(indexBuffers))},
    };
    for (const Line& line : lines)
        app.DrawUiText(774.0f, line.y, kWhite, line.text);
    app.DrawUiText(724.0f, 428.0f, kWhite, FormatStr("Total size:%5.3fKb(%5.3fMb)", kb(total), total / 1048576.0));
}

void StatisticsOverlay::DrawRenderStats(tkxApplication& app, IDevice& device, const CStr& caption)
{
    FrameStatistics s{};
    device.GetFrameStatistics(&s);
    SelectStatsFont(app);
    // Right-aligned by reckoning 9 pixels per character: a caption of 20 characters starts at x
    // 844.
    app.PrintText(1024.0f - 9.0f * float(caption.Length()), 0.5f, kWhite, caption);
    Timer& timer = *g_Kernel->GetTimer();
    // Cut to a whole number before it is multiplied, so 59.9 counts as 59 in the per-second
    // figure.
    const int framesPerSecond = int(timer.GetFps() * timer.GetTimeScale());
    struct Line {
        const char* label;
        int64_t value;
    };
    // The per-second product is formed in 64 bits: 50 million primitives at 60 frames make 3
    // billion, more than a signed 32-bit number holds.
    const Line lines[] = {
        {"t/f:", s.primitives},
        {"t/sec:", int64_t(s.primitives) * framesPerSecond},
        {"dip/f:", s.indexedDrawCalls},
        {"dp/f:", s.drawCalls},
        {"tex/f:", s.textureChanges},
        {"rs/f:", s.renderStateChanges},
        {"vs/f:", s.vertexShaderChanges},
        {"ps/f:", s.pixelShaderChanges},
        {"stageS/f:", s.textureStageStateChanges},
        {"samplerS/f:", s.samplerStateChanges},
        {"xform/f:", s.transformChanges},
        {"rt/f:", s.renderToTextureStarts},
    };
    // Twelve lines of 12 from 24 end at 168. Adding or removing a line stops the build until the
    // bottom in the header is adapted.
    static_assert(sizeof(lines) / sizeof(lines[0]) * kRenderStatsStep + kRenderStatsTop == kRenderStatsBottom);
    float y = kRenderStatsTop;
    for (const Line& line : lines) {
        app.PrintText(824.0f, y, kWhite, FormatStr("%-12s %8lld", line.label, static_cast<long long>(line.value)));
        y += kRenderStatsStep;
    }
}

}  // namespace tkx

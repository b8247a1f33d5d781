// The engine's statistics displays, drawn by the application's frame over the game picture in
// the fixed layout of a 1024 x 768 screen: the graphs of the plotted figures, the kernel's
// memory figures, the profiler averages, the counters with the frame's extra text lines, the
// device's resource memory and the per-frame render figures. The graphs keep their history and
// their one vertex buffer for the process.
#pragma once
#include "Engine/StatGraph.h"

#include <cstdint>

class CStr;

namespace tkx {

class Counters;
class FrameTextLines;
class IDevice;
class Profiler;
class tkxApplication;

class StatisticsOverlay {
public:
    static constexpr int kGraphCount = 7;
    static constexpr uint32_t kGraphColours[kGraphCount] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFFFF00FF,
                                                            0xFF00FFFF, 0xFFFFFF00, 0xFF888888};
    // Three axis points, nine grid lines and a strip of 1000 points for each graph.
    static constexpr int kVertexCount = 7025;
    // Text lines of the memory, profiler and counter displays.
    static constexpr float kTextX = 0.5f;
    static constexpr float kLineStep = 15.0f;
    static constexpr float kFirstLineY = 30.0f;

    // Labels, curves, axes and grid of the enabled figures (at most the seven graphs).
    void DrawGraphs(tkxApplication& app, IDevice& device);
    // Each display draws from y and returns where the next one starts.
    float DrawMemory(tkxApplication& app, float y);
    float DrawProfilers(tkxApplication& app, const Profiler& profiler, float y);
    void DrawCounters(tkxApplication& app, const Counters& counters, const FrameTextLines& lines, float y);
    void DrawDeviceMemory(tkxApplication& app, IDevice& device);
    // The caption at the top-right corner and twelve counter lines below it, down to
    // kRenderStatsBottom.
    void DrawRenderStats(tkxApplication& app, IDevice& device, const CStr& caption);
    static constexpr float kRenderStatsTop = 24.0f, kRenderStatsStep = 12.0f;
    static constexpr float kRenderStatsBottom = kRenderStatsTop + 12 * kRenderStatsStep;

    const StatGraph& GetGraph(int index) const { return m_graphs[index]; }

private:
    void DrawGraphGeometry(IDevice& device, int graphCount);

    StatGraph m_graphs[kGraphCount];
    int m_vertexBuffer = -1;
};

}  // namespace tkx

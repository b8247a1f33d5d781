// Frame drawing: one complete frame of the scene, the interface, the console and the statistics
// displays, a requested screenshot and the present; and the application's text output through
// the interface toolkit's drawing.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/ThreadChecks.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/IUiDrawing.h"
#include "dxrender9/IDevice.h"

namespace tkx {

namespace {

// Render draws the scene, the windows, the displays and the console between one BeginScene and
// EndScene, then takes the screenshot and presents. These two results of CheckDevice steer it: a
// lost device skips all of that, a recreated one forces a full redraw. PrintText and DrawUiText
// both end in DrawText, which returns false while there is no interface drawing.
constexpr int kDeviceLost = 0;
constexpr int kDeviceRecreated = 2;

}  // namespace

void tkxApplication::Render()
{
    AssertRenderSide();
    // Covers the early returns below too, so lines queued for a frame that is not drawn do not
    // pile up.
    const FrameTextLines::ClearAtExit frameLinesDone(m_frameTextLines);
    if (!m_device)
        return;
    m_device->ResetFrameStatistics();
    if (!m_renderingEnabled)
        return;
    const int deviceState = m_device->CheckDevice();
    if (deviceState != kDeviceLost) {
        const ProfilerScope renderSection(m_profiler.GetSection(m_renderSection));
        // When the scene cannot be opened the drawing is skipped, but the screenshot and the
        // present still run.
        if (m_device->BeginScene()) {
            const bool antiAliasing = CVAR(g_antiAliasing).GetB();
            if (antiAliasing)
                m_device->PushAndSetMultisampleAntialias(true);
            // Direct3D 9 rejects a clear that names a stencil buffer the device does not have, so
            // the flag is added only on demand.
            const uint32_t stencil = m_device->GetFeature(FEATURE_STENCIL) ? D3DCLEAR_STENCIL : 0;
            m_device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | stencil, m_clearColor);
            // Read before the flag is reset, so a display mode change redraws everything in one
            // frame. If BeginScene fails, the flag waits for the next frame.
            const bool redrawAll = deviceState == kDeviceRecreated || m_displayModeChanged;
            if (m_displayModeChanged)
                m_displayModeChanged = 0;
            RenderDebugInfo(redrawAll);
            {
                const ProfilerScope uiSection(m_profiler.GetSection(m_uiRenderSection));
                if (m_ui)
                    m_ui->RenderWindows();
            }
            m_device->PushAndSetDepthMode(0);
            DrawDisplays();
            m_device->PopDepthMode();
            // Must follow DrawDisplays, which shows the counters and text lines gathered up to
            // now.
            m_counters.ResetFrameCounters();
            m_frameTextLines.Clear();
            if (m_console)
                m_console->Render();
            m_device->PushAndSetDepthMode(0);
            if (m_displays.deviceMemoryStats)
                m_statsOverlay.DrawDeviceMemory(*this, *m_device);
            // The caption was built at the end of an earlier Render call, so it shows that call's
            // figures.
            if (m_displays.renderStats)
                m_statsOverlay.DrawRenderStats(*this, *m_device, m_statsCaption);
            if (CVAR(g_showEffectsStats).GetB())
                m_device->PrintEffectStatistics();
            m_device->PopDepthMode();
            if (antiAliasing)
                m_device->PopMultisampleAntialias();
            m_device->EndScene();
        }
        // Taken before the present, while the back buffer still holds the finished frame.
        SaveScreenshot();
        m_device->Present();
    }
    D3DVIEWPORT9 viewport{};
    m_device->GetViewport(&viewport);
    // Refreshed even when the device is lost. At 60 fps in 1024 x 768 the text begins "60.000 fps
    // [1024x768x", followed by the format name.
    m_statsCaption = FormatStr("%.3f fps [%dx%dx%s]", double(g_Kernel->GetTimer()->GetFps()), int(viewport.Width),
                               int(viewport.Height), m_device->GetBackBufferFormatName(nullptr));
}

void tkxApplication::DrawDisplays()
{
    if (m_displays.graphicalStats)
        m_statsOverlay.DrawGraphs(*this, *m_device);
    // Each text display starts at y and hands back where the next one starts, so a display that is
    // off leaves no gap.
    float y = StatisticsOverlay::kFirstLineY;
    if (m_displays.memoryStats)
        y = m_statsOverlay.DrawMemory(*this, y);
    if (m_displays.profilers)
        y = m_statsOverlay.DrawProfilers(*this, m_profiler, y);
    if (m_displays.counters)
        m_statsOverlay.DrawCounters(*this, m_counters, m_frameTextLines, y);
}

void tkxApplication::SaveScreenshot()
{
    if (!m_screenshotRequest)
        return;
    m_device->Screenshot(nullptr, -1, -1);
    // Continuous capture keeps the request set, so every later frame that gets here is captured
    // too, without a message each time.
    if (m_continuousCapture)
        return;
    m_screenshotRequest = 0;
    if (m_console)
        m_console->Print("Screenshot saved\n");
    LogLine(LOG_INFO, "Screen shot");
}

bool tkxApplication::PrintText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId)
{
    const CStr copy(text);
    return DrawText(x, y, colour, copy, flags, fontId);
}

bool tkxApplication::DrawText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId)
{
    return m_ui && m_ui->DrawText(x, y, colour, text, flags, fontId);
}

bool tkxApplication::DrawUiText(float x, float y, uint32_t colour, const CStr& text, int flags, int fontId)
{
    // x and y are copies, so the caller's values stay as they were. Without a device they go on
    // unconverted.
    if (m_device)
        m_device->VirtualToScreen(x, y);
    return DrawText(x, y, colour, text, flags, fontId);
}

void tkxApplication::GetTextExtent(const CStr& text, float size[2], int fontId)
{
    // Zeroed first, so without interface drawing a caller that centres text gets an extent of 0
    // and not stray values.
    size[0] = size[1] = 0.0f;
    if (m_ui)
        m_ui->GetTextExtent(text, size, fontId);
}

int tkxApplication::GetFont(const char* face, float size, int option1, int option2)
{
    AssertRenderSide();
    // Differs from SelectFont in passing 0 as the third argument and in leaving both options to
    // the caller.
    return m_ui ? m_ui->SelectFontByName(face, size, 0, option1, option2) : 0;
}

int tkxApplication::SelectFont(const char* face, float size)
{
    AssertRenderSide();
    return m_ui ? m_ui->SelectFontByName(face, size, 1, 1, 0) : 0;
}

}  // namespace tkx

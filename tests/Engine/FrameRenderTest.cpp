/*
 * Drives whole frames through a FrameApplication whose device and interface are recording doubles,
 * and checks what Render asked of them. A test sets the device's answers, the display switches or
 * the configuration, renders, and then reads the recorded calls, draws, vertices, texts and redraw
 * flags. The records add up from frame to frame, so a test that renders more than once either
 * clears them or counts on the running total. The configuration comes from the global kernel and
 * not from the fixture, so it is shared beyond a single test.
 */
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/console/ConsoleImp.h"
#include "platform/input/KeyCodes.h"
#include "FrameDrawingDoubles.h"
#include "support/CVarOverride.h"
#include "support/LogCapture.h"

#include <algorithm>

namespace frametest {
namespace {

class FrameRender : public ::testing::Test {
protected:
    FrameRender() { testlog::Open(); }
    // Returns a reference into the kernel's configuration, not a copy. Tests change it through
    // CVarOverride objects that live as long as the test body needs the value.
    tkx::EngineConfig& Config() { return *tkx::g_Kernel->GetEngineCfg(); }
    FrameApplication app;
};

TEST_F(FrameRender, DeviceAnswerDecidesDrawingRedrawAndAlwaysTheCaption)
{
    struct Case {
        int answer;
        bool modeChanged;
        bool drawn;
        bool redraw;
    };
    // Answer 0 draws nothing, 1 draws, and 2 draws with the redraw flag set. The last case shows
    // that a changed display mode raises the same flag although the device answers 1.
    for (const Case c : {Case{0, false, false, false}, Case{1, false, true, false}, Case{2, false, true, true},
                         Case{1, true, true, true}}) {
        SCOPED_TRACE(c.answer);
        // The device is shared by the four cases, so without clearing it the counts below would
        // include the earlier frames.
        app.device.calls.clear();
        app.redraws.clear();
        app.device.checkResult = c.answer;
        if (c.modeChanged)
            app.SetDisplayModeChanged();
        app.AddStatLine(CStr("line"));
        app.Render();
        // The statistics are reset before the device is asked anything, so this call comes first
        // even in the frame that draws nothing.
        EXPECT_EQ(app.device.calls.front(), "ResetFrameStatistics");
        EXPECT_EQ(app.device.Count("BeginScene"), c.drawn ? 1 : 0);
        EXPECT_EQ(app.device.Count("Present"), c.drawn ? 1 : 0);
        ASSERT_EQ(app.redraws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(app.redraws[0], c.redraw);
        }
        // The list is emptied for answer 0 too; otherwise the lines of skipped frames would pile
        // up until one is drawn.
        EXPECT_EQ(app.GetFrameTextLines().GetCount(), 0);
        EXPECT_FALSE(app.GetStatsCaption().IsEmpty());
    }
    // The display-mode flag is used once.
    app.redraws.clear();
    // The device still answers 1 from the last case, so a true flag here could only be a leftover
    // of the mode change.
    app.Render();
    EXPECT_EQ(app.redraws, std::vector<bool>{false});
}

TEST_F(FrameRender, StencilIsClearedOnlyWithItsCapability)
{
    app.Render();
    // The two masks differ by 4, the bit that is added once the device reports a stencil. The
    // first frame was recorded as 3, so the count of 7 below starts from nothing.
    EXPECT_EQ(app.device.Count("Clear 3"), 1);
    app.device.stencil = true;
    app.Render();
    EXPECT_EQ(app.device.Count("Clear 7"), 1);
}

TEST_F(FrameRender, CaptionShowsFpsViewportAndFormat)
{
    app.Render();
    // The rate is read back from the same timer instead of being written as a number, because it
    // depends on the machine. The size and the format are the double's own values.
    const CStr expected = FormatStr("%.3f fps [1024x768xA8R8G8B8]", double(tkx::g_Kernel->GetTimer()->GetFps()));
    EXPECT_STREQ(app.GetStatsCaption().c_str(), expected.c_str());
}

TEST_F(FrameRender, FailedSceneStillSavesTheScreenshotAndPresents)
{
    // Only the drawing between scene begin and end depends on this result. The screenshot and
    // Present still happen once each, while no redraw is recorded.
    app.device.beginResult = false;
    app.RequestScreenshot(false);
    app.Render();
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 1);
    EXPECT_EQ(app.device.Count("Present"), 1);
    EXPECT_EQ(app.redraws.size(), 0u);
}

TEST_F(FrameRender, DefaultGraphsLabelFpsAndDrawCallsInRedAndBlue)
{
    app.GetDisplays().graphicalStats = true;
    app.Render();
    ASSERT_EQ(app.ui.TextsWith("fps").size(), 1u);
    const Text& fps = *app.ui.TextsWith("fps")[0];
    const Text& dip = *app.ui.TextsWith("dip/f")[0];
    // Labels stand 70 units apart, at 20 and then 90, and each has the colour of its graph as
    // alpha, red, green, blue.
    EXPECT_EQ(fps.x, 20.0f);
    EXPECT_EQ(fps.y, 700.0f);
    EXPECT_EQ(fps.colour, 0xFFFF0000u);
    EXPECT_EQ(dip.x, 90.0f);
    EXPECT_EQ(dip.colour, 0xFF0000FFu);
    EXPECT_EQ(app.device.Count("CreateVertexBuffer 3 7025 GraphStats 512"), 1);
    // Axes, grid, then one strip per graph.
    ASSERT_EQ(app.device.draws.size(), 4u);
    // The device's kinds: 1 line list, 2 line strip.
    EXPECT_EQ(app.device.draws[0].kind, 2);
    // Counts are primitives, not vertices: a strip of 2 lines uses 3 vertices for the axes, and 9
    // separate grid lines use 18.
    EXPECT_EQ(app.device.draws[0].count, 2);
    EXPECT_EQ(app.device.draws[1].kind, 1);
    EXPECT_EQ(app.device.draws[1].count, 9);
    EXPECT_EQ(app.device.draws[2].kind, 2);
    EXPECT_EQ(app.device.draws[3].kind, 2);
    // The graphs share one buffer behind the axes and the grid, with 1000 points each. The second
    // graph therefore starts at 3 + 18 + 1000 = 1021, and its 1000 points make 999 segments.
    EXPECT_EQ(app.device.draws[3].first, 3 + 18 + 1000);
    EXPECT_EQ(app.device.draws[3].count, 999);
    // Nine grid labels per graph, the second graph's 10 units lower.
    const auto labelsAt18 = std::count_if(app.ui.texts.begin(), app.ui.texts.end(),
                                          [](const Text& t) { return t.x == 18.0f; });
    EXPECT_EQ(labelsAt18, 18);
    app.Render();
    // The records were not cleared, so a count still at 1 after the second frame proves that the
    // buffer is kept and refilled, not created again.
    EXPECT_EQ(app.device.Count("CreateVertexBuffer 3 7025 GraphStats 512"), 1);
}

TEST_F(FrameRender, AllNineFiguresOnPlotOnlySevenGraphs)
{
    tkx::EngineConfig& c = Config();
    // The overrides are held here so that all of them stay in force until the test ends; a
    // temporary inside the loop would be gone before the frame is drawn.
    std::vector<std::unique_ptr<test::CVarOverride>> on;
    // These seven join fps and dip/f, which are plotted without any override, to make nine
    // figures.
    for (tkx::CVar* v : {&c.r_graphicalStats_Dp, &c.r_graphicalStats_Tris, &c.r_graphicalStats_Fillrate,
                         &c.r_graphicalStats_MemUsed, &c.r_graphicalStats_MemAlloc, &c.r_graphicalStats_MemOverhead,
                         &c.r_graphicalStats_MemNumAllocsPerFrame})
        on.push_back(std::make_unique<test::CVarOverride>(*v, "yes"));
    app.GetDisplays().graphicalStats = true;
    app.Render();
    // Axes and grid take two draws, and each plotted graph adds one strip. Seven strips for nine
    // figures show the limit.
    EXPECT_EQ(app.device.draws.size(), 2u + 7u);
    // The locked range follows the plotted graphs and not the switches: 3 + 18 + 7 x 1000 = 7021
    // vertices.
    EXPECT_EQ(app.device.locked, 3 + 18 + 7000);
    EXPECT_EQ(app.ui.TextsWith("memOverh").size(), 1u);
    EXPECT_TRUE(app.ui.TextsWith("memNAllocs").empty());
    EXPECT_EQ(app.ui.TextsWith("memOverh")[0]->colour, 0xFF888888u);
}

TEST_F(FrameRender, ConstantFigureSettlesAtHalfHeightWithLabelsOfAFifth)
{
    // With fps off, the draw calls become graph 0, whose points follow the axes and the grid
    // directly. A rate that varies with the machine could not be checked this way.
    test::CVarOverride noFps(Config().r_graphicalStats_Fps, "no");
    app.GetDisplays().graphicalStats = true;
    app.device.frame.indexedDrawCalls = 40;
    // A graph has 1000 points, so this many frames replaces all of them and gives the scale time
    // to settle near the constant 40.
    for (int frame = 0; frame < 1000; ++frame)
        app.Render();
    // A vertex takes five floats with y as the second. Vertex 3 + 18 + 999 = 1020 is the last
    // point of the first graph, so its y is at index 5101.
    const float y = app.device.vertices[(3 + 18 + 999) * 5 + 1];
    EXPECT_NEAR(y, 350.0f, 35.0f);
    EXPECT_NEAR(app.Overlay().GetGraph(0).GetScale(), 40.0f, 4.0f);
    // Dropping the labels of the earlier frames matters, as they were written while the scale was
    // still moving.
    app.ui.texts.clear();
    app.Render();
    const auto firstLabel = std::find_if(app.ui.texts.begin(), app.ui.texts.end(),
                                         [](const Text& t) { return t.x == 18.0f && t.y == 630.0f; });
    ASSERT_NE(firstLabel, app.ui.texts.end());
    // Zero lies at y 700 and the value 40 at 350, so 70 units stand for 8. The lowest label, at
    // 630, shows this fifth of the scale.
    EXPECT_NEAR(std::stof(firstLabel->text), 8.0f, 0.8f);
}

TEST_F(FrameRender, MemoryDisplayHasFourLinesAndOneMoreWithSound)
{
    app.GetDisplays().memoryStats = true;
    app.Render();
    EXPECT_EQ(app.ui.TextsWith("mem ").size(), 4u);
    EXPECT_EQ(app.ui.TextsWith("mem used:")[0]->y, 30.0f);
    app.ui.texts.clear();
    app.SetSound(tkx::CreateSoundManager());
    app.Render();
    ASSERT_EQ(app.ui.TextsWith("mem ").size(), 5u);
    // Lines are 15 units apart from y 30, so the fifth one is at 30 + 4 x 15 = 90, below the four
    // that need no sound manager.
    EXPECT_EQ(app.ui.TextsWith("mem used by sound:")[0]->y, 90.0f);
}

TEST_F(FrameRender, ProfilersThenCountersAndExtraLinesFollowTheMemoryDisplay)
{
    app.GetDisplays().memoryStats = true;
    app.GetDisplays().profilers = true;
    app.GetDisplays().counters = true;
    tkx::CounterEntry* entry = app.GetCounters().GetEntry(app.GetCounters().Register("hits", false));
    ASSERT_NE(entry, nullptr);
    // With kind 3 the value 1 is printed as the word true, which the search for the line below
    // relies on.
    entry->kind = 3;
    entry->value = 1;
    app.AddStatLine(CStr("extra"));
    app.Render();
    // Four memory lines from 30, then 10 units: the first profiler line at 100, "Render" second.
    ASSERT_GT(app.ui.texts.size(), 5u);
    EXPECT_EQ(app.ui.texts[4].y, 100.0f);
    EXPECT_EQ(app.ui.texts[5].text.rfind("Render: ", 0), 0u);
    EXPECT_EQ(app.ui.texts[5].y, 115.0f);
    ASSERT_EQ(app.ui.TextsWith("hits: true").size(), 1u);
    ASSERT_EQ(app.ui.TextsWith("extra").size(), 1u);
    // The extra lines carry on in the same column, one 15-unit step below the last counter and
    // with no gap, unlike the 10 units before the profilers.
    EXPECT_EQ(app.ui.TextsWith("extra")[0]->y, app.ui.TextsWith("hits: true")[0]->y + 15.0f);
}

// Held keys repeat as further presses: SysRq saves one picture per press, not per repeat.
TEST_F(FrameRender, HeldSysRqSavesOncePerPress)
{
    // Sends one key event and draws a frame, since a requested picture is saved by Render and not
    // when the event arrives.
    const auto sysRq = [this](bool down) {
        tkx::ApplicationEvent event;
        event.m_type = down ? tkx::AE_KEY_DOWN : tkx::AE_KEY_UP;
        event.m_payload.s[0] = static_cast<int16_t>(tkx::KEYCHAR_SYSRQ);
        event.m_payload.b[3] = static_cast<uint8_t>(tkx::KEY_SYSRQ);
        app.OnEvent(event);
        app.Render();
    };
    sysRq(true);
    sysRq(true);
    sysRq(true);
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 1);
    // The release ends the hold, so the next press counts as a new one. Without it the fourth
    // press would be one more repeat.
    sysRq(false);
    sysRq(true);
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 2);
}

TEST_F(FrameRender, ContinuousCaptureSavesEveryFrameSilentlyAndSingleShotOnce)
{
    tkx::ConsoleImp console;
    console.Init(1024, 768);
    // The application keeps a pointer to a local of this test body, while the fixture's app
    // outlives the body. The pointer is therefore set back to null at the end.
    app.SetConsole(&console);
    test::LogCapture log;
    const auto printed = [&console] {
        int n = 0;
        for (const CStr& line : console.GetText().DumpLines())
            n += std::string(line.c_str()).find("Screenshot saved") != std::string::npos;
        return n;
    };

    app.RequestScreenshot(true);
    for (int i = 0; i < 3; ++i)
        app.Render();
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 3);
    EXPECT_EQ(printed(), 0);
    app.StopCapture();
    app.Render();
    // Stopping does not cancel the capture at once: one more picture is saved in the next frame,
    // and that one is logged. The frame after it adds nothing.
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 4);
    const auto saved = [&log] {
        const std::vector<std::string> texts = log.texts();
        return std::count(texts.begin(), texts.end(), "Screen shot");
    };
    EXPECT_EQ(saved(), 1);
    app.Render();
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 4);

    app.RequestScreenshot(false);
    app.Render();
    app.Render();
    EXPECT_EQ(app.device.Count("Screenshot - -1 -1"), 5);
    EXPECT_EQ(saved(), 2);
    // One message belongs to the last picture of the stopped capture and one to the single shot;
    // the three pictures before them printed none.
    EXPECT_EQ(printed(), 2);
    app.SetConsole(nullptr);
}

TEST_F(FrameRender, DeviceMemoryAndRenderStatisticsLayout)
{
    app.GetDisplays().deviceMemoryStats = true;
    app.GetDisplays().renderStats = true;
    app.device.width = 2048;
    app.device.resources.dynamicTextureSize = 2048;
    app.device.resources.staticTextureSize = 1024;
    app.device.resources.renderTargetTextureSize = 1048576;
    app.device.frame.primitives = 123;
    app.Render();
    ASSERT_EQ(app.ui.TextsWith("TotalTex size:").size(), 1u);
    // Dynamic and static textures add up to 2048 + 1024 = 3072 bytes, which is 3.000Kb. Render
    // targets are left out here and enter the total below: 3072 + 1048576 = 1051648 bytes, or
    // 1027Kb.
    EXPECT_EQ(app.ui.TextsWith("TotalTex size:")[0]->text, "TotalTex size:3.000Kb");
    // Interface units mapped to the 2048-pixel-wide screen.
    EXPECT_EQ(app.ui.TextsWith("TotalTex size:")[0]->x, 774.0f * 2.0f);
    EXPECT_EQ(app.ui.TextsWith("Total size:")[0]->text, "Total size:1027.000Kb(1.003Mb)");
    ASSERT_FALSE(app.ui.TextsWith("t/f:").empty());
    EXPECT_EQ(app.ui.TextsWith("t/f:")[0]->text, "t/f:              123");
    EXPECT_EQ(app.ui.TextsWith("t/f:")[0]->y, 24.0f);
    // This column keeps its x of 824 on the 2048-pixel screen, while the memory column above is
    // doubled.
    EXPECT_EQ(app.ui.TextsWith("t/f:")[0]->x, 824.0f);
    EXPECT_EQ(app.ui.TextsWith("rt/f:")[0]->y, 24.0f + 11 * 12.0f);
}

}  // namespace
}  // namespace frametest

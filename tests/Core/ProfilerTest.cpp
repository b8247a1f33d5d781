/*
 * Drives the profiler with a fake clock that moves when a test says so, which makes the averages
 * exact. Sections add up measured time per frame, and the average changes when a window of frames
 * closes. A profiler ends the frame for its sections and clears their frame times; a section used
 * alone needs EndFrame and then ResetFrame.
 */
#include "Core/Profiler.h"

#include <gtest/gtest.h>

namespace {

uint32_t g_tick = 0;
uint32_t FakeTick() { return g_tick; }

// Advances the clock between Start and Stop, so the section sees exactly this many milliseconds.
void Measure(tkx::ProfilerSection& section, uint32_t milliseconds)
{
    section.Start();
    g_tick += milliseconds;
    section.Stop();
}

TEST(Profiler, AverageOverThirtyFrames)
{
    tkx::Profiler profiler(FakeTick);
    EXPECT_EQ(profiler.AddSection("Render", 30), 0u);
    EXPECT_EQ(profiler.AddSection("UI", 30), 1u);
    EXPECT_EQ(profiler.AddSection("sv1", 30), 2u);
    EXPECT_EQ(profiler.GetSection(3), nullptr);
    EXPECT_STREQ(profiler.GetSectionName(1), "UI");
    EXPECT_STREQ(profiler.GetSectionName(7), "");
    EXPECT_EQ(profiler.FindSection("sv1"), profiler.GetSection(2));
    EXPECT_EQ(profiler.FindSection("ui"), nullptr);

    tkx::ProfilerSection& render = *profiler.GetSection(0);
    for (int frame = 1; frame <= 30; ++frame) {
        Measure(render, 10);
        profiler.EndFrame();
        // The average stays 0 until the thirtieth frame closes the window: 300 ms over 30 frames
        // gives 10.
        EXPECT_EQ(render.GetAverage(), frame < 30 ? 0.0 : 10.0) << frame;
        EXPECT_EQ(render.GetFrameTime(), 0u);
    }
    EXPECT_EQ(render.GetTotal(), 300u);
    EXPECT_EQ(profiler.GetSection(1)->GetAverage(), 0.0);
}

TEST(Profiler, SlowFramesCloseTheWindowEarly)
{
    tkx::ProfilerSection section("slow", 30, FakeTick);
    Measure(section, 300);
    section.EndFrame();
    section.ResetFrame();
    EXPECT_EQ(section.GetAverage(), 0.0);
    Measure(section, 300);
    section.EndFrame();
    // The second slow frame brings the total to 600 ms and closes the window long before 30
    // frames: 600 / 2 = 300.
    EXPECT_EQ(section.GetAverage(), 300.0);
}

TEST(Profiler, TwoMeasurementsInOneFrameAdd)
{
    tkx::ProfilerSection section("twice", 1, FakeTick);
    {
        // The scope measures from its construction to the closing brace, so the frame holds 3 + 4
        // = 7 ms.
        tkx::ProfilerScope scope(&section);
        g_tick += 3;
    }
    Measure(section, 4);
    EXPECT_EQ(section.GetFrameTime(), 7u);
    section.EndFrame();
    EXPECT_EQ(section.GetAverage(), 7.0);
    // A null section is allowed and measures nothing.
    tkx::ProfilerScope nothing(nullptr);
}

TEST(Profiler, ResetKeepsOnlyTheName)
{
    tkx::ProfilerSection unnamed;
    EXPECT_STREQ(unnamed.GetName().c_str(), "default");

    tkx::ProfilerSection section("named", 1, FakeTick);
    Measure(section, 5);
    section.EndFrame();
    section.Reset();
    EXPECT_EQ(section.GetAverage(), 0.0);
    EXPECT_EQ(section.GetTotal(), 0u);
    EXPECT_STREQ(section.GetName().c_str(), "named");
    for (int frame = 0; frame < 29; ++frame) {
        Measure(section, 2);
        section.EndFrame();
        section.ResetFrame();
    }
    EXPECT_EQ(section.GetAverage(), 0.0);  // the window is 30 frames again
    Measure(section, 2);
    section.EndFrame();
    // The thirtieth frame closes the window: 60 ms / 30 = 2.
    EXPECT_EQ(section.GetAverage(), 2.0);
}

}  // namespace

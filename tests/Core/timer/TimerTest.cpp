/*
 * Drives tkx::Timer with a clock that moves only when a test changes g_now, so every expected
 * duration is exact. A frame is made by advancing the clock and calling Tick, after which the
 * tests compare two totals: real time, and game time, which follows the time scale. A timer's
 * first frame is reported as a short one, so most tests pass it before they measure. The last test
 * leaves the fake clock aside and uses the kernel's own timer.
 */
#include "Core/timer/Timer.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Kept at namespace scope because FakeClock takes no arguments and has no other way to reach the
// value. SetUp puts it back to 5000 for each test.
uint32_t g_now = 0;
uint32_t FakeClock() { return g_now; }

class TimerTest : public testing::Test {
protected:
    void SetUp() override { g_now = 5000; }
    void TearDown() override
    {
        // These variables outlive a test, so they are put back here, where a failed assertion in
        // the test body cannot skip it.
        CVAR(timer_fixedtimestep).SetFromString("no", true);
        CVAR(timer_timestepvalue).SetFromString("40", true);
    }

    // Runs the first (short) frame so that later frames measure real time.
    static void PassFirstFrame(tkx::Timer& timer)
    {
        g_now += 1;
        timer.Tick();
    }
    static void Frame(tkx::Timer& timer, uint32_t milliseconds)
    {
        g_now += milliseconds;
        timer.Tick();
    }
};

TEST_F(TimerTest, FirstFrameIsShortButRealTimeRuns)
{
    tkx::Timer timer(FakeClock);
    // 500 ms pass before the first Tick. The frame is reported as 10 ms and game time grows by 10,
    // while the real total takes the full 500.
    g_now += 500;
    EXPECT_EQ(timer.GetTime(), 0u);
    timer.Tick();
    EXPECT_EQ(timer.GetRealFrameTime(), 10);
    EXPECT_EQ(timer.GetFrameTime(), 10);
    EXPECT_EQ(timer.GetTime(), 10u);
    EXPECT_EQ(timer.GetRealTime(), 500u);
    EXPECT_EQ(timer.GetFrameCount(), 1);
    EXPECT_DOUBLE_EQ(timer.GetTimeSeconds(), 0.01);
}

TEST_F(TimerTest, TimeScaleScalesTheGameTotal)
{
    tkx::Timer timer(FakeClock);
    PassFirstFrame(timer);
    timer.SetTimeScale(0.5f);
    // 40 ms at scale 0.5 gives a game frame of 20; the real frame time stays 40.
    Frame(timer, 40);
    EXPECT_EQ(timer.GetFrameTime(), 20);
    EXPECT_EQ(timer.GetRealFrameTime(), 40);

    // Scale 0 stops game time only: two frames of 40 ms still add 80 to the real total.
    timer.SetTimeScale(0.0f);
    const uint32_t scaled = timer.GetTime();
    const uint32_t real = timer.GetRealTime();
    Frame(timer, 40);
    Frame(timer, 40);
    EXPECT_EQ(timer.GetTime(), scaled);
    EXPECT_EQ(timer.GetRealTime(), real + 80);
    EXPECT_EQ(timer.GetFrameTime(), 0);
}

TEST_F(TimerTest, FixedStepIgnoresTheClock)
{
    CVAR(timer_fixedtimestep).SetFromString("yes", true);
    tkx::Timer timer(FakeClock);
    timer.SetTimeScale(0.5f);
    // Each Tick adds the configured 40 ms to real time and 40 * 0.5 = 20 to game time, though the
    // clock has not moved. The first frame still reports 10 as its real length.
    timer.Tick();
    EXPECT_EQ(timer.GetRealTime(), 40u);
    EXPECT_EQ(timer.GetTime(), 20u);
    EXPECT_EQ(timer.GetRealFrameTime(), 10);

    for (int frame = 0; frame < 3; ++frame) {
        const uint32_t scaled = timer.GetTime();
        const uint32_t real = timer.GetRealTime();
        // The clock jump must show neither before the Tick nor in the step that the Tick adds.
        g_now += 1234;
        EXPECT_EQ(timer.GetTime(), scaled);
        EXPECT_EQ(timer.GetRealTime(), real);
        timer.Tick();
        EXPECT_EQ(timer.GetRealTime(), real + 40);
        EXPECT_EQ(timer.GetTime(), scaled + 20);
        EXPECT_EQ(timer.GetRealFrameTime(), 40);
        EXPECT_EQ(timer.GetFrameTime(), 20);
    }
}

TEST_F(TimerTest, SmallBackwardStepIsIgnored)
{
    tkx::Timer timer(FakeClock);
    PassFirstFrame(timer);
    const uint32_t real = timer.GetRealTime();
    const uint32_t scaled = timer.GetTime();
    // The timer holds on to its last reading when the clock goes back. After -50 and +80 the next
    // frame is therefore 30 ms, not 80.
    g_now -= 50;
    timer.Tick();
    EXPECT_EQ(timer.GetRealTime(), real);
    EXPECT_EQ(timer.GetTime(), scaled);
    Frame(timer, 80);
    EXPECT_EQ(timer.GetRealFrameTime(), 30);
}

TEST_F(TimerTest, ClockWrapIsMeasured)
{
    g_now = 0xFFFFFFF0u;
    tkx::Timer timer(FakeClock);
    PassFirstFrame(timer);
    // The last reading was 0xFFFFFFF1, and unsigned subtraction carries over the wrap: 0x10 -
    // 0xFFFFFFF1 = 0x1F, or 31 ms.
    g_now = 0x10;
    timer.Tick();
    EXPECT_EQ(timer.GetRealFrameTime(), 0x1F);
    EXPECT_EQ(timer.GetFrameTime(), 0x1F);
}

TEST_F(TimerTest, SkipNextFrameMakesOneShortFrame)
{
    tkx::Timer timer(FakeClock);
    PassFirstFrame(timer);
    timer.SetTimeScale(2.0f);
    // Passing false asks for no skip, so the frame is measured as usual: 40 ms at scale 2 gives
    // 80.
    timer.SkipNextFrame(false);
    Frame(timer, 40);
    EXPECT_EQ(timer.GetFrameTime(), 80);

    timer.SkipNextFrame(true);
    const uint32_t real = timer.GetRealTime();
    const uint32_t scaled = timer.GetTime();
    // The long pause reaches the real total in full, but the frame counts as 10 ms real and 20 ms
    // game time. The request covers a single frame; the one after it is back to 80.
    g_now += 5000;
    EXPECT_EQ(timer.GetTime(), scaled);
    timer.Tick();
    EXPECT_EQ(timer.GetFrameTime(), 20);
    EXPECT_EQ(timer.GetRealFrameTime(), 10);
    EXPECT_EQ(timer.GetRealTime(), real + 5000);
    EXPECT_EQ(timer.GetTime(), scaled + 20);
    Frame(timer, 40);
    EXPECT_EQ(timer.GetFrameTime(), 80);
}

TEST_F(TimerTest, FramesPerSecondAfterOneScaledSecond)
{
    tkx::Timer timer(FakeClock);
    timer.Tick();  // scaled total 10: the window starts here
    int frames = 1;
    // The rate stays 0 until more than 1000 ms of game time have passed. With 40 ms frames, 1000
    // is not enough and 1040 is, so the loop ends at 27 frames, the first Tick included, and the
    // rate is 27 * 1000 / 1040, about 25.96.
    while (timer.GetTime() - 10 <= 1000) {
        EXPECT_EQ(timer.GetFps(), 0.0f);
        Frame(timer, 40);
        ++frames;
    }
    EXPECT_FLOAT_EQ(timer.GetFps(), frames * 1000.0f / (timer.GetTime() - 10));
}

TEST_F(TimerTest, OtherThreadRaisesTheMainThreadAssertionAndProceeds)
{
    tkx::Timer timer(FakeClock);
    PassFirstFrame(timer);
    test::AssertRecorder asserts;
    g_now += 25;
    uint32_t real = 0;
    // The join comes before real is read, so the two threads never touch it at once. The result 26
    // is the first frame's 1 ms plus the 25 ms since that Tick.
    std::thread([&] { real = timer.GetRealTime(); }).join();
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()"});
    EXPECT_EQ(real, 26u);
}

TEST_F(TimerTest, KernelUpdateStepsTheKernelTimer)
{
    tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    ASSERT_NE(timer, nullptr);
    // Compared as a difference, since the kernel's timer is shared and may already have counted
    // frames.
    const int frames = timer->GetFrameCount();
    tkx::g_Kernel->Update();
    EXPECT_EQ(timer->GetFrameCount(), frames + 1);
}

}  // namespace

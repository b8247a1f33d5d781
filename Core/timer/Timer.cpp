/*
 * Turns clock readings into a real and a scaled total, and once per frame into frame times and a
 * frame rate. Advance is the one place that moves the totals. The time getters call it between
 * frames; Tick calls it with m_inFrameStep set and then measures from the totals of the previous
 * Tick, so time a getter already added still counts in the frame.
 */
#include "Core/timer/Timer.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "platform/Thread.h"

namespace tkx {

namespace {
// A clock reading this far behind the last one is jitter and ignored; a larger step back is
// the 32-bit wrap of the clock and is measured by the unsigned difference.
constexpr uint32_t kIgnoredBackwardStep = 100;
constexpr uint32_t kShortFrameMilliseconds = 10;
constexpr uint32_t kFpsWindowMilliseconds = 1000;

uint32_t Scale(uint32_t milliseconds, float scale)
{
    // Going through int64_t lets a product above 32 bits wrap like the totals; fractions are
    // dropped.
    return static_cast<uint32_t>(static_cast<int64_t>(static_cast<double>(milliseconds) * scale));
}
}  // namespace

Timer::Timer(platform::MillisecondClock clock) : m_clock(clock), m_lastClock(clock())
{
}

void Timer::AssertMainThread()
{
    Assert(platform::CurrentThreadId() == g_Kernel->GetMainThreadId(),
           "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()");
}

uint32_t Timer::GetTime()
{
    Advance();
    return m_scaledTotal;
}

uint32_t Timer::GetRealTime()
{
    Advance();
    return m_realTotal;
}

void Timer::SkipNextFrame(bool skip)
{
    if (skip)
        m_shortFramePending = true;
}

uint32_t Timer::ReadClock() const
{
    // With the fixed step the clock stands still outside Tick, so the getters add nothing.
    if (CVAR(timer_fixedtimestep).GetB())
        return m_inFrameStep ? m_lastClock + static_cast<uint32_t>(CVAR(timer_timestepvalue).GetI()) : m_lastClock;
    return m_clock();
}

void Timer::Advance()
{
    AssertMainThread();
    uint32_t now = ReadClock();
    // A clock that moved forward makes this huge: last 5000 and now 5016 give 2^32 - 16, while now
    // 4950 gives 50 and is ignored.
    const uint32_t behind = m_lastClock - now;
    if (behind > 0 && behind < kIgnoredBackwardStep)
        now = m_lastClock;

    uint32_t delta = now - m_lastClock;
    m_realTotal += delta;
    // The real total keeps the whole pause; the scaled one gains nothing until the frame step,
    // then 10 ms times the scale.
    if (m_shortFramePending && !CVAR(timer_fixedtimestep).GetB())
        delta = m_inFrameStep ? kShortFrameMilliseconds : 0;
    m_scaledTotal += Scale(delta, m_timeScale);
    m_lastClock = now;
}

void Timer::Tick()
{
    AssertMainThread();
    m_inFrameStep = true;
    Advance();
    m_inFrameStep = false;

    if (m_shortFramePending) {
        m_realFrameTime = kShortFrameMilliseconds;
        m_frameTime = static_cast<int>(m_timeScale * kShortFrameMilliseconds);
    } else {
        m_frameTime = static_cast<int>(m_scaledTotal - m_scaledAtLastFrame);
        m_realFrameTime = static_cast<int>(m_realTotal - m_realAtLastFrame);
    }
    ++m_framesInWindow;
    ++m_frameCount;
    m_shortFramePending = false;
    m_scaledAtLastFrame = m_scaledTotal;
    m_realAtLastFrame = m_realTotal;
    m_timeSeconds = m_scaledTotal * 0.001;

    if (m_windowStart == 0)
        m_windowStart = m_scaledTotal;
    const uint32_t elapsed = m_scaledTotal - m_windowStart;
    if (elapsed > kFpsWindowMilliseconds) {
        // 61 frames in 1016 ms give about 60.
        m_fps = static_cast<float>(m_framesInWindow * 1000.0 / elapsed);
        m_windowStart = m_scaledTotal;
        m_framesInWindow = 0;
    }
}

}  // namespace tkx

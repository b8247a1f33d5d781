// The timer is the program's clock. The kernel owns one (Kernel::GetTimer) and steps it once per
// frame from Kernel::Update. It keeps two millisecond totals since start-up: the real one and a
// scaled one that runs at the game speed (the time scale). From them it derives the frame time,
// the frame count, the time in seconds and frames per second.
//
// The console variables timer_fixedtimestep and timer_timestepvalue switch it to a fixed step per
// frame. After a long blocking operation (loading a level or a game, a display change) the owner
// calls SkipNextFrame(true) so that the next frame counts as a short fixed one.
//
// All totals are unsigned 32-bit and wrap with the clock. Main thread only (asserted).
#pragma once
#include "Core/Allocate.h"
#include "platform/MonotonicClock.h"

#include <cstdint>

namespace tkx {

class Timer : public KernelHeap {
public:
    explicit Timer(platform::MillisecondClock clock = platform::MonotonicMilliseconds);

    // Advance the clock and return the scaled or the real total.
    uint32_t GetTime();
    uint32_t GetRealTime();
    // The frame step.
    void Tick();
    // With true, the next frame step counts as a short frame of 10 ms (times the time scale).
    void SkipNextFrame(bool skip);

    // The scaled total at the last frame step: the frame's current time. It reads no clock and
    // asserts nothing, so the render side may read it too.
    uint32_t GetCurrentTime() const { return m_scaledAtLastFrame; }
    int GetFrameTime() const { return m_frameTime; }
    int GetRealFrameTime() const { return m_realFrameTime; }
    // The real total at the start of the current frame (the frame clock of animations).
    uint32_t GetRealFrameStart() const { return m_realAtLastFrame; }
    float GetFps() const { return m_fps; }
    int GetFrameCount() const { return m_frameCount; }
    double GetTimeSeconds() const { return m_timeSeconds; }
    float GetTimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }

private:
    void Advance();
    uint32_t ReadClock() const;
    static void AssertMainThread();

    platform::MillisecondClock m_clock;
    uint32_t m_scaledTotal = 0;
    uint32_t m_lastClock = 0;
    uint32_t m_realTotal = 0;
    uint32_t m_scaledAtLastFrame = 0;
    int m_frameTime = 0;
    uint32_t m_realAtLastFrame = 0;
    int m_realFrameTime = 0;
    float m_fps = 0.0f;
    int m_frameCount = 0;
    int m_framesInWindow = 0;
    uint32_t m_windowStart = 0;
    double m_timeSeconds = 0.0;
    float m_timeScale = 1.0f;
    bool m_inFrameStep = false;
    bool m_shortFramePending = true;
};

}  // namespace tkx

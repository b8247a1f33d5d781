// The profiler measures how many milliseconds named stretches of work take per frame, averaged
// over a window of frames. The application owns the one Profiler; modules add their sections
// once, when they are built, and time them every frame with Start/Stop or a ProfilerScope. The
// application closes the frame for all sections in its main loop (Profiler::EndFrame) and draws
// each section's average while showProfilers is on. Times come from the millisecond tick count.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "platform/MonotonicClock.h"

#include <cstdint>

namespace tkx {

class ProfilerSection : public KernelHeap {
public:
    static constexpr uint32_t kDefaultHistoryLength = 30;

    explicit ProfilerSection(const char* name = "default", uint32_t historyLength = kDefaultHistoryLength,
                             platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    virtual ~ProfilerSection() = default;

    void Start();
    // Adds the time since the last Start to this frame and to the window.
    void Stop();
    // Counts the frame; closes the window after historyLength frames or once more than 500 ms
    // were measured in it, and takes the window's average.
    void EndFrame();
    void ResetFrame();
    // Back to an empty section with a window of 30 frames; the name stays.
    void Reset();

    // Milliseconds per frame over the last closed window; 0.0 before the first.
    double GetAverage() const { return m_average; }
    const CStr& GetName() const { return m_name; }
    uint32_t GetFrameTime() const { return m_frameTime; }
    uint32_t GetTotal() const { return m_total; }

private:
    CStr m_name;
    platform::MillisecondClock m_clock;
    uint32_t m_frames = 0;
    uint32_t m_historyLength;
    uint32_t m_total = 0;
    uint32_t m_frameTime = 0;
    uint32_t m_startTick = 0;
    uint32_t m_accumulated = 0;
    double m_average = 0.0;
};

// Times its section from construction to the end of the scope; a null section is not timed.
class ProfilerScope {
public:
    explicit ProfilerScope(ProfilerSection* section);
    ~ProfilerScope();
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    ProfilerSection* m_section;
};

class Profiler {
public:
    static constexpr uint32_t kNoSection = 0xFFFF;

    explicit Profiler(platform::MillisecondClock clock = platform::MonotonicMilliseconds);
    ~Profiler();
    Profiler(const Profiler&) = delete;
    Profiler& operator=(const Profiler&) = delete;

    // The new section's index (0, 1, 2 ... in call order); kNoSection when it can't be allocated.
    uint32_t AddSection(const char* name, uint32_t historyLength);
    // The section at the index, null beyond the count.
    ProfilerSection* GetSection(uint32_t index) const;
    // The name of the section at the index, empty beyond the count.
    const char* GetSectionName(uint32_t index) const;
    // The first section of exactly that name; null when there is none.
    ProfilerSection* FindSection(const char* name) const;
    uint32_t GetCount() const { return static_cast<uint32_t>(m_sections.size()); }

    // Closes the frame: EndFrame of every section in index order, then ResetFrame of every one.
    void EndFrame();

private:
    platform::MillisecondClock m_clock;
    Vector<ProfilerSection*> m_sections;
};

}  // namespace tkx

/*
 * Accumulates clock differences per section and turns them into an average whenever a window of
 * frames closes. Start and Stop may run several times in a frame, and their times add up in
 * m_frameTime. Profiler owns its sections, gives each its own clock function, and closes the frame
 * for all of them together.
 */
#include "Core/Profiler.h"

#include <cstring>
#include <new>

namespace tkx {

namespace {
// A window closes early once it measured more than this, so slow frames show at once.
constexpr uint32_t kWindowMilliseconds = 500;
}  // namespace

ProfilerSection::ProfilerSection(const char* name, uint32_t historyLength, platform::MillisecondClock clock)
    : m_name(name), m_clock(clock), m_historyLength(historyLength)
{
}

void ProfilerSection::Start()
{
    m_startTick = m_clock();
}

void ProfilerSection::Stop()
{
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    const uint32_t elapsed = m_clock() - m_startTick;
    m_frameTime += elapsed;
    m_accumulated += elapsed;
}

void ProfilerSection::EndFrame()
{
    ++m_frames;
    // m_frameTime is cleared by ResetFrame, not here, so a second EndFrame without it would add
    // the same time to m_total again.
    m_total += m_frameTime;
    // With a length of 30, thirty frames of 4 ms give 120 / 30 = 4.0, while a single frame of 600
    // ms closes the window at once with 600.0.
    if (m_frames >= m_historyLength || m_accumulated > kWindowMilliseconds) {
        m_average = static_cast<double>(m_accumulated) / static_cast<double>(m_frames);
        m_accumulated = 0;
        m_frames = 0;
    }
}

void ProfilerSection::ResetFrame()
{
    m_frameTime = 0;
    // A Start must get its Stop before the frame is closed; otherwise Stop would measure from tick
    // 0.
    m_startTick = 0;
}

void ProfilerSection::Reset()
{
    m_frames = 0;
    m_total = 0;
    m_frameTime = 0;
    m_startTick = 0;
    m_accumulated = 0;
    m_historyLength = kDefaultHistoryLength;
    m_average = 0.0;
}

ProfilerScope::ProfilerScope(ProfilerSection* section) : m_section(section)
{
    if (m_section)
        m_section->Start();
}

ProfilerScope::~ProfilerScope()
{
    if (m_section)
        m_section->Stop();
}

Profiler::Profiler(platform::MillisecondClock clock) : m_clock(clock)
{
}

Profiler::~Profiler()
{
    for (ProfilerSection* section : m_sections)
        delete section;
}

uint32_t Profiler::AddSection(const char* name, uint32_t historyLength)
{
    // Allocating first lets a full heap end in kNoSection. The ::new then only constructs in the
    // block, passing over any operator new of the class.
    void* block = Allocate(sizeof(ProfilerSection));
    if (!block)
        return kNoSection;
    const uint32_t index = GetCount();
    m_sections.push_back(::new (block) ProfilerSection(name, historyLength, m_clock));
    return index;
}

ProfilerSection* Profiler::GetSection(uint32_t index) const
{
    return index < GetCount() ? m_sections[index] : nullptr;
}

const char* Profiler::GetSectionName(uint32_t index) const
{
    return index < GetCount() ? m_sections[index]->GetName().c_str() : "";
}

ProfilerSection* Profiler::FindSection(const char* name) const
{
    for (ProfilerSection* section : m_sections)
        if (std::strcmp(section->GetName().c_str(), name) == 0)
            return section;
    return nullptr;
}

void Profiler::EndFrame()
{
    for (ProfilerSection* section : m_sections)
        section->EndFrame();
    for (ProfilerSection* section : m_sections)
        section->ResetFrame();
}

}  // namespace tkx

/*
 * Measures one server call in two ways: Start and Stop bracket it in a profiler section, while a
 * clock read at construction and again in Finish gives the returned milliseconds.
 */
#include "Engine/scene/servers/ServerCallTimer.h"

#include "Core/Profiler.h"
#include "Engine/tkxapp.h"

namespace servercalltimer {

constexpr uint32_t kServerSectionHistory = 30;

}  // namespace servercalltimer

tkx::ProfilerSection* AddServerProfilerSection(const char* name)
{
    if (!tkx::APP0)
        return nullptr;
    tkx::Profiler& profiler = tkx::APP0->GetProfiler();
    return profiler.GetSection(profiler.AddSection(name, servercalltimer::kServerSectionHistory));
}

ServerCallTimer::ServerCallTimer(tkx::ProfilerSection* section, platform::MillisecondClock clock)
    : m_section(section), m_clock(clock), m_start(clock())
{
    if (m_section)
        m_section->Start();
}

int ServerCallTimer::Finish()
{
    // A null section skips only the profiler; the duration is still returned.
    if (m_section)
        m_section->Stop();
    return int(m_clock() - m_start);
}

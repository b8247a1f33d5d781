// The drawing calls of the typed servers that draw node by node (projectors, point lights,
// decals) are timed in milliseconds: the time goes to the server's section of the application's
// profiler and is the call's result.
#pragma once
#include "platform/MonotonicClock.h"

namespace tkx {
class ProfilerSection;
}

// The application's profiler section of that name, made now; null without an application.
tkx::ProfilerSection* AddServerProfilerSection(const char* name);

// Times one call from construction to Finish.
class ServerCallTimer {
public:
    // A null section is not timed; the clock gives the returned duration.
    ServerCallTimer(tkx::ProfilerSection* section, platform::MillisecondClock clock);
    ServerCallTimer(const ServerCallTimer&) = delete;
    ServerCallTimer& operator=(const ServerCallTimer&) = delete;

    // Stops the section; the milliseconds since construction.
    int Finish();

private:
    tkx::ProfilerSection* m_section;
    platform::MillisecondClock m_clock;
    uint32_t m_start;
};

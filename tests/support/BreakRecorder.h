// Records debugger breaks instead of stopping, for tests of code that breaks on corruption.
#pragma once
#include "platform/DebugBreak.h"

#include <string>
#include <vector>

namespace test {

class BreakRecorder {
public:
    BreakRecorder() { m_previous = platform::SetBreakHook(&Record); Reasons().clear(); }
    ~BreakRecorder() { platform::SetBreakHook(m_previous); }

    const std::vector<std::string>& reasons() const { return Reasons(); }

private:
    static std::vector<std::string>& Reasons()
    {
        static std::vector<std::string> reasons;
        return reasons;
    }
    static void Record(const char* reason) { Reasons().push_back(reason); }

    platform::BreakHook m_previous;
};

}  // namespace test

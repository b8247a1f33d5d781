// The kernel's log for tests: opened once per test program in a temporary folder, and read back
// from a mark so that a test sees only the lines it caused.
#pragma once
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "support/TempFolder.h"

#include <string>

namespace testlog {

// Opens the log when no test opened it yet; returns its path.
inline std::string Open()
{
    // Removed at exit, before the kernel closes the log (its closing line is then lost).
    static test::TempFolder folder;
    if (!tkx::g_Kernel->m_log)
        tkx::g_Kernel->OpenLog((folder / "Skidrail.log").c_str());
    return tkx::g_Kernel->m_log->GetPath().c_str();
}

inline std::string ReadAll()
{
    return test::ReadWholeFile(Open());
}

// The log's length now: pass it to Since.
inline size_t Mark()
{
    return ReadAll().size();
}

inline std::string Since(size_t mark)
{
    const std::string text = ReadAll();
    return mark < text.size() ? text.substr(mark) : std::string();
}

}  // namespace testlog

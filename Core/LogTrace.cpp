/*
 * Brackets a scope with a begin and an end block, looking the log up afresh both times because it
 * may appear or go while the trace lives.
 */
#include "Core/LogTrace.h"

#include "Core/Kernel.h"
#include "Core/Log.h"

namespace tkx {

namespace {
Log* KernelLog()
{
    return g_Kernel ? g_Kernel->m_log : nullptr;
}
}  // namespace

ScopeTrace::ScopeTrace(const char* enter, const char* exit, const char* name) : m_exit(exit), m_name(name)
{
    if (Log* log = KernelLog())
        log->BeginBlock((CStr(enter) + m_name).c_str(), LOG_FUNCTION);
}

ScopeTrace::~ScopeTrace()
{
    if (Log* log = KernelLog())
        log->EndBlock((CStr(m_exit) + m_name).c_str(), LOG_FUNCTION);
}

}  // namespace tkx

#include "Core/script/sArgStack.h"

#include "Core/Assert.h"
#include "Core/Log.h"

// Clears all 33 slots. This file is built with libc's memset for blocks of that size (see
// cmake/Dependencies.cmake): the callers of ScriptServer::CallFunction make a stack per call.
sArgStack::sArgStack() = default;

void sArgStack::Reset()
{
    for (sFuncArg& slot : m_in)
        slot.Clear();
    for (sFuncArg& slot : m_out)
        slot.Clear();
    m_scratch.Clear();
    m_numInArgs = m_numOutArgs = m_curInArg = m_curOutArg = 0;
    m_overflowLogged = false;
}

sFuncArg& sArgStack::Scratch(const char* what)
{
    if (what && !m_overflowLogged) {
        tkx::LogF(tkx::LOG_WARNING, "sArgStack: more than %u %s, the rest are dropped", MAX_ARGS, what);
        m_overflowLogged = true;
    }
    m_scratch.Clear();
    return m_scratch;
}

sFuncArg& sArgStack::NextInPastTheEnd()
{
    if (m_curInArg >= m_numInArgs) tkx::Assert(false, "m_curInArg < m_numInArgs");
    if (m_curInArg >= MAX_ARGS)
        return Scratch(nullptr);
    return m_in[m_curInArg++];
}

sFuncArg& sArgStack::NextOutPastTheEnd()
{
    if (m_curOutArg >= m_numOutArgs) tkx::Assert(false, "m_curOutArg < m_numOutArgs");
    if (m_curOutArg >= MAX_ARGS)
        return Scratch(nullptr);
    return m_out[m_curOutArg++];
}

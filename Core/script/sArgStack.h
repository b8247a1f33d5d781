// The argument stack of a global native and of ScriptServer::CallFunction: 16 input slots and 16
// output slots of sFuncArg with their counters. A native reads its inputs with NextIn and writes
// its results with PushOut; the caller of CallFunction fills inputs with PushIn and reads the
// results back with NextOut. It is a plain local object of its caller (for natives, a reused one)
// and allocates nothing except string copies. Slots beyond the sixteenth go to a scratch slot and are dropped, with one
// log line per stack. The slot accessors are inline; only the overflow and the assertions leave
// for sArgStack.cpp.
#pragma once
#include "Core/script/sFuncArg.h"

#include <cstdint>

struct sArgStack {
    static constexpr uint32_t MAX_ARGS = 16;

    // Out of line: see sArgStack.cpp.
    sArgStack();
    sArgStack(const sArgStack&) = delete;
    sArgStack& operator=(const sArgStack&) = delete;

    // Frees every string copy and returns to the construction state.
    void Reset();
    // Reset for a stack filled through PushIn and PushOut only: just the slots counted (and the
    // scratch slot) are emptied.
    void Recycle()
    {
        for (uint32_t i = 0; i < m_numInArgs && i < MAX_ARGS; ++i)
            m_in[i].Clear();
        for (uint32_t i = 0; i < m_numOutArgs && i < MAX_ARGS; ++i)
            m_out[i].Clear();
        m_scratch.Clear();
        m_numInArgs = m_numOutArgs = m_curInArg = m_curOutArg = 0;
        m_overflowLogged = false;
    }
    uint32_t GetNumInArgs() const { return m_numInArgs; }
    uint32_t GetNumOutArgs() const { return m_numOutArgs; }

    // The next input slot to read; asserts "m_curInArg < m_numInArgs".
    sFuncArg& NextIn()
    {
        if (m_curInArg < m_numInArgs && m_curInArg < MAX_ARGS)
            return m_in[m_curInArg++];
        return NextInPastTheEnd();
    }
    // Appends an input slot.
    sFuncArg& PushIn() { return m_numInArgs < MAX_ARGS ? m_in[m_numInArgs++] : Scratch("arguments"); }
    // Appends an output slot.
    sFuncArg& PushOut() { return m_numOutArgs < MAX_ARGS ? m_out[m_numOutArgs++] : Scratch("results"); }
    // The next output slot to read back; asserts "m_curOutArg < m_numOutArgs".
    sFuncArg& NextOut()
    {
        if (m_curOutArg < m_numOutArgs && m_curOutArg < MAX_ARGS)
            return m_out[m_curOutArg++];
        return NextOutPastTheEnd();
    }

    sFuncArg m_in[MAX_ARGS];
    sFuncArg m_out[MAX_ARGS];
    uint32_t m_numInArgs = 0;
    uint32_t m_numOutArgs = 0;
    uint32_t m_curInArg = 0;
    uint32_t m_curOutArg = 0;

private:
    // The scratch slot, emptied; names what overflowed for the log line (null: a read past the end).
    sFuncArg& Scratch(const char* what);
    // NextIn and NextOut once the counters no longer name a slot to read.
    sFuncArg& NextInPastTheEnd();
    sFuncArg& NextOutPastTheEnd();

    sFuncArg m_scratch;
    bool m_overflowLogged = false;
};

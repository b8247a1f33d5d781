// The argument stack of a global native and of ScriptServer::CallFunction: 16 input slots and 16
// output slots of sFuncArg with their counters. A native reads its inputs with NextIn and writes
// its results with PushOut; the caller of CallFunction fills inputs with PushIn and reads the
// results back with NextOut. It is a plain local object of its caller (for natives, a reused one)
// and allocates nothing except string copies. Slots beyond the sixteenth go to a scratch slot and are dropped, with one
// log line per stack.
#pragma once
#include "Core/script/sFuncArg.h"

#include <cstdint>

struct sArgStack {
    static constexpr uint32_t MAX_ARGS = 16;

    sArgStack() = default;
    sArgStack(const sArgStack&) = delete;
    sArgStack& operator=(const sArgStack&) = delete;

    // Frees every string copy and returns to the construction state.
    void Reset();
    // Reset for a stack filled through PushIn and PushOut only: just the slots counted (and the
    // scratch slot) are emptied.
    void Recycle();
    uint32_t GetNumInArgs() const { return m_numInArgs; }
    uint32_t GetNumOutArgs() const { return m_numOutArgs; }

    // The next input slot to read; asserts "m_curInArg < m_numInArgs".
    sFuncArg& NextIn();
    // Appends an input slot.
    sFuncArg& PushIn();
    // Appends an output slot.
    sFuncArg& PushOut();
    // The next output slot to read back; asserts "m_curOutArg < m_numOutArgs".
    sFuncArg& NextOut();

    sFuncArg m_in[MAX_ARGS];
    sFuncArg m_out[MAX_ARGS];
    uint32_t m_numInArgs = 0;
    uint32_t m_numOutArgs = 0;
    uint32_t m_curInArg = 0;
    uint32_t m_curOutArg = 0;

private:
    // The scratch slot, emptied; names what overflowed for the log line (null: a read past the end).
    sFuncArg& Scratch(const char* what);

    sFuncArg m_scratch;
    bool m_overflowLogged = false;
};

// Argument stacks for the natives and methods that Lua calls, reused from call to call: a call
// takes the stack of its nesting depth on its thread, and gives it back emptied when it returns
// (also when a Lua error unwinds it). A depth's stack is made at its first call, so calls after
// the first construct no slots and allocate nothing but string copies. Taking and giving back a
// made stack is inline and touches only a constant-initialised thread-local table; making one
// and freeing the table at the thread's end are out of line. Internal to Core/script.
#pragma once
#include "Core/script/sArgStack.h"

#include <optional>

namespace tkx {

struct ArgStackPool {
    // Deeper than Lua's own limit of nested C calls; a deeper call (or one the heap refuses a
    // stack) uses a stack of its own on the C stack.
    static constexpr int kPooledDepths = 256;

    sArgStack* stacks[kPooledDepths];
    int depth;
};

extern constinit thread_local ArgStackPool t_argStackPool;

class ArgStackLease {
public:
    ArgStackLease()
    {
        ArgStackPool& pool = t_argStackPool;
        if (pool.depth < ArgStackPool::kPooledDepths && pool.stacks[pool.depth])
            m_stack = pool.stacks[pool.depth++];
        else
            TakeNew();
    }
    ~ArgStackLease()
    {
        if (!m_local) {
            m_stack->Recycle();
            --t_argStackPool.depth;
        }
    }
    ArgStackLease(const ArgStackLease&) = delete;
    ArgStackLease& operator=(const ArgStackLease&) = delete;

    sArgStack& Stack() { return *m_stack; }

private:
    // Makes the stack of a depth met for the first time, or falls back to the local one.
    void TakeNew();

    sArgStack* m_stack;
    std::optional<sArgStack> m_local;  // only when the pool has no stack to give
};

}  // namespace tkx

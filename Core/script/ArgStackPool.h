// Argument stacks for the natives and methods that Lua calls, reused from call to call: a call
// takes the stack of its nesting depth on its thread, and gives it back emptied when it returns
// (also when a Lua error unwinds it). A depth's stack is made at its first call, so calls after
// the first construct no slots and allocate nothing but string copies. Internal to Core/script.
#pragma once
#include "Core/script/sArgStack.h"

#include <optional>

namespace tkx {

class ArgStackLease {
public:
    ArgStackLease();
    ~ArgStackLease();
    ArgStackLease(const ArgStackLease&) = delete;
    ArgStackLease& operator=(const ArgStackLease&) = delete;

    sArgStack& Stack() { return *m_stack; }

private:
    sArgStack* m_stack;
    bool m_pooled;
    std::optional<sArgStack> m_local;  // only when the pool has no stack to give
};

}  // namespace tkx

#include "Core/script/ArgStackPool.h"

#include "Core/Allocate.h"

#include <new>

namespace tkx {

constinit thread_local ArgStackPool t_argStackPool = {};

namespace {

// Frees the stacks of its thread's pool when the thread ends; it exists on a thread once that
// thread has made a stack.
class ArgStackPoolOwner {
public:
    ArgStackPoolOwner() = default;
    ArgStackPoolOwner(const ArgStackPoolOwner&) = delete;
    ArgStackPoolOwner& operator=(const ArgStackPoolOwner&) = delete;
    ~ArgStackPoolOwner()
    {
        for (sArgStack*& stack : t_argStackPool.stacks) {
            if (!stack)
                continue;
            stack->~sArgStack();
            Release(stack);
            stack = nullptr;
        }
    }

    // Called once per stack made, so that this thread's owner exists.
    void Attach() {}
};

thread_local ArgStackPoolOwner t_owner;

sArgStack* MakeStack()
{
    void* storage = Allocate(sizeof(sArgStack));
    return storage ? new (storage) sArgStack() : nullptr;
}

}  // namespace

void ArgStackLease::TakeNew()
{
    ArgStackPool& pool = t_argStackPool;
    if (pool.depth < ArgStackPool::kPooledDepths) {
        t_owner.Attach();
        sArgStack* stack = MakeStack();
        if (stack) {
            pool.stacks[pool.depth++] = stack;
            m_stack = stack;
            return;
        }
    }
    m_stack = &m_local.emplace();
}

}  // namespace tkx

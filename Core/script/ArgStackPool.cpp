#include "Core/script/ArgStackPool.h"

#include "Core/Allocate.h"

#include <new>

namespace tkx {

namespace {
// Deeper than Lua's own limit of nested C calls; a deeper call (or one the heap refuses a stack)
// uses a stack of its own on the C stack.
constexpr int kPooledDepths = 256;

class ArgStackPool {
public:
    ~ArgStackPool()
    {
        for (sArgStack*& stack : m_stacks)
            Destroy(stack);
    }

    sArgStack* Take()
    {
        if (m_depth >= kPooledDepths)
            return nullptr;
        sArgStack*& stack = m_stacks[m_depth];
        if (!stack)
            stack = Make();
        if (stack)
            ++m_depth;
        return stack;
    }

    void Give()
    {
        --m_depth;
        m_stacks[m_depth]->Recycle();
    }

private:
    static sArgStack* Make()
    {
        void* storage = Allocate(sizeof(sArgStack));
        return storage ? new (storage) sArgStack() : nullptr;
    }

    static void Destroy(sArgStack*& stack)
    {
        if (!stack)
            return;
        stack->~sArgStack();
        Release(stack);
        stack = nullptr;
    }

    sArgStack* m_stacks[kPooledDepths] = {};
    int m_depth = 0;
};

thread_local ArgStackPool t_pool;
}  // namespace

ArgStackLease::ArgStackLease() : m_stack(t_pool.Take()), m_pooled(m_stack != nullptr)
{
    if (!m_stack)
        m_stack = &m_local.emplace();
}

ArgStackLease::~ArgStackLease()
{
    if (m_pooled)
        t_pool.Give();
}

}  // namespace tkx

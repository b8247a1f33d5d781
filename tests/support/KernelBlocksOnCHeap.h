// While it lives, the kernel heap's blocks come from the C heap, one malloc block each, so that
// AddressSanitizer sees the bounds of every engine block (the memory manager packs small blocks
// into chunks of its own, where a read past a block's end stays unseen). Blocks the memory
// manager handed out before go back to it. At the end the kernel's own functions return, unless
// a C-heap block is still held: the routing then stays for as long as the process runs. The
// hook is a set of plain function pointers: one at a time.
#pragma once
#include "Core/Kernel.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace testsupport {

class KernelBlocksOnCHeap {
public:
    KernelBlocksOnCHeap()
    {
        tkx::Kernel& kernel = *tkx::g_Kernel;
        State& state = Blocks();
        state.allocate = kernel.m_allocate;
        state.reallocate = kernel.m_reallocate;
        state.release = kernel.m_release;
        kernel.m_allocate = Allocate;
        kernel.m_reallocate = Reallocate;
        kernel.m_release = Release;
    }
    ~KernelBlocksOnCHeap()
    {
        State& state = Blocks();
        std::lock_guard guard(state.lock);
        if (!state.held.empty())
            return;
        tkx::Kernel& kernel = *tkx::g_Kernel;
        kernel.m_allocate = state.allocate;
        kernel.m_reallocate = state.reallocate;
        kernel.m_release = state.release;
    }
    KernelBlocksOnCHeap(const KernelBlocksOnCHeap&) = delete;
    KernelBlocksOnCHeap& operator=(const KernelBlocksOnCHeap&) = delete;

private:
    struct State {
        std::mutex lock;
        std::unordered_set<void*> held;
        tkx::Kernel::AllocateFn allocate = nullptr;
        tkx::Kernel::ReallocateFn reallocate = nullptr;
        tkx::Kernel::ReleaseFn release = nullptr;
    };
    // Never destroyed: blocks may be released after every static object is gone.
    static State& Blocks()
    {
        static State* state = new State;
        return *state;
    }
    static void* Keep(void* block)
    {
        if (block) {
            std::lock_guard guard(Blocks().lock);
            Blocks().held.insert(block);
        }
        return block;
    }
    // Whether the block was a C-heap one; it is forgotten.
    static bool Forget(void* block)
    {
        std::lock_guard guard(Blocks().lock);
        return Blocks().held.erase(block) != 0;
    }
    static void* Allocate(size_t size) { return Keep(std::malloc(size ? size : 1)); }
    static void* Reallocate(void* block, size_t size)
    {
        if (block && !Forget(block))
            return Blocks().reallocate(block, size);
        if (size == 0) {
            std::free(block);
            return nullptr;
        }
        void* moved = std::realloc(block, size);
        Keep(moved ? moved : block);
        return moved;
    }
    static void Release(void* block)
    {
        if (Forget(block))
            std::free(block);
        else if (block)
            Blocks().release(block);
    }
};

}  // namespace testsupport

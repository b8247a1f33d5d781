// Where the memory manager gets its own storage: the C run-time heap by default, an injected one
// in tests that need a heap that refuses.
#pragma once
#include <cstddef>

namespace tkx {

struct SystemHeap {
    void* (*allocate)(size_t bytes);
    void (*release)(void* block);

    static SystemHeap CRuntime();

    // Storage on cache lines of its own, for what one thread writes all the time: the heap's
    // neighbouring blocks, which another thread may be writing meanwhile, share no line with it.
    // Null when the heap refused; given back with ReleaseLines.
    void* AllocateLines(size_t bytes) const;
    void ReleaseLines(void* block) const;

    static constexpr size_t kCacheLine = 64;
};

}  // namespace tkx

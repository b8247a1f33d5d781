// Where the memory manager gets its own storage: the C run-time heap by default, an injected one
// in tests that need a heap that refuses.
#pragma once
#include <cstddef>

namespace tkx {

struct SystemHeap {
    void* (*allocate)(size_t bytes);
    void (*release)(void* block);

    static SystemHeap CRuntime();
};

}  // namespace tkx

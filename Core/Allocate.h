// The kernel's allocation entry points as free functions: every heap block of the engine's own
// objects, strings and containers comes through here (the memory manager behind the kernel).
#pragma once
#include <cstddef>

namespace tkx {

// The largest block the kernel allocator serves; a larger request is refused like memory the
// system cannot give.
inline constexpr size_t kLargestBlock = 0x7FFFFFFF - 64;

void* Allocate(size_t size);
// Null allocates; size 0 releases and gives null.
void* Reallocate(void* block, size_t size);
// Releasing null does nothing.
void Release(void* block);
// The heap bytes a block of this size really occupies: its size-class rounding, header and
// guard included. Code that caps what outside input may hold counts with it.
size_t AllocationFootprint(size_t size);

}  // namespace tkx

namespace tkx {

// Base of engine classes whose instances live on the kernel heap: new and delete of any class
// derived from it go through the allocation entry points.
struct KernelHeap {
    static void* operator new(size_t size);
    static void operator delete(void* block);
};

}  // namespace tkx

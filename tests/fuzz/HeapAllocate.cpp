// The kernel's allocation entry points over the C heap, for the fuzz targets, which link no
// kernel. They count the bytes they hold (HeapAllocate.h).
#include "HeapAllocate.h"

#include "Core/Allocate.h"

#include <cstdlib>
#include <malloc.h>

namespace {

size_t g_bytesInUse = 0;

void* Track(void* block)
{
    if (block)
        g_bytesInUse += malloc_usable_size(block);
    return block;
}

void Untrack(void* block)
{
    if (block)
        g_bytesInUse -= malloc_usable_size(block);
}

}  // namespace

namespace fuzz {

size_t HeapBytesInUse()
{
    return g_bytesInUse;
}

}  // namespace fuzz

namespace tkx {

void* Allocate(size_t size)
{
    return Track(std::malloc(size ? size : 1));
}

void* Reallocate(void* block, size_t size)
{
    if (size == 0) {
        Release(block);
        return nullptr;
    }
    const size_t before = block ? malloc_usable_size(block) : 0;
    void* moved = std::realloc(block, size);
    if (moved)
        g_bytesInUse += malloc_usable_size(moved) - before;
    return moved;
}

void Release(void* block)
{
    Untrack(block);
    std::free(block);
}

// glibc's chunk: the request and its size word, in 16-byte steps, 32 bytes at least.
size_t AllocationFootprint(size_t size)
{
    return size + 8 <= 32 ? 32 : (size + 8 + 15) & ~size_t{15};
}

void* KernelHeap::operator new(size_t size)
{
    return Allocate(size);
}

void KernelHeap::operator delete(void* block)
{
    Release(block);
}

}  // namespace tkx

// The kernel's allocation entry points over the C heap, for the fuzz targets, which link no
// kernel.
#include "Core/Allocate.h"

#include <cstdlib>

namespace tkx {

void* Allocate(size_t size)
{
    return std::malloc(size ? size : 1);
}

void* Reallocate(void* block, size_t size)
{
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

void Release(void* block)
{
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

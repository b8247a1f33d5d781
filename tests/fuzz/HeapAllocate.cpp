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

void* KernelHeap::operator new(size_t size)
{
    return Allocate(size);
}

void KernelHeap::operator delete(void* block)
{
    Release(block);
}

}  // namespace tkx

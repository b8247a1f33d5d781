#include "Core/memoryMan/SystemHeap.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace tkx {

// The C heap aligns every block for any fundamental type: 16 bytes here, as chunks need.
static_assert(alignof(std::max_align_t) >= 16);

SystemHeap SystemHeap::CRuntime()
{
    return {std::malloc, std::free};
}

// The first line boundary past the block's first word: the block's own address goes just below
// it. With blocks aligned to 8 bytes at least, that boundary lies at most one line in.
void* SystemHeap::AllocateLines(size_t bytes) const
{
    const size_t lineBytes = (bytes + kCacheLine - 1) & ~(kCacheLine - 1);
    void* block = allocate(lineBytes + kCacheLine);
    if (!block)
        return nullptr;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + sizeof block + kCacheLine - 1) & ~(kCacheLine - 1);
    std::memcpy(reinterpret_cast<void*>(start - sizeof block), &block, sizeof block);
    return reinterpret_cast<void*>(start);
}

void SystemHeap::ReleaseLines(void* lines) const
{
    void* block;
    std::memcpy(&block, static_cast<char*>(lines) - sizeof block, sizeof block);
    release(block);
}

}  // namespace tkx

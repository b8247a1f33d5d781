#include "Core/memoryMan/LuaAllocator.h"

#include "Core/Allocate.h"

namespace tkx {

void* LuaAllocRealloc(void* block, size_t, size_t newSize)
{
    return Reallocate(block, newSize);
}

void LuaAllocFree(void* block)
{
    Release(block);
}

void* LuaAllocate(void*, void* block, size_t oldSize, size_t newSize)
{
    if (newSize == 0) {
        if (block)
            LuaAllocFree(block);
        return nullptr;
    }
    return LuaAllocRealloc(block, oldSize, newSize);
}

}  // namespace tkx

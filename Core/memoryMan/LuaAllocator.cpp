/*
 * Serves Lua from the engine's allocator and keeps the count of bytes held in step as blocks grow,
 * shrink or go.
 */
#include "Core/memoryMan/LuaAllocator.h"

#include "Core/Allocate.h"
#include "Core/Log.h"

#include <algorithm>

namespace tkx {

void* LuaAllocRealloc(void* block, size_t, size_t newSize)
{
    return Reallocate(block, newSize);
}

void LuaAllocFree(void* block)
{
    Release(block);
}

void* LuaAllocate(void* heapPointer, void* block, size_t oldSize, size_t newSize)
{
    // Lua gives the old size of the block it passes, 0 with no block.
    LuaHeap& heap = *static_cast<LuaHeap*>(heapPointer);
    if (newSize == 0) {
        if (block)
            LuaAllocFree(block);
        heap.used -= oldSize;
        return nullptr;
    }
    // The room left is 0 once used passes the limit, never a wrapped number. With 90 of 100 used,
    // growing by 10 passes and by 11 is refused.
    if (newSize > oldSize && newSize - oldSize > heap.limit - std::min(heap.used, heap.limit)) {
        if (!heap.refusalLogged)
            LogF(LOG_ERROR, "Script error: the scripts' memory limit of %zu bytes is reached (%zu bytes held, %zu asked)",
                 heap.limit, heap.used, newSize);
        heap.refusalLogged = true;
        return nullptr;
    }
    void* result = LuaAllocRealloc(block, oldSize, newSize);
    // Shrinking from 100 to 40 adds a wrapped difference, which takes 60 off.
    if (result)
        heap.used += newSize - oldSize;
    return result;
}

}  // namespace tkx

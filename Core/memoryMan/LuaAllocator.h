// Lua's memory comes from the kernel allocator like every other engine block. The script server
// hands LuaAllocate to lua_newstate with its LuaHeap; it splits Lua's one allocation primitive
// into the reallocation and release hooks below and bounds what the scripts hold.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tkx {

// The bytes Lua holds and the most it may hold. A growth past the limit is refused, so that Lua
// raises its memory error in the script; the first refusal since refusalLogged was cleared is
// logged.
struct LuaHeap {
    size_t used = 0;
    size_t limit = SIZE_MAX;
    bool refusalLogged = false;
};

// Reallocates through the kernel's reallocate entry point; the old size is not needed.
void* LuaAllocRealloc(void* block, size_t oldSize, size_t newSize);
// Returns the block through the kernel's release entry point.
void LuaAllocFree(void* block);

// Lua's allocation function (lua_Alloc) over the LuaHeap that heap points to: a new size of 0
// frees, anything else reallocates within the heap's limit.
void* LuaAllocate(void* heap, void* block, size_t oldSize, size_t newSize);

}  // namespace tkx

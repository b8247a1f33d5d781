// Lua's memory comes from the kernel allocator like every other engine block. The script server
// hands LuaAllocate to lua_newstate; it splits Lua's one allocation primitive into the
// reallocation and release hooks below.
#pragma once
#include <cstddef>

namespace tkx {

// Reallocates through the kernel's reallocate entry point; the old size is not needed.
void* LuaAllocRealloc(void* block, size_t oldSize, size_t newSize);
// Returns the block through the kernel's release entry point.
void LuaAllocFree(void* block);

// Lua's allocation function (lua_Alloc): a new size of 0 frees, anything else reallocates.
void* LuaAllocate(void* userData, void* block, size_t oldSize, size_t newSize);

}  // namespace tkx

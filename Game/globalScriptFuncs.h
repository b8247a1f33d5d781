// The global script natives: the functions that the game's Lua scripts (level scripts, triggers,
// interface and console scripts) call by name. Each is a plain function over the script server's
// argument stack that checks its arguments as Game/Natives/NativeArguments.h says, acts on the
// game and pushes its results. RegisterGlobalNatives, called once by the media start-up,
// registers the whole table in its order with the texts the console's native description lists;
// the natives themselves live by family in Game/Natives/.
#pragma once
#include "Core/script/ScriptMethod.h"

#include <span>

// One row of the table: the function, the global name and the three texts of the description
// (a null text is not registered; an empty one is registered empty).
struct GlobalNative {
    ScriptNative function;
    const char* name;
    const char* returnType;
    const char* arguments;
    const char* description;
};

// The table in registration order.
std::span<const GlobalNative> GetGlobalNatives();

// Registers every row with the kernel's script server; a name registered before keeps its first
// registration (the server answers 8 for it). Nothing without a script server.
[[gnu::visibility("default")]] void RegisterGlobalNatives();

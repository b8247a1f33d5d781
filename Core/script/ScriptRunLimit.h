// One script call runs within a time limit, so that a script that never ends cannot hang the
// game, and a quit request (SIGINT, SIGTERM, the window closed) ends a running script so that it
// reaches the main loop. The script server opens a ScriptRun around each of its entries into Lua;
// a run opened inside another (a script running a script) shares the outer run's clock.
//
// An instruction-count hook on the Lua state compares the time passed with the limit. Past it,
// or once a quit request waits, the hook logs one error line naming the file and line the script
// had reached and raises a Lua error there, which fails the call. From then on the hook fires at
// every instruction until the outer run ends, so a protected call inside the script cannot catch
// the error and go on. Work inside one native call is not interrupted. Internal to Core/script.
#pragma once
#include <lua.hpp>

#include <cstdint>

namespace tkx {

// Sets the hook on the state; threads the scripts create inherit it.
void InstallRunLimit(lua_State* L);

class ScriptRun {
public:
    // The limit counts when this is the outermost run.
    ScriptRun(lua_State* L, uint32_t limitMilliseconds);
    ~ScriptRun();
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;
};

}  // namespace tkx

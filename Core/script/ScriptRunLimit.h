// One script call runs within a time limit, so that a script that never ends cannot hang the
// game, and a quit request (SIGINT, SIGTERM, the window closed) ends a running script so that it
// reaches the main loop. The script server opens a ScriptRun around each of its entries into Lua;
// a run opened inside another (a script running a script) shares the outer run's clock.
//
// An instruction-count hook on the Lua state compares the time passed with the limit. Past it,
// or once a quit request waits, the hook logs one error line naming the file and line the script
// had reached and raises a Lua error there, which fails the call. From then on the hook fires at
// every instruction until the outer run ends, so a protected call inside the script cannot catch
// the error and go on. Work inside one native call is not interrupted. ScriptRun is internal to
// Core/script; ScriptRunPause is for the application's nested main loop.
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

// A nested main loop run from inside a script call (a modal window a script opened): the loop's
// time is not the script's, and the scripts its passes run are runs of their own, each with the
// whole limit. When the pause ends the outer run goes on with the time it had left.
class ScriptRunPause {
public:
    ScriptRunPause();
    ~ScriptRunPause();
    ScriptRunPause(const ScriptRunPause&) = delete;
    ScriptRunPause& operator=(const ScriptRunPause&) = delete;

private:
    // The outer run's, kept while the loop's runs take the clock.
    int m_depth = 0;
    uint32_t m_start = 0;
    uint32_t m_limit = 0;
    lua_State* m_outerState = nullptr;
    uint32_t m_pausedAt = 0;
};

}  // namespace tkx

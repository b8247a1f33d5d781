#include "Core/script/ScriptRunLimit.h"

#include "Core/Log.h"
#include "Core/stringtkx.h"
#include "platform/Desktop.h"
#include "platform/MonotonicClock.h"

namespace tkx {

namespace {

// About a tenth of a millisecond of plain Lua between two looks at the clock.
constexpr int kInstructionsPerCheck = 10000;
// Pumping the desktop's events costs more than reading the clock.
constexpr uint32_t kMillisecondsPerQuitCheck = 100;

struct RunState {
    int depth = 0;
    uint32_t start = 0;
    uint32_t limit = 0;
    uint32_t lastQuitCheck = 0;
    lua_State* outerState = nullptr;
    bool stopped = false;
    CStr message;
};

RunState g_run;

void RunLimitHook(lua_State* L, lua_Debug*);

void SetCheckInterval(lua_State* L, int instructions)
{
    lua_sethook(L, RunLimitHook, LUA_MASKCOUNT, instructions);
}

// Why the run must stop now; null while it may go on.
const char* StopReason()
{
    const uint32_t now = platform::MonotonicMilliseconds();
    if (now - g_run.start > g_run.limit)
        return "the script ran past its time limit";
    if (now - g_run.lastQuitCheck < kMillisecondsPerQuitCheck)
        return nullptr;
    g_run.lastQuitCheck = now;
    return platform::QuitRequested() ? "the script was stopped: the game is quitting" : nullptr;
}

// "file:line: " of the function the hook interrupted.
CStr Where(lua_State* L)
{
    lua_Debug here;
    if (!lua_getstack(L, 0, &here) || !lua_getinfo(L, "Sl", &here))
        return CStr();
    return FormatStr("%s:%d: ", here.short_src, here.currentline);
}

void RunLimitHook(lua_State* L, lua_Debug*)
{
    if (g_run.depth == 0)
        return;
    if (!g_run.stopped) {
        const char* reason = StopReason();
        if (!reason) {
            // A thread that fired at every instruction in a stopped run of the past goes back.
            if (lua_gethookcount(L) != kInstructionsPerCheck)
                SetCheckInterval(L, kInstructionsPerCheck);
            return;
        }
        g_run.stopped = true;
        g_run.message = Where(L) + reason;
        LogLine(LOG_ERROR, CStr("Script error: ") + g_run.message);
    }
    SetCheckInterval(L, 1);
    lua_pushstring(L, g_run.message.c_str());
    lua_error(L);
}

}  // namespace

void InstallRunLimit(lua_State* L)
{
    SetCheckInterval(L, kInstructionsPerCheck);
}

ScriptRun::ScriptRun(lua_State* L, uint32_t limitMilliseconds)
{
    if (g_run.depth++ > 0)
        return;
    g_run.start = g_run.lastQuitCheck = platform::MonotonicMilliseconds();
    g_run.limit = limitMilliseconds;
    g_run.outerState = L;
    g_run.stopped = false;
}

ScriptRun::~ScriptRun()
{
    if (--g_run.depth > 0 || !g_run.stopped)
        return;
    g_run.stopped = false;
    SetCheckInterval(g_run.outerState, kInstructionsPerCheck);
}

// A stopped run is not paused: its error goes on up to its outermost call.
ScriptRunPause::ScriptRunPause()
{
    if (g_run.depth == 0 || g_run.stopped)
        return;
    m_depth = g_run.depth;
    m_start = g_run.start;
    m_limit = g_run.limit;
    m_outerState = g_run.outerState;
    m_pausedAt = platform::MonotonicMilliseconds();
    g_run.depth = 0;
}

ScriptRunPause::~ScriptRunPause()
{
    if (m_depth == 0)
        return;
    // The loop's own runs have all ended, and a stop of theirs was reset with them.
    g_run.depth = m_depth;
    g_run.start = m_start + (platform::MonotonicMilliseconds() - m_pausedAt);
    g_run.limit = m_limit;
    g_run.outerState = m_outerState;
}

}  // namespace tkx

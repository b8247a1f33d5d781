#include "Core/script/ScriptServer.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/memoryMan/LuaAllocator.h"
#include "Core/script/ScriptCalls.h"
#include "Core/script/ScriptGlobals.h"
#include "Core/script/ScriptRandom.h"
#include "Core/script/ScriptRunLimit.h"
#include "Core/script/ScriptState.h"
#include "Core/script/ScriptTables.h"
#include "Core/script/ScriptValueTypes.h"
#include "Core/script/Scriptlet.h"
#include "Core/script/sArgStack.h"

#include <algorithm>
#include <cstring>

namespace tkx {
ScriptState g_scriptState;
}

namespace {

using tkx::g_scriptState;

constexpr const char* kErrorNames[] = {
    "success",
    "ScriptServer::init() was not called or that call had been failed",
    "file not found or could not be read",
    "run-time script error",
    "syntax error during pre-compilation",
    "memory allocation error",
    "unknown error",
    "no such function",
    "function is already registered",
};
constexpr int kNumErrorCodes = sizeof kErrorNames / sizeof kErrorNames[0];
// Results taken from a call that asked for all of them.
constexpr int kMaxAllResults = 100;
// Stack slots that StoreResult uses above the results.
constexpr int kResultLookups = 2;

int MapStatus(int status)
{
    switch (status) {
    case 0: return SCRIPT_OK;
    case LUA_ERRRUN: return SCRIPT_RUNTIME_ERROR;
    case LUA_ERRSYNTAX: return SCRIPT_SYNTAX_ERROR;
    case LUA_ERRMEM: return SCRIPT_MEMORY_ERROR;
    default: return SCRIPT_UNKNOWN_ERROR;
    }
}

CStr NormalizedName(const char* name)
{
    CStr normalized(name);
    normalized.NormalizeBackslashPath();
    return normalized;
}

// Scripts are data a player or a modder may hand over: they get what the game's scripts use and
// nothing that reaches files, processes or the system (no io, os, package or debug library).
const lua_CFunction kLibraries[] = {luaopen_base, luaopen_string, luaopen_math, luaopen_table};

// Of the base library: the functions that read files by path or load code (precompiled chunks,
// which Lua runs unchecked, among it); newproxy, whose finalizers would run Lua while no call is
// bounded; and xpcall, whose handler of the time limit's error would run while Lua's hooks are
// off (ScriptRunLimit.h).
constexpr const char* kClosedBaseFunctions[] = {"dofile", "loadfile", "load", "loadstring", "newproxy", "xpcall"};

void OpenLibraries(lua_State* L)
{
    for (lua_CFunction open : kLibraries) {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    for (const char* name : kClosedBaseFunctions) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    tkx::RegisterScriptRandom(L);
}

// A time limit from the configuration that is no positive number of seconds up to an hour.
constexpr float kDefaultTimeLimitSeconds = 30.0f;
constexpr float kMaxTimeLimitSeconds = 3600.0f;
// A memory limit from the configuration that is no positive number of bytes.
constexpr int32_t kDefaultMemoryLimitBytes = 256 << 20;

}  // namespace

// Made on first use, so that no static initialisation order can reach it unconstructed.
ScriptErrorRecord* GetLastScriptError()
{
    static ScriptErrorRecord lastScriptError;
    return &lastScriptError;
}

tkx::Class ScriptServer::s_class = {"ScriptServer", sizeof(ScriptServer), &ScriptServer::CreateInstance,
                                    &Object::StaticClass, -1, tkx::g_scriptServerMethods};

Object* ScriptServer::CreateInstance()
{
    return new ScriptServer();
}

ScriptServer::ScriptServer()
{
    m_timeLimit.Init("scriptTimeLimit", FormatStr("%g", kDefaultTimeLimitSeconds).c_str(), tkx::CVAR_FLOAT,
                     tkx::CVAR_NORMAL);
    m_memoryLimit.Init("scriptMemoryLimit", FormatStr("%d", kDefaultMemoryLimitBytes).c_str(), tkx::CVAR_INT,
                       tkx::CVAR_NORMAL);
}

ScriptServer::~ScriptServer()
{
    if (m_initialized)
        Done();
    FreeScripts();
}

lua_State* ScriptServer::GetLuaState() const
{
    return m_initialized ? g_scriptState.L : nullptr;
}

int ScriptServer::init()
{
    if (m_initialized)
        return SCRIPT_OK;
    // The process has one Lua state; a second server must not replace the kernel's.
    if (g_scriptState.L)
        return SCRIPT_UNKNOWN_ERROR;
    lua_State* L = lua_newstate(tkx::LuaAllocate, &m_heap);
    if (!L)
        return SCRIPT_UNKNOWN_ERROR;
    OpenLibraries(L);
    tkx::InstallRunLimit(L);
    tkx::RegisterScriptGlobals(L);
    tkx::RegisterScriptValueTypes(L);
    tkx::NewMethodMetatable(L, SCRIPT_METHOD_CONTEXT);
    tkx::NewMethodMetatable(L, SCRIPT_METHOD_ARG_STACK);
    lua_getglobal(L, "tostring");
    g_scriptState.libraryTostring = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    lua_register(L, "tostring", tkx::ScriptTostring);
    g_scriptState.L = L;
    g_scriptState.server = this;
    m_initialized = true;
    return SCRIPT_OK;
}

int ScriptServer::Done()
{
    FreeScripts();
    if (m_initialized) {
        tkx::ForgetScriptTables();
        lua_close(g_scriptState.L);
        g_scriptState = tkx::ScriptState();
    }
    m_initialized = false;
    return SCRIPT_OK;
}

void ScriptServer::FreeScripts()
{
    for (auto& [name, scriptlet] : m_scripts)
        delete scriptlet;
    m_scripts.clear();
}

int ScriptServer::ExecuteBuffer(const char* text, int length, const char* chunkName)
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    if (chunkName) {
        m_currentScriptName = NormalizedName(chunkName);
        GetLastScriptError()->m_file = m_currentScriptName;
    }
    lua_State* L = g_scriptState.L;
    const int top = lua_gettop(L);
    const size_t size = text && length > 0 ? static_cast<size_t>(length) : 0;
    // Lua takes a buffer that starts with the signature's first byte as a precompiled chunk,
    // which it loads without any check: only source text is run.
    if (size && text[0] == LUA_SIGNATURE[0]) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("ERROR! precompiled Lua chunk refused: ") + m_currentScriptName);
        GetLastScriptError()->m_message = "precompiled chunks are not loaded";
        return SCRIPT_SYNTAX_ERROR;
    }
    OpenHeap();
    const tkx::ScriptRun run(L, TimeLimitMilliseconds());
    int status = luaL_loadbuffer(L, size ? text : "", size, m_currentScriptName.c_str());
    if (status == 0)
        status = lua_pcall(L, 0, 0, 0);
    if (status != 0)
        tkx::CallAlert(L);
    lua_settop(L, top);
    return MapStatus(status);
}

int ScriptServer::Execute(const char* text, const char* chunkName)
{
    return ExecuteBuffer(text, text ? static_cast<int>(std::strlen(text)) : 0, chunkName);
}

int ScriptServer::ExecuteScriptFile(const char* fileName)
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    const CStr name = NormalizedName(fileName);
    m_currentScriptName = name;
    GetLastScriptError()->m_file = name;
    const auto registered = m_scripts.find(name);
    if (registered != m_scripts.end())
        return registered->second->Execute(*this, name.c_str());

    Scriptlet scriptlet;
    const int loaded = scriptlet.Load(name.c_str());
    if (loaded != SCRIPT_OK)
        return loaded;
    const int result = scriptlet.Execute(*this, name.c_str());
    if (result != SCRIPT_OK)
        tkx::LogLine(tkx::LOG_ERROR, GetErrorText(result));
    return result;
}

int ScriptServer::AddScript(const char* fileName)
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    const CStr name = NormalizedName(fileName);
    if (m_scripts.find(name) != m_scripts.end())
        return SCRIPT_OK;
    auto* scriptlet = new Scriptlet();
    const int loaded = scriptlet->Load(fileName);
    if (loaded != SCRIPT_OK) {
        delete scriptlet;
        return loaded;
    }
    m_scripts.emplace(name, scriptlet);
    return SCRIPT_OK;
}

int ScriptServer::ReloadScript(const char* fileName)
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    const auto registered = m_scripts.find(NormalizedName(fileName));
    if (registered == m_scripts.end())
        return SCRIPT_UNKNOWN_ERROR;
    return registered->second->Load(fileName);
}

int ScriptServer::ReloadAllScripts()
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    int result = SCRIPT_OK;
    for (auto& [name, scriptlet] : m_scripts) {
        const int loaded = scriptlet->Load(name.c_str());
        if (loaded != SCRIPT_OK)
            result = loaded;
    }
    return result;
}

int ScriptServer::CallFunction(const char* name, sArgStack& stack, int numResults)
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    // Calling the same function again leaves the name as it is, without copying it anew.
    CStr& file = GetLastScriptError()->m_file;
    if (std::strcmp(file.c_str(), name ? name : "") != 0)
        file = name;
    lua_State* L = g_scriptState.L;
    const int base = lua_gettop(L);
    const int numArgs = static_cast<int>(stack.GetNumInArgs());
    // Room for the function and its arguments and, when the number of results is fixed, for the
    // results and the two look-ups above them that recognise vector and quaternion results. Lua
    // keeps room it has given for as long as this call level lasts.
    if (!lua_checkstack(L, std::max(numArgs + 1, numResults + kResultLookups)))
        return SCRIPT_MEMORY_ERROR;
    OpenHeap();
    const tkx::ScriptRun run(L, TimeLimitMilliseconds());
    lua_getglobal(L, name);
    if (lua_isnil(L, -1)) {
        lua_settop(L, base);
        return SCRIPT_NO_SUCH_FUNCTION;
    }
    for (int i = 0; i < numArgs; ++i) {
        if (!tkx::PushSlot(L, stack.NextIn())) {
            lua_settop(L, base);
            return SCRIPT_UNKNOWN_ERROR;
        }
    }
    const int status = lua_pcall(L, numArgs, numResults < 0 ? LUA_MULTRET : numResults, 0);
    if (status != 0) {
        lua_settop(L, base);
        return MapStatus(status);
    }
    if (numResults < 0 && !lua_checkstack(L, kResultLookups)) {
        lua_settop(L, base);
        return SCRIPT_MEMORY_ERROR;
    }
    // The results from the top down, as many as wanted.
    const int top = lua_gettop(L);
    const int limit = numResults < 0 ? kMaxAllResults : numResults;
    for (int index = top; index > base && top - index < limit; --index)
        tkx::StoreResult(L, index, stack);
    lua_settop(L, base);
    return SCRIPT_OK;
}

int ScriptServer::RegisterNative(ScriptNative function, const char* name, const char* returnType,
                                 const char* arguments, const char* description)
{
    if (!m_initialized)
        return SCRIPT_NOT_INITIALIZED;
    if (!function || !name)
        return SCRIPT_UNKNOWN_ERROR;
    if (m_natives.find(CStr(name)) != m_natives.end())
        return SCRIPT_ALREADY_REGISTERED;
    lua_State* L = g_scriptState.L;
    tkx::PushNative(L, function);
    lua_setglobal(L, name);
    m_natives.emplace(CStr(name), NativeDescription {CStr(returnType), CStr(arguments), CStr(description)});
    return SCRIPT_OK;
}

uint32_t ScriptServer::TimeLimitMilliseconds() const
{
    const float seconds = m_timeLimit.GetF();
    const bool usable = seconds > 0.0f && seconds <= kMaxTimeLimitSeconds;
    return static_cast<uint32_t>(tkx::TruncateToInt((usable ? seconds : kDefaultTimeLimitSeconds) * 1000.0));
}

void ScriptServer::OpenHeap()
{
    const int32_t bytes = m_memoryLimit.GetI();
    m_heap.limit = size_t(bytes > 0 ? bytes : kDefaultMemoryLimitBytes);
    m_heap.refusalLogged = false;
}

CStr ScriptServer::GetErrorText(int code) const
{
    if (code == SCRIPT_OK)
        return CStr();
    const ScriptErrorRecord& error = *GetLastScriptError();
    return CStr("(") + error.m_file + "/" + error.m_functionName + " @ " + CStr(error.m_line) + "): " +
           GetErrorName(code) + "\n" + error.m_message;
}

const char* ScriptServer::GetErrorName(int code)
{
    return code >= 0 && code < kNumErrorCodes ? kErrorNames[code] : kErrorNames[SCRIPT_UNKNOWN_ERROR];
}

int ScriptServer::DumpStack(lua_State* L)
{
    tkx::Log* log = tkx::g_Kernel->m_log;
    const int top = lua_gettop(L);
    for (int i = 1; i <= top; ++i) {
        const int type = lua_type(L, i);
        CStr line = FormatStr("%2d: %s ", i, lua_typename(L, type));
        switch (type) {
        case LUA_TLIGHTUSERDATA: line += "(light user data)"; break;
        case LUA_TNUMBER: line += FormatStr("(%f)", lua_tonumber(L, i)); break;
        case LUA_TSTRING: line += CStr("(\"") + lua_tostring(L, i) + "\")"; break;
        case LUA_TTABLE: line += "(table)"; break;
        case LUA_TUSERDATA: line += "(user data)"; break;
        default: break;
        }
        line += "\n";
        if (log)
            log->WriteRaw(line.c_str());
    }
    return top;
}

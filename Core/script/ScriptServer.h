// The script server is the engine's one Lua interpreter. The kernel creates it at start-up,
// publishes it as the global object "script server" and hands it out through
// Kernel::GetScriptServer. It runs Lua from text buffers and from script files read through the
// file server, keeps registered script files in memory so that they run again without reading
// the disk, calls global Lua functions with typed arguments (sArgStack), registers global
// natives, and publishes engine objects to scripts as tables whose methods are called with the
// colon syntax (ScriptMethod).
//
// Every operation returns an eScriptError. Failures of Lua code go through the global _ALERT,
// which records the message in the last script error (GetLastScriptError); GetErrorText builds
// the report from it. Scripts also get GET_GLOBAL_OBJECT, LOG, EXECUTE_SCRIPT and the value types
// CVector and Quaternion. Main thread only.
//
// Scripts may come from players and modders (levels, key bindings, profiles), so they run in a
// sandbox: Lua's base, string, math and table libraries without the functions that read files
// or load code (and without newproxy and xpcall, which would escape the time limit); other
// script files run through EXECUTE_SCRIPT over the file server. Each call into Lua runs within
// the time limit of the console variable scriptTimeLimit (seconds), and a quit request stops a
// running script (Core/script/ScriptRunLimit.h). What the scripts hold together is bounded by
// scriptMemoryLimit (bytes): an allocation past it fails the script that asks with Lua's memory
// error, logged once per call.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/cvar/CVar.h"
#include "Core/memoryMan/LuaAllocator.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptMethod.h"
#include "Core/stringtkx.h"

struct lua_State;
class Scriptlet;

class ScriptServer : public Object {
public:
    struct NativeDescription {
        CStr m_returnType;
        CStr m_arguments;
        CStr m_description;
    };
    using NativeDescriptions = tkx::Map<CStr, NativeDescription>;

    ScriptServer();
    ~ScriptServer() override;

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    static Object* CreateInstance();
    tkx::Class* GetClass() const override { return &s_class; }

    // Opens Lua with the sandbox's libraries and the engine's globals; 6 when no Lua state can
    // be made or another server holds the process's one state.
    int init();
    // Frees the registered scripts and closes Lua; the native descriptions stay.
    int Done();
    bool IsInitialized() const { return m_initialized; }

    // Runs length bytes of Lua source (a precompiled chunk is refused); a null chunk name keeps
    // the current script name.
    int ExecuteBuffer(const char* text, int length, const char* chunkName);
    int Execute(const char* text, const char* chunkName);
    // Runs a script file: from memory when it is registered, else read through the file server.
    int ExecuteScriptFile(const char* fileName);
    // Registers a script file in memory without running it; a registered name is not read again.
    int AddScript(const char* fileName);
    // Reads a registered script file again; 6 when the name is not registered.
    int ReloadScript(const char* fileName);
    int ReloadAllScripts();
    // Calls a global Lua function with the stack's inputs; the results are stored in its output
    // slots last first. numResults -1 takes them all.
    int CallFunction(const char* name, sArgStack& stack, int numResults);
    // Declares a global native; 8 when the name was registered before.
    int RegisterNative(ScriptNative function, const char* name, const char* returnType, const char* arguments,
                       const char* description);

    // Empty for 0, else "(file/function @ line): error name\nmessage" from the last error.
    CStr GetErrorText(int code) const;
    static const char* GetErrorName(int code);
    // Writes the stack of L to the log; returns its height.
    static int DumpStack(lua_State* L);

    lua_State* GetLuaState() const;
    const CStr& GetCurrentScriptName() const { return m_currentScriptName; }
    const NativeDescriptions& GetNativeDescriptions() const { return m_natives; }
    // Registered with the console by the engine configuration.
    tkx::CVar& GetTimeLimit() { return m_timeLimit; }
    tkx::CVar& GetMemoryLimit() { return m_memoryLimit; }

private:
    void FreeScripts();
    // The time limit's value, or its default when the value is unusable.
    uint32_t TimeLimitMilliseconds() const;
    // Before each call into Lua: the heap takes the memory limit's value, or its default when the
    // value is unusable, and logs its next refusal.
    void OpenHeap();

    tkx::Map<CStr, Scriptlet*> m_scripts;
    NativeDescriptions m_natives;
    CStr m_currentScriptName;
    tkx::CVar m_timeLimit;
    tkx::CVar m_memoryLimit;
    tkx::LuaHeap m_heap;
    bool m_initialized = false;
};

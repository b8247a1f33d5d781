#include "Core/script/ScriptGlobals.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/script/ScriptCalls.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/ScriptState.h"

#include <cstring>

namespace tkx {

namespace {

// The innermost Lua function on the call stack from level 1 outwards.
bool FindLuaCaller(lua_State* L, lua_Debug& info)
{
    for (int level = 1; lua_getstack(L, level, &info); ++level) {
        lua_getinfo(L, "Sln", &info);
        if (std::strcmp(info.what, "Lua") == 0 || std::strcmp(info.what, "main") == 0)
            return true;
    }
    return false;
}

CStr TextOrEmpty(const char* text)
{
    return CStr(text ? text : "");
}

void RecordError(lua_State* L, const char* message)
{
    ScriptErrorRecord& error = *GetLastScriptError();
    error.m_message = message;
    lua_Debug info;
    if (FindLuaCaller(L, info)) {
        error.m_line = info.currentline;
        error.m_lineDefined = info.linedefined;
        error.m_functionKind = TextOrEmpty(info.what);
        error.m_functionName = TextOrEmpty(info.name);
        error.m_nameKind = TextOrEmpty(info.namewhat);
    } else {
        error.m_line = 0;
        error.m_lineDefined = 0;
        error.m_functionKind = CStr();
        error.m_functionName = CStr();
        error.m_nameKind = CStr();
    }
}

int Alert(lua_State* L)
{
    RecordError(L, luaL_checkstring(L, 1));
    return 0;
}

int GetGlobalObject(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    Object* object = g_Kernel->FindGlobalObject(CStr(name));
    if (!object)
        LogF(LOG_WARNING, "Script side: cound not find global %s", name);
    PushObject(L, object);
    return 1;
}

// The file-name part of the chunk that defined the function, for the log line's source: the
// chunk name up to its first line end (a chunk made from a string is named by its text),
// without Lua's "@" or "=" mark.
CStr ChunkFileName(const lua_Debug& function)
{
    const char* source = function.source ? function.source : "";
    if (*source == '@' || *source == '=')
        ++source;
    CStr name(source, static_cast<int>(std::strcspn(source, "\r\n")));
    name.NormalizePathSlashes();
    const int slash = name.ReverseFind('/');
    return slash < 0 ? name : name.SubStr(slash + 1);
}

// The arguments through the global tostring, separated by tabs; a conversion that gives no
// string raises the error text.
CStr JoinValues(lua_State* L, const char* notAString)
{
    const int count = lua_gettop(L);
    CStr text;
    lua_getglobal(L, "tostring");
    for (int i = 1; i <= count; ++i) {
        lua_pushvalue(L, -1);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        const char* piece = lua_tostring(L, -1);
        if (!piece)
            luaL_error(L, "%s", notAString);
        if (i > 1)
            text += "\t";
        text += piece;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return text;
}

int LogValues(lua_State* L)
{
    const CStr text = JoinValues(L, "ScriptSystem::_logMethod(): `tostring' must return a string to `print'");
    lua_Debug caller;
    Log* log = g_Kernel->m_log;
    if (log && FindLuaCaller(L, caller)) {
        const CStr file = ChunkFileName(caller);
        log->WriteAt(file.c_str(), caller.currentline, text, LOG_INFO);
    }
    return 0;
}

// print writes its line into the log as it stands, without a line prefix.
int Print(lua_State* L)
{
    const CStr text = JoinValues(L, "`tostring' must return a string to `print'") + "\n";
    if (Log* log = g_Kernel->m_log)
        log->WriteRaw(text.c_str());
    return 0;
}

int ExecuteScript(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    if (g_scriptState.server)
        g_scriptState.server->ExecuteScriptFile(name);
    return 0;
}

const luaL_Reg kGlobals[] = {
    {"GET_GLOBAL_OBJECT", GetGlobalObject},
    {"LOG", LogValues},
    {"EXECUTE_SCRIPT", ExecuteScript},
    {"_ALERT", Alert},
    {"print", Print},
};

// The error value as text: strings and numbers as they are, anything else through the library
// tostring.
const char* ErrorText(lua_State* L)
{
    if (lua_isstring(L, -1))
        return lua_tostring(L, -1);
    lua_pushcfunction(L, g_scriptState.libraryTostring);
    lua_pushvalue(L, -2);
    if (lua_pcall(L, 1, 1, 0) == 0 && lua_isstring(L, -1)) {
        lua_replace(L, -2);
        return lua_tostring(L, -1);
    }
    lua_pop(L, 1);
    return "(error object is not a string)";
}

}  // namespace

void RegisterScriptGlobals(lua_State* L)
{
    for (const luaL_Reg& global : kGlobals)
        lua_register(L, global.name, global.func);
}

void CallAlert(lua_State* L)
{
    const CStr message(ErrorText(L));
    lua_pop(L, 1);
    lua_getglobal(L, "_ALERT");
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        RecordError(L, message.c_str());
        return;
    }
    lua_pushstring(L, message.c_str());
    // A script's own _ALERT that fails (in a stopped run every Lua function does) still leaves
    // the message recorded.
    if (lua_pcall(L, 1, 0, 0) != 0) {
        lua_pop(L, 1);
        RecordError(L, message.c_str());
    }
}

}  // namespace tkx

// The script methods of ScriptServer, reached in Lua through GET_GLOBAL_OBJECT("script server").
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptGlobals.h"
#include "Core/script/ScriptServer.h"

#include <cstring>

namespace {

// Argument 0 is the object the script called the method on, and the script's own arguments start
// at 1. The static_cast checks nothing itself, so the class name given to GetObject must stay in
// step with the type cast to.
ScriptServer* ServerOf(ScriptContext& context)
{
    return static_cast<ScriptServer*>(context.GetObject(0, "ScriptServer"));
}

// The status code reaches the script through PushInt; the C++ return value is 0 whatever the
// outcome.
int AddScript(ScriptContext& context)
{
    ScriptServer* server = ServerOf(context);
    context.PushInt(server->AddScript(context.GetString(1)));
    return 0;
}

int ExecuteScriptFile(ScriptContext& context)
{
    ScriptServer* server = ServerOf(context);
    context.PushInt(server->ExecuteScriptFile(context.GetString(1)));
    return 0;
}

int ExecuteText(ScriptContext& context)
{
    ScriptServer* server = ServerOf(context);
    // Tested before the arguments are read, so a server that is not initialized answers without
    // the text being fetched or measured.
    if (!server->IsInitialized()) {
        context.PushInt(SCRIPT_NOT_INITIALIZED);
        return 0;
    }
    const char* text = context.GetString(1);
    const char* chunkName = context.GetString(2);
    // The length leaves out the terminator, so "x=1" is passed as 3 bytes and the chunk ends at
    // the first zero byte.
    context.PushInt(server->ExecuteBuffer(text, static_cast<int>(std::strlen(text)), chunkName));
    return 0;
}

int ReloadScript(ScriptContext& context)
{
    ScriptServer* server = ServerOf(context);
    context.PushInt(server->ReloadScript(context.GetString(1)));
    return 0;
}

int ReloadAllScripts(ScriptContext& context)
{
    context.PushInt(ServerOf(context)->ReloadAllScripts());
    return 0;
}

// Pushes no result, which matches the "void" in its record below.
int DumpStack(ScriptContext& context)
{
    ScriptServer* server = ServerOf(context);
    ScriptServer::DumpStack(server->GetLuaState());
    return 0;
}

}  // namespace

namespace tkx {

// Readers such as Class::FillScriptTable walk the records until a null name, so the empty record
// has to stay last and new methods go above it.
const ScriptMethod g_scriptServerMethods[] = {
    {"addScript", SCRIPT_METHOD_CONTEXT, {AddScript}, 0, "eScriptError[int]", "const char* fileName", "load script"},
    {"executeScriptFile", SCRIPT_METHOD_CONTEXT, {ExecuteScriptFile}, 0, "eScriptError[int]", "const char* fileName",
     "load and run script"},
    {"execute", SCRIPT_METHOD_CONTEXT, {ExecuteText}, 0, "eScriptError[int]",
     "const char* fileName, const char* bufName", "run script from buffer"},
    {"reloadScript", SCRIPT_METHOD_CONTEXT, {ReloadScript}, 0, "eScriptError[int]", "const char* fileName", ""},
    {"reloadAllScripts", SCRIPT_METHOD_CONTEXT, {ReloadAllScripts}, 0, "eScriptError[int]", "", ""},
    {"dumpStack", SCRIPT_METHOD_CONTEXT, {DumpStack}, 0, "void", "", "log current script stack contents"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace tkx

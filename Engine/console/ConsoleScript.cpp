// Lua lines typed at the console and the report of a script error.
#include "Core/Kernel.h"
#include "Core/script/ScriptError.h"
#include "Core/script/ScriptServer.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/console/ConsoleImp.h"

namespace tkx {

namespace {
constexpr const char* kConsoleChunkName = "console_string";
}

void ConsoleImp::RunScriptLine(const CStr& line)
{
    WaitForRenderThread();
    // This value stays when a network game refuses the line, so the refusal is printed as an error
    // too.
    int result = SCRIPT_RUNTIME_ERROR;
    // Without a query function the line is run, as if no network game were on.
    if (!m_isNetworkGame || !m_isNetworkGame()) {
        ScriptServer* scripts = g_Kernel->GetScriptServer();
        // A kernel without a script server gives an error code instead of a call through null.
        result = scripts ? scripts->Execute(line.c_str(), kConsoleChunkName) : SCRIPT_NOT_INITIALIZED;
    }
    if (result != SCRIPT_OK)
        Print(FormatScriptError(result) + "\n");
}

CStr ConsoleImp::FormatScriptError(int code)
{
    // Returns before the error record is read, since success has nothing to report.
    if (code == SCRIPT_OK)
        return CStr();
    const ScriptErrorRecord& error = *GetLastScriptError();
    return CStr("(") + error.m_file + " @ " + CStr(error.m_line) + "): " + ScriptServer::GetErrorName(code) + "\n" +
           error.m_message;
}

}  // namespace tkx

// The network's two-way messages.
#include "GameLogic/Net/NetReport.h"

#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"

namespace ai {

// Logs each message first and then prints it to the engine console if there is one, so a message
// still reaches the log when no console exists.
void NetReportInfo(const CStr& text)
{
    tkx::LogLine(tkx::LOG_INFO, CStr("net: ") + text);
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print(CStr("net: ") + text + "\n");
}

void NetReportError(const CStr& text)
{
    tkx::LogLine(tkx::LOG_ERROR, CStr("net: ") + text);
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print(CStr("net_err: ") + text + "\n");
}

}  // namespace ai

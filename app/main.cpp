// Entry point of the engine-only executable: the kernel is already up (static construction);
// open the log and report the start.
#include "Core/Kernel.h"
#include "Core/Log.h"

int main()
{
    tkx::g_Kernel->OpenLog("Skidrail.log");
    tkx::LogLine(tkx::LOG_INFO, "Starting up...");
    tkx::LogF(tkx::LOG_INFO, "Main thread id = %u", tkx::g_Kernel->GetMainThreadId());
    return 0;
}

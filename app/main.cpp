// Entry point of the engine-only executable: the kernel is already up (static construction).
// Opens the log, installs the crash handler and the assertion handler, logs the system and
// refuses a processor the engine cannot run on.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Stackwalker.h"
#include "Engine/AssertHandler.h"
#include "Engine/SystemInfo.h"
#include "platform/LocalTime.h"
#include "platform/crash/ProcessState.h"

int main()
{
    tkx::g_Kernel->OpenLog("Skidrail.log");
    tkx::g_Kernel->m_assertHandler = tkx::AssertCallback;
    tkx::LogLine(tkx::LOG_INFO, "Starting up...");
    tkx::Stackwalker::Init(1, true);
    const bool supported = tkx::LogSystemInfo(CStr(platform::CurrentDirectory().c_str()),
                                              CStr(platform::ExecutablePath().c_str()));
    tkx::LogF(tkx::LOG_INFO, "Main thread id = %u", tkx::g_Kernel->GetMainThreadId());
    tkx::Stackwalker::Done();
    return supported ? 0 : 1;
}

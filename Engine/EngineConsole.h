// The console of the kernel's engine configuration, where engine modules register their
// commands and variables.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"

namespace tkx {

// Null before the configuration exists.
inline IConsole* EngineConsole()
{
    EngineConfig* configuration = g_Kernel->GetEngineCfg();
    return configuration ? configuration->GetConsole() : nullptr;
}

}  // namespace tkx

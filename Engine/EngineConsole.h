// The console of the kernel's engine configuration, where engine modules register their
// commands and variables.
#pragma once
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"

namespace tkx {

inline IConsole* EngineConsole() { return g_Kernel->GetEngineCfg()->GetConsole(); }

}  // namespace tkx

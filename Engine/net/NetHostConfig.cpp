#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetHost.h"

namespace tkx {

bool NetLowLevelCompressionEnabled()
{
    return CVAR(net_lowLevelCompression).GetB();
}

bool NetLowLevelCollectFrequencyEnabled()
{
    return CVAR(net_lowLevelCollectFrequency).GetB();
}

}  // namespace tkx

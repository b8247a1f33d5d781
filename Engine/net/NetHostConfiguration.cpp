// The host's parts that read the engine configuration.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetHost.h"

#include <string>

namespace tkx {

bool NetLowLevelCompressionEnabled()
{
    return CVAR(net_lowLevelCompression).GetB();
}

bool NetLowLevelCollectFrequencyEnabled()
{
    return CVAR(net_lowLevelCollectFrequency).GetB();
}

CStr NetHost::GetByteFrequencyText() const
{
    if (!NetLowLevelCollectFrequencyEnabled())
        return CStr();
    std::string text;
    for (const uint32_t* counts : {m_receivedByteCounts, m_sentByteCounts}) {
        for (int i = 0; i < 256; ++i)
            text += std::to_string(counts[i]) + ", ";
        text += "\n";
    }
    return CStr(text.c_str());
}

}  // namespace tkx

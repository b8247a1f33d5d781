// The host's parts that reach the engine's services: the configuration and the log.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetPeer.h"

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

void NetLogSendFailure(const NetPeer& peer, const char* reason)
{
    CStr host;
    if (!peer.address.GetHostIP(host))
        host = "?";
    LogF(LOG_ERROR, "net: datagrams to peer %u at %s:%u are refused (%s); it is left to its time-out",
         static_cast<unsigned>(peer.incomingPeerId), host.c_str(), static_cast<unsigned>(peer.address.port), reason);
}

void NetLogRefusal(NetRefusal reason, const NetAddress& source, uint32_t count)
{
    CStr host;
    if (!source.GetHostIP(host))
        host = "?";
    LogF(LOG_WARNING, "net: %s, from %s:%u (%u in all so far; the next from there is logged after a minute)",
         NetRefusalName(reason), host.c_str(), static_cast<unsigned>(source.port), static_cast<unsigned>(count));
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

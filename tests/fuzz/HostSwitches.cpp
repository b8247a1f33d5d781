// The host's configuration switches for the fuzz targets, which link no engine configuration:
// compression on, byte counting on, so that both paths are exercised; and no log.
#include "Engine/net/NetHost.h"

namespace tkx {

bool NetLowLevelCompressionEnabled()
{
    return true;
}

bool NetLowLevelCollectFrequencyEnabled()
{
    return true;
}

void NetLogSendFailure(const NetPeer&, const char*) {}

void NetLogRefusal(NetRefusal, const NetAddress&, uint32_t) {}

}  // namespace tkx

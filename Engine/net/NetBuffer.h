// One piece of a scattered datagram, {length, pointer}: the host gathers a datagram from such
// pieces when it sends, reads them through NetGatherStream when it compresses, and the socket
// scatters a received datagram into them.
#pragma once
#include "platform/net/Socket.h"

namespace tkx {

using NetBuffer = platform::SocketBuffer;

}  // namespace tkx

// Any datagram to the datagram handling of a host with one connected peer, then one service
// pass that delivers what became deliverable and answers it. The datagram comes from the
// peer's own address; the host keeps its Huffman tables, so both codecs decode.
#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetLimits.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetTime.h"

#include <cstdlib>

namespace {

uint32_t FixedClock()
{
    return 5000;
}

tkx::NetHost* MakeHost()
{
    tkx::NetTimeSetClock(FixedClock);
    tkx::NetHost* host = tkx::NetHost::Create(nullptr, 2, 0, 0);
    if (!host)
        std::abort();
    host->AddRef();
    host->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
    return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tkx::NetHost* host = MakeHost();
    for (int i = 0; i < host->GetPeerCount(); ++i)
        host->GetPeer(i)->Reset();
    tkx::NetPeer& peer = *host->GetPeer(0);
    peer.state = tkx::NET_PEER_CONNECTED;
    peer.address.host = 0x0100007F;  // 127.0.0.1 in network byte order
    peer.address.port = 9;
    peer.session[0] = 0x5A;
    peer.session[1] = 0xC3;
    peer.outgoingPeerId = 0;
    peer.SetupChannels(2);
    peer.lastReceiveTime = 5000;

    tkx::NetEventList events;
    host->HandleDatagram(data, size, peer.address, events);
    if (peer.undeliveredBytes > tkx::kNetMaxUndeliveredBytes)
        std::abort();
    events.clear();
    host->Service(events, 0);
    for (tkx::NetEvent& event : events) {
        if (event.payload)
            event.payload->Release();
    }
    return 0;
}

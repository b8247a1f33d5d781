// Datagrams to the datagram handling of a host with one connected peer, each followed by one
// service pass that delivers what became deliverable and answers it. The datagrams come from
// the peer's own address; the host keeps its Huffman tables, so both codecs decode.
//
// The first byte of an input chooses the mode. Even: the rest is one datagram, to a peer made
// afresh. Odd: the rest is a session, datagrams of a 2-byte big-endian length each, all to the
// same peer, the clock moving 10 ms before each, so that what one datagram leaves in the peer's
// state meets the next. After every datagram every slot counts no more than its cap lets it hold
// (one message past it at most), and the heap holds no more than the slots count, their channels
// and a margin for what is in flight.
#include "HeapAllocate.h"

#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetHost.h"
#include "Engine/net/NetLimits.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetTime.h"

#include <algorithm>
#include <cstdlib>

namespace {

uint32_t g_now = 5000;

uint32_t TestClock()
{
    return g_now;
}

tkx::NetHost* MakeHost()
{
    tkx::NetTimeSetClock(TestClock);
    tkx::NetHost* host = tkx::NetHost::Create(nullptr, 2, 0, 0);
    if (!host)
        std::abort();
    host->AddRef();
    host->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
    return host;
}

tkx::NetPeer& ConnectPeer(tkx::NetHost& host)
{
    for (int i = 0; i < host.GetPeerCount(); ++i)
        host.GetPeer(i)->Reset();
    g_now = 5000;
    tkx::NetPeer& peer = *host.GetPeer(0);
    peer.state = tkx::NET_PEER_CONNECTED;
    peer.address.host = 0x0100007F;  // 127.0.0.1 in network byte order
    peer.address.port = 9;
    peer.session[0] = 0x5A;
    peer.session[1] = 0xC3;
    // A token of zeros, which inputs find at once (a real connection never has it).
    peer.incomingToken = 0;
    peer.outgoingPeerId = 0;
    peer.SetupChannels(2);
    peer.lastReceiveTime = g_now;
    return peer;
}

// The most one peer may hold: its cap and the one message that may pass it.
const size_t kMostHeld = tkx::kNetMaxUndeliveredBytes +
                         tkx::NetIncomingCommand::HeapBytesFor(tkx::kNetMaxFragmentTotal,
                                                               tkx::kNetMaxFragmentTotal / tkx::kNetSmallestFragment + 1);
// Acknowledgements and pings waiting for the service pass, and the host's buffers growing.
constexpr size_t kInFlight = 64 * 1024;
// A channel's own record and the first blocks of its queues.
constexpr size_t kChannelBytes = 1024;

// Whether every slot counts no more than it may hold, and the heap holds no more than the slots
// count besides their channels and what is in flight.
bool HeldWithinBounds(const tkx::NetHost& host, size_t heapBefore)
{
    size_t counted = kInFlight;
    for (int i = 0; i < host.GetPeerCount(); ++i) {
        const tkx::NetPeer& slot = *host.GetPeer(i);
        if (slot.undeliveredBytes > kMostHeld)
            return false;
        counted += slot.undeliveredBytes + slot.GetChannelCount() * kChannelBytes;
    }
    return fuzz::HeapBytesInUse() <= heapBefore + counted;
}

void HandleOne(tkx::NetHost& host, tkx::NetPeer& peer, const uint8_t* data, size_t size, size_t heapBefore)
{
    tkx::NetEventList events;
    host.HandleDatagram(data, size, peer.address, events);
    if (!HeldWithinBounds(host, heapBefore))
        std::abort();
    events.clear();
    host.Service(events, 0);
    for (tkx::NetEvent& event : events) {
        if (event.payload)
            event.payload->Release();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static tkx::NetHost* host = MakeHost();
    if (size == 0)
        return 0;
    tkx::NetPeer& peer = ConnectPeer(*host);
    const size_t heapBefore = fuzz::HeapBytesInUse();
    const bool session = data[0] & 1;
    ++data;
    --size;
    if (!session) {
        HandleOne(*host, peer, data, size, heapBefore);
        return 0;
    }
    while (size >= 2) {
        const size_t length = std::min<size_t>((size_t{data[0]} << 8) | data[1], size - 2);
        g_now += 10;
        HandleOne(*host, peer, data + 2, length, heapBefore);
        data += 2 + length;
        size -= 2 + length;
    }
    return 0;
}

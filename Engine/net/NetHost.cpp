/*
 * Drives a fixed set of peer slots over one datagram socket. Service is the main loop: it reports
 * events already waiting, then sends, receives, sends again and waits on the socket. Outgoing
 * messages are collected per peer into m_buffers, and QueueDatagram adds the header, compresses
 * them and copies the result into a batch that SendBatch hands to the socket. Incoming datagrams
 * are matched to a connection, decoded in m_receiveBuffer and walked message by message to the
 * handlers. These steps share the buffers, the codec outputs and m_serviceTime, so one datagram
 * must be finished before the next is begun.
 */
#include "Engine/net/NetHost.h"

#include "Engine/net/NetByteOrder.h"
#include "Engine/net/NetGatherStream.h"
#include "Engine/net/NetLimits.h"
#include "Engine/net/NetPayload.h"
#include "Engine/net/NetPeer.h"
#include "Engine/net/NetSocket.h"
#include "Engine/net/NetTime.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

constexpr uint32_t kPingAfterSilence = 500;
constexpr uint32_t kPacketLossInterval = 10000;
constexpr uint32_t kBandwidthThrottleInterval = 1000;
constexpr uint32_t kByteRateWindow = 1000;
constexpr int kAcknowledgeSize = 17;

void CountBytes(uint32_t (&counts)[256], const uint8_t* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        ++counts[bytes[i]];
}

// The window of the bytes moved per second: a finished window gives the peer its figure.
void AddToByteRate(NetByteRateWindow& window, uint32_t now, uint32_t bytes, uint32_t& perSecond)
{
    if (now > window.start + kByteRateWindow) {
        perSecond = window.sum;
        window.start = now;
        window.sum = 0;
    } else {
        window.sum += bytes;
    }
}

bool IsPayloadKind(uint8_t kind)
{
    // The range test needs the payload kinds to stay next to each other in the enumeration; a kind
    // inserted between them would count as a payload.
    return kind >= NET_MSG_SEND_RELIABLE && kind <= NET_MSG_SEND_FRAGMENT;
}

// The work of decoding a received datagram's message area (NetLimits.h).
uint32_t DecodeWork(uint8_t compression, size_t length)
{
    // The length includes the datagram header, and the subtraction would wrap for anything
    // shorter, so this is called only after the header has been read.
    const uint32_t coded = static_cast<uint32_t>(length) - kNetDatagramHeaderSize;
    return compression == NET_DATAGRAM_HUFFMAN ? coded * kNetHuffmanByteWork : coded;
}

void AverageRatio(float& average, float ratio)
{
    // Each new sample weighs half and older ones fade by halves: an average of 1.0 and a ratio of
    // 0.5 give 0.75.
    average = (ratio + average) * 0.5f;
}

}  // namespace

uint8_t NetChooseCompression(uint32_t dictionaryBytes, uint32_t huffmanBytes, uint32_t messageBytes, bool huffmanBuilt)
{
    // For 100 message bytes, sizes of 80 and 70 choose Huffman, 70 and 70 choose the dictionary
    // because it wins ties, and 100 and 100 choose plain, since coding has to save at least one
    // byte. Without built tables the Huffman size is ignored.
    const uint32_t best = huffmanBuilt ? std::min(dictionaryBytes, huffmanBytes) : dictionaryBytes;
    if (best >= messageBytes)
        return 0;
    return huffmanBuilt && huffmanBytes < dictionaryBytes ? NET_DATAGRAM_HUFFMAN : NET_DATAGRAM_LZSS;
}

NetHost::NetHost(int peerCount, uint32_t incomingBandwidth, uint32_t outgoingBandwidth)
    : m_incomingBandwidth(incomingBandwidth), m_outgoingBandwidth(outgoingBandwidth), m_peerCount(peerCount)
{
    m_peers = static_cast<NetPeer**>(Allocate(sizeof(NetPeer*) * peerCount));
    for (int i = 0; i < peerCount; ++i) {
        // The index given here is the peer ID that FindConnection looks the slot up by. Slots are
        // reused through Reset, not recreated, so the host keeps one reference to each until its
        // destructor.
        m_peers[i] = new NetPeer(this, static_cast<uint16_t>(i));
        m_peers[i]->AddRef();
    }
    // Each batch entry is tied to its own receive buffer and capacity once, here, and ReceiveBatch
    // is handed the same entries every time.
    for (int i = 0; i < kReceiveBatch; ++i)
        m_receiveBatch[i] = {m_receiveBatchBytes[i], sizeof m_receiveBatchBytes[i], 0, {}};
}

NetHost::~NetHost()
{
    // Create can give up a host that never got a socket.
    if (m_socket)
        m_socket->Release();
    for (int i = 0; i < m_peerCount; ++i)
        m_peers[i]->Release();
    tkx::Release(m_peers);
}

NetHost* NetHost::Create(const NetAddress* address, int peerCount, uint32_t incomingBandwidth,
                         uint32_t outgoingBandwidth)
{
    // Peer ID 0xFFFF means "none" on the wire, so it can't name a slot.
    if (peerCount < 1 || peerCount >= kNetPeerIdNone)
        return nullptr;
    NetHost* host = new NetHost(peerCount, incomingBandwidth, outgoingBandwidth);
    NetSocket* socket = NetSocket::Create(NET_SOCKET_DATAGRAM, address);
    if (!socket) {
        host->Release();
        return nullptr;
    }
    socket->AddRef();
    host->m_socket = socket;
    if (address)
        host->m_address = *address;
    return host;
}

int NetHost::Service(NetEventList& events, uint32_t timeoutMilliseconds)
{
    events.clear();
    // Events left over from earlier work are reported before the socket is touched. Service
    // returns 1 with events, 0 when the time is up and -1 when the socket fails.
    if (Dispatch(events))
        return 1;
    m_serviceTime = NetTimeGet();
    // The sum may wrap: a service time of 0xFFFFFFF0 with a time-out of 0x20 gives a deadline of
    // 0x10. That is why the deadline is compared through the NetTime helpers and not with a plain
    // less-than.
    const uint32_t deadline = m_serviceTime + timeoutMilliseconds;
    for (;;) {
        if (NetTimeDifference(m_serviceTime, m_bandwidthThrottleEpoch) >= kBandwidthThrottleInterval)
            ThrottleBandwidth();
        if (const int result = SendOutgoing(events, true))
            return result;
        if (const int result = ReceiveIncoming(events))
            return result;
        // Receiving may have queued acknowledgements and answers; without this second send they
        // would sit out the whole wait below.
        if (const int result = SendOutgoing(events, true))
            return result;
        // Building the acknowledgement of a disconnect message turns its peer into a zombie, so
        // this call comes after the send and can report that disconnect at once.
        if (Dispatch(events))
            return 1;
        m_serviceTime = NetTimeGet();
        // With a time-out of 0 this ends the call after one full round of sending and receiving.
        if (NetTimeGreaterEqual(m_serviceTime, deadline))
            return 0;
        uint32_t conditions = NET_SOCKET_WAIT_RECEIVE;
        // The variable goes in as the condition to wait for and comes back as what occurred;
        // without the receive bit the wait ended with nothing to read.
        if (m_socket->Wait(conditions, NetTimeDifference(deadline, m_serviceTime)) != 0)
            return -1;
        m_serviceTime = NetTimeGet();
        if (!(conditions & NET_SOCKET_WAIT_RECEIVE))
            return 0;
    }
}

void NetHost::Flush()
{
    m_serviceTime = NetTimeGet();
    NetEventList discarded;
    // Passing false leaves the time-outs of sent reliable commands to the next Service call, which
    // has a list to report their outcome in.
    SendOutgoing(discarded, false);
}

void NetHost::Broadcast(uint8_t channel, NetPayload* payload)
{
    for (int i = 0; i < m_peerCount; ++i) {
        // One reference is added for each Send that succeeded; a refused Send adds none.
        if (m_peers[i]->state == NET_PEER_CONNECTED && m_peers[i]->Send(channel, payload))
            payload->AddRef();
    }
}

bool NetHost::SetHuffmanTables(const uint32_t (&receivedCounts)[256], const uint32_t (&sentCounts)[256])
{
    // The remote keeps the counts it has, so new tables under a live connection would leave the
    // two ends unable to read each other's Huffman datagrams. One connected peer refuses the call,
    // and both tables then stay as they were.
    for (int i = 0; i < m_peerCount; ++i) {
        if (m_peers[i]->state == NET_PEER_CONNECTED)
            return false;
    }
    m_receiveHuffman.Build(receivedCounts);
    m_sendHuffman.Build(sentCounts);
    return true;
}

void NetHost::AddSlot(const NetMessage& message, uint16_t payloadBytes)
{
    uint8_t* slot = m_messageSlots[m_messageCount++];
    // The length is set on a copy: the queued command keeps its length without payload bytes, so a
    // resend can start from the same message. Callers check the message and buffer limits first,
    // as neither array is checked here.
    NetMessage image = message;
    image.header.length = static_cast<uint16_t>(NetMessageFixedSize(message.header.kind) + payloadBytes);
    const int size = NetWriteMessage(image, slot);
    m_buffers[m_bufferCount++] = {static_cast<size_t>(size), slot};
    m_packetSize += size;
}

void NetHost::AddPayloadBuffer(const uint8_t* bytes, uint16_t length)
{
    // The payload is not copied yet, so its bytes must stay alive until QueueDatagram gathers
    // them.
    m_buffers[m_bufferCount++] = {length, const_cast<uint8_t*>(bytes)};
    m_packetSize += length;
}

int NetHost::SendOutgoing(NetEventList& events, bool checkTimeouts)
{
    bool sentAny = true;
    // Each pass builds at most one datagram per peer, so a peer with a long queue takes turns with
    // the others. The passes go on until one finds nothing to send.
    while (sentAny) {
        sentAny = false;
        for (int i = 0; i < m_peerCount; ++i) {
            NetPeer& peer = *m_peers[i];
            if (peer.state == NET_PEER_DISCONNECTED || peer.state == NET_PEER_ZOMBIE || ExpireAttempt(peer))
                continue;
            // A remote that takes far less than it is sent is given up like a silent one.
            if (peer.queuedBytes > kNetMaxQueuedBytes) {
                // The early return skips the SendBatch at the end, so datagrams already built for
                // other peers go out here.
                SendBatch();
                NoteRefusal(NET_DROPPED_QUEUE_FULL, peer.address);
                NotifyDisconnect(peer, events);
                return 1;
            }
            m_messageCount = 0;
            // Buffer 0 is kept for the datagram header, which can be written only once the message
            // count and the compression flags are known. Its size is counted from the start so
            // that the room checks against the MTU include it.
            m_bufferCount = 1;
            m_packetSize = kNetDatagramHeaderSize;
            PutAcknowledgements(peer);
            if (checkTimeouts && !peer.sentReliableCommands.empty() &&
                NetTimeGreaterEqual(m_serviceTime, peer.nextTimeout)) {
                // What went before is sent first, as it was built.
                SendBatch();
                if (CheckTimeouts(peer, events))
                    return 1;
            }
            // A reliable message in flight already shows whether the remote answers, so a ping is
            // due only when none is waiting and nothing has arrived for 500 ms.
            if (peer.sentReliableCommands.empty() &&
                NetTimeDifference(m_serviceTime, peer.lastReceiveTime) >= kPingAfterSilence &&
                static_cast<int>(peer.mtu) - static_cast<int>(m_packetSize) >= kNetMessageHeaderSize)
                peer.Ping();
            PutReliableCommands(peer);
            PutUnreliableCommands(peer);
            if (m_messageCount == 0)
                continue;
            UpdatePacketLoss(peer);
            QueueDatagram(peer);
            // Until QueueDatagram has copied the bytes, m_buffers points into the payloads of
            // these commands, so releasing them any earlier would leave it reading freed memory.
            peer.RemoveSentUnreliableCommands();
            sentAny = true;
        }
    }
    SendBatch();
    return 0;
}

void NetHost::QueueDatagram(NetPeer& peer)
{
    NetDatagramHeader header;
    header.peerId = peer.outgoingPeerId;
    header.sentTime = m_serviceTime;
    header.messageCount = static_cast<uint8_t>(m_messageCount);
    header.session[0] = peer.session[0];
    header.session[1] = peer.session[1];
    header.token = peer.outgoingToken;
    peer.lastSendTime = m_serviceTime;
    // A remote decodes only for a connection it knows: a connection request goes out plain.
    if (NetLowLevelCompressionEnabled() && peer.outgoingPeerId != kNetPeerIdNone)
        header.flags = Compress();
    // This has to follow Compress, whose result the header carries. The header itself stays
    // uncompressed, since the receiver needs its flags to decode the rest.
    NetWriteDatagramHeader(header, m_header);
    m_buffers[0] = {kNetDatagramHeaderSize, m_header};
    // A datagram holds at most the peer's MTU, which is at most a slot's size.
    uint8_t* bytes = m_sendBatchBytes[m_sendBatchCount];
    size_t length = 0;
    // After this copy the datagram no longer depends on m_messageSlots, the codec outputs or the
    // payloads, which the next peer's datagram reuses or which are released before the batch is
    // sent.
    for (int i = 0; i < m_bufferCount; ++i) {
        if (m_buffers[i].length > 0)
            std::memcpy(bytes + length, m_buffers[i].data, m_buffers[i].length);
        length += m_buffers[i].length;
    }
    m_sendBatch[m_sendBatchCount] = {{peer.address.host, peer.address.port}, bytes, length, 0, 0};
    m_sendBatchPeers[m_sendBatchCount++] = &peer;
    // Sending as soon as the last place fills means there is a free place on every entry to this
    // method.
    if (m_sendBatchCount == kSendBatch)
        SendBatch();
}

void NetHost::SendBatch()
{
    if (m_sendBatchCount == 0)
        return;
    // The socket leaves a result in each entry: a negative one is a failure with its error beside
    // it, any other is the number of bytes sent.
    m_socket->SendBatch(m_sendBatch, m_sendBatchCount);
    for (int i = 0; i < m_sendBatchCount; ++i) {
        NetPeer& peer = *m_sendBatchPeers[i];
        const int result = m_sendBatch[i].result;
        // A refused datagram is lost like any other: its reliable messages are resent, and a
        // peer the system never lets a datagram reach is given up by the time-out rule.
        if (result < 0) {
            NoteSendFailure(peer, m_sendBatch[i].error);
        } else {
            peer.sendFailing = false;
            AddToByteRate(m_bytesOutWindow, m_serviceTime, static_cast<uint32_t>(result), peer.bytesOutPerSecond);
        }
    }
    m_sendBatchCount = 0;
}

void NetHost::NoteSendFailure(NetPeer& peer, int error)
{
    // Only the first failure in a row is logged, and the next successful send clears the flag. A
    // hundred refused datagrams in a row give one log entry.
    if (!peer.sendFailing)
        NetLogSendFailure(peer, platform::SocketErrorText(error));
    peer.sendFailing = true;
}

void NetHost::PutAcknowledgements(NetPeer& peer)
{
    // Acknowledgements that do not fit stay queued, in order, for the peer's next datagram.
    while (!peer.acknowledgements.empty() && m_messageCount < kNetMaxMessagesPerDatagram &&
           m_bufferCount < kNetMaxSendBuffers &&
           static_cast<int>(peer.mtu) - static_cast<int>(m_packetSize) >= kAcknowledgeSize) {
        NetAcknowledgement* acknowledgement = peer.acknowledgements.front();
        NetMessage message;
        message.header = {NET_MSG_ACKNOWLEDGE, acknowledgement->message.channel, 0, kAcknowledgeSize, 0};
        message.acknowledge = {acknowledgement->sentTime, acknowledgement->message.reliableSequence};
        AddSlot(message, 0);
        // Nothing more is owed to this remote once its disconnect message is acknowledged. The
        // datagram being built still goes out, since SendOutgoing tested the state before this;
        // later passes skip the peer, and Dispatch reports it and resets the slot.
        if (acknowledgement->message.kind == NET_MSG_DISCONNECT)
            peer.state = NET_PEER_ZOMBIE;
        peer.acknowledgements.pop_front();
        delete acknowledgement;
    }
}

void NetHost::PutReliableCommands(NetPeer& peer)
{
    while (!peer.outgoingReliableCommands.empty()) {
        NetOutgoingCommand* command = peer.outgoingReliableCommands.front();
        const int size = NetMessageFixedSize(command->message.header.kind);
        const int room = static_cast<int>(peer.mtu) - static_cast<int>(m_packetSize);
        // A message may need two buffers, one for its fixed part and one for its payload, hence
        // the + 1. Stopping at the first command that does not fit, and not looking for a smaller
        // one behind it, keeps the reliable commands in order.
        if (m_messageCount >= kNetMaxMessagesPerDatagram || m_bufferCount + 1 >= kNetMaxSendBuffers || room < size)
            break;
        // Only payload bytes count against the window: with a window of 4096 and 3500 bytes in
        // transit, a fragment of 600 waits, while a command without payload still goes. The 64-bit
        // sum cannot wrap.
        if (command->payload && (room < size + command->fragmentLength ||
                                 peer.windowSize < uint64_t{peer.reliableDataInTransit} + command->fragmentLength))
            break;
        // Zero marks a command that has not been given a time-out yet; one that comes through
        // again keeps the value it has. Before clamping, a round trip of 100 with a variance of 10
        // gives 140.
        if (command->roundTripTimeout == 0) {
            const uint64_t timeout = command->message.header.kind == NET_MSG_CONNECT
                                         ? kNetConnectRepeat
                                         : uint64_t{peer.roundTripTime} + 4 * uint64_t{peer.roundTripTimeVariance};
            command->roundTripTimeout =
                static_cast<uint32_t>(std::clamp<uint64_t>(timeout, kNetLeastRoundTripTimeout, kNetMaxRoundTripTimeout));
            // A request's time-out does not grow (CheckTimeouts): it is at its limit from the start.
            command->roundTripTimeoutLimit = command->message.header.kind == NET_MSG_CONNECT
                                                 ? command->roundTripTimeout
                                                 : 32 * command->roundTripTimeout;
        }
        // nextTimeout holds the earliest time-out among the sent commands. The queue must be
        // tested before this command is pushed, or it would never look empty and an old
        // nextTimeout would be kept.
        if (peer.sentReliableCommands.empty() ||
            NetTimeLess(m_serviceTime + command->roundTripTimeout, peer.nextTimeout))
            peer.nextTimeout = m_serviceTime + command->roundTripTimeout;
        peer.outgoingReliableCommands.pop_front();
        peer.sentReliableCommands.push_back(command);
        command->sentTime = m_serviceTime;
        AddSlot(command->message, command->payload ? command->fragmentLength : 0);
        if (command->payload) {
            AddPayloadBuffer(command->payload->GetData() + command->fragmentOffset, command->fragmentLength);
            peer.reliableDataInTransit += command->fragmentLength;
        }
        // This counts reliable commands, not datagrams, and it is the count that UpdatePacketLoss
        // divides by.
        ++peer.packetsSent;
    }
}

void NetHost::PutUnreliableCommands(NetPeer& peer)
{
    while (!peer.outgoingUnreliableCommands.empty()) {
        NetOutgoingCommand* command = peer.outgoingUnreliableCommands.front();
        const int size = NetMessageFixedSize(command->message.header.kind);
        const int room = static_cast<int>(peer.mtu) - static_cast<int>(m_packetSize);
        const int payloadBytes = command->payload ? static_cast<int>(command->payload->GetLength()) : 0;
        if (m_messageCount >= kNetMaxMessagesPerDatagram || m_bufferCount + 1 >= kNetMaxSendBuffers ||
            room < size + payloadBytes)
            break;
        // The command leaves the queue before the throttle decides, because a throttled one is
        // dropped and not tried again.
        peer.outgoingUnreliableCommands.pop_front();
        if (command->payload) {
            // Stepping by 7 around the scale spreads the drops out instead of bunching them. A
            // throttle of kNetThrottleScale - 1 or more drops nothing, because the counter stays
            // below the scale; at 0 a payload passes only when the counter is 0. Messages without
            // payload are not throttled.
            peer.packetThrottleCounter = (peer.packetThrottleCounter + 7) % kNetThrottleScale;
            if (peer.packetThrottle < peer.packetThrottleCounter) {
                peer.DropOutgoing(command);
                continue;
            }
        }
        AddSlot(command->message, static_cast<uint16_t>(payloadBytes));
        if (command->payload) {
            AddPayloadBuffer(command->payload->GetData(), static_cast<uint16_t>(payloadBytes));
            // The command has to outlive the gathering of its payload, so it is parked until
            // SendOutgoing removes it. Without a payload its whole image is already in a message
            // slot, and it can go at once.
            peer.sentUnreliableCommands.push_back(command);
        } else {
            peer.DropOutgoing(command);
        }
    }
}

void NetHost::UpdatePacketLoss(NetPeer& peer)
{
    // A zero epoch means that no interval has begun, so the first datagram only starts one.
    if (peer.packetLossEpoch == 0) {
        peer.packetLossEpoch = m_serviceTime;
        return;
    }
    if (NetTimeDifference(m_serviceTime, peer.packetLossEpoch) < kPacketLossInterval || peer.packetsSent == 0)
        return;
    // The loss is a fraction of 65536: 5 lost of 100 sent gives 3276. The product is formed in 64
    // bits so that a large count cannot wrap.
    const uint32_t loss =
        static_cast<uint32_t>(std::min<uint64_t>(uint64_t{peer.packetsLost} * 65536 / peer.packetsSent, UINT32_MAX));
    // The variance gives up a quarter of itself and the mean moves an eighth of the way to the new
    // sample. From zero, a loss of 3276 gives a mean of 409 and a variance of 716. Two branches
    // keep the unsigned differences from going below zero.
    peer.packetLossVariance -= peer.packetLossVariance >> 2;
    if (loss >= peer.packetLoss) {
        peer.packetLoss += (loss - peer.packetLoss) >> 3;
        peer.packetLossVariance += (loss - peer.packetLoss) >> 2;
    } else {
        peer.packetLoss -= (peer.packetLoss - loss) >> 3;
        peer.packetLossVariance += (peer.packetLoss - loss) >> 2;
    }
    // Both counts restart together, so the next figure covers its own interval only.
    peer.packetsSent = peer.packetsLost = 0;
    peer.packetLossEpoch = m_serviceTime;
}

uint8_t NetHost::Compress()
{
    // The stream starts after buffer 0, so the datagram header is neither coded nor counted.
    NetGatherStream stream(m_buffers + 1, m_bufferCount - 1);
    if (NetLowLevelCollectFrequencyEnabled()) {
        uint8_t byte = 0;
        while (stream.Read(byte))
            ++m_sentByteCounts[byte];
        // Each pass reads the stream to its end, so it is rewound before the next one; a missing
        // Reset would leave the encoder nothing to read.
        stream.Reset();
    }
    m_dictionaryOutput.Reset();
    m_dictionaryCodec.Encode(stream, m_dictionaryOutput);
    const uint32_t dictionaryBytes = m_dictionaryOutput.GetNumberOfBytesUsed();
    // The Huffman output's size follows from its code lengths: it is written only when sent.
    // Any size from the dictionary output's on chooses the same, so counting stops there.
    const bool huffmanBuilt = m_sendHuffman.IsBuilt();
    uint32_t huffmanBytes = UINT32_MAX;
    if (huffmanBuilt) {
        stream.Reset();
        huffmanBytes = static_cast<uint32_t>(m_sendHuffman.EncodedBytes(stream, static_cast<int>(dictionaryBytes)));
    }
    // SendOutgoing queues only datagrams with at least one message, so this is above zero and can
    // be divided by.
    const uint32_t messageBytes = m_packetSize - kNetDatagramHeaderSize;
    // Without built tables huffmanBytes is still UINT32_MAX, so this picks the same size as
    // NetChooseCompression does.
    const uint32_t best = std::min(dictionaryBytes, huffmanBytes);
    NetCompressionStatistics& s = m_statistics;
    s.bytesConsideredForSending += messageBytes;
    s.sendRatioLast = static_cast<float>(best) / static_cast<float>(messageBytes);
    AverageRatio(s.sendRatioAverage, s.sendRatioLast);
    const uint8_t flags = NetChooseCompression(dictionaryBytes, huffmanBytes, messageBytes, huffmanBuilt);
    if (flags == 0) {
        // The maximum follows datagrams left plain, whose ratio is 1 or more, and the minimum
        // follows those sent coded. Coding 1200 bytes into 900 gives a ratio of 0.75.
        s.sendRatioMaximum = std::max(s.sendRatioMaximum, s.sendRatioLast);
        return 0;
    }
    if (flags == NET_DATAGRAM_HUFFMAN) {
        stream.Reset();
        m_huffmanOutput.Reset();
        m_sendHuffman.Encode(stream, m_huffmanOutput);
    }
    const BitStream& output = flags == NET_DATAGRAM_HUFFMAN ? m_huffmanOutput : m_dictionaryOutput;
    // One coded buffer takes the place of all the message pieces. It points into a codec output
    // that the next Compress or Decompress resets, so QueueDatagram must copy it before either
    // runs.
    m_buffers[1] = {best, const_cast<uint8_t*>(output.GetData())};
    m_bufferCount = 2;
    s.sendRatioMinimum = std::min(s.sendRatioMinimum, s.sendRatioLast);
    s.compressedBytesSent += best;
    s.uncompressedBytesSentCompressed += messageBytes;
    s.sendShareCompressed =
        static_cast<float>(s.uncompressedBytesSentCompressed) / static_cast<float>(s.bytesConsideredForSending);
    return flags;
}

int NetHost::ReceiveIncoming(NetEventList& events)
{
    // One system call reads what waits, up to a batch; what a call that ended on an event has
    // left in the batch comes first in the next, so Service waits on the socket only once the
    // batch is handled. An empty or cut datagram is dropped like any that fails a check.
    for (;;) {
        if (m_receivedNext == m_receivedCount) {
            const int count = m_socket->ReceiveBatch(m_receiveBatch, kReceiveBatch);
            if (count < 0)
                return -1;
            if (count == 0)
                return 0;
            m_receivedNext = 0;
            m_receivedCount = count;
        }
        // The position moves on before the datagram is handled, so a return with an event resumes
        // at the next datagram and does not repeat this one.
        const platform::SocketReceived& received = m_receiveBatch[m_receivedNext++];
        NetAddress sender;
        sender.host = received.sender.host;
        sender.port = received.sender.port;
        if (received.result <= 0) {
            if (received.result == platform::kSocketTruncated)
                NoteRefusal(NET_REFUSED_MALFORMED, sender);
            continue;
        }
        if (HandleDatagram(static_cast<const uint8_t*>(received.data), static_cast<size_t>(received.result), sender,
                           events))
            return 1;
    }
}

bool NetHost::Decompress(uint8_t flags, size_t& length)
{
    // DecodeArea refuses datagrams with both flags set, so a clear dictionary flag means Huffman
    // here.
    const bool dictionary = (flags & NET_DATAGRAM_LZSS) != 0;
    if (!dictionary && !m_receiveHuffman.IsBuilt())
        return false;
    const int codedBytes = static_cast<int>(length) - kNetDatagramHeaderSize;
    BitStream input(m_receiveBuffer + kNetDatagramHeaderSize, codedBytes, false);
    BitStream& output = dictionary ? m_dictionaryOutput : m_huffmanOutput;
    output.Reset();
    const bool decoded = dictionary ? m_dictionaryCodec.Decode(input, output) : m_receiveHuffman.Decode(input, output);
    const int decodedBytes = output.GetNumberOfBytesUsed();
    // The size is checked before the copy back, because m_receiveBuffer must hold the header and
    // the decoded bytes together. On failure the length and the coded bytes are left as they were.
    if (!decoded || decodedBytes > kNetMaxDecodedBytes)
        return false;
    std::memcpy(m_receiveBuffer + kNetDatagramHeaderSize, output.GetData(), decodedBytes);
    NetCompressionStatistics& s = m_statistics;
    s.receiveRatioLast = decodedBytes > 0 ? static_cast<float>(codedBytes) / static_cast<float>(decodedBytes) : 1.0f;
    AverageRatio(s.receiveRatioAverage, s.receiveRatioLast);
    if (s.receiveRatioLast < s.receiveRatioMinimum)
        s.receiveRatioMinimum = s.receiveRatioLast;
    else if (s.receiveRatioLast > s.receiveRatioMaximum)
        s.receiveRatioMaximum = s.receiveRatioLast;
    // Both totals include the header, unlike the ratios above, which compare message bytes only.
    // HandleDatagram has already added this datagram to bytesReceived, so the division below is
    // never by zero.
    s.compressedBytesReceived += static_cast<uint32_t>(length);
    s.decompressedBytesReceived += static_cast<uint32_t>(decodedBytes + kNetDatagramHeaderSize);
    s.receiveExpansion = static_cast<float>(s.decompressedBytesReceived) / static_cast<float>(s.bytesReceived);
    length = static_cast<size_t>(decodedBytes + kNetDatagramHeaderSize);
    return true;
}

// Hands the messages of one datagram to the host's handlers.
class NetHostMessageWalk : public INetMessageVisitor {
public:
    NetHostMessageWalk(NetHost& host, NetEventList& events, NetPeer* peer, const NetDatagramHeader& header)
        : m_host(host), m_events(events), m_peer(peer), m_header(header)
    {
    }
    bool OnMessage(const NetMessageHeader& header, const uint8_t* message, size_t length) override
    {
        // m_peer is passed by reference: a connection request sets it, and the messages behind it
        // in the same datagram then belong to that peer.
        return m_host.HandleWalkedMessage(m_events, m_peer, header, message, length, m_header.sentTime,
                                          m_header.session);
    }

private:
    NetHost& m_host;
    NetEventList& m_events;
    NetPeer* m_peer;
    // This refers to a local of HandleDatagram, so the walk must not outlive that call.
    const NetDatagramHeader& m_header;
};

NetPeer* NetHost::FindConnection(const NetDatagramHeader& header, const NetAddress& sender, NetEventList& events)
{
    NetRefusal refusal = NET_REFUSED_UNKNOWN_PEER;
    if (header.peerId < m_peerCount) {
        NetPeer& peer = *m_peers[header.peerId];
        // Once a slot knows its remote, only that host and port may speak for it; a slot
        // aimed at the broadcast address learns the remote from its first answer.
        if (peer.state == NET_PEER_DISCONNECTED || peer.state == NET_PEER_ZOMBIE)
            refusal = NET_REFUSED_UNKNOWN_PEER;
        else if (peer.address.host != kNetHostBroadcast && !(peer.address == sender))
            refusal = NET_REFUSED_WRONG_SENDER;
        else if (peer.session[0] != header.session[0] || peer.session[1] != header.session[1] ||
                 peer.incomingToken != header.token)
            refusal = NET_REFUSED_WRONG_VALUES;
        else
            return &peer;
        // A mismatch can also mean that the slot went to a newer request while this sender was
        // still answering for an older one. The evicted attempts are therefore tried before the
        // datagram is counted as refused.
        if (NetPeer* completed = CompleteEvictedAttempt(header, sender, events))
            return completed;
    }
    NoteRefusal(refusal, sender);
    return nullptr;
}

void NetHost::NoteRefusal(NetRefusal reason, const NetAddress& source)
{
    // Every refusal is counted, but m_refusalLog decides which are logged, and the entry carries
    // the running count so that the unlogged ones still show.
    const uint32_t count = ++m_refusals.counts[reason];
    if (m_refusalLog.Note(reason, source.host, m_serviceTime))
        NetLogRefusal(reason, source, count);
}

bool NetHost::DecodeArea(NetPeer* peer, uint8_t compression, size_t& length)
{
    // Decoding costs far more than a check: only a connection's datagrams get it, and only as
    // much as its budget allows.
    NetRefusal refusal = NET_REFUSED_MALFORMED;
    // The tests run from cheap to costly. The allowance is taken before decoding, so an area that
    // turns out to be malformed has still used up its share of the budget.
    if (!peer)
        refusal = NET_REFUSED_COMPRESSED_STRANGER;
    else if (compression == (NET_DATAGRAM_LZSS | NET_DATAGRAM_HUFFMAN))
        refusal = NET_REFUSED_MALFORMED;
    else if (!peer->TakeDecodeAllowance(DecodeWork(compression, length), m_serviceTime))
        refusal = NET_REFUSED_DECODE_BUDGET;
    else if (Decompress(compression, length))
        return true;
    NoteRefusal(refusal, m_receivedAddress);
    return false;
}

bool NetHost::HandleDatagram(const uint8_t* datagram, size_t length, const NetAddress& sender, NetEventList& events)
{
    NetDatagramHeader header;
    if (length > sizeof(m_receiveBuffer) || !NetReadDatagramHeader(datagram, length, header)) {
        NoteRefusal(NET_REFUSED_MALFORMED, sender);
        return false;
    }
    // The copy is needed because Decompress writes the decoded area back in place, and that may be
    // longer than what arrived.
    std::memcpy(m_receiveBuffer, datagram, length);
    m_receivedAddress = sender;
    // FindConnection is given the event list as well, so the count is taken before it and not just
    // before the messages are walked.
    const size_t before = events.size();
    NetPeer* peer = nullptr;
    if (header.peerId != kNetPeerIdNone) {
        peer = FindConnection(header, sender, events);
        if (!peer)
            return false;
        // The sender has passed FindConnection by now; for a slot aimed at the broadcast address
        // this is where the remote's real address is stored.
        peer->address = sender;
        peer->incomingDataTotal += static_cast<uint32_t>(length);
        AddToByteRate(m_bytesInWindow, m_serviceTime, static_cast<uint32_t>(length), peer->bytesInPerSecond);
    }
    m_statistics.bytesReceived += static_cast<uint32_t>(length);
    const uint8_t compression = header.flags & (NET_DATAGRAM_LZSS | NET_DATAGRAM_HUFFMAN);
    // A refused area ends the datagram, but an event already added for it must still make
    // ReceiveIncoming return.
    if (compression && !DecodeArea(peer, compression, length))
        return events.size() > before;
    if (NetLowLevelCollectFrequencyEnabled())
        CountBytes(m_receivedByteCounts, m_receiveBuffer + kNetDatagramHeaderSize, length - kNetDatagramHeaderSize);
    NetHostMessageWalk walk(*this, events, peer, header);
    // The length is the decoded one if DecodeArea ran, so the walk covers the plain messages in
    // either case.
    NetWalkMessages(m_receiveBuffer + kNetDatagramHeaderSize, length - kNetDatagramHeaderSize, header.messageCount,
                    walk);
    return events.size() > before;
}

bool NetHost::HandleWalkedMessage(NetEventList& events, NetPeer*& peer, const NetMessageHeader& header,
                                  const uint8_t* raw, size_t length, uint32_t sentTime, const uint8_t* session)
{
    // Without a known connection only a connection request may open the datagram.
    if (!peer && header.kind != NET_MSG_CONNECT) {
        NoteRefusal(NET_REFUSED_UNKNOWN_PEER, m_receivedAddress);
        return false;
    }
    NetMessage message;
    bool acknowledge = true;
    // The kind indexes kHandlers only after NetReadMessage has accepted the message, so that
    // function must refuse kinds outside the table.
    if (NetReadMessage(raw, length, message)) {
        ReceivedMessage received{events, peer, message, raw, session};
        (this->*kHandlers[header.kind])(received);
        // Only a connection request may change whom the rest of the datagram belongs to, and its
        // handler may leave no peer at all.
        if (header.kind == NET_MSG_CONNECT)
            peer = received.peer;
        acknowledge = received.acknowledge;
    } else if (header.kind == NET_MSG_CONNECT) {
        // After an unreadable connection request the messages behind it are treated as a
        // stranger's.
        peer = nullptr;
    }
    if (!peer || !acknowledge || !(header.flags & NET_MSG_FLAG_ACKNOWLEDGE))
        return true;
    // A freed slot holds nothing to send; an answer queued there would reach its next user.
    // Payloads that overtook the acknowledgement of the handshake were not kept: left
    // unacknowledged, they come again once the connection stands.
    const uint32_t state = peer->state;
    // The state is read after the handler ran, since the handler may have changed it. A disconnect
    // message is still acknowledged, as building that acknowledgement is what lets
    // PutAcknowledgements release the slot.
    if (state == NET_PEER_DISCONNECTED || state == NET_PEER_DISCONNECTING ||
        (state == NET_PEER_ACKNOWLEDGING_DISCONNECT && header.kind != NET_MSG_DISCONNECT) ||
        (state == NET_PEER_ACKNOWLEDGING_CONNECT && IsPayloadKind(header.kind)))
        return true;
    // The sent time goes back unchanged in the acknowledgement, so the remote can compare it with
    // its own clock.
    peer->QueueAcknowledgement(header, sentTime);
    return true;
}

bool NetHost::Dispatch(NetEventList& events)
{
    const size_t before = events.size();
    const int start = m_lastDispatchedPeer;
    for (int step = 1; step <= m_peerCount; ++step) {
        // The round begins after the peer served last, so low slots get no preference: with 4
        // peers and slot 2 last, the order is 3, 0, 1, 2. The start is fixed before the loop
        // because m_lastDispatchedPeer changes within it.
        const int index = (start + step) % m_peerCount;
        NetPeer& peer = *m_peers[index];
        if (peer.state == NET_PEER_ZOMBIE) {
            // One peer fewer changes the shares of the others. The event takes disconnectData
            // before Reset frees the slot for another connection.
            m_recalculateBandwidthLimits = true;
            events.push_back({NET_EVENT_DISCONNECT, &peer, kNetConnectionChannel, peer.disconnectData, nullptr});
            peer.Reset();
            m_lastDispatchedPeer = index;
        } else if (peer.state == NET_PEER_CONNECTED) {
            const size_t peerBefore = events.size();
            for (uint32_t channel = 0; channel < peer.GetChannelCount(); ++channel) {
                const NetChannel& queues = peer.channels[channel];
                if (queues.incomingReliable.IsEmpty() && queues.incomingUnreliable.empty())
                    continue;
                // The channel is drained completely, so one call can report many payloads, each
                // moving its reference into the event.
                while (NetPayload* payload = peer.Receive(static_cast<uint8_t>(channel)))
                    events.push_back({NET_EVENT_RECEIVE, &peer, static_cast<uint8_t>(channel), 0, payload});
            }
            if (events.size() > peerBefore)
                m_lastDispatchedPeer = index;
        }
    }
    return events.size() > before;
}

void NetHost::ThrottleBandwidth()
{
    // This reading also serves as the mark for peers settled in this round, so it is taken once
    // and used unchanged to the end.
    const uint32_t now = NetTimeGet();
    if (now - m_bandwidthThrottleEpoch < kBandwidthThrottleInterval)
        return;
    Vector<NetPeer*> connected;
    for (int i = 0; i < m_peerCount; ++i) {
        if (m_peers[i]->state == NET_PEER_CONNECTED)
            connected.push_back(m_peers[i]);
    }
    // Returning before the epoch moves leaves the interval expired, so the first peer to connect
    // gets its limits on the next pass of Service.
    if (connected.empty())
        return;
    // Every packet throttle limit stays at its full value: the game's traffic is reliable, which
    // the throttle never touches.
    if (m_recalculateBandwidthLimits) {
        m_recalculateBandwidthLimits = false;
        uint32_t remaining = static_cast<uint32_t>(connected.size());
        uint32_t bandwidth = m_incomingBandwidth;
        uint32_t limit = 0;
        if (bandwidth != 0) {
            // Peers that send less than an equal share get what they send; the others share the rest.
            bool settledAny = true;
            while (remaining > 0 && settledAny) {
                settledAny = false;
                // With 100000 for peers sending 10000, 60000 and 80000, the first share is 33333
                // and settles the first peer; the other two then share 90000 and get 45000 each.
                // The loop ends when a pass settles nobody, or when nobody remains, which also
                // prevents a division by zero.
                limit = bandwidth / remaining;
                for (NetPeer* peer : connected) {
                    if (peer->incomingBandwidthThrottleEpoch == now || peer->outgoingBandwidth == 0 ||
                        peer->outgoingBandwidth > limit)
                        continue;
                    peer->incomingBandwidthThrottleEpoch = now;
                    --remaining;
                    bandwidth -= std::min(bandwidth, peer->outgoingBandwidth);
                    settledAny = true;
                }
            }
        }
        for (NetPeer* peer : connected) {
            NetMessage message;
            message.header = {NET_MSG_BANDWIDTH_LIMIT, kNetConnectionChannel, NET_MSG_FLAG_ACKNOWLEDGE, 17, 0};
            // A settled peer is told its own rate and the others the common limit. With no
            // incoming bandwidth set no shares are worked out, and all of them are sent 0.
            const bool settled = m_incomingBandwidth != 0 && peer->incomingBandwidthThrottleEpoch == now;
            message.bandwidthLimit = {settled ? peer->outgoingBandwidth : limit, m_outgoingBandwidth};
            peer->QueueOutgoingCommand(message, nullptr, 0, 0);
        }
    }
    m_bandwidthThrottleEpoch = now;
}

}  // namespace tkx

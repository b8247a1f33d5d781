// The endpoint of the reliable message layer: one non-blocking UDP socket and a fixed table of
// peer slots. The application calls Service regularly; each call sends what the peers have
// queued, packed into datagrams of at most the peer's MTU (32 messages at most, one scatter
// send each), reads what arrived, hands the messages to the handshake and message handlers,
// and reports connects, disconnects and received payloads as events, peer by peer in
// round-robin order. A datagram's message area is compressed (dictionary or Huffman coder,
// whichever is smaller) when that makes it smaller and net_lowLevelCompression is on; with
// net_lowLevelCollectFrequency on, the host counts the byte values it sends and receives so that
// the Huffman tables can be trained. The game's server makes a host with 8 slots on the game
// port, a client one with 1 slot and no bound port.
//
// Remotes need not be trusted. A datagram counts for a connection only from the connection's
// address and port with its peer ID, session and token; compressed ones are decoded only for a
// connection, within its budget; a connection request costs the slot it takes only while no
// newer request needs it (NetConnectAttempts.h). What fails a check is dropped and counted by
// its reason (NetRefusals.h), with a log line now and then; the other log line is that of a
// datagram the system refused to send, which affects only its peer (it is left to its
// time-out).
#pragma once
#include "Core/stringtkx.h"
#include "Engine/net/BitStream.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetBuffer.h"
#include "Engine/net/NetConnectAttempts.h"
#include "Engine/net/NetEvent.h"
#include "Engine/net/NetHuffmanTable.h"
#include "Engine/net/NetLzssCodec.h"
#include "Engine/net/NetRefCounted.h"
#include "Engine/net/NetRefusals.h"
#include "Engine/net/NetWireFormat.h"
#include "platform/net/Socket.h"

#include <cstdint>

namespace tkx {

class NetPeer;
class NetPayload;
class NetSocket;

struct NetCompressionStatistics {
    uint32_t bytesReceived = 0;
    float receiveRatioAverage = 1.0f;
    float receiveRatioLast = 1.0f;
    float receiveRatioMinimum = 1.0f;
    float receiveRatioMaximum = 0.0f;
    uint32_t compressedBytesReceived = 0;
    uint32_t decompressedBytesReceived = 0;
    float receiveExpansion = 0.0f;
    uint32_t bytesConsideredForSending = 0;
    float sendRatioAverage = 1.0f;
    float sendRatioLast = 1.0f;
    float sendRatioMinimum = 1.0f;
    float sendRatioMaximum = 0.0f;
    uint32_t compressedBytesSent = 0;
    uint32_t uncompressedBytesSentCompressed = 0;
    float sendShareCompressed = 0.0f;
};

// Window of the bytes moved in one second; the peer's per-second figure is taken from it.
struct NetByteRateWindow {
    uint32_t start = 0;
    uint32_t sum = 0;
};

// Whether the configuration switches compression of sent datagrams and byte counting on; read
// for every datagram (the engine configuration's variables in the engine).
bool NetLowLevelCompressionEnabled();
bool NetLowLevelCollectFrequencyEnabled();
// The log line of a datagram to the peer that the system refused, with the system's reason.
void NetLogSendFailure(const NetPeer& peer, const char* reason);
// The log line of something refused from the source for the reason (the count so far with it).
void NetLogRefusal(NetRefusal reason, const NetAddress& source, uint32_t count);

// The codec whose output a datagram carries (a NET_DATAGRAM_* flag), or 0 to send it
// uncompressed: the smaller output, the dictionary coder on a tie, and only when it is smaller
// than the message area.
uint8_t NetChooseCompression(uint32_t dictionaryBytes, uint32_t huffmanBytes, uint32_t messageBytes, bool huffmanBuilt);

// Window size for two bandwidths (0 = unlimited): the full window when both are unlimited,
// else 4,096 bytes per 64 KiB/s of the smaller one, within 4,096..32,768.
uint32_t NetWindowSize(uint32_t a, uint32_t b);

class NetHost : public NetRefCounted {
public:
    // Null when the socket cannot be created or bound (bound only to an address with a port).
    static NetHost* Create(const NetAddress* address, int peerCount, uint32_t incomingBandwidth,
                           uint32_t outgoingBandwidth);

    // A peer in NET_PEER_CONNECTING whose request goes out with the next service, or null when
    // no slot is free.
    NetPeer* Connect(const NetAddress& address, uint32_t channelCount);
    // 1 when events were added, 0 when the time-out passed without any, -1 on a socket error.
    int Service(NetEventList& events, uint32_t timeoutMilliseconds);
    // Sends everything queued now, without time-out checks.
    void Flush();
    void Broadcast(uint8_t channel, NetPayload* payload);
    // Builds the receive and send tables; false, changing nothing, while a peer is connected.
    bool SetHuffmanTables(const uint32_t (&receivedCounts)[256], const uint32_t (&sentCounts)[256]);
    // Both byte count tables as text; empty unless net_lowLevelCollectFrequency is on.
    CStr GetByteFrequencyText() const;

    int GetPeerCount() const { return m_peerCount; }
    NetPeer* GetPeer(int index) const { return m_peers[index]; }
    const NetAddress& GetAddress() const { return m_address; }
    NetSocket* GetSocket() const { return m_socket; }
    uint16_t GetMtu() const { return m_mtu; }
    uint32_t GetIncomingBandwidth() const { return m_incomingBandwidth; }
    uint32_t GetOutgoingBandwidth() const { return m_outgoingBandwidth; }
    uint32_t GetServiceTime() const { return m_serviceTime; }
    const NetCompressionStatistics& GetCompressionStatistics() const { return m_statistics; }
    const NetRefusalStatistics& GetRefusalStatistics() const { return m_refusals; }
    const uint32_t* GetReceivedByteCounts() const { return m_receivedByteCounts; }
    const uint32_t* GetSentByteCounts() const { return m_sentByteCounts; }

    // Handshake and state changes the peers call on their host.
    void NotifyConnect(NetPeer& peer, NetEventList& events);
    void NotifyDisconnect(NetPeer& peer, NetEventList& events);
    // True when the peer was given up.
    bool CheckTimeouts(NetPeer& peer, NetEventList& events);
    // The datagram handling of one received datagram (length bytes from the sender, copied into
    // the receive buffer); true when events were added.
    bool HandleDatagram(const uint8_t* datagram, size_t length, const NetAddress& sender, NetEventList& events);

protected:
    ~NetHost() override;

private:
    friend class NetHostMessageWalk;
    friend class NetPeer;

    NetHost(int peerCount, uint32_t incomingBandwidth, uint32_t outgoingBandwidth);

    NetPeer* FindFreeSlot() const;
    // Counts the refusal and logs it when its reason and source were not logged lately.
    void NoteRefusal(NetRefusal reason, const NetAddress& source);
    // The connection a datagram with the header from the sender belongs to, or null (refused).
    NetPeer* FindConnection(const NetDatagramHeader& header, const NetAddress& sender, NetEventList& events);
    // The slot for a connection request from the host address, or null. The oldest attempt of
    // the address gives way once the address has its most, the oldest of any when no slot is
    // free; the request takes a free slot where there is one (the next after the slot given
    // last), the one given way only where none is: the attempt given way may still complete in
    // its own slot, which a newer attempt that completed first would hold for good.
    NetPeer* SlotForRequest(uint32_t host);
    // Queues the answer to the request of the attempt the slot was set up for.
    void QueueAnswer(NetPeer& peer, const NetConnectBody& request);
    // Sends the answer of the pending attempt again (its request came again), unless it is
    // queued already.
    void RepeatAnswer(NetPeer& peer);
    // Takes the attempt out of its slot, keeping it among the evicted ones.
    void Evict(NetPeer& peer);
    // Sets the slot up for the attempt: the remote's values from its request and the token.
    void SetUpAttempt(NetPeer& peer, const NetConnectAttempt& attempt);
    // Connects an evicted attempt that the datagram completes, in its slot again; null when
    // there is none to complete, or its slot holds a connection.
    NetPeer* CompleteEvictedAttempt(const NetDatagramHeader& header, const NetAddress& sender, NetEventList& events);
    // Drops the attempt when its time is up; true when it did.
    bool ExpireAttempt(NetPeer& peer);
    int SendOutgoing(NetEventList& events, bool checkTimeouts);
    // Gathers the datagram built for the peer into the send batch; a full batch is sent.
    void QueueDatagram(NetPeer& peer);
    // Sends the batch, then settles each datagram's result with its peer in the order built.
    void SendBatch();
    // Logs the first of a run of refused datagrams to the peer.
    void NoteSendFailure(NetPeer& peer, int error);
    void PutAcknowledgements(NetPeer& peer);
    void PutReliableCommands(NetPeer& peer);
    void PutUnreliableCommands(NetPeer& peer);
    void UpdatePacketLoss(NetPeer& peer);
    // Compresses the datagram's message area when that makes it smaller; its header flags.
    uint8_t Compress();
    int ReceiveIncoming(NetEventList& events);
    bool Decompress(uint8_t flags, size_t& length);
    // Decodes the received message area for the peer, or refuses the datagram: false.
    bool DecodeArea(NetPeer* peer, uint8_t compression, size_t& length);
    bool Dispatch(NetEventList& events);
    void ThrottleBandwidth();
    // A message image into the next slot and the scatter list; its length field counts the
    // payload bytes that follow it.
    void AddSlot(const NetMessage& message, uint16_t payloadBytes);
    void AddPayloadBuffer(const uint8_t* bytes, uint16_t length);

    // One received message as the handlers see it; a CONNECT handler sets the peer.
    struct ReceivedMessage {
        NetEventList& events;
        NetPeer* peer;
        const NetMessage& message;
        const uint8_t* raw;  // the message's bytes, header.length of them
        const uint8_t* session;
        // Cleared by a handler that refused the message for room, so that its sender sends it again.
        bool acknowledge = true;
    };
    using Handler = bool (NetHost::*)(ReceivedMessage&);
    static const Handler kHandlers[NET_MSG_KIND_COUNT];

    bool HandleAcknowledge(ReceivedMessage& received);
    bool HandleConnect(ReceivedMessage& received);
    bool HandleVerifyConnect(ReceivedMessage& received);
    bool HandleDisconnect(ReceivedMessage& received);
    bool HandlePing(ReceivedMessage& received);
    bool HandleSendReliable(ReceivedMessage& received);
    bool HandleSendUnreliable(ReceivedMessage& received);
    bool HandleSendUnsequenced(ReceivedMessage& received);
    bool HandleSendFragment(ReceivedMessage& received);
    bool HandleBandwidthLimit(ReceivedMessage& received);
    bool HandleThrottleConfigure(ReceivedMessage& received);
    // The payload handlers' common checks: a connected peer and an existing channel.
    static bool AcceptsPayload(const ReceivedMessage& received);
    // The handler of one walked message and the acknowledgement its flags ask for; false ends
    // the walk.
    bool HandleWalkedMessage(NetEventList& events, NetPeer*& peer, const NetMessageHeader& header,
                             const uint8_t* raw, size_t length, uint32_t sentTime, const uint8_t* session);

    NetSocket* m_socket = nullptr;
    NetAddress m_address;
    uint32_t m_incomingBandwidth;
    uint32_t m_outgoingBandwidth;
    uint32_t m_bandwidthThrottleEpoch = 0;
    uint16_t m_mtu = kNetDefaultMtu;
    bool m_recalculateBandwidthLimits = false;
    int m_peerCount;
    NetPeer** m_peers;
    int m_lastDispatchedPeer = 0;

    // The datagram being built: images of its messages and the scatter list.
    uint32_t m_packetSize = 0;
    uint8_t m_messageSlots[kNetMaxMessagesPerDatagram][36];
    int m_messageCount = 0;
    NetBuffer m_buffers[kNetMaxSendBuffers];
    int m_bufferCount = 0;
    uint8_t m_header[kNetDatagramHeaderSize];

    // The datagrams of a send pass, each gathered whole, go to the system together: one call
    // for many datagrams rather than one each. A batch holds a whole window of full datagrams.
    static constexpr int kSendBatch = 32;
    uint8_t m_sendBatchBytes[kSendBatch][kNetMaxDatagramSize];
    platform::SocketDatagram m_sendBatch[kSendBatch];
    NetPeer* m_sendBatchPeers[kSendBatch];
    int m_sendBatchCount = 0;

    NetLzssCodec m_dictionaryCodec;
    NetHuffmanTable m_receiveHuffman;
    NetHuffmanTable m_sendHuffman;
    BitStream m_dictionaryOutput{4096};
    BitStream m_huffmanOutput{4096};

    // The datagrams of the last batch receive (each slot's buffer set once) and how many of them
    // are handled.
    static constexpr int kReceiveBatch = 32;
    uint8_t m_receiveBatchBytes[kReceiveBatch][kNetMaxDatagramSize];
    platform::SocketReceived m_receiveBatch[kReceiveBatch];
    int m_receivedNext = 0;
    int m_receivedCount = 0;
    NetAddress m_receivedAddress;
    uint8_t m_receiveBuffer[kNetMaxDatagramSize];
    NetCompressionStatistics m_statistics;
    NetRefusalStatistics m_refusals;
    NetRefusalLog m_refusalLog;
    NetEvictedAttempts m_evictedAttempts;
    // Where SlotForRequest looks for a free slot first.
    int m_nextRequestSlot = 0;
    uint32_t m_receivedByteCounts[256] = {};
    uint32_t m_sentByteCounts[256] = {};
    uint32_t m_serviceTime = 0;
    NetByteRateWindow m_bytesOutWindow;
    NetByteRateWindow m_bytesInWindow;
};

}  // namespace tkx

// One connection slot of a NetHost: the remote's address, the connection state, the agreed MTU
// and window, round-trip and loss statistics, the packet throttle, and the queues through which
// messages pass in both directions. Each connection has 1 to 255 channels; a channel delivers
// its reliable payloads exactly once and in order, its unreliable ones in order without
// duplicates (some may be lost), and unsequenced ones as they come.
//
// The application sends with Send and ends a connection with Disconnect; the host builds the
// datagrams from the queues and feeds received messages back through the Queue* operations.
// Payload references: when Send returns true the caller adds one reference to the payload for
// the queued message (Send adds one itself for every further fragment). A payload handed out
// by Receive carries one reference that the receiver releases.
#pragma once
#include "Core/KernelAllocator.h"
#include "Engine/net/NetAddress.h"
#include "Engine/net/NetCommands.h"
#include "Engine/net/NetRefCounted.h"

#include <cstdint>

namespace tkx {

class NetHost;
class NetPayload;

enum NetPeerState : uint32_t {
    NET_PEER_DISCONNECTED = 0,
    NET_PEER_CONNECTING = 1,
    NET_PEER_ACKNOWLEDGING_CONNECT = 2,
    NET_PEER_CONNECTED = 4,
    NET_PEER_DISCONNECTING = 5,
    NET_PEER_ACKNOWLEDGING_DISCONNECT = 6,
    NET_PEER_ZOMBIE = 7,
};

enum class NetHold { Keep, Drop, NoRoom };

constexpr uint32_t kNetThrottleScale = 32;
constexpr uint32_t kNetDefaultThrottleInterval = 5000;
constexpr uint32_t kNetDefaultThrottleAcceleration = 2;
constexpr uint32_t kNetDefaultThrottleDeceleration = 2;
constexpr uint32_t kNetDefaultRoundTripTime = 500;

class NetPeer : public NetRefCounted {
public:
    NetPeer(NetHost* host, uint16_t index);

    // Every field to its reset value, then ResetQueues.
    void Reset();
    // Releases every queued acknowledgement and command, then ResetChannels.
    void ResetQueues();
    // Empties the channels' incoming queues and zeroes their sequence numbers.
    void ResetChannels();
    void SetupChannels(uint32_t count);
    uint32_t GetChannelCount() const { return static_cast<uint32_t>(channels.size()); }

    // False unless connected and the channel exists.
    bool Send(uint8_t channel, NetPayload* payload);
    // Send, then the host's Flush.
    bool SendNow(uint8_t channel, NetPayload* payload);
    void Ping();
    void ConfigureThrottle(uint32_t interval, uint32_t acceleration, uint32_t deceleration);
    // Graceful: a connected peer waits for the remote's acknowledgement (then a disconnect event).
    void Disconnect(uint32_t data);
    // At once and without an event.
    void DisconnectNow(uint32_t data);

    NetOutgoingCommand* QueueOutgoingCommand(const NetMessage& message, NetPayload* payload,
                                             uint32_t fragmentOffset, uint16_t fragmentLength);
    void QueueAcknowledgement(const NetMessageHeader& message, uint32_t sentTime);
    // Kind of the removed message, or NET_MSG_NONE.
    uint8_t RemoveSentReliableCommand(uint32_t reliableSequence, uint8_t channel);
    // The earliest time-out of the sent reliable messages: the list is in sending order, not
    // in order of their time-outs, which resends double.
    void UpdateNextTimeout();
    // Null when the message was dropped (its payload is then released): a duplicate, a number
    // out of the window, or no room under the peer's cap.
    NetIncomingCommand* QueueIncomingCommand(const NetMessage& message, NetPayload* payload,
                                             uint32_t fragmentCount);
    // What QueueIncomingCommand would do with a reliable message or fragment run of this number,
    // fragment count and payload length on the channel: keep it, drop it (a number delivered,
    // held already or too far ahead), or refuse it for room. The channel's next number is taken
    // even past the cap while the peer is within it: it is what lets the messages held behind it
    // go. The host asks first, so that a message refused for room goes unacknowledged and its
    // sender sends it again.
    NetHold CheckReliableHold(const NetChannel& channel, uint32_t number, uint32_t fragmentCount,
                              uint32_t payloadLength) const;
    // The next deliverable payload of the channel (one reference passes to the caller), or null.
    NetPayload* Receive(uint8_t channel);
    // 1, 0 or -1: throttle raised, kept or lowered.
    int Throttle(uint32_t roundTripTime);
    void RemoveSentUnreliableCommands();
    // Deletes an outgoing command that left the queues.
    void DropOutgoing(NetOutgoingCommand* command);
    // Takes the work of decoding a compressed message area (NetLimits.h) from the budget for
    // decoding; false, taking nothing, when it has not that much left.
    bool TakeDecodeAllowance(uint32_t work, uint32_t now);

    NetHost* host;
    void* userData = nullptr;
    const uint16_t incomingPeerId;
    Vector<NetChannel> channels;

    uint16_t outgoingPeerId;
    uint8_t session[2];
    // The connection's tokens (NetWireFormat.h): the one this host drew, which the remote's
    // datagrams must carry, and the remote's, which go out in every datagram to it.
    uint32_t incomingToken;
    uint32_t outgoingToken;
    NetAddress address;
    uint32_t state;
    uint32_t incomingBandwidth;
    uint32_t outgoingBandwidth;
    uint32_t incomingBandwidthThrottleEpoch;
    uint32_t outgoingBandwidthThrottleEpoch;
    uint32_t bytesInPerSecond;
    uint32_t bytesOutPerSecond;
    uint32_t incomingDataTotal;
    uint32_t outgoingDataTotal;
    uint32_t lastSendTime;
    uint32_t lastReceiveTime;
    uint32_t nextTimeout;
    uint32_t earliestTimeout;
    // When the connection attempt began here: no datagram of it went out before.
    uint32_t connectTime;
    uint32_t packetsSent;
    uint32_t packetsLost;
    uint32_t packetLossEpoch;
    uint32_t packetLoss;
    uint32_t packetLossVariance;
    uint32_t packetThrottle;
    uint32_t packetThrottleLimit;
    uint32_t packetThrottleCounter;
    uint32_t packetThrottleEpoch;
    uint32_t packetThrottleAcceleration;
    uint32_t packetThrottleDeceleration;
    uint32_t packetThrottleInterval;
    uint32_t lastRoundTripTime;
    uint32_t lowestRoundTripTime;
    uint32_t lastRoundTripTimeVariance;
    uint32_t highestRoundTripTimeVariance;
    uint32_t roundTripTime;
    uint32_t roundTripTimeVariance;
    // Whether an acknowledgement gave a round trip yet: the first replaces the default estimate.
    bool roundTripMeasured;
    uint16_t mtu;
    uint16_t windowSize;
    uint32_t reliableDataInTransit;
    uint32_t outgoingReliableSequence;
    NetQueue<NetAcknowledgement> acknowledgements;
    NetQueue<NetOutgoingCommand> sentReliableCommands;
    NetQueue<NetOutgoingCommand> sentUnreliableCommands;
    NetQueue<NetOutgoingCommand> outgoingReliableCommands;
    NetQueue<NetOutgoingCommand> outgoingUnreliableCommands;
    uint32_t incomingUnsequencedGroup;
    uint32_t outgoingUnsequencedGroup;
    uint32_t unsequencedWindow[4];
    uint32_t disconnectData;
    // Heap bytes that received messages hold until they are delivered: their records, payloads
    // and reassembly state, and the channels' grown reliable windows. Capped per peer.
    uint32_t undeliveredBytes;
    // Heap bytes of the outgoing queues: their commands and the payload bytes they send.
    uint32_t queuedBytes;
    // The decoding work the remote may still cause now, and when that was worked out.
    uint32_t decodeAllowance;
    uint32_t decodeAllowanceTime;
    // The last datagram to the peer was refused by the system (logged once until one goes out).
    bool sendFailing;

protected:
    ~NetPeer() override;

private:
    bool HasRoomFor(uint32_t bytes) const;
    void Uncharge(size_t bytes);
    NetHold CheckHold(const NetChannel& channel, uint32_t number, uint32_t fragmentCount, uint32_t heapBytes) const;
    NetIncomingCommand* MakeIncoming(const NetMessage& message, NetPayload* payload, uint32_t fragmentCount,
                                     uint32_t unreliable, uint32_t heapBytes);
    NetIncomingCommand* QueueReliable(NetChannel& channel, const NetMessage& message, NetPayload* payload,
                                      uint32_t fragmentCount);
    NetIncomingCommand* TakeReliable(NetChannel& channel, uint32_t number);
    void DropIncoming(NetIncomingCommand* command);
    // The channel's next reliable message when it is here and complete, or null.
    static NetIncomingCommand* ReadyReliable(const NetChannel& channel);
    NetPayload* Deliver(NetIncomingCommand* command);
    NetPayload* ReceiveReliable(NetChannel& channel);
};

}  // namespace tkx

// The datagrams of the reliable message layer. A datagram is a 14-byte header followed by up to
// 32 messages; every message opens with a 9-byte header whose length covers the whole message.
// Multi-byte fields are big-endian, except the application's 32-bit value in a disconnect
// message (little-endian); the two session bytes are opaque. The token is the value that the
// receiving host drew at random for the connection and told the sender in the handshake (0 in a
// datagram of a connection request): with the address, the peer ID and the session it shows
// that a datagram comes from the connection's remote, which alone can have read it. The message
// area (everything after the datagram header) may be compressed by one of the host's codecs, as
// the header's flags say.
//
// datagram header: peer ID (2), flags (1), sent time (4), message count (1), session (2), token (4)
// message header:  kind (1), channel (1), flags (1), length (2), reliable sequence number (4)
//
// The builders write a header and the fixed part of a message kind (payload messages add their
// payload after it); NetReadMessage reads them back from a received message, and
// NetWalkMessages walks a received message area within its count, its bytes and 32 messages.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tkx {

enum NetMessageKind : uint8_t {
    NET_MSG_NONE = 0,
    NET_MSG_ACKNOWLEDGE = 1,
    NET_MSG_CONNECT = 2,
    NET_MSG_VERIFY_CONNECT = 3,
    NET_MSG_DISCONNECT = 4,
    NET_MSG_PING = 5,
    NET_MSG_SEND_RELIABLE = 6,
    NET_MSG_SEND_UNRELIABLE = 7,
    NET_MSG_SEND_UNSEQUENCED = 8,
    NET_MSG_SEND_FRAGMENT = 9,
    NET_MSG_BANDWIDTH_LIMIT = 10,
    NET_MSG_THROTTLE_CONFIGURE = 11,
    NET_MSG_KIND_COUNT = 12
};

// Datagram header flags.
constexpr uint8_t NET_DATAGRAM_LZSS = 1;
constexpr uint8_t NET_DATAGRAM_HUFFMAN = 2;
// Message header flags.
constexpr uint8_t NET_MSG_FLAG_ACKNOWLEDGE = 1;
constexpr uint8_t NET_MSG_FLAG_UNSEQUENCED = 2;

constexpr uint16_t kNetPeerIdNone = 0xFFFF;
constexpr uint8_t kNetConnectionChannel = 0xFF;
constexpr int kNetDatagramHeaderSize = 14;
constexpr int kNetMessageHeaderSize = 9;
constexpr int kNetMaxMessagesPerDatagram = 32;
constexpr int kNetMaxSendBuffers = 65;
constexpr int kNetMaxDatagramSize = 4096;
constexpr int kNetDefaultMtu = 1400;
constexpr int kNetMinimumMtu = 576;
constexpr int kNetMaximumMtu = 4096;

struct NetDatagramHeader {
    uint16_t peerId = kNetPeerIdNone;
    uint8_t flags = 0;
    uint32_t sentTime = 0;
    uint8_t messageCount = 0;
    uint8_t session[2] = {};
    uint32_t token = 0;
};

struct NetMessageHeader {
    uint8_t kind = NET_MSG_NONE;
    uint8_t channel = 0;
    uint8_t flags = 0;
    uint16_t length = 0;
    uint32_t reliableSequence = 0;
};

struct NetAcknowledgeBody {
    uint32_t receivedSentTime;
    uint32_t receivedReliableSequence;
};
// CONNECT and VERIFY_CONNECT. The token is the sender's: the one the datagrams to it carry.
struct NetConnectBody {
    uint16_t outgoingPeerId;
    uint16_t mtu;
    uint16_t windowSize;
    uint8_t channelCount;
    uint32_t incomingBandwidth;
    uint32_t outgoingBandwidth;
    uint32_t throttleInterval;
    uint32_t throttleAcceleration;
    uint32_t throttleDeceleration;
    uint32_t token;
};
struct NetDisconnectBody {
    uint32_t data;
};
struct NetUnreliableBody {
    uint32_t unreliableSequence;
};
struct NetUnsequencedBody {
    uint32_t unsequencedGroup;
};
struct NetFragmentBody {
    uint32_t fragmentCount;
    uint32_t fragmentNumber;
    uint32_t totalLength;
    uint32_t fragmentOffset;
    uint32_t startSequence;
};
struct NetBandwidthLimitBody {
    uint32_t incomingBandwidth;
    uint32_t outgoingBandwidth;
};
struct NetThrottleConfigureBody {
    uint32_t interval;
    uint32_t acceleration;
    uint32_t deceleration;
};

// A message's header and the fixed part of its kind (the member the kind names).
struct NetMessage {
    NetMessageHeader header;
    union {
        NetAcknowledgeBody acknowledge;
        NetConnectBody connect;
        NetDisconnectBody disconnect;
        NetUnreliableBody unreliable;
        NetUnsequencedBody unsequenced;
        NetFragmentBody fragment;
        NetBandwidthLimitBody bandwidthLimit;
        NetThrottleConfigureBody throttleConfigure;
    };
    NetMessage() : acknowledge{} {}
};

// The fixed size a sender writes for the kind (header included; 0 for kinds that are not sent)
// and the smallest length a receiver accepts.
int NetMessageFixedSize(uint8_t kind);
int NetMessageMinimumLength(uint8_t kind);

void NetWriteDatagramHeader(const NetDatagramHeader& header, uint8_t* out);
// False for fewer than 14 bytes: such a datagram is ignored.
bool NetReadDatagramHeader(const uint8_t* datagram, size_t length, NetDatagramHeader& header);

// Writes the header and the fixed part of the message's kind; returns the bytes written (the
// kind's fixed size), or 0 for a kind that is not sent.
int NetWriteMessage(const NetMessage& message, uint8_t* out);
// Reads a received message of the given length (its header's length): false for an unknown kind
// or a message shorter than its kind's smallest accepted length.
bool NetReadMessage(const uint8_t* message, size_t length, NetMessage& result);

class INetMessageVisitor {
public:
    virtual ~INetMessageVisitor() = default;
    // One message of a known kind, its length bytes at the pointer; false ends the walk.
    virtual bool OnMessage(const NetMessageHeader& header, const uint8_t* message, size_t length) = 0;
};

// Walks a message area: at most messageCount and 32 messages while a message header fits. A
// length of 0 or one past the end ends the walk; kinds 0 and above 11 are skipped by their
// length without a call. Returns the number of messages handed to the visitor.
int NetWalkMessages(const uint8_t* area, size_t length, int messageCount, INetMessageVisitor& visitor);

}  // namespace tkx

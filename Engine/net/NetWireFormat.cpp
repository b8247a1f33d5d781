/*
 * Translates between NetMessage and NetDatagramHeader values and their packed byte layouts, field
 * by field, so struct padding and host byte order never reach the wire. One table indexed by kind
 * holds the sizes and a writer and reader for each body; NetWriteMessage and NetReadMessage handle
 * the common 9-byte header and then dispatch through it. On receipt the order is
 * NetReadDatagramHeader, NetWalkMessages over the bytes after that header, then NetReadMessage for
 * a message the visitor wants decoded. No state is kept between calls, and output buffers belong
 * to the caller, who must provide enough room.
 */
#include "Engine/net/NetWireFormat.h"

#include "Engine/net/NetByteOrder.h"

#include <algorithm>

namespace tkx {

namespace {

// Offsets inside a message body start at the end of the message header.
constexpr int kBody = kNetMessageHeaderSize;

// The two fields fill bytes 9 to 16, which gives the 17 bytes in the table. A changed body needs
// its writer, its reader and its table row changed together.
void WriteAcknowledge(const NetMessage& m, uint8_t* out)
{
    NetStoreBig32(out + kBody, m.acknowledge.receivedSentTime);
    NetStoreBig32(out + kBody + 4, m.acknowledge.receivedReliableSequence);
}
void ReadAcknowledge(const uint8_t* in, NetMessage& m)
{
    m.acknowledge = {NetLoadBig32(in + kBody), NetLoadBig32(in + kBody + 4)};
}

void WriteConnect(const NetMessage& m, uint8_t* out)
{
    // The literal offsets count from the start of the message, header included. The single channel
    // count byte at 15 puts the 32-bit fields at 16, 20 and so on up to the token at 36, which
    // ends at 40, the fixed size of both connect kinds.
    const NetConnectBody& c = m.connect;
    NetStoreBig16(out + 9, c.outgoingPeerId);
    NetStoreBig16(out + 11, c.mtu);
    NetStoreBig16(out + 13, c.windowSize);
    out[15] = c.channelCount;
    NetStoreBig32(out + 16, c.incomingBandwidth);
    NetStoreBig32(out + 20, c.outgoingBandwidth);
    NetStoreBig32(out + 24, c.throttleInterval);
    NetStoreBig32(out + 28, c.throttleAcceleration);
    NetStoreBig32(out + 32, c.throttleDeceleration);
    NetStoreBig32(out + 36, c.token);
}
void ReadConnect(const uint8_t* in, NetMessage& m)
{
    // The braces fill NetConnectBody in declaration order, so reordering its members would
    // silently put values in the wrong fields. Assigning the whole struct also makes it the active
    // member of the union.
    m.connect = {NetLoadBig16(in + 9),  NetLoadBig16(in + 11), NetLoadBig16(in + 13),
                 in[15],                NetLoadBig32(in + 16), NetLoadBig32(in + 20),
                 NetLoadBig32(in + 24), NetLoadBig32(in + 28), NetLoadBig32(in + 32),
                 NetLoadBig32(in + 36)};
}

void WriteDisconnect(const NetMessage& m, uint8_t* out)
{
    // The application's value travels little-endian, unlike every other field.
    NetStoreLittle32(out + kBody, m.disconnect.data);
}
void ReadDisconnect(const uint8_t* in, NetMessage& m)
{
    m.disconnect = {NetLoadLittle32(in + kBody)};
}

// Kinds without a fixed body still need functions, because NetWriteMessage and NetReadMessage call
// the table's pointers without a null check.
void WriteNothing(const NetMessage&, uint8_t*) {}
void ReadNothing(const uint8_t*, NetMessage&) {}

void WriteUnreliable(const NetMessage& m, uint8_t* out)
{
    NetStoreBig32(out + kBody, m.unreliable.unreliableSequence);
}
void ReadUnreliable(const uint8_t* in, NetMessage& m)
{
    m.unreliable = {NetLoadBig32(in + kBody)};
}

void WriteUnsequenced(const NetMessage& m, uint8_t* out)
{
    NetStoreBig32(out + kBody, m.unsequenced.unsequencedGroup);
}
void ReadUnsequenced(const uint8_t* in, NetMessage& m)
{
    m.unsequenced = {NetLoadBig32(in + kBody)};
}

void WriteFragment(const NetMessage& m, uint8_t* out)
{
    const NetFragmentBody& f = m.fragment;
    // The array order is the wire order, and ReadFragment must match it. Five fields of 4 bytes
    // after the 9-byte header end at 29, where the fragment's payload starts.
    const uint32_t fields[] = {f.fragmentCount, f.fragmentNumber, f.totalLength, f.fragmentOffset,
                               f.startSequence};
    for (int i = 0; i < 5; ++i)
        NetStoreBig32(out + kBody + 4 * i, fields[i]);
}
void ReadFragment(const uint8_t* in, NetMessage& m)
{
    m.fragment = {NetLoadBig32(in + 9), NetLoadBig32(in + 13), NetLoadBig32(in + 17),
                  NetLoadBig32(in + 21), NetLoadBig32(in + 25)};
}

void WriteBandwidthLimit(const NetMessage& m, uint8_t* out)
{
    NetStoreBig32(out + kBody, m.bandwidthLimit.incomingBandwidth);
    NetStoreBig32(out + kBody + 4, m.bandwidthLimit.outgoingBandwidth);
}
void ReadBandwidthLimit(const uint8_t* in, NetMessage& m)
{
    m.bandwidthLimit = {NetLoadBig32(in + kBody), NetLoadBig32(in + kBody + 4)};
}

void WriteThrottleConfigure(const NetMessage& m, uint8_t* out)
{
    NetStoreBig32(out + kBody, m.throttleConfigure.interval);
    NetStoreBig32(out + kBody + 4, m.throttleConfigure.acceleration);
    NetStoreBig32(out + kBody + 8, m.throttleConfigure.deceleration);
}
void ReadThrottleConfigure(const uint8_t* in, NetMessage& m)
{
    m.throttleConfigure = {NetLoadBig32(in + 9), NetLoadBig32(in + 13), NetLoadBig32(in + 17)};
}

// Both sizes include the message header. For kinds that carry a payload the minimum is one more
// than the fixed size, so at least one payload byte is required: a reliable message has 9 fixed
// bytes and needs 10. The minimum must never drop below the fixed size, since the readers rely on
// it for their bounds.
struct KindLayout {
    int fixedSize;
    int minimumLength;
    void (*write)(const NetMessage&, uint8_t*);
    void (*read)(const uint8_t*, NetMessage&);
};

// Indexed by kind; kind 0 is never sent.
constexpr KindLayout kLayouts[NET_MSG_KIND_COUNT] = {
    {0, 0, nullptr, nullptr},
    {17, 17, WriteAcknowledge, ReadAcknowledge},
    {40, 40, WriteConnect, ReadConnect},
    {40, 40, WriteConnect, ReadConnect},
    {13, 13, WriteDisconnect, ReadDisconnect},
    {9, 9, WriteNothing, ReadNothing},
    {9, 10, WriteNothing, ReadNothing},
    {13, 14, WriteUnreliable, ReadUnreliable},
    {13, 14, WriteUnsequenced, ReadUnsequenced},
    {29, 30, WriteFragment, ReadFragment},
    {17, 17, WriteBandwidthLimit, ReadBandwidthLimit},
    {21, 21, WriteThrottleConfigure, ReadThrottleConfigure},
};

// Guards each use of a kind as a table index: it keeps out values past the end as well as kind 0,
// whose function pointers are null.
bool IsKnownKind(uint8_t kind)
{
    return kind != NET_MSG_NONE && kind < NET_MSG_KIND_COUNT;
}

// Does no bounds check; the caller must have made sure that 9 bytes are readable.
NetMessageHeader ReadMessageHeader(const uint8_t* in)
{
    return {in[0], in[1], in[2], NetLoadBig16(in + 3), NetLoadBig32(in + 5)};
}

}  // namespace

int NetMessageFixedSize(uint8_t kind)
{
    return IsKnownKind(kind) ? kLayouts[kind].fixedSize : 0;
}

int NetMessageMinimumLength(uint8_t kind)
{
    return IsKnownKind(kind) ? kLayouts[kind].minimumLength : 0;
}

// Fills exactly 14 bytes: 2 + 1 + 4 + 1 + 2 + 4. The offsets must stay the same as in
// NetReadDatagramHeader.
void NetWriteDatagramHeader(const NetDatagramHeader& header, uint8_t* out)
{
    NetStoreBig16(out, header.peerId);
    out[2] = header.flags;
    NetStoreBig32(out + 3, header.sentTime);
    out[7] = header.messageCount;
    out[8] = header.session[0];
    out[9] = header.session[1];
    NetStoreBig32(out + 10, header.token);
}

bool NetReadDatagramHeader(const uint8_t* datagram, size_t length, NetDatagramHeader& header)
{
    // Checked before any field is read, so on failure the caller's header keeps its old contents.
    if (length < static_cast<size_t>(kNetDatagramHeaderSize))
        return false;
    header.peerId = NetLoadBig16(datagram);
    header.flags = datagram[2];
    header.sentTime = NetLoadBig32(datagram + 3);
    header.messageCount = datagram[7];
    header.session[0] = datagram[8];
    header.session[1] = datagram[9];
    header.token = NetLoadBig32(datagram + 10);
    return true;
}

int NetWriteMessage(const NetMessage& message, uint8_t* out)
{
    const NetMessageHeader& h = message.header;
    if (!IsKnownKind(h.kind))
        return 0;
    out[0] = h.kind;
    out[1] = h.channel;
    out[2] = h.flags;
    // The length is taken as the caller set it, not computed here. A reliable message with 100
    // payload bytes needs 109 in this field, although the function returns 9, the offset at which
    // the payload is to be added.
    NetStoreBig16(out + 3, h.length);
    NetStoreBig32(out + 5, h.reliableSequence);
    kLayouts[h.kind].write(message, out);
    return kLayouts[h.kind].fixedSize;
}

bool NetReadMessage(const uint8_t* message, size_t length, NetMessage& result)
{
    // The order matters: the first test makes message[0] readable, the second makes it a valid
    // index, and the third guarantees the bytes that the kind's reader loads.
    if (length < static_cast<size_t>(kNetMessageHeaderSize) || !IsKnownKind(message[0]) ||
        length < static_cast<size_t>(kLayouts[message[0]].minimumLength))
        return false;
    result.header = ReadMessageHeader(message);
    kLayouts[message[0]].read(message, result);
    return true;
}

int NetWalkMessages(const uint8_t* area, size_t length, int messageCount, INetMessageVisitor& visitor)
{
    // The count comes from the caller, so it is capped; zero or a negative count hands out
    // nothing. Skipped kinds use up the limit too, but are not in the returned number.
    const int limit = std::min(messageCount, kNetMaxMessagesPerDatagram);
    size_t offset = 0;
    int handed = 0;
    // offset never exceeds length, so the unsigned subtraction cannot wrap.
    for (int i = 0; i < limit && length - offset >= static_cast<size_t>(kNetMessageHeaderSize); ++i) {
        const uint8_t* message = area + offset;
        const NetMessageHeader header = ReadMessageHeader(message);
        // A zero length would leave the walk on the same message. With 40 bytes holding messages
        // of 9 and 13, 18 bytes remain; a third message claiming 30 ends the walk, and the two
        // before it have already been handed out. The kind's minimum length is not tested here,
        // but by NetReadMessage.
        if (header.length == 0 || header.length > length - offset)
            break;
        offset += header.length;
        if (!IsKnownKind(header.kind))
            continue;
        // Counted before the call, so the message on which the visitor stops the walk is included.
        ++handed;
        if (!visitor.OnMessage(header, message, header.length))
            break;
    }
    return handed;
}

}  // namespace tkx

/*
 * Pins the byte layout of datagram headers and messages and the rules for walking through a
 * datagram. Golden cases pair a message with its exact bytes, which are written, read back and
 * written again. The walk is fed with hand-built areas whose counts and lengths may be false, and
 * a recording visitor shows which messages were handed on. Walking and reading are separate steps:
 * a message can be passed to the visitor and still be refused when it is read.
 */
#include "Engine/net/NetWireFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tkx;

using Bytes = std::vector<uint8_t>;

NetMessage Message(uint8_t kind, uint8_t channel, uint8_t flags, uint16_t length, uint32_t sequence)
{
    NetMessage message;
    // The length is stored as given and not derived, so a case can announce payload bytes that the
    // writer does not produce.
    message.header = {kind, channel, flags, length, sequence};
    return message;
}

struct GoldenCase {
    const char* name;
    NetMessage message;
    // The header and the fixed part, without any payload.
    Bytes bytes;
};

std::vector<GoldenCase> GoldenCases()
{
    std::vector<GoldenCase> cases;
    // The 9 header bytes are kind, channel, flags, then two for the length and four for the
    // sequence, high byte first: 17 becomes 0x00, 0x11.
    NetMessage m = Message(NET_MSG_ACKNOWLEDGE, 3, 0, 17, 0x01020304);
    m.acknowledge = {0xA1A2A3A4, 0x00000102};
    cases.push_back({"acknowledge", m,
                     {1, 3, 0, 0x00, 0x11, 1, 2, 3, 4, 0xA1, 0xA2, 0xA3, 0xA4, 0, 0, 1, 2}});
    // Both kinds share one layout and differ in the first byte alone.
    for (uint8_t kind : {NET_MSG_CONNECT, NET_MSG_VERIFY_CONNECT}) {
        m = Message(kind, 0xFF, 1, 40, 1);
        // Fields of different widths follow each other without padding: 1400 is 0x05, 0x78 in two
        // bytes, and 5000 is 0, 0, 0x13, 0x88 in four.
        m.connect = {0x0007, 1400, 0x8000, 2, 0x00010000, 0, 5000, 2, 3, 0xC1C2C3C4};
        cases.push_back({kind == NET_MSG_CONNECT ? "connect" : "verify connect", m,
                         {kind, 0xFF, 1, 0, 40, 0, 0, 0, 1, 0x00, 0x07, 0x05, 0x78, 0x80, 0x00, 2,
                          0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0x13, 0x88, 0, 0, 0, 2, 0, 0, 0, 3,
                          0xC1, 0xC2, 0xC3, 0xC4}});
    }
    m = Message(NET_MSG_DISCONNECT, 0xFF, 1, 13, 9);
    // This word goes out low byte first, as 5, 0, 0, 0, unlike the other numbers in these cases.
    m.disconnect = {5};
    cases.push_back({"disconnect", m, {4, 0xFF, 1, 0, 13, 0, 0, 0, 9, 5, 0, 0, 0}});
    m = Message(NET_MSG_PING, 0xFF, 1, 9, 0x10000);
    cases.push_back({"ping", m, {5, 0xFF, 1, 0, 9, 0, 1, 0, 0}});
    // The length of 12 covers a payload of 3, while only the 9 header bytes are written.
    m = Message(NET_MSG_SEND_RELIABLE, 1, 1, 12, 0xFFFFFFFF);
    cases.push_back({"reliable", m, {6, 1, 1, 0, 12, 0xFF, 0xFF, 0xFF, 0xFF}});
    m = Message(NET_MSG_SEND_UNRELIABLE, 0, 0, 300, 2);
    m.unreliable = {0x0102};
    cases.push_back({"unreliable", m, {7, 0, 0, 0x01, 0x2C, 0, 0, 0, 2, 0, 0, 1, 2}});
    m = Message(NET_MSG_SEND_UNSEQUENCED, 0, 2, 14, 0);
    m.unsequenced = {1};
    cases.push_back({"unsequenced", m, {8, 0, 2, 0, 14, 0, 0, 0, 0, 0, 0, 0, 1}});
    // 566 is the fixed part of 29 plus 537 bytes of payload.
    m = Message(NET_MSG_SEND_FRAGMENT, 2, 1, 566, 12);
    m.fragment = {3, 1, 1500, 537, 11};
    cases.push_back({"fragment", m,
                     {9, 2, 1, 0x02, 0x36, 0, 0, 0, 12, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0x05, 0xDC,
                      0, 0, 0x02, 0x19, 0, 0, 0, 11}});
    m = Message(NET_MSG_BANDWIDTH_LIMIT, 0xFF, 1, 17, 4);
    m.bandwidthLimit = {0x11223344, 0};
    cases.push_back({"bandwidth limit", m, {10, 0xFF, 1, 0, 17, 0, 0, 0, 4, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0}});
    m = Message(NET_MSG_THROTTLE_CONFIGURE, 0xFF, 1, 21, 5);
    m.throttleConfigure = {5000, 2, 0x00FF0000};
    cases.push_back({"throttle configure", m,
                     {11, 0xFF, 1, 0, 21, 0, 0, 0, 5, 0, 0, 0x13, 0x88, 0, 0, 0, 2, 0, 0xFF, 0, 0}});
    return cases;
}

TEST(NetWireFormat, EveryKindIsWrittenAndReadByteForByte)
{
    // Fixed size written and smallest length accepted, by kind 0..12.
    const int fixedSizes[] = {0, 17, 40, 40, 13, 9, 9, 13, 13, 29, 17, 21, 0};
    // Kinds 6 to 9 carry a payload and need at least one byte of it, so their minimum is one above
    // the fixed size. Kinds 0 and 12 are not messages and give 0 in both tables.
    const int minimumLengths[] = {0, 17, 40, 40, 13, 9, 10, 14, 14, 30, 17, 21, 0};
    for (uint8_t kind = 0; kind <= 12; ++kind) {
        EXPECT_EQ(NetMessageFixedSize(kind), fixedSizes[kind]) << int(kind);
        EXPECT_EQ(NetMessageMinimumLength(kind), minimumLengths[kind]) << int(kind);
    }
    for (const GoldenCase& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        uint8_t out[64];
        // A fill value that shows, further down, whether the writer went past its own bytes.
        std::memset(out, 0xCC, sizeof out);
        const int written = NetWriteMessage(c.message, out);
        ASSERT_EQ(written, NetMessageFixedSize(c.message.header.kind));
        EXPECT_EQ(Bytes(out, out + written), c.bytes);
        EXPECT_EQ(out[written], 0xCC);

        Bytes received = c.bytes;
        // Adds the one payload byte that the payload kinds need to be accepted; other cases keep
        // their size.
        received.resize(std::max<size_t>(received.size(), NetMessageMinimumLength(c.message.header.kind)));
        NetMessage read;
        ASSERT_TRUE(NetReadMessage(received.data(), received.size(), read));
        uint8_t again[64];
        // Writing what was read checks every field at once, without comparing them by name.
        NetWriteMessage(read, again);
        EXPECT_EQ(Bytes(again, again + written), c.bytes);
        // One byte short of the smallest accepted length is refused.
        EXPECT_FALSE(NetReadMessage(received.data(), NetMessageMinimumLength(c.message.header.kind) - 1, read));
    }
    uint8_t out[64] = {};
    EXPECT_EQ(NetWriteMessage(Message(NET_MSG_NONE, 0, 0, 9, 0), out), 0);
    EXPECT_EQ(NetWriteMessage(Message(12, 0, 0, 9, 0), out), 0);
    // Long enough for a header, so it is the kind that gets it refused.
    const uint8_t unknown[] = {12, 0, 0, 0, 9, 0, 0, 0, 0};
    NetMessage read;
    EXPECT_FALSE(NetReadMessage(unknown, sizeof unknown, read));
}

TEST(NetWireFormat, DatagramHeaderIsFourteenBigEndianBytes)
{
    NetDatagramHeader header;
    // The fields fill 2 + 1 + 4 + 1 + 2 + 4 = 14 bytes. The two session bytes are copied in index
    // order, while the numbers go high byte first.
    header.peerId = 0x0102;
    header.flags = NET_DATAGRAM_HUFFMAN;
    header.sentTime = 0xA0B0C0D0;
    header.messageCount = 32;
    header.session[0] = 0x34;
    header.session[1] = 0x12;
    header.token = 0xE1E2E3E4;
    uint8_t out[14];
    NetWriteDatagramHeader(header, out);
    EXPECT_EQ(Bytes(out, out + 14), (Bytes{1, 2, 2, 0xA0, 0xB0, 0xC0, 0xD0, 32, 0x34, 0x12, 0xE1, 0xE2, 0xE3, 0xE4}));

    NetDatagramHeader read;
    ASSERT_TRUE(NetReadDatagramHeader(out, 14, read));
    EXPECT_EQ(read.peerId, 0x0102);
    EXPECT_EQ(read.flags, NET_DATAGRAM_HUFFMAN);
    EXPECT_EQ(read.sentTime, 0xA0B0C0D0u);
    EXPECT_EQ(read.messageCount, 32);
    EXPECT_EQ(read.session[0], 0x34);
    EXPECT_EQ(read.session[1], 0x12);
    EXPECT_EQ(read.token, 0xE1E2E3E4u);
    NetDatagramHeader untouched;
    // One byte short. The output must keep its default, so a caller never sees half a header.
    EXPECT_FALSE(NetReadDatagramHeader(out, 13, untouched));
    EXPECT_EQ(untouched.peerId, kNetPeerIdNone);
}

struct RecordingVisitor : INetMessageVisitor {
    // Records what the walk hands over and checks that the header matches the bytes it came from.
    bool OnMessage(const NetMessageHeader& header, const uint8_t* message, size_t length) override
    {
        kinds.push_back(header.kind);
        lengths.push_back(length);
        EXPECT_EQ(header.length, length);
        EXPECT_EQ(message[0], header.kind);
        // False ends the walk. The count is at least 1 by now, so a stopAfter of 0 never stops it.
        return kinds.size() != stopAfter;
    }
    std::vector<int> kinds;
    std::vector<size_t> lengths;
    size_t stopAfter = 0;
};

// A message of the kind with the given length field, padded with zeros to the given size.
Bytes Raw(uint8_t kind, uint16_t lengthField, size_t size)
{
    // The length field and the real size are separate, so a message can claim more or less than it
    // has. The size must be at least 1 for the kind.
    Bytes bytes(size, 0);
    bytes[0] = kind;
    // A piece too short for the length field holds just the kind.
    if (size >= 5) {
        bytes[3] = static_cast<uint8_t>(lengthField >> 8);
        bytes[4] = static_cast<uint8_t>(lengthField);
    }
    return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(NetWireFormat, WalkStaysInsideTheCountTheBytesAndThirtyTwoMessages)
{
    const Bytes ping = Raw(NET_MSG_PING, 9, 9);
    const Bytes reliable = Raw(NET_MSG_SEND_RELIABLE, 12, 12);
    // A length of 0 would keep the walk on the same message for good, so it ends there. In the
    // case of the length past the end, the second message claims 30 bytes with 20 left. Unknown
    // kinds are stepped over by their length but still use up the count, which is why the ping
    // after kind 200 is not reached when the count is 1.
    const struct {
        const char* name;
        Bytes area;
        int count;
        std::vector<int> kinds;
    } cases[] = {
        {"two messages", Join({ping, reliable}), 2, {5, 6}},
        {"count says three, two present", Join({ping, reliable}), 3, {5, 6}},
        {"count says one", Join({ping, reliable}), 1, {5}},
        {"length 0 ends the walk", Join({ping, Raw(NET_MSG_PING, 0, 9), reliable}), 3, {5}},
        {"length past the end", Join({ping, Raw(NET_MSG_SEND_RELIABLE, 30, 20)}), 2, {5}},
        {"fewer than 9 bytes left", Join({ping, Bytes(8, 6)}), 2, {5}},
        {"kind 0 skipped by its length", Join({Raw(0, 11, 11), ping}), 2, {5}},
        {"kind 12 skipped", Join({Raw(12, 9, 9), ping}), 2, {5}},
        {"kind 255 skipped", Join({Raw(255, 20, 20), reliable}), 2, {6}},
        {"skipped kinds count", Join({Raw(200, 9, 9), ping}), 1, {}},
        // A length shorter than a header still moves on; the handler refuses the message.
        {"short reliable handed on", Join({Raw(NET_MSG_SEND_RELIABLE, 9, 9), ping}), 2, {6, 5}},
        {"empty", {}, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingVisitor visitor;
        // The return value counts the messages handed on, not those skipped.
        EXPECT_EQ(NetWalkMessages(c.area.data(), c.area.size(), c.count, visitor), static_cast<int>(c.kinds.size()));
        EXPECT_EQ(visitor.kinds, c.kinds);
    }

    Bytes forty;
    for (int i = 0; i < 40; ++i)
        forty.insert(forty.end(), ping.begin(), ping.end());
    RecordingVisitor all;
    // Both the count of 255 and the bytes allow more, so the fixed limit ends this walk.
    EXPECT_EQ(NetWalkMessages(forty.data(), forty.size(), 255, all), kNetMaxMessagesPerDatagram);

    RecordingVisitor stopping;
    stopping.stopAfter = 2;
    // The message at which the visitor stops is included in the result.
    EXPECT_EQ(NetWalkMessages(forty.data(), forty.size(), 40, stopping), 2);
}

TEST(NetWireFormat, ShortMessagesAreHandedOnButNotRead)
{
    // A reliable message without payload: walked (so it can be acknowledged), refused on reading.
    const Bytes empty = Raw(NET_MSG_SEND_RELIABLE, 9, 9);
    RecordingVisitor visitor;
    ASSERT_EQ(NetWalkMessages(empty.data(), empty.size(), 1, visitor), 1);
    NetMessage message;
    EXPECT_FALSE(NetReadMessage(empty.data(), visitor.lengths[0], message));
    // One payload byte makes it ten, the smallest reliable message that can be read.
    const Bytes one = Raw(NET_MSG_SEND_RELIABLE, 10, 10);
    EXPECT_TRUE(NetReadMessage(one.data(), one.size(), message));
}

}  // namespace

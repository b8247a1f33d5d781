/*
 * Drives one peer of a host directly, without a socket exchange, and looks at the queues it fills.
 * On the sending side, payloads become numbered commands, split into fragments when they are too
 * long for one message. On the receiving side, messages are queued by hand in awkward orders and
 * then drained, which shows what is delivered, held back or refused. The last tests cover when
 * sending is allowed, what a disconnect leaves queued and how the throttle reacts to round trips.
 * The tests set sequence numbers and state in the peer themselves, so each begins from a known
 * point.
 */
#include "NetHostFixture.h"

#include <string>

namespace {

using namespace nettest;
using tkx::NetMessage;
using tkx::NetPayload;
using tkx::NetPeer;

class NetPeerTest : public NetLayerTest {
protected:
    // The base class is set up first because the host is made with its help. A failed assertion
    // here keeps the test body from running with a null host.
    void SetUp() override
    {
        NetLayerTest::SetUp();
        host = UnboundHost(2);
        ASSERT_NE(host, nullptr);
        peer = &ConnectByHand(*host, 0, Loopback(9));
    }
    // A received reliable payload message, queued as the host's handler does.
    tkx::NetIncomingCommand* Receive(uint32_t number, const std::string& text)
    {
        // Returns null when the peer refuses the message, which is how the tests tell a duplicate
        // or an out-of-window number from one that was queued.
        return peer->QueueIncomingCommand(Reliable(0, number),
                                          NetPayload::Create(text.data(), text.size(), tkx::NET_PAYLOAD_RELIABLE), 0);
    }
    // Drains what is deliverable now and joins the texts, so a second call shows only what became
    // ready since. A delivered payload carries one reference, which passes to the caller and is
    // released here.
    std::string Delivered()
    {
        std::string all;
        while (NetPayload* payload = peer->Receive(0)) {
            all += Text(payload) + ";";
            EXPECT_EQ(payload->GetReferenceCount(), 1);
            payload->Release();
        }
        return all;
    }

    tkx::NetHost* host = nullptr;
    NetPeer* peer = nullptr;
};

TEST_F(NetPeerTest, PayloadsLongerThanOneMessageBecomeNumberedFragments)
{
    // What one fragment carries at the default MTU: 1,400 bytes less the datagram's header and
    // the fragment message's fixed part.
    constexpr int kFragment = 1400 - 14 - 29;
    // The counter holds the last number used, so the next reliable message gets 41.
    peer->channels[0].outgoingReliableSequence = 40;
    // 1,357 bytes is the longest payload that still goes out as one plain message; one byte more
    // starts fragmenting.
    ASSERT_TRUE(SendBytes(*peer, 0, std::string(kFragment, 'a'), tkx::NET_PAYLOAD_RELIABLE));
    ASSERT_EQ(peer->outgoingReliableCommands.size(), 1u);
    EXPECT_EQ(peer->outgoingReliableCommands[0]->message.header.kind, tkx::NET_MSG_SEND_RELIABLE);
    EXPECT_EQ(peer->outgoingReliableCommands[0]->reliableSequence, 41u);

    // Created without the reliable flag, yet 1,358 bytes need two fragments, and Send marks such a
    // payload reliable.
    tkx::NetPayload* payload = NetPayload::Create(std::string(kFragment + 1, 'b').data(), kFragment + 1, 0);
    ASSERT_TRUE(peer->Send(0, payload));
    payload->AddRef();
    // One reference is the test's own, so the two queued fragments together account for just one
    // more.
    EXPECT_EQ(payload->GetReferenceCount(), 2);
    EXPECT_EQ(payload->GetFlags(), tkx::NET_PAYLOAD_RELIABLE);
    ASSERT_EQ(peer->outgoingReliableCommands.size(), 3u);
    const tkx::NetOutgoingCommand& first = *peer->outgoingReliableCommands[1];
    const tkx::NetOutgoingCommand& second = *peer->outgoingReliableCommands[2];
    EXPECT_EQ(first.message.header.kind, tkx::NET_MSG_SEND_FRAGMENT);
    // The split is 1,357 bytes at offset 0 and 1 byte at offset 1,357.
    EXPECT_EQ(first.fragmentLength, kFragment);
    EXPECT_EQ(second.fragmentLength, 1);
    EXPECT_EQ(second.fragmentOffset, static_cast<uint32_t>(kFragment));
    EXPECT_EQ(first.reliableSequence, 42u);
    EXPECT_EQ(second.reliableSequence, 43u);
    // Both fragments name the first one's number, so a receiver can find the group and the place
    // in it from either: 43 - 42 = 1 is the second piece.
    EXPECT_EQ(first.message.fragment.startSequence, 42u);
    EXPECT_EQ(second.message.fragment.startSequence, 42u);
    EXPECT_EQ(second.message.fragment.fragmentCount, 2u);
    EXPECT_EQ(second.message.fragment.totalLength, static_cast<uint32_t>(kFragment + 1));

    // A payload no receiver would reassemble is refused whole.
    NetPayload* huge = NetPayload::Create(nullptr, 256 * 1024 + 1, tkx::NET_PAYLOAD_RELIABLE);
    // The size is one byte over 256 KiB. A refused payload stays with the caller, which therefore
    // releases it.
    EXPECT_FALSE(peer->Send(0, huge));
    huge->Release();
}

TEST_F(NetPeerTest, ReliablePayloadsAreDeliveredOnceAndInOrder)
{
    // The field holds the last number delivered, so 6 is the next one due and 7 and 8 have to
    // wait.
    peer->channels[0].incomingReliableSequence = 5;
    ASSERT_NE(Receive(7, "7"), nullptr);
    ASSERT_NE(Receive(8, "8"), nullptr);
    EXPECT_EQ(Delivered(), "");
    // A number that is held but not yet delivered counts as a duplicate too.
    EXPECT_EQ(Receive(7, "again"), nullptr);
    ASSERT_NE(Receive(6, "6"), nullptr);
    EXPECT_EQ(Delivered(), "6;7;8;");
    // Older than what was delivered: dropped.
    EXPECT_EQ(Receive(5, "5"), nullptr);
    EXPECT_EQ(Receive(8, "8"), nullptr);
    EXPECT_EQ(Delivered(), "");
    // Refused messages must not stay in the byte count, or repeats alone would use it up.
    EXPECT_EQ(peer->undeliveredBytes, 0u);
}

TEST_F(NetPeerTest, ReliableNumbersAnywhereInTheWindowAreHeldApartAndDeliveredInOrder)
{
    const uint32_t delivered = 100000;
    peer->channels[0].incomingReliableSequence = delivered;
    // Descending, then out to the window's far edge: the ring grows and keeps them apart.
    for (uint32_t ahead = 200; ahead >= 2; --ahead)
        ASSERT_NE(Receive(delivered + ahead, std::to_string(ahead)), nullptr) << ahead;
    // In a ring of 4,096 places indexed by the low bits, 4,096 and 65,536 ahead would share a
    // place, so these also test the growth. 65,536 ahead is still accepted; the next number is
    // not.
    for (const uint32_t ahead : {4096u, 4097u, 40000u, 65536u})
        ASSERT_NE(Receive(delivered + ahead, std::to_string(ahead)), nullptr) << ahead;
    EXPECT_EQ(Receive(delivered + 65536, "again"), nullptr);
    EXPECT_EQ(Receive(delivered + 65537, "past the window"), nullptr);
    EXPECT_EQ(Delivered(), "");

    // The missing number frees the run from 1 to 200. Delivery stops at the gap before 4,096, so
    // the four far ones stay held.
    ASSERT_NE(Receive(delivered + 1, "1"), nullptr);
    std::string expected;
    for (int ahead = 1; ahead <= 200; ++ahead)
        expected += std::to_string(ahead) + ";";
    EXPECT_EQ(Delivered(), expected);
    EXPECT_EQ(peer->channels[0].incomingReliableSequence, delivered + 200);
    EXPECT_EQ(peer->channels[0].incomingReliable.GetCount(), 4u);
    // Dropping the held messages has to give back their bytes as well.
    peer->ResetChannels();
    EXPECT_EQ(peer->undeliveredBytes, 0u);
}

TEST_F(NetPeerTest, UnsequencedAndUnreliablePayloadsDoNotWaitForAReliableGap)
{
    // Reliable 1 is missing, so this one waits and leaves a gap that the other kinds must get
    // past.
    ASSERT_NE(Receive(2, "reliable 2"), nullptr);
    NetMessage unsequenced = Message(tkx::NET_MSG_SEND_UNSEQUENCED, 0, tkx::NET_MSG_FLAG_UNSEQUENCED, 0);
    peer->QueueIncomingCommand(unsequenced, NetPayload::Create("u", 1, tkx::NET_PAYLOAD_UNSEQUENCED), 0);
    EXPECT_EQ(Delivered(), "u;");

    // Unreliable ones in order, never twice, and not when they were sent after an undelivered
    // reliable one.
    auto unreliable = [&](uint32_t reliable, uint32_t number, const char* text) {
        // The header's sequence names the last reliable message sent before this one; the
        // message's own number is in the unreliable part.
        NetMessage message = Message(tkx::NET_MSG_SEND_UNRELIABLE, 0, 0, reliable);
        message.unreliable.unreliableSequence = number;
        return peer->QueueIncomingCommand(message, NetPayload::Create(text, 2, 0), 0) != nullptr;
    };
    EXPECT_TRUE(unreliable(0, 3, "u3"));
    EXPECT_TRUE(unreliable(0, 2, "u2"));
    EXPECT_FALSE(unreliable(0, 3, "u3"));
    // Accepted but held, because reliable 2 has not been delivered yet.
    EXPECT_TRUE(unreliable(2, 4, "u4"));
    EXPECT_EQ(Delivered(), "u2;u3;");
    // Unreliable 3 is already out, so an older number is refused and not delivered late.
    EXPECT_FALSE(unreliable(0, 1, "u1"));
    // Sent after reliable 1, which came with it: delivered right after that one.
    ASSERT_NE(Receive(1, "reliable 1"), nullptr);
    EXPECT_TRUE(unreliable(1, 5, "u5"));
    // u4 is missing from the result: it waited for reliable 2, and by then u5 had overtaken it
    // with a higher number.
    EXPECT_EQ(Delivered(), "reliable 1;u5;reliable 2;");
}

TEST_F(NetPeerTest, SendNeedsAConnectedPeerAndAnExistingChannel)
{
    // Channel 2 does not exist here; channels 0 and 1 are the ones these tests send on.
    EXPECT_FALSE(SendBytes(*peer, 2, "x", 0));
    peer->state = tkx::NET_PEER_CONNECTING;
    EXPECT_FALSE(SendBytes(*peer, 0, "x", tkx::NET_PAYLOAD_RELIABLE));
    // A refused send must leave nothing queued, or it would go out once the connection stands.
    EXPECT_TRUE(peer->outgoingReliableCommands.empty());
    EXPECT_TRUE(peer->outgoingUnreliableCommands.empty());
}

TEST_F(NetPeerTest, DisconnectOfAConnectedPeerQueuesOnlyAnAcknowledgedDisconnect)
{
    // Something goes into each queue first, so that the emptiness below shows what Disconnect
    // threw away.
    ASSERT_TRUE(SendBytes(*peer, 0, "reliable", tkx::NET_PAYLOAD_RELIABLE));
    ASSERT_TRUE(SendBytes(*peer, 1, "unreliable", 0));
    peer->QueueAcknowledgement(Reliable(0, 3).header, 900);
    peer->Disconnect(5);
    EXPECT_EQ(peer->state, tkx::NET_PEER_DISCONNECTING);
    EXPECT_TRUE(peer->acknowledgements.empty());
    EXPECT_TRUE(peer->outgoingUnreliableCommands.empty());
    ASSERT_EQ(peer->outgoingReliableCommands.size(), 1u);
    const NetMessage& message = peer->outgoingReliableCommands[0]->message;
    EXPECT_EQ(message.header.kind, tkx::NET_MSG_DISCONNECT);
    EXPECT_EQ(message.header.flags, tkx::NET_MSG_FLAG_ACKNOWLEDGE);
    // 0xFF lies outside the data channels, so the message does not wait behind a channel's
    // payloads.
    EXPECT_EQ(message.header.channel, 0xFF);
    EXPECT_EQ(message.disconnect.data, 5u);
    // Asking again changes nothing.
    peer->Disconnect(6);
    EXPECT_EQ(peer->outgoingReliableCommands.size(), 1u);
}

TEST_F(NetPeerTest, ThrottleFollowsTheRoundTripAndSaturates)
{
    peer->lastRoundTripTime = 100;
    peer->lastRoundTripTimeVariance = 10;
    peer->packetThrottle = 10;
    // A round trip below the reference of 100 raises the throttle by 2. 130 lies far enough above
    // it to lower it by 2, while 115, more than one variance of 10 above, still changes nothing.
    EXPECT_EQ(peer->Throttle(90), 1);
    EXPECT_EQ(peer->packetThrottle, 12u);
    EXPECT_EQ(peer->Throttle(130), -1);
    EXPECT_EQ(peer->packetThrottle, 10u);
    EXPECT_EQ(peer->Throttle(115), 0);
    // Values from a remote near 2^32 neither wrap the throttle nor lift it past its limit.
    peer->packetThrottleAcceleration = 0xFFFFFFFF;
    peer->packetThrottleDeceleration = 0xFFFFFFFE;
    // In 32 bits, 10 + 0xFFFFFFFF would wrap to 9; the limit of 32 has to win.
    EXPECT_EQ(peer->Throttle(50), 1);
    EXPECT_EQ(peer->packetThrottle, 32u);
    peer->lastRoundTripTimeVariance = 0x7FFFFFFF;
    peer->lastRoundTripTime = 0xFFFFFFF0;
    // Adding even one variance to the reference wraps in 32 bits to 0x7FFFFFEF, which would make
    // this round trip look far too slow.
    EXPECT_EQ(peer->Throttle(0xFFFFFFFF), 0);
    peer->lastRoundTripTimeVariance = 1;
    // Now the round trip is 15 above the reference with a variance of 1. Subtracting 0xFFFFFFFE
    // from 32 would wrap to 34, so the throttle has to stop at 0.
    EXPECT_EQ(peer->Throttle(0xFFFFFFFF), -1);
    EXPECT_EQ(peer->packetThrottle, 0u);
}

}  // namespace

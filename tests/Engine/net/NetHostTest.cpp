/*
 * Drives NetHost through handshakes, delivery, acknowledgement, resending, compression choice and
 * giving peers up, on a clock, g_now, that the tests set by hand. Some tests join two real hosts
 * over loopback and pass control between them with Exchange. Others set up one peer with
 * ConnectByHand, aim it at a sink host that is not serviced, and drain the sink's socket to see
 * exactly which datagrams left and when. Resend times can therefore be checked to the millisecond,
 * provided g_now is set before the Service call that should notice it.
 */
#include "NetHostFixture.h"

#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetLimits.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using namespace nettest;
using tkx::NetEvent;
using tkx::NetEventList;
using tkx::NetHost;
using tkx::NetPeer;

// Lists the message kinds in the order they sit in the datagram, so a comparison checks order as
// well as content.
std::vector<uint8_t> Kinds(const SentDatagram& datagram)
{
    std::vector<uint8_t> kinds;
    for (const tkx::NetMessage& message : datagram.messages)
        kinds.push_back(message.header.kind);
    return kinds;
}

// Keeps one event log per side for the length of a test. The logs accumulate over successive
// Exchange calls, so a count taken late in a test also covers what happened early on.
class NetHostTest : public NetLayerTest {
protected:
    // Services both hosts on the test clock until neither has anything more to say, collecting
    // their events.
    void Exchange(NetHost& a, NetHost& b, int rounds = 8)
    {
        // The clock stands still in here, so several rounds only give each host more turns to
        // answer the other. Tests that need time to pass advance g_now themselves and ask for one
        // round per step.
        for (int i = 0; i < rounds; ++i) {
            for (auto [host, log] : {std::pair{&a, &eventsA}, std::pair{&b, &eventsB}}) {
                NetEventList events;
                // The whole list is copied after every successful call, which relies on Service
                // refilling it rather than appending. The loop ends when a call reports nothing
                // more to dispatch.
                while (host->Service(events, 0) > 0)
                    log->insert(log->end(), events.begin(), events.end());
            }
        }
    }
    int Count(const NetEventList& events, uint32_t type) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const NetEvent& e) { return e.type == type; }));
    }
    // Logged receive events still hold their payloads when a test ends, so they are released here,
    // ahead of the base fixture's own teardown.
    void TearDown() override
    {
        ReleasePayloads(eventsA);
        ReleasePayloads(eventsB);
        NetLayerTest::TearDown();
    }

    // Belongs to whichever host is passed first to Exchange, and eventsB to the second. Swapping
    // the arguments halfway through a test would mix the two sides' events.
    NetEventList eventsA;
    NetEventList eventsB;
};

TEST_F(NetHostTest, HandshakeConnectsBothSidesOnceAndPayloadsArriveIntact)
{
    test::CVarOverride compression(CVAR(net_lowLevelCompression), "true");
    NetHost* server = Bound(2);
    NetHost* client = UnboundHost(1);
    ASSERT_NE(server, nullptr);
    // The tables are mirrored: what the server takes as its first argument the client takes as its
    // second, because one side's outgoing direction is the other's incoming one.
    ASSERT_TRUE(server->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts));
    ASSERT_TRUE(client->SetHuffmanTables(tkx::kNetServerToClientCounts, tkx::kNetClientToServerCounts));
    NetPeer* toServer = client->Connect(server->GetAddress(), 2);
    ASSERT_NE(toServer, nullptr);
    EXPECT_EQ(toServer->state, tkx::NET_PEER_CONNECTING);
    Exchange(*client, *server);
    EXPECT_EQ(Count(eventsA, tkx::NET_EVENT_CONNECT), 1);
    EXPECT_EQ(Count(eventsB, tkx::NET_EVENT_CONNECT), 1);
    ASSERT_EQ(toServer->state, tkx::NET_PEER_CONNECTED);
    EXPECT_EQ(server->GetPeer(0)->state, tkx::NET_PEER_CONNECTED);
    // Tables can no longer be replaced once a peer is connected; the call that succeeded before
    // the handshake is now refused.
    EXPECT_FALSE(server->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts));
    // Each side drew the token the other's datagrams carry.
    const NetPeer& toClient = *server->GetPeer(0);
    EXPECT_NE(toServer->incomingToken, 0u);
    EXPECT_NE(toClient.incomingToken, 0u);
    EXPECT_EQ(toServer->outgoingToken, toClient.incomingToken);
    EXPECT_EQ(toClient.outgoingToken, toServer->incomingToken);

    std::vector<std::string> sent;
    for (int i = 0; i < 20; ++i) {
        // Sizes grow from 1 byte to 1 + 19 * 811 = 15,410 bytes, and the fill letter differs per
        // message. The first byte is then overwritten with the index, so a swapped or damaged
        // message cannot compare equal to another.
        std::string bytes(static_cast<size_t>(1 + i * 811), static_cast<char>('a' + i));
        bytes[0] = static_cast<char>(i);
        sent.push_back(bytes);
        ASSERT_TRUE(SendBytes(*toServer, static_cast<uint8_t>(i % 2), bytes, tkx::NET_PAYLOAD_RELIABLE));
    }
    // Gives the transfer 400 ms of test time in 10 ms steps, so that acknowledgements and any
    // resends can take their turn.
    for (int i = 0; i < 40; ++i) {
        g_now += 10;
        Exchange(*client, *server, 1);
    }
    // Delivery order is compared within each channel only. Even indexes went out on channel 0 and
    // odd ones on channel 1, and how the two interleave is left open.
    std::map<int, std::vector<std::string>> byChannel;
    for (const NetEvent& event : eventsB) {
        if (event.type == tkx::NET_EVENT_RECEIVE)
            byChannel[event.channel].push_back(Text(event.payload));
    }
    std::map<int, std::vector<std::string>> expected;
    for (size_t i = 0; i < sent.size(); ++i)
        expected[static_cast<int>(i % 2)].push_back(sent[i]);
    EXPECT_EQ(byChannel, expected);
    // Intact payloads alone would also pass with compression idle; this shows that compressed
    // bytes really reached the server.
    EXPECT_GT(server->GetCompressionStatistics().compressedBytesReceived, 0u);

    // A graceful disconnect's data reaches the other side; the one that asked hears 0.
    toServer->Disconnect(5);
    Exchange(*client, *server);
    const auto disconnect = std::find_if(eventsB.begin(), eventsB.end(),
                                         [](const NetEvent& e) { return e.type == tkx::NET_EVENT_DISCONNECT; });
    ASSERT_NE(disconnect, eventsB.end());
    EXPECT_EQ(disconnect->data, 5u);
    EXPECT_EQ(Count(eventsA, tkx::NET_EVENT_DISCONNECT), 1);
    EXPECT_EQ(toServer->state, tkx::NET_PEER_DISCONNECTED);
    EXPECT_EQ(server->GetPeer(0)->state, tkx::NET_PEER_DISCONNECTED);
}

TEST_F(NetHostTest, AFullHostNeverAnswersAndABusyOneSlotHostConnectsNoMore)
{
    NetHost* server = Bound(1);
    NetHost* first = UnboundHost(1);
    NetHost* second = UnboundHost(1);
    ASSERT_NE(server, nullptr);
    ASSERT_NE(first->Connect(server->GetAddress(), 1), nullptr);
    // The client has a single peer slot and the first attempt already holds it, even though that
    // attempt is not yet connected.
    EXPECT_EQ(first->Connect(server->GetAddress(), 1), nullptr);
    Exchange(*first, *server);
    ASSERT_EQ(first->GetPeer(0)->state, tkx::NET_PEER_CONNECTED);
    NetPeer* refused = second->Connect(server->GetAddress(), 1);
    Exchange(*second, *server);
    // The refused client learns nothing: it stays in the connecting state, with no receive time
    // recorded and no peer id assigned. From its side a full host looks the same as an absent one.
    EXPECT_EQ(refused->state, tkx::NET_PEER_CONNECTING);
    EXPECT_EQ(refused->lastReceiveTime, 0u);
    EXPECT_TRUE(refused->outgoingPeerId == tkx::kNetPeerIdNone);
}

TEST_F(NetHostTest, ServiceWithNothingToDoSendsAcknowledgementsAndPingsAfterSilence)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
    // Silence is counted from this time. At 1499 it has lasted 499 ms and nothing is sent; at 1500
    // it reaches 500 ms and a ping is due.
    peer.lastReceiveTime = 1000;
    NetEventList events;
    g_now = 1499;
    EXPECT_EQ(host->Service(events, 0), 0);
    EXPECT_TRUE(Drain(*sink->GetSocket()).empty());
    // An acknowledgement echoes the sent time and the sequence of the message it answers, here
    // 1234 and 7. It waits in the peer until the next Service call, where it shares a datagram
    // with the ping and comes before it.
    peer.QueueAcknowledgement(Reliable(1, 7).header, 1234);
    g_now = 1500;
    // Returns 0 although a datagram goes out: the result speaks of events for the caller, not of
    // traffic sent.
    EXPECT_EQ(host->Service(events, 0), 0);
    const std::vector<SentDatagram> sent = Drain(*sink->GetSocket());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Kinds(sent[0]), (std::vector<uint8_t>{tkx::NET_MSG_ACKNOWLEDGE, tkx::NET_MSG_PING}));
    EXPECT_EQ(sent[0].messages[0].acknowledge.receivedSentTime, 1234u);
    EXPECT_EQ(sent[0].messages[0].acknowledge.receivedReliableSequence, 7u);
    EXPECT_EQ(sent[0].messages[0].header.channel, 1);
    EXPECT_EQ(sent[0].header.sentTime, 1500u);
    EXPECT_EQ(sent[0].header.session[0], kSession[0]);
}

TEST_F(NetHostTest, ThirtyThreeReliableMessagesGoOutAsThirtyTwoAndOneInOneCall)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
    // Counts as having just heard from the remote, so no ping joins the messages and upsets the
    // counts below.
    peer.lastReceiveTime = g_now;
    for (int i = 0; i < 33; ++i)
        ASSERT_TRUE(SendBytes(peer, 0, "m" + std::to_string(i), tkx::NET_PAYLOAD_RELIABLE));
    NetEventList events;
    EXPECT_EQ(host->Service(events, 0), 0);
    const std::vector<SentDatagram> sent = Drain(*sink->GetSocket());
    // One datagram takes at most 32 messages here, and the same Service call goes on to a second
    // one for the remainder. Sequences start at 1, so the last of the 33 carries 33.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header.messageCount, 32);
    EXPECT_EQ(sent[1].header.messageCount, 1);
    EXPECT_EQ(sent[1].messages[0].header.reliableSequence, 33u);
    // Sent reliable messages stay with the peer until they are acknowledged, and the sink
    // acknowledges none.
    EXPECT_EQ(peer.sentReliableCommands.size(), 33u);
}

TEST_F(NetHostTest, ReceiveEventsComePeerByPeerInRoundRobinOrder)
{
    NetHost* host = UnboundHost(2);
    NetPeer& a = ConnectByHand(*host, 0, Loopback(9));
    NetPeer& b = ConnectByHand(*host, 1, Loopback(10));
    // Places a message straight into a peer's incoming queue, skipping the socket. It takes the
    // sequence right after the last one received on that channel, so the message is next in order
    // and can be delivered at once.
    auto queue = [](NetPeer& peer, uint8_t channel, const char* text) {
        peer.QueueIncomingCommand(Reliable(channel, peer.channels[channel].incomingReliableSequence + 1),
                                  tkx::NetPayload::Create(text, 2, tkx::NET_PAYLOAD_RELIABLE), 0);
    };
    NetEventList events;
    std::string order;
    for (int round = 0; round < 2; ++round) {
        queue(a, 0, "a0");
        queue(a, 1, "a1");
        queue(b, 0, "b0");
        // The result is 1 although the call hands over three events, so the list's size, not the
        // return value, tells how many there are.
        ASSERT_EQ(host->Service(events, 0), 1);
        for (const NetEvent& event : events)
            order += Text(event.payload) + ";";
        ReleasePayloads(events);
    }
    // The first round starts after slot 0, the last dispatched; a's events leave it there again.
    EXPECT_EQ(order, "b0;a0;a1;b0;a0;a1;");
}

TEST_F(NetHostTest, TheSmallerCompressedAreaIsChosenAndOnlyWhenItHelps)
{
    // The three sizes are in bytes: the area after dictionary coding, after Huffman coding, and
    // uncompressed. When built is false there is no usable Huffman result and its size must be
    // ignored.
    struct Case {
        uint32_t dictionary, huffman, message;
        bool built;
        uint8_t flags;
    };
    // A tie at 60 goes to LZSS, while 61 against 60 goes to Huffman. A Huffman size of 10 or 0
    // loses when it was not built. A result of 100 for a 100-byte message saves nothing, so no
    // flag is set; 99 is enough.
    const Case cases[] = {
        {60, 60, 100, true, tkx::NET_DATAGRAM_LZSS},   {61, 60, 100, true, tkx::NET_DATAGRAM_HUFFMAN},
        {60, 10, 100, false, tkx::NET_DATAGRAM_LZSS},  {100, 100, 100, true, 0},
        {120, 99, 100, true, tkx::NET_DATAGRAM_HUFFMAN}, {100, 0, 100, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tkx::NetChooseCompression(c.dictionary, c.huffman, c.message, c.built), c.flags)
            << c.dictionary << "/" << c.huffman << " of " << c.message;
}

TEST_F(NetHostTest, AnUnansweredReliableMessageIsResentFirstWithADoubledTimeout)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
    peer.lastReceiveTime = g_now;
    NetEventList events;
    ASSERT_TRUE(SendBytes(peer, 0, "first", tkx::NET_PAYLOAD_RELIABLE));
    host->Service(events, 0);
    g_now = 1200;
    ASSERT_TRUE(SendBytes(peer, 0, "second", tkx::NET_PAYLOAD_RELIABLE));
    host->Service(events, 0);
    // Discards the first sends of both messages, so that the next drain holds only what the call
    // at 1500 produced.
    Drain(*sink->GetSocket());
    // By now "first" has used up its 500 ms time-out, while "second", sent at 1200, has waited
    // only 300 ms. The one datagram therefore holds sequence 1 again and the new sequence 3, with
    // the resend in front.
    g_now = 1500;
    ASSERT_TRUE(SendBytes(peer, 0, "third", tkx::NET_PAYLOAD_RELIABLE));
    host->Service(events, 0);
    const std::vector<SentDatagram> sent = Drain(*sink->GetSocket());
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].messages.size(), 2u);
    EXPECT_EQ(sent[0].messages[0].header.reliableSequence, 1u);
    EXPECT_EQ(sent[0].messages[1].header.reliableSequence, 3u);
    const auto first = std::find_if(peer.sentReliableCommands.begin(), peer.sentReliableCommands.end(),
                                    [](const tkx::NetOutgoingCommand* c) { return c->reliableSequence == 1; });
    ASSERT_NE(first, peer.sentReliableCommands.end());
    // Doubled from 500 by the resend. The sent time is renewed too, so the longer wait runs from
    // 1500 and not from the first attempt.
    EXPECT_EQ((*first)->roundTripTimeout, 1000u);
    EXPECT_EQ((*first)->sentTime, 1500u);
    EXPECT_EQ(peer.packetsLost, 1u);
}

TEST_F(NetHostTest, AMessageSentAfterADoubledTimeoutIsResentOnItsOwnTimeout)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
    g_now = 0;
    peer.lastReceiveTime = g_now;
    NetEventList events;
    ASSERT_TRUE(SendBytes(peer, 0, "first", tkx::NET_PAYLOAD_RELIABLE));
    host->Service(events, 0);
    g_now = 500;
    // Resends "first" at 500 and doubles its time-out, so it is not due again until 1500.
    host->Service(events, 0);
    g_now = 600;
    ASSERT_TRUE(SendBytes(peer, 0, "second", tkx::NET_PAYLOAD_RELIABLE));
    host->Service(events, 0);
    Drain(*sink->GetSocket());
    // "first" now waits 1,000 ms from 500; "second" only 500 ms from 600.
    g_now = 1100;
    host->Service(events, 0);
    const std::vector<SentDatagram> sent = Drain(*sink->GetSocket());
    ASSERT_EQ(sent.size(), 1u);
    std::vector<uint32_t> resent;
    // Only channel 0 is looked at, as it carries the two test messages. Sequence 2 alone must
    // appear: the long wait on "first" may neither hold "second" back nor be cut short by it.
    for (const tkx::NetMessage& message : sent[0].messages) {
        if (message.header.channel == 0)
            resent.push_back(message.header.reliableSequence);
    }
    EXPECT_EQ(resent, std::vector<uint32_t>{2});
}

TEST_F(NetHostTest, ANeverAnsweredRequestIsResentOnScheduleThenGivenUpSilently)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    g_now = 0;
    NetPeer* peer = host->Connect(sink->GetAddress(), 1);
    ASSERT_NE(peer, nullptr);
    std::vector<uint32_t> sendTimes;
    NetEventList events;
    int eventCount = 0;
    // Zero doubles as the mark for "not given up yet" and keeps the loop running.
    uint32_t givenUpAt = 0;
    for (g_now = 0; g_now <= 32000 && givenUpAt == 0; g_now += 50) {
        // Adds up the events themselves, since the return value only says whether there were some.
        eventCount += host->Service(events, 0) > 0 ? static_cast<int>(events.size()) : 0;
        for (const SentDatagram& datagram : Drain(*sink->GetSocket())) {
            // The request goes out before the remote has assigned an id, so its header carries the
            // none value. Every repeat must look the same and contain nothing but the connect
            // message.
            EXPECT_EQ(datagram.header.peerId, tkx::kNetPeerIdNone);
            EXPECT_EQ(Kinds(datagram), std::vector<uint8_t>{tkx::NET_MSG_CONNECT});
            sendTimes.push_back(datagram.header.sentTime);
        }
        if (peer->state == tkx::NET_PEER_DISCONNECTED)
            givenUpAt = g_now;
    }
    // Repeated at a steady pace, without growing, and given up once the repeat sent at 200 ms
    // went unanswered for 5 s.
    std::vector<uint32_t> expected;
    for (uint32_t at = 0; at <= 5000; at += tkx::kNetConnectRepeat)
        expected.push_back(at);
    EXPECT_EQ(sendTimes, expected);
    EXPECT_EQ(givenUpAt, 5200u);
    // Giving up an attempt that never connected raises no event, so the caller can notice it only
    // from the peer's state.
    EXPECT_EQ(eventCount, 0);
}

// A message's time-out keeps doubling however many others are acknowledged meanwhile; a peer
// is given up once a message lost until its time-out reached 32 times the first value stays
// unanswered 5 s since the last acknowledgement - later when other acknowledgements keep coming.
TEST_F(NetHostTest, AMessageLostAgainAndAgainGivesThePeerUpEvenWhileOthersAreAcknowledged)
{
    // Expected send times of the lost message and the time its peer is dropped, with the remote
    // either wholly silent or still acknowledging another channel.
    struct Case {
        bool othersAcknowledged;
        std::vector<uint32_t> sendTimes;
        uint32_t givenUpAt;
    };
    // Waits double from 50 ms: 50, 100, 200, 400, 800, 1600, 3200. When the 3,200 ms wait ends at
    // 7350, the silent peer has gone 6,350 ms without an answer and is dropped. With other
    // acknowledgements arriving, the 5 s have started afresh, so 7350 brings one more send, and
    // the 6,400 ms wait after it ends at 13750.
    const Case cases[] = {
        {false, {1000, 1050, 1150, 1350, 1750, 2550, 4150}, 7350},
        {true, {1000, 1050, 1150, 1350, 1750, 2550, 4150, 7350}, 13750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.othersAcknowledged ? "others acknowledged" : "silent");
        NetHost* sink = Bound(1);
        NetHost* host = UnboundHost(1);
        NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
        g_now = 1000;
        peer.lastReceiveTime = g_now;
        // A round trip of 50 ms without variance makes the first time-out 50 ms. That equals the
        // clock step of the loop, so each resend falls exactly on a step.
        peer.roundTripTime = 50;
        peer.roundTripTimeVariance = 0;
        ASSERT_TRUE(SendBytes(peer, 0, "lost", tkx::NET_PAYLOAD_RELIABLE));
        std::vector<uint32_t> sendTimes;
        uint32_t givenUpAt = 0;
        int disconnects = 0;
        NetEventList events;
        for (; g_now <= 40000 && givenUpAt == 0; g_now += 50) {
            if (host->Service(events, 0) > 0)
                disconnects += Count(events, tkx::NET_EVENT_DISCONNECT);
            if (peer.state == tkx::NET_PEER_DISCONNECTED) {
                givenUpAt = g_now;
                // Leaves before the steps below, which would otherwise send on a disconnected
                // peer.
                break;
            }
            // Every 100 ms a message goes out on channel 1 and gets a hand-made acknowledgement,
            // while the one on channel 0 is never answered.
            if (c.othersAcknowledged && g_now % 100 == 0) {
                ASSERT_TRUE(SendBytes(peer, 1, "answered", tkx::NET_PAYLOAD_RELIABLE));
                host->Service(events, 0);
                for (const tkx::NetOutgoingCommand* command : peer.sentReliableCommands) {
                    if (command->message.header.channel != 1)
                        continue;
                    tkx::NetMessage acknowledge = Message(tkx::NET_MSG_ACKNOWLEDGE, 1, 0, 0);
                    // Dating the echoed time 50 ms back makes each sample a 50 ms round trip, so
                    // the peer's estimate stays where the test set it.
                    acknowledge.acknowledge = {g_now - 50, command->reliableSequence};
                    const std::vector<uint8_t> bytes = Datagram(0, g_now).Add(acknowledge).Bytes();
                    host->HandleDatagram(bytes.data(), bytes.size(), sink->GetAddress(), events);
                    // Handling the acknowledgement can take the command out of the list being
                    // walked, so the loop must not go on after it.
                    break;
                }
            }
            for (const SentDatagram& datagram : Drain(*sink->GetSocket())) {
                for (const tkx::NetMessage& message : datagram.messages) {
                    // Channel 0, sequence 1 is the lost message; the channel 1 traffic is left out
                    // of the recorded times.
                    if (message.header.channel == 0 && message.header.reliableSequence == 1)
                        sendTimes.push_back(datagram.header.sentTime);
                }
            }
        }
        EXPECT_EQ(sendTimes, c.sendTimes);
        EXPECT_EQ(givenUpAt, c.givenUpAt);
        EXPECT_EQ(disconnects, 1);
    }
}

TEST_F(NetHostTest, ASilentPeerIsGivenUpSoonWhateverRoundTripItsAcknowledgementsShowed)
{
    // Acknowledgements of the connection's first moment after an hour make the round trip out
    // to be an hour; the time-out of a message sent then still stays within its bound.
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
    peer.connectTime = g_now;
    g_now += 3600000;
    peer.lastReceiveTime = g_now;
    host->Flush();
    tkx::NetMessage acknowledge = Message(tkx::NET_MSG_ACKNOWLEDGE, 0xFF, 0, 0);
    // Sequence 0 matches no application message, as those start at 1, so the acknowledgement
    // affects only the timing. Echoing connectTime yields a sample of 3,600,000 ms.
    acknowledge.acknowledge = {peer.connectTime, 0};
    NetEventList events;
    for (int i = 0; i < 20; ++i) {
        const std::vector<uint8_t> bytes = Datagram(0, g_now).Add(acknowledge).Bytes();
        host->HandleDatagram(bytes.data(), bytes.size(), sink->GetAddress(), events);
    }
    // Confirms that the repeated samples really lifted the estimate; otherwise the check of the
    // upper bound below would prove nothing.
    ASSERT_GT(peer.roundTripTime, 3000000u);
    ASSERT_TRUE(SendBytes(peer, 0, "unanswered", tkx::NET_PAYLOAD_RELIABLE));
    host->Service(events, 0);
    ASSERT_EQ(peer.sentReliableCommands.size(), 1u);
    EXPECT_EQ(peer.sentReliableCommands.front()->roundTripTimeout, tkx::kNetMaxRoundTripTimeout);
    const uint32_t silentFrom = g_now;
    int disconnects = 0;
    // The 600,000 ms limit only keeps the loop from running forever if the peer is never dropped.
    // The real requirement is the 40,000 ms checked afterwards.
    while (peer.state == tkx::NET_PEER_CONNECTED && g_now - silentFrom < 600000) {
        g_now += 100;
        if (host->Service(events, 0) > 0)
            disconnects += Count(events, tkx::NET_EVENT_DISCONNECT);
        Drain(*sink->GetSocket());
    }
    EXPECT_EQ(disconnects, 1);
    EXPECT_LE(g_now - silentFrom, 40000u);
}

TEST_F(NetHostTest, APeerThatTakesFarLessThanItIsSentIsGivenUp)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(1);
    NetPeer& peer = ConnectByHand(*host, 0, sink->GetAddress());
    peer.lastReceiveTime = g_now;
    // Queued bytes are what the queues hold, and go with what leaves them.
    const std::string payload(1000, 'q');
    ASSERT_TRUE(SendBytes(peer, 0, payload, tkx::NET_PAYLOAD_RELIABLE));
    // The count is what a command occupies on the heap, as HeapBytesFor reports for a 1,000-byte
    // payload, not the bare payload length.
    EXPECT_EQ(peer.queuedBytes, tkx::NetOutgoingCommand::HeapBytesFor(1000));
    NetEventList events;
    EXPECT_EQ(host->Service(events, 0), 0);
    // Sending alone does not lower the count, because the message then waits among the sent ones.
    // Removing sequence 1 on channel 0, as an acknowledgement would, brings it back to 0.
    EXPECT_EQ(peer.RemoveSentReliableCommand(1, 0), tkx::NET_MSG_SEND_RELIABLE);
    EXPECT_EQ(peer.queuedBytes, 0u);

    // The remote acknowledges nothing: what the application sends piles up to the bound.
    while (peer.queuedBytes <= tkx::kNetMaxQueuedBytes)
        ASSERT_TRUE(SendBytes(peer, 0, payload, tkx::NET_PAYLOAD_RELIABLE));
    ASSERT_EQ(host->Service(events, 0), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_DISCONNECT);
    // The event points at the peer's slot, which stays readable after the drop, with its queues
    // emptied and its state disconnected. The drop is also counted under its own reason.
    EXPECT_EQ(events[0].peer, &peer);
    EXPECT_EQ(events[0].data, 0u);
    EXPECT_EQ(peer.state, tkx::NET_PEER_DISCONNECTED);
    EXPECT_EQ(peer.queuedBytes, 0u);
    EXPECT_EQ(host->GetRefusalStatistics().counts[tkx::NET_DROPPED_QUEUE_FULL], 1u);
}

TEST_F(NetHostTest, AVerifyAnswersTheRequestWhoseAcknowledgementWasLost)
{
    NetHost* server = Bound(1);
    NetHost* client = UnboundHost(1);
    g_now = 0;
    NetPeer* peer = client->Connect(server->GetAddress(), 1);
    ASSERT_NE(peer, nullptr);
    NetEventList events;
    client->Service(events, 0);
    server->Service(events, 0);
    // The server's first answer (acknowledgement and verify) is lost; the server ignores the
    // repeated request without acknowledging it and resends only the verify.
    ASSERT_EQ(Drain(*client->GetSocket()).size(), 1u);
    // Runs far beyond the point where an unanswered request is given up. If the verify did not
    // also settle the request, the client would drop a working connection during this time and a
    // disconnect would be logged.
    for (g_now = 50; g_now <= 40000; g_now += 50)
        Exchange(*client, *server, 1);
    EXPECT_EQ(Count(eventsA, tkx::NET_EVENT_CONNECT), 1);
    EXPECT_EQ(Count(eventsB, tkx::NET_EVENT_CONNECT), 1);
    EXPECT_EQ(Count(eventsA, tkx::NET_EVENT_DISCONNECT), 0);
    EXPECT_EQ(Count(eventsB, tkx::NET_EVENT_DISCONNECT), 0);
    EXPECT_EQ(peer->state, tkx::NET_PEER_CONNECTED);
}

}  // namespace

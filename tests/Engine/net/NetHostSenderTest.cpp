// Who may take a slot and what one peer's failed send may do: requests from senders that cannot
// be answered, requests that never complete, a flood of requests from one address, and a send
// that the system refuses.
#include "NetHostFixture.h"

#include "Engine/net/NetLimits.h"
#include "support/LogCapture.h"

#include <string>

namespace {

using namespace nettest;
using tkx::NetEventList;
using tkx::NetHost;
using tkx::NetMessage;
using tkx::NetPeer;

class NetHostSenderTest : public NetLayerTest {
protected:
    // A connection request as a fresh client sends it, from the address with its own session.
    static std::vector<uint8_t> Request(uint8_t sessionLow)
    {
        const uint8_t session[2] = {sessionLow, 0x77};
        return Datagram(tkx::kNetPeerIdNone, 900, session).Add(ConnectRequest(2)).Bytes();
    }
    // The events the datagram gave.
    static NetEventList Handle(NetHost& host, const std::vector<uint8_t>& bytes, const tkx::NetAddress& from)
    {
        NetEventList events;
        host.HandleDatagram(bytes.data(), bytes.size(), from, events);
        return events;
    }
    // The acknowledgement of the answer that named the slot, from the requester with the session
    // of Request, with a token and a payload after it.
    static std::vector<uint8_t> Completion(uint16_t slot, uint8_t sessionLow, uint32_t token)
    {
        NetMessage acknowledge = Message(tkx::NET_MSG_ACKNOWLEDGE, 0xFF, 0, 0);
        acknowledge.acknowledge = {g_now, 1};
        const uint8_t session[2] = {sessionLow, 0x77};
        return Datagram(slot, 950, session, token).Add(acknowledge).Add(Reliable(0, 1), "first payload").Bytes();
    }
    // The next moment on the test clock, which the host takes as its service time.
    static void Tick(NetHost& host)
    {
        ++g_now;
        host.Flush();
    }
    static NetPeer* SlotOf(const NetHost& host, const tkx::NetAddress& remote)
    {
        for (int i = 0; i < host.GetPeerCount(); ++i) {
            if (host.GetPeer(i)->state != tkx::NET_PEER_DISCONNECTED && host.GetPeer(i)->address == remote)
                return host.GetPeer(i);
        }
        return nullptr;
    }
    static int CountState(const NetHost& host, uint32_t state)
    {
        int count = 0;
        for (int i = 0; i < host.GetPeerCount(); ++i)
            count += host.GetPeer(i)->state == state;
        return count;
    }
};

TEST_F(NetHostSenderTest, ARequestFromASenderThatCannotBeAnsweredTakesNoSlot)
{
    NetHost* server = UnboundHost(2);
    ASSERT_NE(server, nullptr);
    struct Case {
        const char* what;
        tkx::NetAddress from;
    };
    const Case cases[] = {
        {"port 0", Loopback(0)},
        {"host 0.0.0.0", Loopback(5000, "0.0.0.0")},
        {"a host of 0.0.0.0/8", Loopback(5000, "0.1.2.3")},
        {"the broadcast address", Loopback(5000, "255.255.255.255")},
        {"a multicast group", Loopback(5000, "224.0.0.1")},
        {"a reserved host", Loopback(5000, "240.1.2.3")},
    };
    uint8_t session = 1;
    for (const Case& c : cases) {
        Handle(*server, Request(session++), c.from);
        NetPeer& slot = *server->GetPeer(0);
        EXPECT_EQ(slot.state, tkx::NET_PEER_DISCONNECTED) << c.what;
        EXPECT_TRUE(slot.acknowledgements.empty()) << c.what;
        // Nothing may go out to such an address, whatever the host did with it.
        if (!(c.from == Loopback(0)))
            slot.Reset();
    }
    NetEventList events;
    EXPECT_EQ(server->Service(events, 0), 0);
    EXPECT_EQ(server->GetRefusalStatistics().counts[tkx::NET_REFUSED_UNANSWERABLE], std::size(cases));

    Handle(*server, Request(session), Loopback(5000));
    EXPECT_EQ(server->GetPeer(0)->state, tkx::NET_PEER_ACKNOWLEDGING_CONNECT);
    EXPECT_EQ(server->Service(events, 0), 0);
}

TEST_F(NetHostSenderTest, AFailedSendIsLoggedOnceAndLeavesTheOtherPeersAndTheHostRunning)
{
    NetHost* sink = Bound(1);
    NetHost* host = UnboundHost(2);
    ASSERT_NE(sink, nullptr);
    // The system refuses every datagram to port 0.
    NetPeer& lost = ConnectByHand(*host, 0, Loopback(0));
    NetPeer& good = ConnectByHand(*host, 1, sink->GetAddress());
    lost.lastReceiveTime = good.lastReceiveTime = g_now;
    ASSERT_TRUE(SendBytes(lost, 0, "to nowhere", tkx::NET_PAYLOAD_RELIABLE));
    ASSERT_TRUE(SendBytes(good, 0, "to the sink", tkx::NET_PAYLOAD_RELIABLE));
    test::LogCapture log;
    NetEventList events;
    EXPECT_EQ(host->Service(events, 0), 0);
    const std::vector<SentDatagram> sent = Drain(*sink->GetSocket());
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].messages.size(), 1u);
    EXPECT_EQ(sent[0].messages[0].header.kind, tkx::NET_MSG_SEND_RELIABLE);
    EXPECT_EQ(good.RemoveSentReliableCommand(1, 0), tkx::NET_MSG_SEND_RELIABLE);  // as its acknowledgement does

    // The failing peer keeps its state and its message, to be resent or given up by time-out.
    EXPECT_EQ(lost.state, tkx::NET_PEER_CONNECTED);
    EXPECT_EQ(lost.sentReliableCommands.size(), 1u);
    ASSERT_TRUE(SendBytes(lost, 0, "again", tkx::NET_PAYLOAD_RELIABLE));
    g_now += 10;
    EXPECT_EQ(host->Service(events, 0), 0);
    const std::vector<std::string> lines = log.texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("net: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("127.0.0.1:0"), std::string::npos) << lines[0];

    // Given up by the time-out rule like any silent peer, with the disconnect event.
    int disconnects = 0;
    for (int step = 0; step < 400 && lost.state == tkx::NET_PEER_CONNECTED; ++step) {
        g_now += 100;
        good.lastReceiveTime = g_now;
        while (host->Service(events, 0) > 0) {
            for (const tkx::NetEvent& event : events)
                disconnects += event.type == tkx::NET_EVENT_DISCONNECT && event.peer == &lost;
            ReleasePayloads(events);
        }
    }
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(good.state, tkx::NET_PEER_CONNECTED);
}

TEST_F(NetHostSenderTest, RequestsThatNeverCompleteKeepNoNewRequestOut)
{
    NetHost* server = UnboundHost(8);
    ASSERT_NE(server, nullptr);
    // Eight requesters that never answer take every slot.
    for (int i = 0; i < 8; ++i) {
        Handle(*server, Request(static_cast<uint8_t>(i)), Loopback(5000, ("127.0.0." + std::to_string(10 + i)).c_str()));
        Tick(*server);
    }
    EXPECT_EQ(CountState(*server, tkx::NET_PEER_ACKNOWLEDGING_CONNECT), 8);
    // A new request takes the slot of the oldest attempt.
    const tkx::NetAddress newcomer = Loopback(6000, "127.0.0.1");
    Handle(*server, Request(50), newcomer);
    NetPeer* slot = SlotOf(*server, newcomer);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->incomingPeerId, 0);
    EXPECT_EQ(server->GetRefusalStatistics().counts[tkx::NET_DROPPED_ATTEMPT_EVICTED], 1u);
    Tick(*server);

    // An address flooding requests from many ports cycles through its own attempts.
    for (uint16_t port = 5000; port < 5200; ++port) {
        Handle(*server, Request(static_cast<uint8_t>(port)), Loopback(port, "127.0.0.2"));
        Tick(*server);
    }
    int ofFlooder = 0;
    for (int i = 0; i < server->GetPeerCount(); ++i)
        ofFlooder += server->GetPeer(i)->address.host == Loopback(0, "127.0.0.2").host;
    EXPECT_EQ(ofFlooder, static_cast<int>(tkx::kNetMaxConnectingPerAddress));
    ASSERT_EQ(SlotOf(*server, newcomer), slot);

    // The newcomer completes with the token of its answer; without it nothing connects.
    EXPECT_TRUE(Handle(*server, Completion(0, 50, slot->incomingToken + 1), newcomer).empty());
    EXPECT_EQ(slot->state, tkx::NET_PEER_ACKNOWLEDGING_CONNECT);
    const NetEventList events = Handle(*server, Completion(0, 50, slot->incomingToken), newcomer);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_CONNECT);
    EXPECT_EQ(slot->state, tkx::NET_PEER_CONNECTED);
}

TEST_F(NetHostSenderTest, AnEvictedAttemptThatCompletesTakesItsSlotBack)
{
    NetHost* server = UnboundHost(1);
    ASSERT_NE(server, nullptr);
    const tkx::NetAddress first = Loopback(5000, "127.0.0.3");
    const tkx::NetAddress second = Loopback(5000, "127.0.0.4");
    NetPeer& slot = *server->GetPeer(0);
    Handle(*server, Request(1), first);
    const uint32_t firstToken = slot.incomingToken;  // what the first answer told its requester
    Tick(*server);
    Handle(*server, Request(2), second);
    ASSERT_TRUE(slot.address == second);
    const uint32_t secondToken = slot.incomingToken;

    EXPECT_TRUE(Handle(*server, Completion(0, 1, firstToken + 1), first).empty());
    EXPECT_TRUE(slot.address == second);
    const NetEventList events = Handle(*server, Completion(0, 1, firstToken), first);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_CONNECT);
    EXPECT_EQ(slot.state, tkx::NET_PEER_CONNECTED);
    EXPECT_TRUE(slot.address == first);
    EXPECT_EQ(slot.incomingToken, firstToken);
    EXPECT_EQ(slot.outgoingToken, kToken);
    // What came with the completion counts for the connection.
    tkx::NetPayload* payload = slot.Receive(0);
    EXPECT_EQ(Text(payload), "first payload");
    if (payload)
        payload->Release();
    // The second, evicted in turn, finds its slot taken by a connection.
    EXPECT_TRUE(Handle(*server, Completion(0, 2, secondToken), second).empty());
    EXPECT_TRUE(slot.address == first);
    EXPECT_EQ(server->GetRefusalStatistics().counts[tkx::NET_DROPPED_ATTEMPT_EVICTED], 2u);
}

// A requester whose acknowledgements of the answer were all lost while the attempt held its
// slot still gets in with its next datagram, until the completion time.
TEST_F(NetHostSenderTest, AnAttemptNotCompletedInTimeLeavesItsSlotAndCanStillComplete)
{
    NetHost* server = UnboundHost(2);
    ASSERT_NE(server, nullptr);
    server->Flush();
    const tkx::NetAddress requester = Loopback(5000);
    Handle(*server, Request(1), requester);
    NetPeer& slot = *server->GetPeer(0);
    const uint32_t token = slot.incomingToken;
    NetEventList events;
    g_now += tkx::kNetAttemptLifetime - 1;
    EXPECT_EQ(server->Service(events, 0), 0);
    EXPECT_EQ(slot.state, tkx::NET_PEER_ACKNOWLEDGING_CONNECT);
    g_now += 1;
    EXPECT_EQ(server->Service(events, 0), 0);
    EXPECT_EQ(slot.state, tkx::NET_PEER_DISCONNECTED);
    EXPECT_EQ(server->GetRefusalStatistics().counts[tkx::NET_DROPPED_ATTEMPT_EXPIRED], 1u);

    g_now += tkx::kNetAttemptCompletionTime - tkx::kNetAttemptLifetime - 1;
    EXPECT_EQ(server->Service(events, 0), 0);
    events = Handle(*server, Completion(0, 1, token), requester);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_CONNECT);
    EXPECT_EQ(slot.state, tkx::NET_PEER_CONNECTED);
}

TEST_F(NetHostSenderTest, AnAttemptPastItsCompletionTimeDoesNotComplete)
{
    NetHost* server = UnboundHost(2);
    ASSERT_NE(server, nullptr);
    server->Flush();
    const tkx::NetAddress requester = Loopback(5000);
    Handle(*server, Request(1), requester);
    const uint32_t token = server->GetPeer(0)->incomingToken;
    NetEventList events;
    g_now += tkx::kNetAttemptLifetime;
    server->Service(events, 0);
    g_now += tkx::kNetAttemptCompletionTime - tkx::kNetAttemptLifetime;
    server->Service(events, 0);
    EXPECT_TRUE(Handle(*server, Completion(0, 1, token), requester).empty());
    EXPECT_EQ(server->GetPeer(0)->state, tkx::NET_PEER_DISCONNECTED);
}

}  // namespace

namespace {

// Requesters on one machine: the third request gives the first attempt's slot up, but takes a
// free slot of its own, so that the first still completes in its slot after the others did.
TEST_F(NetHostSenderTest, RequestersOfOneAddressEachCompleteInASlotOfTheirOwn)
{
    NetHost* server = UnboundHost(4);
    ASSERT_NE(server, nullptr);
    struct Requester {
        tkx::NetAddress address;
        uint16_t slot = 0;
        uint32_t token = 0;
    };
    Requester requesters[3] = {
        {Loopback(5000, "127.0.0.5")}, {Loopback(5001, "127.0.0.5")}, {Loopback(5002, "127.0.0.5")}};
    for (int i = 0; i < 3; ++i) {
        Handle(*server, Request(static_cast<uint8_t>(i)), requesters[i].address);
        NetPeer* slot = SlotOf(*server, requesters[i].address);
        ASSERT_NE(slot, nullptr) << i;
        requesters[i].slot = slot->incomingPeerId;
        requesters[i].token = slot->incomingToken;
        Tick(*server);
    }
    EXPECT_EQ(server->GetRefusalStatistics().counts[tkx::NET_DROPPED_ATTEMPT_EVICTED], 1u);
    for (int i : {1, 2, 0}) {
        const Requester& requester = requesters[i];
        const NetEventList events =
            Handle(*server, Completion(requester.slot, static_cast<uint8_t>(i), requester.token), requester.address);
        ASSERT_EQ(events.size(), 1u) << i;
        EXPECT_EQ(events[0].type, tkx::NET_EVENT_CONNECT) << i;
        EXPECT_TRUE(events[0].peer->address == requesters[i].address) << i;
    }
    EXPECT_EQ(CountState(*server, tkx::NET_PEER_CONNECTED), 3);
}

// A request repeated after its attempt gave its slot up (its answer may be on the way) is that
// attempt again, with its slot and token, not a new one that would take another requester's.
TEST_F(NetHostSenderTest, ARepeatedRequestOfAnAttemptGivenUpResumesIt)
{
    NetHost* server = UnboundHost(4);
    ASSERT_NE(server, nullptr);
    const tkx::NetAddress first = Loopback(5000, "127.0.0.6");
    Handle(*server, Request(0), first);
    const uint16_t slot = SlotOf(*server, first)->incomingPeerId;
    const uint32_t token = SlotOf(*server, first)->incomingToken;
    Tick(*server);
    for (uint16_t port : {5001, 5002}) {
        Handle(*server, Request(static_cast<uint8_t>(port)), Loopback(port, "127.0.0.6"));
        Tick(*server);
    }
    ASSERT_EQ(SlotOf(*server, first), nullptr);
    const NetPeer* second = SlotOf(*server, Loopback(5001, "127.0.0.6"));
    ASSERT_NE(second, nullptr);

    Handle(*server, Request(0), first);
    const NetPeer* resumed = SlotOf(*server, first);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(resumed->incomingPeerId, slot);
    EXPECT_EQ(resumed->incomingToken, token);
    EXPECT_EQ(SlotOf(*server, Loopback(5001, "127.0.0.6")), second);
    EXPECT_EQ(server->GetRefusalStatistics().counts[tkx::NET_DROPPED_ATTEMPT_EVICTED], 1u);
    Tick(*server);
    const NetEventList events = Handle(*server, Completion(slot, 0, token), first);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_CONNECT);
}

// The answer, or its acknowledgement, was lost: the requester's next repeat, due well before the
// answer's own time-out, has the answer sent again, once per repeat.
TEST_F(NetHostSenderTest, ARepeatedRequestOfAPendingAttemptIsAnsweredAgain)
{
    NetHost* requester = Bound(1);
    NetHost* server = UnboundHost(2);
    ASSERT_NE(requester, nullptr);
    NetEventList events;
    const auto answers = [&] {
        server->Service(events, 0);
        int count = 0;
        for (const SentDatagram& datagram : Drain(*requester->GetSocket()))
            for (const NetMessage& message : datagram.messages)
                count += message.header.kind == tkx::NET_MSG_VERIFY_CONNECT;
        return count;
    };
    Handle(*server, Request(1), requester->GetAddress());
    EXPECT_EQ(answers(), 1);
    g_now += tkx::kNetConnectRepeat;
    EXPECT_EQ(answers(), 0);
    Handle(*server, Request(1), requester->GetAddress());
    Handle(*server, Request(1), requester->GetAddress());
    EXPECT_EQ(answers(), 1);
    EXPECT_EQ(CountState(*server, tkx::NET_PEER_ACKNOWLEDGING_CONNECT), 1);
}

}  // namespace

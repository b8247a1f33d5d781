// Datagrams from a hostile or broken remote, handed straight to a host's datagram handling.
#include "NetHostFixture.h"

#include "Engine/net/BitStream.h"
#include "Engine/net/NetLimits.h"
#include "Engine/net/NetLzssCodec.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

using namespace nettest;
using tkx::NetEventList;
using tkx::NetHost;
using tkx::NetMessage;
using tkx::NetPeer;

// What one fragment carries at the default MTU.
constexpr uint32_t kFragment = 1400 - tkx::kNetFragmentOverhead;

// Gives each test a host with two slots: slot 0 is connected by hand to the remote with channels 0
// and 1, and slot 1 stays free. Datagrams go straight into HandleDatagram, so the host needs no
// bound socket and the tests choose the sender's address themselves.
class NetHostHostileTest : public NetLayerTest {
protected:
    void SetUp() override
    {
        // The base class must run first: it installs the test clock and sets it to 1000, which the
        // peer's receive time below is taken from.
        NetLayerTest::SetUp();
        host = UnboundHost(2);
        ASSERT_NE(host, nullptr);
        remote = Loopback(4000);
        peer = &ConnectByHand(*host, 0, remote);
        peer->lastReceiveTime = g_now;
        host->Flush();  // the service time becomes the test clock's
    }
    // Returns what HandleDatagram returned. Payloads carried by events are released here, so a
    // test that measures memory or counts queued messages is not disturbed by references left in
    // the event list.
    bool Handle(const std::vector<uint8_t>& bytes, const tkx::NetAddress& from)
    {
        NetEventList events;
        const bool added = host->HandleDatagram(bytes.data(), bytes.size(), from, events);
        ReleasePayloads(events);
        return added;
    }
    void Handle(const Datagram& datagram) { Handle(datagram.Bytes(), remote); }
    // Counts what the channel holds and Receive has not yet handed out, reliable and unreliable
    // together. An unfinished fragment run counts as one entry, whatever its number of fragments.
    size_t Queued(uint8_t channel = 0) const
    {
        return peer->channels[channel].incomingReliable.GetCount() + peer->channels[channel].incomingUnreliable.size();
    }

    NetHost* host = nullptr;
    NetPeer* peer = nullptr;
    tkx::NetAddress remote;
};

// Each case departs from an acceptable datagram and must leave the peer untouched: no message, no
// acknowledgement, the same address. The unchanged datagram is handled last and accepted, which
// shows that the refusals came from the changes and that they did not harm the connection.
TEST_F(NetHostHostileTest, DatagramsFailingTheSenderChecksAreIgnoredCountedAndLoggedOnce)
{
    // One session byte differs by one, so a comparison that looked at the first byte alone would
    // let it through.
    const uint8_t otherSession[2] = {kSession[0], static_cast<uint8_t>(kSession[1] + 1)};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        tkx::NetAddress from;
        tkx::NetRefusal reason;
    };
    const Datagram good = Datagram(0, 900).Add(Reliable(0, 1), "payload");
    const std::vector<uint8_t> goodBytes = good.Bytes();
    const Case cases[] = {
        {"another host", good.Bytes(), Loopback(4000, "127.0.0.2"), tkx::NET_REFUSED_WRONG_SENDER},
        {"another port", good.Bytes(), Loopback(4001), tkx::NET_REFUSED_WRONG_SENDER},
        {"another session", Datagram(0, 900, otherSession).Add(Reliable(0, 1), "payload").Bytes(), remote,
         tkx::NET_REFUSED_WRONG_VALUES},
        {"another token", Datagram(0, 900, kSession, kToken + 1).Add(Reliable(0, 1), "payload").Bytes(), remote,
         tkx::NET_REFUSED_WRONG_VALUES},
        {"a peer ID past the slots", Datagram(7, 900).Add(Reliable(0, 1), "payload").Bytes(), remote,
         tkx::NET_REFUSED_UNKNOWN_PEER},
        {"a free slot", Datagram(1, 900).Add(Reliable(0, 1), "payload").Bytes(), remote, tkx::NET_REFUSED_UNKNOWN_PEER},
        {"no connection and no request", Datagram(tkx::kNetPeerIdNone, 900).Add(Reliable(0, 1), "payload").Bytes(),
         remote, tkx::NET_REFUSED_UNKNOWN_PEER},
        {"thirteen bytes", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 13), remote,
         tkx::NET_REFUSED_MALFORMED},
        {"both compression flags", good.Bytes(tkx::NET_DATAGRAM_LZSS | tkx::NET_DATAGRAM_HUFFMAN), remote,
         tkx::NET_REFUSED_MALFORMED},
        {"Huffman without a table", good.Bytes(tkx::NET_DATAGRAM_HUFFMAN), remote, tkx::NET_REFUSED_MALFORMED},
        {"compressed without a connection", Datagram(tkx::kNetPeerIdNone, 900).Add(ConnectRequest(2)).Bytes(tkx::NET_DATAGRAM_LZSS),
         remote, tkx::NET_REFUSED_COMPRESSED_STRANGER},
    };
    test::LogCapture log;
    std::set<std::pair<int, uint32_t>> logged;
    for (const Case& c : cases) {
        // Several cases share a reason, so each is checked against the count just before it and
        // not against a fixed number.
        const uint32_t counted = host->GetRefusalStatistics().counts[c.reason];
        Handle(c.bytes, c.from);
        EXPECT_EQ(Queued(), 0u) << c.what;
        EXPECT_TRUE(peer->acknowledgements.empty()) << c.what;
        EXPECT_TRUE(peer->address == remote) << c.what;
        EXPECT_EQ(host->GetRefusalStatistics().counts[c.reason], counted + 1) << c.what;
        logged.insert({c.reason, c.from.host});
    }
    // One line for each reason and source within the minute, naming both.
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(lines.size(), logged.size());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("wrong sender, from 127.0.0.2:4000"), std::string::npos) << lines[0];
    Handle(good);
    EXPECT_EQ(Queued(), 1u);
    EXPECT_EQ(peer->acknowledgements.size(), 1u);
}

TEST_F(NetHostHostileTest, CompressedDatagramsAreDecodedForTheirConnectionWithinItsBudget)
{
    // A message area whose dictionary coding is much smaller than itself, sent again and again:
    // each copy is decoded (and then dropped as a repeat) while the budget lasts.
    const Datagram plain = Datagram(0, 900).Add(Reliable(0, 1), std::string(3000, 'z'));
    tkx::BitStream in(plain.Area().data(), static_cast<int>(plain.Area().size()), false);
    tkx::BitStream out;
    tkx::NetLzssCodec codec;
    codec.Encode(in, out);
    const std::vector<uint8_t> compressed =
        plain.Bytes(tkx::NET_DATAGRAM_LZSS, {out.GetData(), out.GetData() + out.GetNumberOfBytesUsed()});
    // The budget is reckoned on the coded message area without the datagram header, while the
    // statistics compared below count whole datagrams.
    const uint32_t coded = static_cast<uint32_t>(compressed.size()) - tkx::kNetDatagramHeaderSize;
    // The division rounds down, so this many copies fit in the burst and one more does not. With a
    // burst of 1000 and 300 coded bytes, for example, three copies would fit and the fourth would
    // be refused.
    const uint32_t fit = tkx::kNetDecodeWorkBurst / coded;
    const tkx::NetCompressionStatistics& statistics = host->GetCompressionStatistics();
    // Runs fit + 1 times on purpose, so that exactly the last copy meets an exhausted budget. The
    // clock stands still meanwhile, so nothing is refilled between copies.
    for (uint32_t i = 0; i <= fit; ++i)
        Handle(compressed, remote);
    EXPECT_EQ(Queued(), 1u);
    EXPECT_EQ(host->GetRefusalStatistics().counts[tkx::NET_REFUSED_DECODE_BUDGET], 1u);
    EXPECT_EQ(statistics.compressedBytesReceived, fit * static_cast<uint32_t>(compressed.size()));
    // The budget fills again with time.
    g_now += 1000;
    // Moving the test clock is not enough: the host works with its service time, which Flush
    // brings up to date.
    host->Flush();
    Handle(compressed, remote);
    EXPECT_EQ(statistics.compressedBytesReceived, (fit + 1) * static_cast<uint32_t>(compressed.size()));
}

// Each case breaks a bound of the fragment header, and none may queue a run or charge bytes to the
// peer. The run accepted at the end has the same total of 6000 with a count of 12, one less than
// the 13 refused in the table.
TEST_F(NetHostHostileTest, FragmentFieldsOutsideTheirBoundsAreRefusedBeforeAnyAllocation)
{
    const std::string bytes(600, 'f');
    struct Case {
        const char* what;
        uint32_t count, number, total, offset, start;
        std::string fragment;
    };
    const uint32_t tooBig = tkx::kNetMaxFragmentTotal + 1;
    // The sums matter as much as the single fields. An offset of 5500 plus 600 bytes ends at 6100,
    // past 6000. An offset of 0xFFFFFF00 plus 600 wraps in 32 bits to 344, which would look in
    // range if the end were compared after the addition.
    const Case cases[] = {
        {"total past the limit", 500, 0, tooBig, 0, 1, bytes},
        {"total near 2^32", 2, 0, 0xFFFFFFF0, 0, 1, bytes},
        {"zero count", 0, 0, 6000, 0, 1, bytes},
        {"more fragments than the total allows", 13, 0, 6000, 0, 1, bytes},
        {"count near 2^32", 0xFFFFFFFF, 0, 6000, 0, 1, bytes},
        {"number past the count", 3, 3, 6000, 0, 1, bytes},
        {"offset past the total", 3, 0, 6000, 6000, 1, bytes},
        {"bytes past the total", 3, 2, 6000, 5500, 1, bytes},
        {"offset wrapping round", 3, 1, 6000, 0xFFFFFF00, 1, bytes},
        {"start far ahead", 3, 0, 6000, 0, 70000, bytes},
        {"zero total", 1, 0, 0, 0, 1, bytes},
    };
    const int before = tkx::g_Kernel->GetMemUsed();
    for (const Case& c : cases) {
        Handle(Datagram(0, 900).Add(Fragment(0, c.count, c.number, c.total, c.offset, c.start), c.fragment));
        EXPECT_EQ(Queued(), 0u) << c.what;
        EXPECT_EQ(peer->undeliveredBytes, 0u) << c.what;
    }
    // The acknowledgements they asked for are all that was kept.
    EXPECT_LT(tkx::g_Kernel->GetMemUsed() - before, 4096);
    Handle(Datagram(0, 900).Add(Fragment(0, 12, 0, 6000, 0, 1), bytes));
    EXPECT_EQ(Queued(), 1u);
}

// A run of three fragments is completed from the back, with a repeat and a foreign fragment in
// between. Delivery must wait for fragment 0, and the bytes must be those that came first for each
// fragment.
TEST_F(NetHostHostileTest, FragmentsInReverseOrderAreReassembledOnceAndRepeatsChangeNothing)
{
    std::string whole;
    // The pattern repeats every 256 bytes, and 1000 is not a multiple of 256, so a fragment copied
    // to another fragment's place would change the text.
    for (int i = 0; i < 3000; ++i)
        whole += static_cast<char>(i * 7);
    auto fragment = [&](uint32_t number) {
        return Datagram(0, 900).Add(Fragment(0, 3, number, 3000, number * 1000, 1), whole.substr(number * 1000, 1000));
    };
    Handle(fragment(2));
    Handle(fragment(1));
    // Fragment 1 again, with other bytes. Had it been written over the first copy, the comparison
    // with the whole text would fail.
    Handle(Datagram(0, 900).Add(Fragment(0, 3, 1, 3000, 1000, 1), std::string(1000, 'x')));
    EXPECT_EQ(peer->Receive(0), nullptr);
    // The same start with another shape is not part of this run.
    Handle(Datagram(0, 900).Add(Fragment(0, 4, 0, 4000, 0, 1), std::string(1000, 'y')));
    EXPECT_EQ(peer->Receive(0), nullptr);
    Handle(fragment(0));
    tkx::NetPayload* payload = peer->Receive(0);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(Text(payload), whole);
    payload->Release();
    // A fragment that arrives after its run was delivered must not open a new run.
    Handle(fragment(0));
    EXPECT_EQ(peer->Receive(0), nullptr);
    // A run takes one reliable number per fragment: starting at 1 with three fragments, it moves
    // the channel on to 3.
    EXPECT_EQ(peer->channels[0].incomingReliableSequence, 3u);
}

// Two limits hold back what waits behind a gap: how far a number may lie ahead of the next
// expected one, and how many bytes the peer may hold undelivered. The first is tested on both
// sides of its edge.
TEST_F(NetHostHostileTest, ReliableMessagesFarAheadOrBeyondTheByteCapAreDropped)
{
    Handle(Datagram(0, 900).Add(Reliable(0, tkx::kNetMaxReliableAhead + 1), "far"));
    EXPECT_EQ(Queued(), 0u);
    Handle(Datagram(0, 900).Add(Reliable(0, tkx::kNetMaxReliableAhead), "edge"));
    EXPECT_EQ(Queued(), 1u);

    // Number 1 never comes: everything after it waits, up to the byte cap and no further.
    const int before = tkx::g_Kernel->GetMemUsed();
    const std::string payload(1000, 'p');
    // Sends numbers 2 to 2499 in pairs, about 2.5 million payload bytes, to run into the byte cap.
    for (uint32_t number = 2; number < 2500; number += 2)
        Handle(Datagram(0, 900).Add(Reliable(0, number), payload).Add(Reliable(0, number + 1), payload));
    EXPECT_LE(peer->undeliveredBytes, tkx::kNetMaxUndeliveredBytes);
    // The lower bound shows that the cap ended the filling. Without it the test would also pass if
    // messages were dropped much too early.
    EXPECT_GT(peer->undeliveredBytes, tkx::kNetMaxUndeliveredBytes - 2000);
    EXPECT_LT(tkx::g_Kernel->GetMemUsed() - before, static_cast<int>(tkx::kNetMaxUndeliveredBytes) * 3 / 2);
    // A large run no longer fits either.
    Handle(Datagram(0, 900).Add(Fragment(0, 100, 0, 100000, 0, 3000), std::string(1000, 'f')));
    EXPECT_LE(peer->undeliveredBytes, tkx::kNetMaxUndeliveredBytes);
}

// Small payloads cost far more in bookkeeping than in data, so the charge has to cover the memory
// of each queued message. If it counted payload bytes alone, the memory check below would be far
// exceeded before the cap was reached.
TEST_F(NetHostHostileTest, OneBytePayloadsHeldBehindAGapAreCappedByWhatTheyReallyCost)
{
    const int before = tkx::g_Kernel->GetMemAllocated();
    size_t acknowledged = 0;
    uint32_t number = 2;
    // 1875 datagrams of 32 messages make 60000 one-byte messages, numbered 2 to 60001.
    for (int datagram = 0; datagram < 1875; ++datagram) {
        Datagram message(0, 900);
        for (int i = 0; i < 32; ++i)
            message.Add(Reliable(0, number++), "1");
        Handle(message);
        acknowledged += peer->acknowledgements.size();
        // The queue is emptied after each datagram, so that each acknowledgement is counted once
        // and the queue's own memory stays out of the measurement.
        tkx::NetClearQueue(peer->acknowledgements);
    }
    const size_t held = Queued();
    EXPECT_LE(peer->undeliveredBytes, tkx::kNetMaxUndeliveredBytes);
    EXPECT_LT(tkx::g_Kernel->GetMemAllocated() - before, static_cast<int>(tkx::kNetMaxUndeliveredBytes) * 5 / 4);
    // Guards against passing with an empty queue, for which the limits above would hold trivially.
    EXPECT_GT(held, 1000u);
    // What was refused for room goes unacknowledged, so that its sender sends it again.
    EXPECT_EQ(acknowledged, held);

    // The message that closes the gap is taken even now, and what waited behind it follows.
    Handle(Datagram(0, 900).Add(Reliable(0, 1), "1"));
    EXPECT_EQ(peer->acknowledgements.size(), 1u);
    size_t delivered = 0;
    while (tkx::NetPayload* payload = peer->Receive(0)) {
        ++delivered;
        payload->Release();
    }
    EXPECT_EQ(delivered, held + 1);
    // The accepted messages are the first ones sent, without holes. If 1000 were held, they would
    // be numbers 2 to 1001, and number 1 would release them all, leaving the channel at 1001.
    EXPECT_EQ(peer->channels[0].incomingReliableSequence, held + 1);
    EXPECT_EQ(peer->undeliveredBytes, 0u);
}

// A message at a channel's next number may exceed the byte cap, because refusing it would block
// the channel for good. That exception belongs to the peer and not to each channel, or eight
// channels could each hold one run above the cap.
TEST_F(NetHostHostileTest, NextNumbersPassTheCapOnlyOnceForThePeer)
{
    // A run at the next number of every channel, none of which ever completes.
    peer->SetupChannels(8);
    const int before = tkx::g_Kernel->GetMemAllocated();
    const uint32_t total = tkx::kNetMaxFragmentTotal;
    // Rounds up, since a last partial fragment needs a number too. A smaller count could not carry
    // the total and would be refused.
    const uint32_t count = (total + kFragment - 1) / kFragment;
    for (uint8_t channel = 0; channel < 8; ++channel)
        Handle(Datagram(0, 900).Add(Fragment(channel, count, 0, total, 0, 1), std::string(kFragment, 'r')));
    size_t held = 0;
    for (uint8_t channel = 0; channel < 8; ++channel)
        held += Queued(channel);
    const uint32_t run = tkx::NetIncomingCommand::HeapBytesFor(total, count);
    // The quotient is the number of whole runs under the cap, and the one added is the run allowed
    // past it. If two fitted, three would be held and the other five channels' runs dropped.
    EXPECT_EQ(held, tkx::kNetMaxUndeliveredBytes / run + 1);
    EXPECT_LE(peer->undeliveredBytes, tkx::kNetMaxUndeliveredBytes + run);
    EXPECT_LT(tkx::g_Kernel->GetMemAllocated() - before, static_cast<int>(tkx::kNetMaxUndeliveredBytes + 2 * run));
}

// A run is refused at once when its fragments cannot carry its total, and it is delivered when its
// bytes are covered, not when its fragment numbers have all been seen. Otherwise a payload could
// be handed out with parts that were never received.
TEST_F(NetHostHostileTest, AFragmentRunIsDeliveredOnlyWhenItsCountCanCarryItAndEveryByteArrived)
{
    // 1,357 bytes per fragment at this MTU: a run of 256 KiB needs 194 fragments.
    const int before = tkx::g_Kernel->GetMemAllocated();
    Handle(Datagram(0, 900).Add(Fragment(0, 1, 0, 256 * 1024, 0, 1), "x"));
    // 193 fragments of 1357 bytes carry 261,901 bytes, 243 short of the 262,144 claimed.
    Handle(Datagram(0, 900).Add(Fragment(0, 193, 0, 256 * 1024, 0, 1), "x"));
    Handle(Datagram(0, 900).Add(Fragment(0, 2, 0, 2 * kFragment + 1, 0, 1), std::string(kFragment, 'a')));
    // Three fragments are enough for 2715 bytes here, but this one holds 1358, a byte more than a
    // fragment can carry.
    Handle(Datagram(0, 900).Add(Fragment(0, 3, 0, 2 * kFragment + 1, 0, 1), std::string(kFragment + 1, 'a')));
    EXPECT_EQ(Queued(), 0u);
    EXPECT_EQ(peer->Receive(0), nullptr);
    EXPECT_LT(tkx::g_Kernel->GetMemAllocated() - before, 4096);

    // Every fragment number came, but both put their bytes at the front: the run stays open.
    Handle(Datagram(0, 900).Add(Fragment(0, 2, 0, 2000, 0, 1), std::string(1000, 'a')));
    Handle(Datagram(0, 900).Add(Fragment(0, 2, 1, 2000, 0, 1), std::string(1000, 'b')));
    EXPECT_EQ(Queued(), 1u);
    EXPECT_EQ(peer->Receive(0), nullptr);

    // A run whose fragments cover it all, overlapping or not, is complete.
    Handle(Datagram(0, 900).Add(Fragment(1, 3, 2, 2500, 1500, 1), std::string(1000, 'c')));
    // Channel 1 is used because the open run still blocks channel 0. Bytes 1500 to 2499 and 0 to
    // 999 are now present, leaving a gap from 1000 to 1499.
    Handle(Datagram(0, 900).Add(Fragment(1, 3, 0, 2500, 0, 1), std::string(1000, 'a')));
    EXPECT_EQ(peer->Receive(1), nullptr);
    Handle(Datagram(0, 900).Add(Fragment(1, 3, 1, 2500, 900, 1), std::string(700, 'b')));
    tkx::NetPayload* payload = peer->Receive(1);
    ASSERT_NE(payload, nullptr);
    // The last fragment covers 900 to 1599 and overwrites 100 bytes of each neighbour, which
    // leaves 900, 700 and 900 bytes of the three letters.
    EXPECT_EQ(Text(payload), std::string(900, 'a') + std::string(700, 'b') + std::string(900, 'c'));
    payload->Release();
}

// The peer has channels 0 and 1, so 2 is the first one out of range. Unsequenced messages have no
// order, and a window of group numbers is what recognises a repeat.
TEST_F(NetHostHostileTest, ChannelsOutOfRangeAndUnsequencedReplaysAreIgnored)
{
    Handle(Datagram(0, 900).Add(Reliable(2, 1), "x").Add(Reliable(0xFE, 1), "y"));
    EXPECT_EQ(Queued(0) + Queued(1), 0u);

    // Sends one message of the group and tells whether it was queued. Nothing is received in
    // between, so the queue grows by one for each accepted group.
    auto unsequenced = [&](uint32_t group) {
        NetMessage message = Message(tkx::NET_MSG_SEND_UNSEQUENCED, 0, tkx::NET_MSG_FLAG_UNSEQUENCED, 0);
        message.unsequenced.unsequencedGroup = group;
        const size_t before = Queued();
        Handle(Datagram(0, 900).Add(message, "u"));
        return Queued() > before;
    };
    EXPECT_TRUE(unsequenced(5));
    EXPECT_FALSE(unsequenced(5));
    EXPECT_TRUE(unsequenced(200));
    // The window starts at a multiple of 128: group 200 moves it to 128. Group 100 then lies
    // before the window and is refused although it was never seen.
    EXPECT_EQ(peer->incomingUnsequencedGroup, 128u);
    EXPECT_FALSE(unsequenced(100));
    EXPECT_TRUE(unsequenced(0xFFFFFFFF));
    // The highest group is accepted and moves the start to 0xFFFFFF80, and its repeat must still
    // be recognised there.
    EXPECT_EQ(peer->incomingUnsequencedGroup, 0xFFFFFF80u);
    EXPECT_FALSE(unsequenced(0xFFFFFFFF));
}

// An acknowledgement echoes the send time of the message it answers, and the round trip is the
// time since then. A forged time could distort the estimate, so one in the future or before the
// connection began is refused, and the message stays waiting for a valid acknowledgement.
TEST_F(NetHostHostileTest, AcknowledgementsUpdateTheRoundTripOnlyWithTimesTheHostCanHaveSent)
{
    // With the clock at 1000 the connection began at 800, so the valid send times run from 800 to
    // 1000.
    peer->connectTime = g_now - 200;
    ASSERT_TRUE(SendBytes(*peer, 0, "r", tkx::NET_PAYLOAD_RELIABLE));
    NetEventList events;
    host->Service(events, 0);
    ASSERT_EQ(peer->sentReliableCommands.size(), 1u);
    NetMessage acknowledge = Message(tkx::NET_MSG_ACKNOWLEDGE, 0, 0, 0);
    acknowledge.acknowledge = {g_now + 5, 1};
    Handle(Datagram(0, 1000).Add(acknowledge));
    EXPECT_EQ(peer->sentReliableCommands.size(), 1u);
    EXPECT_EQ(peer->roundTripTime, 500u);
    EXPECT_EQ(peer->lastReceiveTime, 1000u);
    // Nor a time before the connection began, as a day-old one would be.
    for (const uint32_t before : {g_now - 201, g_now - 86000000}) {
        acknowledge.acknowledge = {before, 1};
        Handle(Datagram(0, 1000).Add(acknowledge));
        EXPECT_EQ(peer->sentReliableCommands.size(), 1u);
        EXPECT_EQ(peer->roundTripTime, 500u);
    }
    EXPECT_EQ(host->GetRefusalStatistics().counts[tkx::NET_REFUSED_ACKNOWLEDGE_TIME], 3u);

    // The first round trip measured replaces the default estimate; later ones are averaged in.
    acknowledge.acknowledge = {g_now - 100, 1};
    Handle(Datagram(0, 1000).Add(acknowledge));
    EXPECT_TRUE(peer->sentReliableCommands.empty());
    EXPECT_EQ(peer->roundTripTime, 100u);
    EXPECT_EQ(peer->roundTripTimeVariance, 50u);
    // The message is already gone from the sent queue, yet the time is still used. The sample is
    // 20: the estimate falls by an eighth of the difference of 80, from 100 to 90. The variance
    // goes from 50 to 38 by losing a quarter, then gains (90 - 20) / 4 = 17 and ends at 55, in
    // whole numbers.
    acknowledge.acknowledge = {g_now - 20, 1};
    Handle(Datagram(0, 1000).Add(acknowledge));
    EXPECT_EQ(peer->roundTripTime, 90u);
    EXPECT_EQ(peer->roundTripTimeVariance, 55u);
}

// Tests of the handshake itself, so no slot is connected beforehand. Each test makes its own hosts
// and plays the other side with crafted messages.
class NetHandshakeHostileTest : public NetLayerTest {
protected:
    // The token of the remote's handshake messages.
    static constexpr uint32_t kRemoteToken = 0x5E7FE700;
    // Takes the channel count and throttle values from the given peer, so that an unaltered body
    // agrees with it. A test then changes just the fields it is about.
    NetMessage ConnectBody(uint8_t kind, const NetPeer& like)
    {
        NetMessage message = Message(kind, 0xFF, tkx::NET_MSG_FLAG_ACKNOWLEDGE, 1);
        message.connect = {0,
                           1400,
                           32768,
                           static_cast<uint8_t>(like.GetChannelCount()),
                           0,
                           0,
                           like.packetThrottleInterval,
                           like.packetThrottleAcceleration,
                           like.packetThrottleDeceleration,
                           kRemoteToken};
        return message;
    }
};

// Window and MTU are brought into range, but a throttle value that differs from the client's own
// ends the attempt.
TEST_F(NetHandshakeHostileTest, VerifyFieldsAreClampedAndAMismatchMakesAZombie)
{
    NetHost* client = UnboundHost(2);
    const tkx::NetAddress server = Loopback(4100);
    NetPeer* peer = client->Connect(server, 2);
    client->Flush();
    NetMessage verify = ConnectBody(tkx::NET_MSG_VERIFY_CONNECT, *peer);
    verify.connect.windowSize = 0;
    verify.connect.mtu = 10;
    NetEventList events;
    // The answer must carry the session and token the client holds for this slot, or it would be
    // refused before its fields were looked at.
    const std::vector<uint8_t> answer = Datagram(0, 900, peer->session, peer->incomingToken).Add(verify).Bytes();
    EXPECT_TRUE(client->HandleDatagram(answer.data(), answer.size(), server, events));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_CONNECT);
    EXPECT_EQ(peer->windowSize, tkx::kNetMinimumWindow);
    EXPECT_EQ(peer->mtu, tkx::kNetMinimumMtu);
    EXPECT_EQ(peer->outgoingToken, kRemoteToken);

    // The first connection still holds slot 0, so this attempt gets slot 1, and its answer is
    // addressed to peer ID 1.
    NetPeer* second = client->Connect(server, 1);
    verify = ConnectBody(tkx::NET_MSG_VERIFY_CONNECT, *second);
    verify.connect.throttleAcceleration += 1;
    const std::vector<uint8_t> bytes = Datagram(1, 900, second->session, second->incomingToken).Add(verify).Bytes();
    events.clear();
    EXPECT_FALSE(client->HandleDatagram(bytes.data(), bytes.size(), server, events));
    EXPECT_EQ(second->state, tkx::NET_PEER_ZOMBIE);
    // The failure is not reported by HandleDatagram. The slot waits as a zombie until Service
    // gives the disconnect event and frees it.
    EXPECT_EQ(client->Service(events, 0), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_DISCONNECT);
    EXPECT_EQ(events[0].data, 0u);
    EXPECT_EQ(second->state, tkx::NET_PEER_DISCONNECTED);
}

// A request from a stranger takes one slot, however often it is repeated, and its fields are
// limited before they reach the slot or the answer.
TEST_F(NetHandshakeHostileTest, ARepeatedRequestIsIgnoredAndRequestFieldsAreBounded)
{
    NetHost* server = UnboundHost(3);
    // This host is there for the default throttle values of its peer and takes no part in the
    // exchange.
    NetHost* model = UnboundHost(1);
    const NetPeer& defaults = *model->GetPeer(0);
    const tkx::NetAddress requester = Loopback(4200);
    const uint8_t session[2] = {1, 2};
    NetMessage request = ConnectBody(tkx::NET_MSG_CONNECT, defaults);
    request.connect.channelCount = 3;
    request.connect.mtu = 60000;
    request.connect.windowSize = 0;
    request.connect.throttleAcceleration = 0xFFFFFFFF;
    const std::vector<uint8_t> bytes = Datagram(tkx::kNetPeerIdNone, 900, session).Add(request).Bytes();
    NetEventList events;
    server->HandleDatagram(bytes.data(), bytes.size(), requester, events);
    NetPeer& slot = *server->GetPeer(0);
    ASSERT_EQ(slot.state, tkx::NET_PEER_ACKNOWLEDGING_CONNECT);
    EXPECT_EQ(slot.acknowledgements.size(), 1u);
    EXPECT_EQ(slot.mtu, tkx::kNetMaximumMtu);
    EXPECT_EQ(slot.GetChannelCount(), 3u);
    ASSERT_EQ(slot.outgoingReliableCommands.size(), 1u);
    EXPECT_EQ(slot.outgoingReliableCommands[0]->message.connect.windowSize, tkx::kNetMinimumWindow);
    // The answer carries the token the slot drew; the datagrams to the requester carry its own.
    EXPECT_NE(slot.incomingToken, 0u);
    EXPECT_EQ(slot.outgoingReliableCommands[0]->message.connect.token, slot.incomingToken);
    EXPECT_EQ(slot.outgoingToken, kRemoteToken);

    // The same bytes again: they must neither take slot 1 nor add a second acknowledgement to slot
    // 0.
    server->HandleDatagram(bytes.data(), bytes.size(), requester, events);
    EXPECT_EQ(server->GetPeer(1)->state, tkx::NET_PEER_DISCONNECTED);
    EXPECT_EQ(slot.acknowledgements.size(), 1u);

    // A payload that overtakes the handshake's last acknowledgement is neither kept nor
    // acknowledged, so that its sender sends it again.
    const std::vector<uint8_t> early = Datagram(0, 900, session, slot.incomingToken).Add(Reliable(0, 1), "early").Bytes();
    server->HandleDatagram(early.data(), early.size(), requester, events);
    EXPECT_EQ(slot.acknowledgements.size(), 1u);
    EXPECT_TRUE(slot.channels[0].incomingReliable.IsEmpty());

    // No channels, or anything but a request without a connection: nothing is set up.
    request.connect.channelCount = 0;
    // A new session and port keep this request from being taken for a repeat of the first one, so
    // the zero channel count is what decides.
    const uint8_t otherSession[2] = {3, 4};
    const std::vector<uint8_t> empty = Datagram(tkx::kNetPeerIdNone, 900, otherSession).Add(request).Bytes();
    server->HandleDatagram(empty.data(), empty.size(), Loopback(4201), events);
    const std::vector<uint8_t> stray = Datagram(tkx::kNetPeerIdNone, 900).Add(Reliable(0, 1), "x").Bytes();
    server->HandleDatagram(stray.data(), stray.size(), Loopback(4202), events);
    EXPECT_EQ(server->GetPeer(1)->state, tkx::NET_PEER_DISCONNECTED);
    EXPECT_TRUE(events.empty());
}

}  // namespace

namespace {

using namespace nettest;

// The event waits for Service while the slot is in the acknowledging state. The repeat comes in
// between, and it must neither add a second event nor lose the data of 5.
TEST_F(NetHostHostileTest, ARepeatedDisconnectKeepsTheEventAndItsData)
{
    NetMessage disconnect = Message(tkx::NET_MSG_DISCONNECT, 0xFF, tkx::NET_MSG_FLAG_ACKNOWLEDGE, 1);
    disconnect.disconnect.data = 5;
    Handle(Datagram(0, 900).Add(disconnect));
    Handle(Datagram(0, 901).Add(disconnect));
    EXPECT_EQ(peer->state, tkx::NET_PEER_ACKNOWLEDGING_DISCONNECT);
    NetEventList events;
    EXPECT_EQ(host->Service(events, 0), 1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, tkx::NET_EVENT_DISCONNECT);
    EXPECT_EQ(events[0].data, 5u);
}

// The text is empty while counting is switched off, and the counts start with the first datagram
// after the switch is on.
TEST_F(NetHostHostileTest, ByteCountingFollowsItsSwitch)
{
    EXPECT_STREQ(host->GetByteFrequencyText().c_str(), "");
    test::CVarOverride counting(CVAR(net_lowLevelCollectFrequency), "true");
    Handle(Datagram(0, 900).Add(Reliable(0, 1), "AAA"));
    EXPECT_EQ(host->GetReceivedByteCounts()['A'], 3u);
    const std::string text = host->GetByteFrequencyText().c_str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // Takes the three characters before the first line break and the break itself: the first line
    // ends with a zero count, and a separator follows the last count too.
    EXPECT_EQ(text.substr(text.find('\n') - 3, 4), "0, \n");
    EXPECT_NE(text.find(", 3, "), std::string::npos);
}

}  // namespace

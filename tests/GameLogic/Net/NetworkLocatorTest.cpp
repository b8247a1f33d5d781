// The LAN locator: server descriptions made from replies, the walk over the records of one
// datagram, one datagram per socket and update, and servers and a client finding each other on
// a private bridge.
#include "NetworkFixture.h"

#include "Core/timer/Timer.h"
#include "Engine/net/NetSocket.h"
#include "GameLogic/Net/NetLocatorRecords.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/ServerDescription.h"

#include <sys/mman.h>

#include <atomic>
#include <set>
#include <thread>

namespace networktest {
namespace {

using ai::ServerDescription;

// Tests also pass this port as the sender's when they hand over a datagram directly, so the
// server's replies end up in the peer's socket.
constexpr uint16_t kPeerPort = 23999;

// A datagram socket of the test on a port of its own.
class LocatorPeer {
public:
    // Binds to the port on all local addresses and takes a reference, which the destructor gives
    // back. If the socket cannot be made the pointer stays null; Send and Receive use it
    // unchecked, so a test should look at it first.
    explicit LocatorPeer(uint16_t port = kPeerPort)
    {
        const tkx::NetAddress address{tkx::kNetHostAny, port};
        socket = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM, &address);
        if (socket)
            socket->AddRef();
    }
    ~LocatorPeer()
    {
        if (socket)
            socket->Release();
    }
    // A copy would hold the same pointer without a reference of its own and release the socket a
    // second time.
    LocatorPeer(const LocatorPeer&) = delete;
    LocatorPeer& operator=(const LocatorPeer&) = delete;

    bool Send(const tkx::NetAddress& target, std::vector<uint8_t> bytes)
    {
        const tkx::NetBuffer buffer{static_cast<uint32_t>(bytes.size()), bytes.data()};
        return socket->Send(&target, &buffer, 1) > 0;
    }
    // The datagrams that arrive until none comes for the wait.
    std::vector<std::vector<uint8_t>> Receive(uint32_t milliseconds = 50)
    {
        std::vector<std::vector<uint8_t>> datagrams;
        uint8_t bytes[700];
        for (;;) {
            // Wait takes the conditions by reference and reports through them what happened, so
            // they are set afresh on each turn. After a timeout the receive bit is not set and the
            // collection ends.
            uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE;
            if (socket->Wait(conditions, milliseconds) != 0 || !(conditions & tkx::NET_SOCKET_WAIT_RECEIVE))
                return datagrams;
            tkx::NetAddress sender;
            const tkx::NetBuffer buffer{sizeof bytes, bytes};
            // One call takes one datagram, so the entries of the result match the datagrams sent
            // and not the records inside them.
            const int n = socket->Receive(&sender, &buffer, 1);
            if (n <= 0)
                return datagrams;
            // Just the n bytes received are copied; the rest of the buffer may still hold an
            // earlier, longer datagram.
            datagrams.emplace_back(bytes, bytes + n);
        }
    }

    tkx::NetSocket* socket = nullptr;
};

std::vector<uint8_t> Request(uint32_t time)
{
    return tkx::NetLocatorRequest{tkx::kNetProtocolConstant, time}.Write();
}

// A hand-made reply whose values partly differ from those of the fixture's running server: its map
// is "mp_arena" where the server reports "arena", and it has 3 players where the server has 1. A
// test can thus tell which of the two it is looking at.
tkx::NetLocatorReply ArenaReply(uint32_t time, const char* description = "duel")
{
    tkx::NetLocatorReply reply;
    // A reply carries the time stamp of the request it answers; the ping is worked out from it.
    reply.time = time;
    reply.gameDescription = description;
    reply.mapName = "mp_arena";
    reply.vehiclePrototype = "dustHauler";
    reply.players = 3;
    reply.maxPlayers = 8;
    reply.teamCount = 1;
    reply.gamePort = 23500;
    return reply;
}

std::vector<uint8_t> Reply(uint32_t time, const char* description = "duel")
{
    return ArenaReply(time, description).Write(tkx::NetCodePage());
}

// Puts records back to back with nothing between them, as they may stand in one datagram.
std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const std::vector<uint8_t>& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// Drops the objects of earlier events and lets TakeEvents fill the list again, so a call also
// serves to discard what has gathered. The pointers belong to app.objects and hold until it is
// next cleared. An object of another type gives a null entry, which still counts towards the size.
std::vector<const ServerDescription*> Found(test::EventRecordingApplication& app)
{
    app.objects.clear();
    app.TakeEvents();
    std::vector<const ServerDescription*> found;
    for (const auto& object : app.objects)
        found.push_back(dynamic_cast<const ServerDescription*>(object.get()));
    return found;
}

TEST(ServerDescriptions, PingIsHalfTheRoundTripOnSixteenBits)
{
    struct Case {
        uint32_t sent, now;
        int32_t ping;
    };
    // The difference is taken in unsigned arithmetic, cut to 16 bits and halved. For the wrapped
    // clock 0x18 - 0xFFFFFFF0 is 0x28, or 40, giving 20. For the long trip 0x10029 keeps 0x29, or
    // 41, and halving drops the odd millisecond, giving 20 again.
    const Case cases[] = {
        {1000, 1040, 20},
        {1000, 1000, 0},
        {0xFFFFFFF0u, 0x18, 20},       // the clock wrapped between request and reply
        {0, 0x10000 + 41, 20},         // a round trip above 65535 ms keeps its low 16 bits
    };
    for (const Case& c : cases) {
        const ServerDescription server =
            ai::MakeServerDescription(ArenaReply(c.sent), tkx::NetAddress{Loopback(), 40000}, c.now);
        EXPECT_EQ(server.ping, c.ping) << c.sent << " " << c.now;
    }
}

TEST(ServerDescriptions, ADefaultDescriptionIsEmpty)
{
    // A local object would show indeterminate numbers if the type gave its number fields no
    // initial value.
    const ServerDescription server;
    EXPECT_TRUE(server.hostText.IsEmpty() && server.description.IsEmpty() && server.mapName.IsEmpty() &&
                server.vehicle.IsEmpty());
    EXPECT_EQ(server.address, tkx::NetAddress{});
    EXPECT_EQ(server.ping + server.players + server.maxPlayers + server.teamCount, 0);
}

TEST_F(NetworkGame, AReplysDescriptionNamesTheServerAtItsGamePort)
{
    test::ExpectInPrivateNetwork([&] {
        // No name for this address in a private network: its dotted form.
        const tkx::NetAddress sender{test::BridgeAddress(6), 41000};
        // The clock reads 47 and the reply carries 7, so the round trip is 40 and the ping 20.
        const ServerDescription server = ai::MakeServerDescription(ArenaReply(7), sender, 47);
        ASSERT_EQ(server.hostText, "198.51.100.7");
        // The host is the sender's but the port is the one named in the reply: the datagram came
        // from port 41000, while a client has to connect to 23500.
        ASSERT_EQ(server.address, (tkx::NetAddress{sender.host, 23500}));
        ASSERT_EQ(server.description, "duel");
        ASSERT_EQ(server.mapName, "mp_arena");
        ASSERT_EQ(server.vehicle, "dustHauler");
        ASSERT_EQ(server.players, 3);
        ASSERT_EQ(server.maxPlayers, 8);
        ASSERT_EQ(server.teamCount, 1);
        ASSERT_EQ(server.ping, 20);
    });
}

// The records of one datagram: requests answered by a server (not by a client), each reply an
// event, garbage and cut or mislabelled records skipped.
TEST_F(NetworkGame, EveryRecordOfADatagramIsHandled)
{
    std::vector<uint8_t> wrongConstant = Reply(5);
    // Byte 0 lies in the constant and byte 4 holds the length, so this record and the next are
    // each wrong in a single field and otherwise complete.
    wrongConstant[0] ^= 1;
    std::vector<uint8_t> wrongLength = Reply(5);
    wrongLength[4] = 79;
    std::vector<uint8_t> cut = Reply(5);
    cut.pop_back();
    // The first five bytes are the constant and the length byte, enough to look like the start of
    // a reply with nothing behind it.
    const std::vector<uint8_t> label(cut.begin(), cut.begin() + 5);
    struct Case {
        const char* name;
        bool server;
        std::vector<uint8_t> bytes;
        // The datagrams the peer gets back, and the events the application gets, from handling
        // this one datagram.
        size_t replies, events;
    };
    // Rows with something unusable in front of a request expect that request to be answered still:
    // the walk has to go on from the bytes it cannot use, neither giving up nor swallowing the
    // record behind them. The mixed row checks that requests and replies may alternate.
    const Case cases[] = {
        {"request then reply", true, Joined({Request(3), Reply(5)}), 1, 1},
        {"a client's request", false, Joined({Request(3), Reply(5)}), 0, 1},
        {"a reply's label without its record before a request", true,
         Joined({label, Request(3)}), 1, 0},
        {"garbage before a request", true, Joined({{'x', 'y', 'z', 0x01, 0x00}, Request(3)}), 1, 0},
        {"two requests and two replies", true, Joined({Request(3), Reply(5), Request(4), Reply(6)}), 2, 2},
        {"a reply cut short", false, cut, 0, 0},
        {"a reply without the constant", false, wrongConstant, 0, 0},
        {"a reply with a wrong length", false, wrongLength, 0, 0},
        {"a request alone is too short for a reply", false, Request(3), 0, 0},
    };
    test::ExpectInPrivateNetwork([&] {
        LocatorPeer peer;
        ASSERT_TRUE(peer.socket);
        const tkx::NetAddress sender{Loopback(), kPeerPort};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Restarts the network only when the row needs the other role. After Stop no game
            // runs, so the rows marked as not a server are handled by a network without any game.
            if (c.server != (network().GetNetworkMode() == ai::SERVER_GAME)) {
                network().Stop();
                if (c.server)
                    ASSERT_TRUE(StartArena());
            }
            // Discards the events left by the previous row and by starting or stopping, so that
            // the count below belongs to this datagram alone.
            Found(app);
            // The bytes are handed over directly, without a socket; the answers do go out through
            // one, to the peer bound at the sender's address.
            network().HandleLocatorDatagrams(c.bytes, sender);
            // Receive returns only after a quiet spell, so this also catches a reply too many and
            // not just the expected ones.
            const std::vector<std::vector<uint8_t>> replies = peer.Receive();
            const size_t events = Found(app).size();
            ASSERT_EQ(replies.size(), c.replies);
            ASSERT_EQ(events, c.events);
            for (const std::vector<uint8_t>& bytes : replies) {
                const auto reply = tkx::NetLocatorReply::Read(bytes, tkx::NetCodePage());
                ASSERT_TRUE(reply);
                ASSERT_EQ(reply->gameDescription, "duel");
                ASSERT_EQ(reply->mapName, "arena");
                ASSERT_EQ(reply->vehiclePrototype, "dustHauler");
                ASSERT_EQ(reply->players, 1);
                ASSERT_EQ(reply->maxPlayers, 8);
                ASSERT_EQ(reply->teamCount, 1);
                ASSERT_EQ(reply->gamePort, kGamePort);
                // The stamps 3 and 4 belong to the requests, 5 and 6 to the replies in the same
                // datagrams; an answer with 5 or 6 would mean that a reply had been answered.
                ASSERT_TRUE(reply->time == 3 || reply->time == 4) << reply->time;
            }
        }
    });
}

TEST_F(NetworkGame, AReplyArrivesWithItsDescriptionCutTo19Characters)
{
    test::ExpectInPrivateNetwork([&] {
        // The 25 letters from a to y are cut after the nineteenth, s. The map name that follows
        // must still arrive whole, which shows that the cut does not shift the fields behind it.
        // No server runs here: the reply is handled without one.
        network().HandleLocatorDatagrams(Reply(5, "abcdefghijklmnopqrstuvwxy"), tkx::NetAddress{Loopback(), 23457});
        const std::vector<const ServerDescription*> found = Found(app);
        ASSERT_EQ(found.size(), 1);
        ASSERT_TRUE(found[0]);
        ASSERT_EQ(found[0]->description, "abcdefghijklmnopqrs");
        ASSERT_EQ(found[0]->mapName, "mp_arena");
    });
}

TEST_F(NetworkGame, AnUpdateReadsOneDatagramPerLocatorSocket)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        LocatorPeer peer;
        const tkx::NetAddress serverLocator{Loopback(), ai::kLocatorPort};
        // Three datagrams wait at the same socket before the first update, so an update that read
        // until the socket was empty would take several at once.
        for (uint32_t time = 1; time <= 3; ++time)
            ASSERT_TRUE(peer.Send(serverLocator, Request(time)));
        uint32_t conditions = tkx::NET_SOCKET_WAIT_RECEIVE;
        // Returns as soon as the first datagram is there; the short sleep after it gives the other
        // two time to arrive.
        network().GetServerLocatorSocket()->Wait(conditions, 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        uint32_t read = 0;
        for (int update = 0; update < 100 && read < 3; ++update) {
            network().Update(0.01f);
            const uint32_t now = network().GetLocatorDatagramsRead();
            // The counter may stay put in an update but may not rise by two. With all three
            // waiting the loop needs three updates, and the limit of 100 leaves room for late
            // arrivals.
            ASSERT_LE(now, read + 1);
            read = now;
        }
        ASSERT_EQ(read, 3);
        // Each request gets its own answer, though they were read in different updates.
        ASSERT_EQ(peer.Receive().size(), 3);
    });
}

// What the nodes of the bridge test share.
struct BridgeState {
    // The nodes do not share ordinary memory, so they meet through these counters. serversUp
    // reaches 2 with A and B, requestersDone with A and C; the servers keep answering until then.
    std::atomic<int> serversUp{0};
    std::atomic<bool> serverAAsked{false};
    std::atomic<int> requestersDone{0};
};

// Server A and server B, and client C; A and C each send one request once both servers run.
TEST_F(NetworkGame, BothServersOfTheLanAnswerARequestButNoneItsOwn)
{
    // The mapping is shared and made before the nodes start, so that they all work on the same
    // pages; with a private one each would see its own counts alone and wait in vain for the
    // others.
    void* shared = mmap(nullptr, sizeof(BridgeState), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    // Placement new gives the atomics their initial values in the mapped memory. Nothing is
    // deleted later; the mapping is simply released at the end.
    BridgeState& state = *new (shared) BridgeState;
    // Each wait has an end, so a node that fails early makes the others fail in time instead of
    // hanging.
    const auto deadline = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(10); };
    // Updates until done holds or the time is up; the descriptions found meanwhile.
    const auto pump = [&](const std::function<bool(size_t found)>& done) {
        // The shared pointers keep the descriptions alive although app.objects is cleared on each
        // turn.
        std::vector<std::shared_ptr<const tkx::ApplicationEventObject>> found;
        for (const auto end = deadline(); std::chrono::steady_clock::now() < end;) {
            network().Update(0.01f);
            app.objects.clear();
            app.TakeEvents();
            found.insert(found.end(), app.objects.begin(), app.objects.end());
            // The condition is given the number found since this pump began, and it is asked after
            // each update, also when nothing new has come.
            if (done(found.size()))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return found;
    };
    const auto waitForServers = [&] {
        for (const auto end = deadline(); state.serversUp < 2 && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return state.serversUp == 2;
    };
    const auto addressesOf = [](const std::vector<std::shared_ptr<const tkx::ApplicationEventObject>>& found) {
        std::set<uint32_t> hosts;
        for (const auto& object : found) {
            const auto* server = dynamic_cast<const ServerDescription*>(object.get());
            // One description that does not fit makes the result {0}, which equals none of the
            // expected sets. Since a set also merges repeated hosts, the callers check the number
            // of descriptions separately.
            if (!server || server->address.port != kGamePort || server->mapName != "arena" || server->ping > 500)
                return std::set<uint32_t>{0};
            hosts.insert(server->address.host);
        }
        return hosts;
    };
    const auto serverA = [&] {
        ASSERT_TRUE(StartArena());
        ++state.serversUp;
        ASSERT_TRUE(waitForServers());
        ASSERT_TRUE(network().SendLocatorRequest());
        state.serverAAsked = true;
        // Its own server socket reads the request too, but only B answers it. A is done with B's
        // answer and serves on until C is done as well, then a little longer.
        bool answered = false;
        // The condition runs on each turn, so the flag makes sure that A is counted once; a second
        // count would bring requestersDone to 2 before C was finished.
        auto found = pump([&](size_t count) {
            if (count > 0 && !answered) {
                answered = true;
                ++state.requestersDone;
            }
            return state.requestersDone == 2;
        });
        int updates = 0;
        // Fifty more updates give an unwanted answer, such as one from A to itself, the chance to
        // show up before exactly one is asserted.
        const auto late = pump([&](size_t) { return ++updates == 50; });
        found.insert(found.end(), late.begin(), late.end());
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(addressesOf(found), std::set<uint32_t>{test::BridgeAddress(1)});
    };
    const auto serverB = [&] {
        ASSERT_TRUE(StartArena());
        ++state.serversUp;
        // B asks nothing, but it has to keep updating, since requests are read and answered in
        // Update.
        pump([&](size_t) { return state.requestersDone == 2; });
    };
    const auto clientC = [&] {
        // A server knows its own request by its time stamp; the nodes' clocks started together,
        // so C asks a few milliseconds after A.
        ASSERT_TRUE(network().CreateLocatorSockets(true));
        ASSERT_TRUE(waitForServers());
        for (const auto end = deadline(); !state.serverAAsked && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Were the stamps equal, A would take C's request for its own and leave it unanswered, and
        // C would find one server instead of two.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        ASSERT_TRUE(network().SendLocatorRequest());
        const auto found = pump([&](size_t count) { return count >= 2; });
        // Counted before the checks, so that a failure here does not keep both servers running
        // until their time is up.
        ++state.requestersDone;
        ASSERT_EQ(found.size(), 2);
        EXPECT_EQ(addressesOf(found), (std::set<uint32_t>{test::BridgeAddress(0), test::BridgeAddress(1)}));
    };
    // The position in this list decides a node's address: A is BridgeAddress(0) and B is
    // BridgeAddress(1), as the checks above assume.
    test::ExpectOnPrivateBridge({serverA, serverB, clientC});
    munmap(shared, sizeof(BridgeState));
}

}  // namespace
}  // namespace networktest

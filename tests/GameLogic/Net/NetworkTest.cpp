// The network object's start, connect and stop with their refusals and messages, and its players
// table's clock offsets.
#include "NetworkFixture.h"

#include "Core/AIParam.h"
#include "Engine/net/NetSocket.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <chrono>

namespace networktest {
namespace {

using ai::Network;

// An empty part is found in any text, so a call only proves something with a part that has
// characters.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A socket bound to the port on any local address, held while it lives.
class BoundSocket {
public:
    // The reference taken here is the one the destructor gives back. A failed Create leaves the
    // pointer null and the object still usable, so a test asserts socket before it counts on the
    // port being taken.
    explicit BoundSocket(uint16_t port)
    {
        const tkx::NetAddress address{tkx::kNetHostAny, port};
        socket = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM, &address);
        if (socket)
            socket->AddRef();
    }
    ~BoundSocket()
    {
        if (socket)
            socket->Release();
    }
    tkx::NetSocket* socket = nullptr;
};

// A refused start must leave nothing behind: no mode, no host, no loaded map and the render
// variable still off. Each row is judged on its own by all the checks in the loop.
TEST_F(NetworkGame, StartRefusalsLeaveTheObjectIdle)
{
    // The message is compared with a whole console line, so it has to match to the letter, missing
    // spaces included.
    struct Case {
        const char* description;
        const char* map;
        uint8_t teams, maxPlayers, bots;
        const char* message;
    };
    // The values sit just outside the accepted ranges. Teams of 0 and 9 get the same message, as
    // do 1 and 9 players, so the lower bound has no text of its own. Four bots for four players
    // are refused because 4 is greater than 4 - 1 = 3. One bot with two teams is refused although
    // the 8 players leave room for it.
    const Case cases[] = {
        {"duel", "arena", 0, 8, 0, "net_err: Too many teams! Max 8 allowed."},
        {"duel", "arena", 9, 8, 0, "net_err: Too many teams! Max 8 allowed."},
        {"duel", "arena", 1, 1, 0, "net_err: Too many players! Max 8 allowed."},
        {"duel", "arena", 1, 9, 0, "net_err: Too many players! Max 8 allowed."},
        {"duel", "arena", 1, 4, 4, "net_err: number of bots is greater than max number of players - 1"},
        {"duel", "arena", 2, 8, 1, "net_err: cannot create bots in team deathmatch"},
        {"duel", "nowhere", 1, 8, 0, "net_err: map nowheredoesn't exist!"},
        {"", "arena", 1, 8, 0, "net_err: game description cannot be empty!"},
        {"duel", "", 1, 8, 0, "net_err: map name cannot be empty!"},
    };
    // A failed ASSERT returns from the lambda it stands in, not from the test, so the lambda has
    // to return nothing.
    test::ExpectInPrivateNetwork([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            // Made anew for each row, so a message printed for an earlier row can't pass for this
            // one's.
            test::ConsolePrints console;
            ASSERT_FALSE(network().StartServer(c.description, kGamePort, "", c.map, "dustHauler", 0, c.teams,
                                               c.maxPlayers, c.bots, 0, 0));
            const std::vector<std::string> lines = console.Lines();
            ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
            ASSERT_FALSE(network().GetHost());
            // The message may stand anywhere among the lines, as a refusal may print others too.
            ASSERT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end());
            // A running server turns this variable on, so finding it off shows that the refused
            // start didn't leave it set.
            ASSERT_FALSE(CVAR(r_renderWhenInactive).GetB());
        }
        // Checked once after all the rows: most of them name a map that exists, and even those
        // must not have loaded it.
        ASSERT_TRUE(LoadedMaps().empty());
    });
}

TEST_F(NetworkGame, AServerRunsUntilItStops)
{
    // Any value but 0 would do: the 0 read back further down then proves that the parameter was
    // written after this line.
    ai::GetCurrentProfile()->SetParam(34, tkx::AIParam(5));
    test::ExpectInPrivateNetwork([&] {
        // Taken before the start, so the text read back holds what was logged from here on.
        const size_t mark = testlog::Mark();
        // Seven bots are the most that eight players allow, 8 - 1 = 7, and the single team is
        // needed because bots are refused with two.
        ASSERT_TRUE(network().StartServer("duel", kGamePort, "s3cret", "arena", "dustHauler", 2, 1, 8, 7, 10, 5));
        Settle();
        const std::string log = testlog::Since(mark);
        ASSERT_EQ(network().GetNetworkMode(), ai::SERVER_GAME);
        ASSERT_TRUE(CVAR(r_renderWhenInactive).GetB());
        // The live world's objects see a server, not a client.
        ASSERT_TRUE(ai::IsLiveNetworkGame());
        ASSERT_FALSE(ai::IsLiveNetworkClient());
        ASSERT_TRUE(Contains(log, "net: server opened at port 23456"));
        ASSERT_TRUE(Contains(log, "net: map arena loaded"));
        ASSERT_TRUE(Contains(log, "Starting server game, serverPort = 23456, mapName = arena, vehicle = dustHauler"));
        // The start's third argument must stay out of the log. The lines found above show that the
        // log was captured, so this can't pass on an empty text.
        ASSERT_FALSE(Contains(log, "s3cret"));
        ASSERT_EQ(LoadedMaps(), std::vector<std::string>{"arena"});
        ASSERT_EQ(network().GetPendingBots(), 7);
        tkx::AIParam logo;
        ASSERT_EQ(LocalPlayer().GetBelong(), 1098);
        ASSERT_EQ(LocalPlayer().GetLogo(), 0);
        ASSERT_TRUE(ai::GetCurrentProfile()->GetParam(34, logo));
        ASSERT_EQ(logo.AsInt(), 0);
        ASSERT_GE(LocalPlayer().GetServerId(), 0);
        test::ConsolePrints console;
        // These arguments break none of the limits, so the running game is the only ground for
        // refusal. The comparison of all lines below also shows that nothing else is printed.
        ASSERT_FALSE(network().StartServer("duel", kGamePort, "", "arena", "dustHauler", 0, 1, 8, 0, 0, 0));
        ASSERT_EQ(console.Lines(), std::vector<std::string>{"net_err: network game already running!"});
        // Stop fails when no game runs, so its success also shows that the refused second start
        // left the first server running.
        ASSERT_TRUE(network().Stop());
        ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
        ASSERT_FALSE(CVAR(r_renderWhenInactive).GetB());
        ASSERT_FALSE(network().GetServerLocatorSocket());
    });
}

TEST_F(NetworkGame, AParticipantsClockOffsetIsReadOnlyWithinThePlayersTable)
{
    std::vector<ai::NetConnectionInfo>& table = network().GetConnections();
    // The size before the insertion is the index of the new entry, and last + 1 is then the first
    // index past the end.
    const size_t last = table.size();
    table.emplace_back().timeDifference = -35;
    // The 7 is a marker: a successful read replaces it with -35, while a refused one must leave it
    // as it was.
    int32_t offset = 7;
    EXPECT_TRUE(network().GetParticipantClockOffset(last, offset));
    EXPECT_EQ(offset, -35);
    offset = 7;
    EXPECT_FALSE(network().GetParticipantClockOffset(last + 1, offset));
    EXPECT_EQ(offset, 7);
    // The object's own offset stays 0 without a connection as a client, whatever the table's
    // entries hold.
    EXPECT_EQ(network().GetClockOffset(), 0) << "not a client";
    table.pop_back();
}

TEST_F(NetworkGame, BusyPortsRefuseTheServerOrOnlyItsLocator)
{
    test::ExpectInPrivateNetwork([&] {
        {
            // The inner block ends this socket's life before the second start, which needs the
            // game port free again.
            BoundSocket game(kGamePort);
            test::ConsolePrints console;
            ASSERT_TRUE(game.socket);
            ASSERT_FALSE(StartArena());
            const std::vector<std::string> lines = console.Lines();
            ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
            ASSERT_NE(std::find(lines.begin(), lines.end(), "net_err: server is not open (port possibly busy)"),
                      lines.end());
        }
        BoundSocket locator(ai::kLocatorPort);
        test::ConsolePrints console;
        ASSERT_TRUE(locator.socket);
        // StartArena returns false here as well, although the server runs. Only the mode tells a
        // lost locator from a refused server.
        ASSERT_FALSE(StartArena());
        const std::vector<std::string> lines = console.Lines();
        ASSERT_EQ(network().GetNetworkMode(), ai::SERVER_GAME);
        ASSERT_NE(std::find(lines.begin(), lines.end(), "net_err: Failed to create server locator socket"),
                  lines.end());
        // The game has to be stopped in spite of the false result above.
        ASSERT_TRUE(network().Stop());
    });
}

TEST_F(NetworkGame, ConnectRefusals)
{
    {
        test::ConsolePrints console;
        EXPECT_FALSE(network().Stop());
        EXPECT_EQ(console.Lines(), std::vector<std::string>{"net_err: network game is not running"});
        EXPECT_FALSE(network().ConnectToServer(tkx::NetAddress{}, "", ""));
        EXPECT_EQ(console.Lines().back(), "net_err: Server address cannot be empty!");
    }
    test::ExpectInPrivateNetwork([&] {
        test::ConsolePrints console;
        // The address has no host, so the name must be looked up. Names under .invalid are
        // reserved and never resolve.
        ASSERT_FALSE(network().ConnectToServer(tkx::NetAddress{0, kGamePort}, "no-such-host.invalid", ""));
        std::vector<std::string> lines = console.Lines();
        ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
        ASSERT_FALSE(network().GetHost());
        ASSERT_NE(std::find(lines.begin(), lines.end(), "net_err: couldn't find host no-such-host.invalid"),
                  lines.end());
        // Nobody listens: the ten passes of the connect wait run out.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_FALSE(network().ConnectToServer(tkx::NetAddress{Loopback(), kGamePort}, "127.0.0.1", ""));
        // Only a lower bound: an immediate refusal would come back sooner, and a slow machine
        // can't fail the check.
        ASSERT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
        // The lines are a copy, so they are fetched again to see what the second attempt printed.
        lines = console.Lines();
        ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
        ASSERT_FALSE(lines.empty());
        // rfind from position 0 tests only the beginning, so the rest of the line is left open.
        ASSERT_EQ(lines.back().rfind("net_err: couldn't connect to ", 0), 0);
    });
}

}  // namespace
}  // namespace networktest

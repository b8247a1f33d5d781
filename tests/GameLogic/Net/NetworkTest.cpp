// The network object's start, connect and stop with their refusals and messages, and its players
// table's clock offsets.
#include "NetworkFixture.h"

#include "Core/AIParam.h"
#include "Engine/net/NetSocket.h"
#include "GameLogic/Profile.h"
#include "GameLogic/ProfileManager.h"

#include <chrono>

namespace networktest {
namespace {

using ai::Network;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A socket bound to the port on any local address, held while it lives.
class BoundSocket {
public:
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

TEST_F(NetworkGame, StartRefusalsLeaveTheObjectIdle)
{
    struct Case {
        const char* description;
        const char* map;
        uint8_t teams, maxPlayers, bots;
        const char* message;
    };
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
    InPrivateNetwork([&] {
        int step = 0;
        for (const Case& c : cases) {
            ++step;
            test::ConsolePrints console;
            if (network().StartServer(c.description, kGamePort, "", c.map, "dustHauler", 0, c.teams, c.maxPlayers,
                                      c.bots, 0, 0))
                return step;
            const std::vector<std::string> lines = console.Lines();
            if (network().GetNetworkMode() != ai::NO_NETWORK_GAME || network().GetHost() ||
                std::find(lines.begin(), lines.end(), c.message) == lines.end() || CVAR(r_renderWhenInactive).GetB())
                return 100 + step;
        }
        return LoadedMaps().empty() ? 0 : 99;
    });
}

TEST_F(NetworkGame, AServerRunsUntilItStops)
{
    ai::GetCurrentProfile()->SetParam(34, tkx::AIParam(5));
    InPrivateNetwork([&] {
        const size_t mark = testlog::Mark();
        if (!network().StartServer("duel", kGamePort, "s3cret", "arena", "dustHauler", 2, 1, 8, 7, 10, 5))
            return 1;
        Settle();
        const std::string log = testlog::Since(mark);
        if (network().GetNetworkMode() != ai::SERVER_GAME || !CVAR(r_renderWhenInactive).GetB())
            return 2;
        if (!Contains(log, "net: server opened at port 23456") || !Contains(log, "net: map arena loaded") ||
            !Contains(log, "Starting server game, serverPort = 23456, mapName = arena, vehicle = dustHauler") ||
            Contains(log, "s3cret"))
            return 3;
        if (LoadedMaps() != std::vector<std::string>{"arena"} || network().GetPendingBots() != 7)
            return 4;
        tkx::AIParam logo;
        if (LocalPlayer().GetBelong() != 1098 || LocalPlayer().GetLogo() != 0 ||
            !ai::GetCurrentProfile()->GetParam(34, logo) || logo.AsInt() != 0 || LocalPlayer().GetServerId() < 0)
            return 5;
        test::ConsolePrints console;
        if (network().StartServer("duel", kGamePort, "", "arena", "dustHauler", 0, 1, 8, 0, 0, 0) ||
            console.Lines() != std::vector<std::string>{"net_err: network game already running!"})
            return 6;
        if (!network().Stop() || network().GetNetworkMode() != ai::NO_NETWORK_GAME ||
            CVAR(r_renderWhenInactive).GetB() || network().GetServerLocatorSocket())
            return 7;
        return 0;
    });
}

TEST_F(NetworkGame, AParticipantsClockOffsetIsReadOnlyWithinThePlayersTable)
{
    std::vector<ai::NetConnectionInfo>& table = network().GetConnections();
    const size_t last = table.size();
    table.emplace_back().timeDifference = -35;
    int32_t offset = 7;
    EXPECT_TRUE(network().GetParticipantClockOffset(last, offset));
    EXPECT_EQ(offset, -35);
    offset = 7;
    EXPECT_FALSE(network().GetParticipantClockOffset(last + 1, offset));
    EXPECT_EQ(offset, 7);
    EXPECT_EQ(network().GetClockOffset(), 0) << "not a client";
    table.pop_back();
}

TEST_F(NetworkGame, BusyPortsRefuseTheServerOrOnlyItsLocator)
{
    InPrivateNetwork([&] {
        {
            BoundSocket game(kGamePort);
            test::ConsolePrints console;
            if (!game.socket || StartArena())
                return 1;
            const std::vector<std::string> lines = console.Lines();
            if (network().GetNetworkMode() != ai::NO_NETWORK_GAME ||
                std::find(lines.begin(), lines.end(), "net_err: server is not open (port possibly busy)") == lines.end())
                return 2;
        }
        BoundSocket locator(ai::kLocatorPort);
        test::ConsolePrints console;
        if (!locator.socket || StartArena())
            return 3;
        const std::vector<std::string> lines = console.Lines();
        if (network().GetNetworkMode() != ai::SERVER_GAME ||
            std::find(lines.begin(), lines.end(), "net_err: Failed to create server locator socket") == lines.end())
            return 4;
        return network().Stop() ? 0 : 5;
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
    InPrivateNetwork([&] {
        test::ConsolePrints console;
        if (network().ConnectToServer(tkx::NetAddress{0, kGamePort}, "no-such-host.invalid", ""))
            return 1;
        std::vector<std::string> lines = console.Lines();
        if (network().GetNetworkMode() != ai::NO_NETWORK_GAME || network().GetHost() ||
            std::find(lines.begin(), lines.end(), "net_err: couldn't find host no-such-host.invalid") == lines.end())
            return 2;
        // Nobody listens: the ten passes of the connect wait run out.
        const auto start = std::chrono::steady_clock::now();
        if (network().ConnectToServer(tkx::NetAddress{Loopback(), kGamePort}, "127.0.0.1", ""))
            return 3;
        if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(900))
            return 4;
        lines = console.Lines();
        if (network().GetNetworkMode() != ai::NO_NETWORK_GAME || lines.empty() ||
            lines.back().rfind("net_err: couldn't connect to ", 0) != 0)
            return 5;
        return 0;
    });
}

}  // namespace
}  // namespace networktest

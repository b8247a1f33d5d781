// The network's frame step over real connections on the private loopback: accepting and
// refusing connections, the checks every received packet passes before its handler, the
// packet logs and counts, a client's server leaving, and the client's pre-update thread.
#include "NetworkFixture.h"

#include "Engine/net/NetFrequencyTables.h"
#include "Engine/net/NetSocket.h"
#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/Objects/BotPlayer.h"
#include "GameLogic/Objects/Player.h"

#include <sys/socket.h>

#include <thread>

namespace networktest {
namespace {

using ai::Network;

std::vector<uint8_t> Simple(uint8_t command)
{
    return tkx::NetPacketSimple{command}.Write();
}

// The number of lines of the file that start as packet lines.
int PacketLines(const std::string& text)
{
    int lines = 0;
    for (size_t at = text.find("\n|"); at != std::string::npos; at = text.find("\n|", at + 1))
        if (text.compare(at + 1, 7, "| Pl# |") != 0)
            ++lines;
    return lines;
}

TEST_F(NetworkDispatch, AcceptedPeersGetTheHelloAndBadPacketsAreDroppedBeforeTheLog)
{
    test::CVarOverride logging(CVAR(net_logging), "true");
    test::CVarOverride counting(CVAR(net_collectStats), "true");
    InPrivateNetwork([&] {
        if (!StartArena(8, 0, 1, "s3cret"))
            return 1;
        RemotePeer remote;
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return 2;
        if (remote.received[0] != tkx::NetPacketSessionInit{}.Write() || network().GetConnections().size() != 2 ||
            network().GetConnections()[1].state != ai::NS_SRV_HELLO_SENT || game.logic->GetPlayers().size() != 2)
            return 3;
        // Each is dropped: a command beyond the table, a kind beyond it, a packet shorter than
        // its kind, a lone byte; then one whole packet and a text that carries the password.
        tkx::NetPacketText text;
        text.text = "s3cret";
        const std::vector<std::vector<uint8_t>> packets = {
            {tkx::PACKET_SIMPLE, 40}, {27, tkx::CMD_PING}, {tkx::PACKET_TIME_SYNC, tkx::CMD_TIME_SYNC, 1, 2},
            {tkx::PACKET_SIMPLE}, Simple(tkx::CMD_PING), text.Write()};
        for (const std::vector<uint8_t>& packet : packets)
            remote.Send(packet);
        const auto& received = network().GetStatistics().GetReceived();
        remote.PumpUntil(network(), [&] { return received.size() == 2; }, 1000);
        const uint32_t ping = tkx::CMD_PING * 65536u + tkx::PACKET_SIMPLE;
        if (received.size() != 2 || received.at(ping).packets != 1 || received.at(ping).bytes != 2)
            return 4;
        const std::string incoming = test::ReadWholeFile(folder / "NetRecieve_srv.log");
        const std::string outgoing = test::ReadWholeFile(folder / "NetSend_srv.log");
        if (PacketLines(incoming) != 2 || PacketLines(outgoing) != 1)
            return 5;
        if (incoming.find("|   1 |          NS_SRV_HELLO_SENT |              PACKET_SIMPLE |                    CMD_PING |    2 |\n") ==
            std::string::npos)
            return 6;
        if (incoming.find("s3cret") != std::string::npos || outgoing.find("s3cret") != std::string::npos)
            return 7;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkDispatch, StatisticsNeedTheirSwitch)
{
    InPrivateNetwork([&] {
        if (!StartArena())
            return 1;
        RemotePeer remote;
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return 2;
        remote.Send(Simple(tkx::CMD_PING));
        remote.PumpUntil(network(), [] { return false; }, 300);
        if (!network().GetStatistics().GetReceived().empty() || !network().GetStatistics().GetSent().empty())
            return 3;
        if (std::filesystem::exists(folder / "NetRecieve_srv.log"))
            return 4;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkDispatch, AFullServerRefusesWithReasonSixCountingItsStartBots)
{
    InPrivateNetwork([&] {
        if (!StartArena(2, 1))
            return 1;
        RemotePeer remote;
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.disconnects.empty(); }))
            return 2;
        if (remote.disconnects != std::vector<uint32_t>{tkx::CMD_QUIT_TOO_MANY_PLAYERS} || !remote.received.empty() ||
            network().GetConnections().size() != 2 || !dynamic_cast<ai::BotPlayer*>(game.logic->GetPlayers()[1]))
            return 3;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkDispatch, APeerWithoutARecordIsDroppedAndClosed)
{
    test::CVarOverride counting(CVAR(net_collectStats), "true");
    InPrivateNetwork([&] {
        if (!StartArena())
            return 1;
        RemotePeer remote;
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return 2;
        network().GetConnections()[1].peer = nullptr;
        remote.Send(Simple(tkx::CMD_PING));
        if (!remote.PumpUntil(network(), [&] { return !remote.disconnects.empty(); }))
            return 3;
        if (!network().GetStatistics().GetReceived().empty())
            return 4;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkDispatch, AClientThatLeavesGoesFromBothListsWithItsNickPrintable)
{
    InPrivateNetwork([&] {
        if (!StartArena())
            return 1;
        RemotePeer remote;
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return 2;
        auto* player = dynamic_cast<ai::Player*>(game.logic->GetPlayers()[1]);
        if (!player || player->GetName() != "Player2")
            return 3;
        player->SetNetName("rover\x1b[2J");
        const size_t mark = testlog::Mark();
        remote.peer->Disconnect(tkx::CMD_QUIT);
        remote.PumpUntil(network(), [&] { return network().GetConnections().size() == 1; });
        if (network().GetConnections().size() != 1 || game.logic->GetPlayers().size() != 1)
            return 4;
        const std::string log = testlog::Since(mark);
        if (log.find("net: client rover?[2J (") == std::string::npos || log.find(") left the game...") == std::string::npos ||
            log.find('\x1b') != std::string::npos)
            return 5;
        network().Stop();
        return 0;
    });
}

TEST_F(NetworkDispatch, AHandlerCellIsFilledOnce)
{
    const Network::PacketHandler first = [](Network&, std::span<const uint8_t>, int) {};
    const Network::PacketHandler second = [](Network&, std::span<const uint8_t>, int) {};
    network().SetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_PLAY, first);
    EXPECT_TRUE(asserts.texts().empty());
    network().SetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_PLAY, second);
    EXPECT_EQ(asserts.texts(),
              std::vector<std::string>{"_CmnOnUnknownPacket == m_packetHandlers[ NS_SRV_PLAYING ][ CMD_CLT_PLAY ]"});
    EXPECT_EQ(network().GetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_PLAY), first);
    EXPECT_EQ(network().GetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_INPUT), &Network::OnUnknownPacket);
}

TEST_F(NetworkDispatch, AnIdleUpdateReadsTheLocatorSocket)
{
    InPrivateNetwork([&] {
        if (!network().CreateLocatorSockets(true) || !network().GetClientLocatorSocket())
            return 1;
        // The socket takes its port with its first datagram out, as a locator request does.
        uint8_t request[9] = {};
        const tkx::NetBuffer out{sizeof request, request};
        const tkx::NetAddress nobody{Loopback(), 9};
        network().GetClientLocatorSocket()->Send(&nobody, &out, 1);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        getsockname(network().GetClientLocatorSocket()->GetHandle(), reinterpret_cast<sockaddr*>(&bound), &length);
        tkx::NetSocket* sender = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM);
        sender->AddRef();
        uint8_t bytes[9] = {};
        const tkx::NetBuffer buffer{sizeof bytes, bytes};
        const tkx::NetAddress target{Loopback(), ntohs(bound.sin_port)};
        sender->Send(&target, &buffer, 1);
        sender->Release();
        for (int i = 0; i < 100 && network().GetLocatorDatagramsRead() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            network().Update(0.01f);
        }
        return network().GetLocatorDatagramsRead() == 1 && network().GetNetworkMode() == ai::NO_NETWORK_GAME ? 0 : 2;
    });
}

// A playing client takes the server's vehicle notifications; a server leaves those cells alone.
TEST_F(NetworkDispatch, AClientTakesTheVehicleNotificationsWhileItPlays)
{
    const int commands[] = {tkx::CMD_SRV_DAMAGE_VEHICLE, tkx::CMD_SRV_HEAL_VEHICLE, tkx::CMD_SRV_REPLACE_VEHICLE_PART,
                            tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY};
    InPrivateNetwork([&] {
        {
            RemoteServer server;
            if (!server.Accept(network()))
                return 1;
            for (const int command : commands)
                if (network().GetPacketHandler(ai::NS_CLT_PLAYING, command) == &Network::OnUnknownPacket ||
                    network().GetPacketHandler(ai::NS_CLT_CONNECTED, command) != &Network::OnUnknownPacket)
                    return 2;
            network().Stop();
        }
        if (!StartArena())
            return 3;
        for (const int command : commands)
            if (network().GetPacketHandler(ai::NS_SRV_PLAYING, command) != &Network::OnUnknownPacket)
                return 4;
        return 0;
    });
}

TEST_F(NetworkDispatch, AClientWhoseServerLeavesStopsAndSaysSo)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!server.Accept(network()) || network().GetConnections()[0].state != ai::NS_CLT_CONNECTED)
            return 1;
        app.TakeEvents();
        test::ConsolePrints console;
        server.peer->Disconnect(tkx::CMD_QUIT);
        for (int i = 0; i < 200 && network().GetNetworkMode() != ai::NO_NETWORK_GAME; ++i) {
            server.Service(5);
            network().Update(0.01f);
        }
        if (network().GetNetworkMode() != ai::NO_NETWORK_GAME)
            return 2;
        const std::vector<std::string> lines = console.Lines();
        // The name is the reverse lookup of the loopback address, when the hosts file has one.
        if (lines.empty() || (lines[0] != "net: server (127.0.0.1) left the game..." &&
                              lines[0] != "net: server (localhost) left the game..."))
            return 3;
        int ended = 0;
        for (const auto& event : app.TakeEvents())
            ended += std::get<0>(event) == ai::AE_NETWORK_GAME_ENDED;
        return ended == 1 ? 0 : 4;
    });
}

TEST_F(NetworkDispatch, ThePreUpdateThreadEndsByItsCause)
{
    struct Case {
        const char* cause;
        int exit;
    };
    const Case cases[] = {{"stop", 0}, {"disconnect", 1}, {"finish", 2}};
    int step = 0;
    for (const Case& c : cases) {
        ++step;
        SCOPED_TRACE(c.cause);
        InPrivateNetwork([&] {
            RemoteServer server;
            if (!server.Accept(network()) || !network().StartClientPreUpdateThread())
                return 1;
            // Other packets of the load are dropped unread.
            server.Send(Simple(tkx::CMD_PING));
            if (std::string(c.cause) == "finish")
                server.Send(Simple(tkx::CMD_SRV_FINISH_GAME));
            if (std::string(c.cause) == "disconnect")
                server.peer->Disconnect(tkx::CMD_QUIT);
            server.Service(300);
            const int exit = network().StopClientPreUpdateThread();
            network().Reset();
            return exit == c.exit ? 0 : 10 + exit;
        });
    }
}

}  // namespace
}  // namespace networktest

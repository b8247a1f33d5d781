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
    // A line counts when a newline and a bar precede it and it is not the column heading, so "|
    // 1 |" counts and "| Pl# |" does not. A packet line at the very start of the file would be
    // missed.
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
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena(8, 0, 1, "s3cret"));
        RemotePeer remote;
        remote.Connect();
        // The first packet to arrive is the hello, so waiting for it also ensures that the server
        // has made its record for this peer.
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.received.empty(); }));
        ASSERT_EQ(remote.received[0], tkx::NetPacketSessionInit{}.Write());
        // Entry 0 is the server's own, which is why the remote is found at index 1 in the
        // connections as well as in the players.
        ASSERT_EQ(network().GetConnections().size(), 2);
        ASSERT_EQ(network().GetConnections()[1].state, ai::NS_SRV_HELLO_SENT);
        ASSERT_EQ(game.logic->GetPlayers().size(), 2);
        // Each is dropped: a command beyond the table, a kind beyond it, a packet shorter than
        // its kind, a lone byte; then one whole packet and a text that carries the password.
        tkx::NetPacketText text;
        text.text = "s3cret";
        const std::vector<std::vector<uint8_t>> packets = {
            {tkx::PACKET_SIMPLE, 40}, {27, tkx::CMD_PING}, {tkx::PACKET_TIME_SYNC, tkx::CMD_TIME_SYNC, 1, 2},
            {tkx::PACKET_SIMPLE}, Simple(tkx::CMD_PING), text.Write()};
        // The four bad packets go ahead of the two good ones, so by the time both good ones are
        // counted a wrongly accepted one would show up as well.
        for (const std::vector<uint8_t>& packet : packets)
            remote.Send(packet);
        // A reference to the live table, so the condition below sees it grow. The result of the
        // wait is not checked because the size is asserted right after it.
        const auto& received = network().GetStatistics().GetReceived();
        remote.PumpUntil(network(), [&] { return received.size() == 2; }, 1000);
        // Statistics are keyed by command in the upper 16 bits and packet kind in the lower 16.
        const uint32_t ping = tkx::CMD_PING * 65536u + tkx::PACKET_SIMPLE;
        ASSERT_EQ(received.size(), 2);
        ASSERT_EQ(received.at(ping).packets, 1);
        ASSERT_EQ(received.at(ping).bytes, 2);
        const std::string incoming = test::ReadWholeFile(folder / "NetRecieve_srv.log");
        const std::string outgoing = test::ReadWholeFile(folder / "NetSend_srv.log");
        ASSERT_EQ(PacketLines(incoming), 2);
        // The one packet sent is the hello.
        ASSERT_EQ(PacketLines(outgoing), 1);
        // The whole row is compared, column widths included: connection 1, its state, the kind,
        // the command and the size of 2 bytes.
        ASSERT_NE(incoming.find("|   1 |          NS_SRV_HELLO_SENT |              PACKET_SIMPLE |                    "
                                "CMD_PING |    2 |\n"),
                  std::string::npos);
        // The text packet was logged, as the count of two lines shows, so its absence here means
        // that the password was kept out of the row.
        ASSERT_EQ(incoming.find("s3cret"), std::string::npos);
        ASSERT_EQ(outgoing.find("s3cret"), std::string::npos);
        network().Stop();
    });
}

TEST_F(NetworkDispatch, StatisticsNeedTheirSwitch)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        RemotePeer remote;
        remote.Connect();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.received.empty(); }));
        remote.Send(Simple(tkx::CMD_PING));
        // The condition never holds, so this pumps for the full 300 ms. The ping needs that time
        // to arrive, or the empty tables below would prove nothing.
        remote.PumpUntil(network(), [] { return false; }, 300);
        ASSERT_TRUE(network().GetStatistics().GetReceived().empty());
        ASSERT_TRUE(network().GetStatistics().GetSent().empty());
        ASSERT_FALSE(std::filesystem::exists(folder / "NetRecieve_srv.log"));
        network().Stop();
    });
}

TEST_F(NetworkDispatch, AFullServerRefusesWithReasonSixCountingItsStartBots)
{
    test::ExpectInPrivateNetwork([&] {
        // Two places, one taken by the local player and one by the start bot, leave none for the
        // remote.
        ASSERT_TRUE(StartArena(2, 1));
        RemotePeer remote;
        remote.Connect();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.disconnects.empty(); }));
        ASSERT_EQ(remote.disconnects, std::vector<uint32_t>{tkx::CMD_QUIT_TOO_MANY_PLAYERS});
        // The refusal comes before the hello: the peer gets the reason as disconnect data and no
        // packet at all.
        ASSERT_TRUE(remote.received.empty());
        ASSERT_EQ(network().GetConnections().size(), 2);
        ASSERT_TRUE(dynamic_cast<ai::BotPlayer*>(game.logic->GetPlayers()[1]));
        network().Stop();
    });
}

TEST_F(NetworkDispatch, APeerWithoutARecordIsDroppedAndClosed)
{
    test::CVarOverride counting(CVAR(net_collectStats), "true");
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        RemotePeer remote;
        remote.Connect();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.received.empty(); }));
        // Clearing the pointer leaves the peer connected but matched by no record. Its next packet
        // must then be left uncounted and the peer closed.
        network().GetConnections()[1].peer = nullptr;
        remote.Send(Simple(tkx::CMD_PING));
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.disconnects.empty(); }));
        ASSERT_TRUE(network().GetStatistics().GetReceived().empty());
        network().Stop();
    });
}

TEST_F(NetworkDispatch, AClientThatLeavesGoesFromBothListsWithItsNickPrintable)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        RemotePeer remote;
        remote.Connect();
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.received.empty(); }));
        auto* player = dynamic_cast<ai::Player*>(game.logic->GetPlayers()[1]);
        ASSERT_TRUE(player);
        ASSERT_EQ(player->GetName(), "Player2");
        // The name holds an escape character, which could steer a terminal if it were printed raw.
        // The log has to show a question mark in its place.
        player->SetNetName("rover\x1b[2J");
        // The mark is set once the peer has joined, so only the text logged from here on is
        // searched.
        const size_t mark = testlog::Mark();
        remote.peer->Disconnect(tkx::CMD_QUIT);
        // The disconnect travels with the next service of the remote's host, so both sides are
        // pumped until the server drops its record.
        remote.PumpUntil(network(), [&] { return network().GetConnections().size() == 1; });
        ASSERT_EQ(network().GetConnections().size(), 1);
        ASSERT_EQ(game.logic->GetPlayers().size(), 1);
        const std::string log = testlog::Since(mark);
        ASSERT_NE(log.find("net: client rover?[2J ("), std::string::npos);
        ASSERT_NE(log.find(") left the game..."), std::string::npos);
        ASSERT_EQ(log.find('\x1b'), std::string::npos);
        network().Stop();
    });
}

TEST_F(NetworkDispatch, AHandlerCellIsFilledOnce)
{
    const Network::PacketHandler first = [](Network&, std::span<const uint8_t>, int) {};
    const Network::PacketHandler second = [](Network&, std::span<const uint8_t>, int) {};
    network().SetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_PLAY, first);
    EXPECT_TRUE(asserts.texts().empty());
    // Filling a cell that already has a handler asserts and changes nothing: the first handler
    // stays, so two features cannot silently compete for one command.
    network().SetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_PLAY, second);
    EXPECT_EQ(asserts.texts(),
              std::vector<std::string>{"_CmnOnUnknownPacket == m_packetHandlers[ NS_SRV_PLAYING ][ CMD_CLT_PLAY ]"});
    EXPECT_EQ(network().GetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_PLAY), first);
    // A cell nobody filled holds OnUnknownPacket rather than null, which is also how the tests
    // recognise an unused one.
    EXPECT_EQ(network().GetPacketHandler(ai::NS_SRV_PLAYING, tkx::CMD_CLT_INPUT), &Network::OnUnknownPacket);
}

TEST_F(NetworkDispatch, AnIdleUpdateReadsTheLocatorSocket)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(network().CreateLocatorSockets(true));
        ASSERT_TRUE(network().GetClientLocatorSocket());
        // The socket takes its port with its first datagram out, as a locator request does.
        uint8_t request[9] = {};
        const tkx::NetBuffer out{sizeof request, request};
        // Nobody has to listen on this port; the send is made only so that the system assigns the
        // socket a local port.
        const tkx::NetAddress nobody{Loopback(), 9};
        network().GetClientLocatorSocket()->Send(&nobody, &out, 1);
        sockaddr_in bound{};
        socklen_t length = sizeof bound;
        // Asks the system which port it chose, since the test cannot know it in advance.
        getsockname(network().GetClientLocatorSocket()->GetHandle(), reinterpret_cast<sockaddr*>(&bound), &length);
        tkx::NetSocket* sender = tkx::NetSocket::Create(tkx::NET_SOCKET_DATAGRAM);
        sender->AddRef();
        uint8_t bytes[9] = {};
        const tkx::NetBuffer buffer{sizeof bytes, bytes};
        // The address stays in network byte order, while the port is given in host order, hence
        // ntohs here and none in Loopback.
        const tkx::NetAddress target{Loopback(), ntohs(bound.sin_port)};
        sender->Send(&target, &buffer, 1);
        sender->Release();
        // Sleeps 5 ms a round for up to 100 rounds, about half a second, and stops as soon as the
        // datagram has been read.
        for (int i = 0; i < 100 && network().GetLocatorDatagramsRead() == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            network().Update(0.01f);
        }
        ASSERT_EQ(network().GetLocatorDatagramsRead(), 1);
        // The datagram was read although no game was running, so Update must serve the locator
        // before it looks at the mode.
        ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
    });
}

// A playing client takes the server's vehicle notifications; a server leaves those cells alone.
TEST_F(NetworkDispatch, AClientTakesTheVehicleNotificationsWhileItPlays)
{
    const int commands[] = {tkx::CMD_SRV_DAMAGE_VEHICLE, tkx::CMD_SRV_HEAL_VEHICLE, tkx::CMD_SRV_REPLACE_VEHICLE_PART,
                            tkx::CMD_SRV_ADD_OBJ_TO_REPOSITORY};
    test::ExpectInPrivateNetwork([&] {
        {
            // The inner scope destroys this host before StartArena below, which needs the same
            // game port.
            RemoteServer server;
            ASSERT_TRUE(server.Accept(network()));
            for (const int command : commands) {
                // The handlers belong to the playing state alone; in the connected state the same
                // commands are still unknown.
                ASSERT_NE(network().GetPacketHandler(ai::NS_CLT_PLAYING, command), &Network::OnUnknownPacket);
                ASSERT_EQ(network().GetPacketHandler(ai::NS_CLT_CONNECTED, command), &Network::OnUnknownPacket);
            }
            network().Stop();
        }
        ASSERT_TRUE(StartArena());
        for (const int command : commands)
            ASSERT_EQ(network().GetPacketHandler(ai::NS_SRV_PLAYING, command), &Network::OnUnknownPacket);
    });
}

TEST_F(NetworkDispatch, AClientWhoseServerLeavesStopsAndSaysSo)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(server.Accept(network()));
        // On a client, entry 0 is the connection to the server.
        ASSERT_EQ(network().GetConnections()[0].state, ai::NS_CLT_CONNECTED);
        // Takes away the events of connecting, so the count at the end covers only the departure.
        app.TakeEvents();
        test::ConsolePrints console;
        server.peer->Disconnect(tkx::CMD_QUIT);
        // The disconnect needs service on both sides to arrive, so they take turns for at most 200
        // rounds, ending once the network has left its game.
        for (int i = 0; i < 200 && network().GetNetworkMode() != ai::NO_NETWORK_GAME; ++i) {
            server.Service(5);
            network().Update(0.01f);
        }
        ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
        const std::vector<std::string> lines = console.Lines();
        // The name is the reverse lookup of the loopback address, when the hosts file has one.
        ASSERT_FALSE(lines.empty());
        ASSERT_TRUE(lines[0] == "net: server (127.0.0.1) left the game..." ||
                    lines[0] == "net: server (localhost) left the game...")
            << lines[0];
        // The end of the game must be announced exactly once, not once for the lost connection and
        // again for the stop.
        int ended = 0;
        for (const auto& event : app.TakeEvents())
            ended += std::get<0>(event) == ai::AE_NETWORK_GAME_ENDED;
        ASSERT_EQ(ended, 1);
    });
}

TEST_F(NetworkDispatch, ThePreUpdateThreadEndsByItsCause)
{
    struct Case {
        const char* cause;
        int exit;
    };
    // The expected values are the thread's exit codes: 0 when it is only told to stop, 1 when the
    // server disconnects, 2 when the finish packet arrives.
    const Case cases[] = {{"stop", 0}, {"disconnect", 1}, {"finish", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Each cause gets a network and a server of its own, so nothing is left over from the case
        // before.
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(server.Accept(network()));
            // From here until the stop call the thread services the client's connection, so the
            // test drives only the server's side and does not call Update.
            ASSERT_TRUE(network().StartClientPreUpdateThread());
            // Other packets of the load are dropped unread.
            server.Send(Simple(tkx::CMD_PING));
            if (std::string(c.cause) == "finish")
                server.Send(Simple(tkx::CMD_SRV_FINISH_GAME));
            if (std::string(c.cause) == "disconnect")
                server.peer->Disconnect(tkx::CMD_QUIT);
            // Gives the packets or the disconnect 300 ms to reach the thread. Stopping at once
            // could overtake them and yield 0 for every cause.
            server.Service(300);
            const int exit = network().StopClientPreUpdateThread();
            // The exit code is kept first and the network reset while the server host still
            // exists; the comparison comes last, so a wrong code does not skip the cleanup.
            network().Reset();
            EXPECT_EQ(exit, c.exit);
        });
    }
}

}  // namespace
}  // namespace networktest

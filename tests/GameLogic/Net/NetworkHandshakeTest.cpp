// The handshake over real connections on the private loopback, each side against a host of the
// test's own: the protocol check, the clock samples the server counts itself, the password, the
// teams, the init-game packet and the client's checked load of the server's map, the end of a
// game on a client.
#include "NetworkFixture.h"

#include "GameLogic/Net/NetPackets.h"
#include "GameLogic/Net/NetTextFields.h"
#include "GameLogic/Net/NetVehiclePackets.h"
#include "GameLogic/RealTime.h"
#include "support/FixedStepClock.h"

#include <algorithm>

namespace networktest {
namespace {

using Packets = std::vector<std::vector<uint8_t>>;

Packets WithCommand(const Packets& packets, uint8_t command)
{
    Packets found;
    std::copy_if(packets.begin(), packets.end(), std::back_inserter(found),
                 [&](const std::vector<uint8_t>& packet) { return packet.size() > 1 && packet[1] == command; });
    return found;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

tkx::NetPacketText Password(const char* text)
{
    tkx::NetPacketText packet;
    packet.command = tkx::CMD_CLT_PASSWORD;
    packet.name = "Password";
    packet.text = text;
    return packet;
}

// The kernel clock stands still, so that the server's two times of an attempt are equal and a
// client's answer sets the sample: server time - client time.
class Handshake : public NetworkDispatch {
protected:
    // Connects the remote and answers its hello; true once the server sent the first attempt.
    bool Hello(RemotePeer& remote)
    {
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return false;
        remote.Send(tkx::NetPacketSessionInit{tkx::CMD_CLT_HELLO}.Write());
        return remote.PumpUntil(network(), [&] { return !WithCommand(remote.received, tkx::CMD_TIME_SYNC).empty(); });
    }
    // Answers every attempt with the sample of its number until the password request or the
    // init-game packet comes; the number of attempts the server sent.
    int AnswerAttempts(RemotePeer& remote, const std::function<uint32_t(int)>& sample)
    {
        size_t answered = 0;
        remote.PumpUntil(network(), [&] {
            const Packets syncs = WithCommand(remote.received, tkx::CMD_TIME_SYNC);
            for (; answered < syncs.size(); ++answered) {
                auto sync = tkx::NetPacketTimeSync::Read(syncs[answered]);
                sync->clientTime = sync->serverTime - sample(static_cast<int>(answered));
                remote.Send(sync->Write());
            }
            return !WithCommand(remote.received, tkx::CMD_SRV_INIT_GAME).empty() ||
                   !WithCommand(remote.received, tkx::CMD_SRV_GIVE_PASSWORD).empty();
        });
        return static_cast<int>(WithCommand(remote.received, tkx::CMD_TIME_SYNC).size());
    }
    static std::optional<tkx::NetPacketInitGame> InitGameOf(const RemotePeer& remote)
    {
        const Packets inits = WithCommand(remote.received, tkx::CMD_SRV_INIT_GAME);
        return inits.size() == 1 ? tkx::NetPacketInitGame::Read(inits[0]) : std::nullopt;
    }

    test::FixedStepClock clock;
};

TEST_F(Handshake, AProtocolMismatchIsReportedOnBothSides)
{
    struct Case {
        int32_t delta;
        const char* serverLine;
        const char* clientLine;
    };
    const Case cases[] = {{1, "net_err: client has newer protocol version!", "net_err: server has newer protocol version!"},
                          {-1, "net_err: client has older protocol version!", "net_err: server has older protocol version!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        const tkx::NetPacketSessionInit other{tkx::CMD_CLT_HELLO, tkx::kNetProtocolConstant + c.delta};
        InPrivateNetwork([&] {
            if (!StartArena())
                return 1;
            RemotePeer remote;
            remote.Connect();
            if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
                return 2;
            test::ConsolePrints console;
            remote.Send(other.Write());
            if (!remote.PumpUntil(network(), [&] { return network().GetConnections().size() == 1; }))
                return 3;
            if (!HasLine(console.Lines(), c.serverLine) || !WithCommand(remote.received, tkx::CMD_TIME_SYNC).empty())
                return 4;
            network().Stop();
            return 0;
        });
        InPrivateNetwork([&] {
            RemoteServer server;
            if (!server.Accept(network()))
                return 1;
            test::ConsolePrints console;
            tkx::NetPacketSessionInit hello = other;
            hello.command = tkx::CMD_SRV_HELLO;
            server.Send(hello.Write());
            if (!server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }))
                return 2;
            return HasLine(console.Lines(), c.clientLine) && server.received.empty() ? 0 : 3;
        });
    }
}

uint32_t g_serverNow = 0;
uint32_t ServerNow() { return g_serverNow; }

// Connections that never answer the hello, or stop before the time sync ends, hold a place only
// for the admission time: then each is closed with a line and the place is free; a joined
// connection stays.
TEST_F(Handshake, AConnectionThatDoesNotFinishJoiningInTimeIsClosedAndItsPlaceFreed)
{
    g_serverNow = 1000;
    ai::SetRealTimeClock(&ServerNow);
    InPrivateNetwork([&] {
        if (!StartArena(4))
            return 1;
        RemotePeer silent, stopped, joined;
        silent.Connect();
        if (!silent.PumpUntil(network(), [&] { return !silent.received.empty(); }))
            return 2;
        stopped.Connect();
        if (!stopped.PumpUntil(network(), [&] { return !stopped.received.empty(); }))
            return 3;
        stopped.Send(tkx::NetPacketSessionInit{tkx::CMD_CLT_HELLO}.Write());
        if (!Hello(joined) || AnswerAttempts(joined, [](int) { return 50u; }) < 1 ||
            network().GetConnections().size() != 4)
            return 4;
        test::ConsolePrints console;
        g_serverNow += 29000;
        joined.PumpUntil(network(), [] { return false; }, 100);
        if (network().GetConnections().size() != 4 || !silent.disconnects.empty())
            return 5;
        g_serverNow += 1000;
        if (!silent.PumpUntil(network(), [&] {
                stopped.Service();
                return !silent.disconnects.empty() && !stopped.disconnects.empty();
            }))
            return 6;
        const std::vector<std::string> lines = console.Lines();
        if (network().GetConnections().size() != 2 || network().GetConnections()[1].state != ai::NS_SRV_INITIALIZING ||
            std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("did not finish joining in 30 s; its place is freed") != std::string::npos;
            }) != 2)
            return 7;
        // The freed places take new players.
        RemotePeer late;
        if (!Hello(late) || network().GetConnections().size() != 3)
            return 8;
        network().Stop();
        return 0;
    });
    ai::SetRealTimeClock(nullptr);
}

TEST_F(Handshake, TheServerTakesExactlyTheConfiguredNumberOfSamples)
{
    struct Case {
        const char* attempts;
        int sent;
    };
    for (const Case& c : {Case{"1", 1}, Case{"20", 20}, Case{"0", 1}, Case{"-3", 1}}) {
        SCOPED_TRACE(c.attempts);
        test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), c.attempts);
        InPrivateNetwork([&] {
            if (!StartArena())
                return 1;
            RemotePeer remote;
            if (!Hello(remote))
                return 2;
            if (AnswerAttempts(remote, [](int) { return 50u; }) != c.sent)
                return 3;
            const auto init = InitGameOf(remote);
            if (!init || init->clockOffset != 50 || network().GetConnections()[1].timeSamples.size() != size_t(c.sent) ||
                network().GetConnections()[1].state != ai::NS_SRV_INITIALIZING)
                return 4;
            network().Stop();
            return 0;
        });
    }
}

TEST_F(Handshake, EachConnectionsInitPacketCarriesTheAverageOfItsOwnSamples)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "2");
    InPrivateNetwork([&] {
        if (!StartArena())
            return 1;
        RemotePeer first, second;
        if (!Hello(first) || !Hello(second))
            return 2;
        AnswerAttempts(first, [](int attempt) { return attempt == 0 ? 100u : 300u; });
        AnswerAttempts(second, [](int) { return 7000u; });
        const auto one = InitGameOf(first);
        const auto two = InitGameOf(second);
        if (!one || !two || one->clockOffset != 200 || two->clockOffset != 7000)
            return 3;
        if (network().GetConnections()[1].timeDifference != 200 || network().GetConnections()[2].timeDifference != 7000)
            return 4;
        network().Stop();
        return 0;
    });
}

// A clock offset is modular: samples either side of zero or of the wrap average to the offset
// between them.
TEST_F(Handshake, TheAverageOfSamplesEitherSideOfZeroLiesBetweenThem)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "2");
    struct Case {
        uint32_t first, second, offset;
    };
    const Case cases[] = {{uint32_t(-1), 1, 0},
                          {1, uint32_t(-3), uint32_t(-1)},
                          {uint32_t(-10), uint32_t(-30), uint32_t(-20)},
                          {0x7FFFFFFFu, 0x80000001u, 0x80000000u}};
    InPrivateNetwork([&] {
        if (!StartArena())
            return 1;
        RemotePeer remotes[std::size(cases)];
        int connection = 1;
        for (const Case& c : cases) {
            RemotePeer& remote = remotes[connection - 1];
            if (!Hello(remote))
                return 10 * connection;
            AnswerAttempts(remote, [&](int attempt) { return attempt == 0 ? c.first : c.second; });
            const auto init = InitGameOf(remote);
            if (!init || uint32_t(init->clockOffset) != c.offset ||
                uint32_t(network().GetConnections()[connection].timeDifference) != c.offset)
                return 10 * connection + 1;
            ++connection;
        }
        network().Stop();
        return 0;
    });
}

TEST_F(Handshake, ARepliedCounterOtherThanTheServersOwnIsIgnored)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "3");
    InPrivateNetwork([&] {
        if (!StartArena())
            return 1;
        RemotePeer remote;
        if (!Hello(remote))
            return 2;
        // A reply ahead of the server, then a stale one and a repeat after each counted one.
        tkx::NetPacketTimeSync reply = *tkx::NetPacketTimeSync::Read(WithCommand(remote.received, tkx::CMD_TIME_SYNC)[0]);
        reply.clientTime = reply.serverTime - 10;
        for (const uint8_t exchange : {2, 0, 0, 1, 1, 0, 2}) {
            reply.exchange = exchange;
            remote.Send(reply.Write());
        }
        if (!remote.PumpUntil(network(), [&] { return InitGameOf(remote).has_value(); }))
            return 3;
        const ai::NetConnectionInfo& record = network().GetConnections()[1];
        if (record.timeSamples != std::vector<int32_t>{10, 10, 10} || record.state != ai::NS_SRV_INITIALIZING)
            return 4;
        // The server asked three times: the first attempt and two more.
        return WithCommand(remote.received, tkx::CMD_TIME_SYNC).size() == 3 ? 0 : 5;
    });
}

TEST_F(Handshake, ThePasswordIsComparedExactly)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "1");
    struct Case {
        const char* given;
        bool admitted;
    };
    for (const Case& c : {Case{"s3cret", true}, Case{"S3cret", false}, Case{"", false}, Case{"s3cret ", false}}) {
        SCOPED_TRACE(c.given);
        InPrivateNetwork([&] {
            if (!StartArena(8, 0, 1, "s3cret"))
                return 1;
            RemotePeer remote;
            if (!Hello(remote))
                return 2;
            AnswerAttempts(remote, [](int) { return 0u; });
            if (WithCommand(remote.received, tkx::CMD_SRV_GIVE_PASSWORD).size() != 1 || InitGameOf(remote) ||
                network().GetConnections()[1].state != ai::NS_SRV_REQUESTING_PASSWORD)
                return 3;
            remote.Send(Password(c.given).Write());
            if (c.admitted) {
                if (!remote.PumpUntil(network(), [&] { return InitGameOf(remote).has_value(); }))
                    return 4;
                return network().GetConnections()[1].state == ai::NS_SRV_INITIALIZING ? 0 : 5;
            }
            // Refused: told so, then disconnected and out of the lists.
            if (!remote.PumpUntil(network(), [&] { return !remote.disconnects.empty(); }))
                return 6;
            if (WithCommand(remote.received, tkx::CMD_WRONG_PASSWORD).size() != 1 || InitGameOf(remote) ||
                network().GetConnections().size() != 1 || game.logic->GetPlayers().size() != 1)
                return 7;
            return remote.disconnects == std::vector<uint32_t>{tkx::CMD_WRONG_PASSWORD} ? 0 : 8;
        });
    }
}

TEST_F(Handshake, ATeamGameSendsItsTeamsBeforeTheInitPacket)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "1");
    InPrivateNetwork([&] {
        if (!StartArena(8, 0, 2))
            return 1;
        RemotePeer remote;
        if (!Hello(remote))
            return 2;
        AnswerAttempts(remote, [](int) { return 0u; });
        const auto at = [&](uint8_t command) {
            return std::find_if(remote.received.begin(), remote.received.end(),
                                [&](const std::vector<uint8_t>& p) { return p[1] == command; }) -
                   remote.received.begin();
        };
        const auto teams = at(tkx::CMD_SRV_UPDATE_TEAMS);
        if (teams == static_cast<long>(remote.received.size()) || teams > at(tkx::CMD_SRV_INIT_GAME))
            return 3;
        const auto read = tkx::NetPacketTeamsInfo::Read(remote.received[teams], platform::CodePageInfo{});
        const auto init = InitGameOf(remote);
        return read && read->count == 2 && init && init->teamCount == 2 ? 0 : 4;
    });
}

// The client's side: the server host of the test speaks first.
class ClientHandshake : public NetworkGame {
protected:
    // Connects, exchanges the hellos and, with a password, answers the server's request.
    bool Admit(RemoteServer& server, const char* password = "")
    {
        if (!server.Accept(network(), password))
            return false;
        server.Send(tkx::NetPacketSessionInit{}.Write());
        return server.PumpUntil(network(), [&] {
            return network().GetConnections()[0].state == ai::NS_CLT_GOT_HELLO && !server.received.empty();
        });
    }
    static tkx::NetPacketTeamsInfo ThreeTeams()
    {
        tkx::NetPacketTeamsInfo teams;
        teams.count = 3;
        return teams;
    }
    static std::vector<uint8_t> InitGame(const char* mapName, uint8_t teamCount = 1)
    {
        tkx::NetPacketInitGame init;
        init.mapName = mapName;
        init.playerObjectName = "Player3";
        init.playerServerId = 7;
        init.belong = 1098;
        init.difficulty = 2;
        init.teamCount = teamCount;
        init.clockOffset = -25;
        return init.Write();
    }
};

TEST_F(ClientHandshake, TheClientAnswersHelloAndEveryAttemptWithItsClock)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!Admit(server))
            return 1;
        if (server.received.size() != 1 || tkx::NetPacketSessionInit::Read(server.received[0])->command != tkx::CMD_CLT_HELLO)
            return 2;
        tkx::NetPacketTimeSync sync;
        sync.exchange = 4;
        sync.serverTime = 123456;
        server.Send(sync.Write());
        if (!server.PumpUntil(network(), [&] { return server.received.size() == 2; }))
            return 3;
        const auto reply = tkx::NetPacketTimeSync::Read(server.received[1]);
        return reply && reply->exchange == 4 && reply->serverTime == 123456 && reply->clientTime != 0 ? 0 : 4;
    });
}

TEST_F(ClientHandshake, ThePasswordGoesOnRequestAndAWrongOneEndsTheSession)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!Admit(server, "open sesame"))
            return 1;
        server.Send(tkx::NetPacketSimple{tkx::CMD_SRV_GIVE_PASSWORD}.Write());
        if (!server.PumpUntil(network(), [&] { return server.received.size() == 2; }))
            return 2;
        const auto text = tkx::NetPacketText::Read(server.received[1]);
        if (!text || text->command != tkx::CMD_CLT_PASSWORD || text->name != "Password" || text->text != "open sesame" ||
            network().GetConnections()[0].state != ai::NS_CLT_SENT_PASSWORD)
            return 3;
        // Teams are taken only before the password step.
        server.Send(ThreeTeams().Write(platform::CodePageInfo{}));
        server.Send(tkx::NetPacketSimple{tkx::CMD_WRONG_PASSWORD}.Write());
        if (!server.PumpUntil(network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_DISCONNECTED; }))
            return 4;
        if (network().GetTeamManager().GetTeamCount() != 0)
            return 5;
        test::ConsolePrints console;
        server.peer->Disconnect(tkx::CMD_WRONG_PASSWORD);
        if (!server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }))
            return 6;
        return HasLine(console.Lines(), "net_err: wrong password!") ? 0 : 7;
    });
}

TEST_F(ClientHandshake, TheTeamsOfTheGameAreTakenAfterTheHello)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!Admit(server))
            return 1;
        server.Send(ThreeTeams().Write(platform::CodePageInfo{}));
        return server.PumpUntil(network(), [&] { return network().GetTeamManager().GetTeamCount() == 3; }) ? 0 : 2;
    });
}

TEST_F(ClientHandshake, OnlyAPlainNameOfALevelUnderTheMapsFolderIsLoaded)
{
    // Files the unchecked names would reach.
    for (const char* file : {"data/arena.ssl", "data/maps/arena .ssl", "data/maps/sub/arena.ssl", "data/maps/arena\x01.ssl",
                             "data/maps/arena_le.ssl"}) {
        folder.Write(file, "");
        working.Register(file);
    }
    struct Case {
        const char* sent;
        const char* loaded;  // null: refused
    };
    const Case cases[] = {{"arena", "arena"},     {"arena_level1", "arena_le"}, {"../arena", nullptr},
                          {"..\\arena", nullptr}, {"sub/arena", nullptr},       {"sub\\arena", nullptr},
                          {"arena ", nullptr},    {"arena\x01", nullptr},        {"", nullptr},
                          {"missing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        InPrivateNetwork([&] {
            RemoteServer server;
            if (!Admit(server))
                return 1;
            test::ConsolePrints console;
            server.Send(InitGame(c.sent));
            server.PumpUntil(network(), [&] {
                return network().GetNetworkMode() == ai::NO_NETWORK_GAME ||
                       network().GetConnections()[0].state == ai::NS_CLT_PLAYING;
            });
            if (!c.loaded) {
                const std::string line = std::string("net_err: cannot find server map ") +
                                         tkx::PrintableText(CStr(std::string(c.sent).substr(0, 8).c_str())).c_str() + "!";
                return LoadedMaps().empty() && network().GetNetworkMode() == ai::NO_NETWORK_GAME &&
                               HasLine(console.Lines(), line)
                           ? 0
                           : 2;
            }
            return LoadedMaps() == std::vector<std::string>{c.loaded} &&
                           network().GetConnections()[0].state == ai::NS_CLT_PLAYING && network().GetMapName() == c.loaded
                       ? 0
                       : 3;
        });
    }
}

TEST_F(ClientHandshake, TheLoadedGameTakesTheServersNamesAndTheClientJoinsAndPlaysInADeathMatch)
{
    for (const uint8_t teams : {1, 2}) {
        SCOPED_TRACE(int(teams));
        InPrivateNetwork([&] {
            RemoteServer server;
            if (!Admit(server))
                return 1;
            server.Send(InitGame("arena", teams));
            if (!server.PumpUntil(network(), [&] { return WithCommand(server.received, tkx::CMD_CLT_JOIN).size() == 1; }))
                return 2;
            // The play request would go out with the join.
            server.PumpUntil(network(), [] { return false; }, 100);
            const ai::Obj& local = LocalPlayer();
            if (local.GetName() != "Player3" || local.GetServerId() != 7 || local.GetBelong() != 1098 || local.GetLogo() != 0)
                return 3;
            if (network().GetTimeDifference() != -25 || network().GetDifficulty() != 2 || network().GetTeamCount() != teams ||
                network().GetConnections()[0].state != ai::NS_CLT_PLAYING)
                return 4;
            const auto join = tkx::NetPacketJoinGame::Read(WithCommand(server.received, tkx::CMD_CLT_JOIN)[0], platform::CodePageInfo{});
            if (!join || join->logo != 0)
                return 5;
            return WithCommand(server.received, tkx::CMD_CLT_PLAY).size() == (teams == 1 ? 1u : 0u) ? 0 : 6;
        });
    }
}

// A join that the server does not take to its level in the admission time ends with a message;
// one that reached it does not.
TEST_F(ClientHandshake, AJoinThatDoesNotFinishInTimeEndsWithAMessage)
{
    for (const bool initGame : {false, true}) {
        SCOPED_TRACE(initGame ? "with the level" : "without the level");
        g_serverNow = 1000;
        ai::SetRealTimeClock(&ServerNow);
        InPrivateNetwork([&] {
            RemoteServer server;
            if (!Admit(server))
                return 1;
            if (initGame) {
                server.Send(InitGame("arena"));
                if (!server.PumpUntil(network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_PLAYING; }))
                    return 2;
            }
            app.TakeEvents();
            test::ConsolePrints console;
            g_serverNow += 30000;
            server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }, 300);
            const auto events = app.TakeEvents();
            const std::vector<std::string> lines = console.Lines();
            const bool ended = network().GetNetworkMode() == ai::NO_NETWORK_GAME;
            const bool told = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.ends_with(") did not let us join in 30 s; giving up...");
            });
            if (ended == initGame || told == initGame ||
                (!initGame && (events.size() != 1 || std::get<0>(events[0]) != ai::AE_NETWORK_GAME_ENDED)))
                return 3;
            return 0;
        });
        ai::SetRealTimeClock(nullptr);
    }
}

// A server that stops answering is reported as gone once the connection times out.
TEST_F(ClientHandshake, AServerThatTimesOutIsReportedGone)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!Admit(server))
            return 1;
        test::ConsolePrints console;
        server.peer->DisconnectNow(0);
        server.host->Flush();
        if (!server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }))
            return 2;
        const std::vector<std::string> lines = console.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.ends_with(") is gone: the connection timed out"); })
                   ? 0
                   : 3;
    });
}

TEST_F(ClientHandshake, AFinishedGameIsReportedOrEndsTheJoin)
{
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!Admit(server))
            return 1;
        server.Send(InitGame("arena"));
        if (!server.PumpUntil(network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_PLAYING; }))
            return 2;
        app.TakeEvents();
        server.Send(tkx::NetPacketSimple{tkx::CMD_SRV_FINISH_GAME}.Write());
        if (!server.PumpUntil(network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_GAME_FINISHED; }))
            return 3;
        const auto events = app.TakeEvents();
        return events.size() == 1 && std::get<0>(events[0]) == ai::AE_NETWORK_GAME_FINISHED && network().IsGameFinished()
                   ? 0
                   : 4;
    });
    InPrivateNetwork([&] {
        RemoteServer server;
        if (!Admit(server))
            return 1;
        app.TakeEvents();
        server.Send(tkx::NetPacketSimple{tkx::CMD_SRV_FINISH_GAME}.Write());
        if (!server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }))
            return 2;
        const auto events = app.TakeEvents();
        return events.size() == 1 && std::get<0>(events[0]) == ai::AE_NETWORK_GAME_ENDED ? 0 : 3;
    });
}

}  // namespace
}  // namespace networktest

// The handshake over real connections on the private loopback, each side against a host of the
// test's own: the protocol check, the clock samples the server counts itself, the password, the
// teams, the init-game packet and the client's checked load of the server's map, the paint the
// client joins with, the end of a game on a client.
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

// Byte 1 of a packet holds its command, so packets shorter than two bytes are skipped rather than
// read past their end. The copies keep the order of arrival: element 0 is the earliest packet of
// that command, and the size tells how many have come so far.
Packets WithCommand(const Packets& packets, uint8_t command)
{
    Packets found;
    std::copy_if(packets.begin(), packets.end(), std::back_inserter(found),
                 [&](const std::vector<uint8_t>& packet) { return packet.size() > 1 && packet[1] == command; });
    return found;
}

// Compares whole lines. Tests that know just a part of a line search the console output
// themselves.
bool HasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Has the shape that ThePasswordGoesOnRequestAndAWrongOneEndsTheSession expects of the real
// client: the command, the field name "Password" and the text as typed, with no trimming or change
// of case.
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
        // The server speaks first, so the hello waits until something has arrived. A false result
        // means that the pump gave up, either here or while waiting for the first time sync.
        remote.Connect();
        if (!remote.PumpUntil(network(), [&] { return !remote.received.empty(); }))
            return false;
        // Only the command is given; the protocol number keeps its default, which the server
        // accepts. AProtocolMismatchIsReportedOnBothSides sets that second member itself.
        remote.Send(tkx::NetPacketSessionInit{tkx::CMD_CLT_HELLO}.Write());
        return remote.PumpUntil(network(), [&] { return !WithCommand(remote.received, tkx::CMD_TIME_SYNC).empty(); });
    }
    // Answers every attempt with the sample of its number until the password request or the
    // init-game packet comes; the number of attempts the server sent.
    int AnswerAttempts(RemotePeer& remote, const std::function<uint32_t(int)>& sample)
    {
        // Lives outside the predicate because the predicate runs again and again over the whole
        // list of received packets. It remembers how many attempts have had their reply, so each
        // gets exactly one.
        size_t answered = 0;
        remote.PumpUntil(network(), [&] {
            const Packets syncs = WithCommand(remote.received, tkx::CMD_TIME_SYNC);
            for (; answered < syncs.size(); ++answered) {
                // The attempt itself is sent back with one field changed, which keeps the server's
                // exchange number and server time in the reply.
                auto sync = tkx::NetPacketTimeSync::Read(syncs[answered]);
                // Inverts the server's formula: with a server time of 1000 and a sample of 50 the
                // client time is 950, and 1000 - 950 gives 50 again. The arithmetic is unsigned,
                // so uint32_t(-1) works too: the client time becomes 1001 and the difference wraps
                // to -1.
                sync->clientTime = sync->serverTime - sample(static_cast<int>(answered));
                remote.Send(sync->Write());
            }
            // Either packet marks the end of the time sync: a server with a password asks for it
            // first and holds the init-game packet back.
            return !WithCommand(remote.received, tkx::CMD_SRV_INIT_GAME).empty() ||
                   !WithCommand(remote.received, tkx::CMD_SRV_GIVE_PASSWORD).empty();
        });
        // The pump's own result is dropped, so a handshake that stalls shows up as a wrong count
        // here or as a missing init-game packet in the caller.
        return static_cast<int>(WithCommand(remote.received, tkx::CMD_TIME_SYNC).size());
    }
    // Empty when no init-game packet has come and also when more than one has, so a test that
    // asserts a value checks at the same time that the server sent it just once.
    static std::optional<tkx::NetPacketInitGame> InitGameOf(const RemotePeer& remote)
    {
        const Packets inits = WithCommand(remote.received, tkx::CMD_SRV_INIT_GAME);
        return inits.size() == 1 ? tkx::NetPacketInitGame::Read(inits[0]) : std::nullopt;
    }

    test::FixedStepClock clock;
};

// Plays both roles with the same wrong number: first a remote client against the real server, then
// a remote server against the real client. Each side must name the other as the newer or older
// one.
TEST_F(Handshake, AProtocolMismatchIsReportedOnBothSides)
{
    struct Case {
        int32_t delta;
        const char* serverLine;
        const char* clientLine;
    };
    // The delta is added to the protocol number of the remote side. With +1 the server finds its
    // client newer and, in the second half, the client finds its server newer; -1 gives the two
    // "older" lines.
    const Case cases[] = {{1, "net_err: client has newer protocol version!", "net_err: server has newer protocol version!"},
                          {-1, "net_err: client has older protocol version!", "net_err: server has older protocol version!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        const tkx::NetPacketSessionInit other{tkx::CMD_CLT_HELLO, tkx::kNetProtocolConstant + c.delta};
        test::ExpectInPrivateNetwork([&] {
            ASSERT_TRUE(StartArena());
            RemotePeer remote;
            // Hello() cannot be used here: it sends the matching number and then waits for a time
            // sync, which a refused client does not get.
            remote.Connect();
            ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.received.empty(); }));
            // Created before the hello goes out, so that the line printed on its arrival is
            // captured.
            test::ConsolePrints console;
            remote.Send(other.Write());
            // The one record left is the server's own, at index 0. Remote clients follow it from
            // index 1 on, in the order they connected.
            ASSERT_TRUE(remote.PumpUntil(network(), [&] { return network().GetConnections().size() == 1; }));
            ASSERT_TRUE(HasLine(console.Lines(), c.serverLine));
            ASSERT_TRUE(WithCommand(remote.received, tkx::CMD_TIME_SYNC).empty());
            network().Stop();
        });
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(server.Accept(network()));
            test::ConsolePrints console;
            // The same wrong number is reused; only the command changes, since a server's hello
            // carries a different one from a client's.
            tkx::NetPacketSessionInit hello = other;
            hello.command = tkx::CMD_SRV_HELLO;
            server.Send(hello.Write());
            ASSERT_TRUE(server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }));
            ASSERT_TRUE(HasLine(console.Lines(), c.clientLine));
            // The client gives up without answering: not even its own hello reaches the server.
            ASSERT_TRUE(server.received.empty());
        });
    }
}

// At namespace scope because the clock is installed as a plain function pointer, which cannot
// carry captured state. A test sets the value before installing ServerNow and puts the default
// clock back with a null pointer at its end.
uint32_t g_serverNow = 0;
uint32_t ServerNow() { return g_serverNow; }

// Connections that never answer the hello, or stop before the time sync ends, hold a place only
// for the admission time: then each is closed with a line and the place is free; a joined
// connection stays.
TEST_F(Handshake, AConnectionThatDoesNotFinishJoiningInTimeIsClosedAndItsPlaceFreed)
{
    g_serverNow = 1000;
    // Time now moves only when the test changes g_serverNow, so the 30 seconds pass without
    // waiting for them.
    ai::SetRealTimeClock(&ServerNow);
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena(4));
        RemotePeer silent, stopped, joined;
        // Three remotes stop at different stages: this one never answers the server's hello, the
        // next sends its hello but no time sync reply, and the last goes through to the init-game
        // packet.
        silent.Connect();
        ASSERT_TRUE(silent.PumpUntil(network(), [&] { return !silent.received.empty(); }));
        stopped.Connect();
        ASSERT_TRUE(stopped.PumpUntil(network(), [&] { return !stopped.received.empty(); }));
        stopped.Send(tkx::NetPacketSessionInit{tkx::CMD_CLT_HELLO}.Write());
        ASSERT_TRUE(Hello(joined));
        ASSERT_GE(AnswerAttempts(joined, [](int) { return 50u; }), 1);
        // The server's own record and the three remotes.
        ASSERT_EQ(network().GetConnections().size(), 4);
        test::ConsolePrints console;
        // One second short of the limit: 29 of 30 seconds have passed, and nobody may be closed
        // yet.
        g_serverNow += 29000;
        // The predicate is never true, so the pump runs for its full limit and gives the server
        // the chance to close someone too early. Without these rounds the two checks below would
        // prove nothing.
        joined.PumpUntil(network(), [] { return false; }, 100);
        ASSERT_EQ(network().GetConnections().size(), 4);
        ASSERT_TRUE(silent.disconnects.empty());
        // Brings the elapsed time to exactly 30000 ms, so the limit itself already counts as too
        // late.
        g_serverNow += 1000;
        ASSERT_TRUE(silent.PumpUntil(network(), [&] {
            // The pump works for the remote it is called on and for the network under test. The
            // other remote has to be serviced by hand, or its disconnect would not be noticed.
            stopped.Service();
            return !silent.disconnects.empty() && !stopped.disconnects.empty();
        }));
        const std::vector<std::string> lines = console.Lines();
        ASSERT_EQ(network().GetConnections().size(), 2);
        // The joined client was third to connect, at index 3. With the two records before it
        // removed it moves down to index 1, so an index must not be kept across a removal.
        ASSERT_EQ(network().GetConnections()[1].state, ai::NS_SRV_INITIALIZING);
        ASSERT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find("did not finish joining in 30 s; its place is freed") !=
                                           std::string::npos;
                                }),
                  2);
        // The freed places take new players.
        RemotePeer late;
        // A full hello up to the first time sync, not just a connection, shows that the freed
        // place can be used again.
        ASSERT_TRUE(Hello(late));
        ASSERT_EQ(network().GetConnections().size(), 3);
        network().Stop();
    });
    // The clock setting is global, so it is undone here, outside the network block, before another
    // test can run on the frozen time.
    ai::SetRealTimeClock(nullptr);
}

TEST_F(Handshake, TheServerTakesExactlyTheConfiguredNumberOfSamples)
{
    struct Case {
        const char* attempts;
        int sent;
    };
    // Zero and negative settings still give one attempt, since the average needs at least one
    // sample.
    for (const Case& c : {Case{"1", 1}, Case{"20", 20}, Case{"0", 1}, Case{"-3", 1}}) {
        SCOPED_TRACE(c.attempts);
        test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), c.attempts);
        test::ExpectInPrivateNetwork([&] {
            ASSERT_TRUE(StartArena());
            RemotePeer remote;
            ASSERT_TRUE(Hello(remote));
            ASSERT_EQ(AnswerAttempts(remote, [](int) { return 50u; }), c.sent);
            const auto init = InitGameOf(remote);
            ASSERT_TRUE(init);
            // Equal samples average to 50 whatever their number, so one expected value fits all
            // the cases.
            ASSERT_EQ(init->clockOffset, 50);
            // The record keeps its samples after the average has been taken, one per counted
            // reply.
            ASSERT_EQ(network().GetConnections()[1].timeSamples.size(), size_t(c.sent));
            ASSERT_EQ(network().GetConnections()[1].state, ai::NS_SRV_INITIALIZING);
            network().Stop();
        });
    }
}

TEST_F(Handshake, EachConnectionsInitPacketCarriesTheAverageOfItsOwnSamples)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "2");
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        RemotePeer first, second;
        ASSERT_TRUE(Hello(first));
        // Both remotes are in the middle of their time sync before either answers, so samples kept
        // in one shared place would mix.
        ASSERT_TRUE(Hello(second));
        // Samples of 100 and 300 average to 200, while the second remote answers 7000 twice.
        // Pooled together the four would give 3600, which neither check accepts.
        AnswerAttempts(first, [](int attempt) { return attempt == 0 ? 100u : 300u; });
        AnswerAttempts(second, [](int) { return 7000u; });
        const auto one = InitGameOf(first);
        const auto two = InitGameOf(second);
        ASSERT_TRUE(one);
        ASSERT_TRUE(two);
        ASSERT_EQ(one->clockOffset, 200);
        ASSERT_EQ(two->clockOffset, 7000);
        ASSERT_EQ(network().GetConnections()[1].timeDifference, 200);
        ASSERT_EQ(network().GetConnections()[2].timeDifference, 7000);
        network().Stop();
    });
}

// A clock offset is modular: samples either side of zero or of the wrap average to the offset
// between them.
TEST_F(Handshake, TheAverageOfSamplesEitherSideOfZeroLiesBetweenThem)
{
    // Two samples are the fewest that can lie on either side of a boundary.
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "2");
    struct Case {
        uint32_t first, second, offset;
    };
    // The first and last cases rule out both simple averages. Taken as unsigned numbers,
    // 0xFFFFFFFF and 1 have the mean 0x80000000 instead of 0. Taken as signed numbers, 0x7FFFFFFF
    // and 0x80000001 are 2147483647 and -2147483647, with the mean 0, although they are only 2
    // apart across the wrap and the middle is 0x80000000.
    const Case cases[] = {{uint32_t(-1), 1, 0},
                          {1, uint32_t(-3), uint32_t(-1)},
                          {uint32_t(-10), uint32_t(-30), uint32_t(-20)},
                          {0x7FFFFFFFu, 0x80000001u, 0x80000000u}};
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        // Declared outside the loop so that the remotes stay connected from case to case. The
        // server's records then pile up, and case n is found at connection n, with its remote at n
        // - 1.
        RemotePeer remotes[std::size(cases)];
        int connection = 1;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "connection " << connection);
            RemotePeer& remote = remotes[connection - 1];
            ASSERT_TRUE(Hello(remote));
            AnswerAttempts(remote, [&](int attempt) { return attempt == 0 ? c.first : c.second; });
            const auto init = InitGameOf(remote);
            ASSERT_TRUE(init);
            // Both stored values are signed, so they are cast to compare the bit pattern:
            // 0x80000000 would otherwise stand against a negative number.
            ASSERT_EQ(uint32_t(init->clockOffset), c.offset);
            ASSERT_EQ(uint32_t(network().GetConnections()[connection].timeDifference), c.offset);
            ++connection;
        }
        network().Stop();
    });
}

TEST_F(Handshake, ARepliedCounterOtherThanTheServersOwnIsIgnored)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "3");
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena());
        RemotePeer remote;
        ASSERT_TRUE(Hello(remote));
        // A reply ahead of the server, then a stale one and a repeat after each counted one.
        tkx::NetPacketTimeSync reply = *tkx::NetPacketTimeSync::Read(WithCommand(remote.received, tkx::CMD_TIME_SYNC)[0]);
        // Server time less client time is 10. The clock stands still, so this one reply gives the
        // same sample for each exchange number it is sent with.
        reply.clientTime = reply.serverTime - 10;
        // The server's counter starts at 0. Reply 2 is ahead, 0 is counted, the second 0 is a
        // repeat, 1 is counted, the next 1 is a repeat and 0 is stale, and the final 2 is counted:
        // three of the seven replies make up the three samples.
        for (const uint8_t exchange : {2, 0, 0, 1, 1, 0, 2}) {
            reply.exchange = exchange;
            remote.Send(reply.Write());
        }
        ASSERT_TRUE(remote.PumpUntil(network(), [&] { return InitGameOf(remote).has_value(); }));
        const ai::NetConnectionInfo& record = network().GetConnections()[1];
        ASSERT_EQ(record.timeSamples, (std::vector<int32_t>{10, 10, 10}));
        ASSERT_EQ(record.state, ai::NS_SRV_INITIALIZING);
        // The server asked three times: the first attempt and two more.
        ASSERT_EQ(WithCommand(remote.received, tkx::CMD_TIME_SYNC).size(), 3);
    });
}

TEST_F(Handshake, ThePasswordIsComparedExactly)
{
    // One attempt keeps the time sync short, as it is not what this test looks at.
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "1");
    struct Case {
        const char* given;
        bool admitted;
    };
    // The refused texts differ from the right one in the case of a letter, by being empty and by a
    // trailing space, so a comparison that ignores case or trims would let one of them in.
    for (const Case& c : {Case{"s3cret", true}, Case{"S3cret", false}, Case{"", false}, Case{"s3cret ", false}}) {
        SCOPED_TRACE(c.given);
        test::ExpectInPrivateNetwork([&] {
            ASSERT_TRUE(StartArena(8, 0, 1, "s3cret"));
            RemotePeer remote;
            ASSERT_TRUE(Hello(remote));
            AnswerAttempts(remote, [](int) { return 0u; });
            ASSERT_EQ(WithCommand(remote.received, tkx::CMD_SRV_GIVE_PASSWORD).size(), 1);
            // The init-game packet names the map and the player, and it must not go out before the
            // password has been checked.
            ASSERT_FALSE(InitGameOf(remote));
            ASSERT_EQ(network().GetConnections()[1].state, ai::NS_SRV_REQUESTING_PASSWORD);
            remote.Send(Password(c.given).Write());
            if (c.admitted) {
                ASSERT_TRUE(remote.PumpUntil(network(), [&] { return InitGameOf(remote).has_value(); }));
                ASSERT_EQ(network().GetConnections()[1].state, ai::NS_SRV_INITIALIZING);
                // Leaves the lambda only; the loop goes on with the next case. The lines below
                // belong to the refused texts.
                return;
            }
            // Refused: told so, then disconnected and out of the lists.
            ASSERT_TRUE(remote.PumpUntil(network(), [&] { return !remote.disconnects.empty(); }));
            ASSERT_EQ(WithCommand(remote.received, tkx::CMD_WRONG_PASSWORD).size(), 1);
            ASSERT_FALSE(InitGameOf(remote));
            ASSERT_EQ(network().GetConnections().size(), 1);
            // The server's own player remains; the refused client has left none behind.
            ASSERT_EQ(game.logic->GetPlayers().size(), 1);
            // The command code also travels as the reason of the disconnect, so the client learns
            // why even from the disconnect alone.
            ASSERT_EQ(remote.disconnects, std::vector<uint32_t>{tkx::CMD_WRONG_PASSWORD});
        });
    }
}

TEST_F(Handshake, ATeamGameSendsItsTeamsBeforeTheInitPacket)
{
    test::CVarOverride attempts(CVAR(net_numAttemptsToSyncTime), "1");
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartArena(8, 0, 2));
        RemotePeer remote;
        ASSERT_TRUE(Hello(remote));
        AnswerAttempts(remote, [](int) { return 0u; });
        // The index of the first packet with the command, or the number of received packets when
        // there is none, which is why the result is compared with the size before it is used as an
        // index.
        const auto at = [&](uint8_t command) {
            return std::find_if(remote.received.begin(), remote.received.end(),
                                [&](const std::vector<uint8_t>& p) { return p[1] == command; }) -
                   remote.received.begin();
        };
        const auto teams = at(tkx::CMD_SRV_UPDATE_TEAMS);
        ASSERT_NE(teams, static_cast<long>(remote.received.size()));
        // The two positions belong to different commands and cannot be equal, so this means
        // strictly before. A missing init-game packet would pass here and is caught by the check
        // of init below.
        ASSERT_LE(teams, at(tkx::CMD_SRV_INIT_GAME));
        const auto read = tkx::NetPacketTeamsInfo::Read(remote.received[teams], platform::CodePageInfo{});
        const auto init = InitGameOf(remote);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->count, 2);
        ASSERT_TRUE(init);
        ASSERT_EQ(init->teamCount, 2);
    });
}

// The client's side: the server host of the test speaks first.
class ClientHandshake : public NetworkGame {
protected:
    // Connects, exchanges the hellos and, with a password, answers the server's request.
    bool Admit(RemoteServer& server, const char* password = "")
    {
        // The password is handed over when the client connects, but it is not sent then: the
        // client keeps it until the server asks.
        if (!server.Accept(network(), password))
            return false;
        server.Send(tkx::NetPacketSessionInit{}.Write());
        // Both conditions are needed. The client changes its state as soon as it reads the hello,
        // while its answer still has to travel to the server, and tests index server.received
        // right after this call.
        return server.PumpUntil(network(), [&] {
            return network().GetConnections()[0].state == ai::NS_CLT_GOT_HELLO && !server.received.empty();
        });
    }
    // Only the count matters to the callers, so the teams keep their default contents.
    static tkx::NetPacketTeamsInfo ThreeTeams()
    {
        tkx::NetPacketTeamsInfo teams;
        teams.count = 3;
        return teams;
    }
    // Builds the packet that sends a client into a map. The fixed values differ from one another,
    // so a test can tell from the player and the network that each one reached its own place; the
    // offset is negative to show that its sign survives.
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
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server));
        ASSERT_EQ(server.received.size(), 1);
        ASSERT_EQ(tkx::NetPacketSessionInit::Read(server.received[0])->command, tkx::CMD_CLT_HELLO);
        tkx::NetPacketTimeSync sync;
        // An exchange number out of sequence, with no attempts 0 to 3 before it: the client keeps
        // no count of its own and returns what it was sent.
        sync.exchange = 4;
        sync.serverTime = 123456;
        server.Send(sync.Write());
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return server.received.size() == 2; }));
        const auto reply = tkx::NetPacketTimeSync::Read(server.received[1]);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->exchange, 4);
        ASSERT_EQ(reply->serverTime, 123456);
        // The client fills in its own clock, whose value the test cannot know, so it checks only
        // that the field no longer holds zero.
        ASSERT_NE(reply->clientTime, 0);
    });
}

TEST_F(ClientHandshake, ThePasswordGoesOnRequestAndAWrongOneEndsTheSession)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server, "open sesame"));
        server.Send(tkx::NetPacketSimple{tkx::CMD_SRV_GIVE_PASSWORD}.Write());
        // The first packet is the client's hello from Admit(), the second its password.
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return server.received.size() == 2; }));
        const auto text = tkx::NetPacketText::Read(server.received[1]);
        ASSERT_TRUE(text);
        ASSERT_EQ(text->command, tkx::CMD_CLT_PASSWORD);
        ASSERT_EQ(text->name, "Password");
        ASSERT_EQ(text->text, "open sesame");
        ASSERT_EQ(network().GetConnections()[0].state, ai::NS_CLT_SENT_PASSWORD);
        // Teams are taken only before the password step.
        server.Send(ThreeTeams().Write(platform::CodePageInfo{}));
        // Sent after the teams, so once this packet has taken effect the teams have been through
        // the client as well, and the count of 0 below means that they were ignored rather than
        // late.
        server.Send(tkx::NetPacketSimple{tkx::CMD_WRONG_PASSWORD}.Write());
        ASSERT_TRUE(server.PumpUntil(network(),
                                     [&] { return network().GetConnections()[0].state == ai::NS_CLT_DISCONNECTED; }));
        ASSERT_EQ(network().GetTeamManager().GetTeamCount(), 0);
        test::ConsolePrints console;
        // The wrong password packet only marks the connection as disconnected. The session ends,
        // and the line is printed, when the disconnect with its reason arrives, which is why the
        // console is captured from just before it.
        server.peer->Disconnect(tkx::CMD_WRONG_PASSWORD);
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }));
        ASSERT_TRUE(HasLine(console.Lines(), "net_err: wrong password!"));
    });
}

TEST_F(ClientHandshake, TheTeamsOfTheGameAreTakenAfterTheHello)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server));
        server.Send(ThreeTeams().Write(platform::CodePageInfo{}));
        // The same packet that is ignored after the password step is taken here, directly after
        // the hello.
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return network().GetTeamManager().GetTeamCount() == 3; }));
    });
}

TEST_F(ClientHandshake, OnlyAPlainNameOfALevelUnderTheMapsFolderIsLoaded)
{
    // Files the unchecked names would reach.
    for (const char* file : {"data/arena.ssl", "data/maps/arena .ssl", "data/maps/sub/arena.ssl", "data/maps/arena\x01.ssl",
                             "data/maps/arena_le.ssl"}) {
        // These files exist and are registered, so a refused name is refused for its form. Without
        // them the load would fail anyway, and the test would pass even with no check of the name.
        folder.Write(file, "");
        working.Register(file);
    }
    struct Case {
        const char* sent;
        const char* loaded;  // null: refused
    };
    // A map name is cut to 8 characters, so "arena_level1" loads "arena_le". Both kinds of slash,
    // a trailing space, a control character and an empty name are refused; "missing" is a plain
    // name with no file behind it.
    const Case cases[] = {{"arena", "arena"},     {"arena_level1", "arena_le"}, {"../arena", nullptr},
                          {"..\\arena", nullptr}, {"sub/arena", nullptr},       {"sub\\arena", nullptr},
                          {"arena ", nullptr},    {"arena\x01", nullptr},        {"", nullptr},
                          {"missing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(Admit(server));
            test::ConsolePrints console;
            server.Send(InitGame(c.sent));
            // Waits for either outcome, a session that has ended or a client that plays, so a
            // wrong result fails in the checks below and not by running out of time.
            server.PumpUntil(network(), [&] {
                return network().GetNetworkMode() == ai::NO_NETWORK_GAME ||
                       network().GetConnections()[0].state == ai::NS_CLT_PLAYING;
            });
            if (!c.loaded) {
                // The message shows the name after the cut and with its unprintable characters
                // replaced: "sub/arena" is reported as "sub/aren".
                const std::string line = std::string("net_err: cannot find server map ") +
                                         tkx::PrintableText(CStr(std::string(c.sent).substr(0, 8).c_str())).c_str() + "!";
                ASSERT_TRUE(LoadedMaps().empty());
                ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
                ASSERT_TRUE(HasLine(console.Lines(), line));
                return;
            }
            ASSERT_EQ(LoadedMaps(), std::vector<std::string>{c.loaded});
            ASSERT_EQ(network().GetConnections()[0].state, ai::NS_CLT_PLAYING);
            // The client keeps the name it loaded, not the longer one it was sent.
            ASSERT_EQ(network().GetMapName(), c.loaded);
        });
    }
}

TEST_F(ClientHandshake, TheLoadedGameTakesTheServersNamesAndTheClientJoinsAndPlaysInADeathMatch)
{
    // One team is a plain death match, where the client asks to play right after the join; with
    // two teams it sends the join and no play request.
    for (const uint8_t teams : {1, 2}) {
        SCOPED_TRACE(int(teams));
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(Admit(server));
            server.Send(InitGame("arena", teams));
            ASSERT_TRUE(server.PumpUntil(network(),
                                         [&] { return WithCommand(server.received, tkx::CMD_CLT_JOIN).size() == 1; }));
            // The play request would go out with the join.
            server.PumpUntil(network(), [] { return false; }, 100);
            const ai::Obj& local = LocalPlayer();
            ASSERT_EQ(local.GetName(), "Player3");
            ASSERT_EQ(local.GetServerId(), 7);
            ASSERT_EQ(local.GetBelong(), 1098);
            ASSERT_EQ(local.GetLogo(), 0);
            ASSERT_EQ(network().GetTimeDifference(), -25);
            ASSERT_EQ(network().GetDifficulty(), 2);
            ASSERT_EQ(network().GetTeamCount(), teams);
            ASSERT_EQ(network().GetConnections()[0].state, ai::NS_CLT_PLAYING);
            const auto join = tkx::NetPacketJoinGame::Read(WithCommand(server.received, tkx::CMD_CLT_JOIN)[0], platform::CodePageInfo{});
            ASSERT_TRUE(join);
            ASSERT_EQ(join->logo, 0);
            ASSERT_EQ(WithCommand(server.received, tkx::CMD_CLT_PLAY).size(), (teams == 1 ? 1u : 0u));
        });
    }
}

// The client's local player wears the profile's paint from the join on, and the skin it sends the
// server with the join is that paint: the server paints its copy of the client's vehicle with it.
class PaintedClientHandshake : public ClientHandshake {
protected:
    // Replaces the fixture's player with one built from a prototype of the Player class, as the
    // paint is read through ai::Player. The properties are registered before the prototype that
    // uses them is loaded, and the object is created after that.
    PaintedClientHandshake()
    {
        ai::Player::RegisterProperties();
        const std::string path = folder.Write(
            "Players.xml", "<Prototypes><Item Class='Player' Name='player' ModelFile='pilot' SkinNum='2' CfgNum='-1'/></Prototypes>");
        ai::GetPrototypeManager()->LoadFromFile(path.c_str());
        ai::GetPrototypeManager()->Refresh(path.c_str());
        const ai::ObjId id =
            ai::theObjects->CreateNewObject(ai::GetPrototypeManager()->GetPrototypeId(CStr("player")), "", ai::INVALID_ID, -1);
        // The old players go first, so that the new object is the one LocalPlayer() finds.
        game.logic->ClearPlayers();
        game.logic->AddPlayer(ai::theObjects->GetEntityByObjId(id));
    }
    // A member is initialised before the constructor's body runs, so the class is in place when
    // the body loads the prototype and creates the object.
    ScopedClasses playerClass{ai::Player::StaticClass()};
};

TEST_F(PaintedClientHandshake, TheSkinSentWithTheJoinIsTheProfilesPaint)
{
    constexpr int kSchemeParam = 32, kColoursParam = 33;
    // The alpha byte of 0xff makes these negative as int, the type a number list holds. The checks
    // cast them back to uint32_t before comparing.
    const tkx::AIParam::NumList colours{int(0xff102030u), int(0xff405060u), int(0xff708090u)};
    // The profile has to hold the paint before the join, because the skin packet goes out with it.
    // Scheme 1 is expected back as maskIndex 1.
    ai::GetCurrentProfile()->SetParam(kSchemeParam, tkx::AIParam(1));
    ai::GetCurrentProfile()->SetParam(kColoursParam, tkx::AIParam(colours));
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server));
        server.Send(InitGame("arena"));
        ASSERT_TRUE(server.PumpUntil(
            network(), [&] { return WithCommand(server.received, tkx::CMD_CLT_CHANGE_VEHICLE_SKIN).size() == 1; }));
        const auto skin = tkx::NetPacketChangeVehicleSkin::Read(WithCommand(server.received, tkx::CMD_CLT_CHANGE_VEHICLE_SKIN)[0]);
        ASSERT_TRUE(skin);
        // The server finds the vehicle by this id, the 7 that the init-game packet assigned to the
        // player.
        EXPECT_EQ(skin->playerServerId, 7u);
        EXPECT_EQ(skin->maskIndex, 1);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(skin->colors[i], uint32_t(colours[i])) << "colour " << i;
        // The cast is valid because the fixture's constructor put a real ai::Player in place of
        // the usual local player.
        const ai::CustomSkinInfo& worn = static_cast<const ai::Player&>(LocalPlayer()).GetCustomSkin();
        EXPECT_NE(worn.skin, -1) << "a network skin is taken";
        EXPECT_EQ(worn.colors[0], uint32_t(colours[0]));
    });
}

// A join that the server does not take to its level in the admission time ends with a message;
// one that reached it does not.
TEST_F(ClientHandshake, AJoinThatDoesNotFinishInTimeEndsWithAMessage)
{
    for (const bool initGame : {false, true}) {
        SCOPED_TRACE(initGame ? "with the level" : "without the level");
        // Set again for each case, as the case before has moved the clock on by 30 seconds.
        g_serverNow = 1000;
        ai::SetRealTimeClock(&ServerNow);
        test::ExpectInPrivateNetwork([&] {
            RemoteServer server;
            ASSERT_TRUE(Admit(server));
            if (initGame) {
                server.Send(InitGame("arena"));
                ASSERT_TRUE(server.PumpUntil(
                    network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_PLAYING; }));
            }
            // Drops the events of the connection and the load, so that the ones taken below come
            // from the time limit.
            app.TakeEvents();
            test::ConsolePrints console;
            g_serverNow += 30000;
            // The result is not asserted, since with the level loaded the mode must stay as it is.
            // That case runs for the whole limit, and the outcome is read afterwards.
            server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }, 300);
            const auto events = app.TakeEvents();
            const std::vector<std::string> lines = console.Lines();
            const bool ended = network().GetNetworkMode() == ai::NO_NETWORK_GAME;
            const bool told = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                return line.ends_with(") did not let us join in 30 s; giving up...");
            });
            // Reads as "ended exactly when the level was not loaded": two booleans that differ are
            // opposites. The same holds for the message.
            ASSERT_NE(ended, initGame);
            ASSERT_NE(told, initGame);
            // Applies only to the join that failed: it must raise a single event, the end of the
            // network game.
            ASSERT_FALSE(!initGame && (events.size() != 1 || std::get<0>(events[0]) != ai::AE_NETWORK_GAME_ENDED));
        });
        ai::SetRealTimeClock(nullptr);
    }
}

// A server that stops answering is reported as gone once the connection times out.
TEST_F(ClientHandshake, AServerThatTimesOutIsReportedGone)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server));
        test::ConsolePrints console;
        // A disconnect with reason 0, not a command code, is what the client reports as a
        // time-out, so the test need not wait for a real one.
        server.peer->DisconnectNow(0);
        // Sends the disconnect at once instead of leaving it for a later round of the pump.
        server.host->Flush();
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }));
        const std::vector<std::string> lines = console.Lines();
        ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.ends_with(") is gone: the connection timed out");
        }));
    });
}

// The same packet has two outcomes. A client that already plays stays in the session and shows the
// game as finished; one that has not received its level has nothing to show, so its join ends.
TEST_F(ClientHandshake, AFinishedGameIsReportedOrEndsTheJoin)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server));
        server.Send(InitGame("arena"));
        ASSERT_TRUE(
            server.PumpUntil(network(), [&] { return network().GetConnections()[0].state == ai::NS_CLT_PLAYING; }));
        // Clears the events raised by loading the level, so that the count of 1 below covers the
        // finish alone.
        app.TakeEvents();
        server.Send(tkx::NetPacketSimple{tkx::CMD_SRV_FINISH_GAME}.Write());
        ASSERT_TRUE(server.PumpUntil(network(),
                                     [&] { return network().GetConnections()[0].state == ai::NS_CLT_GAME_FINISHED; }));
        const auto events = app.TakeEvents();
        ASSERT_EQ(events.size(), 1);
        ASSERT_EQ(std::get<0>(events[0]), ai::AE_NETWORK_GAME_FINISHED);
        ASSERT_TRUE(network().IsGameFinished());
    });
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(Admit(server));
        app.TakeEvents();
        server.Send(tkx::NetPacketSimple{tkx::CMD_SRV_FINISH_GAME}.Write());
        // No level was sent here, so the client drops back to no network game and raises the
        // "ended" event in place of the "finished" one.
        ASSERT_TRUE(server.PumpUntil(network(), [&] { return network().GetNetworkMode() == ai::NO_NETWORK_GAME; }));
        const auto events = app.TakeEvents();
        ASSERT_EQ(events.size(), 1);
        ASSERT_EQ(std::get<0>(events[0]), ai::AE_NETWORK_GAME_ENDED);
    });
}

}  // namespace
}  // namespace networktest

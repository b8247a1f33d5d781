// The network natives of Game/TestScriptFuncs.h over the real network object: their argument
// checks and console messages, the network calls they make (on loopback, in a private network)
// and the password never shown. They run here, with the network tests, because the network
// fixture's "/map" recorder takes the console command for the rest of the process.
#include "Core/script/ScriptMethod.h"
#include "Core/script/sArgStack.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/TestScriptFuncs.h"
#include "NetworkFixture.h"

#include <atomic>
#include <thread>

namespace networknativestest {
namespace {

using Lines = std::vector<std::string>;

// The native's return code for the arguments (script numbers are floats).
struct NativeCall {
    // Pushes the arguments from left to right and runs the native on them. The overload of Push
    // picks the script type, so a test passes a wrong kind of argument by writing "4464" for
    // 4464.0f.
    template <class... Args> int operator()(ScriptNative native, const Args&... args)
    {
        // The stack is kept between calls, and arguments left over from the last one would change
        // the count that the native checks.
        stack.Reset();
        (Push(args), ...);
        return native(stack);
    }
    void Push(float value) { stack.PushIn().SetFloat(value); }
    void Push(const char* text) { stack.PushIn().SetString(text); }
    sArgStack stack;
};

class NetworkNatives : public networktest::NetworkGame {
public:
    // n_NetOpenServer with the arena's settings but for the ones given.
    int Open(const char* game = "duel", float port = networktest::kGamePort, const char* map = "arena",
             float difficulty = 1, float teams = 1, float players = 4, float bots = 3)
    {
        // Passes the eleven arguments the native takes. The password is fixed, so that the tests
        // can search the console and the log for it.
        return call(&n_NetOpenServer, game, port, "s3cret", map, "dustHauler", difficulty, teams, players, bots, 10.0f,
                    5.0f);
    }
    NativeCall call;
};

// Each row makes one call and compares its return code and the exact console lines. Afterwards no
// game may be running and the password may not have reached the log.
TEST_F(NetworkNatives, OpenServerRefusesBadSettingsWithTheirMessage)
{
    struct Case {
        int result;
        Lines console;
        std::function<int(NetworkNatives&)> open;
    };
    // Most numbers lie just outside their range: 0 and 9 teams, 1 and 9 players, and 4 bots for 4
    // players, where at most 3 are allowed. A result of -1 comes from the native's own checks, 0
    // from the network's refusal.
    const Case cases[] = {
        {-1, {"Wrong server port!"}, [](NetworkNatives& t) { return t.Open("duel", 70000); }},
        {-1, {"Wrong server port!"}, [](NetworkNatives& t) { return t.Open("duel", -1); }},
        {-1, {"Map name cannot be empty!"}, [](NetworkNatives& t) { return t.Open("duel", 23456, ""); }},
        {-1, {"Wrong difficulty level (can be 0..2)!"}, [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 3); }},
        {-1, {"Wrong team count (can be 1..8)!"}, [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 1, 0); }},
        {-1, {"Wrong team count (can be 1..8)!"}, [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 1, 9); }},
        {-1, {"Wrong max number of players (can be 2..8)!"},
         [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 1, 1, 1); }},
        {-1, {"Wrong max number of players (can be 2..8)!"},
         [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 1, 1, 9); }},
        {-1, {"Wrong max number of bots (can be 0..numPlayers-1)!"},
         [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 1, 1, 4, 4); }},
        {-1, {"Wrong max number of bots (can be 0..numPlayers-1)!"},
         [](NetworkNatives& t) { return t.Open("duel", 23456, "arena", 1, 1, 4, -1); }},
        // A wrong count or kind refuses silently.
        {-1, {}, [](NetworkNatives& t) { return t.call(&n_NetOpenServer, "duel", 23456.0f); }},
        {-1, {}, [](NetworkNatives& t) {
             // The count of eleven is right here, but the port is text, so it is the kind that
             // refuses the call.
             return t.call(&n_NetOpenServer, "duel", "23456", "", "arena", "dustHauler", 1.0f, 1.0f, 4.0f, 0.0f,
                           10.0f, 5.0f);
         }},
        // An empty game name goes on to the network, which refuses it.
        {0, {"Game name cannot be empty!", "net_err: game description cannot be empty!"},
         [](NetworkNatives& t) { return t.Open(""); }},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(row++);
        test::ConsolePrints console;
        // Marks the log before the call, so that the search below covers what this row wrote.
        const size_t mark = testlog::Mark();
        EXPECT_EQ(c.open(*this), c.result);
        EXPECT_EQ(console.Lines(), c.console);
        EXPECT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
        EXPECT_EQ(testlog::Since(mark).find("s3cret"), std::string::npos);
    }
}

TEST_F(NetworkNatives, OpenServerStartsTheGameAndStopEndsIt)
{
    test::ExpectInPrivateNetwork([&] {
        test::ConsolePrints console;
        const size_t mark = testlog::Mark();
        ASSERT_EQ(Open(), 1);
        ASSERT_EQ(network().GetNetworkMode(), ai::SERVER_GAME);
        Settle();
        ASSERT_EQ(network().GetServerPort(), networktest::kGamePort);
        // The three bots are Open's default, one fewer than its four players and so the most that
        // are allowed.
        ASSERT_EQ(network().GetPendingBots(), 3);
        ASSERT_EQ(network().GetMaxPlayers(), 4);
        ASSERT_EQ(network().GetMapName(), "arena");
        // The password goes to the network alone.
        for (const std::string& line : console.Lines())
            ASSERT_EQ(line.find("s3cret"), std::string::npos);
        ASSERT_EQ(testlog::Since(mark).find("s3cret"), std::string::npos);
        // Shows that the password did arrive, without which the searches above would prove
        // nothing.
        ASSERT_EQ(network().GetPassword(), "s3cret");
        // Discards the events of the opening, so that the one counted below comes from the stop.
        app.TakeEvents();
        // Called with an argument here and without one further down; the native accepts both.
        ASSERT_EQ(call(&n_NetStop, 1.0f), 1);
        ASSERT_EQ(network().GetNetworkMode(), ai::NO_NETWORK_GAME);
        const auto events = app.TakeEvents();
        ASSERT_EQ(events.size(), 1);
        ASSERT_EQ(std::get<0>(events[0]), 65650);
        // Nothing to stop: no event.
        ASSERT_EQ(call(&n_NetStop), 1);
        ASSERT_TRUE(app.TakeEvents().empty());
    });
}

TEST_F(NetworkNatives, GameNativesCheckTheirArgumentsAndAskTheNetwork)
{
    {
        test::ConsolePrints console;
        EXPECT_EQ(call(&n_NetJoinTeam, -1.0f), kNativeRefused);
        EXPECT_EQ(console.Lines(), Lines{"Wrong team id!"});
        // These four refuse a surplus argument.
        for (ScriptNative native : {&n_NetAddBot, &n_NetRemoveBot, &n_NetPlay, &n_NetFinishGame})
            EXPECT_EQ(call(native, 1.0f), kNativeRefused);
        EXPECT_EQ(call(&n_NetJoinTeam), kNativeRefused);
        // First an argument too few, then the right number with 256, one more than a byte can
        // hold.
        EXPECT_EQ(call(&n_NetChangeVehicleSkin, 1.0f, 2.0f, 3.0f), kNativeRefused);
        EXPECT_EQ(call(&n_NetChangeVehicleSkin, 256.0f, 2.0f, 3.0f, 4.0f), kNativeRefused);
        // The arguments are in order this time, so the 0 is the network's answer and not the
        // refusal of the argument check.
        EXPECT_EQ(call(&n_NetAddBot), 0) << "no server";
    }
    test::ExpectInPrivateNetwork([&] {
        // A death match: the bot requests queue up.
        ASSERT_EQ(Open("duel", networktest::kGamePort, "arena", 1, 1, 4, 0), 1);
        Settle();
        ASSERT_EQ(call(&n_NetAddBot), 1);
        ASSERT_EQ(call(&n_NetRemoveBot), 1);
        // An add and a remove both stay queued; they do not cancel each other out.
        ASSERT_EQ(network().GetBotQueue().GetCount(), 2);
        app.TakeEvents();
        ASSERT_EQ(call(&n_NetFinishGame), 1);
        ASSERT_TRUE(network().IsGameFinished());
        const auto events = app.TakeEvents();
        ASSERT_FALSE(events.empty());
        // Finishing may raise other events as well, so just the last one is looked at.
        ASSERT_EQ(std::get<0>(events.back()), 66579);
        network().Stop();
        // Two teams: ids 0 and 1; the plain local player cannot join, bots are refused.
        ASSERT_EQ(Open("duel", networktest::kGamePort, "arena", 1, 2, 4, 0), 1);
        Settle();
        test::ConsolePrints console;
        // With two teams, id 2 fails the native's check and prints the message. Id 1 passes it and
        // reaches the network, whose refusal is the 0 below.
        ASSERT_EQ(call(&n_NetJoinTeam, 2.0f), kNativeRefused);
        ASSERT_EQ(console.Lines(), Lines{"Wrong team id!"});
        ASSERT_EQ(call(&n_NetJoinTeam, 1.0f), 0);
        ASSERT_EQ(call(&n_NetAddBot), 0);
        network().Stop();
    });
}

// The port 70000 does not fit 16 bits; 70000 - 65536 leaves 4464, which is where the test's server
// listens. The native complains about the port and connects all the same.
TEST_F(NetworkNatives, ConnectTakesTheLowBitsOfAWrongPort)
{
    {
        test::ConsolePrints console;
        EXPECT_EQ(call(&n_NetConnectToServer, "", 4464.0f, ""), kNativeRefused);
        EXPECT_EQ(console.Lines(), Lines{"Server address cannot be empty!"});
        EXPECT_EQ(call(&n_NetConnectToServer, "127.0.0.1", 4464.0f), kNativeRefused);
        EXPECT_EQ(call(&n_NetConnectToServer, "127.0.0.1", "4464", ""), kNativeRefused);
    }
    test::ExpectInPrivateNetwork([&] {
        const tkx::NetAddress address{tkx::kNetHostAny, 4464};
        tkx::NetHost* server = tkx::NetHost::Create(&address, 1, 0, 0);
        ASSERT_TRUE(server);
        server->AddRef();
        // Both ends of a connection have to code with the same tables, or neither could read the
        // other's packets.
        server->SetHuffmanTables(tkx::kNetClientToServerCounts, tkx::kNetServerToClientCounts);
        std::atomic<bool> done{false};
        // The native is called on the test's own thread, so the server has to be serviced from
        // another one to answer while the call is running. Each Service call waits briefly, so the
        // loop soon notices that it is done.
        std::thread service([&] {
            while (!done) {
                tkx::NetEventList events;
                server->Service(events, 10);
            }
        });
        test::ConsolePrints console;
        const size_t mark = testlog::Mark();
        const int result = call(&n_NetConnectToServer, "127.0.0.1", 70000.0f, "s3cret");
        // The thread is ended before anything is checked: destroying a joinable std::thread would
        // terminate the process, and the server must not be in use when it is released below.
        done = true;
        service.join();
        const Lines lines = console.Lines();
        const bool shown = testlog::Since(mark).find("s3cret") != std::string::npos ||
                           std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
                               return line.find("s3cret") != std::string::npos;
                           });
        // These checks are EXPECTs so that a failure does not skip the Stop and the Release at the
        // end.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(network().GetNetworkMode(), ai::CLIENT_GAME);
        EXPECT_EQ(network().GetServerPort(), 4464);
        // Falls back to an empty string when nothing was printed, so the check fails in the usual
        // way and lines[0] is not read from an empty list.
        EXPECT_EQ(lines.empty() ? std::string() : lines[0], "Wrong server port!");
        EXPECT_FALSE(shown);
        network().Stop();
        server->Release();
    });
}

}  // namespace
}  // namespace networknativestest

// The net_showStats tables and the frequency dump over real connections on the private loopback:
// the connection table lists the connections with a peer only, the player table the statistics
// entries whose players this side still holds, and net_dumpFreqTable writes only while the host
// counts its bytes.
#include "JoinWorldFixture.h"

#include "GameLogic/RealTime.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace networktest {
namespace {

// Copies the engine's strings into standard ones, so that tables can be compared whole with == and
// a failed assertion can print them.
std::vector<std::string> Texts(const tkx::Vector<CStr>& lines)
{
    std::vector<std::string> texts;
    for (const CStr& line : lines)
        texts.emplace_back(line.c_str());
    return texts;
}

// Reads both tables as plain strings and feeds statistics to a client without a server having to
// send them.
class StatusTables : public JoinWorld {
protected:
    std::vector<std::string> ConnectionLines() const
    {
        tkx::Vector<CStr> lines;
        network().GetConnectionStatsLines(lines);
        return Texts(lines);
    }
    // The draw fills the lines that GetPlayerTableLines then hands out, so it has to come first;
    // reading alone would give the result of an earlier draw.
    std::vector<std::string> PlayerLines() const
    {
        network().DrawPlayersTable();
        return Texts(network().GetPlayerTableLines());
    }
    // Puts a player under the id the server would use for it, since statistics entries name
    // players by id. With INVALID_ID as vehicleId the player gets no vehicle, which the table
    // shows as Spect.
    ai::Player* PlayerWithHauler(ai::ObjId serverId, ai::ObjId vehicleId, const char* nick)
    {
        ai::Player* player = NewPlayer(false);
        player->SetNetName(nick);
        container->AddServerObject(player, serverId);
        if (vehicleId != ai::INVALID_ID) {
            ai::Vehicle* hauler = NewHauler();
            player->AddChild(hauler);
            container->AddServerObject(hauler, vehicleId);
        }
        return player;
    }
    void ReceiveStats(const tkx::NetPacketGameStats& stats)
    {
        // Looks up the handler registered for a playing client and calls it with the written
        // bytes, so the packet's real reading code runs but no transport is involved.
        network().GetPacketHandler(ai::NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_GAME_STATS)(network(), stats.Write(), 0);
    }

    test::EventRecordingApplication app;
};

const std::string kConnectionHeader = "| Pl# | Ping |    Sent | Received | BPS in| BPSout|";
const std::string kConnectionRule = "+-----+------+---------+----------+-------+-------+";
const std::string kPlayerRule = "+-----------------+-------+--------+-------+--------+";

// One line of the right width for each connection that has a peer.
bool OnlyTheseConnections(const std::vector<std::string>& lines, const std::vector<std::string>& indexColumns)
{
    // The size is checked first, because lines[0] and lines[1] may be read only once the header
    // and the rule are known to exist.
    if (lines.size() != 2 + indexColumns.size() || lines[0] != kConnectionHeader || lines[1] != kConnectionRule)
        return false;
    // rfind from position 0 can match only at the start, so it is a prefix test. Six columns need
    // seven bars; the traffic figures vary from run to run and are not compared.
    for (size_t i = 0; i < indexColumns.size(); ++i)
        if (lines[2 + i].size() != kConnectionHeader.size() || lines[2 + i].rfind(indexColumns[i], 0) != 0 ||
            std::count(lines[2 + i].begin(), lines[2 + i].end(), '|') != 7)
            return false;
    return true;
}

TEST_F(StatusTables, AServerListsItsClientsButNeitherItselfNorABot)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(StartServer());
        asserts.texts();
        // A participant without a peer, as a bot is.
        network().AddPlayer(ai::GetPrototypeManager()->GetPrototypeId(CStr("player")));
        RemotePeer client;
        client.Connect();
        // The host and the peerless player hold connections 0 and 1, so the client arrives as the
        // third, with index 2. That is the one row expected below.
        ASSERT_TRUE(client.PumpUntil(network(), [&] { return network().GetConnections().size() == 3; }));
        ASSERT_TRUE(OnlyTheseConnections(ConnectionLines(), {"|   2 |"}));
        network().Stop();
    });
}

TEST_F(StatusTables, AClientListsItsServerAlone)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(server.Accept(network()));
        ASSERT_TRUE(OnlyTheseConnections(ConnectionLines(), {"|   0 |"}));
        tkx::Vector<CStr> connections, players;
        network().GetStatisticsLines(connections, players);
        // Nothing is pumped between the two calls, so the traffic figures cannot move and the
        // lines can be compared exactly.
        ASSERT_EQ(Texts(connections), ConnectionLines());
        network().Stop();
        // No game: no player table.
        ASSERT_TRUE(PlayerLines().empty());
    });
}

// The client's table of the server's statistics: a player deleted here is left out, the status is
// that of the player's vehicle here, and a table of more than eight entries is not taken.
TEST_F(StatusTables, AClientShowsTheServersEntriesOfThePlayersItHolds)
{
    test::ExpectInPrivateNetwork([&] {
        RemoteServer server;
        ASSERT_TRUE(server.Accept(network()));
        network().GetConnections()[0].state = ai::NS_CLT_PLAYING;
        host->SetNetName("alpha");
        container->AddServerObject(host, 5);
        PlayerWithHauler(6, 16, "bravo");
        PlayerWithHauler(7, ai::INVALID_ID, "charlie");
        ai::Player* gone = PlayerWithHauler(8, 18, "delta");
        // Remove only marks the player; DeleteMarkedObjects has to follow before id 8 stops
        // leading to a player.
        gone->Remove();
        container->DeleteMarkedObjects();

        tkx::NetPacketGameStats stats;
        stats.count = 5;
        // The fields after the second are ping, kills and deaths, while the table prints ping,
        // deaths, kills: 40, 3, 1 here becomes 40, 1, 3 in bravo's row.
        stats.players[0] = {6, 1, 40, 3, 1};
        // Kills travel unsigned: -2 is sent as 65534 and has to be shown as -2 again. The second
        // field is 0, yet alpha is Ingame, so that field does not decide the status.
        stats.players[1] = {5, 0, 12, uint16_t(-2), 4};
        stats.players[2] = {7, 0, 9, 0, 2};
        stats.players[3] = {8, 1, 30, 1, 1};
        // An id that no player has; like the deleted player's entry, it gives no row, so five
        // entries leave three.
        stats.players[4] = {uint32_t(-1), 1, 30, 1, 1};
        ReceiveStats(stats);
        // Rows keep the packet's order, not that of the ids: 6, 5, 7.
        const std::vector<std::string> expected = {
            "|     Player nick |  Ping | Deaths | Kills | Status |", kPlayerRule,
            "|           bravo |    40 |      1 |     3 | Ingame |",
            "|           alpha |    12 |      4 |    -2 | Ingame |",
            "|         charlie |     9 |      2 |     0 |  Spect |"};
        ASSERT_EQ(PlayerLines(), expected);
        tkx::Vector<CStr> connections, players;
        network().GetStatisticsLines(connections, players);
        ASSERT_EQ(Texts(players), expected);

        stats.count = 8;
        // Eight entries for one player give eight rows; duplicates are not merged.
        std::fill(stats.players.begin(), stats.players.end(), stats.players[0]);
        ReceiveStats(stats);
        std::vector<uint8_t> nine = stats.Write();
        // Raises only the count byte of a valid packet. The refused packet must leave the earlier
        // eight rows standing, hence 2 + 8 lines below.
        nine[2] = 9;
        network().GetPacketHandler(ai::NS_CLT_PLAYING, tkx::CMD_SRV_UPDATE_GAME_STATS)(network(), nine, 0);
        ASSERT_EQ(PlayerLines().size(), 2 + 8);
        network().Stop();
    });
}

TEST_F(StatusTables, ATeamGameShowsEachPlayersTeamOrSpect)
{
    test::ExpectInPrivateNetwork([&] {
        ASSERT_TRUE(network().StartServer("teams", kGamePort, "", "arena", "hauler", 1, 2, 8, 0, 0, 0));
        asserts.texts();
        host->SetNetName("alpha");
        // The returned index serves both the player list and the connection list.
        const int second = network().AddPlayer(ai::GetPrototypeManager()->GetPrototypeId(CStr("player")));
        auto* other = dynamic_cast<ai::Player*>(logic->GetPlayers()[second]);
        other->SetNetName("bravo");
        network().GetConnections()[second].state = ai::NS_SRV_PLAYING;
        // A belong one below kFirstTeamBelong appears as team 1; alpha is given no team and
        // appears as Spect.
        other->SetBelong(ai::kFirstTeamBelong - 1);
        // The host gathers its own statistics here, so names, state and belong must be set before
        // this call.
        network().UpdateGameStatsAt(ai::RealTime());
        // The nick and the team columns (ping, deaths and kills are the statistics table's).
        const std::vector<std::string> lines = PlayerLines();
        // The first 19 characters are the 17-wide nick column with both bars, the last 10 the
        // 8-wide team column with both bars; joined, they show two bars side by side. A line
        // shorter than 10 would make size() - 10 wrap around.
        auto nickAndTeam = [](const std::string& line) { return line.substr(0, 19) + line.substr(line.size() - 10); };
        ASSERT_EQ(lines.size(), 4);
        ASSERT_EQ(lines[0], "|     Player nick |  Ping | Deaths | Kills |   Team |");
        ASSERT_EQ(lines[1], kPlayerRule);
        ASSERT_EQ(nickAndTeam(lines[2]), "|           alpha ||  Spect |");
        ASSERT_EQ(nickAndTeam(lines[3]), "|           bravo ||      1 |");
        network().Stop();
    });
}

TEST_F(StatusTables, TheFrequencyDumpWritesOnlyWhileTheHostCountsItsBytes)
{
    test::ExpectInPrivateNetwork([&] {
        test::LogCapture log;
        {
            // No game.
            test::CVarOverride counting(CVAR(net_lowLevelCollectFrequency), "true");
            // Counting is on, so only the lack of a game can keep the log empty. The override ends
            // with this block, leaving counting off for the next dump.
            network().DumpFrequencyTable();
        }
        ASSERT_TRUE(log.texts().empty());
        ASSERT_TRUE(StartServer());
        asserts.texts();
        // Starting the server may log lines of its own, so the dumps are measured from this point.
        const size_t before = log.texts().size();
        network().DumpFrequencyTable();
        ASSERT_EQ(log.texts().size(), before);
        test::CVarOverride counting(CVAR(net_lowLevelCollectFrequency), "true");
        network().DumpFrequencyTable();
        // The received and the sent counts, 256 each.
        const std::vector<std::string> lines = log.texts();
        ASSERT_EQ(lines.size(), before + 2);
        // A comma for each of the 256 counts, the last included; with commas only between them
        // there would be 255.
        ASSERT_EQ(std::count(lines[before].begin(), lines[before].end(), ','), 256);
        ASSERT_EQ(std::count(lines[before + 1].begin(), lines[before + 1].end(), ','), 256);
        network().Stop();
    });
}

}  // namespace
}  // namespace networktest

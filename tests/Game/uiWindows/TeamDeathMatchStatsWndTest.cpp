// The team death-match score table over the shipped dialog with the recording network: the teams
// by total kills each followed by its players, the layout of the rows, the players left out
// (spectators, unknown teams), the team count clamped, and rows that go with their players.
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/uiWindows/MatchWindowFixture.h"

namespace matchtest {
namespace {

// Fills the recording network with players and their scores, refreshes the team score table and
// reads the result back from its rows. The fixture loads the shipped dialog, gives the window its
// id, initialises it and sets a server game. Teams() and the score records are the input, and
// nothing shows in the table until Refresh() is called. Lines() turns the rows into text in the
// order of their place on the screen, so one comparison covers sorting, numbering and grouping.
class TeamDeathMatchStatsWndTest : public MatchWindowTest {
protected:
    TeamDeathMatchStatsWndTest()
    {
        window = new TeamDeathMatchStatsWnd;
        EXPECT_TRUE(LoadExistingDialog(window.get(), CStr(test::RepositoryFile("data/if/dialogs/tdm_stats.xml").c_str())));
        window->SetRegistryId(IW_WND_TEAM_DEATH_MATCH_STATS);
        EXPECT_TRUE(window->Init());
        test::Network().mode = ai::SERVER_GAME;
    }
    // Sets the count the network reports and the team list together. A test that wants them to
    // differ changes the network's count alone afterwards.
    void Teams(int count)
    {
        test::Network().teams = count;
        SetTeams(count);
    }
    static std::string CellOf(Wnd& row, const char* cell)
    {
        return dynamic_cast<Wnd*>(row.FindChild(cell))->GetCaption().c_str();
    }
    // The shown rows top to bottom: "T<name> <kills>" for a team, "<number> <name>" for a player.
    std::vector<std::string> Lines()
    {
        // Each text is paired with its row's top, and pairs sort by their first part, so the lines
        // come out from top to bottom whatever order the rows were made in.
        std::vector<std::pair<float, std::string>> rows;
        for (int j = 0; j < int(window->GetShownTeamCount()); ++j) {
            TeamRecordWnd& row = *window->GetTeamRow(j);
            rows.emplace_back(row.GetRect().y, CellOf(row, "wndTeamNumber") + " " + CellOf(row, "wndTeamName") + " " +
                                                   CellOf(row, "wndTeamKills"));
        }
        for (int r = 0; r < int(window->GetShownPlayerCount()); ++r) {
            PlayerRecordWnd& row = *window->GetPlayerRow(r);
            rows.emplace_back(row.GetRect().y, "  " + CellOf(row, "wndNumber") + " " + CellOf(row, "wndPlayerName"));
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> lines;
        for (const auto& row : rows)
            lines.push_back(row.second);
        return lines;
    }

    ref_ptr<TeamDeathMatchStatsWnd> window;
};

TEST_F(TeamDeathMatchStatsWndTest, TeamsByTotalKillsEachWithItsPlayers)
{
    // Team 2 has 5 + 5 - 1 = 9 kills, the negative score included, and so stands before team 1
    // with 4. Players b and c both have 5 kills, and c, with the lower third number (1 against 2),
    // comes first. The 7 kills of the two left out count for no team.
    Teams(3);
    AddRecord(*AddPlayer("a", Belong(0)), 4);
    AddRecord(*AddPlayer("b", Belong(1)), 5, 2);
    AddRecord(*AddPlayer("c", Belong(1)), 5, 1);
    AddRecord(*AddPlayer("d", Belong(1)), -1, 9);
    AddRecord(*AddPlayer("watcher", ai::kNoTeamBelong), 7);
    AddRecord(*AddPlayer("stranger", 555), 7);
    window->Refresh();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1. Team 2 kills: 9", "  1. c", "  2. b", "  3. d", "2. Team 1 kills: 4",
                                                 "  1. a", "3. Team 3 kills: 0"}))
        << "spectators and unknown teams are left out; a team without players has its row";
    // The player rows hang on the panel itself and not on their team's row, so their tops are
    // measured from the panel.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->GetPlayerRow(i)->GetParent(), window->GetPanel());
}

TEST_F(TeamDeathMatchStatsWndTest, EqualTotalsKeepTheTeamOrder)
{
    Teams(2);
    // The second team's player is recorded first, so the expected order cannot come from the order
    // of the records.
    AddRecord(*AddPlayer("b", Belong(1)), 3);
    AddRecord(*AddPlayer("a", Belong(0)), 3);
    window->Refresh();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1. Team 1 kills: 3", "  1. a", "2. Team 2 kills: 3", "  1. b"}));
}

TEST_F(TeamDeathMatchStatsWndTest, TheRowsStandUnderEachOtherWithTheirGaps)
{
    Teams(2);
    AddRecord(*AddPlayer("a", Belong(0)), 2);
    AddRecord(*AddPlayer("b", Belong(1)), 1);
    window->Refresh();
    // The height is taken from the dialog's row, so the places below are given as 36 plus whole
    // steps of height + 2.
    const float height = window->GetTeamRow(0)->GetRect().height;
    ASSERT_EQ(height, window->GetPlayerRow(0)->GetRect().height);
    EXPECT_EQ(window->GetTeamRow(0)->GetRect().y, 36.0f);
    EXPECT_EQ(window->GetPlayerRow(0)->GetRect().y, 36.0f + height + 2);
    EXPECT_EQ(window->GetTeamRow(1)->GetRect().y, 36.0f + 2 * (height + 2));
    EXPECT_EQ(window->GetPlayerRow(1)->GetRect().y, 36.0f + 3 * (height + 2));
    // The gap also follows the last row: four rows take four full steps.
    EXPECT_EQ(window->GetPanel()->GetRect().height, 36.0f + 4 * (height + 2));
}

TEST_F(TeamDeathMatchStatsWndTest, FewerPlayersOrTeamsDetachTheirRows)
{
    Teams(2);
    for (const char* name : {"a", "b", "c", "d"})
        AddRecord(*AddPlayer(name, Belong(0)), 1);
    window->Refresh();
    ASSERT_EQ(window->GetShownPlayerCount(), 4u);
    // Cutting the record count drops the last record, while the four players themselves stay.
    test::Network().stats.count = 3;
    window->Refresh();
    EXPECT_EQ(window->GetShownPlayerCount(), 3u);
    // The fourth row is kept for later use but has no parent, and it forgets the player it showed.
    EXPECT_EQ(window->GetPlayerRow(3)->GetParent(), nullptr);
    EXPECT_EQ(window->GetPlayerRow(3)->GetShownPlayerId(), ai::INVALID_ID);
    Teams(8);
    // The network now claims nine teams while the list has eight, so the smaller number must win.
    test::Network().teams = 9;
    window->Refresh();
    EXPECT_EQ(window->GetShownTeamCount(), 8u) << "at most the eight teams of the team list";
}

}  // namespace
}  // namespace matchtest

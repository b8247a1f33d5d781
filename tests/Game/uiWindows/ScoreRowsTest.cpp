// The score rows over fixture dialogs: the players' order, the row made from its pattern (a
// missing colour image, a row without colours, a pattern without parent, the patterns gone
// with the destroy flag), the numbers and stripes of the places, and the rows filled from the
// statistics table and the teams: names and colours written once per player or team, signed
// kills, unsigned deaths, a bot's ping, the team sums, and the rows that a stale record or a
// team index beyond the teams leave alone.
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/TextLayout.h"
#include "Game/uiWindows/MatchWindowFixture.h"
#include "support/LogCapture.h"

namespace matchtest {
namespace {

using Record = tkx::NetPacketGameStats::Player;

// Each pair is compared in both directions, because a sort needs a strict order: at most one
// direction may be true, and two equal entries give false both ways.
TEST(ComparePlayerEntries, MoreKillsThenFewerDeathsComeFirst)
{
    struct Case {
        // The kills are signed here and the deaths unsigned, which is how the comparison has to
        // read the two 16-bit fields of a record.
        int16_t kills[2];
        uint16_t deaths[2];
        bool firstBefore, secondBefore;
    };
    // In the second case -1 kills are stored as 65535 and must still come after 0 kills. In the
    // fourth the kills tie and 65535 deaths lose to 1; read as signed, they would be -1 and win.
    // The last case is a full tie, 5 kills and 4 deaths each, so neither entry comes first.
    const Case cases[] = {
        {{3, 2}, {0, 0}, true, false},     {{-1, 0}, {0, 0}, false, true},    {{2, 2}, {1, 3}, true, false},
        {{0, 0}, {1, 65535}, true, false}, {{5, 5}, {4, 4}, false, false},
    };
    for (const Case& c : cases) {
        // The record holds its kills in an unsigned field, so the cast is needed: braces refuse
        // the narrowing from int16_t, and -1 goes in as 65535.
        const Record first{1, 0, 0, uint16_t(c.kills[0]), c.deaths[0]};
        const Record second{2, 0, 0, uint16_t(c.kills[1]), c.deaths[1]};
        EXPECT_EQ(ComparePlayerEntries(first, second), c.firstBefore) << c.kills[0] << "/" << c.deaths[0];
        EXPECT_EQ(ComparePlayerEntries(second, first), c.secondBefore) << c.kills[1] << "/" << c.deaths[1];
    }
}

class ScoreRows : public MatchWindowTest {
protected:
    // A row of the class made from the pattern of the fixture dialog.
    template <class Row> ref_ptr<Row> Made(Wnd& dialog, const char* pattern, bool destroy, bool& valid)
    {
        ref_ptr<Row> row(new Row);
        // A name that the dialog lacks gives a null pattern here, which CreateFromPattern has to
        // refuse itself.
        valid = row->CreateFromPattern(dynamic_cast<Wnd*>(dialog.FindChild(pattern)), destroy);
        // The returned result and the window's valid flag must agree. The check sits in the
        // helper, so it covers successful and failed rows alike.
        EXPECT_EQ(valid, row->HasStateFlag(Wnd::kStateValid));
        return row;
    }
    // A cell that does not exist reads as "(none)", which keeps it apart from a cell with an empty
    // caption. The text is returned as a copy, so a later change of the cell does not alter it.
    static std::string CellCaption(Wnd& row, const char* name)
    {
        const auto* cell = dynamic_cast<Wnd*>(row.FindChild(name));
        return cell ? cell->GetCaption().c_str() : "(none)";
    }
    // Counts the direct children that are images. This equals the number of colour cells only
    // while the fixture patterns use ImageWnd for nothing else in a row.
    static int ColourCells(const Wnd& row)
    {
        int count = 0;
        for (Object* child = row.GetFirstChild(); child; child = child->GetNextSibling())
            count += dynamic_cast<ImageWnd*>(child) ? 1 : 0;
        return count;
    }
    // Overwrites a cell behind the row's back. The tests plant "spy" this way: if the text is
    // still there after the next fill, the row did not write that cell. The cell must exist, as
    // the result of the search is not checked.
    static void SetCaption(Wnd& row, const char* name, const char* text)
    {
        dynamic_cast<Wnd*>(row.FindChild(name))->SetCaption(CStr(text));
    }
};

TEST_F(ScoreRows, APatternWithoutParentOrNoneMakesNoRow)
{
    // This window is properly created but never added to another one, so the missing parent is the
    // only reason to refuse it.
    ref_ptr<Wnd> loose(new Wnd);
    ASSERT_TRUE(loose->Create(CStr(), Wnd::kDefaultStyle, {0, 0, 10, 10}, 0));
    // The cast gives both list entries the type Wnd*, without which the element type of the list
    // could not be deduced from a bare nullptr.
    for (Wnd* pattern : {static_cast<Wnd*>(nullptr), loose.get()}) {
        // A new capture for each pass, so the count of one line below covers this pattern alone.
        test::LogCapture lines;
        ref_ptr<PlayerRecordWnd> row(new PlayerRecordWnd);
        EXPECT_FALSE(row->CreateFromPattern(pattern, true));
        EXPECT_EQ(lines.texts().size(), 1u);
        EXPECT_EQ(lines.texts().front(), std::string("PlayerRecordWnd::CreateFromPattern error - invalid ") +
                                             (pattern ? "parent for pattern wnd" : "pattern wnd"));
        EXPECT_EQ(row->GetFirstChild(), nullptr) << "no cell";
        EXPECT_FALSE(row->IsCreated());
    }
    ref_ptr<TeamForJoinRecordWnd> team(new TeamForJoinRecordWnd);
    test::LogCapture lines;
    // The other row class refuses the same window under its own class name, and here without the
    // destroy flag.
    EXPECT_FALSE(team->CreateFromPattern(loose.get(), false));
    EXPECT_TRUE(test::Logged(lines, "TeamForJoinRecordWnd::CreateFromPattern error - invalid parent for pattern wnd"));
}

TEST_F(ScoreRows, AMissingColourImageLeavesAValidRowWithTwo)
{
    ref_ptr<Wnd> dialog = LoadDialog("tests/data/ui/rows/player_rows.xml");
    test::LogCapture lines;
    bool valid = false;
    ref_ptr<PlayerRecordWnd> row = Made<PlayerRecordWnd>(*dialog, "wndRecord", true, valid);
    EXPECT_TRUE(valid);
    // The message after the check is evaluated only when the check fails, so front() is not
    // reached on an empty list.
    EXPECT_TRUE(lines.texts().empty()) << lines.texts().front();
    EXPECT_EQ(ColourCells(*row), 2);
    // The missing image leaves a gap at index 1 and the third colour keeps index 2. Anyone who
    // walks the colour cells has to expect a null among them.
    EXPECT_EQ(row->GetColourCell(1), nullptr);
    EXPECT_EQ(row->GetName(), CStr("wndRecord"));
    EXPECT_EQ(dialog->GetFirstChild(), nullptr) << "every pattern went with the destroy flag";
    const auto* name = dynamic_cast<Wnd*>(row->FindChild("wndPlayerName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetRect().x, 130.0f) << "in the row's coordinates";
    EXPECT_EQ(name->GetRect().y, 0.0f);

    ai::Player* player = AddPlayer("alpha", Belong(0));
    // Three colours meet two cells. The middle one, 0xFF445566, has nowhere to go and is skipped,
    // while 0xFF778899 must still reach cell 2 and not move down into the gap.
    player->SetCustomSkin(1, 0xFF112233u, 0xFF445566u, 0xFF778899u);
    const int record = AddRecord(*player, 4);
    EXPECT_TRUE(row->SetPlayerData({player->GetId(), record}, test::Network().stats));
    EXPECT_EQ(row->GetColourCell(0)->GetWndColor(), 0xFF112233u);
    EXPECT_EQ(row->GetColourCell(2)->GetWndColor(), 0xFF778899u);
}

TEST_F(ScoreRows, ARowOfId666HasNoColoursAndLeavesTheirPatterns)
{
    ref_ptr<Wnd> dialog = LoadDialog("tests/data/ui/rows/no_colour_row.xml");
    bool valid = false;
    ref_ptr<PlayerRecordWnd> row = Made<PlayerRecordWnd>(*dialog, "wndRecord", true, valid);
    EXPECT_TRUE(valid);
    EXPECT_TRUE(row->HasNoColour());
    EXPECT_EQ(ColourCells(*row), 0);
    EXPECT_EQ(row->FindChild("wndColorBg"), nullptr);
    // The destroy flag was set, yet the colour patterns remain: a row without colours does not
    // touch them. The patterns it does use are gone, as the next loop shows.
    for (const char* pattern : {"wndColorBg", "wndColorBg_0", "wndColorBg_2", "wndColor_0", "wndColor_1", "wndColor_2"})
        EXPECT_NE(dialog->FindChild(pattern), nullptr) << pattern << " stays";
    for (const char* pattern : {"wndRecord", "wndNumber", "wndPing"})
        EXPECT_EQ(dialog->FindChild(pattern), nullptr) << pattern << " went";
    ai::Player* player = AddPlayer("alpha", Belong(0));
    // Filling must cope with having no colour cells at all: it still succeeds and writes the name.
    EXPECT_TRUE(row->SetPlayerData({player->GetId(), AddRecord(*player, 1)}, test::Network().stats));
    EXPECT_EQ(CellCaption(*row, "wndPlayerName"), "alpha");
}

TEST_F(ScoreRows, ThePlaceNumbersAndStripes)
{
    ref_ptr<Wnd> players = LoadDialog("tests/data/ui/rows/player_rows.xml");
    ref_ptr<Wnd> teams = LoadDialog("tests/data/ui/rows/team_rows.xml");
    bool valid = false;
    // Both rows are made without the destroy flag, so their patterns stay in the dialogs.
    ref_ptr<PlayerRecordWnd> player = Made<PlayerRecordWnd>(*players, "wndRecord", false, valid);
    ref_ptr<TeamForJoinRecordWnd> team = Made<TeamForJoinRecordWnd>(*teams, "wndTeamRecord", false, valid);
    struct Case {
        Wnd* row;
        int index;
        const char* number;
        uint32_t stripe;
    };
    // The index counts from zero and the shown place from one. Even indexes get the stripe
    // 0x66ffffff and odd ones 0x80ffffff: index 7 shows "[8]" for a team and takes the odd stripe.
    const Case cases[] = {{player.get(), 0, "1.", 0x66ffffffu},
                          {player.get(), 1, "2.", 0x80ffffffu},
                          {team.get(), 0, "[1]", 0x66ffffffu},
                          {team.get(), 7, "[8]", 0x80ffffffu}};
    for (const Case& c : cases) {
        // The table holds plain Wnd pointers, so the cast finds the row class whose SetIndex is to
        // be called; one takes an unsigned index, the other a signed one.
        if (auto* row = dynamic_cast<PlayerRecordWnd*>(c.row))
            row->SetIndex(unsigned(c.index));
        else
            dynamic_cast<TeamForJoinRecordWnd*>(c.row)->SetIndex(c.index);
        EXPECT_EQ(CellCaption(*c.row, "wndNumber"), c.number);
        for (const char* stripe : {"wndNumber", "wndColorBg"})
            EXPECT_EQ(dynamic_cast<Wnd*>(c.row->FindChild(stripe))->GetWndColor(), c.stripe) << c.number << stripe;
        // The stripe belongs to wndColorBg by its exact name. A background with a number after the
        // name must keep its own colour.
        EXPECT_NE(dynamic_cast<Wnd*>(c.row->FindChild("wndColorBg_0"))->GetWndColor(), c.stripe) << "not a stripe";
    }
}

TEST_F(ScoreRows, APlayersNameAndColoursAreWrittenOncePerPlayer)
{
    ref_ptr<Wnd> dialog = LoadDialog("tests/data/ui/rows/player_rows.xml");
    bool valid = false;
    ref_ptr<PlayerRecordWnd> row = Made<PlayerRecordWnd>(*dialog, "wndRecord", true, valid);
    ai::Player* player = AddPlayer("a@ff0000ffb|c", Belong(0));
    ai::Player* bot = AddPlayer("bot", Belong(0), true);
    // The numbers are kills, deaths and ping, chosen to show the signs: -1 must appear as "-1" and
    // not 65535, while 65535 deaths must not turn into "-1".
    const int record = AddRecord(*player, -1, 65535, 42);
    const int botRecord = AddRecord(*bot, 7, 2, 9);
    const tkx::NetPacketGameStats& stats = test::Network().stats;

    EXPECT_TRUE(row->SetPlayerData({player->GetId(), record}, stats));
    EXPECT_EQ(CellCaption(*row, "wndPlayerName"), tkx::EscapeUiText(CStr("a@ff0000ffb|c")).c_str())
        << "a name from the network cannot colour or break the table";
    EXPECT_EQ(CellCaption(*row, "wndKills"), "-1");
    EXPECT_EQ(CellCaption(*row, "wndDeaths"), "65535");
    EXPECT_EQ(CellCaption(*row, "wndPing"), "42");
    // One cell that is written once per player and one that is written on each fill are both
    // spoiled, so the next call shows the difference.
    SetCaption(*row, "wndPlayerName", "spy");
    SetCaption(*row, "wndKills", "spy");
    EXPECT_TRUE(row->SetPlayerData({player->GetId(), record}, stats));
    EXPECT_EQ(CellCaption(*row, "wndPlayerName"), "spy") << "the same player: the name stays";
    EXPECT_EQ(CellCaption(*row, "wndKills"), "-1") << "the counts are written each time";
    // Done makes the row forget which player it shows, so the same player counts as new at the
    // next fill.
    EXPECT_TRUE(row->Done(0));
    EXPECT_TRUE(row->SetPlayerData({player->GetId(), record}, stats));
    EXPECT_NE(CellCaption(*row, "wndPlayerName"), "spy") << "after Done the name again";

    // No Done comes in between: the changed player id alone makes the row write the name again.
    // The bot's record has a ping of 9, but the cell shows "Bot" in its place.
    EXPECT_TRUE(row->SetPlayerData({bot->GetId(), botRecord}, stats));
    EXPECT_EQ(CellCaption(*row, "wndPlayerName"), "bot");
    EXPECT_EQ(CellCaption(*row, "wndPing"), "Bot");
    EXPECT_EQ(CellCaption(*row, "wndKills"), "7");
}

// A record the table lacks, or a player that left: the row hides and keeps what it showed.
TEST_F(ScoreRows, AStaleEntryHidesTheRow)
{
    ref_ptr<Wnd> dialog = LoadDialog("tests/data/ui/rows/player_rows.xml");
    bool valid = false;
    ref_ptr<PlayerRecordWnd> row = Made<PlayerRecordWnd>(*dialog, "wndRecord", true, valid);
    ai::Player* player = AddPlayer("alpha", Belong(0));
    const int record = AddRecord(*player, 3);
    const tkx::NetPacketGameStats& stats = test::Network().stats;
    ASSERT_TRUE(row->SetPlayerData({player->GetId(), record}, stats));
    // The first two entries point past the one record added here, by one and by far. The third has
    // a good record but an id that differs by 1 << 14, so a lookup by the low 14 bits alone would
    // wrongly find the player. The last names no player.
    for (const PlayerStatsEntry entry : {PlayerStatsEntry{player->GetId(), record + 1}, PlayerStatsEntry{player->GetId(), 9},
                                         PlayerStatsEntry{player->GetId() + (1 << 14), record},
                                         PlayerStatsEntry{ai::INVALID_ID, record}}) {
        // Shown again before each entry, so that the hidden state checked below comes from this
        // entry and not from the one before.
        row->Show(true);
        EXPECT_FALSE(row->SetPlayerData(entry, stats)) << entry.playerId << " " << entry.record;
        EXPECT_FALSE(row->IsVisible());
        EXPECT_EQ(CellCaption(*row, "wndKills"), "3");
    }
    // A stale entry does no lasting harm: the next good one fills the row and shows it again.
    EXPECT_TRUE(row->SetPlayerData({player->GetId(), record}, stats));
    EXPECT_TRUE(row->IsVisible());
}

TEST_F(ScoreRows, ATeamRowCountsItsPlayersAndSumsTheirKills)
{
    SetTeams(2);
    ref_ptr<Wnd> dialog = LoadDialog("tests/data/ui/rows/team_rows.xml");
    bool valid = false;
    ref_ptr<TeamForJoinRecordWnd> row = Made<TeamForJoinRecordWnd>(*dialog, "wndTeamRecord", true, valid);
    ASSERT_TRUE(valid);
    EXPECT_EQ(ColourCells(*row), 3);
    // Before the first Refresh the count is -1, which keeps a row never filled apart from a team
    // with 0 players.
    EXPECT_EQ(row->GetPlayerCount(), -1);
    // Team index 1 has kills of 3 and -1, which add up to 2; read as unsigned, the sum would be
    // 65538. The player with 5 kills is in team index 0 and must not count.
    AddRecord(*AddPlayer("a", Belong(1)), 3);
    AddRecord(*AddPlayer("b", Belong(1)), -1);
    AddRecord(*AddPlayer("c", Belong(0)), 5);
    const tkx::NetPacketGameStats& stats = test::Network().stats;
    const ai::NetTeamManager& teams = test::RecordingTeams();

    row->Refresh(stats, teams, 1);
    EXPECT_EQ(CellCaption(*row, "wndTeamName"), "Team 2");
    EXPECT_EQ(CellCaption(*row, "wndPlayers"), "2");
    EXPECT_EQ(CellCaption(*row, "wndKills"), "2");
    EXPECT_EQ(row->GetKillCount(), 2);
    EXPECT_EQ(row->GetColourCell(0)->GetWndColor(), 0xFF000001u);
    SetCaption(*row, "wndTeamName", "spy");
    row->Refresh(stats, teams, 1);
    EXPECT_EQ(CellCaption(*row, "wndTeamName"), "spy") << "the same team: the name stays";
    // With two teams the valid indexes are 0 and 1, so 2 is the first one outside. The row keeps
    // its texts and its shown index of 1.
    row->Refresh(stats, teams, 2);
    EXPECT_EQ(CellCaption(*row, "wndTeamName"), "spy") << "an index at the team count changes nothing";
    EXPECT_EQ(row->GetShownTeamIndex(), 1);
    EXPECT_TRUE(row->Done(0));
    row->Refresh(stats, teams, 1);
    EXPECT_EQ(CellCaption(*row, "wndTeamName"), "Team 2");

    // A third team makes the index 2, refused above, a valid one. An empty team gets written
    // zeros, not blank cells or the numbers of the team shown before.
    SetTeams(3);
    row->Refresh(stats, teams, 2);
    EXPECT_EQ(CellCaption(*row, "wndPlayers"), "0") << "a team without players";
    EXPECT_EQ(CellCaption(*row, "wndKills"), "0");
    EXPECT_EQ(row->GetPlayerCount(), 0);
}

TEST_F(ScoreRows, TheDestroyFlagTakesThePatternsAlsoWhenCellsFail)
{
    ref_ptr<Wnd> dialog = LoadDialog("tests/data/ui/rows/player_rows.xml");
    test::LogCapture lines;
    // Starts as true, so the false expected below must come from Made.
    bool valid = true;
    // A team row is made from the pattern of a player row, which lacks two of the cells it needs.
    ref_ptr<TeamForJoinRecordWnd> row = Made<TeamForJoinRecordWnd>(*dialog, "wndRecord", true, valid);
    EXPECT_FALSE(valid) << "no team name or players cell";
    EXPECT_TRUE(test::Logged(lines, "CREATE error - NULL pattern"));
    EXPECT_TRUE(test::Logged(lines, "CREATE_WND error creation window"));
    for (const char* pattern : {"wndRecord", "wndNumber", "wndColorBg", "wndColorBg_1", "wndColor_0", "wndKills"})
        EXPECT_EQ(dialog->FindChild(pattern), nullptr) << pattern;
    // The team index 0 exists now, so only the row's failed creation can keep Refresh from filling
    // it.
    SetTeams(1);
    row->Refresh(test::Network().stats, test::RecordingTeams(), 0);
    EXPECT_EQ(row->GetPlayerCount(), -1) << "a row that is not valid is never filled";
}

}  // namespace
}  // namespace matchtest

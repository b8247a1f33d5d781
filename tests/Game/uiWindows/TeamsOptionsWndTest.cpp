// The teams' page over the shipped dialog and the current profile's team list: the teams read
// at every showing, a scheme another team has swapped with it, names stored as typed, Default,
// and nothing stored while the page is hidden.
#include "Engine/ui/EditWnd.h"
#include "Game/uiWindows/MiscWindows/ShemeBoxWnd.h"
#include "Game/uiWindows/MiscWindows/TeamsOptionsWnd.h"
#include "Game/uiWindows/MultiplayerPageFixture.h"
#include "GameLogic/Net/NetTeamManager.h"

#include <array>
#include <string>

namespace multiplayertest {

namespace {

using Colours = std::array<uint32_t, 3>;

// The eight schemes of the test: scheme i is {0xff0000i0, 0xff00i000, white}.
Colours TestScheme(int i) { return {0xff000000u + uint32_t(i) * 0x10, 0xff000000u + uint32_t(i) * 0x1000, 0xffffffffu}; }

// The constructor sets up the schemes and the profile's eight teams and loads the page, but shows
// nothing, so a test can still change the teams before it calls Show. After that a test acts
// through Choose, Rename or a direct OnEvent, and compares the controls with what the team list
// holds.
class TeamsOptionsWndTest : public MultiplayerPageTest {
protected:
    TeamsOptionsWndTest()
    {
        // The fixture is built anew for each test, so a class the kernel already knows is skipped.
        for (tkx::Class* cl : {TeamsOptionsWnd::StaticClass(), ShemeBoxWnd::StaticClass(),
                               ShemeListWnd::StaticClass(), ShemeTitleWnd::StaticClass(),
                               ai::NetTeamManager::StaticClass()})
            if (!tkx::g_Kernel->FindClass(cl->m_name))
                tkx::g_Kernel->RegisterClass(cl);
        // A profile made now has its team list.
        logic.SelectNewProfile("teams");
        // The list is sized before the loop indexes it. Scheme 5, for example, becomes 0xff000050,
        // 0xff005000 and white.
        ai::g_GlobalProperties.m_teamColorSchemes.assign(8, ai::TeamColorScheme {});
        for (int i = 0; i < 8; ++i) {
            const Colours scheme = TestScheme(i);
            std::copy(scheme.begin(), scheme.end(), ai::g_GlobalProperties.m_teamColorSchemes[i].m_colors);
        }
        teams = ProfileTeams();
        EXPECT_NE(teams, nullptr);
        // EXPECT_NE only records a failure and the constructor goes on, so a null list has to be
        // guarded here.
        if (teams)
            teams->SetTeams(8, nullptr);
        page = Load<TeamsOptionsWnd>("mp_teams.xml");
    }
    // The schemes are global and outlive the fixture, so without this the next test would start
    // from the eight test schemes.
    ~TeamsOptionsWndTest() override { ai::g_GlobalProperties.m_teamColorSchemes = m_savedSchemes; }
    void Show()
    {
        station.AddChild(page.get());
        Deliver();
    }
    // Teams count from 0 and the dialog's controls from 1, so team 0 is clrShemeBox1.
    ShemeBoxWnd* Picker(int team) { return Control<ShemeBoxWnd>(*page, ("clrShemeBox" + std::to_string(team + 1)).c_str()); }
    EditWnd* Name(int team) { return Control<EditWnd>(*page, ("editBox" + std::to_string(team + 1)).c_str()); }
    // The player's choice of the scheme's row for the team.
    void Choose(int team, int row)
    {
        Picker(team)->SetSelected(row);
        Deliver();
    }
    void Rename(int team, const char* name)
    {
        Name(team)->SetCaption(name);
        // The event carries no text, so the page has to take the name from the edit box. That is
        // why the caption is set before it is sent.
        page->OnEvent(nullptr, TeamsOptionsWnd::kFirstNameId + team, WE_CHANGED, nullptr);
        Deliver();
    }
    Colours Stored(int team) const { return teams->GetTeam(team).skinColors; }

    ai::NetTeamManager* teams = nullptr;
    ref_ptr<TeamsOptionsWnd> page;

private:
    // This initialiser runs before the constructor's body, so the copy is taken before assign
    // replaces the schemes.
    const tkx::Vector<ai::TeamColorScheme> m_savedSchemes = ai::g_GlobalProperties.m_teamColorSchemes;
};

}  // namespace

TEST_F(TeamsOptionsWndTest, AShowingReadsTheTeamsAndUnknownColoursKeepTheTeamsOwnScheme)
{
    ASSERT_TRUE(page->HasStateFlag(Wnd::kStateValid));
    // These writes come before Show because attaching the page is what makes it read the teams.
    teams->SetTeamColors(2, TestScheme(5));
    // No scheme has the colours 1, 2, 3, so the picker falls back to the team's own number, 3,
    // while the stored colours stay as they are.
    teams->SetTeamColors(3, {1, 2, 3});
    teams->SetTeamName(1, "Blue devils");
    Show();
    EXPECT_EQ(Picker(0)->GetSelected(), 0);
    EXPECT_EQ(Picker(2)->GetSelected(), 5) << "the stored colours";
    EXPECT_EQ(Picker(3)->GetSelected(), 3) << "no scheme has them";
    EXPECT_EQ(Stored(3), (Colours {1, 2, 3})) << "and nothing is stored";
    EXPECT_STREQ(Name(1)->GetCaption().c_str(), "Blue devils");
    EXPECT_EQ(Picker(2)->GetSchemeCount(), 8);
    EXPECT_EQ(Picker(2)->GetItemValue(7), 7);
}

TEST_F(TeamsOptionsWndTest, AnotherTeamsSchemeIsSwappedAndBothAreStored)
{
    Show();
    // Team 0 held scheme 0 and takes scheme 1, which team 1 held. Team 1 therefore gets scheme 0,
    // and no two teams share a scheme.
    Choose(0, 1);
    EXPECT_EQ(Stored(0), TestScheme(1));
    EXPECT_EQ(Stored(1), TestScheme(0)) << "team 2 takes the scheme team 1 gave up";
    EXPECT_EQ(Picker(1)->GetSelected(), 0);
    EXPECT_EQ(Picker(1)->GetTitle()->GetColors(), TestScheme(0));
    // The same scheme again stores it and moves no other team.
    Choose(0, 1);
    EXPECT_EQ(Stored(0), TestScheme(1));
    // Team 1 still has scheme 0 from the first choice, and the teams from 2 on were never touched.
    for (int team = 1; team < 8; ++team)
        EXPECT_EQ(Stored(team), TestScheme(team == 1 ? 0 : team)) << team;
}

TEST_F(TeamsOptionsWndTest, NamesAreStoredAsTypedAndNothingWhileHidden)
{
    Show();
    Rename(4, "Dust eaters");
    EXPECT_STREQ(teams->GetTeam(4).name.c_str(), "Dust eaters");
    // From here the page is detached. The rename, the picker's choice and a scheme event sent by
    // hand must all leave the team list alone.
    station.RemoveChild(page.get());
    Deliver();
    Rename(4, "Late");
    Choose(0, 2);
    page->OnEvent(nullptr, TeamsOptionsWnd::kFirstSchemeId, WE_CHANGED, nullptr);
    EXPECT_STREQ(teams->GetTeam(4).name.c_str(), "Dust eaters");
    EXPECT_EQ(Stored(0), TestScheme(0));
    EXPECT_EQ(Stored(2), TestScheme(2));
}

TEST_F(TeamsOptionsWndTest, DefaultPutsEachTeamOnItsSchemeAndStoresTheNamesShown)
{
    Show();
    // This also moves team 3 to scheme 0, so Default has two teams to put back as well as a name.
    Choose(0, 3);
    Rename(0, "Renamed");
    page->OnEvent(nullptr, TeamsOptionsWnd::kDefaultId, WE_CLICK, nullptr);
    Deliver();
    for (int team = 0; team < 8; ++team) {
        EXPECT_EQ(Picker(team)->GetSelected(), team) << team;
        EXPECT_EQ(Stored(team), TestScheme(team)) << team;
        const std::string shown = Name(team)->GetCaption().c_str();
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and accepts whatever follows "Team1".
        EXPECT_EQ(shown.rfind("Team" + std::to_string(team + 1), 0), 0u) << shown;
        EXPECT_EQ(std::string(teams->GetTeam(team).name.c_str()), shown) << "the profile holds what is shown";
    }
    // The same id is answered by the kind of event: the page takes the click and refuses the
    // change.
    EXPECT_TRUE(page->OnEvent(nullptr, TeamsOptionsWnd::kBackId, WE_CLICK, nullptr));
    EXPECT_FALSE(page->OnEvent(nullptr, TeamsOptionsWnd::kBackId, WE_CHANGED, nullptr));
}

// Two schemes of equal colours: choosing one over the other gives nothing up, so no team is
// moved and the notifications end.
TEST_F(TeamsOptionsWndTest, SchemesOfEqualColoursAreNotSwappedBackAndForth)
{
    // Scheme 1 is overwritten after the teams got their colours. Team 1 therefore still stores the
    // old scheme 1, which matches no scheme now, and its picker shows its own number, 1.
    const Colours twin = TestScheme(0);
    std::copy(twin.begin(), twin.end(), ai::g_GlobalProperties.m_teamColorSchemes[1].m_colors);
    Show();
    Choose(0, 1);
    EXPECT_EQ(Stored(0), TestScheme(0));
    EXPECT_EQ(Picker(1)->GetSelected(), 1);
    EXPECT_EQ(Stored(1), TestScheme(1));
}

}  // namespace multiplayertest

#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"

#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/TextLayout.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Player.h"

tkx::Class TeamForJoinRecordWnd::s_class = {"TeamForJoinRecordWnd", sizeof(TeamForJoinRecordWnd),
                                            tkx::CreateInstanceOf<TeamForJoinRecordWnd>, &Wnd::StaticClass};

Object* TeamForJoinRecordWnd::Clone() const { return FreshInstance<TeamForJoinRecordWnd>(); }

bool TeamForJoinRecordWnd::Done(int flag)
{
    Wnd::Done(flag);
    m_shownTeamIndex = -1;
    return true;
}

bool TeamForJoinRecordWnd::CreateFromPattern(Wnd* pattern, bool destroy)
{
    if (!CreateScoreRowLike(*this, pattern, "TeamForJoinRecordWnd"))
        return false;
    ScoreRowBuilder cells(*this, *pattern, destroy);
    m_wndNumber = cells.Cell("wndNumber");
    cells.ColourBackgrounds();
    cells.ColourImages(m_wndColor);
    m_wndTeamName = cells.Cell("wndTeamName");
    m_wndPlayers = cells.Cell("wndPlayers");
    m_wndKills = cells.Cell("wndKills");
    return cells.Finish();
}

void TeamForJoinRecordWnd::SetIndex(int index)
{
    m_index = index;
    if (m_wndNumber)
        SetNumberCaption(*m_wndNumber, index + 1LL, m_numberText, "[", "]");
    PaintScoreRowStripes(*this, static_cast<unsigned>(index));
}

void TeamForJoinRecordWnd::Refresh(const tkx::NetPacketGameStats& stats, const ai::NetTeamManager& teams, int team)
{
    if (!HasStateFlag(kStateValid) || team < 0 || team >= teams.GetTeamCount())
        return;
    const ai::NetTeam& record = teams.GetTeam(team);
    int players = 0, kills = 0;
    for (int i = 0; i < StatsRecordCount(stats); ++i) {
        const ai::Player* player = StatsRecordPlayer(stats.players[i]);
        if (player && player->GetBelong() == record.belong) {
            ++players;
            kills += static_cast<int16_t>(stats.players[i].kills);
        }
    }
    if (team != m_shownTeamIndex) {
        m_shownTeamIndex = team;
        m_wndTeamName->SetCaption(tkx::EscapeUiText(record.name));
        const uint32_t colours[kColourCells] = {record.skinColors[0], record.skinColors[1], record.skinColors[2]};
        PaintColourCells(m_wndColor, colours);
    }
    m_playerCount = players;
    m_killCount = kills;
    SetNumberCaption(*m_wndPlayers, players, m_numberText);
    SetNumberCaption(*m_wndKills, kills, m_numberText);
}

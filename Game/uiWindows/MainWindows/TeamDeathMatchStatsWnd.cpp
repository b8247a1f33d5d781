#include "Game/uiWindows/MainWindows/TeamDeathMatchStatsWnd.h"

#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/ImageWnd.h"
#include "Engine/ui/TextLayout.h"
#include "Engine/ui/WndStation.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Player.h"

#include <algorithm>

tkx::Class TeamRecordWnd::s_class = {"TeamRecordWnd", sizeof(TeamRecordWnd), tkx::CreateInstanceOf<TeamRecordWnd>,
                                     &Wnd::StaticClass};
tkx::Class TeamDeathMatchStatsWnd::s_class = {"TeamDeathMatchStatsWnd", sizeof(TeamDeathMatchStatsWnd),
                                              tkx::CreateInstanceOf<TeamDeathMatchStatsWnd>, &Wnd::StaticClass};

namespace {

constexpr const char* kKillsLabel = "kills:";
constexpr const char* kPlayerPattern = "wndPlayerRecord";
constexpr const char* kTeamPattern = "wndTeamRecord";
constexpr int kHeaderFontSize = 16;
constexpr uint8_t kNotJoined = 2;

void SetTop(Wnd& row, float y)
{
    UiRect rect = row.GetRect();
    rect.y = y;
    row.SetRect(rect, true);
}

float Bottom(const Wnd& row) { return row.GetRect().y + row.GetRect().height; }

}  // namespace

Object* TeamRecordWnd::Clone() const { return FreshInstance<TeamRecordWnd>(); }

bool TeamRecordWnd::Done(int flag)
{
    Wnd::Done(flag);
    m_shownTeamId = -1;
    return true;
}

bool TeamRecordWnd::CreateFromPattern(Wnd* pattern, bool destroy)
{
    if (!CreateScoreRowLike(*this, pattern, "TeamRecordWnd"))
        return false;
    ScoreRowBuilder cells(*this, *pattern, destroy);
    m_wndTeamNumber = cells.Cell("wndTeamNumber");
    cells.Cell("wndTeamColorBg");
    cells.ColourImages(m_wndTeamColor, "wndTeamColor");
    m_wndTeamName = cells.Cell("wndTeamName");
    m_wndTeamKills = cells.Cell("wndTeamKills");
    const bool made = cells.Finish();
    WndStation* station = GetWndStation();
    m_killsLabel = station ? station->GetStringValue(kKillsLabel) : CStr(kKillsLabel);
    return made;
}

void TeamRecordWnd::SetIndex(int index)
{
    m_index = index;
    if (m_wndTeamNumber)
        SetNumberCaption(*m_wndTeamNumber, index + 1LL, m_numberText, "", ".");
}

void TeamRecordWnd::SetTeamData(const TeamStatsEntry& entry, const ai::NetTeamManager& teams)
{
    if (!HasStateFlag(kStateValid) || entry.team < 0 || entry.team >= teams.GetTeamCount())
        return;
    const ai::NetTeam& team = teams.GetTeam(entry.team);
    if (team.belong != m_shownTeamId) {
        m_wndTeamName->SetCaption(tkx::EscapeUiText(team.name));
        m_shownTeamId = team.belong;
        const uint32_t colours[kColourCells] = {team.skinColors[0], team.skinColors[1], team.skinColors[2]};
        PaintColourCells(m_wndTeamColor, colours);
    }
    SetNumberCaption(*m_wndTeamKills, entry.kills, m_numberText, m_killsLabel.c_str());
}

TeamDeathMatchStatsWnd::~TeamDeathMatchStatsWnd() = default;

Object* TeamDeathMatchStatsWnd::Clone() const { return FreshInstance<TeamDeathMatchStatsWnd>(); }

bool TeamDeathMatchStatsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return HasStateFlag(kStateValid);
    m_wndGameOverHeader = BindControl<Wnd>(this, "wndGameOverHeader");
    m_wndGameOverFooter = BindControl<Wnd>(this, "wndGameOverFooter");
    m_mainPanel = BindControl<Wnd>(this, "mainPanel");
    m_gameOver.SetBlocks(m_wndGameOverHeader, m_wndGameOverFooter);
    bool made = m_wndGameOverHeader && m_wndGameOverFooter && m_mainPanel;
    if (made) {
        m_wndGameOverHeader->SetFont(MakeUiFont(0, kHeaderFontSize));
        for (int i = 0; i < kPlayerRows; ++i) {
            m_playerRows[i] = MakeControl<PlayerRecordWnd>(m_mainPanel, kPlayerPattern, Wnd::StaticClass(),
                                                           "PlayerRecordWnd", i == kPlayerRows - 1);
            made = m_playerRows[i] && made;
        }
        for (int i = 0; i < kTeamRows; ++i) {
            m_teamRows[i] = MakeControl<TeamRecordWnd>(m_mainPanel, kTeamPattern, Wnd::StaticClass(), "TeamRecordWnd",
                                                       i == kTeamRows - 1);
            if (m_teamRows[i])
                m_teamRows[i]->SetIndex(i);
            made = m_teamRows[i] && made;
        }
        UiRect rect = m_mainPanel->GetRect();
        rect.height = m_panelBottomMargin + m_panelTop;
        m_mainPanel->SetRect(rect, true);
    }
    return FinishInit(this, made, "TeamDeathMatchStatsWnd");
}

bool TeamDeathMatchStatsWnd::Done(int)
{
    if (!HasStateFlag(kStateValid))
        return false;
    for (const ref_ptr<PlayerRecordWnd>& row : m_playerRows)
        HideRow(row.get());
    for (const ref_ptr<TeamRecordWnd>& row : m_teamRows)
        HideRow(row.get());
    m_shownTeamCount = m_shownPlayerCount = 0;
    Layout();
    return true;
}

bool TeamDeathMatchStatsWnd::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (!HasStateFlag(kStateValid))
        return false;
    if (event == UIE_UI_MENUBOOK)
        OnShowKey(param.impulse && param.impulse->m_on);
    else if (event == UIE_FRAME_SHOWN)
        m_gameOver.OnFrameUpdate(*this, [this] { Refresh(); });
    return true;
}

void TeamDeathMatchStatsWnd::OnShowKey(bool pressed)
{
    const ai::INetwork* network = RunningNetworkGame();
    if (!network || network->IsGameFinished() || network->GetTeamCount() < 2)
        return;
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(IW_WND_TEAM_DEATH_MATCH_STATS, pressed, false, false, false, nullptr);
}

int TeamDeathMatchStatsWnd::GatherTeams(const tkx::NetPacketGameStats& stats, const ai::NetTeamManager& teams)
{
    const int count = ShownTeamCount();
    for (int t = 0; t < count; ++t)
        m_teamEntries[t] = {t, {}, 0, 0};
    for (int i = 0; i < StatsRecordCount(stats); ++i) {
        const ai::Player* player = StatsRecordPlayer(stats.players[i]);
        if (!player || stats.players[i].status == kNotJoined || player->GetBelong() == ai::kNoTeamBelong)
            continue;
        const int t = teams.FindTeamByBelong(player->GetBelong());
        if (t < 0 || t >= count)
            continue;
        TeamStatsEntry& entry = m_teamEntries[t];
        entry.kills += static_cast<int16_t>(stats.players[i].kills);
        entry.players[entry.playerCount++] = {player->GetId(), i};
    }
    for (int t = 0; t < count; ++t) {
        TeamStatsEntry& entry = m_teamEntries[t];
        std::stable_sort(entry.players.begin(), entry.players.begin() + entry.playerCount,
                         [&stats](const PlayerStatsEntry& a, const PlayerStatsEntry& b) {
                             return ComparePlayerEntries(stats.players[a.record], stats.players[b.record]);
                         });
    }
    std::stable_sort(m_teamEntries.begin(), m_teamEntries.begin() + count,
                     [](const TeamStatsEntry& a, const TeamStatsEntry& b) { return a.kills > b.kills; });
    return count;
}

void TeamDeathMatchStatsWnd::Refresh()
{
    const ai::INetwork* network = RunningNetworkGame();
    if (!network || !HasStateFlag(kStateValid))
        return;
    const int count = GatherTeams(network->GetGameStats(), network->GetTeams());
    ShowRows(count, network->GetGameStats(), network->GetTeams());
    Layout();
}

void TeamDeathMatchStatsWnd::ShowRows(int teamCount, const tkx::NetPacketGameStats& stats,
                                      const ai::NetTeamManager& teams)
{
    const auto shownTeams = static_cast<unsigned>(teamCount);
    for (unsigned j = shownTeams; j < m_shownTeamCount; ++j)
        HideRow(m_teamRows[j].get());
    unsigned row = 0;
    for (unsigned j = 0; j < shownTeams; ++j) {
        if (TeamRecordWnd* teamRow = m_teamRows[j].get()) {
            teamRow->SetTeamData(m_teamEntries[j], teams);
            AttachIfLoose(*m_mainPanel, *teamRow);
        }
        for (int k = 0; k < m_teamEntries[j].playerCount && row < kPlayerRows; ++k, ++row)
            if (PlayerRecordWnd* playerRow = m_playerRows[row].get()) {
                playerRow->SetPlayerData(m_teamEntries[j].players[k], stats);
                playerRow->SetIndex(static_cast<unsigned>(k));
                AttachIfLoose(*m_mainPanel, *playerRow);
            }
    }
    for (unsigned r = row; r < m_shownPlayerCount; ++r)
        HideRow(m_playerRows[r].get());
    m_shownTeamCount = shownTeams;
    m_shownPlayerCount = row;
}

void TeamDeathMatchStatsWnd::HideRow(Wnd* row)
{
    if (!HasStateFlag(kStateValid) || !row)
        return;
    row->Done(0);
    if (m_mainPanel)
        DetachFrom(*m_mainPanel, *row);
}

void TeamDeathMatchStatsWnd::Layout()
{
    if (!m_mainPanel)
        return;
    float y = m_panelTop;
    unsigned row = 0;
    for (unsigned j = 0; j < m_shownTeamCount; ++j) {
        if (TeamRecordWnd* teamRow = m_teamRows[j].get()) {
            SetTop(*teamRow, y + m_teamGap);
            y = Bottom(*teamRow);
        }
        for (int k = 0; k < m_teamEntries[j].playerCount && row < kPlayerRows; ++k, ++row)
            if (PlayerRecordWnd* playerRow = m_playerRows[row].get()) {
                SetTop(*playerRow, y + m_playerGap);
                y = Bottom(*playerRow);
            }
    }
    UiRect rect = m_mainPanel->GetRect();
    rect.height = y + m_panelBottomMargin;
    m_mainPanel->SetRect(rect, true);
}

bool TeamDeathMatchStatsWnd::OnAttach()
{
    const bool result = Wnd::OnAttach();
    m_gameOver.OnAttach(*this, [this] { Refresh(); });
    return result;
}

bool TeamDeathMatchStatsWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    m_gameOver.OnDetach();
    return result;
}

bool TeamDeathMatchStatsWnd::OnKey(int keyCode, int scanCode, bool down)
{
    return m_gameOver.OnKey(*this, keyCode, down) || Wnd::OnKey(keyCode, scanCode, down);
}

/*
 * Fills a panel with one row per playing participant of a one-team network game, sorted by score,
 * and doubles as the screen shown when the game is over. Init binds the controls and makes the
 * full set of rows up front; Refresh then attaches and fills as many as there are players and
 * detaches the rest. The count of shown rows links Refresh, Done and ResizePanel, so it has to be
 * updated before the panel is resized. Interface events drive the show key and the frame update,
 * while attach, detach and key handling pass through the shared game-over helper, which gets
 * Refresh as a callback.
 */
#include "Game/uiWindows/MainWindows/DeathMatchStatsWnd.h"

#include "Engine/impulses/ImpulseRecord.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Player.h"

#include <algorithm>

tkx::Class DeathMatchStatsWnd::s_class = {"DeathMatchStatsWnd", sizeof(DeathMatchStatsWnd),
                                          tkx::CreateInstanceOf<DeathMatchStatsWnd>, &Wnd::StaticClass};

namespace {

constexpr const char* kRowPattern = "wndPlayerRecord";
constexpr int kHeaderFontSize = 16;
// The record state of a player that has not joined a team.
constexpr uint8_t kNotJoined = 2;

using Entries = std::array<PlayerStatsEntry, tkx::NetPacketGameStats::kMaxPlayers>;

// The table's players that still play, most kills first, then fewest deaths, else in block order.
int GatherEntries(const tkx::NetPacketGameStats& stats, Entries& entries)
{
    int count = 0;
    for (int i = 0; i < StatsRecordCount(stats); ++i) {
        const ai::Player* player = StatsRecordPlayer(stats.players[i]);
        // An entry keeps the record's index, so sorting moves only these small entries and the
        // statistics table stays untouched.
        if (player && stats.players[i].status != kNotJoined)
            entries[count++] = {player->GetId(), i};
    }
    // Only the first count entries are filled, so the sort stops there. Being stable, it leaves
    // players with equal scores in table order, which keeps their rows from swapping between
    // refreshes.
    std::stable_sort(entries.begin(), entries.begin() + count, [&stats](const PlayerStatsEntry& a, const PlayerStatsEntry& b) {
        return ComparePlayerEntries(stats.players[a.record], stats.players[b.record]);
    });
    return count;
}

}  // namespace

DeathMatchStatsWnd::~DeathMatchStatsWnd() = default;

Object* DeathMatchStatsWnd::Clone() const { return FreshInstance<DeathMatchStatsWnd>(); }

// A second call only reports the first result. A row that cannot be made does not stop the loop,
// but it makes the whole initialisation fail.
bool DeathMatchStatsWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return HasStateFlag(kStateValid);
    m_wndGameOverHeader = BindControl<Wnd>(this, "wndGameOverHeader");
    m_wndGameOverFooter = BindControl<Wnd>(this, "wndGameOverFooter");
    m_mainPanel = BindControl<Wnd>(this, "mainPanel");
    bool made = m_wndGameOverHeader && m_wndGameOverFooter && m_mainPanel;
    m_gameOver.SetBlocks(m_wndGameOverHeader, m_wndGameOverFooter);
    if (made) {
        m_wndGameOverHeader->SetFont(MakeUiFont(0, kHeaderFontSize));
        for (int i = 0; i < kRowCount; ++i) {
            m_rows[i] = MakeControl<PlayerRecordWnd>(m_mainPanel, kRowPattern, Wnd::StaticClass(), "PlayerRecordWnd",
                                                     i == kRowCount - 1);
            if (!m_rows[i]) {
                made = false;
                continue;
            }
            // Each row comes from the same pattern rectangle and is moved down by its index: with
            // the step of 32, row 3 lies 96 below the pattern's place.
            UiRect rect = m_rows[i]->GetRect();
            rect.y += m_rowStep * static_cast<float>(i);
            m_rows[i]->SetRect(rect, true);
            m_rows[i]->SetIndex(static_cast<unsigned>(i));
        }
    }
    ResizePanel();
    return FinishInit(this, made, "DeathMatchStatsWnd");
}

// Goes through all rows, not just the shown ones. The count must be zero before ResizePanel, which
// would otherwise size the panel to a hidden row.
bool DeathMatchStatsWnd::Done(int)
{
    if (!HasStateFlag(kStateValid))
        return false;
    for (unsigned i = 0; i < kRowCount; ++i)
        HideRow(i);
    m_shownCount = 0;
    ResizePanel();
    return true;
}

bool DeathMatchStatsWnd::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (!HasStateFlag(kStateValid))
        return false;
    // An event without an impulse counts as a release and hides the table.
    if (event == UIE_UI_MENUBOOK)
        OnShowKey(param.impulse && param.impulse->m_on);
    else if (event == UIE_FRAME_SHOWN)
        m_gameOver.OnFrameUpdate(*this, [this] { Refresh(); });
    return true;
}

// Reacts only in a running network game with exactly one team. Once the game is finished the key
// is ignored, so releasing it cannot hide the final table.
void DeathMatchStatsWnd::OnShowKey(bool pressed)
{
    const ai::INetwork* network = RunningNetworkGame();
    if (!network || network->IsGameFinished() || network->GetTeamCount() != 1)
        return;
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(IW_WND_DEATH_MATCH_STATS, pressed, false, false, false, nullptr);
}

void DeathMatchStatsWnd::Refresh()
{
    const ai::INetwork* network = RunningNetworkGame();
    Entries entries;
    // Without a network game the count is zero, so the rows shown before are all hidden and the
    // table is not read.
    const int count = network ? GatherEntries(network->GetGameStats(), entries) : 0;
    const auto shown = static_cast<unsigned>(count);
    // Hides the rows that have dropped out since the last refresh: going from 5 players to 3 hides
    // rows 3 and 4.
    for (unsigned i = shown; i < m_shownCount; ++i)
        HideRow(i);
    for (unsigned i = 0; i < shown; ++i) {
        if (!m_rows[i])
            continue;
        m_rows[i]->SetPlayerData(entries[i], network->GetGameStats());
        if (HasStateFlag(kStateValid) && m_mainPanel)
            AttachIfLoose(*m_mainPanel, *m_rows[i]);
    }
    m_shownCount = shown;
    ResizePanel();
}

// Detaching only takes the row out of the panel; m_rows still holds a reference, so Refresh can
// attach it again.
void DeathMatchStatsWnd::HideRow(unsigned index)
{
    if (!HasStateFlag(kStateValid) || index >= kRowCount || !m_rows[index])
        return;
    m_rows[index]->Done(0);
    if (m_mainPanel)
        DetachFrom(*m_mainPanel, *m_rows[index]);
}

void DeathMatchStatsWnd::ResizePanel()
{
    if (!m_mainPanel)
        return;
    UiRect rect = m_mainPanel->GetRect();
    const PlayerRecordWnd* last = m_shownCount > 0 ? m_rows[m_shownCount - 1].get() : nullptr;
    // The panel ends just below the last shown row. If the first row is at y 0 and rows are 32
    // high, three rows give 64 + 32 + 2 = 98; with no row the fixed empty height applies.
    rect.height = last ? last->GetRect().y + last->GetRect().height + m_panelBottomMargin : m_emptyPanelHeight;
    m_mainPanel->SetRect(rect, true);
}

// The base class attaches first and its result is returned; the game-over helper does not change
// it.
bool DeathMatchStatsWnd::OnAttach()
{
    const bool result = Wnd::OnAttach();
    m_gameOver.OnAttach(*this, [this] { Refresh(); });
    return result;
}

bool DeathMatchStatsWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    m_gameOver.OnDetach();
    return result;
}

bool DeathMatchStatsWnd::OnKey(int keyCode, int scanCode, bool down)
{
    // The game-over helper sees the key first; the base class gets it only when the helper did not
    // take it.
    return m_gameOver.OnKey(*this, keyCode, down) || Wnd::OnKey(keyCode, scanCode, down);
}

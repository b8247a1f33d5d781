#include "Game/uiWindows/MainWindows/TeamForJoinWnd.h"

#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiManager/WndControls.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Net/NetTeamManager.h"
#include "GameLogic/Objects/Base/Obj.h"

#include <limits>

tkx::Class TeamForJoinWnd::s_class = {"TeamForJoinWnd", sizeof(TeamForJoinWnd), tkx::CreateInstanceOf<TeamForJoinWnd>,
                                      &Wnd::StaticClass};

namespace {

constexpr const char* kRowPattern = "wndTeamRecord";

void SetHeight(Wnd& window, float height)
{
    UiRect rect = window.GetRect();
    rect.height = height;
    window.SetRect(rect, true);
}

void SetTop(Wnd* window, float y)
{
    if (!window)
        return;
    UiRect rect = window->GetRect();
    rect.y = y;
    window->SetRect(rect, true);
}

void SetModes(int controlMode)
{
    if (CTessark3d* game = GetGame())
        game->SetGameMode(CTessark3d::kGameModeGame, controlMode);
}

// The belong of the local player, the first of the game's players; none without one.
bool LocalBelong(int& belong)
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().empty() || !ai::g_GameLogic->GetPlayers()[0])
        return false;
    belong = ai::g_GameLogic->GetPlayers()[0]->GetBelong();
    return true;
}

}  // namespace

TeamForJoinWnd::~TeamForJoinWnd() = default;

Object* TeamForJoinWnd::Clone() const { return FreshInstance<TeamForJoinWnd>(); }

bool TeamForJoinWnd::OnShow()
{
    const bool result = Wnd::OnShow();
    if (tkx::GameImpulse* impulses = tkx::APP0 ? tkx::APP0->GetImpulses() : nullptr)
        for (int impulse = IM_UI_TEAM_JOIN; impulse <= IM_UIMP_JOIN_SPECTATE; ++impulse)
            impulses->ResetImpulse(impulse);
    PostMatchWindowShown(true);
    return result;
}

bool TeamForJoinWnd::OnDetach()
{
    const bool result = Wnd::OnDetach();
    PostMatchWindowShown(false);
    return result;
}

bool TeamForJoinWnd::Init()
{
    if (HasStateFlag(kStateInitialised))
        return HasStateFlag(kStateValid);
    bool made = true;
    for (int i = 0; i < kRowCount; ++i) {
        m_rows[i] = MakeControl<TeamForJoinRecordWnd>(this, kRowPattern, Wnd::StaticClass(), "TeamForJoinRecordWnd",
                                                      i == kRowCount - 1);
        if (!m_rows[i]) {
            made = false;
            continue;
        }
        SetTop(m_rows[i].get(), m_rows[i]->GetRect().y + m_rowStep * static_cast<float>(i));
        m_rows[i]->SetIndex(i);
    }
    m_wndFunctions = BindControl<Wnd>(this, "wndFunctions");
    m_wndHelper = BindControl<Wnd>(this, "wndHelper");
    if (m_wndFunctions)
        m_functionsBaseY = m_wndFunctions->GetRect().y;
    if (m_wndHelper)
        m_helperBaseY = m_wndHelper->GetRect().y;
    SetHeight(*this, m_emptyHeight);
    IUiManager* ui = RunningUiManager();
    if (ui && GetRegistryId() >= 0)
        ui->SubscribeWindow(GetRegistryId(), {UIE_FRAME});
    return FinishInit(this, made && m_wndFunctions && m_wndHelper, "TeamForJoinWnd");
}

bool TeamForJoinWnd::Done(int)
{
    if (!HasStateFlag(kStateValid))
        return false;
    for (unsigned i = 0; i < kRowCount; ++i)
        HideRow(i);
    SetHeight(*this, m_emptyHeight);
    m_shownCount = 0;
    m_openPending = false;
    return true;
}

bool TeamForJoinWnd::OnInterfaceEvent(const UiEventParam& param, int event)
{
    if (!HasStateFlag(kStateValid))
        return false;
    if (event >= UIE_UIMP_JOIN_0 && event <= UIE_UIMP_JOIN_7) {
        if (IsOnScreen())
            JoinTeam(static_cast<unsigned>(event - UIE_UIMP_JOIN_0));
        return true;
    }
    switch (event) {
    case UIE_UI_MENUBOOK:
        OnShowKey(param.impulse && param.impulse->m_on);
        break;
    case UIE_UI_TEAM_JOIN:
    case UIE_LEVEL_STARTED:
        Open();
        break;
    case UIE_UIMP_JOIN_AUTO:
        if (IsOnScreen())
            JoinAutoTeam();
        break;
    case UIE_UIMP_JOIN_SPECTATE:
        if (IsOnScreen())
            JoinSpectators();
        break;
    case UIE_APP_66576:
        if (ai::INetwork* network = RunningNetworkGame();
            network && param.FirstInt() != kSpectatorsAnswer && param.FirstInt() != kRefusedAnswer)
            network->Play();
        break;
    case UIE_FRAME_SHOWN:
        Refresh();
        break;
    case UIE_FRAME:
        if (m_openPending)
            Open();
        break;
    default:
        break;
    }
    return true;
}

bool TeamForJoinWnd::IsOnScreen() const { return IsVisible() && IsUnderUiRoot(*this); }

bool TeamForJoinWnd::IsBlocked() const
{
    IUiManager* ui = RunningUiManager();
    const tkx::IConsole* console = tkx::EngineConsole();
    return (console && console->IsOpen()) || (ui && ui->IsModalShown());
}

bool TeamForJoinWnd::HideIfBlocked()
{
    if (!IsBlocked())
        return false;
    HideSelf(this);
    return true;
}

void TeamForJoinWnd::Refresh()
{
    if (HideIfBlocked())
        return;
    const int teams = ShownTeamCount();
    if (teams <= 1)
        return;
    const auto shown = static_cast<unsigned>(teams);
    for (unsigned i = shown; i < m_shownCount; ++i)
        HideRow(i);
    const ai::INetwork& network = *RunningNetworkGame();
    for (unsigned i = 0; i < shown; ++i)
        if (m_rows[i]) {
            m_rows[i]->Refresh(network.GetGameStats(), network.GetTeams(), static_cast<int>(i));
            AttachRow(i);
        }
    m_shownCount = shown;
    FollowRows();
}

void TeamForJoinWnd::HideRow(unsigned index)
{
    if (index >= kRowCount || !m_rows[index])
        return;
    m_rows[index]->Done(0);
    DetachFrom(*this, *m_rows[index]);
}

void TeamForJoinWnd::AttachRow(unsigned index)
{
    if (index < kRowCount && m_rows[index])
        AttachIfLoose(*this, *m_rows[index]);
}

void TeamForJoinWnd::FollowRows()
{
    const float rows = m_rowStep * static_cast<float>(m_shownCount);
    SetTop(m_wndFunctions, rows + m_functionsBaseY);
    SetTop(m_wndHelper, rows + m_helperBaseY);
    if (m_shownCount != 0 && m_wndHelper) {
        const UiRect helper = m_wndHelper->GetRect();
        SetHeight(*this, helper.y + helper.height + m_bottomMargin);
    } else {
        SetHeight(*this, m_emptyHeight);
    }
}

void TeamForJoinWnd::Open()
{
    if (ShownTeamCount() < 2)
        return;
    // A level's start comes while its loading screen still waits: the window opens after it.
    m_openPending = IsBlocked();
    if (m_openPending)
        return;
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(IW_WND_TEAM_FOR_JOIN, true, false, false, false, nullptr);
    SetModes(CS_TEAM_JOINING);
}

void TeamForJoinWnd::OnShowKey(bool pressed)
{
    CTessark3d* game = GetGame();
    if (ShownTeamCount() < 2 || !game || game->GetControlMode() != CS_TEAM_JOINING)
        return;
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(IW_WND_TEAM_FOR_JOIN, !pressed, false, false, false, nullptr);
}

void TeamForJoinWnd::LeaveForPlay()
{
    HideSelf(this);
    SetModes(CS_VEHICLE);
}

void TeamForJoinWnd::JoinTeam(unsigned index)
{
    ai::INetwork* network = RunningNetworkGame();
    if (index >= m_shownCount || !network)
        return;
    network->JoinTeam(static_cast<int>(index));
    LeaveForPlay();
}

void TeamForJoinWnd::JoinAutoTeam()
{
    ai::INetwork* network = RunningNetworkGame();
    if (m_shownCount == 0 || !network)
        return;
    int localBelong = 0;
    const bool hasLocal = LocalBelong(localBelong);
    const ai::NetTeamManager& teams = network->GetTeams();
    unsigned best = 0;
    int fewestPlayers = std::numeric_limits<int>::max(), fewestKills = std::numeric_limits<int>::max();
    for (unsigned i = 0; i < m_shownCount; ++i) {
        if (!m_rows[i])
            continue;
        int players = m_rows[i]->GetPlayerCount();
        const int kills = m_rows[i]->GetKillCount();
        const bool own = hasLocal && static_cast<int>(i) < teams.GetTeamCount() &&
                         teams.GetTeam(static_cast<int>(i)).belong == localBelong;
        if (own)
            --players;
        if (players < fewestPlayers && players != -1) {
            fewestPlayers = players;
            fewestKills = kills;
            best = i;
        } else if (players == fewestPlayers) {
            if (kills < fewestKills && kills != -1) {
                fewestKills = kills;
                best = i;
            } else if (kills == fewestKills && own) {
                best = i;
            }
        }
    }
    network->JoinTeam(static_cast<int>(best));
    LeaveForPlay();
}

void TeamForJoinWnd::JoinSpectators()
{
    if (ai::INetwork* network = RunningNetworkGame())
        network->JoinSpectators();
    LeaveForPlay();
}

/*
 * Switches a score table between its plain look during the match and the game-over screen that
 * takes over HUD, post effects, pause and focus. OnAttach decides by the control mode and calls
 * Take. From then on m_taken, not the mode, records that there is something to give back, so
 * OnDetach undoes exactly what was taken. In between OnFrameUpdate hides or refreshes the table;
 * hiding restores nothing itself, that is left to OnDetach.
 */
#include "Game/uiWindows/MainWindows/GameOverScreen.h"

#include "Core/Kernel.h"
#include "Core/console/IConsole.h"
#include "Core/timer/Timer.h"
#include "Engine/EngineConsole.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>

namespace {

constexpr int kEscapeKey = 1;

bool IsGameOverMode() { return tkx::APP0 && tkx::APP0->GetControlMode() == CS_NET_GAME_OVER; }

uint32_t RealTimeNow() { return tkx::g_Kernel->GetTimer()->GetRealTime(); }

void ShowHud(bool show)
{
    if (IUiManager* ui = RunningUiManager())
        ui->ShowWindow(IW_HUD, show, false, false, false, nullptr);
}

}  // namespace

void GameOverScreen::SetBlocks(Wnd* header, Wnd* footer)
{
    m_header = header;
    m_footer = footer;
}

// Also when the server has gone meanwhile, the screen keeps its time.
bool GameOverScreen::IsOver(const ai::INetwork* network) const
{
    return m_taken || (network && network->IsGameFinished());
}

void GameOverScreen::OnAttach(Wnd& table, const std::function<void()>& refresh)
{
    PostMatchWindowShown(true);
    const bool over = IsGameOverMode();
    for (Wnd* block : {m_header, m_footer})
        if (block)
            block->Show(over);
    if (!over)
        return;
    // Take relies on the mode check above, which has already shown that APP0 is not null.
    Take(table);
    refresh();
    m_attachTime = RealTimeNow();
}

void GameOverScreen::OnFrameUpdate(Wnd& table, const std::function<void()>& refresh) const
{
    if (IsOver(RunningNetworkGame())) {
        if (IsTimeUp())
            HideSelf(&table);
        return;
    }
    IUiManager* ui = RunningUiManager();
    const tkx::IConsole* console = tkx::EngineConsole();
    if ((console && console->IsOpen()) || (ui && ui->IsModalShown()))
        HideSelf(&table);
    else
        refresh();
}

bool GameOverScreen::IsTimeUp() const
{
    // A negative setting counts as 0, so the time is then up at the first frame update.
    const auto shown = static_cast<uint32_t>(std::max(ai::g_GlobalProperties.m_timeToShowGameOverStats, 0));
    // The unsigned difference stays right when the timer wraps: attached at 0xFFFFFF00 and now at
    // 0x100 gives 0x200, or 512 ms.
    return RealTimeNow() - m_attachTime >= shown;
}

void GameOverScreen::OnDetach()
{
    PostMatchWindowShown(false);
    if (m_taken)
        GiveBack();
}

bool GameOverScreen::OnKey(Wnd& table, int keyCode, bool down)
{
    // Comparing the low byte drops the modifiers: 0x101 & 0xFF is 1 and still matches. Key
    // releases are passed on.
    if (!IsGameOverMode() || !down || (keyCode & 0xFF) != kEscapeKey)
        return false;
    HideSelf(&table);
    return true;
}

void GameOverScreen::Take(Wnd& table)
{
    ShowHud(false);
    // A fade-out started by an earlier GiveBack may still be running and would work against the
    // new fade-in.
    tkx::APP0->KillPostEffect(CStr("BWFadeOut"));
    tkx::APP0->StartPostEffect(CStr("BWFadeIn"), 0.0f);
    tkx::APP0->StartPostEffect(CStr("Shift"), 0.0f);
    tkx::APP0->PauseGame();
    if (WndStation* station = GetWndStation())
        station->SetFocus(&table);
    m_taken = true;
}

void GameOverScreen::GiveBack()
{
    // Cleared first, so a second detach gives nothing back. The HUD and the focus are restored
    // even when the application object is gone.
    m_taken = false;
    ShowHud(true);
    if (tkx::APP0) {
        tkx::APP0->KillPostEffect(CStr("BWFadeIn"));
        tkx::APP0->KillPostEffect(CStr("Shift"));
        tkx::APP0->StartPostEffect(CStr("BWFadeOut"), 0.0f);
        tkx::APP0->ResumeGame();
        tkx::APP0->PostEvent(CTessark3d::AE_MAIN_MENU);
    }
    if (WndStation* station = GetWndStation())
        station->SetFocus(nullptr);
}

#include "Game/uiWindows/MainWindows/GameOverScreen.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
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

bool GameOverScreen::IsFinished(const ai::INetwork* network) { return network && network->IsGameFinished(); }

bool GameOverScreen::OnAttach(Wnd& table)
{
    PostMatchWindowShown(true);
    const bool over = IsGameOverMode();
    for (Wnd* block : {m_header, m_footer})
        if (block)
            block->Show(over);
    if (over)
        Take(table);
    return over;
}

void GameOverScreen::StartClock() { m_attachTime = RealTimeNow(); }

bool GameOverScreen::IsTimeUp() const
{
    const auto shown = static_cast<uint32_t>(std::max(ai::g_GlobalProperties.m_timeToShowGameOverStats, 0));
    return RealTimeNow() - m_attachTime >= shown;
}

void GameOverScreen::OnDetach()
{
    PostMatchWindowShown(false);
    if (m_taken)
        GiveBack();
}

bool GameOverScreen::IsClosingKey(int keyCode, bool down)
{
    return IsGameOverMode() && down && (keyCode & 0xFF) == kEscapeKey;
}

void GameOverScreen::Take(Wnd& table)
{
    ShowHud(false);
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

/*
 * Carries out the choices of the in-game menus by hiding the menu window and then posting
 * application events or running a console command. Close is the shared first step of restarting,
 * loading a level, exiting and quitting, while LoadGame and OpenOptions only hide the menu and
 * leave the colour mode alone. The two leaving actions put a question first and hand the work to
 * their Now variants. RunSharedAction maps button ids onto these functions.
 */
#include "Game/UiWindows_kq/GameMenuActions.h"

#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/ApplicationEvent.h"
#include "Engine/DeviceValues.h"
#include "Engine/EngineConsole.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/WndServices.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"
#include "dxrender9/IDevice.h"

namespace gamemenu {

namespace {

constexpr int kColourModeEnded = 65689, kLoadGameMessage = 65645, kOptionsMessage = 65685;
constexpr int kMenuYesNoBox = 2;

void PostMenuEvent(int message)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(message);
}

bool IsMenuInNetworkGame() { return ai::g_GameLogic && ai::g_GameLogic->IsNetworkGame(); }

// Without a running interface manager the answer counts as a no, so the callers leave the game as
// it is.
bool AskMenuQuestion(const char* stringId)
{
    IUiManager* ui = RunningUiManager();
    return ui && ui->ShowMsgBox(CStr(), GetUiText(stringId), kMenuYesNoBox, !IsMenuInNetworkGame()) == ModalWnd::kAnswerOk;
}

}  // namespace

void SetUpMiddleBackground(Wnd& menu)
{
    // The cast gives null both for a missing child and for one that is no Wnd; a negative texture
    // id means there is no background to set.
    const Wnd* middle = dynamic_cast<Wnd*>(menu.FindChild("middleBg"));
    tkx::IDevice* device = StationDevice();
    if (middle && device && middle->GetBackTexture() >= 0)
        device->SetTextureParam(middle->GetBackTexture(), tkx::kAddressV, tkx::kWrap);
}

void Close(Wnd& menu)
{
    PostMenuEvent(kColourModeEnded);
    HideSelf(&menu);
}

void Restart(Wnd& menu) { LoadLevel(menu, GetCurrentLevelName()); }

void LoadLevel(Wnd& menu, const CStr& level)
{
    // The menu is hidden before the command runs. For the level "arena" the command is "/map
    // arena"; without a console the menu just closes.
    Close(menu);
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->ExecuteCommand((CStr("/map ") + level).c_str());
}

void LoadGame(Wnd& menu)
{
    HideSelf(&menu);
    PostMenuEvent(kLoadGameMessage);
}

void OpenOptions(Wnd& menu)
{
    HideSelf(&menu);
    PostMenuEvent(kOptionsMessage);
}

bool ExitToMainMenu(Wnd& menu)
{
    if (!AskMenuQuestion("ExitCurGame"))
        return false;
    ExitToMainMenuNow(menu);
    return true;
}

bool Quit(Wnd& menu)
{
    if (!AskMenuQuestion("quitGameWithSaveWarn"))
        return false;
    QuitNow(menu);
    return true;
}

void ExitToMainMenuNow(Wnd& menu)
{
    Close(menu);
    PostMenuEvent(CTessark3d::AE_MAIN_MENU);
}

void QuitNow(Wnd& menu)
{
    Close(menu);
    PostMenuEvent(tkx::AE_QUIT);
    tkx::LogLine(tkx::LOG_INFO, "Quit to Windows");
}

// True means that the id was one of the four, not that the action went through: a refused exit or
// quit also returns true. kBack and kOptions reach the default and are left to the caller.
bool RunSharedAction(Wnd& menu, int buttonId)
{
    switch (buttonId) {
    case kRestart:
        Restart(menu);
        return true;
    case kLoad:
        LoadGame(menu);
        return true;
    case kExit:
        ExitToMainMenu(menu);
        return true;
    case kQuit:
        Quit(menu);
        return true;
    default:
        return false;
    }
}

}  // namespace gamemenu

/*
 * Runs the in-game menu: opens it, moves between the levels of its tree and turns the chosen entry
 * into an action. The constructor makes the window and the tree; OpenLevel then picks the level
 * before the window is shown, since OnBeginModal builds the widgets for whatever m_currentMenu
 * points at. Clicks come through OnEvent to RunCommand, keys through OnKey. m_homeMenu marks the
 * level the menu was opened at: going back stops there, and Resume sets m_currentMenu to it again.
 */
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"

#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/tkxapp.h"
#include "Engine/ui/UiEventParam.h"
#include "Engine/ui/WndKeys.h"
#include "Engine/ui/WndStation.h"
#include "Game/Application/CTessark3d.h"
#include "Game/UiManager/IUiManager.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/InterfaceHelpers.h"
#include "Game/UiWindows_kq/GameMenuActions.h"
#include "Game/uiWindows/WindowSkeleton.h"
#include "GameLogic/GameLogic.h"

tkx::Class GameMenuWnd::s_class = {"GameMenuWnd", sizeof(GameMenuWnd), tkx::CreateInstanceOf<GameMenuWnd>,
                                   &ModalWnd::StaticClass};

namespace {

constexpr uint32_t kMenuStyle = 0x4e00;
constexpr int kMenuControlId = 3;
constexpr float kFirstMenuHeight = 448;
constexpr const char* kMenuPane = "PaneMenu";
constexpr const char* kMainLevel = "main";
constexpr int kMenuModeEntered = 65688;
constexpr int kMultiplayerOptionsMessage = 65693, kSaveWindowMessage = 65644, kMusicPlayerMessage = 65694,
              kLoadLastGameMessage = 65684;

void Post(int message)
{
    if (tkx::APP0)
        tkx::APP0->PostEvent(message);
}

bool MenuInNetworkGame() { return ai::g_GameLogic && ai::g_GameLogic->IsNetworkGame(); }

bool PlayingALevel()
{
    CTessark3d* game = GetGame();
    return game && game->GetGameMode() == CTessark3d::kGameModeGame;
}

}  // namespace

GameMenuWnd::GameMenuWnd() { CreateGameMenuWnd(); }

GameMenuWnd::~GameMenuWnd() = default;

// Bare skips CreateGameMenuWnd; both menu pointers then lead to the clone's own empty root, which
// is no submenu, so OpenLevel refuses even "main".
Object* GameMenuWnd::Clone() const { return new GameMenuWnd(Bare {}); }

bool GameMenuWnd::CreateGameMenuWnd()
{
    // Centred: left is (1024 - 320) / 2 = 352, top is (768 - 448) / 2 = 160.
    const UiRect rect {(kScreenWidth - kMenuWidth) / 2, (kScreenHeight - kFirstMenuHeight) / 2, kMenuWidth,
                       kFirstMenuHeight};
    if (!ModalWnd::Create(CStr(), kMenuStyle, rect, kMenuControlId)) {
        tkx::LogLine(tkx::LOG_INFO, "GameMenuWnd::CreateGameMenuWnd error - cannot create ModalWnd");
        return false;
    }
    SetPaneName(kMenuPane);
    SetWndColor(kOpaqueWhite);
    SetTextColor(kMenuTextColour);
    BuildGameMenuTree(m_rootMenu);
    m_currentMenu = m_homeMenu = &m_rootMenu;
    SetStateFlag(kStateValid, true);
    return true;
}

bool GameMenuWnd::Init()
{
    if (IUiManager* ui = RunningUiManager())
        ui->SubscribeWindow(GetRegistryId(), {UIE_UI_MENUBOOK});
    // Tells whether the constructor could make the window; a missing interface manager only costs
    // the subscription.
    return HasStateFlag(kStateValid);
}

bool GameMenuWnd::OnAttach()
{
    Post(kMenuModeEntered);
    return ModalWnd::OnAttach();
}

bool GameMenuWnd::OnBeginModal()
{
    Rebuild();
    return true;
}

bool GameMenuWnd::OnActivate(bool active)
{
    if (WndStation* station = GetWndStation())
        station->SetFocus(active ? this : nullptr);
    return true;
}

bool GameMenuWnd::OnKey(int keyCode, int scanCode, bool down)
{
    // The release of Escape goes to the base, so one press moves one level.
    if (keyCode != kKeyEscape || !down)
        return ModalWnd::OnKey(keyCode, scanCode, down);
    // Swallowed, so Escape can't dismiss the menu once the game is over.
    if (InDeathMenu())
        return true;
    if (m_currentMenu != m_homeMenu)
        Up();
    else
        Resume();
    return true;
}

bool GameMenuWnd::OnInterfaceEvent(const UiEventParam& param, int id)
{
    if (!HasStateFlag(kStateValid))
        return false;
    // The key's release is ignored, or it would undo the press by closing the menu again. A valid
    // window answers true even to events it ignores.
    if (id != UIE_UI_MENUBOOK || !param.impulse || !param.impulse->m_on || MenuInNetworkGame() || !PlayingALevel())
        return true;
    if (IsUnderUiRoot(*this)) {
        Resume();
        return true;
    }
    IUiManager* ui = RunningUiManager();
    // While the menu is off the screen OpenLevel only sets the level; the widgets come with
    // OnBeginModal.
    if (ui && OpenLevel(CStr(kMainLevel)))
        ui->ShowWindow(GetRegistryId(), true, true, true, true, nullptr);
    return true;
}

bool GameMenuWnd::OpenLevel(const CStr& name)
{
    MenuItem* level = FindMenu(m_rootMenu, name);
    // FindMenu also finds plain entries: "Options" is a button with its own command, so it is
    // refused here.
    if (!level || !level->IsSubmenu()) {
        tkx::LogLine(tkx::LOG_INFO, CStr("GameMenuWnd::OpenLevel error - no menu level ") + name);
        return false;
    }
    // Home moves along with the current level: in "Multiplayer" Escape then resumes the game
    // instead of climbing to its parent "main".
    m_currentMenu = m_homeMenu = level;
    if (IsUnderUiRoot(*this))
        Rebuild();
    return true;
}

bool GameMenuWnd::OnEvent(Wnd* sender, int senderId, int type, const tkx::AIParam* param)
{
    // Read before a rebuild replaces the sender.
    const int userIndex = sender ? sender->GetUserIndex() : -1;
    if (ModalWnd::OnEvent(sender, senderId, type, param))
        return true;
    if (type != WE_CLICK && type != WE_CHANGED)
        return false;
    return RunCommand(senderId, userIndex);
}

bool GameMenuWnd::RunCommand(int command, int userIndex)
{
    switch (command) {
    case kMenuBack:
        if (m_currentMenu == m_homeMenu)
            gamemenu::Close(*this);
        else
            Up();
        return true;
    case kMenuMultiplayerOptions:
        HideSelf(this);
        Post(kMultiplayerOptionsMessage);
        return true;
    case kMenuSaveGame:
        HideSelf(this);
        Post(kSaveWindowMessage);
        return true;
    case kMenuLoadGame:
        gamemenu::LoadGame(*this);
        return true;
    case kMenuMusicPlayer:
        HideSelf(this);
        Post(kMusicPlayerMessage);
        return true;
    case kMenuLoadLastGame:
        m_currentMenu = m_homeMenu;
        gamemenu::Close(*this);
        Post(kLoadLastGameMessage);
        return true;
    case kMenuQuitToMainMenu:
        LeaveGame(gamemenu::ExitToMainMenu, gamemenu::ExitToMainMenuNow);
        return true;
    case kMenuQuit:
        LeaveGame(gamemenu::Quit, gamemenu::QuitNow);
        return true;
    case kMenuOptions:
        gamemenu::OpenOptions(*this);
        return true;
    case kMenuResume:
        Resume();
        return true;
    case kMenuStartFromBegin:
        m_currentMenu = m_homeMenu;
        gamemenu::LoadLevel(*this, CStr(CVAR(firstLevel).GetS()));
        return true;
    default:
        break;
    }
    // All submenus share the command 101, so the entry is found by the sender's user index, taken
    // as its place in the current level. The -1 of an event without sender fails the range check.
    const auto& entries = m_currentMenu->children;
    if (userIndex < 0 || userIndex >= static_cast<int>(entries.size()) || !entries[userIndex]->IsSubmenu())
        return false;
    m_currentMenu = entries[userIndex].get();
    Rebuild();
    return true;
}

void GameMenuWnd::Resume()
{
    m_currentMenu = m_homeMenu;
    gamemenu::Close(*this);
}

void GameMenuWnd::Up()
{
    // The root has no parent: there the level stays and is only built again.
    if (m_currentMenu->parent)
        m_currentMenu = m_currentMenu->parent;
    Rebuild();
}

// From "DeathMenu" the game is over: nothing is asked.
void GameMenuWnd::LeaveGame(bool (*askAndLeave)(Wnd&), void (*leave)(Wnd&))
{
    if (InDeathMenu())
        leave(*this);
    else if (!askAndLeave(*this))
        return;
    // Reset only now: InDeathMenu reads the current level, and a refusal has to leave it as it
    // was.
    m_currentMenu = m_homeMenu;
}

bool GameMenuWnd::InDeathMenu() const { return m_currentMenu->caption == kDeathLevel; }

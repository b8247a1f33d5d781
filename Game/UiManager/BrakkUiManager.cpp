/*
 * Connects the engine's window registry to the game: it feeds frames, application messages and
 * impulses into GameUiManager's event dispatch and answers the events that concern the interface
 * as a whole. HandleEvent is the hub, passing events on to the helper managers for quests,
 * navigation points, saves, messages and level info, and opening menus. Level events set the life
 * cycle: loading brings in resources, starting prepares the windows, leaving hides and clears
 * them. The flags for a dead player and for the black-and-white view are shared by several
 * handlers and reset in Clear. A helper manager may be null after a failed Init, so its users test
 * it first.
 */
#include "Game/UiManager/BrakkUiManager.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Engine/EngineConsole.h"
#include "Engine/impulses/GameImpulse.h"
#include "Engine/impulses/ImpulseRecord.h"
#include "Engine/ui/EditWnd.h"
#include "Engine/ui/ModalWnd.h"
#include "Engine/ui/WndStation.h"
#include "Engine/world/WorldHolder.h"
#include "Game/Application/CTessark3d.h"
#include "Game/GameNames.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiMisc/MsgManager.h"
#include "Game/UiMisc/NavPointManager.h"
#include "Game/UiMisc/ObjectsIcons.h"
#include "Game/UiMisc/QuestInfoManager.h"
#include "Game/UiMisc/RepliesManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "Game/uiWindows/MainWindows/MatchGame.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Player.h"

tkx::Class BrakkUiManager::s_class = {"BrakkUiManager", sizeof(BrakkUiManager), tkx::CreateInstanceOf<BrakkUiManager>,
                                      &Object::StaticClass};

// The lookup comes first so that a repeated call does not register the class twice.
void RegisterUiManagerClass()
{
    if (!tkx::g_Kernel->FindClass(BrakkUiManager::StaticClass()->m_name))
        tkx::g_Kernel->RegisterClass(BrakkUiManager::StaticClass());
}

namespace {

// The application messages the manager sends.
constexpr int kDeathMenuMessage = 65697;
constexpr int kObjectsClearedMessage = 66544;
// The load kind of a level started from a saved game.
constexpr int kLoadedFromSave = 2;
// Event 79's payload when the player died.
constexpr int kPlayerDied = 1;
// A modal window drops the pressed state of the impulses but keeps the keys held.
constexpr bool kClearHeldKeys = false;

bool IsNetworkGame() { return ai::g_GameLogic && ai::g_GameLogic->IsNetworkGame(); }

// Null without game logic, with an empty player list, or when the first entry is not an
// ai::Player; callers must test the result.
ai::Player* FirstPlayer()
{
    if (!ai::g_GameLogic || ai::g_GameLogic->GetPlayers().empty())
        return nullptr;
    return dynamic_cast<ai::Player*>(ai::g_GameLogic->GetPlayers()[0]);
}

// An object of the class made by name through the kernel, or null.
template <class T> ref_ptr<T> MakeByName(const char* className)
{
    // The kernel hands back a plain Object. If it is of another class the cast gives null and the
    // object is deleted here, since no handle has taken it yet; deleting null is harmless.
    Object* object = tkx::g_Kernel->New(className);
    T* made = dynamic_cast<T*>(object);
    if (!made)
        delete object;
    return ref_ptr<T>(made);
}

// The first child element of the name; empty handle when there is none.
ref_ptr<tkx::cmn::XmlNode> ChildOf(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent, const char* name)
{
    // The empty node only serves as a holder that FirstChild fills, so it has to be created before
    // the search.
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_EMPTY));
    if (!parent->FirstChild(child.get(), name))
        return nullptr;
    return child;
}

// A new element is added on every call, without looking for one of the same name. Writing a
// section twice would leave two, of which ChildOf finds the first.
ref_ptr<tkx::cmn::XmlNode> AppendChild(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* parent, const char* name)
{
    ref_ptr<tkx::cmn::XmlNode> child(file->CreateNode(tkx::cmn::XML_ELEMENT, name));
    parent->AppendChild(child.get());
    return child;
}

}  // namespace

BrakkUiManager::BrakkUiManager()
{
    SetIdLimits(kFixedIdLimit, kFixedIdLimit);
    m_trackedObjects.Init();
}

BrakkUiManager::~BrakkUiManager()
{
    // The registry is shut down before the helper managers are released, so they still exist while
    // Done() runs. An object that was never configured skips that step.
    if (IsConfigured())
        GameUiManager::Done();
    m_questInfo.reset();
    m_replies.reset();
    m_levelInfo.reset();
    // The points go without removal notices: nobody is left to hear them.
    m_navPoints.reset();
    m_saves.reset();
    m_messages.reset();
    m_help.reset();
}

// One failed manager does not stop the others from being made: its member stays null and the
// result turns false. The quest info and navigation point managers are missing from the final test
// because make_unique never returns null.
bool BrakkUiManager::Init()
{
    const bool registry = GameUiManager::Init(true);
    m_questInfo = std::make_unique<QuestInfoManager>();
    m_replies = MakeByName<RepliesManager>("RepliesManager");
    m_levelInfo = MakeByName<LevelInfoManager>("LevelInfoManager");
    if (m_levelInfo)
        m_levelInfo->Init();
    m_navPoints = std::make_unique<NavPointManager>();
    m_saves = MakeByName<SavesManager>("SavesManager");
    m_messages = MakeByName<MsgManager>("MsgManager");
    m_help = MakeByName<HelpManager>("HelpManager");
    const bool success = registry && m_replies && m_levelInfo && m_saves && m_messages && m_help;
    if (success)
        tkx::LogLine(tkx::LOG_INFO, "BrakkUiManager: was inited successfully");
    else
        tkx::LogLine(tkx::LOG_ERROR, "BrakkUiManager: was inited with errors");
    return success;
}

// With keepLevelData the taken quests and navigation points survive; messages, help windows and
// both flags are reset either way. The result is the base class's alone. The black-and-white flag
// is set directly, not through SetBlackAndWhite, so no fade is started and the HUD is not shown
// again.
bool BrakkUiManager::Clear(bool keepLevelData)
{
    const bool result = GameUiManager::Clear(keepLevelData);
    if (m_messages)
        m_messages->Clear(false);
    if (m_help)
        m_help->HideHelpWindows();
    if (!keepLevelData) {
        m_takenQuests.clear();
        if (m_navPoints)
            m_navPoints->Clear();
    }
    m_blackAndWhite = false;
    m_playerDead = false;
    return result;
}

// Two events go out each frame: the first reaches only windows that the station contains (see
// CanReceiveEvent), the second has no such limit and also drives the level info and saves
// managers. Both carry the address of a local value, so a receiver must not keep the pointer.
int BrakkUiManager::Update(float frameTime)
{
    GameUiManager::DispatchEvent(kDirectKind, UIE_FRAME_SHOWN, &frameTime, nullptr);
    GameUiManager::DispatchEvent(kDirectKind, UIE_FRAME, &frameTime, nullptr);
    return 0;
}

// The parameter order differs from the base class: key comes first here, kind first there. A call
// with key 79 and kind 1 becomes the base call with kind 1 and key 79.
int BrakkUiManager::DispatchEvent(int key, int kind, void* param)
{
    return GameUiManager::DispatchEvent(kind, key, param, nullptr);
}

int BrakkUiManager::OnAppMessage(const tkx::ApplicationEvent* event)
{
    if (event)
        GameUiManager::DispatchEvent(kMessageKind, event->m_type, const_cast<tkx::ApplicationEvent*>(event), nullptr);
    return 0;
}

// The result tells whether a modal window is showing after the dispatch, not whether anyone used
// the impulse. A key that opens a modal menu therefore returns true and is cleared by the caller,
// while a key that closes the last one returns false and can go on to the game's own handlers.
bool BrakkUiManager::OnImpulse(const tkx::ImpulseRecord* record, Wnd* focus)
{
    if (!record)
        return false;
    // During a fade without a modal window the interface ignores impulses, yet false lets the
    // application's handlers, such as the cinematic skip, still have them.
    if ((IsWindowOpen(kNextMapFadeWindow) || IsWindowOpen(kCinemaFadeWindow)) && !IsModalShown())
        return false;
    WndStation* station = GetWndStation();
    const bool stationModal = station && station->HasModal();
    Wnd* target = nullptr;
    // With a station modal up, the top modal is the target whichever window has the focus.
    // Otherwise only a modal-like window or an edit field becomes the target. Any other focused
    // window leaves the target null, which HandleEvent needs to run its own cases, such as opening
    // the game menu.
    if (focus) {
        if (stationModal)
            target = station->GetTopModal();
        else if (IsModalLike(focus) || dynamic_cast<EditWnd*>(focus))
            target = focus;
    }
    // Releases are dropped, except for IM_UI_MENUBOOK. While a station modal is up, an impulse
    // without a target is dropped too, so it cannot reach the windows behind the modal.
    if ((record->m_on || record->m_impulse == IM_UI_MENUBOOK) && !(stationModal && !target))
        GameUiManager::DispatchEvent(kImpulseKind, record->m_impulse, const_cast<tkx::ImpulseRecord*>(record), target);
    return IsModalShown();
}

bool BrakkUiManager::ShowWindow(int id, bool show, bool force, bool overModal, bool pauseGame, int* modalResult)
{
    if (show)
        return GameUiManager::ShowWindow(id, force, overModal, pauseGame, modalResult);
    // Hiding ignores force, overModal and pauseGame; they matter only when showing.
    return HideWindow(id, false, modalResult, false);
}

// A window that is still animating does not count as visible, even though it is already open.
bool BrakkUiManager::IsWindowVisible(int id)
{
    ref_ptr<Wnd> window;
    GetWindow(window, id);
    return IsWindowOpen(id) && window && !window->IsAnimating();
}

int BrakkUiManager::GetWindowIdByName(const CStr& name) { return g_WindowNames.IdOf(name); }

int BrakkUiManager::ShowMsgBox(const CStr& title, const CStr& text, int kind, bool pauseGame)
{
    ref_ptr<MsgBox> box = MakeByName<MsgBox>("MsgBox");
    if (!box || !box->Setup(text, title, kind))
        return kNoMsgBox;
    int id = -1;
    AddWindow(box, &id, false, false);
    // The serial is read before the modal run, because the box may be destroyed during it and
    // IsAlive needs the serial afterwards.
    const int serial = box->GetSerial();
    // Over the main menu and over modal screens too: their questions need the answer.
    int result = kNoMsgBox;
    ShowWindow(id, true, true, true, pauseGame, &result);
    // The run may have ended otherwise (all modal runs end when a cinematic starts, the level's
    // clearing destroys the registry's windows): only a box still alive and still registered
    // under its id leaves the registry here.
    ref_ptr<Wnd> registered;
    GetWindow(registered, id);
    const WndStation* station = GetWndStation();
    if (registered.get() == box.get() && station && station->IsAlive(box.get(), serial))
        DestroyWindow(id);
    // Called however the run ended, so the game resumes if this was the last modal window.
    OnModalWindowHidden();
    return result;
}

// Null when the window is not registered or is of another class; the loading calls below then do
// nothing.
LoadingScreen* BrakkUiManager::FindLoadingScreen()
{
    ref_ptr<Wnd> window;
    GetWindow(window, kLoadingScreenWindow);
    return dynamic_cast<LoadingScreen*>(window.get());
}

void BrakkUiManager::BeginLoading(int stageCount)
{
    if (LoadingScreen* screen = FindLoadingScreen())
        screen->Begin(stageCount);
}

void BrakkUiManager::SetLoadingProgress(int percent, const char* text)
{
    if (LoadingScreen* screen = FindLoadingScreen())
        screen->SetProgress(percent, text);
}

// The caller passes its own log text, so the log shows which kind of message was lost. The message
// itself is dropped, not queued.
FadingMsgList* BrakkUiManager::FindFadingList(int id, const char* error)
{
    ref_ptr<Wnd> window;
    GetWindow(window, id);
    if (auto* list = dynamic_cast<FadingMsgList*>(window.get()))
        return list;
    tkx::LogLine(tkx::LOG_INFO, error);
    return nullptr;
}

void BrakkUiManager::AddFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params)
{
    if (FadingMsgList* list =
            FindFadingList(kFadingListWindow, "BrakkUiManager::AddFadingMsg() error: FadingMsgList not found"))
        list->AddMessage(text, params);
}

void BrakkUiManager::AddFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params)
{
    if (FadingMsgList* list =
            FindFadingList(kFadingListWindow, "BrakkUiManager::AddFadingMsgByStrId() error: FadingMsgList not found"))
        list->AddMessageByStrId(stringId, params);
}

void BrakkUiManager::AddImportantFadingMsg(const CStr& text, const tkx::Vector<tkx::AIParam>& params)
{
    if (FadingMsgList* list =
            FindFadingList(kImportantFadingListWindow, "BrakkUiManager::AddFadingMsg() error: FadingMsgList not found"))
        list->AddMessage(text, params);
}

void BrakkUiManager::AddImportantFadingMsgByStrId(const CStr& stringId, const tkx::Vector<tkx::AIParam>& params)
{
    if (FadingMsgList* list =
            FindFadingList(kImportantFadingListWindow,
                           "BrakkUiManager::AddFadingMsgByStrId() error: important FadingMsgList not found"))
        list->AddMessageByStrId(stringId, params);
}

// Gives -1 when there is no icon set to ask.
int BrakkUiManager::GetIcon(const CStr& name, int variant)
{
    return GetIcons() ? GetIcons()->GetIcon(name, variant) : -1;
}

// The pointer leads into the first player's own data, so fetch it anew instead of storing it
// across a level change.
ai::WeaponGroupManager* BrakkUiManager::GetWeaponGroupManager()
{
    ai::Player* player = FirstPlayer();
    return player ? &player->GetWeaponGroups() : nullptr;
}

void BrakkUiManager::ReadConfig()
{
    GameUiManager::ReadConfig();
    m_pathToQuestInfo.Init("pathToQuestInfo", "data\\if\\diz\\QuestInfoGlobal.xml", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_pathToDialogs.Init("pathToDialogs", "data\\if\\diz\\DialogsGlobal.xml", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_pathToDynamicDialogs.Init("pathToDynamicDialogs", "data\\if\\diz\\DynamicDialogsGlobal.xml", tkx::CVAR_STRING,
                                tkx::CVAR_NORMAL);
    m_pathToLevelInfo.Init("pathToLevelInfo", "data\\if\\LevelInfo\\", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    m_pathToCheckpointInfo.Init("pathToCheckpointInfo", "data\\if\\LevelInfo\\CheckpointInfo.xml", tkx::CVAR_STRING,
                                tkx::CVAR_NORMAL);
    m_guiFloatPrecision.Init("guiFloatPrecision", "2", tkx::CVAR_INT, tkx::CVAR_NORMAL);
    m_pathToSplashes.Init("pathToSplashes", "data\\if\\ico\\splashes.xml", tkx::CVAR_STRING, tkx::CVAR_NORMAL);
    // The console is given the addresses of member variables, so each one registered here must
    // also be in the list in ReleaseConfig; otherwise the console would keep a pointer into a
    // destroyed manager. Without a console the variables are still initialised with their
    // defaults.
    if (tkx::IConsole* console = tkx::EngineConsole())
        for (tkx::CVar* variable : {&m_pathToQuestInfo, &m_pathToDialogs, &m_pathToDynamicDialogs, &m_pathToLevelInfo,
                                    &m_pathToCheckpointInfo, &m_pathToSplashes, &m_guiFloatPrecision})
            console->RegisterVariable(variable, nullptr);
}

void BrakkUiManager::ReleaseConfig()
{
    GameUiManager::ReleaseConfig();
    if (tkx::IConsole* console = tkx::EngineConsole())
        for (tkx::CVar* variable : {&m_pathToQuestInfo, &m_pathToDialogs, &m_pathToDynamicDialogs, &m_pathToLevelInfo,
                                    &m_pathToCheckpointInfo, &m_pathToSplashes, &m_guiFloatPrecision})
            console->UnregisterVariable(variable);
}

// The loading screen and the main menu count as modal here even if the base class says no. In
// OnImpulse this makes them the impulse's target when they have the focus.
bool BrakkUiManager::IsModalLike(Wnd* window)
{
    return window && (GameUiManager::IsModalLike(window) || window->GetRegistryId() == kLoadingScreenWindow ||
                      window->GetRegistryId() == kMainMenuWindow);
}

// False refuses the window: another modal is up and the caller did not ask to go over it. On
// acceptance the game is paused only if asked and if the main menu is not open. The impulses and
// mouse look are reset so that input begun in play does not carry on under the window.
bool BrakkUiManager::OnModalWindowShown(bool pauseGame, bool overModal)
{
    WndStation* station = GetWndStation();
    if (!overModal && ((station && station->HasModal()) || IsModalShown()))
        return false;
    CTessark3d* game = GetGame();
    if (!game)
        return true;
    if (pauseGame && !IsWindowOpen(kMainMenuWindow))
        game->PauseGame();
    if (tkx::GameImpulse* impulses = game->GetImpulses())
        impulses->ResetAllImpulses(kClearHeldKeys);
    game->ResetMouseLook();
    return true;
}

// The game resumes only once no modal window is left: closing a message box over a modal menu
// keeps it paused. In cinematic mode it resumes even with a modal still showing.
void BrakkUiManager::OnModalWindowHidden()
{
    CTessark3d* game = GetGame();
    if (game && (!IsModalShown() || game->GetGameMode() == CTessark3d::kGameModeCinematic))
        game->ResumeGame();
}

// Event -1 reaches nobody. The shown-frame event goes only to windows in the station, and every
// other event passes, so a hidden window can still receive it.
bool BrakkUiManager::CanReceiveEvent(Wnd* window, int event, const UiEventParam&)
{
    if (event == -1)
        return false;
    if (event == UIE_FRAME_SHOWN) {
        WndStation* station = GetWndStation();
        return station && station->Contains(window);
    }
    return true;
}

bool BrakkUiManager::IsMouseLookOn()
{
    const CTessark3d* game = GetGame();
    return game && game->IsMouseLookOn();
}

void BrakkUiManager::ResumeApplication()
{
    if (CTessark3d* game = GetGame())
        game->ResumeGame();
}

CStr BrakkUiManager::GetLoadedLevelName()
{
    const CTessark3d* game = GetGame();
    // The level file variable alone is not enough, as it says nothing about a world being loaded;
    // without one the name is empty.
    if (!game || !game->GetWorldHolder() || !game->GetWorldHolder()->GetWorld())
        return CStr();
    return CTessark3d::MapTitle(CVAR(levFileName).GetS());
}

// A menu asks for a pause only outside network games, where the other players go on.
void BrakkUiManager::ShowMenu(int id, bool force, bool overModal)
{
    ShowWindow(id, true, force, overModal, !IsNetworkGame(), nullptr);
}

// The escape menu's restart and load would break a network game: its own level of the game menu
// takes their place.
void BrakkUiManager::ShowNetworkGameMenu()
{
    // The match's end leaves for the main menu: no menu stands over it.
    const ai::INetwork* network = RunningNetworkGame();
    if (network && network->IsGameFinished())
        return;
    ref_ptr<Wnd> window;
    GetWindow(window, kGameMenuWindow);
    auto* menu = dynamic_cast<GameMenuWnd*>(window.get());
    // The level is opened before the window is shown. If the window is missing or does not accept
    // the level, no menu appears.
    if (menu && menu->OpenLevel(CStr(kNetworkGameMenuLevel)))
        ShowMenu(kGameMenuWindow, false, false);
}

// The forgotten-window event goes to the base class before the target test, so it gets there with
// or without a target. Any other event with a target belongs to that window and is left alone. The
// result is true only for the object added and killed events.
bool BrakkUiManager::HandleEvent(int event, Wnd* target, const UiEventParam& param)
{
    if (event == UIE_WINDOW_FORGOTTEN)
        return GameUiManager::HandleEvent(event, target, param);
    if (target)
        return false;
    switch (event) {
    case UIE_UI_TOGGLE_INTERFACE:
        GameUiManager::ShowInterface(IsInterfaceHidden(), true);
        // Read after the switch, so it holds the new state: a visible interface is hidden by the
        // toggle, and the flag becomes true.
        m_hiddenByUser = IsInterfaceHidden();
        break;
    case UIE_QUICK_SAVE:
    case UIE_QUICK_LOAD:
    case UIE_APP_65684:
    case UIE_PROFILE_CHANGED:
        if (m_saves)
            m_saves->OnInterfaceEvent(event, param);
        break;
    case UIE_MODE_GAME_MENU:
        // The impulse is null when the event did not come from a key, and then the mode stays as
        // it is.
        if (CTessark3d* game = GetGame(); game && param.impulse)
            game->ChangeMode(*param.impulse);
        break;
    case UIE_GAME_MODE_CHANGED:
        OnGameModeChanged(param);
        break;
    case UIE_GAME_MENU:
        // The menu key does nothing while a modal window is up, so menus do not stack. A dead
        // player gets the death menu in place of the escape menu.
        if (IsModalShown())
            break;
        if (IsNetworkGame())
            ShowNetworkGameMenu();
        else
            ShowMenu(m_playerDead ? kDeathMenuWindow : kEscMenuWindow, false, false);
        break;
    case UIE_DEATH_MENU:
        ShowMenu(kDeathMenuWindow, false, false);
        break;
    case UIE_APP_65685:
        // Forced and allowed over modals, unlike the game menus, since options are also opened
        // from a menu that is already showing.
        ShowMenu(kOptionsWindow, true, true);
        break;
    case UIE_APP_65688:
    case UIE_APP_65689:
        SetBlackAndWhite(event == UIE_APP_65688);
        break;
    case UIE_APP_65693:
        ShowMenu(kMultiplayerOptionsWindow, true, true);
        break;
    case UIE_QUEST_TAKEN:
        // A repeated quest id is stored once, but the navigation points hear of every event.
        if (std::find(m_takenQuests.begin(), m_takenQuests.end(), param.FirstInt()) == m_takenQuests.end())
            m_takenQuests.push_back(param.FirstInt());
        if (m_navPoints)
            m_navPoints->OnQuestEvent(event, param);
        break;
    case UIE_QUEST_SETTLED:
        if (m_navPoints)
            m_navPoints->OnQuestEvent(event, param);
        break;
    case UIE_OBJECT_ADDED:
    case UIE_OBJECT_KILLED: {
        ai::ObjContainer* objects = ai::g_GameLogic ? ai::g_GameLogic->GetObjContainer() : nullptr;
        // The event carries only an id, so a killed object must still be in the container when the
        // event arrives; otherwise it is not found and its tracking entry stays.
        const ai::Obj* object = objects ? objects->GetEntityByObjId(param.FirstInt()) : nullptr;
        if (object && m_trackedObjects.IsTrackedClass(object->GetClass())) {
            if (event == UIE_OBJECT_ADDED)
                m_trackedObjects.OnObjectAdded(object);
            else
                m_trackedObjects.OnObjectRemoved(object);
        }
        return true;
    }
    case UIE_OBJECTS_CLEARED:
        // The list is emptied before the message is sent, so whoever reacts to it finds no old
        // objects.
        m_trackedObjects.Clear();
        if (CTessark3d* game = GetGame())
            game->SendEvent(kObjectsClearedMessage);
        break;
    case UIE_APP_66544:
        OnPlayerEvent(param);
        break;
    case UIE_DYNAMIC_QUEST_CHANGED:
        if (m_navPoints)
            m_navPoints->OnQuestEvent(event, param);
        if (m_questInfo)
            m_questInfo->OnInterfaceEvent(event, param);
        break;
    case UIE_APP_66555:
    case UIE_APP_66565:
        if (m_levelInfo)
            m_levelInfo->OnInterfaceEvent(event, param);
        break;
    case UIE_LEVEL_LOADED:
        OnLevelLoaded();
        break;
    case UIE_LEVEL_STARTED:
        // Level info and quest info get the event before OnLevelStarted prepares and shows the
        // windows.
        if (m_levelInfo)
            m_levelInfo->OnInterfaceEvent(event, param);
        if (m_questInfo)
            m_questInfo->OnInterfaceEvent(event, param);
        OnLevelStarted(param);
        break;
    case UIE_LEVEL_LEFT:
    case UIE_LEVEL_LEFT_KEEP_DATA:
        OnLevelLeft(event, param);
        break;
    case UIE_FRAME:
        if (m_levelInfo)
            m_levelInfo->OnInterfaceEvent(event, param);
        if (m_saves)
            m_saves->OnInterfaceEvent(event, param);
        break;
    default:
        break;
    }
    return false;
}

// Acts only on a change into game mode. The look-back impulse is sent as released, because its
// real release may have been missed in the other mode and the camera would stay turned. If the
// second payload value is the cinematic mode and the player is dead, the death menu is requested
// now.
void BrakkUiManager::OnGameModeChanged(const UiEventParam& param)
{
    CTessark3d* game = GetGame();
    if (!game || !param.message || param.message->m_payload.i[0] != CTessark3d::kGameModeGame)
        return;
    game->OnLookBackImpulse(tkx::ImpulseRecord(IM_GAME_LOOK_BACK, false, 0, 0, 0, 0, 0));
    if (param.message->m_payload.i[1] == CTessark3d::kGameModeCinematic && m_playerDead)
        game->PostEvent(kDeathMenuMessage);
}

// Ignored in network games. A death ends the damage effects and sets the flag that later selects
// the death menu. Any other value switches to game mode, provided the first player has a vehicle
// and no cinematic, main menu or initialization is running.
void BrakkUiManager::OnPlayerEvent(const UiEventParam& param)
{
    if (IsNetworkGame())
        return;
    CTessark3d* game = GetGame();
    if (param.FirstInt() == kPlayerDied) {
        if (game)
            for (const char* effect : {"DamageStatic", "DamageBlast", "DamageIntegrated", "DamageEnergy"})
                game->KillPostEffect(effect);
        m_playerDead = true;
        return;
    }
    const ai::Player* player = FirstPlayer();
    if (!game || !player || !player->GetVehicle())
        return;
    const int mode = game->GetGameMode();
    if (mode != CTessark3d::kGameModeCinematic && mode != CTessark3d::kGameModeMainMenu &&
        mode != CTessark3d::kGameModeInitialization)
        game->ChangeMode(tkx::ImpulseRecord(IM_MODE_GAME, true, -1, 0, 0, 0, 0));
}

void BrakkUiManager::SetBlackAndWhite(bool on)
{
    // Without this test a repeated request would start the fade again and ask for another capture.
    if (on == m_blackAndWhite)
        return;
    m_blackAndWhite = on;
    if (on)
        ShowWindow(kHudWindow, false, false, false, false, nullptr);
    else if (!IsInterfaceHidden())
        ShowWindow(kHudWindow, true, false, false, false, nullptr);
    CTessark3d* game = GetGame();
    if (!game)
        return;
    game->RequestCapture(on && !IsNetworkGame());
    game->SetCaptureDone(false);
    if (m_playerDead)
        return;
    if (on) {
        // The opposite fade is ended before the new one starts, so a quick change back does not
        // leave both running. A dead player gets neither, because of the return above.
        game->KillPostEffect("BWFadeOut");
        game->StartPostEffect("BWFadeIn", 0);
        game->StartPostEffect("Shift", 0);
    } else {
        game->KillPostEffect("BWFadeIn");
        game->KillPostEffect("Shift");
        game->StartPostEffect("BWFadeOut", 0);
    }
}

void BrakkUiManager::OnLevelLoaded()
{
    const CStr& level = CVAR(levFileName).GetS();
    // The empty test keeps two unset names from being taken for the main menu. The menu loads no
    // resources here and does not use up the first-level step.
    const bool mainMenu = !level.IsEmpty() && level.Equals(CVAR(mainMenuLevelName).GetS());
    if (!m_firstLevelResourcesLoaded && !mainMenu) {
        if (m_navPoints)
            m_navPoints->Clear();
        if (m_saves)
            m_saves->CreateScreenshotTexture();
        if (m_messages)
            m_messages->Load(MsgManager::Source::kGlobal);
    }
    bool success = true;
    bool firstLevel = false;
    if (!mainMenu) {
        firstLevel = !m_firstLevelResourcesLoaded;
        if (firstLevel) {
            // The flag is set even when loading fails, so these resources are tried only once.
            success = LoadResources(AT_FIRST_LEVEL_START);
            m_firstLevelResourcesLoaded = true;
        }
        // The load stands left of the && so that it runs even after a failed first step; swapped,
        // an earlier failure would skip the level's resources.
        success = LoadResources(AT_LEVEL_START) && success;
    }
    if (success)
        tkx::LogLine(tkx::LOG_INFO, "Interface: is loaded successfully");
    else
        tkx::LogLine(tkx::LOG_ERROR, "Interface: is loaded with errors");
    // Registered once, after the first real level's resources have been loaded; the local flag is
    // needed because the member is already true by now.
    if (firstLevel)
        GUI_RegisterScriptGlobals();
}

void BrakkUiManager::OnLevelStarted(const UiEventParam& param)
{
    if (m_replies)
        m_replies->Init();
    if (m_messages)
        m_messages->Load(MsgManager::Source::kLevel);
    // A saved game gets its replies and messages but skips the fresh window set-up and the showing
    // of the interface. An event without data counts as a normal start.
    if (param.data && param.DataInt() == kLoadedFromSave)
        return;
    GameUiManager::Init(false);
    // A level that opens with a cinematic keeps its interface hidden at this point.
    CTessark3d* game = GetGame();
    if (!game || game->GetGameMode() != CTessark3d::kGameModeCinematic)
        GameUiManager::ShowInterface(true, true);
}

// Level info and quest info hear the event first, while the level's data is still there; Clear
// runs last. Only the keep-data event lets the taken quests and navigation points survive.
void BrakkUiManager::OnLevelLeft(int event, const UiEventParam& param)
{
    if (m_levelInfo)
        m_levelInfo->OnInterfaceEvent(event, param);
    if (m_questInfo)
        m_questInfo->OnInterfaceEvent(event, param);
    GameUiManager::ShowInterface(false, false);
    Clear(event == UIE_LEVEL_LEFT_KEEP_DATA);
}

bool BrakkUiManager::GUI_WriteToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui)
{
    if (!GameUiManager::GUI_WriteToXml(file, gui))
        return false;
    // Each result is stored before they are combined, so a failure in one section does not keep
    // the others from being written. A missing manager counts as success and adds no element.
    const bool levels = !m_levelInfo || m_levelInfo->WriteToXml(file, AppendChild(file, gui, "LevelInfoManager").get());
    const bool points = !m_navPoints || m_navPoints->WriteToXml(file, AppendChild(file, gui, "NavPointManager").get());
    const bool quests =
        !m_questInfo || m_questInfo->WriteToXml(file, AppendChild(file, gui, "QuestInfoManager").get());
    const bool result = levels && points && quests;
    tkx::LogLine(tkx::LOG_INFO, result ? "BrakkUiManager saved successfully" : "BrakkUiManager saved with errors");
    return result;
}

bool BrakkUiManager::GUI_ReadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* gui)
{
    if (!GameUiManager::GUI_ReadFromXml(file, gui)) {
        tkx::LogLine(tkx::LOG_INFO, "BrakkUiManager::GUI_ReadFromXml error - fail to load");
        return false;
    }
    // A section missing from the file is skipped and is not an error. ReadFromXml stands left of
    // the && so that it always runs: if level info fails, the navigation points and quests are
    // still read, and the result stays false.
    bool result = true;
    if (const ref_ptr<tkx::cmn::XmlNode> node = ChildOf(file, gui, "LevelInfoManager"); node && m_levelInfo)
        result = m_levelInfo->ReadFromXml(file, node.get()) && result;
    if (const ref_ptr<tkx::cmn::XmlNode> node = ChildOf(file, gui, "NavPointManager"); node && m_navPoints)
        result = m_navPoints->ReadFromXml(file, node.get()) && result;
    if (const ref_ptr<tkx::cmn::XmlNode> node = ChildOf(file, gui, "QuestInfoManager"); node && m_questInfo)
        result = m_questInfo->ReadFromXml(file, node.get()) && result;
    tkx::LogLine(tkx::LOG_INFO, result ? "BrakkUiManager loaded successfully" : "BrakkUiManager loaded with errors");
    return result;
}

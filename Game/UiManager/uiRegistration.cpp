// The game's vocabulary of the interface: the classes of the registry, the maps from impulses
// and application messages to interface events, the start-up subscriptions of the fixed
// windows and the objects published to the scripts.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/console/IConsole.h"
#include "Engine/EngineConsole.h"
#include "Engine/ui/UiTypes.h"
#include "Engine/ui/Wnd.h"
#include "Game/GameNames.h"
#include "Game/UiManager/BrakkUiManager.h"
#include "Game/UiManager/ResourceInfo.h"
#include "Game/UiManager/UiEvents.h"
#include "Game/UiMisc/HelpManager.h"
#include "Game/UiMisc/LevelInfoManager.h"
#include "Game/UiMisc/MsgManager.h"
#include "Game/UiMisc/RepliesManager.h"
#include "Game/UiMisc/SavesManager.h"
#include "Game/UiWindows_kq/BossHp.h"
#include "Game/UiWindows_kq/Briefing.h"
#include "Game/UiWindows_kq/BriefingIco.h"
#include "Game/UiWindows_kq/Credits.h"
#include "Game/UiWindows_kq/DeathMenu.h"
#include "Game/UiWindows_kq/EscMenu.h"
#include "Game/UiWindows_kq/GGPanel.h"
#include "Game/UiWindows_kq/GGSlotAux.h"
#include "Game/UiWindows_kq/GGSlotJumpNitro.h"
#include "Game/UiWindows_kq/GGSlotMines.h"
#include "Game/UiWindows_kq/GPS.h"
#include "Game/UiWindows_kq/Garage.h"
#include "Game/UiWindows_kq/GarageButtons.h"
#include "Game/UiWindows_kq/GarageItem.h"
#include "Game/UiWindows_kq/GarageList.h"
#include "Game/UiWindows_kq/HUD.h"
#include "Game/UiWindows_kq/Intermission.h"
#include "Game/UiWindows_kq/KeyTips.h"
#include "Game/UiWindows_kq/LoadItem.h"
#include "Game/UiWindows_kq/LoadingScreen.h"
#include "Game/UiWindows_kq/MainMenu.h"
#include "Game/UiWindows_kq/OptionsKq.h"
#include "Game/UiWindows_kq/PlayScreen.h"
#include "Game/UiWindows_kq/QuestCounter.h"
#include "Game/UiWindows_kq/QuestItem.h"
#include "Game/UiWindows_kq/QuestList.h"
#include "Game/UiWindows_kq/QuestLog.h"
#include "Game/UiWindows_kq/Results.h"
#include "Game/UiWindows_kq/ScoreWnd.h"
#include "Game/UiWindows_kq/TabButton.h"
#include "Game/UiWindows_kq/TimerWnd.h"
#include "Game/uiWindows/CommonWindows/ComplexModelWnd.h"
#include "Game/uiWindows/CommonWindows/ContextModelWnd.h"
#include "Game/uiWindows/CommonWindows/ItemModelWnd.h"
#include "Game/uiWindows/CommonWindows/MsgBox.h"
#include "Game/uiWindows/MainWindows/DeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/FadingMsg.h"
#include "Game/uiWindows/MainWindows/IgrokaMochatWnd.h"
#include "Game/uiWindows/MainWindows/PlayerRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamDeathMatchStatsWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinRecordWnd.h"
#include "Game/uiWindows/MainWindows/TeamForJoinWnd.h"
#include "Game/uiWindows/MiscWindows/AutoScrollTextWnd.h"
#include "Game/uiWindows/MiscWindows/BindKeysWnd.h"
#include "Game/uiWindows/MiscWindows/CinemaFadePanel.h"
#include "Game/uiWindows/MiscWindows/CinemaPanel.h"
#include "Game/uiWindows/MiscWindows/ControlOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/DemoSplashWnd.h"
#include "Game/uiWindows/MiscWindows/FadePanelBeforeNextMap.h"
#include "Game/uiWindows/MiscWindows/GameOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/HelpInMainGameInterfaceWnd.h"
#include "Game/uiWindows/MiscWindows/HelpSimpleMsgWnd.h"
#include "Game/uiWindows/MiscWindows/HelpWnd.h"
#include "Game/uiWindows/MiscWindows/OptionTabButton.h"
#include "Game/uiWindows/MiscWindows/OptionsWnd.h"
#include "Game/uiWindows/MiscWindows/RequestDifficultyWnd.h"
#include "Game/uiWindows/MiscWindows/SoundOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/VideoOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ClientAddOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ColorBoxWnd.h"
#include "Game/uiWindows/MiscWindows/LogoWnd.h"
#include "Game/uiWindows/MiscWindows/PlayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ShemeBoxWnd.h"
#include "Game/uiWindows/MiscWindows/TeamsOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ViewCarWnd.h"
#include "Game/uiWindows/MiscWindows/ViewMapWnd.h"
#include "Game/uiWindows/MiscWindows/ClientOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/MultiplayerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ServerOptionsWnd.h"
#include "Game/uiWindows/MiscWindows/ChangeProfileWnd.h"
#include "Game/uiWindows/MiscWindows/GameMenuWnd.h"
#include "Game/uiWindows/MiscWindows/LSWnd.h"
#include "Game/uiWindows/MiscWindows/LoadWnd.h"
#include "Game/uiWindows/MiscWindows/MusicBlockItem.h"
#include "Game/uiWindows/MiscWindows/MusicPlayerWnd.h"
#include "Game/uiWindows/MiscWindows/NewProfileWnd.h"
#include "Game/uiWindows/MiscWindows/SaveButton.h"
#include "Game/uiWindows/MiscWindows/SaveList.h"
#include "Game/uiWindows/MiscWindows/SaveWnd.h"

#include <initializer_list>
#include <utility>

namespace {

// The unnamed ids of the windows that register themselves.
constexpr int kHudTimerWindow = 36, kQuestCounterWindow = 37, kGarageListWindow = 51;

// One row of a translation table, from an incoming code to the interface event it raises. The kind
// of code is not stored: InitEventMaps supplies kImpulseKind or kMessageKind for a whole table, so
// a row put in the wrong table is registered under the wrong kind.
struct EventEntry {
    // An impulse code in kImpulseEvents, an application message number in kMessageEvents.
    int key;
    // The UIE_ value, the same vocabulary that kStartUpSubscriptions uses to say what a window
    // wants to hear.
    int event;
};

// A row only names the event; a window hears it once it is subscribed. IM_UI_QUESTLOG, for
// example, becomes UIE_UI_QUESTLOG, which kStartUpSubscriptions gives to IW_QUESTLOG. The rows for
// joins 1 to 6 count on from IM_UIMP_JOIN_0, so those impulse codes must stay consecutive:
// IM_UIMP_JOIN_0 + 3 has to be the impulse for UIE_UIMP_JOIN_3. Renumbering the impulses without
// these rows would send players to the wrong team.
constexpr EventEntry kImpulseEvents[] = {
    {IM_UI_INVENTORY, UIE_UI_INVENTORY},
    {IM_UI_MENUBOOK, UIE_UI_MENUBOOK},
    {IM_UI_QUESTLOG, UIE_UI_QUESTLOG},
    {IM_UI_JOURNAL, UIE_UI_JOURNAL},
    {IM_UI_MAP, UIE_UI_MAP},
    {IM_UI_VEHICLE_INFO, UIE_UI_VEHICLE_INFO},
    {IM_UI_TOGGLE_INTERFACE, UIE_UI_TOGGLE_INTERFACE},
    {IM_QUICK_SAVE, UIE_QUICK_SAVE},
    {IM_QUICK_LOAD, UIE_QUICK_LOAD},
    {IM_RELOAD_WEAPON, UIE_RELOAD_WEAPON},
    {IM_UI_BAR, UIE_UI_BAR},
    {IM_UI_ADDITIONAL_BUILDING, UIE_UI_ADDITIONAL_BUILDING},
    {IM_UI_PICKUP_ALL, UIE_UI_PICKUP_ALL},
    {IM_MODE_GAME_MENU, UIE_MODE_GAME_MENU},
    {IM_UI_HELP, UIE_UI_HELP},
    {IM_UI_TEAM_JOIN, UIE_UI_TEAM_JOIN},
    {IM_EXIT_APP, UIE_EXIT_APP},
    {IM_UIMP_JOIN_0, UIE_UIMP_JOIN_0},
    {IM_UIMP_JOIN_0 + 1, UIE_UIMP_JOIN_1},
    {IM_UIMP_JOIN_0 + 2, UIE_UIMP_JOIN_2},
    {IM_UIMP_JOIN_0 + 3, UIE_UIMP_JOIN_3},
    {IM_UIMP_JOIN_0 + 4, UIE_UIMP_JOIN_4},
    {IM_UIMP_JOIN_0 + 5, UIE_UIMP_JOIN_5},
    {IM_UIMP_JOIN_0 + 6, UIE_UIMP_JOIN_6},
    {IM_UIMP_JOIN_7, UIE_UIMP_JOIN_7},
    {IM_UIMP_JOIN_AUTO, UIE_UIMP_JOIN_AUTO},
    {IM_UIMP_JOIN_SPECTATE, UIE_UIMP_JOIN_SPECTATE},
};

// The bare numbers must equal the ones the senders use, so a message and its row have to change
// together. Message 66538, for example, becomes UIE_QUEST_TAKEN, which the start-up subscriptions
// pass to IW_QUESTLOG_LIST. Different keys may share an event: two rows lead to
// UIE_KEY_BINDINGS_CHANGED and two to UIE_ANIMATION_ENDED, and the event value alone does not tell
// which one arrived. The rows are not sorted by number, so search the whole table before adding a
// key.
constexpr EventEntry kMessageEvents[] = {
    {tkx::AE_KEY_BINDINGS_CHANGED, UIE_KEY_BINDINGS_CHANGED},
    {UE_ANIMATION_ENDED, UIE_ANIMATION_ENDED},
    {46, UIE_KEY_BINDINGS_CHANGED},
    {42, UIE_ANIMATION_ENDED},
    {65653, UIE_APP_65653},
    {65657, UIE_APP_65657},
    {65658, UIE_APP_65658},
    {65659, UIE_APP_65659},
    {65660, UIE_APP_65660},
    {65661, UIE_APP_65661},
    {65663, UIE_APP_65663},
    {65665, UIE_APP_65665},
    {65664, UIE_APP_65664},
    {65666, UIE_NAVPOINT_ADDED},
    {65667, UIE_NAVPOINT_REMOVED},
    {65669, UIE_APP_65669},
    {65670, UIE_APP_65670},
    {65671, UIE_APP_65671},
    {65672, UIE_APP_65672},
    {65673, UIE_APP_65673},
    {65674, UIE_APP_65674},
    {65675, UIE_LEVEL_KNOWN},
    {65676, UIE_APP_65676},
    {65677, UIE_APP_65677},
    {65644, UIE_APP_65644},
    {65645, UIE_LOAD_GAME},
    {65684, UIE_APP_65684},
    {65681, UIE_SCREENSHOT_REPLACED},
    {65682, UIE_CURSOR_SHOWN},
    {65683, UIE_GAME_MODE_CHANGED},
    {65696, UIE_GAME_MENU},
    {65697, UIE_DEATH_MENU},
    {65685, UIE_APP_65685},
    {65686, UIE_APP_65686},
    {65687, UIE_APP_65687},
    {65688, UIE_APP_65688},
    {65689, UIE_APP_65689},
    {65690, UIE_APP_65690},
    {65691, UIE_APP_65691},
    {65693, UIE_APP_65693},
    {65692, UIE_APP_65692},
    {65694, UIE_APP_65694},
    {65695, UIE_APP_65695},
    {65648, UIE_START_MISSION},
    {66540, UIE_TOWN_INTERFACE},
    {66537, UIE_INVENTORY_CHANGED},
    {66538, UIE_QUEST_TAKEN},
    {66539, UIE_QUEST_SETTLED},
    {66541, UIE_OBJECT_ADDED},
    {66542, UIE_OBJECT_KILLED},
    {66543, UIE_OBJECTS_CLEARED},
    {66544, UIE_APP_66544},
    {66545, UIE_APP_66545},
    {66546, UIE_DYNAMIC_QUEST_CREATED},
    {66547, UIE_DYNAMIC_QUEST_CHANGED},
    {66548, UIE_APP_66548},
    {66551, UIE_APP_66551},
    {66553, UIE_APP_66553},
    {66555, UIE_APP_66555},
    {66556, UIE_APP_66556},
    {66557, UIE_APP_66557},
    {66552, UIE_APP_66552},
    {66558, UIE_APP_66558},
    {66561, UIE_APP_66561},
    {66562, UIE_APP_66562},
    {66565, UIE_APP_66565},
    {66563, UIE_MONEY_RECEIVED},
    {66564, UIE_APP_66564},
    {66566, UIE_MAP_PASSAGE_STARTED},
    {66567, UIE_APP_66567},
    {66568, UIE_APP_66568},
    {66569, UIE_APP_66569},
    {66571, UIE_CONFIGURE_INTERFACE},
    {66572, UIE_PROFILE_CHANGED},
    {66573, UIE_APP_66573},
    {66574, UIE_APP_66574},
    {66575, UIE_APP_66575},
    {66576, UIE_APP_66576},
    {66583, UIE_BONUS_PICKED},
    {66584, UIE_APP_66584},
};

// The events that one window receives from the start. An initializer_list does not own its
// elements; it works here because the rows are built in place in a namespace-scope table, which
// keeps the arrays behind them alive. A Subscription filled from a local list and kept for later
// would refer to a dead array.
struct Subscription {
    // An IW_ id, or one of the local constants for a window without such a name.
    int window;
    // Copied into a vector for SubscribeWindow, so the table itself stays unchanged.
    std::initializer_list<int> events;
};

// Says which window reacts to what, one row for each window. An event may have several receivers:
// UIE_UI_MENUBOOK goes to both statistics windows and to the team choice. Not every event here has
// a row in the two tables above; UIE_FRAME_SHOWN and UIE_LEVEL_STARTED, for example, have none and
// must be raised in another way. When a window is to react to a new impulse or message, it needs
// both a translation row and an entry here.
const Subscription kStartUpSubscriptions[] = {
    {IW_DLG_BINDKEYS, {UIE_KEY_BINDINGS_CHANGED}},
    {IW_WND_CINEMA_PANEL, {UIE_FRAME_SHOWN}},
    {IW_WND_CHANGE_PROFILE, {UIE_APP_66573, UIE_PROFILE_CHANGED}},
    {IW_WND_SAVE, {UIE_APP_65644, UIE_APP_66574, UIE_PROFILE_CHANGED, UIE_SCREENSHOT_REPLACED}},
    {IW_WND_FADING_MSG_LIST, {UIE_FRAME_SHOWN, UIE_MONEY_RECEIVED}},
    {IW_WND_IMPORTANT_FADING_MSG_LIST, {UIE_FRAME_SHOWN, UIE_APP_66564}},
    {IW_WND_IGROKA_MOCHAT, {UIE_APP_66561, UIE_FRAME_SHOWN, UIE_APP_66544}},
    {IW_WND_FADE_PANEL_BEFORE_NEXT_MAP, {UIE_FRAME_SHOWN, UIE_MAP_PASSAGE_STARTED}},
    {IW_WND_MULTIPLAYER_OPTIONS_CLIENT, {UIE_APP_66575}},
    {IW_WND_DEATH_MATCH_STATS, {UIE_FRAME_SHOWN, UIE_UI_MENUBOOK}},
    {IW_WND_TEAM_FOR_JOIN,
     {UIE_FRAME_SHOWN, UIE_LEVEL_STARTED, UIE_UI_TEAM_JOIN, UIE_APP_66576, UIE_UI_MENUBOOK, UIE_UIMP_JOIN_0,
      UIE_UIMP_JOIN_1, UIE_UIMP_JOIN_2, UIE_UIMP_JOIN_3, UIE_UIMP_JOIN_4, UIE_UIMP_JOIN_5, UIE_UIMP_JOIN_6,
      UIE_UIMP_JOIN_7, UIE_UIMP_JOIN_AUTO, UIE_UIMP_JOIN_SPECTATE}},
    {IW_WND_TEAM_DEATH_MATCH_STATS, {UIE_FRAME_SHOWN, UIE_UI_MENUBOOK}},
    {IW_WND_MUSIC_PLAYER, {UIE_APP_65694}},
    {IW_HUD, {UIE_LEVEL_STARTED, UIE_FRAME_SHOWN}},
    {IW_PLAY_SCREEN, {UIE_LOAD_GAME}},
    {IW_KEY_TIPS, {UIE_KEY_BINDINGS_CHANGED, UIE_UI_HELP}},
    {IW_QUESTLOG_LIST, {UIE_QUEST_TAKEN, UIE_QUEST_SETTLED}},
    {IW_QUESTLOG, {UIE_UI_QUESTLOG}},
    {IW_GARAGE, {UIE_APP_66544, UIE_APP_66558, UIE_APP_66584, UIE_LEVEL_STARTED}},
    {kGarageListWindow, {UIE_APP_66558, UIE_APP_66584}},
    {IW_RESULTS, {UIE_FRAME_SHOWN}},
    {IW_INTERMISSION, {UIE_APP_65695, UIE_START_MISSION}},
    {IW_CREDITS, {UIE_FRAME_SHOWN}},
    {IW_ESC_MENU, {UIE_MODE_GAME_MENU}},
};

// Windows published to the scripts, with the class they must be of and the name their error
// line gives.
struct WindowGlobal {
    // The global name under which scripts reach the window. It must be repeated in
    // kUnregisteredGlobals, or the global would outlast GUI_UnregisterScriptGlobals.
    const char* name;
    int window;
    // Compared through IsKindOf before publishing, so a window of an unrelated class under this id
    // is reported and not handed to the scripts.
    const char* className;
    // Used in the log line alone. It differs from the script name in the first row, where
    // g_CinemaPanel is reported as CinemaPanel.
    const char* errorName;
};
// These windows are looked up by id when the globals are registered, so they must already exist
// then; a row does not create its window.
constexpr WindowGlobal kWindowGlobals[] = {
    {"g_CinemaPanel", IW_WND_CINEMA_PANEL, "CinemaPanel", "CinemaPanel"},
    {"HudTimer", kHudTimerWindow, "TimerWnd", "HudTimer"},
    {"QuestCounter", kQuestCounterWindow, "QuestCounter", "QuestCounter"},
    {"BossHp", BossHp::kWindowId, "BossHp", "BossHp"},
    {"Intermission", IW_INTERMISSION, "Intermission", "Intermission"},
    {"Credits", IW_CREDITS, "Credits", "Credits"},
};

// A fixed list, not a record of what was registered. It holds the six window names of
// kWindowGlobals, the five manager names of GUI_RegisterScriptGlobals, and also TalkWithNpcDlg,
// FadingMsgList and WeaponGroupManager, which that method does not publish. A new global needs its
// name added here as well.
constexpr const char* kUnregisteredGlobals[] = {
    "g_CinemaPanel", "RepliesManager", "TalkWithNpcDlg", "FadingMsgList", "LevelInfoManager", "SavesManager",
    "MsgManager", "WeaponGroupManager", "HelpManager", "HudTimer", "QuestCounter", "BossHp", "Intermission",
    "Credits",
};

// A console command line, not a bare path: the part before the space names the command and the
// rest is its argument. It runs after the globals are published, so the script can refer to them.
constexpr const char* kGuiObjectsScript = "/conScript data\\scripts\\GuiObjects.lua";

// Registers a class unless the kernel already knows one of that name. This lets the class list be
// run again without registering anything twice. The test is by name only, so of two different
// classes with the same m_name the first one registered stays. A class that is already known
// counts as success.
bool RegisterClassOnce(tkx::Class* cl)
{
    if (!tkx::g_Kernel->FindClass(cl->m_name))
        tkx::g_Kernel->RegisterClass(cl);
    return true;
}

}  // namespace

// Fills the map that turns impulses and application messages into interface events. Both tables go
// through SetEvent and differ only in the kind, which keeps equal numbers from the two sources
// apart.
void BrakkUiManager::InitEventMaps()
{
    // The base class enters its own events first, and the game's rows are then applied on top of
    // them.
    GameUiManager::InitEventMaps();
    for (const EventEntry& entry : kImpulseEvents)
        SetEvent(kImpulseKind, entry.key, entry.event);
    for (const EventEntry& entry : kMessageEvents)
        SetEvent(kMessageKind, entry.key, entry.event);
}

// Applies the start-up table once the windows it names can be looked up by id. A failed row is
// remembered for the answer but does not undo the rows already applied.
bool BrakkUiManager::InitEventSubscriptions()
{
    bool result = true;
    // The call stands to the left of && so that it runs even after an earlier failure. With the
    // operands swapped, a failing third row would leave all the later windows without their
    // events.
    for (const Subscription& subscription : kStartUpSubscriptions)
        result = SubscribeWindow(subscription.window, std::vector<int>(subscription.events)) && result;
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "Interface event map is inited with errors");
    return result;
}

// The registry's classes in their fixed order; a class lands here with the window that needs it.
bool BrakkUiManager::RegisterWindowClasses()
{
    bool result = true;
    // The kernel makes objects by class name, so this has to run before the resource lists are
    // read. ReadResourceInfoFile looks up ResourceInfo, IcoResourceInfo and WindowResourceInfo,
    // and WindowResourceInfo::IsValid drops an item whose class is not registered, so its window
    // could not be made from the list. A new window class that a list item names needs its header
    // included above and its entry here.
    for (tkx::Class* cl : {BindKeysWnd::StaticClass(), CinemaPanel::StaticClass(), CinemaFadePanel::StaticClass(),
                           RepliesManager::StaticClass(), ComplexModelWnd::StaticClass(), ItemModelWnd::StaticClass(),
                           ContextModelWnd::StaticClass(), LevelInfoManager::StaticClass(),
                           NewProfileWnd::StaticClass(), ChangeProfileWnd::StaticClass(), LSWnd::StaticClass(),
                           SaveButton::StaticClass(), SaveList::StaticClass(), SaveWnd::StaticClass(),
                           LoadWnd::StaticClass(), SavesManager::StaticClass(),
                           FadingMsgList::StaticClass(), FadingMsgItem::StaticClass(), MsgManager::StaticClass(),
                           IgrokaMochatWnd::StaticClass(), OptionsWnd::StaticClass(), OptionTabButton::StaticClass(),
                           VideoOptionsWnd::StaticClass(), SoundOptionsWnd::StaticClass(), GameOptionsWnd::StaticClass(),
                           ControlOptionsWnd::StaticClass(),
                           AutoScrollTextWnd::StaticClass(), MultiplayerOptionsWnd::StaticClass(), MultiplayerOptionTabButton::StaticClass(),
                           ServerOptionsWnd::StaticClass(), ClientOptionsWnd::StaticClass(),
                           PlayerOptionsWnd::StaticClass(), ServerDescrListBoxWnd::StaticClass(), ColorBoxWnd::StaticClass(),
                           ColorListWnd::StaticClass(), LogoWnd::StaticClass(), ShemeListWnd::StaticClass(),
                           ShemeTitleWnd::StaticClass(), ShemeBoxWnd::StaticClass(), TeamsOptionsWnd::StaticClass(),
                           ClientAddOptionsWnd::StaticClass(), ViewMapWnd::StaticClass(), ViewCarWnd::StaticClass(),
                           GameMenuWnd::StaticClass(), DemoSplashWnd::StaticClass(), FadePanelBeforeNextMap::StaticClass(),
                           HelpManager::StaticClass(), HelpWnd::StaticClass(), HelpSimpleMsgWnd::StaticClass(),
                           ResourceInfo::StaticClass(), WindowResourceInfo::StaticClass(),
                           IcoResourceInfo::StaticClass(), HelpInMainGameInterfaceWnd::StaticClass(),
                           MsgBox::StaticClass(), RequestDifficultyWnd::StaticClass(),
                           DeathMatchStatsWnd::StaticClass(), PlayerRecordWnd::StaticClass(),
                           TeamForJoinRecordWnd::StaticClass(), TeamForJoinWnd::StaticClass(), TeamRecordWnd::StaticClass(),
                           TeamDeathMatchStatsWnd::StaticClass(), MusicBlockItem::StaticClass(),
                           MusicBlockItemsList::StaticClass(), MusicPlayerWnd::StaticClass(), GGPanel::StaticClass(),
                           GGSlot::StaticClass(), GGSlotAux::StaticClass(), GGSlotMines::StaticClass(),
                           GGSlotJumpNitro::StaticClass(), HUD::StaticClass(), GPS::StaticClass(), TimerWnd::StaticClass(),
                           QuestCounter::StaticClass(), ScoreWnd::StaticClass(),
                           BossHp::StaticClass(), LoadingScreen::StaticClass(), MainMenu::StaticClass(), LoadItem::StaticClass(),
                           LoadList::StaticClass(), PlayScreen::StaticClass(), EscMenu::StaticClass(),
                           DeathMenu::StaticClass(), KeyTips::StaticClass(), KeyLabel::StaticClass(),
                           KeyVal::StaticClass(), OptionsKq::StaticClass(), QuestItem::StaticClass(), QuestList::StaticClass(),
                           QuestLog::StaticClass(), Garage::StaticClass(),
                           GarageList::StaticClass(), GarageItem::StaticClass(), GarageTitleItem::StaticClass(),
                           GarageStructureItem::StaticClass(), GarageGGItem::StaticClass(),
                           GarageMinusBtn::StaticClass(), GaragePlusBtn::StaticClass(),
                           Intermission::StaticClass(), Briefing::StaticClass(), BriefingIco::StaticClass(),
                           Results::StaticClass(), Credits::StaticClass(), TabButton::StaticClass()})
        result = RegisterClassOnce(cl);
    return result;
}

// Publishes windows and managers to the scripts, then runs the script that builds on them. It
// belongs after the windows have been created and the managers made, since it only looks them up.
// One missing object is logged and makes the answer false, but the others are still published.
bool BrakkUiManager::GUI_RegisterScriptGlobals()
{
    bool result = true;
    // Shared by both loops. It captures result by reference, so reporting a name also turns the
    // method's answer to false.
    const auto failed = [&result](const char* name) {
        tkx::LogLine(tkx::LOG_INFO, CStr("BrakkUiManager::GUI_RegisterScriptGlobals error - cannot register ") + name);
        result = false;
    };
    for (const WindowGlobal& global : kWindowGlobals) {
        ref_ptr<Wnd> window;
        GetWindow(window, global.window);
        // Guards against two cases at once: no window under the id, and a window of another class
        // there. In either case the global is not set and scripts must do without it.
        if (window && window->IsKindOf(global.className))
            tkx::g_Kernel->RegisterGlobalObject(window.get(), global.name);
        else
            failed(global.errorName);
    }
    // Gathers the managers as plain Object pointers so that one loop can treat them alike. The
    // array only borrows them; the members keep ownership. Here the script name also serves as the
    // name in the error line.
    const std::pair<const char*, Object*> managers[] = {{"RepliesManager", m_replies.get()},
                                                        {"LevelInfoManager", m_levelInfo.get()},
                                                        {"SavesManager", m_saves.get()},
                                                        {"MsgManager", m_messages.get()},
                                                        {"HelpManager", m_help.get()}};
    for (const auto& [name, manager] : managers) {
        // A manager may be absent, in which case its pointer is null and must not be published.
        if (manager)
            tkx::g_Kernel->RegisterGlobalObject(manager, name);
        else
            failed(name);
    }
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "Interface: errors while register script globals");
    // Runs even when some globals failed, so the script cannot assume that each one is present.
    // Without a console it is skipped, and that alone does not change the answer.
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->ExecuteCommand(kGuiObjectsScript);
    return result;
}

// Withdraws the names so that scripts no longer reach the windows and managers through them. It is
// meant to come before those objects are destroyed, because registration handed the kernel plain
// pointers.
void BrakkUiManager::GUI_UnregisterScriptGlobals()
{
    // Goes by name alone, whether or not the matching registration succeeded, so a window that was
    // missing earlier needs no special case here.
    for (const char* name : kUnregisteredGlobals)
        tkx::g_Kernel->UnregisterGlobalObject(name);
}

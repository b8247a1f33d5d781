// The game front end's vocabularies: the names of the input impulses and of the control modes
// that key bindings use, the interface window ids, the load times of interface resources, the
// kinds of fading messages and a few small tables of the navigation, message and help code. Each
// table pairs names with ids; names compare exactly (case matters) and an empty name never
// matches. The tables are built during static initialisation, after the kernel whose allocator
// holds their text, and never change. The statistic and vehicle part-slot names are the game
// logic's (GameLogic/GameLogicNames.h).
#pragma once
#include "Core/stringtkx.h"

#include <span>

struct GameName {
    int id;
    CStr name;
};

// A table of names; lookups take the first record that matches.
class NameTable {
public:
    constexpr explicit NameTable(std::span<const GameName> records, int missingId = -1)
        : m_records(records), m_missingId(missingId)
    {
    }
    // The id of the name; the table's missing id for an empty name or one it lacks.
    int IdOf(const CStr& name) const;
    // Null is no name.
    int IdOf(const char* name) const;
    // Empty for an id no record has.
    CStr NameOf(int id) const;
    size_t Size() const { return m_records.size(); }

private:
    std::span<const GameName> m_records;
    int m_missingId;
};

// The impulses, 0 IM_MODE_GAME_MENU to 76 IM_EXIT_APP.
enum Impulse : int {
    IM_MODE_GAME_MENU = 0,
    IM_MODE_MAINMENU,
    IM_MODE_CINEMATIC,
    IM_MODE_GAME,
    IM_FWD,
    IM_BK,
    IM_LEFT,
    IM_RIGHT,
    IM_GAME_ZOOM_CAMERA,
    IM_GAME_DRAG_CAMERA,
    IM_GAME_MS_MOVE,
    IM_GAME_MS_MOVE_ON_UI,
    IM_GAME_LOOK_BACK,
    IM_DEBUG_0,
    IM_DEBUG_9 = IM_DEBUG_0 + 9,
    IM_DEBUG_WIREFRAME,
    IM_CAR_ACC,
    IM_CAR_BREAK,
    IM_CAR_HAND_BREAK,
    IM_CAR_LEFT,
    IM_CAR_RIGHT,
    IM_CAR_HORN,
    IM_CAR_TURNTOWHEELS,
    IM_CAR_SWITCHCAMERA,
    IM_CAR_LIGHTS,
    IM_CAR_GET_OUT_OF_DIFFICULT_PLACE,
    IM_CAR_FIRE_0,
    IM_CAR_FIRE_6 = IM_CAR_FIRE_0 + 6,
    IM_CAR_FIRE_ALL,
    IM_RELOAD_WEAPON,
    IM_CINEMATIC_SKIP,
    IM_CINEMATIC_SKIP_MSG,
    IM_UI_INVENTORY,
    IM_UI_MENUBOOK,
    IM_UI_QUESTLOG,
    IM_UI_JOURNAL,
    IM_UI_MAP,
    IM_UI_VEHICLE_INFO,
    IM_UI_BAR,
    IM_UI_ADDITIONAL_BUILDING,
    IM_UI_HELP,
    IM_UI_TEAM_JOIN,
    IM_UIMP_JOIN_0,
    IM_UIMP_JOIN_7 = IM_UIMP_JOIN_0 + 7,
    IM_UIMP_JOIN_AUTO,
    IM_UIMP_JOIN_SPECTATE,
    IM_PAUSE,
    IM_UI_TOGGLE_INTERFACE,
    IM_QUICK_SAVE,
    IM_QUICK_LOAD,
    IM_UI_PICKUP_ALL,
    IM_MP_WEAPON_PREV,
    IM_MP_WEAPON_NEXT,
    IM_MP_ADD_BOT,
    IM_MP_KILL_BOT,
    IM_MP_RESPAWN,
    IM_KEY_CONTROL,
    IM_EXIT_APP,
    kImpulseCount
};

// The control modes: the binding modes of the key bindings and the application's control mode.
enum ControlMode : int {
    CS_VEHICLE = 0,
    CS_CINEMATIC,
    CS_MAINMENU,
    CS_INITIALIZATION,
    CS_DOT,
    CS_TEAM_JOINING,
    CS_NET_GAME_OVER,
    kControlModeCount
};

// The interface windows by their fixed ids (g_WindowNames); 35-40 and 51 are the unnamed ids the
// overlays and the garage list take themselves.
enum InterfaceWindow : int {
    IW_DLG_BINDKEYS = 0,
    IW_WND_CINEMA_PANEL = 1,
    IW_WND_CINEMA_FADE_PANEL = 2,
    IW_WND_NEW_PROFILE = 3,
    IW_WND_CHANGE_PROFILE = 4,
    IW_WND_LOAD = 5,
    IW_WND_SAVE = 6,
    IW_WND_FADING_MSG_LIST = 7,
    IW_WND_IMPORTANT_FADING_MSG_LIST = 8,
    IW_WND_IGROKA_MOCHAT = 9,
    IW_WND_OPTIONS = 10,
    IW_WND_OPTIONS_VIDEO = 11,
    IW_WND_OPTIONS_SOUND = 12,
    IW_WND_OPTIONS_CONTROL = 13,
    IW_WND_OPTIONS_GAME = 14,
    IW_WND_MULTIPLAYER_OPTIONS = 15,
    IW_WND_MULTIPLAYER_OPTIONS_SERVER = 16,
    IW_WND_MULTIPLAYER_OPTIONS_CLIENT = 17,
    IW_WND_MULTIPLAYER_OPTIONS_OPTIONS = 18,
    IW_WND_MULTIPLAYER_OPTIONS_TEAMS = 19,
    IW_WND_MULTIPLAYER_OPTIONS_CLIENT_ADD = 20,
    IW_WND_MULTIPLAYER_VIEW_MAP = 21,
    IW_WND_MULTIPLAYER_VIEW_CAR = 22,
    IW_WND_CREDITS = 23,
    IW_WND_FADE_PANEL_BEFORE_NEXT_MAP = 24,
    IW_WND_DEMO_SPLASH = 25,
    IW_WND_HELP_SIMPLE_MSG = 26,
    IW_WND_HELP_MAIN_GAME_INTERFACE = 27,
    IW_WND_MSG_BOX = 28,
    IW_WND_REQUEST_DIFFICULTY_LEVEL = 29,
    IW_WND_DEATH_MATCH_STATS = 30,
    IW_WND_TEAM_FOR_JOIN = 31,
    IW_WND_TEAM_DEATH_MATCH_STATS = 32,
    IW_WND_MUSIC_PLAYER = 33,
    IW_HUD = 34,
    IW_LOADING_SCREEN = 41,
    IW_MAIN_MENU = 42,
    IW_PLAY_SCREEN = 43,
    IW_ESC_MENU = 44,
    IW_DEATH_MENU = 45,
    IW_KEY_TIPS = 46,
    IW_OPTIONS = 47,
    IW_QUESTLOG = 48,
    IW_QUESTLOG_LIST = 49,
    IW_GARAGE = 50,
    IW_INTERMISSION = 52,
    IW_BRIEFING = 53,
    IW_RESULTS = 54,
    IW_CREDITS = 55,
};

// When an interface resource is loaded (its attribute loadType); any other name, or none, is kUnknownLoadTime.
enum ResourceLoadTime : int { AT_APP_START = 0, AT_FIRST_LEVEL_START, AT_LEVEL_START, BY_DEMAND, kUnknownLoadTime };

extern const NameTable g_ImpulseNames;
extern const NameTable g_ControlModeNames;
// The 49 named windows; 35 to 40 and 51 have no name.
extern const NameTable g_WindowNames;
extern const NameTable g_LoadTimeNames;
// The 25 kinds, id = position: the fading-message window shows the interface string named by
// the kind's name.
extern const NameTable g_FadingMessageNames;
extern const NameTable g_NavigationPointKindNames;
extern const NameTable g_QuestKindNames;
extern const NameTable g_TextScrollModeNames;
extern const NameTable g_HelpIdNames;

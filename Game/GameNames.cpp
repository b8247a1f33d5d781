/*
 * Translates between the names that text data uses and the numbers that the code uses, in both
 * directions. Constant arrays hold the pairs, and each exported table is a view over one of them,
 * together with the id to return for an unknown name. Lookups walk the array from the front and
 * stop at the first match, so the order of rows matters only where an id or a name occurs twice.
 * The tables own nothing and depend on the arrays, whose text is built during static
 * initialisation; a lookup from another static initialiser could come too early.
 */
#include "Game/GameNames.h"

namespace {

// The enumeration names only the first and last of a numbered series, so the rows between are
// written as sums: IM_DEBUG_0 is 13, which makes IM_DEBUG_3 16. A new impulse needs a row here as
// well as an enumerator.
const GameName kImpulses[] = {
    {IM_MODE_GAME_MENU, "IM_MODE_GAME_MENU"},
    {IM_MODE_MAINMENU, "IM_MODE_MAINMENU"},
    {IM_MODE_CINEMATIC, "IM_MODE_CINEMATIC"},
    {IM_MODE_GAME, "IM_MODE_GAME"},
    {IM_FWD, "IM_FWD"},
    {IM_BK, "IM_BK"},
    {IM_LEFT, "IM_LEFT"},
    {IM_RIGHT, "IM_RIGHT"},
    {IM_GAME_ZOOM_CAMERA, "IM_GAME_ZOOM_CAMERA"},
    {IM_GAME_DRAG_CAMERA, "IM_GAME_DRAG_CAMERA"},
    {IM_GAME_MS_MOVE, "IM_GAME_MS_MOVE"},
    {IM_GAME_MS_MOVE_ON_UI, "IM_GAME_MS_MOVE_ON_UI"},
    {IM_GAME_LOOK_BACK, "IM_GAME_LOOK_BACK"},
    {IM_DEBUG_0, "IM_DEBUG_0"},
    {IM_DEBUG_0 + 1, "IM_DEBUG_1"},
    {IM_DEBUG_0 + 2, "IM_DEBUG_2"},
    {IM_DEBUG_0 + 3, "IM_DEBUG_3"},
    {IM_DEBUG_0 + 4, "IM_DEBUG_4"},
    {IM_DEBUG_0 + 5, "IM_DEBUG_5"},
    {IM_DEBUG_0 + 6, "IM_DEBUG_6"},
    {IM_DEBUG_0 + 7, "IM_DEBUG_7"},
    {IM_DEBUG_0 + 8, "IM_DEBUG_8"},
    {IM_DEBUG_9, "IM_DEBUG_9"},
    {IM_DEBUG_WIREFRAME, "IM_DEBUG_WIREFRAME"},
    {IM_CAR_ACC, "IM_CAR_ACC"},
    {IM_CAR_BREAK, "IM_CAR_BREAK"},
    {IM_CAR_HAND_BREAK, "IM_CAR_HAND_BREAK"},
    {IM_CAR_LEFT, "IM_CAR_LEFT"},
    {IM_CAR_RIGHT, "IM_CAR_RIGHT"},
    {IM_CAR_HORN, "IM_CAR_HORN"},
    {IM_CAR_TURNTOWHEELS, "IM_CAR_TURNTOWHEELS"},
    {IM_CAR_SWITCHCAMERA, "IM_CAR_SWITCHCAMERA"},
    {IM_CAR_LIGHTS, "IM_CAR_LIGHTS"},
    {IM_CAR_GET_OUT_OF_DIFFICULT_PLACE, "IM_CAR_GET_OUT_OF_DIFFICULT_PLACE"},
    {IM_CAR_FIRE_0, "IM_CAR_FIRE_0"},
    {IM_CAR_FIRE_0 + 1, "IM_CAR_FIRE_1"},
    {IM_CAR_FIRE_0 + 2, "IM_CAR_FIRE_2"},
    {IM_CAR_FIRE_0 + 3, "IM_CAR_FIRE_3"},
    {IM_CAR_FIRE_0 + 4, "IM_CAR_FIRE_4"},
    {IM_CAR_FIRE_0 + 5, "IM_CAR_FIRE_5"},
    {IM_CAR_FIRE_6, "IM_CAR_FIRE_6"},
    {IM_CAR_FIRE_ALL, "IM_CAR_FIRE_ALL"},
    {IM_RELOAD_WEAPON, "IM_RELOAD_WEAPON"},
    {IM_CINEMATIC_SKIP, "IM_CINEMATIC_SKIP"},
    {IM_CINEMATIC_SKIP_MSG, "IM_CINEMATIC_SKIP_MSG"},
    {IM_UI_INVENTORY, "IM_UI_INVENTORY"},
    {IM_UI_MENUBOOK, "IM_UI_MENUBOOK"},
    {IM_UI_QUESTLOG, "IM_UI_QUESTLOG"},
    {IM_UI_JOURNAL, "IM_UI_JOURNAL"},
    {IM_UI_MAP, "IM_UI_MAP"},
    {IM_UI_VEHICLE_INFO, "IM_UI_VEHICLE_INFO"},
    {IM_UI_BAR, "IM_UI_BAR"},
    {IM_UI_ADDITIONAL_BUILDING, "IM_UI_ADDITIONAL_BUILDING"},
    {IM_UI_HELP, "IM_UI_HELP"},
    {IM_UI_TEAM_JOIN, "IM_UI_TEAM_JOIN"},
    {IM_UIMP_JOIN_0, "IM_UIMP_JOIN_0"},
    {IM_UIMP_JOIN_0 + 1, "IM_UIMP_JOIN_1"},
    {IM_UIMP_JOIN_0 + 2, "IM_UIMP_JOIN_2"},
    {IM_UIMP_JOIN_0 + 3, "IM_UIMP_JOIN_3"},
    {IM_UIMP_JOIN_0 + 4, "IM_UIMP_JOIN_4"},
    {IM_UIMP_JOIN_0 + 5, "IM_UIMP_JOIN_5"},
    {IM_UIMP_JOIN_0 + 6, "IM_UIMP_JOIN_6"},
    {IM_UIMP_JOIN_7, "IM_UIMP_JOIN_7"},
    {IM_UIMP_JOIN_AUTO, "IM_UIMP_JOIN_AUTO"},
    {IM_UIMP_JOIN_SPECTATE, "IM_UIMP_JOIN_SPECTATE"},
    {IM_PAUSE, "IM_PAUSE"},
    {IM_UI_TOGGLE_INTERFACE, "IM_UI_TOGGLE_INTERFACE"},
    {IM_QUICK_SAVE, "IM_QUICK_SAVE"},
    {IM_QUICK_LOAD, "IM_QUICK_LOAD"},
    {IM_UI_PICKUP_ALL, "IM_UI_PICKUP_ALL"},
    {IM_MP_WEAPON_PREV, "IM_MP_WEAPON_PREV"},
    {IM_MP_WEAPON_NEXT, "IM_MP_WEAPON_NEXT"},
    {IM_MP_ADD_BOT, "IM_MP_ADD_BOT"},
    {IM_MP_KILL_BOT, "IM_MP_KILL_BOT"},
    {IM_MP_RESPAWN, "IM_MP_RESPAWN"},
    {IM_KEY_CONTROL, "IM_KEY_CONTROL"},
    {IM_EXIT_APP, "IM_EXIT_APP"},
};
// Catches an impulse added without its row, or a row without its impulse: 0 to 76 makes 77. It
// compares counts only, so one id entered twice and another left out would still pass.
static_assert(std::size(kImpulses) == kImpulseCount);

// These names are matched as text, so a renamed string no longer matches data that uses the old
// one, even though the code still compiles.
const GameName kControlModes[] = {
    {CS_VEHICLE, "CS_VEHICLE"},
    {CS_CINEMATIC, "CS_CINEMATIC"},
    {CS_MAINMENU, "CS_MAINMENU"},
    {CS_INITIALIZATION, "CS_INITIALIZATION"},
    {CS_DOT, "CS_DOT"},
    {CS_TEAM_JOINING, "CS_TEAM_JOINING"},
    {CS_NET_GAME_OVER, "CS_NET_GAME_OVER"},
};
// kControlModeCount follows the last mode, so a new mode has to be added before it to be counted.
static_assert(std::size(kControlModes) == kControlModeCount);

// Most ids are plain numbers and must agree with InterfaceWindow by hand. Rows need not be sorted,
// as 25 before 23 shows, because lookups compare ids and do not index by position.
const GameName kWindows[] = {
    {0, "IW_DLG_BINDKEYS"},
    {1, "IW_WND_CINEMA_PANEL"},
    {2, "IW_WND_CINEMA_FADE_PANEL"},
    {IW_WND_NEW_PROFILE, "IW_WND_NEW_PROFILE"},
    {IW_WND_CHANGE_PROFILE, "IW_WND_CHANGE_PROFILE"},
    {5, "IW_WND_LOAD"},
    {6, "IW_WND_SAVE"},
    {7, "IW_WND_FADING_MSG_LIST"},
    {8, "IW_WND_IMPORTANT_FADING_MSG_LIST"},
    {9, "IW_WND_IGROKA_MOCHAT"},
    {10, "IW_WND_OPTIONS"},
    {11, "IW_WND_OPTIONS_VIDEO"},
    {12, "IW_WND_OPTIONS_SOUND"},
    {13, "IW_WND_OPTIONS_CONTROL"},
    {14, "IW_WND_OPTIONS_GAME"},
    {15, "IW_WND_MULTIPLAYER_OPTIONS"},
    {16, "IW_WND_MULTIPLAYER_OPTIONS_SERVER"},
    {17, "IW_WND_MULTIPLAYER_OPTIONS_CLIENT"},
    {18, "IW_WND_MULTIPLAYER_OPTIONS_OPTIONS"},
    {19, "IW_WND_MULTIPLAYER_OPTIONS_TEAMS"},
    {20, "IW_WND_MULTIPLAYER_OPTIONS_CLIENT_ADD"},
    {21, "IW_WND_MULTIPLAYER_VIEW_MAP"},
    {22, "IW_WND_MULTIPLAYER_VIEW_CAR"},
    {25, "IW_WND_DEMO_SPLASH"},
    {23, "IW_WND_CREDITS"},
    {IW_WND_FADE_PANEL_BEFORE_NEXT_MAP, "IW_WND_FADE_PANEL_BEFORE_NEXT_MAP"},
    {26, "IW_WND_HELP_SIMPLE_MSG"},
    {27, "IW_WND_HELP_MAIN_GAME_INTERFACE"},
    {28, "IW_WND_MSG_BOX"},
    {29, "IW_WND_REQUEST_DIFFICULTY_LEVEL"},
    {30, "IW_WND_DEATH_MATCH_STATS"},
    {31, "IW_WND_TEAM_FOR_JOIN"},
    {32, "IW_WND_TEAM_DEATH_MATCH_STATS"},
    {33, "IW_WND_MUSIC_PLAYER"},
    {34, "IW_HUD"},
    {IW_LOADING_SCREEN, "IW_LOADING_SCREEN"},
    {IW_MAIN_MENU, "IW_MAIN_MENU"},
    {43, "IW_PLAY_SCREEN"},
    {44, "IW_ESC_MENU"},
    {45, "IW_DEATH_MENU"},
    {46, "IW_KEY_TIPS"},
    {47, "IW_OPTIONS"},
    {48, "IW_QUESTLOG"},
    {49, "IW_QUESTLOG_LIST"},
    {50, "IW_GARAGE"},
    {52, "IW_INTERMISSION"},
    {53, "IW_BRIEFING"},
    {54, "IW_RESULTS"},
    {55, "IW_CREDITS"},
};
// Ids 0 to 34 give 35 rows, 41 to 50 give 10 and 52 to 55 give 4, together 49. The number is
// written out because the ids have gaps and the enumeration has no count.
static_assert(std::size(kWindows) == 49);

// kUnknownLoadTime has no row on purpose: it is the answer for a name that is not found, and
// NameOf gives an empty string for it.
const GameName kLoadTimes[] = {
    {AT_APP_START, "AT_APP_START"},
    {AT_FIRST_LEVEL_START, "AT_FIRST_LEVEL_START"},
    {AT_LEVEL_START, "AT_LEVEL_START"},
    {BY_DEMAND, "BY_DEMAND"},
};

// The names serve as keys of interface strings, so their spelling is part of the data, including
// that of id 18.
const GameName kFadingMessages[] = {
    {0, "fm_convoy_failed"},
    {1, "fm_hunt_completed_no_enemies"},
    {2, "fm_hunt_completed_time_out"},
    {3, "fm_dynamic_quest_completed"},
    {4, "fm_relation_changed"},
    {5, "fm_town_cant_enter_enemy"},
    {6, "fm_town_cant_enter_locked"},
    {7, "fm_town_enter"},
    {8, "fm_item_pickup"},
    {9, "fm_all_chests_taken"},
    {10, "fm_take_chest_hint"},
    {11, "fm_sunrise"},
    {12, "fm_day"},
    {13, "fm_sunset"},
    {14, "fm_night"},
    {15, "fm_items_remained_on_ground"},
    {16, "fm_player_add_money"},
    {17, "fm_player_give_money"},
    {18, "fm_dynamic_quest_failed_because_hirer_becames_enemy"},
    {19, "fm_dynamic_quest_timelimit"},
    {20, "fm_perk_given"},
    {21, "fm_perk_lost"},
    {22, "fm_quest_item_given"},
    {23, "fm_quest_item_lost"},
    {24, "fm_player_add_bonus"},
};

const GameName kNavigationPointKinds[] = {{0, "MAIN_QUEST"}, {1, "USER_QUEST"}, {2, "USER_LOCATION"}};
const GameName kQuestKinds[] = {{0, "STATIC_QUEST"}, {1, "DYNAMIC_QUEST"}};
const GameName kTextScrollModes[] = {{0, "NORMAL"}, {1, "SCROLL"}};
const GameName kHelpIds[] = {{0, "HELP_ID_MAIN_GAME_INTERFACE"}};

}  // namespace

// Compares the name with each record in turn, so the cost grows with the table: up to 77
// comparisons for an impulse.
int NameTable::IdOf(const CStr& name) const
{
    // Answered before the search, so an empty name would not match even a record with empty text.
    if (name.IsEmpty())
        return m_missingId;
    for (const GameName& record : m_records)
        if (record.name == name)
            return record.id;
    return m_missingId;
}

int NameTable::IdOf(const char* name) const
{
    // Null is caught before the string is built from it; other text takes the same path as the
    // overload above, including the rule for empty names.
    return name ? IdOf(CStr(name)) : m_missingId;
}

// Returns a string by value, so the caller can keep or change it without touching the table.
CStr NameTable::NameOf(int id) const
{
    for (const GameName& record : m_records)
        if (record.id == id)
            return record.name;
    return CStr();
}

// Tables without a second argument answer -1 for an unknown name. Callers have to test for that
// before using the result as an index or a window id.
const NameTable g_ImpulseNames{kImpulses};
const NameTable g_ControlModeNames{kControlModes};
const NameTable g_WindowNames{kWindows};
// The one table with its own answer for an unknown name: "BY_DEMAND" gives 3, while a misspelt or
// empty name gives kUnknownLoadTime, which is 4.
const NameTable g_LoadTimeNames{kLoadTimes, kUnknownLoadTime};
const NameTable g_FadingMessageNames{kFadingMessages};
const NameTable g_NavigationPointKindNames{kNavigationPointKinds};
const NameTable g_QuestKindNames{kQuestKinds};
const NameTable g_TextScrollModeNames{kTextScrollModes};
const NameTable g_HelpIdNames{kHelpIds};

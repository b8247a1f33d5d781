// The game's names of input modes and impulses, by id, as its own impulse class knows them; the
// impulse tests use them so that the shipped key-binding files can be checked line by line.
#pragma once

namespace test {

inline constexpr const char* kGameModes[] = {"CS_VEHICLE", "CS_CINEMATIC", "CS_MAINMENU", "CS_INITIALIZATION",
                                             "CS_DOT", "CS_TEAM_JOINING", "CS_NET_GAME_OVER"};

inline constexpr const char* kGameImpulses[] = {
    "IM_MODE_GAME_MENU", "IM_MODE_MAINMENU", "IM_MODE_CINEMATIC", "IM_MODE_GAME", "IM_FWD", "IM_BK",
    "IM_LEFT", "IM_RIGHT", "IM_GAME_ZOOM_CAMERA", "IM_GAME_DRAG_CAMERA", "IM_GAME_MS_MOVE",
    "IM_GAME_MS_MOVE_ON_UI", "IM_GAME_LOOK_BACK", "IM_DEBUG_0", "IM_DEBUG_1", "IM_DEBUG_2", "IM_DEBUG_3",
    "IM_DEBUG_4", "IM_DEBUG_5", "IM_DEBUG_6", "IM_DEBUG_7", "IM_DEBUG_8", "IM_DEBUG_9", "IM_DEBUG_WIREFRAME",
    "IM_CAR_ACC", "IM_CAR_BREAK", "IM_CAR_HAND_BREAK", "IM_CAR_LEFT", "IM_CAR_RIGHT", "IM_CAR_HORN",
    "IM_CAR_TURNTOWHEELS", "IM_CAR_SWITCHCAMERA", "IM_CAR_LIGHTS", "IM_CAR_GET_OUT_OF_DIFFICULT_PLACE",
    "IM_CAR_FIRE_0", "IM_CAR_FIRE_1", "IM_CAR_FIRE_2", "IM_CAR_FIRE_3", "IM_CAR_FIRE_4", "IM_CAR_FIRE_5",
    "IM_CAR_FIRE_6", "IM_CAR_FIRE_ALL", "IM_RELOAD_WEAPON", "IM_CINEMATIC_SKIP", "IM_CINEMATIC_SKIP_MSG",
    "IM_UI_INVENTORY", "IM_UI_MENUBOOK", "IM_UI_QUESTLOG", "IM_UI_JOURNAL", "IM_UI_MAP", "IM_UI_VEHICLE_INFO",
    "IM_UI_BAR", "IM_UI_ADDITIONAL_BUILDING", "IM_UI_HELP", "IM_UI_TEAM_JOIN", "IM_UIMP_JOIN_0",
    "IM_UIMP_JOIN_1", "IM_UIMP_JOIN_2", "IM_UIMP_JOIN_3", "IM_UIMP_JOIN_4", "IM_UIMP_JOIN_5",
    "IM_UIMP_JOIN_6", "IM_UIMP_JOIN_7", "IM_UIMP_JOIN_AUTO", "IM_UIMP_JOIN_SPECTATE", "IM_PAUSE",
    "IM_UI_TOGGLE_INTERFACE", "IM_QUICK_SAVE", "IM_QUICK_LOAD", "IM_UI_PICKUP_ALL", "IM_MP_WEAPON_PREV",
    "IM_MP_WEAPON_NEXT", "IM_MP_ADD_BOT", "IM_MP_KILL_BOT", "IM_MP_RESPAWN", "IM_KEY_CONTROL", "IM_EXIT_APP",
};

// Ids of some of those impulses (their index above).
inline constexpr int kFwd = 4;
inline constexpr int kBk = 5;
inline constexpr int kLeft = 6;
inline constexpr int kMouseMove = 10;

}  // namespace test

// Fixed names shared by the game classes: the standard vehicle part names with the ordered list of
// the eight gun slots, the statistics kept per map, quest items, part and load-point names of
// special objects and the fallback effect names. Names compare case-sensitively. They are built
// during static initialisation, after the kernel whose allocator holds their text, and never
// change afterwards.
#pragma once
#include "Core/stringtkx.h"

namespace ai {

// Vehicle parts.
extern const CStr CHASSIS;
extern const CStr CABIN;
extern const CStr BASKET;
extern const CStr ENGINE;
extern const CStr CABIN_SMALL_GUN;
extern const CStr CABIN_BIG_GUN;
extern const CStr CABIN_SPECIAL_WEAPON;
extern const CStr BASKET_SMALL_GUN_0;
extern const CStr BASKET_SMALL_GUN_1;
extern const CStr BASKET_BIG_GUN_0;
extern const CStr BASKET_BIG_GUN_1;
extern const CStr BASKET_SIDE_GUN;

// The gun slots 0 to 7 in slot order.
constexpr int kGunSlotCount = 8;
extern const CStr* const g_GunSlotNames[kGunSlotCount];

// The class a statistic is created with in the statistics registry.
enum StatisticClass : int {
    STAT_NONE,  // created by nothing; only the reset on a map passage touches it
    STAT_INT,
    STAT_TIME,
    STAT_FLOAT,
    STAT_FAVORITE_STRING,
    STAT_INT_INT_RATIO,
    STAT_INT_MULT,
};

struct StatisticName {
    const char* name;
    StatisticClass statisticClass;
};

// The statistics kept per map (the registry key is the name followed by the map's name).
constexpr int kStatisticCount = 28;
extern const StatisticName g_StatisticNames[kStatisticCount];
// The one statistic a map passage does not reset.
constexpr const char* kStatisticKeptOnPassage = "FastCompletion";

// The game-event name of an id without a name.
extern const CStr STR_UNKNOWN;
// The state or action of a state machine that has none.
extern const CStr STR_UNDEFINED;

// Quest items and prototypes of the player's children.
extern const CStr QUEST_ITEM_GOLDSELLECTOR;
extern const CStr QUEST_ITEM_DRUGS;
extern const CStr QUEST_ITEM_REACH;
extern const CStr QUEST_ITEM_WANTED;
extern const CStr UPGRADE_MANAGER_PROTOTYPE;
extern const CStr RADIO_MANAGER_PROTOTYPE;

// A part description's load point meaning "no load point".
extern const CStr NO_LOAD_POINT;
// Resource types that decide which parts fire.
extern const CStr RESOURCE_TYPE_GUN;
extern const CStr RESOURCE_TYPE_SPECIAL_WEAPON;

// Part and load-point names of special objects.
extern const CStr STATIC_AUTO_GUN_CANNON;
extern const CStr STATIC_AUTO_GUN_DOT;
extern const CStr SUBMARINE_LOAD_POINT;
extern const CStr BOSS05_MOLOTILO;
extern const CStr BOSS03_LOAD_POINT;
extern const CStr BOSS03_CAB04;
extern const CStr BOSS03_MAIN;
extern const CStr BOSS03_WING01;
extern const CStr BOSS03_WING02;
extern const CStr BOSS02_PLATFORM;

// Fallbacks of the live world's effect and decal tables for an index out of range.
extern const CStr EFFECT_EXPLOSION_FALLBACK;
extern const CStr EFFECT_GROUND_SPLASH_FALLBACK;
extern const CStr EFFECT_ROAD_SMOKE_FALLBACK;
extern const CStr EFFECT_WATER_SPLASH_FALLBACK;
extern const CStr DECAL_FALLBACK;

}  // namespace ai

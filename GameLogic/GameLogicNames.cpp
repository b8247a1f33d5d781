/*
 * Defines the shared name constants and two fixed tables that other code indexes. The strings are
 * built at run time during static initialisation, in the order written here. The gun slot table
 * holds their addresses and the statistics table holds plain literals, so neither copies a CStr.
 */
#include "GameLogic/GameLogicNames.h"

namespace ai {

const CStr CHASSIS("CHASSIS");
const CStr CABIN("CABIN");
const CStr BASKET("BASKET");
const CStr ENGINE("ENGINE");
const CStr CABIN_SMALL_GUN("CABIN_SMALL_GUN");
const CStr CABIN_BIG_GUN("CABIN_BIG_GUN");
const CStr CABIN_SPECIAL_WEAPON("CABIN_SPECIAL_WEAPON");
const CStr BASKET_SMALL_GUN_0("BASKET_SMALL_GUN_0");
const CStr BASKET_SMALL_GUN_1("BASKET_SMALL_GUN_1");
const CStr BASKET_BIG_GUN_0("BASKET_BIG_GUN_0");
const CStr BASKET_BIG_GUN_1("BASKET_BIG_GUN_1");
const CStr BASKET_SIDE_GUN("BASKET_SIDE_GUN");

// The position is the slot number, so reordering rows renumbers slots: slot 0 is CABIN_SMALL_GUN,
// slot 3 is BASKET_SMALL_GUN_0 and slot 7 is BASKET_SIDE_GUN. Cabin slots take 0 to 2, basket
// slots 3 to 7.
const CStr* const g_GunSlotNames[kGunSlotCount] = {
    &CABIN_SMALL_GUN,    &CABIN_BIG_GUN,    &CABIN_SPECIAL_WEAPON, &BASKET_SMALL_GUN_0,
    &BASKET_SMALL_GUN_1, &BASKET_BIG_GUN_0, &BASKET_BIG_GUN_1,     &BASKET_SIDE_GUN,
};

// The row count has to equal kStatisticCount: an extra row does not compile, but a missing one
// leaves a null name at the end. Names form part of the registry key, so a changed spelling gives
// a different key. The FastCompletion row must also match kStatisticKeptOnPassage.
const StatisticName g_StatisticNames[kStatisticCount] = {
    {"Wares", STAT_INT},
    {"GameTime", STAT_TIME},
    {"RealTime", STAT_TIME},
    {"PeoplesKilled", STAT_INT},
    {"PathElapsed", STAT_FLOAT},
    {"GDP", STAT_INT},
    {"DeathCounter", STAT_INT},
    {"VehiclesKilled", STAT_INT},
    {"ShellsEmitted", STAT_INT},
    {"FavoriteGun", STAT_FAVORITE_STRING},
    {"HitRatio", STAT_INT_INT_RATIO},
    {"QuestsCompleted", STAT_NONE},
    {"EasyEnemyKilled", STAT_INT_MULT},
    {"HardEnemyKilled", STAT_INT_MULT},
    {"MiniBossesKilled", STAT_INT_MULT},
    {"ZombieKilled", STAT_INT_MULT},
    {"DetonatingZombieKilled", STAT_INT_MULT},
    {"MushroomsDestroyed", STAT_INT_MULT},
    {"FastCompletion", STAT_INT},
    {"BossesDestroyed", STAT_INT_MULT},
    {"UsualItemsPicked", STAT_INT_INT_RATIO},
    {"RareItemsPicked", STAT_INT_INT_RATIO},
    {"UniqueItemsPicked", STAT_INT},
    {"SecretPlacesFound", STAT_INT_MULT},
    {"MainTaskPerformed", STAT_INT_MULT},
    {"CollectionCompleted", STAT_INT_MULT},
    {"AuxTaskPerformed", STAT_INT_MULT},
    {"BonusTotal", STAT_INT},
};

const CStr STR_UNKNOWN("Unknown");
const CStr STR_UNDEFINED("Undefined");

// These values are lower or mixed case, unlike the part names, and must keep that spelling because
// comparison is case-sensitive.
const CStr QUEST_ITEM_GOLDSELLECTOR("quest_goldsellector");
const CStr QUEST_ITEM_DRUGS("quest_drugs");
const CStr QUEST_ITEM_REACH("quest_reach");
const CStr QUEST_ITEM_WANTED("quest_wanted");
const CStr UPGRADE_MANAGER_PROTOTYPE("upgradeManager");
const CStr RADIO_MANAGER_PROTOTYPE("radioManager");

// A real string and not an empty one, so code has to compare with this constant to detect a
// missing load point.
const CStr NO_LOAD_POINT("NO_LP");
const CStr RESOURCE_TYPE_GUN("GUN");
const CStr RESOURCE_TYPE_SPECIAL_WEAPON("SPECIAL_WEAPON");

const CStr STATIC_AUTO_GUN_CANNON("CANNON");
const CStr STATIC_AUTO_GUN_DOT("DOT");
const CStr SUBMARINE_LOAD_POINT("LP_PART01");
const CStr BOSS05_MOLOTILO("MOLOTILO");
const CStr BOSS03_LOAD_POINT("LP_LOAD01");
const CStr BOSS03_CAB04("CAB04");
const CStr BOSS03_MAIN("MAIN");
const CStr BOSS03_WING01("WING01");
const CStr BOSS03_WING02("WING02");
const CStr BOSS02_PLATFORM("PLATFORM");

const CStr EFFECT_EXPLOSION_FALLBACK("ET_PS_EXPLOSION");
const CStr EFFECT_GROUND_SPLASH_FALLBACK("ET_PS_GROUNDSPLASH");
const CStr EFFECT_ROAD_SMOKE_FALLBACK("ET_PS_ROADSMOKE");
const CStr EFFECT_WATER_SPLASH_FALLBACK("ET_PS_WATERSPLASH");
const CStr DECAL_FALLBACK("DC_TEST");

}  // namespace ai

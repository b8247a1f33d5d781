/*
 * Translates between the names of game enumerations and their integer values. Each EnumName table
 * pairs a value with its text, and two templates search such a table in either direction; the
 * public functions only choose the table and the result for an unknown name. A value outside its
 * table gives a default-constructed string. An unknown name gives a fallback that differs by
 * enumeration, and only the dynamic quest status lookup also logs an error.
 */
#include "GameLogic/GameLogicEnums.h"

#include "Core/Log.h"

#include <cstring>

namespace ai {

// The size is written out, so adding an entry means changing the number too. With fewer entries
// than the size, the rest would have a null name, which the strcmp in ValueOf cannot take.
const EnumName g_FiringTypeNames[16] = {
    {FT_MACHINE_GUN, "MachineGun"}, {FT_CANNON, "Cannon"},           {FT_SHOT_GUN, "ShotGun"},
    {FT_LASER, "Laser"},            {FT_PLASMA, "Plasma"},           {FT_ROCKET, "Rocket"},
    {FT_ARTILLERY, "Artillery"},    {FT_THUNDERBOLT, "Thunderbolt"}, {FT_MINE, "Mine"},
    {FT_NAIL, "Nail"},              {FT_TURBO, "Turbo"},             {FT_OIL, "Oil"},
    {FT_SMOKE, "Smoke"},            {FT_THORNS, "Thorns"},           {FT_FLAME_PLASMA, "FlamePlasma"},
    {FT_ELECTRO_PLASMA, "ElectroPlasma"},
};

const EnumName g_DamageTypeNames[4] = {
    {DT_PIERCING, "PIERCING"}, {DT_BLAST, "BLAST"}, {DT_ENERGY, "ENERGY"}, {DT_WATER, "WATER"}};

// The values are plain numbers and do not follow the position: the fourth entry is 11,
// PP_MOTION_BLUR, while 3 comes three entries later. Search by value and never index this table
// with a parameter id.
const EnumName g_ProfileParamNames[PP_COUNT] = {
    {0, "PP_SAVE_SORT_ARG"},
    {1, "PP_SAVE_SORT_DIR"},
    {2, "PP_NEXT_SAVE_FOLDER_NUM"},
    {11, "PP_MOTION_BLUR"},
    {12, "PP_MOTION_BLUR_ALPHA"},
    {13, "PP_BLOOM"},
    {3, "PP_QUESTS_FILTER"},
    {4, "PP_MOUSE_SENSITIVITY"},
    {5, "PP_MOUSE_YAXIS_FLIP"},
    {6, "PP_MOUSE_XAXIS_FLIP"},
    {7, "PP_WARELIST_MODE"},
    {8, "PP_INPUT_LANGUAGE"},
    {9, "PP_NUM_RADIO_REPLIES_COEFF"},
    {10, "PP_MINIMAP_ENABLE_OBJECT_NAMES"},
    {14, "PP_AUTOHELP_ENABLED"},
    {15, "PP_DIFFICULTY_LEVEL"},
    {16, "PP_AVAILABLE_MUSIC_BLOCKS"},
    {17, "PP_SELECTED_MUSIC_BLOCKS_SINGLE"},
    {18, "PP_SELECTED_MUSIC_BLOCKS_MULTI"},
    {19, "PP_SELECT_MUSIC_BLOCKS_MANUALLY"},
    {20, "PP_HELP_ID_MAIN_GAME_INTERFACE"},
    {21, "PP_NET_NICKNAME"},
    {22, "PP_NETOPT_GAME_DESCR"},
    {23, "PP_NETOPT_GAME_TYPE"},
    {24, "PP_NETOPT_MAP"},
    {25, "PP_NETOPT_CAR_TYPE"},
    {26, "PP_NETOPT_FRAGLIMIT"},
    {27, "PP_NETOPT_TIMELIMIT"},
    {28, "PP_NETOPT_NUM_PLAYERS"},
    {29, "PP_NETOPT_NUM_BOTS"},
    {30, "PP_NETOPT_FRIENDLY_FIRE"},
    {31, "PP_NETOPT_PORT"},
    {32, "PP_NETOPT_PLAYER_SHEME"},
    {33, "PP_NETOPT_PLAYER_COLORS"},
    {34, "PP_NETOPT_PLAYER_LOGO"},
    {35, "PP_NETOPT_AUTOCHANGE"},
};

const EnumName g_DynamicQuestStatusNames[5] = {{DQS_NOT_TAKEN, "NOT_TAKEN"},
                                               {DQS_PROCESSING, "PROCESSING"},
                                               {DQS_COMPLETE, "COMPLETE"},
                                               {DQS_FAILED, "FAILED"},
                                               {DQS_FORGOTTEN, "FORGOTTEN"}};

const EnumName g_NpcTypeNames[2] = {{NPC_BARMAN, "BARMAN"}, {NPC_CLIENT, "CLIENT"}};

const EnumName g_BuildingTypeNames[5] = {{BT_ADMINISTRATION, "Administration"},
                                         {BT_BAR, "Bar"},
                                         {BT_SHOP, "Shop"},
                                         {BT_WORKSHOP, "Workshop"},
                                         {BT_GARAGE, "Garage"}};

// Unlike the tables above this one stores no values, so the position alone ties a name to its
// number: "Convoy" is 3. Reordering the names would change their meaning.
const char* const g_DynamicQuestTypeNames[DQT_COUNT] = {"Destroy", "Reach", "ReachComplete", "Convoy",   "Peace",
                                                        "Hunt",    "Drugs", "SellDrugs",     "Treasure"};

const EnumName g_CharismaMaskNames[CM_COUNT] = {{CM_TRADE, "MASK_TRADE"}, {CM_WAR, "MASK_WAR"}};

namespace {

// Compares whole names with case, from the first entry on, and returns the caller's fallback when
// nothing matches: "Cannon" gives FT_CANNON, but "cannon" gives FT_UNKNOWN through
// GetFiringTypeByName. N is deduced from the array, so the loop follows the table's size.
template <size_t N> int ValueOf(const EnumName (&table)[N], const CStr& name, int unknown)
{
    for (const EnumName& entry : table)
        if (strcmp(entry.name, name.c_str()) == 0)
            return entry.value;
    return unknown;
}

// Matches the stored value, not the index: 11 in the profile table passes 0, 1 and 2 and returns
// "PP_MOTION_BLUR".
template <size_t N> CStr NameOf(const EnumName (&table)[N], int value)
{
    for (const EnumName& entry : table)
        if (entry.value == value)
            return CStr(entry.name);
    return CStr();
}

}  // namespace

int GetFiringTypeByName(const CStr& name) { return ValueOf(g_FiringTypeNames, name, FT_UNKNOWN); }
CStr GetFiringTypeName(int value) { return NameOf(g_FiringTypeNames, value); }
int GetDamageTypeByName(const CStr& name) { return ValueOf(g_DamageTypeNames, name, DT_UNKNOWN); }
CStr GetDamageTypeName(int value) { return NameOf(g_DamageTypeNames, value); }
int GetProfileParamByName(const CStr& name) { return ValueOf(g_ProfileParamNames, name, PP_NONE); }
CStr GetProfileParamName(int id) { return NameOf(g_ProfileParamNames, id); }
CStr GetDynamicQuestStatusName(int value) { return NameOf(g_DynamicQuestStatusNames, value); }
// An unknown name becomes NPC_CLIENT, so the caller cannot tell it from a real "CLIENT".
int GetNpcTypeByName(const CStr& name) { return ValueOf(g_NpcTypeNames, name, NPC_CLIENT); }
CStr GetNpcTypeName(int value) { return NameOf(g_NpcTypeNames, value); }
int GetBuildingTypeByName(const CStr& name) { return ValueOf(g_BuildingTypeNames, name, BT_UNKNOWN); }
CStr GetBuildingTypeName(int value) { return NameOf(g_BuildingTypeNames, value); }

int GetDynamicQuestStatusByName(const CStr& name)
{
    constexpr int kNotFound = -1;
    // The search uses -1 as its fallback to tell a missing name from a real status; this needs
    // every status value to differ from -1. "DONE" comes back as -1, is logged and ends as
    // DQS_FORGOTTEN, while "FORGOTTEN" yields the same status without a log line.
    const int value = ValueOf(g_DynamicQuestStatusNames, name, kNotFound);
    if (value != kNotFound)
        return value;
    tkx::LogLine(tkx::LOG_ERROR, CStr("Error: undefined dynamic quest status: ") + name);
    return DQS_FORGOTTEN;
}

}  // namespace ai

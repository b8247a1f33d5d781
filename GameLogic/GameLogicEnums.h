// Enumerations read from data files and saved values, each with its fixed table of value and name
// and the lookups both ways. A lookup walks its table from the first entry and stops at the first
// match (names compare case-sensitively); a name that is not in a table answers that table's
// value for "unknown", and a value without an entry answers an empty name.
#pragma once
#include "Core/stringtkx.h"

namespace ai {

struct EnumName {
    int value;
    const char* name;
};

enum FiringType : int {
    FT_MACHINE_GUN, FT_CANNON, FT_SHOT_GUN, FT_LASER, FT_PLASMA, FT_ROCKET, FT_ARTILLERY, FT_THUNDERBOLT,
    FT_MINE, FT_NAIL, FT_TURBO, FT_OIL, FT_SMOKE, FT_THORNS, FT_FLAME_PLASMA, FT_ELECTRO_PLASMA,
    FT_UNKNOWN,
};
enum DamageType : int { DT_PIERCING, DT_BLAST, DT_ENERGY, DT_WATER, DT_UNKNOWN };
enum DynamicQuestStatus : int { DQS_NOT_TAKEN, DQS_PROCESSING, DQS_COMPLETE, DQS_FAILED, DQS_FORGOTTEN };
enum NpcType : int { NPC_BARMAN, NPC_CLIENT };
enum DynamicQuestType : int {
    DQT_DESTROY, DQT_REACH, DQT_REACH_COMPLETE, DQT_CONVOY, DQT_PEACE, DQT_HUNT, DQT_DRUGS, DQT_SELL_DRUGS,
    DQT_TREASURE, DQT_COUNT,
};
enum BuildingType : int { BT_ADMINISTRATION, BT_BAR, BT_SHOP, BT_WORKSHOP, BT_GARAGE, BT_UNKNOWN };
enum CharismaMask : int { CM_TRADE, CM_WAR, CM_COUNT };
// Ids of the player profile parameters; PP_NONE stands for no parameter.
constexpr int PP_COUNT = 36;
constexpr int PP_NONE = 36;

extern const EnumName g_FiringTypeNames[16];
extern const EnumName g_DamageTypeNames[4];
// In the table's own order, which is not id order.
extern const EnumName g_ProfileParamNames[PP_COUNT];
extern const EnumName g_DynamicQuestStatusNames[5];
extern const EnumName g_NpcTypeNames[2];
extern const EnumName g_BuildingTypeNames[5];
// Indexed by the quest type.
extern const char* const g_DynamicQuestTypeNames[DQT_COUNT];
extern const EnumName g_CharismaMaskNames[CM_COUNT];

int GetFiringTypeByName(const CStr& name);
CStr GetFiringTypeName(int value);
int GetDamageTypeByName(const CStr& name);
CStr GetDamageTypeName(int value);
int GetProfileParamByName(const CStr& name);
CStr GetProfileParamName(int id);
// Logs "Error: undefined dynamic quest status: " and the name for an unknown one.
int GetDynamicQuestStatusByName(const CStr& name);
CStr GetDynamicQuestStatusName(int value);
int GetNpcTypeByName(const CStr& name);
CStr GetNpcTypeName(int value);
int GetBuildingTypeByName(const CStr& name);
CStr GetBuildingTypeName(int value);

}  // namespace ai

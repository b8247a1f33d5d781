/*
 * Lets scripts drive towns through a table of wrapper functions. Each wrapper takes the town from
 * slot 0 of the context and its arguments from slot 1 on, calls the matching town method and
 * pushes the result if there is one. No state is kept here; everything lives in the town.
 */
#include "GameLogic/Objects/TownScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Town.h"
#include "platform/Truncate.h"

#include <cmath>

namespace ai {

namespace {

// The cast is unchecked and relies on GetObject being asked for a "Town".
Town* Self(ScriptContext& context)
{
    return static_cast<Town*>(context.GetObject(0, "Town"));
}

int GetOpenGateToPlayer(ScriptContext& context)
{
    context.PushBool(Self(context)->GetOpenGateToPlayer());
    return 1;
}

int SetOpenGateToPlayer(ScriptContext& context)
{
    Self(context)->SetOpenGateToPlayer(context.GetBool(1));
    return 1;
}

int SetRuined(ScriptContext& context)
{
    Self(context)->SetRuined(context.GetBool(1));
    return 1;
}

int IsRuined(ScriptContext& context)
{
    context.PushBool(Self(context)->GetRuined());
    return 1;
}

// The push hands the script whatever the town returned as the new caravan.
int SpawnCaravanToLocation(ScriptContext& context)
{
    const char* name = context.GetString(1);
    context.PushObject(Self(context)->SpawnCaravanToLocation(CStr(name)));
    return 1;
}

// A kind that is no number, or none of the six, asserts and makes nothing.
int GenerateDynamicQuestExplicit(ScriptContext& context)
{
    // Scripts pass numbers as floats, so 2.9 is cut to kind 2. NaN and infinity have no integer
    // value and are replaced by -1, which ends in the default case of GenerateDynamicQuests.
    const float kind = context.GetFloat(1);
    Self(context)->GenerateDynamicQuests(std::isfinite(kind) ? platform::TruncateToInt(kind) : -1);
    return 1;
}

}  // namespace

// The names and signatures are what scripts see. The row of nulls closes the table, which carries
// no length, so new methods go above it.
const ScriptMethod g_townScriptMethods[] = {
    {"SpawnCaravanToLocation", SCRIPT_METHOD_CONTEXT, {SpawnCaravanToLocation}, 0, "Team", "string locationName",
     "Spawns a caravan driving to the location"},
    {"GetOpenGateToPlayer", SCRIPT_METHOD_CONTEXT, {GetOpenGateToPlayer}, 0, "bool", "",
     "Returns whether the town may open gates to player"},
    {"SetOpenGateToPlayer", SCRIPT_METHOD_CONTEXT, {SetOpenGateToPlayer}, 0, "void", "bool openGate",
     "Sets whether the town may open gates to player"},
    {"SetRuined", SCRIPT_METHOD_CONTEXT, {SetRuined}, 0, "void", "bool bRuined", "Sets/removes ruin status"},
    {"IsRuined", SCRIPT_METHOD_CONTEXT, {IsRuined}, 0, "bool", "", "Returns ruin status"},
    {"GenerateDynamicQuestExplicit", SCRIPT_METHOD_CONTEXT, {GenerateDynamicQuestExplicit}, 0, "void",
     "int nQuestType", "Generates new quest of the desired type"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

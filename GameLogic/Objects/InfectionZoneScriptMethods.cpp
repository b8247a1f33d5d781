/*
 * Lets scripts call two infection zone operations: each handler takes its zone from object 0 of
 * the script context and forwards the call, and IsPlayerInside pushes its answer back.
 */
#include "GameLogic/Objects/InfectionZoneScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/InfectionZone.h"

namespace ai {

namespace {

InfectionZone* Self(ScriptContext& context)
{
    return static_cast<InfectionZone*>(context.GetObject(0, "InfectionZone"));
}

int ResetTimeOut(ScriptContext& context)
{
    Self(context)->ResetTimeOut();
    return 1;
}

int IsPlayerInside(ScriptContext& context)
{
    context.PushBool(Self(context)->IsPlayerInside());
    return 1;
}

}  // namespace

// The last entry has a null name and ends the table, since the header declares the array without a
// size.
const ScriptMethod g_infectionZoneScriptMethods[] = {
    {"ResetTimeOut", SCRIPT_METHOD_CONTEXT, {ResetTimeOut}, 0, "void", "",
     "clears timeout to enable generation of enemies on next frame"},
    {"IsPlayerInside", SCRIPT_METHOD_CONTEXT, {IsPlayerInside}, 0, "bool", "",
     "finds out if player is inside the zone"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

/*
 * Binds script calls on a team to the team's own methods. Each wrapper takes the team from
 * argument 0 and, where the method has a parameter, reads it from argument 1, then pushes the
 * result if there is one. The table at the end ties the wrappers to their script names and
 * signatures, and an entry of nulls closes it.
 */
#include "GameLogic/Objects/TeamScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Team.h"
#include "GameLogic/Objects/Vehicle.h"

#include <algorithm>
#include <cmath>

namespace ai {

namespace {

Team* Self(ScriptContext& context)
{
    return static_cast<Team*>(context.GetObject(0, "Team"));
}

int SetDestination(ScriptContext& context)
{
    const CVector* destination = context.GetVector(1);
    // A missing vector, or one with a NaN or infinite component, is dropped here, and the team is
    // given no new destination.
    if (destination && std::isfinite(destination->LengthSq()))
        Self(context)->SetDestination(*destination);
    return 1;
}

int HoldFire(ScriptContext& context)
{
    // Negative times are raised to 0: -500 is passed on as 0.
    Self(context)->HoldFire(std::max(0, context.GetInt(1)));
    return 1;
}

int SetExternalPathByName(ScriptContext& context)
{
    const char* name = context.GetString(1);
    // A null name is passed on as an empty string.
    Self(context)->SetExternalPathByName(CStr(name ? name : ""));
    return 1;
}

int GetNumVehicles(ScriptContext& context)
{
    context.PushInt(Self(context)->GetNumVehicles());
    return 1;
}

int GetVehicle(ScriptContext& context)
{
    context.PushObject(Self(context)->GetVehicle(context.GetInt(1)));
    return 1;
}

}  // namespace

const ScriptMethod g_teamScriptMethods[] = {
    {"SetDestination", SCRIPT_METHOD_CONTEXT, {SetDestination}, 0, "void", "const CVector& destination",
     "Sends the team to the destination"},
    {"HoldFire", SCRIPT_METHOD_CONTEXT, {HoldFire}, 0, "void", "int msc", "The team's vehicles hold fire"},
    {"SetExternalPathByName", SCRIPT_METHOD_CONTEXT, {SetExternalPathByName}, 0, "void", "string pathName",
     "The team drives the named external path"},
    {"GetNumVehicles", SCRIPT_METHOD_CONTEXT, {GetNumVehicles}, 0, "int", "", "Returns number of vehicles"},
    {"GetVehicle", SCRIPT_METHOD_CONTEXT, {GetVehicle}, 0, "object", "int numVehicle", "Returns vehicle by given index"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

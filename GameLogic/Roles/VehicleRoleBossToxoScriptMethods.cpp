/*
 * Exposes two of the boss role's methods to scripts through handlers that fetch the role from the
 * script context and forward the call.
 */
#include "GameLogic/Roles/VehicleRoleBossToxoScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Roles/VehicleRoleBossToxo.h"

namespace ai {

namespace {

VehicleRoleBossToxo* Self(ScriptContext& context)
{
    return static_cast<VehicleRoleBossToxo*>(context.GetObject(0, "VehicleRoleBossToxo"));
}

int MakeInvincible(ScriptContext& context)
{
    Self(context)->MakeInvincible();
    return 1;
}

int LogIds(ScriptContext& context)
{
    Self(context)->LogIds();
    return 1;
}

}  // namespace

// The row of nulls ends the table, which carries no count, so new methods go above it.
const ScriptMethod g_vehicleRoleBossToxoScriptMethods[] = {
    {"MakeInvincible", SCRIPT_METHOD_CONTEXT, {MakeInvincible}, 0, "void", "",
     "makes the boss invincible while its guards stand"},
    {"LogIds", SCRIPT_METHOD_CONTEXT, {LogIds}, 0, "void", "", "prints the ids of the standing guards"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

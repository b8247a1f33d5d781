/*
 * Lets scripts read and change a gun's ammunition and charge state. Each function takes the gun
 * from argument 0 through GunOf, and the setters take their value from argument 1. The getters
 * push one integer, and the table at the end ties the functions to the names and signatures that
 * scripts use.
 */
#include "GameLogic/Objects/Guns/GunScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Guns/Gun.h"

namespace ai {

namespace {

// A self that is no gun raises a script error here, before any method changes anything.
Gun* GunOf(ScriptContext& context)
{
    return static_cast<Gun*>(context.GetObject(0, "Gun"));
}

int GetShellsInCurrentCharge(ScriptContext& context)
{
    context.PushInt(int(GunOf(context)->GetShellsInCurrentCharge()));
    return 1;
}

// A negative count is a large unsigned one: the charge size.
int SetShellsInCurrentCharge(ScriptContext& context)
{
    GunOf(context)->SetShellsInCurrentCharge(uint32_t(context.GetInt(1)));
    return 1;
}

int GetShellsInPool(ScriptContext& context)
{
    context.PushInt(int(GunOf(context)->GetShellsInPool()));
    return 1;
}

int SetShellsInPool(ScriptContext& context)
{
    // The cast wraps a negative count, so -1 arrives as 4294967295 and what becomes of it is up to
    // the gun.
    GunOf(context)->SetShellsInPool(uint32_t(context.GetInt(1)));
    return 1;
}

int GetChargeState(ScriptContext& context)
{
    context.PushInt(GunOf(context)->GetChargeState());
    return 1;
}

int SetChargeState(ScriptContext& context)
{
    // The number is passed on as the script gave it, with no check against the known states here.
    GunOf(context)->SetChargeState(context.GetInt(1));
    return 1;
}

}  // namespace

// A new method needs its row above the closing null record, since that record marks the end of the
// table.
const ScriptMethod g_gunScriptMethods[] = {
    {"GetShellsInCurrentCharge", SCRIPT_METHOD_CONTEXT, {GetShellsInCurrentCharge}, 0, "int", "", ""},
    {"SetShellsInCurrentCharge", SCRIPT_METHOD_CONTEXT, {SetShellsInCurrentCharge}, 0, "void", "int shells", ""},
    {"GetShellsInPool", SCRIPT_METHOD_CONTEXT, {GetShellsInPool}, 0, "int", "", ""},
    {"SetShellsInPool", SCRIPT_METHOD_CONTEXT, {SetShellsInPool}, 0, "void", "int shells", ""},
    {"GetChargeState", SCRIPT_METHOD_CONTEXT, {GetChargeState}, 0, "int", "", ""},
    {"SetChargeState", SCRIPT_METHOD_CONTEXT, {SetChargeState}, 0, "void", "int state", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

/*
 * Lets scripts break, destroy, freeze and ground a breakable object. Each handler takes the object
 * from argument 0 through Self, reads its flag, if it has one, from argument 1, makes one call on
 * the object and returns 1. The table at the end binds the script names to these handlers.
 */
#include "GameLogic/Objects/BreakableObjectScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/BreakableObject.h"

namespace ai {

namespace {

BreakableObject* Self(ScriptContext& context)
{
    return static_cast<BreakableObject*>(context.GetObject(0, "BreakableObject"));
}

int SetCanChangeState(ScriptContext& context)
{
    Self(context)->SetCanChangeState(context.GetBool(1));
    return 1;
}

int SetEnabled(ScriptContext& context)
{
    // This breaks the object and takes no flag. SetState ignores the request while state changes
    // are frozen.
    Self(context)->SetState(BS_BROKEN);
    return 1;
}

int SetDestroyed(ScriptContext& context)
{
    Self(context)->SetState(BS_DESTROYED);
    return 1;
}

int SetPositioningOnGround(ScriptContext& context)
{
    Self(context)->SetPositioningOnGround(context.GetBool(1));
    return 1;
}

}  // namespace

const ScriptMethod g_breakableObjectScriptMethods[] = {
    {"SetCanChangeState", SCRIPT_METHOD_CONTEXT, {SetCanChangeState}, 0, "void", "bool bCanChangeState", ""},
    {"SetEnabled", SCRIPT_METHOD_CONTEXT, {SetEnabled}, 0, "void", "", "Enables breakable object"},
    {"SetDestroyed", SCRIPT_METHOD_CONTEXT, {SetDestroyed}, 0, "void", "", "Destroy breakable object"},
    {"SetPositioningOnGround", SCRIPT_METHOD_CONTEXT, {SetPositioningOnGround}, 0, "void", "bool bPositioningOnGround",
     "Enables or disables object positioning on ground"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

/*
 * Lets scripts give a walking unit its paths and kill it. Each method takes the unit from argument
 * 0 and hands the work to PhysicUnit; the table at the end ties the script names to the functions.
 */
#include "GameLogic/Objects/PhysicUnitScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/PhysicUnit.h"

namespace ai {

namespace {

PhysicUnit* PhysicUnitOf(ScriptContext& context)
{
    return static_cast<PhysicUnit*>(context.GetObject(0, "PhysicUnit"));
}

// Argument 1 as a string. A null pointer becomes an empty name, so PhysicUnit is left to refuse
// it.
CStr PathNameOf(ScriptContext& context)
{
    const char* name = context.GetString(1);
    return CStr(name ? name : "");
}

int AddWalkPathByName(ScriptContext& context)
{
    // The script gets false when the unit refuses the path, for example a duplicate.
    context.PushBool(PhysicUnitOf(context)->AddWalkPath(PathNameOf(context)));
    return 1;
}

int SetWalkPathByName(ScriptContext& context)
{
    context.PushBool(PhysicUnitOf(context)->SetWalkPath(PathNameOf(context)));
    return 1;
}

int SetDeadState(ScriptContext& context)
{
    PhysicUnitOf(context)->SetDead(true);
    return 1;
}

}  // namespace

const ScriptMethod g_physicUnitScriptMethods[] = {
    {"AddWalkPathByName", SCRIPT_METHOD_CONTEXT, {AddWalkPathByName}, 0, "bool", "const char* pathName",
     "Add walk path"},
    {"SetWalkPathByName", SCRIPT_METHOD_CONTEXT, {SetWalkPathByName}, 0, "bool", "const char* pathName",
     "Set path to walk"},
    {"SetDeadState", SCRIPT_METHOD_CONTEXT, {SetDeadState}, 0, "void", "", "Turn physic unit into ragdoll"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

/*
 * Lets scripts read a location's radius and read or switch its active flag, through a table whose
 * entries each unpack the script context and forward to the Location object.
 */
#include "GameLogic/Objects/LocationScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Location.h"

namespace ai {

namespace {

Location* LocationOf(ScriptContext& context)
{
    // Slot 0 holds the object the method is called on, so script arguments start at 1, as in
    // SetActive. The cast relies on GetObject having matched the class name.
    return static_cast<Location*>(context.GetObject(0, "Location"));
}

int GetRadius(ScriptContext& context)
{
    context.PushFloat(LocationOf(context)->GetRadius());
    return 1;
}

int IsActive(ScriptContext& context)
{
    context.PushBool(LocationOf(context)->IsActive());
    return 1;
}

int SetActive(ScriptContext& context)
{
    LocationOf(context)->SetActive(context.GetBool(1));
    return 1;
}

}  // namespace

const ScriptMethod g_locationScriptMethods[] = {
    {"GetRadius", SCRIPT_METHOD_CONTEXT, {GetRadius}, 0, "float", "", "Returns radius of the location"},
    {"IsActive", SCRIPT_METHOD_CONTEXT, {IsActive}, 0, "bool", "", "Returns true if location is active"},
    {"SetActive", SCRIPT_METHOD_CONTEXT, {SetActive}, 0, "void", "bool active", "Sets location active state"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

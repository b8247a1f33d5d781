/*
 * Lets scripts call four methods of SimplePhysicObj. Each wrapper takes the object from argument
 * 0, reads the rest by position and forwards them, and the table at the end ties the wrappers to
 * their script names and signatures.
 */
#include "GameLogic/Objects/Base/SimplePhysicObjScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Base/SimplePhysicObj.h"

namespace ai {

namespace {

SimplePhysicObj* SimplePhysicObjOf(ScriptContext& context)
{
    return static_cast<SimplePhysicObj*>(context.GetObject(0, "SimplePhysicObj"));
}

int SetNodeAction(ScriptContext& context)
{
    SimplePhysicObj* self = SimplePhysicObjOf(context);
    // The second argument is fixed at true and out of a script's reach, as in SetScale below.
    self->SetNodeAction(context.GetInt(1), true);
    return 1;
}

int SetNextForAnimation(ScriptContext& context)
{
    SimplePhysicObj* self = SimplePhysicObjOf(context);
    self->SetNextForAnimation(context.GetInt(1), context.GetInt(2));
    return 1;
}

int SetScale(ScriptContext& context)
{
    SimplePhysicObj* self = SimplePhysicObjOf(context);
    self->SetScale(context.GetFloat(1), true);
    return 1;
}

int SetDeadTimer(ScriptContext& context)
{
    SimplePhysicObj* self = SimplePhysicObjOf(context);
    self->SetDeadTimer(context.GetFloat(1), context.GetFloat(2), context.GetBool(3));
    return 1;
}

}  // namespace

// The signature texts have to agree with what the wrappers read: SetDeadTimer takes arguments 1 to
// 3 as float, float and bool. New entries go before the closing null record.
const ScriptMethod g_simplePhysicObjScriptMethods[] = {
    {"SetNodeAction", SCRIPT_METHOD_CONTEXT, {SetNodeAction}, 0, "void", "int action",
     "Sets new action to object's node"},
    {"SetNextForAnimation", SCRIPT_METHOD_CONTEXT, {SetNextForAnimation}, 0, "void", "int action, int nextAction",
     "Sets next anim action for given action"},
    {"SetScale", SCRIPT_METHOD_CONTEXT, {SetScale}, 0, "void", "float scale", "Sets scale for object"},
    {"SetDeadTimer", SCRIPT_METHOD_CONTEXT, {SetDeadTimer}, 0, "void",
     "float time, float timeToCollideWithNpcVehicles, bool testVisibility", "Sets dead timer for object"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

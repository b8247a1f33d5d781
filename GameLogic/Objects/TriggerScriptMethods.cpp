/*
 * Lets level scripts drive a Trigger: each function here takes the trigger from argument 0, reads
 * the script's own arguments from index 1 on, calls the Trigger method and pushes the result if
 * there is one. The functions keep no state, so whatever a script changes lives in the trigger
 * itself. The table at the end ties the names seen by scripts to these functions and describes
 * their parameters and results, so a function and its row have to change together.
 */
#include "GameLogic/Objects/TriggerScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Trigger.h"

namespace ai {

namespace {

// The downcast is unchecked at run time, so the class name passed to GetObject has to stay that of
// Trigger.
Trigger* TriggerOf(ScriptContext& context)
{
    return static_cast<Trigger*>(context.GetObject(0, "Trigger"));
}

int AddEvent(ScriptContext& context)
{
    TriggerOf(context)->AddEvent(context.GetString(1), context.GetString(2));
    // The result is 1 here although nothing was pushed, as in the other void methods, so it is not
    // a count of returned values.
    return 1;
}

int DelEvent(ScriptContext& context)
{
    TriggerOf(context)->DelEvent(context.GetString(1));
    return 1;
}

int DelEventObj(ScriptContext& context)
{
    TriggerOf(context)->DelEventObj(context.GetString(1), context.GetString(2));
    return 1;
}

int GetTriggeredObjectAmount(ScriptContext& context)
{
    context.PushInt(TriggerOf(context)->GetTriggeredObjectAmount());
    return 1;
}

int GetTriggeredObjectID(ScriptContext& context)
{
    // The index goes through as the script gave it; the trigger answers -1 for one outside its
    // list.
    context.PushInt(TriggerOf(context)->GetTriggeredObjectID(context.GetInt(1)));
    return 1;
}

int AddTriggeredObjectID(ScriptContext& context)
{
    TriggerOf(context)->AddTriggeredObjectID(context.GetInt(1));
    return 1;
}

int GetCount(ScriptContext& context)
{
    context.PushInt(TriggerOf(context)->GetCount());
    return 1;
}

int IncCount(ScriptContext& context)
{
    // The script gets the count after the increment: a trigger at 4 gives 5.
    context.PushInt(TriggerOf(context)->IncCount());
    return 1;
}

int IsActivated(ScriptContext& context)
{
    // Anything but TS_OFF counts as activated, so a trigger in TS_ACTION gives 1 as well.
    context.PushInt(TriggerOf(context)->IsActivated() ? 1 : 0);
    return 1;
}

int Activate(ScriptContext& context)
{
    TriggerOf(context)->Activate();
    return 1;
}

int Deactivate(ScriptContext& context)
{
    TriggerOf(context)->Deactivate();
    return 1;
}

int GetCallEvent(ScriptContext& context)
{
    context.PushString(TriggerOf(context)->GetCallEventName());
    return 1;
}

int GetCallObjName(ScriptContext& context)
{
    context.PushString(TriggerOf(context)->GetCallObjName().c_str());
    return 1;
}

int GetCallObjId(ScriptContext& context)
{
    context.PushInt(TriggerOf(context)->GetCallObjId());
    return 1;
}

int Var(ScriptContext& context)
{
    // Reading is not free of effects: an unknown name is created as an undefined variable, and
    // SaveToXml then writes it with the others.
    context.PushAIParam(TriggerOf(context)->Var(context.GetString(1)));
    return 1;
}

int SetVar(ScriptContext& context)
{
    // A null argument stores a default AIParam, so the old value is replaced and not kept.
    const tkx::AIParam* value = context.GetAIParam(2);
    TriggerOf(context)->SetVar(context.GetString(1), value ? *value : tkx::AIParam());
    return 1;
}

}  // namespace

// The header declares this array without a size, so the row of nulls must stay last to mark its
// end. The parameter text follows the argument indices: in "string eventName, string objName" the
// first is argument 1 and the second argument 2.
const ScriptMethod g_triggerScriptMethods[] = {
    {"AddEvent", SCRIPT_METHOD_CONTEXT, {AddEvent}, 0, "void", "string eventName, string objName", ""},
    {"DelEvent", SCRIPT_METHOD_CONTEXT, {DelEvent}, 0, "void", "string eventName", ""},
    {"DelEventObj", SCRIPT_METHOD_CONTEXT, {DelEventObj}, 0, "void", "string eventName, string objName", ""},
    {"GetTriggeredObjectAmount", SCRIPT_METHOD_CONTEXT, {GetTriggeredObjectAmount}, 0, "int", "", ""},
    {"GetTriggeredObjectID", SCRIPT_METHOD_CONTEXT, {GetTriggeredObjectID}, 0, "int", "int Num", ""},
    {"AddTriggeredObjectID", SCRIPT_METHOD_CONTEXT, {AddTriggeredObjectID}, 0, "void", "int objId", ""},
    {"GetCount", SCRIPT_METHOD_CONTEXT, {GetCount}, 0, "int", "", ""},
    {"IncCount", SCRIPT_METHOD_CONTEXT, {IncCount}, 0, "int", "", ""},
    {"IsActivated", SCRIPT_METHOD_CONTEXT, {IsActivated}, 0, "int", "", ""},
    {"Activate", SCRIPT_METHOD_CONTEXT, {Activate}, 0, "void", "", ""},
    {"Deactivate", SCRIPT_METHOD_CONTEXT, {Deactivate}, 0, "void", "", ""},
    {"GetCallEvent", SCRIPT_METHOD_CONTEXT, {GetCallEvent}, 0, "string", "", "Returns name of current event"},
    {"GetCallObjName", SCRIPT_METHOD_CONTEXT, {GetCallObjName}, 0, "string", "",
     "Returns name of object which caused event"},
    {"GetCallObjId", SCRIPT_METHOD_CONTEXT, {GetCallObjId}, 0, "int", "", "Returns id of object which caused event"},
    {"Var", SCRIPT_METHOD_CONTEXT, {Var}, 0, "AIParam", "const char* VarName", ""},
    {"SetVar", SCRIPT_METHOD_CONTEXT, {SetVar}, 0, "void", "const char* VarName, AIParam rValue", ""},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

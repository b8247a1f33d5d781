// The script methods every object has: its name, reference count, class name and class test.
#include "Core/Object.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptTables.h"

namespace {

// Answers basic questions about one object, pushing a single result for each call. Argument 0 is
// the object, and LuaScriptContext raises a Lua error when it is not a live one, so the result is
// dereferenced unchecked.
Object* ObjectOf(ScriptContext& context)
{
    return context.GetObject(0, "Object");
}

// The returned 0 is no result count: MethodCallKind0 ignores it and counts the pushes.
int GetName(ScriptContext& context)
{
    context.PushString(ObjectOf(context)->GetName().c_str());
    return 0;
}

int GetRefCount(ScriptContext& context)
{
    context.PushInt(ObjectOf(context)->GetRefCount());
    return 0;
}

int GetClassName(ScriptContext& context)
{
    context.PushString(ObjectOf(context)->GetClassName());
    return 0;
}

int IsKindOf(ScriptContext& context)
{
    Object* self = ObjectOf(context);
    // A non-string argument raises a type error. Scripts receive 1 for a match and nil otherwise,
    // not Lua booleans.
    context.PushBool(self->IsKindOf(context.GetString(1)));
    return 0;
}

}  // namespace

namespace tkx {

const ScriptMethod g_objectScriptMethods[] = {
    {"GetName", SCRIPT_METHOD_CONTEXT, {GetName}, 0, "const char*", "", ""},
    {"GetRefCount", SCRIPT_METHOD_CONTEXT, {GetRefCount}, 0, "int", "",
     "return the number of references held against this instance"},
    {"GetClassName", SCRIPT_METHOD_CONTEXT, {GetClassName}, 0, "void", "", "get object's class name"},
    {"IsKindOf", SCRIPT_METHOD_CONTEXT, {IsKindOf}, 0, "bool", "const char*", "finds out if objects is of given class"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace tkx

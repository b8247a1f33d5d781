/*
 * Makes the methods of Obj callable from scripts through a table of thin wrappers. A wrapper takes
 * the object from argument 0 of the script context and its further arguments from index 1 upwards,
 * forwards the call to Obj and pushes the result if there is one. The wrappers keep no state of
 * their own. SetNameFromScript differs in going through the object container. Scripts reach the
 * wrappers through g_objScriptMethods, which pairs each with its script name and signature text.
 */
#include "GameLogic/Objects/Base/ObjScriptMethods.h"

#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

namespace ai {

namespace {

// In obj:Method(a), obj is argument 0 and a is argument 1. The wrappers use the result at once, so
// argument 0 must hold an Obj.
Obj* ObjOf(ScriptContext& context)
{
    return static_cast<Obj*>(context.GetObject(0, "Obj"));
}

Obj* ObjArgument(ScriptContext& context, int index)
{
    return static_cast<Obj*>(context.GetObject(index, "Obj"));
}

int GetId(ScriptContext& context)
{
    context.PushInt(ObjOf(context)->GetId());
    return 1;
}

int Remove(ScriptContext& context)
{
    ObjOf(context)->Remove();
    return 1;
}

int IsAlive(ScriptContext& context)
{
    context.PushBool(ObjOf(context)->IsAlive());
    return 1;
}

// The child number is passed on as the script gave it; checking its range is left to
// Obj::GetChild.
int GetChild(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    context.PushObject(self->GetChild(context.GetInt(1)));
    return 1;
}

int AddChild(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    self->AddChild(ObjArgument(context, 1));
    return 1;
}

// The modification is only queued, so a script that reads the property straight afterwards still
// gets the old value.
int AddModifier(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    self->AddModifier(context.GetString(1), context.GetString(2));
    return 1;
}

// Receiver, property name and modification are arguments 1 to 3. Obj::Send ignores a null receiver
// and marks the modifier with the calling object's id.
int Send(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    Obj* receiver = ObjArgument(context, 1);
    self->Send(receiver, context.GetString(2), context.GetString(3));
    return 1;
}

int GetParent(ScriptContext& context)
{
    context.PushObject(ObjOf(context)->GetParent());
    return 1;
}

int GetBelong(ScriptContext& context)
{
    context.PushInt(ObjOf(context)->GetBelong());
    return 1;
}

int StackOpen(ScriptContext& context)
{
    ObjOf(context)->StackOpen();
    return 1;
}

int StackClose(ScriptContext& context)
{
    ObjOf(context)->StackClose();
    return 1;
}

int StackLoop(ScriptContext& context)
{
    ObjOf(context)->StackLoop();
    return 1;
}

// An unknown name does not stop the script: it gets a cleared value, and an error line is logged.
int GetProperty(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    context.PushAIParam(self->GetProperty(context.GetString(1)));
    return 1;
}

// Lets a script look a name up once and then use the ById methods. An unknown name gives -1.
int GetPropertyId(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    context.PushInt(self->GetPropertyId(context.GetString(1)));
    return 1;
}

// The argument is a property id, not a position in a list: 3 reads Name.
int GetPropertyById(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    context.PushAIParam(self->GetPropertyById(context.GetInt(1)));
    return 1;
}

int SetProperty(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    const char* name = context.GetString(1);
    self->SetProperty(name, *context.GetAIParam(2));
    return 1;
}

// An id that cannot be set is logged as an error, whereas SetProperty passes over an unknown name
// in silence.
int SetPropertyById(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    const int id = context.GetInt(1);
    self->SetPropertyById(id, *context.GetAIParam(2));
    return 1;
}

int ApplyAffixByName(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    context.PushBool(self->ApplyAffixByName(context.GetString(1)));
    return 1;
}

// Changes the side at once, while a "belong" modifier waits for the object's next update.
int SetBelong(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    self->SetBelong(context.GetInt(1));
    return 1;
}

int SetNameFromScript(ScriptContext& context)
{
    Obj* self = ObjOf(context);
    const CStr name(context.GetString(1));
    // The container sets the name so that its name registration stays in step. Without a container
    // nothing is renamed, while setting the Name property then falls back to Obj::SetName.
    if (theObjects)
        theObjects->SetObjName(self->GetId(), name);
    return 1;
}

int GetSchwarz(ScriptContext& context)
{
    context.PushInt(ObjOf(context)->GetSchwarz());
    return 1;
}

}  // namespace

// A new wrapper needs a row here, since the functions above are local to this file. The row must
// stand before the null-named one, which ends the table.
const ScriptMethod g_objScriptMethods[] = {
    {"GetId", SCRIPT_METHOD_CONTEXT, {GetId}, 0, "int", "", ""},
    {"Remove", SCRIPT_METHOD_CONTEXT, {Remove}, 0, "virtual void", "", ""},
    {"IsAlive", SCRIPT_METHOD_CONTEXT, {IsAlive}, 0, "bool", "", "check for flags group which mean that object is alive"},
    {"GetChild", SCRIPT_METHOD_CONTEXT, {GetChild}, 0, "virtual Obj*", "int Num", ""},
    {"AddChild", SCRIPT_METHOD_CONTEXT, {AddChild}, 0, "virtual void", "Obj* pObj", ""},
    {"AddModifier", SCRIPT_METHOD_CONTEXT, {AddModifier}, 0, "void", "const char* PropertyName, const char* modification", ""},
    {"Send", SCRIPT_METHOD_CONTEXT, {Send}, 0, "void",
     "Obj* pReceiverObj, const char* PropertyName, const char* modification", ""},
    {"GetParent", SCRIPT_METHOD_CONTEXT, {GetParent}, 0, "virtual Obj*", "", "return pointer to Parent or NULL"},
    {"GetBelong", SCRIPT_METHOD_CONTEXT, {GetBelong}, 0, "int", "", "return belong of Object"},
    {"StackOpen", SCRIPT_METHOD_CONTEXT, {StackOpen}, 0, "virtual void", "", "Open queue of command for object"},
    {"StackClose", SCRIPT_METHOD_CONTEXT, {StackClose}, 0, "virtual void", "", "Close queue of command for object"},
    {"StackLoop", SCRIPT_METHOD_CONTEXT, {StackLoop}, 0, "virtual void", "", "Place a loop command to queue"},
    {"GetProperty", SCRIPT_METHOD_CONTEXT, {GetProperty}, 0, "AIParam", "const char* Name", ""},
    {"GetPropertyId", SCRIPT_METHOD_CONTEXT, {GetPropertyId}, 0, "int", "const char* Name", ""},
    {"GetPropertyById", SCRIPT_METHOD_CONTEXT, {GetPropertyById}, 0, "AIParam", "int Index", ""},
    {"SetProperty", SCRIPT_METHOD_CONTEXT, {SetProperty}, 0, "void", "const char* Name, AIParam value", ""},
    {"SetPropertyById", SCRIPT_METHOD_CONTEXT, {SetPropertyById}, 0, "void", "int Index, AIParam value", ""},
    {"ApplyAffixByName", SCRIPT_METHOD_CONTEXT, {ApplyAffixByName}, 0, "void", "const char* Name",
     "applies an Affix to the object"},
    {"SetBelong", SCRIPT_METHOD_CONTEXT, {SetBelong}, 0, "void", "int newBelong", ""},
    {"SetNameFromScript", SCRIPT_METHOD_CONTEXT, {SetNameFromScript}, 0, "void", "string newName", ""},
    {"GetSchwarz", SCRIPT_METHOD_CONTEXT, {GetSchwarz}, 0, "int", "", "returns schwarz of the object"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

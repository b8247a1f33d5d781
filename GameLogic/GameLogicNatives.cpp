/*
 * Makes three game logic functions callable from scripts. Registration ties script names to the
 * native functions, which take their arguments from the sArgStack, act on the global game logic or
 * the kernel, and return a status code. Arguments are read in order, and an object can be given by
 * id, name or pointer.
 */
#include "GameLogic/GameLogicNatives.h"

#include "Core/Kernel.h"
#include "Core/math/MathUtil.h"
#include "Core/script/ScriptServer.h"
#include "Core/script/sArgStack.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"

namespace ai {

namespace {

constexpr int kRan = 1;
constexpr int kNoResult = 0;
constexpr int kWrongArguments = -1;

// Turns a loosely typed flag into a bool. Integers count as true when not zero, floats only when
// above zero, so an integer -1 is true but a float -1.0 is false. Other kinds give true, the same
// as leaving the argument out.
bool ReadWithChildren(const sFuncArg& argument)
{
    switch (argument.m_type) {
    case ARGTYPE_INT: return argument.m_i != 0;
    case ARGTYPE_FLOAT: return argument.m_f > 0.0f;
    case ARGTYPE_BOOL: return argument.m_b;
    default: return true;
    }
}

// The object the argument names; null for a kind that names none or no object.
Obj* ReadObject(const sFuncArg& argument)
{
    // An object argument is resolved without the container, so it is let through even when none
    // exists.
    if (!theObjects && argument.m_type != ARGTYPE_OBJECT)
        return nullptr;
    switch (argument.m_type) {
    case ARGTYPE_INT:
        return theObjects->GetEntityByObjId(argument.m_i);
    case ARGTYPE_FLOAT:
        // A float id loses its decimals: 17.9 looks up object 17.
        return theObjects->GetEntityByObjId(tkx::TruncateToInt(argument.m_f));
    case ARGTYPE_STRING:
        return argument.m_str ? theObjects->GetEntityByObjName(argument.m_str) : nullptr;
    case ARGTYPE_OBJECT:
        // The class check has to come before the cast, since a script may pass an object that is
        // not an Obj.
        return argument.m_object && argument.m_object->IsKindOf(Obj::StaticClass()) ? static_cast<Obj*>(argument.m_object)
                                                                                    : nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

void RegisterGameLogicNatives()
{
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    if (!scripts)
        return;
    scripts->RegisterNative(AddToCinematicNative, "AddToCinematic", "void", "Object, [bool WithChildren]",
                            "adds object to update list for cinematic state.");
    scripts->RegisterNative(EndCinematicNative, "EndCinematic", "void", "void", "Revert Server to normal update mode");
    scripts->RegisterNative(CreateObjectByClassNameNative, "CreateObjectByClassName", "Object*",
                            "const char* className", "Creates Object");
}

int AddToCinematicNative(sArgStack& stack)
{
    const uint32_t count = stack.GetNumInArgs();
    if (count == 0 || count > 2)
        return kWrongArguments;
    const sFuncArg& objectArgument = stack.NextIn();
    const bool withChildren = count == 2 ? ReadWithChildren(stack.NextIn()) : true;
    // An argument that names no object is passed over quietly, and the call still reports that it
    // ran; only a wrong argument count is an error.
    if (Obj* obj = ReadObject(objectArgument); obj && g_GameLogic)
        g_GameLogic->AddToCinematic(obj, withChildren);
    return kRan;
}

int EndCinematicNative(sArgStack&)
{
    if (g_GameLogic)
        g_GameLogic->EndCinematic();
    return kRan;
}

int CreateObjectByClassNameNative(sArgStack& stack)
{
    if (stack.GetNumInArgs() != 1)
        return kWrongArguments;
    const sFuncArg& argument = stack.NextIn();
    if (argument.m_type != ARGTYPE_STRING)
        return kWrongArguments;
    // A null class name never reaches the kernel.
    Object* object = argument.m_str ? tkx::g_Kernel->New(argument.m_str) : nullptr;
    // The output is pushed even when creation failed, so the script receives a null object
    // together with the no-result code.
    stack.PushOut().SetObject(object);
    return object ? kRan : kNoResult;
}

}  // namespace ai

/*
 * Exposes the slot operations of ComplexPhysicObj to scripts as thin functions that unpack
 * arguments from the context, call the object and push the result. Argument 0 is the object the
 * method is called on, argument 1 the slot name, and argument 2, where used, the part or its
 * prototype name. The table at the end binds script names to these functions.
 */
#include "GameLogic/Objects/Base/ComplexPhysicObjScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Base/ComplexPhysicObj.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"

namespace ai {

namespace {

// The class name passed to GetObject must agree with the type cast to, since static_cast checks
// nothing at run time.
ComplexPhysicObj* ComplexPhysicObjOf(ScriptContext& context)
{
    return static_cast<ComplexPhysicObj*>(context.GetObject(0, "ComplexPhysicObj"));
}

CStr SlotOf(ScriptContext& context)
{
    return CStr(context.GetString(1));
}

int CanPartBeAttached(ScriptContext& context)
{
    context.PushBool(ComplexPhysicObjOf(context)->CanPartBeAttached(SlotOf(context)));
    return 1;
}

int SetPartByName(ScriptContext& context)
{
    auto* part = static_cast<VehiclePart*>(context.GetObject(2, "VehiclePart"));
    ComplexPhysicObjOf(context)->SetPart(SlotOf(context), part, false);
    return 1;
}

int SetNewPart(ScriptContext& context)
{
    // The boolean pushed is the object's own answer, so a script can tell whether the replacement
    // took place.
    context.PushBool(ComplexPhysicObjOf(context)->SetNewPart(SlotOf(context), CStr(context.GetString(2))));
    return 1;
}

int TakeOffPart(ScriptContext& context)
{
    context.PushObject(ComplexPhysicObjOf(context)->TakeOffPart(SlotOf(context)));
    return 1;
}

int GetPartByName(ScriptContext& context)
{
    context.PushObject(ComplexPhysicObjOf(context)->GetPartByName(SlotOf(context)));
    return 1;
}

}  // namespace

// The argument text of an entry leaves out the object: its first parameter is argument 1 in the
// function, its second argument 2. Keep the text in step with the indices the function reads.
const ScriptMethod g_complexPhysicObjScriptMethods[] = {
    {"CanPartBeAttached", SCRIPT_METHOD_CONTEXT, {CanPartBeAttached}, 0, "bool", "string partName",
     "Returns true if part with given name can be attached to object"},
    {"SetPartByName", SCRIPT_METHOD_CONTEXT, {SetPartByName}, 0, "void", "string partName, object part",
     "Sets a part with given name"},
    {"SetNewPart", SCRIPT_METHOD_CONTEXT, {SetNewPart}, 0, "bool", "string partName, string partPrototypeName",
     "Sets a new part with given prototype name, deletes old one"},
    {"TakeOffPart", SCRIPT_METHOD_CONTEXT, {TakeOffPart}, 0, "VehiclePart", "string partName",
     "Removes and returns part with given name"},
    {"GetPartByName", SCRIPT_METHOD_CONTEXT, {GetPartByName}, 0, "VehiclePart", "string partName",
     "Retrieve vehicle part by vehicle part name"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

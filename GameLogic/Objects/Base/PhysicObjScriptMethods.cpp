/*
 * Binds PhysicObj to the script language. A handler takes the object from argument 0 and its
 * parameter, if it has one, from argument 1, then calls the matching PhysicObj method. Getters
 * push the result; setters push nothing, yet both kinds return 1. The handlers are local to this
 * unit and are reached through g_physicObjScriptMethods, which pairs each with its script name and
 * the texts for its result and parameters.
 */
#include "GameLogic/Objects/Base/PhysicObjScriptMethods.h"

#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/Base/PhysicObj.h"

namespace ai {

namespace {

// The static_cast checks nothing itself and relies on the class name passed to GetObject, so the
// two must name the same class.
PhysicObj* PhysicObjOf(ScriptContext& context)
{
    return static_cast<PhysicObj*>(context.GetObject(0, "PhysicObj"));
}

// The handler shares its name with the PhysicObj method. The call through self picks the method,
// so the handler does not call itself; the other handlers of this kind work the same way.
int SetPosition(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetPosition(*context.GetVector(1));
    return 1;
}

int GetPosition(ScriptContext& context)
{
    context.PushVector(PhysicObjOf(context)->GetPosition());
    return 1;
}

int SetRotation(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetRotation(*context.GetQuaternion(1));
    return 1;
}

int GetRotation(ScriptContext& context)
{
    context.PushQuaternion(PhysicObjOf(context)->GetRotation());
    return 1;
}

// Declared with a vector result, it returns none.
int SetDirection(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetDirection(*context.GetVector(1));
    return 1;
}

int GetDirection(ScriptContext& context)
{
    context.PushVector(PhysicObjOf(context)->GetDirection());
    return 1;
}

int GetLinearVelocity(ScriptContext& context)
{
    context.PushVector(PhysicObjOf(context)->GetLinearVelocity());
    return 1;
}

int SetLinearVelocity(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetLinearVelocity(*context.GetVector(1));
    return 1;
}

// The push call has to fit the result type named in the table row, here float, so change the two
// together.
int GetMass(ScriptContext& context)
{
    context.PushFloat(PhysicObjOf(context)->GetMass());
    return 1;
}

int SetMass(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetMass(context.GetFloat(1));
    return 1;
}

int IsCinematic(ScriptContext& context)
{
    context.PushBool(PhysicObjOf(context)->IsCinematic());
    return 1;
}

int SetCinematic(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetCinematic(context.GetBool(1));
    return 1;
}

// The script name differs from the method it reaches, SetGravity; true turns gravity on.
int SetGravityMode(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetGravity(context.GetBool(1));
    return 1;
}

int SetUpdatingByODE(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetUpdatingByODE(context.GetBool(1));
    return 1;
}

int GetSkin(ScriptContext& context)
{
    context.PushInt(PhysicObjOf(context)->GetSkin());
    return 1;
}

int SetSkin(ScriptContext& context)
{
    PhysicObj* self = PhysicObjOf(context);
    self->SetSkin(context.GetInt(1));
    return 1;
}

int IsVisible(ScriptContext& context)
{
    context.PushBool(PhysicObjOf(context)->IsVisible());
    return 1;
}

}  // namespace

// The null-named record marks the end, so new rows go before it. The result and parameter columns
// are plain strings that the compiler does not compare with the handlers: whoever changes an
// argument index or a push call must update the row by hand.
const ScriptMethod g_physicObjScriptMethods[] = {
    {"SetPosition", SCRIPT_METHOD_CONTEXT, {SetPosition}, 0, "void", "const CVector& pos",
     "Sets position of the mass center of object"},
    {"GetPosition", SCRIPT_METHOD_CONTEXT, {GetPosition}, 0, "CVector", "void", "Gets position of the mass center of object"},
    {"SetRotation", SCRIPT_METHOD_CONTEXT, {SetRotation}, 0, "void", "const Quaternion& rot",
     "Sets rotation quaternion of object"},
    {"GetRotation", SCRIPT_METHOD_CONTEXT, {GetRotation}, 0, "Quaternion", "void", "Gets rotation quaternion of object"},
    {"SetDirection", SCRIPT_METHOD_CONTEXT, {SetDirection}, 0, "CVector", "const CVector& dir",
     "Sets direction vector of object"},
    {"GetDirection", SCRIPT_METHOD_CONTEXT, {GetDirection}, 0, "CVector", "void", "Gets direction vector of object"},
    {"GetLinearVelocity", SCRIPT_METHOD_CONTEXT, {GetLinearVelocity}, 0, "CVector", "void", ""},
    {"SetLinearVelocity", SCRIPT_METHOD_CONTEXT, {SetLinearVelocity}, 0, "void", "const CVector& pos", ""},
    {"GetMass", SCRIPT_METHOD_CONTEXT, {GetMass}, 0, "float", "", "Get the mass of object"},
    {"SetMass", SCRIPT_METHOD_CONTEXT, {SetMass}, 0, "void", "float newMass", "Sets new mass to object"},
    {"IsCinematic", SCRIPT_METHOD_CONTEXT, {IsCinematic}, 0, "bool", "void", ""},
    {"SetCinematic", SCRIPT_METHOD_CONTEXT, {SetCinematic}, 0, "void", "bool isCinematic", ""},
    {"SetGravityMode", SCRIPT_METHOD_CONTEXT, {SetGravityMode}, 0, "void", "bool bGravityEnabled",
     "Enables or disables gravity for object"},
    {"SetUpdatingByODE", SCRIPT_METHOD_CONTEXT, {SetUpdatingByODE}, 0, "void", "bool byODE", ""},
    {"GetSkin", SCRIPT_METHOD_CONTEXT, {GetSkin}, 0, "int", "", "returns skin of physic object"},
    {"SetSkin", SCRIPT_METHOD_CONTEXT, {SetSkin}, 0, "void", "int skin", "sets new skin to physic object"},
    {"IsVisible", SCRIPT_METHOD_CONTEXT, {IsVisible}, 0, "bool", "void", "defines is Object visible"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

/*
 * Gives scripts access to a scene-node object's pose, scale and model. Each function takes the
 * object from slot 0 of the call and the setters take their value from slot 1. Setters of pose and
 * scale wrap that value in an AIParam and go through SetPropertyById, while getters push the
 * object's current value. The table at the end ties the script names to the functions and carries
 * their signatures as text.
 */
#include "GameLogic/Objects/SgNodeObjScriptMethods.h"

#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "GameLogic/Objects/SgNodeObj.h"

namespace ai {

namespace {

// Property ids as SetPropertyById of the object knows them; a wrong number would send the value to
// another property.
constexpr int kPropPos = 5;
constexpr int kPropRot = 6;
constexpr int kPropScale = 8;

// The static_cast relies on the class name passed to GetObject, so name and cast type must change
// together.
SgNodeObj* SgNodeObjOf(ScriptContext& context)
{
    return static_cast<SgNodeObj*>(context.GetObject(0, "SgNodeObj"));
}

// The setters go through the properties, which refuse values that are not finite.
int SetPosition(ScriptContext& context)
{
    tkx::AIParam position;
    position.SetVector(*context.GetVector(1));
    SgNodeObjOf(context)->SetPropertyById(kPropPos, position);
    return 1;
}

int GetPosition(ScriptContext& context)
{
    context.PushVector(SgNodeObjOf(context)->GetPosition());
    return 1;
}

int SetRotation(ScriptContext& context)
{
    tkx::AIParam rotation;
    rotation.SetQuaternion(*context.GetQuaternion(1));
    SgNodeObjOf(context)->SetPropertyById(kPropRot, rotation);
    return 1;
}

int GetRotation(ScriptContext& context)
{
    context.PushQuaternion(SgNodeObjOf(context)->GetRotation());
    return 1;
}

int SetSgNode(ScriptContext& context)
{
    // The model has no property id here: the name goes straight to SetModelName.
    SgNodeObjOf(context)->SetModelName(CStr(context.GetString(1)));
    return 1;
}

int SetScale(ScriptContext& context)
{
    tkx::AIParam scale;
    scale.SetFloat(context.GetFloat(1));
    SgNodeObjOf(context)->SetPropertyById(kPropScale, scale);
    return 1;
}

int GetScale(ScriptContext& context)
{
    context.PushFloat(SgNodeObjOf(context)->GetScale());
    return 1;
}

}  // namespace

// Fields used per row: script name, call kind, function, return type, parameters, help text. New
// rows go before the null record, since readers stop there.
const ScriptMethod g_sgNodeObjScriptMethods[] = {
    {"SetPosition", SCRIPT_METHOD_CONTEXT, {SetPosition}, 0, "void", "const CVector& pos", "Sets position of SgNode"},
    {"GetPosition", SCRIPT_METHOD_CONTEXT, {GetPosition}, 0, "CVector", "void", "Gets position of SgNode"},
    {"SetRotation", SCRIPT_METHOD_CONTEXT, {SetRotation}, 0, "void", "const Quaternion& rot",
     "Sets rotation quaternion of SgNode"},
    {"GetRotation", SCRIPT_METHOD_CONTEXT, {GetRotation}, 0, "Quaternion", "void",
     "Gets rotation quaternion of SgNode"},
    {"SetSgNode", SCRIPT_METHOD_CONTEXT, {SetSgNode}, 0, "void", "const CStr& modelName",
     "Create SgNode with specified model name"},
    {"SetScale", SCRIPT_METHOD_CONTEXT, {SetScale}, 0, "void", "float scale", "Sets scale of SgNode"},
    {"GetScale", SCRIPT_METHOD_CONTEXT, {GetScale}, 0, "float", "void", "Gets scale of SgNode"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

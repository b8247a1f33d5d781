/*
 * Connects script calls to the object container through small C functions and the table that names
 * them. A function takes the container from argument 0 and its own arguments from 1 upwards,
 * forwards the call to the container or to a service beside it, and pushes the result if the
 * method has one. Each returns 1, whether or not it pushed anything. Services such as the
 * prototype manager, the relation table and the landscape may be absent; the functions then do
 * nothing or push a fixed fallback.
 */
#include "GameLogic/Objects/Base/ObjContainerScriptMethods.h"

#include "Core/AIParam.h"
#include "Core/script/ScriptContext.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

namespace ai {

namespace {

// The interface's message box request: command and text id in the first two words.
constexpr int AE_MESSAGE_BOX = 66550;

// Argument 0 is the object the script called the method on, requested by its class name. Functions
// that need no container still make this call first, so they all treat argument 0 alike.
ObjContainer* ContainerOf(ScriptContext& context)
{
    return static_cast<ObjContainer*>(context.GetObject(0, "ObjContainer"));
}

int CreateNewObject(ScriptContext& context)
{
    ObjContainer* self = ContainerOf(context);
    // The function shares its name with the container's method, and self-> is what selects the
    // method instead of recursing. The result is a plain ObjId: a negative number tells the script
    // that there is no object.
    context.PushInt(self->CreateNewObject(context.GetInt(1), context.GetString(2), context.GetInt(3), context.GetInt(4)));
    return 1;
}

int GetEntityByObjId(ScriptContext& context)
{
    ObjContainer* self = ContainerOf(context);
    context.PushObject(self->GetEntityByObjId(context.GetInt(1)));
    return 1;
}

int Size(ScriptContext& context)
{
    context.PushInt(ContainerOf(context)->GetCount());
    return 1;
}

int GetEntityByObjName(ScriptContext& context)
{
    ObjContainer* self = ContainerOf(context);
    context.PushObject(self->GetEntityByObjName(context.GetString(1)));
    return 1;
}

int GetPrototypeId(ScriptContext& context)
{
    ContainerOf(context);
    const PrototypeManager* prototypes = GetPrototypeManager();
    const CStr name(context.GetString(1));
    // Without a prototype manager the script gets -1, so it has to test the result before passing
    // it on to CreateNewObject.
    context.PushInt(prototypes ? prototypes->GetPrototypeId(name) : -1);
    return 1;
}

int MessageBox(ScriptContext& context)
{
    ContainerOf(context);
    const int command = context.GetInt(1);
    const int textId = context.GetInt(2);
    // The third argument is read but its value is not used: the event carries the command and the
    // text id alone, so a listener does not learn which object was passed.
    context.GetObject(3, "Obj");
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_MESSAGE_BOX, command, textId);
    return 1;
}

int SetTolerance(ScriptContext& context)
{
    ContainerOf(context);
    const int a = context.GetInt(1);
    const int b = context.GetInt(2);
    const float tolerance = context.GetFloat(3);
    // The arguments are read whether or not there is a relation table; without one the call has no
    // effect and the script is not told.
    if (IRelationTable* relations = GetObjServices().relations)
        relations->SetTolerance(a, b, tolerance);
    return 1;
}

int GetTolerance(ScriptContext& context)
{
    ContainerOf(context);
    const int a = context.GetInt(1);
    const int b = context.GetInt(2);
    IRelationTable* relations = GetObjServices().relations;
    // A result of 0 can mean a tolerance of 0 or that there is no relation table; the script
    // cannot tell these apart.
    context.PushFloat(relations ? relations->GetTolerance(a, b) : 0.0f);
    return 1;
}

int IncTolerance(ScriptContext& context)
{
    ContainerOf(context);
    const int a = context.GetInt(1);
    const int b = context.GetInt(2);
    const float delta = context.GetFloat(3);
    // Changes the stored value by delta, where SetTolerance replaces it, so repeated calls add up.
    if (IRelationTable* relations = GetObjServices().relations)
        relations->AddTolerance(a, b, delta);
    return 1;
}

int SetGameTime(ScriptContext& context)
{
    ObjContainer* self = ContainerOf(context);
    // The order is hour, minute, day, month, year, the same as in the list that GetGameTime
    // returns, so a script can hand the five numbers straight back.
    self->GetGameTime().SetTime(context.GetInt(1), context.GetInt(2), context.GetInt(3), context.GetInt(4),
                                context.GetInt(5));
    return 1;
}

int GetGameTime(ScriptContext& context)
{
    // The date is wrapped in one AIParam, so the script receives a single list value and not five
    // separate results.
    context.PushAIParam(tkx::AIParam(ContainerOf(context)->GetGameTime().GetDate()));
    return 1;
}

int Get24HourTime(ScriptContext& context)
{
    context.PushAIParam(tkx::AIParam(ContainerOf(context)->GetGameTime().Get24HourTime()));
    return 1;
}

int PauseGameTime(ScriptContext& context)
{
    // This stops only the clock's advance in ObjContainer::Update. Objects and quests are still
    // updated and RealTime is still counted. It sets a flag and not a count, so one
    // UnpauseGameTime ends any number of pauses.
    ContainerOf(context)->PauseGameTime();
    return 1;
}

int UnpauseGameTime(ScriptContext& context)
{
    ContainerOf(context)->UnpauseGameTime();
    return 1;
}

// The terrain under the point, with the floor of -999999 where there is none; 0 without a world.
int GetHeight(ScriptContext& context)
{
    ContainerOf(context);
    const float x = context.GetFloat(1);
    const float z = context.GetFloat(2);
    ISceneLandscape* landscape = GetSceneLandscape();
    context.PushFloat(landscape ? landscape->GetHeightClamped(x, z, -1, 1) : 0.0f);
    return 1;
}

int Dump(ScriptContext& context)
{
    ContainerOf(context)->Dump();
    return 1;
}

int DumpPhysicInfo(ScriptContext& context)
{
    ObjContainer* self = ContainerOf(context);
    // An empty file name writes nothing, and a failed write goes to the log; the script gets no
    // result in either case.
    self->DumpPhysicInfo(context.GetString(1));
    return 1;
}

int AllowSave(ScriptContext& context)
{
    ObjContainer* self = ContainerOf(context);
    // Only stores the permission. SaveToXml does not look at it, so code that starts a save has to
    // ask IsSaveAllowed itself.
    self->AllowSave(context.GetBool(1));
    return 1;
}

int IsSaveAllowed(ScriptContext& context)
{
    context.PushBool(ContainerOf(context)->IsSaveAllowed());
    return 1;
}

}  // namespace

// Each record pairs the name scripts use with its function and with texts for the return type, the
// parameters and a description. The functions read arguments by position, so a changed parameter
// list must be changed in both places: in CreateNewObject prototypeId is argument 1 and belongID
// argument 4. Names count exactly as written, such as the lower-case "size". The null record must
// stay last, since it is what ends the table for a reader.
const ScriptMethod g_objContainerScriptMethods[] = {
    {"CreateNewObject", SCRIPT_METHOD_CONTEXT, {CreateNewObject}, 0, "int",
     "int prototypeId, const char* name, int parentID, int belongID",
     "creates Object with all children and return objId of created Object"},
    {"GetEntityByObjId", SCRIPT_METHOD_CONTEXT, {GetEntityByObjId}, 0, "virtual Obj*", "uint objId", ""},
    {"size", SCRIPT_METHOD_CONTEXT, {Size}, 0, "int", "", "returns number of objects in container"},
    {"GetEntityByObjName", SCRIPT_METHOD_CONTEXT, {GetEntityByObjName}, 0, "Obj*", "const CStr& Name", ""},
    {"GetPrototypeId", SCRIPT_METHOD_CONTEXT, {GetPrototypeId}, 0, "int", "const CStr& prototypeName", ""},
    {"MessageBox", SCRIPT_METHOD_CONTEXT, {MessageBox}, 0, "void", "int command, int textId, Obj* pPlayer", ""},
    {"SetTolerance", SCRIPT_METHOD_CONTEXT, {SetTolerance}, 0, "void", "int PlayerID1, int PlayerID2, float Tolerance",
     ""},
    {"GetTolerance", SCRIPT_METHOD_CONTEXT, {GetTolerance}, 0, "float", "int PlayerID1, int PlayerID2", ""},
    {"IncTolerance", SCRIPT_METHOD_CONTEXT, {IncTolerance}, 0, "void",
     "int PlayerID1, int PlayerID2, float IncTolerance", ""},
    {"SetGameTime", SCRIPT_METHOD_CONTEXT, {SetGameTime}, 0, "void", "int hour, int minute, int day, int month, int year",
     "Sets game time"},
    {"GetGameTime", SCRIPT_METHOD_CONTEXT, {GetGameTime}, 0, "AIParam", "",
     "returns list of five numbers, [hour, minute, Day, Month, Year]"},
    {"Get24HourTime", SCRIPT_METHOD_CONTEXT, {Get24HourTime}, 0, "AIParam", "",
     "returns list of three numbers, [hour, minute, second]"},
    {"PauseGameTime", SCRIPT_METHOD_CONTEXT, {PauseGameTime}, 0, "void", "", "pause game time"},
    {"UnpauseGameTime", SCRIPT_METHOD_CONTEXT, {UnpauseGameTime}, 0, "void", "", "resume game time"},
    {"GetHeight", SCRIPT_METHOD_CONTEXT, {GetHeight}, 0, "float", "float x, float z", "Get height at point"},
    {"Dump", SCRIPT_METHOD_CONTEXT, {Dump}, 0, "void", "", "Dumps all objects descriptions to log"},
    {"DumpPhysicInfo", SCRIPT_METHOD_CONTEXT, {DumpPhysicInfo}, 0, "void", "string fileName",
     "Dumps physic properties of objects to file"},
    {"AllowSave", SCRIPT_METHOD_CONTEXT, {AllowSave}, 0, "void", "bool allow", "Allows or disallows game saving"},
    {"IsSaveAllowed", SCRIPT_METHOD_CONTEXT, {IsSaveAllowed}, 0, "bool", "", "Returns true if game save is allowed"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

}  // namespace ai

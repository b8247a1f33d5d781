// The script methods of "Cinematic".
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Engine/Cinematic/Cinematic.h"

namespace cinematicscript {
namespace {

// Runs the action on the called object, when argument 0 is one.
template <class Action> int WithCinematic(ScriptContext& context, Action action)
{
    // Without a Cinematic as argument 0 the action is skipped, so the methods with a result push
    // nothing in that case.
    if (auto* cinematic = static_cast<Cinematic*>(context.GetObject(0, "Cinematic")))
        action(*cinematic);
    return 0;
}

int StartCinematic(ScriptContext& context)
{
    return WithCinematic(context, [](Cinematic& cinematic) { cinematic.Start(); });
}

// Same call as the script's PlayFromPoint, with the point fixed at 1.
int Play(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.PlayFromPoint(context.GetFloat(1), 1); });
}

// The script's own arguments count from 1, since 0 is the called object. The point number is
// handed on as given.
int PlayFromPoint(ScriptContext& context)
{
    return WithCinematic(
        context, [&](Cinematic& cinematic) { cinematic.PlayFromPoint(context.GetFloat(1), context.GetInt(2)); });
}

int Stop(ScriptContext& context)
{
    return WithCinematic(context, [](Cinematic& cinematic) { cinematic.Stop(); });
}

// The result goes back through the context; the 0 returned by WithCinematic is the same for
// methods with and without a result.
int InPlay(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { context.PushBool(cinematic.IsPlaying()); });
}

// The result of SelectPath is dropped: with an unknown name the script gets no answer, and the
// cinematic is left with an empty path.
int SetPath(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SelectPath(context.GetString(1)); });
}

// Argument 2 is read as a quaternion. The path is selected first and its first point then
// overwritten, so the name has to be that of a loaded path for the position to matter.
int SetPathFromPos(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) {
        cinematic.SetPathFromPos(*context.GetVector(1), *context.GetQuaternion(2), context.GetString(3));
    });
}

int LoadDefaults(ScriptContext& context)
{
    return WithCinematic(context, [](Cinematic& cinematic) { cinematic.LoadDefaults(); });
}

// GetAimPoint uses this fixed point only while the aim id leads to no object.
int SetAim(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetAim(*context.GetVector(1)); });
}

// An id of -1 stands for no object; the aim then falls back to the fixed point.
int SetAimToId(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetAimToId(context.GetInt(1)); });
}

// With true, UpdatePathItem takes the path's positions as lying in the base object's frame, and
// smooths the camera's movement after the first tenth of a second.
int SetRelativePoints(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetRelativePoints(context.GetBool(1)); });
}

// Has no effect while the camera looks at the aim point, because UpdatePathItem tests that setting
// first.
int SetRelativeRotations(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetRelativeRotations(context.GetBool(1)); });
}

// An id whose object can't be found when the base is asked for is reset to -1. The script has to
// set it again once the object exists.
int SetBaseToId(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetBaseToId(context.GetInt(1)); });
}

int SetLookTo(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetLookTo(context.GetBool(1)); });
}

// With true, Update leaves the play mode and the game speed alone after the play time has run out,
// until Stop or another change of the item.
int SetWaitWhenStop(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetWaitWhenStop(context.GetBool(1)); });
}

// Takes effect from the second started item on, as UpdatePathItem also asks for m_itemsStarted >=
// 2.
int SetLerpFromPreviousItem(ScriptContext& context)
{
    return WithCinematic(context,
                         [&](Cinematic& cinematic) { cinematic.SetLerpFromPreviousItem(context.GetBool(1)); });
}

// LoadFromFile reads the folder at the time of its call, so a script sets the folder before it
// calls Load.
int SetFolder(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetFolder(context.GetString(1)); });
}

int GetFolder(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { context.PushString(cinematic.GetFolder().c_str()); });
}

// The script gets true for a readable file even if single paths in it were left out.
int Load(ScriptContext& context)
{
    return WithCinematic(context,
                         [&](Cinematic& cinematic) { context.PushBool(cinematic.LoadFromFile(context.GetString(1))); });
}

// The arguments keep the order of the parameter text in the table below: the three numbers of the
// place, the play time, the position and the path name.
int FlyAround(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) {
        cinematic.FlyAround(context.GetFloat(1), context.GetFloat(2), context.GetFloat(3), context.GetFloat(4),
                            *context.GetVector(5), context.GetString(6));
    });
}

int SetSkippable(ScriptContext& context)
{
    return WithCinematic(context, [&](Cinematic& cinematic) { cinematic.SetSkippable(context.GetBool(1)); });
}

}  // namespace
}  // namespace cinematicscript

// Each row gives the script name, the call kind, the function, the return type, the parameter text
// and a help text. The type and parameter texts are plain strings that the compiler doesn't check
// against the functions, so both must be changed together: a row with a type other than "void"
// needs a function that pushes one value. The row of nulls closes the table and has to stay last.
// Script names are separate from C++ names, as "SetAimToID" for SetAimToId shows.
const ScriptMethod Cinematic::s_scriptMethods[] = {
    {"StartCinematic", SCRIPT_METHOD_CONTEXT, {cinematicscript::StartCinematic}, 0, "void", "", ""},
    {"Play", SCRIPT_METHOD_CONTEXT, {cinematicscript::Play}, 0, "void", "float playTime", ""},
    {"PlayFromPoint", SCRIPT_METHOD_CONTEXT, {cinematicscript::PlayFromPoint}, 0, "void",
     "float playTime, int PointNumber", ""},
    {"Stop", SCRIPT_METHOD_CONTEXT, {cinematicscript::Stop}, 0, "void", "", ""},
    {"InPlay", SCRIPT_METHOD_CONTEXT, {cinematicscript::InPlay}, 0, "bool", "", ""},
    {"SetPath", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetPath}, 0, "void", "const char* pathName", ""},
    {"SetPathFromPos", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetPathFromPos}, 0, "void",
     "CVector& pos, CVector& angle, const char* pathName", ""},
    {"LoadDefaults", SCRIPT_METHOD_CONTEXT, {cinematicscript::LoadDefaults}, 0, "void", "", ""},
    {"SetAim", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetAim}, 0, "void", "const CVector& lookAt", ""},
    {"SetAimToID", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetAimToId}, 0, "void", "int Id", ""},
    {"SetRelativePoints", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetRelativePoints}, 0, "void",
     "bool relativePoints", ""},
    {"SetRelativeRotations", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetRelativeRotations}, 0, "void",
     "bool relativeRotations", ""},
    {"SetBaseToId", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetBaseToId}, 0, "void", "int id", ""},
    {"SetLookTo", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetLookTo}, 0, "void", "bool isLookTo", ""},
    {"SetWaitWhenStop", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetWaitWhenStop}, 0, "void", "bool wait", ""},
    {"SetLerpFromPreviousItem", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetLerpFromPreviousItem}, 0, "void",
     "bool lerp", "Set to true if ypu want to interpolate camera from previous cinematic"},
    {"SetFolder", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetFolder}, 0, "void", "const char* Folder", ""},
    {"GetFolder", SCRIPT_METHOD_CONTEXT, {cinematicscript::GetFolder}, 0, "const char*", "", ""},
    {"Load", SCRIPT_METHOD_CONTEXT, {cinematicscript::Load}, 0, "bool", "const char* FileName", ""},
    {"FlyAround", SCRIPT_METHOD_CONTEXT, {cinematicscript::FlyAround}, 0, "void",
     "float phi, float theta, float radius, float playTime, CVector curPos, const char* pathName",
     // "It flies around in a circle", in windows-1251.
     "\xEB\xE5\xF2\xE0\xE5\xF2 \xEF\xEE \xEE\xEA\xF0\xF3\xE6\xED\xEE\xF1\xF2\xE8"},
    {"SetSkippable", SCRIPT_METHOD_CONTEXT, {cinematicscript::SetSkippable}, 0, "void", "bool skippable",
     "Set to false if you don't want the cinematic to be skipped"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

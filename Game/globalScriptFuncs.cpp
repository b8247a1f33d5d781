/*
 * Publishes the game's global script functions from one constant table. The functions themselves
 * live in the Natives headers; here they are paired with a script name and three descriptive
 * texts. RegisterGlobalNatives walks the table and hands the rows to the script server, while
 * GetGlobalNatives gives other code a read-only view of the same rows, so what is listed and what
 * is registered can't drift apart. The table is fixed at compile time and nothing here changes it,
 * so registration depends on just one thing, a kernel that already exists.
 */
#include "Game/globalScriptFuncs.h"

#include "Core/Kernel.h"
#include "Core/script/ScriptServer.h"
#include "Game/Natives/CameraNatives.h"
#include "Game/Natives/CinematicNatives.h"
#include "Game/Natives/DiagnosticNatives.h"
#include "Game/Natives/EnvironmentNatives.h"
#include "Game/Natives/FadingMessageNatives.h"
#include "Game/Natives/GameFlowNatives.h"
#include "Game/Natives/ProfileNatives.h"
#include "Game/Natives/SceneNatives.h"
#include "Game/Natives/SoundNatives.h"
#include "Game/Natives/TimeScaleNatives.h"
#include "Game/Natives/WorldRuleNatives.h"

namespace {

// The four fading-message rows share this text because they take the same kind of arguments: a
// string first, then whatever the pattern needs. What sets them apart is in their descriptions:
// whether the string is the message or the identifier of one, and whether it goes to the ordinary
// or the 'important' list. An edit here changes the argument text of the four together.
constexpr const char* kFadingArguments = "string msg, any number of args of any type";

// A row holds the function, the script name, then the return type, the arguments and the
// description as text. The name needn't match the function: ResetFogOfWar and SetSpellBookCheated
// share n_NoEffect, and VTuneResume and VTunePause share n_VTuneSwitch. Scripts know a function by
// the name in the second column, so renaming one there affects the scripts that call it, whatever
// the C++ function is called. The three texts are plain strings: editing them does not change what
// the function reads from the script. Arguments and descriptions may be null as well as empty, so
// code that prints them has to allow for both.
constexpr GlobalNative kGlobalNatives[] = {
    {n_SetCameraPos, "SetCameraPos", "void",
     "const CVector& cameraPos, float yaw, float pitch, float roll, [optional] GPlayer* player", ""},
    {n_SetCameraPosFrom, "SetCameraPosFrom", "void", "const CVector& cameraPos, const CVector& lookAt", ""},
    {n_SetCompassDst, "SetCompassDst", "void", "ObjId dstLocId", ""},
    {n_GetCameraPos, "GetCameraPos", "CVector cameraPos, Quaternion rotation, CVector lookAt", "", ""},
    {n_SetCameraDist, "SetCameraDist", "float dist", nullptr, ""},
    {n_CameraModeRace, "CameraModeRace", "", "", ""},
    {n_CameraModeTurrel, "CameraModeTurrel", "", "", ""},
    {n_CameraModeWatch, "CameraModeWatch", "", "", ""},
    {n_SetCameraZoom, "SetCameraZoom", "void", "float zoom", ""},
    {n_GetCameraZoom, "GetCameraZoom", "float", "void", ""},
    {n_SetCameraAngle, "SetCameraAngle", "void", "float angle", ""},
    {n_SetCameraDirectionToObj, "SetCameraDirectionToObj", "void", "int targetObjId", ""},
    {n_SetCameraBehindPlayerVehicle, "SetCameraBehindPlayerVehicle", "void", "void", ""},
    {n_MinimapAddMark, "MinimapAddMark", "void", "", ""},
    {n_MinimapDelMark, "MinimapDelMark", "void", "", ""},
    {n_GetCinematic, "GetCinematic", "void", "", ""},
    {n_ChangeMode, "ChangeMode", "void", "", ""},
    {n_SetGameSpeed, "SetGameSpeed", "", "", ""},
    {n_GetGameSpeed, "GetGameSpeed", "", "", ""},
    {n_GetMaxTimescale, "GetMaxTimescale", "float", "", "returns current max timescale value"},
    {n_SetMaxTimescale, "SetMaxTimescale", "void", "float newMaxTimescale", "sets new max timescale value"},
    {n_GetMinTimescale, "GetMinTimescale", "float", "", "returns current min timescale value"},
    {n_SetMinTimescale, "SetMinTimescale", "void", "float newMinTimescale", "sets new min timescale value"},
    {n_GetNormalTimescale, "GetNormalTimescale", "float", "", "returns current normal timescale value"},
    {n_SetNormalTimescale, "SetNormalTimescale", "void", "float newNormalTimescale",
     "sets new normal timescale value"},
    {n_SetCinematicFadeParams, "SetCinematicFadeParams", "void", "bool StartFade, bool EndFade",
     "set if fading out or(and) up must be done by cinematic mode"},
    {n_SetCinematicCinemaPanel, "SetCinematicCinemaPanel", "void", "bool VisiblePanel",
     "set if no need has cinematic panel (two black border) in cinematic mode"},
    {n_NoEffect, "ResetFogOfWar", "void", "", ""},
    {n_SetBelongColor, "SetBelongColor", "void", "float StartFade, float EndFade", "remaps given belong to new index"},
    {n_NoEffect, "SetSpellBookCheated", "void", "", ""},
    {n_UpdateCinematic, "UpdateCinematic", "void", "float time", "Updates current cinematic by given time"},
    {n_PlayVideo, "PlayVideo", "void", "string videoName", "Playing video with given name"},
    {n_CreateEffectTTLed, "CreateEffectTTLed", "Obj*", "string modelname, CVector pos, Quaternion rot, int TTL",
     "Creates Effect"},
    {n_CreateEffectInsertedInRemove, "CreateEffectInsertedInRemove", "Obj*",
     "string modelname, CVector pos, Quaternion rot, int bInsertInRemoveIfFree", "Creates Effect"},
    {n_CreateNodeTTLed, "CreateNodeTTLed", "Obj*", "const char* modelname, CVector pos, Quaternion rot, int TTL",
     "Creates Node"},
    {n_CreateNodeInsertedInRemove, "CreateNodeInsertedInRemove", "Obj*",
     "const char* modelname, CVector pos, Quaternion rot, int bInsertInRemoveIfFree", "Creates Node"},
    {n_RemoveNode, "RemoveNode", "void", "Obj* node", "Removes Node"},
    {n_PauseRadio, "PauseRadio", "void", "void", "Pause Radio Manager"},
    {n_ResumeRadio, "ResumeRadio", "void", "void", "Resume Radio Manager"},
    {n_PlayRadioSoundById, "PlayRadioSoundById", "void", "int id", "Plays sound from radio engine by its direct id"},
    {n_EnableCinematicDebug, "EnableCinematicDebug", "void", nullptr, "Enables cinematic debug mode"},
    {n_CinematicPathDump, "CinematicPathDump", "void", "string filename", "Dump current cinematic path"},
    {n_AddCurrentPointToCinematicPath, "AddCurrentPointToCinematicPath", "void", "void",
     "Add camera position and rotation at the end of current cinematic path"},
    {n_InsertCurrentPointToCinematicPath, "InsertCurrentPointToCinematicPath", "void", "void",
     "Add camera position and rotation to current cinematic path after current point and sets it to current"},
    {n_DisableCinematicDebug, "DisableCinematicDebug", "void", "void", "Disables cinematic debug mode"},
    {n_SetCinematicPoint, "SetCinematicPoint", "void", nullptr, "Sets current point number to work with"},
    {n_MoveCurrentCinematicPointToCamera, "MoveCurrentCinematicPointToCamera", "void", "void",
     "Moves current cinematic point to camera"},
    {n_RemoveCurrentCinematicPoint, "RemoveCurrentCinematicPoint", "void", "void",
     "Removes current cinematic point from path"},
    {n_DumpSceneGraph, "DumpSceneGraph", "void", "string filename", "Dump current scene into file"},
    {n_DumpPhysicInfo, "DumpPhysicInfo", "void", "string filename", "Dump current physic scene into file"},
    {n_GetNodeByName, "GetNodeByName", "void", "const char* name", "Get scene node by name"},
    {n_GetProfileMotionBlur, "GetProfileMotionBlur", "bool", "void", "Returns motionBlur value from player's profile"},
    {n_GetProfileMotionBlurAlpha, "GetProfileMotionBlurAlpha", "float", "",
     "Returns motionBlurAlpha value from player's profile"},
    {n_GetProfileBloom, "GetProfileBloom", "bool", "", "Returns bloom value from player's profile"},
    {n_SetProfileMotionBlur, "SetProfileMotionBlur", "", "bool bMotionBlur",
     "Puts new motionBlur value in player's profile"},
    {n_SetProfileMotionBlurAlpha, "SetProfileMotionBlurAlpha", "void", "float fMotionBlurAlpha",
     "Puts new motionBlurAlpha value in player's profile"},
    {n_SetProfileBloom, "SetProfileBloom", "", "bool bBloom", nullptr},
    {n_VTuneSwitch, "VTuneResume", "void", "", "Activates VTune data collection"},
    {n_VTuneSwitch, "VTunePause", "void", "", "Pauses VTune data collection"},
    {n_CheckMemory, "CheckMemory", "void", "", "Checks current memory state validity"},
    {n_SetWindowPos, "SetWindowPos", "void", "int x, int y", "Moves render window to (x,y)"},
    {n_ShowHostileVehicles, "ShowHostileVehicles", "void", "bool", "Shows/hides infection zones vehicles"},
    {n_PassToMap, "PassToMap", "void", "string mapName, CStr locationName, float angle, bool bImmediate",
     "Passes player vehicle to another map"},
    {n_UpdateWeather, "UpdateWeather", "void", "void", "Set world param according to current time"},
    {n_SetWeather, "SetWeather", "void", "int weatherId", "Set and apply weather"},
    {n_ChangeToWeather, "ChangeToWeather", "void", "int weatherId, int lerpPeriod",
     "Set and apply weather, colors lerp in lerpPeriod time"},
    {n_Assert, "Assert", "void", "bool expression", "Crashes if expression is false"},
    {n_ShowDeathMenu, "ShowDeathMenu", "void", "void", "Show menu on player death"},
    {n_AddFadingMsgFormatted, "AddFadingMsgFormatted", "void", kFadingArguments,
     "Add a message to fading list. String parameter is the message itself. AIParams parameters used for "
     "formatting pattern string."},
    {n_AddFadingMsgByStrIdFormatted, "AddFadingMsgByStrIdFormatted", "void", kFadingArguments,
     "Add a message to fading list. String parameter is a string identifier of the message. AIParams parameters "
     "used for formatting pattern string."},
    {n_AddImportantFadingMsgFormatted, "AddImportantFadingMsgFormatted", "void", kFadingArguments,
     "Add a message to 'important' fading list. String parameter is the message itself. AIParams parameters used "
     "for formatting pattern string."},
    {n_AddImportantFadingMsgByStrIdFormatted, "AddImportantFadingMsgByStrIdFormatted", "void", kFadingArguments,
     "Add a message to 'important' fading list. String parameter is a string identifier of the message. AIParams "
     "parameters used for formatting pattern string."},
    {n_PlayCustomMusic, "PlayCustomMusic", "void", "string musicName", "Plays music with given name"},
    {n_StopPlayingCustomMusic, "StopPlayingCustomMusic", "void", "", "Stops playing custom music"},
    {n_SetCoordinateForQuest, "SetCoordinateForQuest", "void", "string questName, CVector point, string levelName",
     "Sets coordinate for quest navpoint"},
    {n_DumpSoundInfo, "DumpSoundInfo", "void", "", "Dumps some info about currently playing sounds to log"},
    {n_DumpOpenFiles, "DumpOpenFiles", "void", "", "Dumps names of open files"},
    {n_ConfigureInterface, "ConfigureInterface", "void", "string InterfaceConfig", "Configures interface mode"},
    {n_IsSphereVisible, "IsSphereVisible", "bool", "CVector org, float radius", "Checks if sphere is visible now"},
    {n_AllowInfectionZoneGeneration, "AllowInfectionZoneGeneration", "void", "bool allow",
     "Allows or forbids generation of vehicles in infection zones"},
    {n_UnlockMap, "UnlockMap", "void", "string levelName",
     "1) Mark a level for the current profile as available i.e. as valid to play."},
    {n_ShowCredits, "ShowCredits", "void", "bool bShowMainMenuOnClose (optional; default - false)",
     "Shows the credits window"},
};

}  // namespace

// The view points straight at the static table and copies nothing, so it stays valid for the whole
// run and may be kept. Its length comes from the array type, which is why the table has no closing
// row of nulls and a loop over the span needs no end test. Rows come in table order and can't be
// changed through it.
std::span<const GlobalNative> GetGlobalNatives()
{
    return kGlobalNatives;
}

// Has to run after the kernel is set up, since g_Kernel is used at once, and before the first
// script that calls one of these functions. It keeps no record of having run, so a second call
// hands the whole table to the server again.
void RegisterGlobalNatives()
{
    // A kernel without a script server is an accepted case: the function returns quietly, with
    // nothing registered and nothing logged. The table itself can still be read through
    // GetGlobalNatives then.
    ScriptServer* scripts = tkx::g_Kernel->GetScriptServer();
    if (!scripts)
        return;
    // The loop takes its bounds from the array, so a new row is registered without a count to
    // update. SetCameraZoom, for example, goes over as n_SetCameraZoom with the texts "void" and
    // "float zoom" and an empty description. The texts are passed as bare pointers, null ones
    // included; they are string literals and last as long as the program, so the pointers stay
    // good after this function returns.
    for (const GlobalNative& native : kGlobalNatives)
        scripts->RegisterNative(native.function, native.name, native.returnType, native.arguments,
                                native.description);
}

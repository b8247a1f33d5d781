/*
 * Connects script calls to the one Cinematic object that the application holds, looking it up
 * afresh on every call and refusing when it is not there. The fade and panel natives change single
 * bits of its flag word, while the add, insert and move natives share a helper that turns the
 * engine camera into a path point. Path editing starts with loading the path file, then selecting
 * a path by name, and only then is the debug mode switched on. Only the camera-point natives and
 * the getter push a result; the others that succeed return kNativeNoResult. Time steps go to the
 * application instead of to the Cinematic itself.
 */
#include "Game/Natives/CinematicNatives.h"

#include "Core/console/IConsole.h"
#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"
#include "Engine/Cinematic/Cinematic.h"
#include "Engine/EngineConsole.h"
#include "Game/Application/CTessark3d.h"
#include "Game/Natives/NativeArguments.h"

#include <cmath>

namespace {

constexpr const char* kPathsFile = "camera_paths.xml";
// A point of the editing natives plays at normal speed.
constexpr float kPointZoom = 1.0f;

// Null both when there is no game and when the game has no cinematic, so callers need a single
// test.
Cinematic* GetGameCinematic()
{
    const CTessark3d* game = GetGame();
    return game ? game->GetCinematic() : nullptr;
}

// Without an engine console the text is dropped, so a message never decides whether a native
// succeeds.
void Print(const CStr& text)
{
    if (tkx::IConsole* console = tkx::EngineConsole())
        console->Print(text.c_str());
}

// flag is a bit mask, and the other bits of the word are kept. With flags 5, switching mask 4 off
// gives 5 & ~4 = 1, and switching mask 2 on gives 5 | 2 = 7.
void SetFlag(Cinematic& cinematic, int flag, bool on)
{
    cinematic.SetFlags(on ? cinematic.GetFlags() | flag : cinematic.GetFlags() & ~flag);
}

// The camera keeps three separate angles while the path methods take a quaternion; FromEuler is
// given them in the order yaw, pitch, roll.
Quaternion CameraRotation(const CameraParams& camera)
{
    Quaternion rotation;
    rotation.FromEuler(camera.RotYaw, camera.RotPitch, camera.RotRoll);
    return rotation;
}

using PointEdit = void (Cinematic::*)(const CVector&, const Quaternion&, float);

// A point at the engine camera's place; the script gets the place back.
int EditAtCamera(sArgStack& stack, PointEdit edit)
{
    NativeArguments in(stack);
    CTessark3d* game = GetGame();
    Cinematic* cinematic = GetGameCinematic();
    // Both pointers are tested because the camera comes from the game and the edit runs on the
    // cinematic. A refused call edits nothing and pushes nothing.
    if (!in.CountIs(0) || !game || !cinematic)
        return kNativeRefused;
    const CameraParams& camera = game->GetCamera();
    (cinematic->*edit)(camera.WorldOrigin, CameraRotation(camera), kPointZoom);
    stack.PushOut().SetVector(camera.WorldOrigin);
    return kNativeRan;
}

// The one string argument of a path native; other counts print the usage.
bool TakeOneString(NativeArguments& in, const char* usage, const char*& text)
{
    if (!in.CountIs(1)) {
        Print(usage);
        return false;
    }
    // A single argument that TakeString rejects is refused without the usage text. A null string
    // is refused too, so text is non-null whenever this returns true.
    return in.TakeString(text) && text;
}

}  // namespace

int n_GetCinematic(sArgStack& stack)
{
    Cinematic* cinematic = GetGameCinematic();
    if (!cinematic)
        return kNativeRefused;
    stack.PushOut().SetObject(cinematic);
    return kNativeRan;
}

// The start flag is written before the end argument is looked at.
int n_SetCinematicFadeParams(sArgStack& stack)
{
    NativeArguments in(stack);
    Cinematic* cinematic = GetGameCinematic();
    float startFade = 0.0f, endFade = 0.0f;
    // The count is tested before any value is taken, so a call with one argument leaves both flags
    // as they were.
    if (!in.CountIs(2) || !in.TakeFloat(startFade) || !cinematic)
        return kNativeRefused;
    // The number is truncated before the test: 0.9 becomes 0 and clears the flag, 1.0 sets it.
    SetFlag(*cinematic, CinematicItem::kFadeAtStart, tkx::TruncateToInt(startFade) != 0);
    if (!in.TakeFloat(endFade))
        return kNativeRefused;
    SetFlag(*cinematic, CinematicItem::kFadeAtEnd, tkx::TruncateToInt(endFade) != 0);
    return kNativeNoResult;
}

int n_SetCinematicCinemaPanel(sArgStack& stack)
{
    NativeArguments in(stack);
    Cinematic* cinematic = GetGameCinematic();
    bool visible = false;
    if (!in.CountIs(1) || !in.TakeFlag(visible) || !cinematic)
        return kNativeRefused;
    // The stored flag has the opposite sense to the argument: true clears kNoCinemaPanel and false
    // sets it.
    SetFlag(*cinematic, CinematicItem::kNoCinemaPanel, !visible);
    return kNativeNoResult;
}

int n_UpdateCinematic(sArgStack& stack)
{
    NativeArguments in(stack);
    float seconds = 0.0f;
    CTessark3d* game = GetGame();
    // NaN and infinity are refused here, because a step of that kind would spoil any time it is
    // added to. Zero and negative numbers go through.
    if (!in.CountIs(1) || !in.TakeNumber(seconds) || !std::isfinite(seconds) || !game)
        return kNativeRefused;
    game->CinematicStep(seconds);
    return kNativeNoResult;
}

int n_EnableCinematicDebug(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* name = nullptr;
    Cinematic* cinematic = GetGameCinematic();
    // The argument test stands first in the condition, so a wrong count prints the usage even when
    // there is no cinematic.
    if (!TakeOneString(in, "Usage: EnableCinematicDebug( <pathName> )\n", name) || !cinematic)
        return kNativeRefused;
    // The file is loaded on each call, ahead of the lookup by name. A failed load is told on the
    // console and still counts as a call that ran.
    if (!cinematic->LoadFromFile(kPathsFile)) {
        Print(CStr("File ") + kPathsFile + " not found\n");
        return kNativeNoResult;
    }
    // Debug mode is switched on only for a path that was found; for an unknown name it keeps its
    // earlier state.
    if (cinematic->SelectPath(name))
        cinematic->SetDebugMode(true);
    else
        Print(CStr("Path ") + name + " not found\n");
    return kNativeNoResult;
}

int n_DisableCinematicDebug(sArgStack& stack)
{
    NativeArguments in(stack);
    Cinematic* cinematic = GetGameCinematic();
    if (!in.CountIs(0) || !cinematic)
        return kNativeRefused;
    cinematic->SetDebugMode(false);
    return kNativeNoResult;
}

int n_CinematicPathDump(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* fileName = nullptr;
    Cinematic* cinematic = GetGameCinematic();
    if (!TakeOneString(in, "Usage: CinematicPathDump( <fileName> )\n", fileName) || !cinematic)
        return kNativeRefused;
    cinematic->DumpCurrentPath(fileName);
    return kNativeNoResult;
}

int n_AddCurrentPointToCinematicPath(sArgStack& stack)
{
    return EditAtCamera(stack, &Cinematic::AddCurrentPoint);
}

int n_InsertCurrentPointToCinematicPath(sArgStack& stack)
{
    return EditAtCamera(stack, &Cinematic::InsertCurrentPoint);
}

int n_MoveCurrentCinematicPointToCamera(sArgStack& stack)
{
    return EditAtCamera(stack, &Cinematic::MoveCurrentPointToCamera);
}

int n_SetCinematicPoint(sArgStack& stack)
{
    NativeArguments in(stack);
    int number = 0;
    Cinematic* cinematic = GetGameCinematic();
    // The count has its own test so that only a wrong count prints the usage; an argument that is
    // no number is refused silently.
    if (!in.CountIs(1)) {
        Print("Usage: SetCinematicPoint( <point number> )\n");
        return kNativeRefused;
    }
    if (!in.TakeInteger(number) || !cinematic)
        return kNativeRefused;
    cinematic->SetCurrentPoint(number);
    return kNativeNoResult;
}

int n_RemoveCurrentCinematicPoint(sArgStack& stack)
{
    NativeArguments in(stack);
    Cinematic* cinematic = GetGameCinematic();
    if (!in.CountIs(0) || !cinematic)
        return kNativeRefused;
    cinematic->RemoveCurrentPoint();
    return kNativeNoResult;
}

/*
 * Gives scripts access to the engine's dumps and checks, refusing a call with the wrong arguments
 * before any engine service is asked to do work. The scene graph and physics dumps are written by
 * the objects that own the data, while the sound and file listings go to the log between a start
 * and an end banner. The assertion native reduces an argument of any type to pass or fail through
 * one helper.
 */
#include "Game/Natives/DiagnosticNatives.h"

#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/FileServer.h"
#include "Core/math/MathUtil.h"
#include "Core/script/sArgStack.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/nodes/SgSoundSourceNode.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "Game/Natives/NativeArguments.h"
#include "Game/Natives/NativeTargets.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "sound/ISoundManager.h"

#include <cmath>

namespace {

// A number at most this far from 0 fails an assertion.
constexpr float kAssertEpsilon = 0.0001f;

// Numbers are judged by their distance from 0, so -1 passes while 0 and 0.00005 fail. NaN fails as
// well, since no comparison with it is true. Strings, vectors and other kinds always fail,
// whatever they hold.
bool Passes(const sFuncArg& expression)
{
    switch (expression.m_type) {
    case ARGTYPE_BOOL:
        return expression.m_b;
    case ARGTYPE_INT:
    case ARGTYPE_FLOAT:
        return std::fabs(expression.GetFloat()) > kAssertEpsilon;
    default:
        return false;
    }
}

}  // namespace

int n_DumpSceneGraph(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* fileName = nullptr;
    World* world = GetGameWorld();
    if (!in.CountIs(1) || !in.TakeString(fileName) || !world)
        return kNativeRefused;
    world->GetSceneGraph().DumpToFile(CStr(fileName));
    return kNativeRan;
}

int n_DumpPhysicInfo(sArgStack& stack)
{
    NativeArguments in(stack);
    const char* fileName = nullptr;
    if (!in.CountIs(1) || !in.TakeString(fileName) || !ai::theObjects)
        return kNativeRefused;
    ai::theObjects->DumpPhysicInfo(fileName);
    return kNativeRan;
}

int n_DumpSoundInfo(sArgStack& stack)
{
    if (!NativeArguments(stack).CountIs(0))
        return kNativeRefused;
    tkx::LogLine(tkx::LOG_INFO, "********** DUMPING SOUND INFO ********************");
    // The sound manager and the world are optional here: a missing one leaves its section empty,
    // and the banners are still written.
    if (tkx::ISoundManager* sound = tkx::APP0 ? tkx::APP0->GetSoundManager() : nullptr)
        sound->DumpPlayingChannels();
    tkx::LogLine(tkx::LOG_INFO, "Current sound nodes rendering: ");
    if (World* world = GetGameWorld())
        world->GetSceneGraph().LogCollectedNodes(SgSoundSourceNode::StaticClass());
    tkx::LogLine(tkx::LOG_INFO, "********** END DUMPING SOUND INFO ****************");
    return kNativeRan;
}

int n_DumpOpenFiles(sArgStack& stack)
{
    if (!NativeArguments(stack).CountIs(0))
        return kNativeRefused;
    tkx::LogLine(tkx::LOG_INFO, "********** DUMPING OPEN FILES ********************");
    tkx::Vector<CStr> names;
    // The names are gathered in a local list before the first one is logged. With no open files
    // only the two banners appear.
    tkx::g_Kernel->GetFileServer()->ListOpenFiles(names);
    for (const CStr& name : names)
        tkx::LogLine(tkx::LOG_INFO, name);
    tkx::LogLine(tkx::LOG_INFO, "********** END DUMPING OPEN FILES ****************");
    return kNativeRan;
}

int n_CheckMemory(sArgStack& stack)
{
    if (!NativeArguments(stack).CountIs(0))
        return kNativeRefused;
    tkx::g_Kernel->CheckMemory();
    return kNativeRan;
}

int n_VTuneSwitch(sArgStack& stack)
{
    // The count is still checked, so a call with arguments is refused.
    return NativeArguments(stack).CountIs(0) ? kNativeRan : kNativeRefused;
}

// The window keeps its size; a window system may leave the move to the desktop.
int n_SetWindowPos(sArgStack& stack)
{
    NativeArguments in(stack);
    int x = 0, y = 0;
    tkx::tkxApplication* application = tkx::APP0;
    platform::WindowSystem* windows = application ? application->GetWindowSystem() : nullptr;
    // The order matters: windows is non-null only when application is, so GetWindowHandle is never
    // reached through a null application. A full-screen window is not moved.
    if (!in.CountIs(2) || !in.TakeInteger(x) || !in.TakeInteger(y) || CVAR(r_fullScreen).GetB() || !windows ||
        !application->GetWindowHandle())
        return kNativeRefused;
    void* window = application->GetWindowHandle();
    // PlaceWindow takes a size together with the position, so the current client size is read
    // first and handed back unchanged.
    const platform::WindowRect client = windows->GetClientRect(window);
    windows->PlaceWindow(window, x, y, client.Width(), client.Height());
    return kNativeRan;
}

int n_Assert(sArgStack& stack)
{
    NativeArguments in(stack);
    if (!in.CountIs(1))
        return kNativeRefused;
    // A failed expression goes to the kernel's assertion, and the native itself still reports that
    // it ran. Every script assertion carries the same text, so the text does not tell which one
    // failed.
    tkx::Assert(Passes(in.TakeAny()), "exprValue");
    return kNativeRan;
}

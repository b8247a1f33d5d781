// The frame update of the game world: the time step, the fixed physics ticks, the console
// commands and the object passes, with the pending changes and deferred deletions applied at
// fixed points.
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/tkxapp.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/IntersectionManager.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/ProcessManager.h"
#include "GameLogic/PathRequest.h"

#include <algorithm>

namespace ai {

namespace {

// A caller's step below this is replaced by the time measured on the engine timer.
constexpr float kTimerStepBelow = 0.001f;
constexpr float kSmallestUpdate = 0.0001f;
constexpr int kUpdateKindStep = 2;
constexpr int kUpdateKindNone = 0;

// The engine time of this frame in seconds; the last one while the game speed is 0.
float EngineSeconds(float lastTime)
{
    const tkx::Timer* timer = tkx::g_Kernel->GetTimer();
    if (!timer || timer->GetTimeScale() == 0.0f)
        return lastTime;
    // The timer counts milliseconds: 16500 becomes 16.5 seconds.
    return static_cast<float>(timer->GetCurrentTime()) * 0.001f;
}

// Does nothing without a process manager. The frame count is 0 for the extra passes and 1 for the
// pass that closes the frame.
void DeliverEvents(float timeStep, int frames)
{
    if (theProcessManager)
        theProcessManager->Update(timeStep, frames, 0);
}

void ApplyPendingChanges()
{
    if (theObjects)
        theObjects->ApplyPendingChanges();
}

void DeleteDeferredObjects()
{
    if (gDynamicScene)
        gDynamicScene->DeleteDeferredObjects();
}

}  // namespace

// Physics and console commands run first, then the object passes, each followed by pending changes
// and deferred deletions.
void GameLogic::Update(float dt, bool withNetwork)
{
    if (!m_initialised)
        return;
    const tkx::ProfilerScope fullUpdate(m_sections[kFullUpdateSection]);

    // At game speed 0 this equals m_lastTime, so a measured step is 0.
    const float now = EngineSeconds(m_lastTime);
    if (dt < kTimerStepBelow)
        dt = std::max(now - m_lastTime, 0.0f);
    // The variable acts as an upper limit on the step: with 0.1, a frame of 0.25 seconds advances
    // the game by 0.1.
    dt = std::min(dt, CVAR(ai_min_frame_time).GetF());
    AverageFrameTime(dt);
    // Chosen before the pause clears the step, so a paused frame of 0.016 seconds still reports
    // kind 2, with a step of 0.
    const int updateKind = dt > kSmallestUpdate ? kUpdateKindStep : kUpdateKindNone;
    if (m_paused)
        dt = 0.0f;

    IntersectionManager::ResetCounters();
    g_PathUpdatesThisFrame = 0;
    if (INetwork* network = GetNetwork(); network && withNetwork)
        network->Update(dt);
    StepPhysics(dt, g_World, m_physicsAccumulator, m_steppedTime);
    ProcessConsoleCommands();

    GetObjServices().timeStep = dt;
    if (IAIManager* aiManager = GetCurrentAIManager())
        aiManager->SetFrameStep(dt, updateKind);
    const bool cinematicOnly = m_cinematic && CVAR(ai_use_cinematic_update).GetB();

    // Hands over at most 0.0001 seconds and no frame; the whole step is counted once, after the
    // object passes.
    DeliverEvents(std::min(dt, kSmallestUpdate), 0);
    ApplyPendingChanges();
    DeleteDeferredObjects();

    {
        const tkx::ProfilerScope objectsUpdate(m_sections[kObjectsUpdateSection]);
        if (!m_players.empty() && tkx::APP0)
            if (IPlayer* player = AsPlayer(m_players[0]))
                player->SetControlInput(tkx::APP0->GetCamera());
        // The client or server pass comes in addition to the common update, and before it.
        if (theObjects) {
            const int mode = GetNetworkMode();
            if (mode == CLIENT_GAME)
                theObjects->ClientUpdate(dt);
            else if (mode == SERVER_GAME)
                theObjects->ServerUpdate(dt);
            theObjects->Update(dt, updateKind, cinematicOnly);
        }
    }

    // Changes made by the objects take effect before the events are delivered, and those made by
    // the events before the deletions.
    ApplyPendingChanges();
    DeliverEvents(dt, 1);
    ApplyPendingChanges();
    DeleteDeferredObjects();
    m_lastTime = now;
}

// Keeps the last kAveragedFrames steps in a ring. Until it is full only the stored ones count:
// after 0.01 and 0.03 the average is 0.02. The count is raised before the division, so it is at
// least 1.
void GameLogic::AverageFrameTime(float dt)
{
    m_frameTimes[size_t(m_nextFrameTime)] = dt;
    m_nextFrameTime = (m_nextFrameTime + 1) % kAveragedFrames;
    m_frameTimesKept = std::min(m_frameTimesKept + 1, kAveragedFrames);
    float sum = 0.0f;
    for (int i = 0; i < m_frameTimesKept; ++i)
        sum += m_frameTimes[size_t(i)];
    m_averageFrameTime = sum / float(m_frameTimesKept);
}

// Runs whole steps and keeps the rest for later frames. With a step of 0.25, 0.125 left over and
// dt 0.5, the sum 0.625 gives two steps, stepped is 0.5 and 0.125 remains. A remainder of exactly
// one step waits.
void GameLogic::StepPhysics(float dt, dWorldID world, float& accumulator, float& stepped)
{
    const float step = g_GlobalProperties.m_physicStepTime;
    stepped = 0.0f;
    // A step that is not positive would never use the accumulated time up.
    if (!(step > 0.0f)) {
        if (!m_stepLengthReported)
            tkx::LogF(tkx::LOG_ERROR, "Error: PhysicStepTime %g is not positive, physics is not stepped", step);
        m_stepLengthReported = true;
        return;
    }
    accumulator += dt;
    while (accumulator > step) {
        stepped += step;
        if (gDynamicScene)
            gDynamicScene->Collide(step, world);
        // Collision results reach the objects, and dead objects leave, before the bodies are
        // moved.
        DeliverEvents(std::min(step, kSmallestUpdate), 0);
        ApplyPendingChanges();
        DeleteDeferredObjects();
        if (gDynamicScene)
            gDynamicScene->Step(step, world);
        accumulator -= step;
    }
}

void GameLogic::ProcessConsoleCommands()
{
    // Commands run in the order they came; an unknown one is removed and ignored.
    while (!m_consoleCommands.empty()) {
        const int32_t command = m_consoleCommands.front();
        m_consoleCommands.pop_front();
        if (command != kSwitchPlayerPhysicsCommand)
            continue;
        Obj* vehicle = GetPlayerVehicle();
        // The kind check makes the static cast below valid; the command then toggles between
        // physics and no physics.
        if (vehicle && vehicle->IsKindOf(PhysicObj::StaticClass())) {
            auto* physical = static_cast<PhysicObj*>(vehicle);
            physical->SetUpdatingByODE(!physical->IsUpdatedByPhysics());
        }
    }
}

}  // namespace ai

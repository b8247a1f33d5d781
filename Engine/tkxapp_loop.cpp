// The main loop: one pass pumps the window messages, polls input into queued events, runs the
// game's per-pass hook, dispatches the queue and runs one frame. Inactive, with
// r_renderWhenInactive off, the pump blocks in the window system until the application is
// active again.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptRunLimit.h"
#include "Core/timer/Timer.h"
#include "Engine/SynchronizationData.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/video/VideoPlayer.h"
#include "dxrender9/IDevice.h"
#include "sound/ISoundManager.h"

#include <utility>

namespace tkx {

namespace {

bool RunsWhenInactive()
{
    return CVAR(r_renderWhenInactive).GetB();
}

}  // namespace

int tkxApplication::Run()
{
    while (!m_exitLoop) {
        if (!PumpMessages())
            break;
        PollInput();
        if (m_active || RunsWhenInactive())
            OnLoopPass();
        DispatchEvents();
        if (m_active || RunsWhenInactive())
            Frame();
    }
    return 1;
}

void tkxApplication::RunNested()
{
    // A modal window a script opened runs for as long as the player keeps it.
    ScriptRunPause scriptPause;
    m_exitLoop = false;
    Run();
    m_exitLoop = false;
}

bool tkxApplication::PumpMessages()
{
    m_cursor.dx = 0;
    m_cursor.dy = 0;
    if (m_quitReceived || !m_windows)
        return !m_quitReceived;
    platform::WindowMessage message;
    while (m_windows->PeekMessage(message)) {
        if (message.kind == platform::WindowMessageKind::Quit) {
            m_quitReceived = true;
            return false;
        }
        WndProc(message);
    }
    if (!m_active && !RunsWhenInactive()) {
        WaitForRenderThread();
        while (!m_active && !m_quitReceived) {
            m_windows->WaitMessage(message);
            if (message.kind == platform::WindowMessageKind::Quit)
                m_quitReceived = true;
            else
                WndProc(message);
        }
    }
    return !m_quitReceived;
}

bool tkxApplication::Frame()
{
    // While a video plays nothing else of the frame runs.
    if (m_videoPlayer && m_videoPlayer->Poll()) {
        m_videoWasPlaying = true;
        RenderVideoFrame();
        return true;
    }
    if (m_videoWasPlaying) {
        m_videoWasPlaying = false;
        m_videoPlaying = false;
        // The callback may start the next video and set a callback of its own.
        if (const VideoCallback afterVideo = std::exchange(m_afterVideo, nullptr)) {
            WaitForRenderThread();
            afterVideo();
        }
        return true;
    }
    if (m_sound && (CVAR(snd_Enable).GetB() || CVAR(mus_Enable).GetB()))
        m_sound->Update(g_Kernel->GetTimer()->GetFrameTime() * 0.001);
    UpdateGame();

    if (m_syncData)
        m_syncData->WaitForRenderFinished(SynchronizationData::kRenderWaitMilliseconds);
    if (m_device)
        m_device->EnableThreadSafeGuard(false);

    if (ProfilerSection* oneFrame = m_profiler.GetSection(m_oneFrameSection))
        oneFrame->Stop();
    m_profiler.EndFrame();
    if (ProfilerSection* oneFrame = m_profiler.GetSection(m_oneFrameSection))
        oneFrame->Start();
    PrepareDataForRender();

    if (m_device)
        m_device->EnableThreadSafeGuard(true);
    g_Kernel->Update();
    // The windows' update walk sees the times of the frame about to be drawn.
    UpdateWindows();

    if (CVAR(mt_render_in_separate_thread).GetB() && CVAR(mt_allow_render_in_separate_thread).GetB() &&
        !m_systemCursor && !m_justActivated && m_syncData) {
        m_syncData->m_renderFinished.Reset();
        m_syncData->m_renderRequest.Set();
        return true;
    }

    m_justActivated = 0;
    CVar& separateThread = CVAR(mt_render_in_separate_thread);
    const bool wasSeparate = separateThread.GetB();
    separateThread.SetBool(false, true);
    Render();
    UpdateSoundListener();
    separateThread.SetBool(wasSeparate, true);
    if (m_syncData)
        m_syncData->m_renderFinished.Set();
    return true;
}

void tkxApplication::SetVideoPlaying(VideoCallback afterVideo)
{
    m_videoPlaying = true;
    m_afterVideo = afterVideo;
}

void tkxApplication::RenderVideoFrame()
{
    if (m_syncData)
        m_syncData->WaitForRenderFinished(SynchronizationData::kRenderWaitMilliseconds);
    if (m_device)
        m_device->EnableThreadSafeGuard(false);
    CVar& separateThread = CVAR(mt_render_in_separate_thread);
    const bool wasSeparate = separateThread.GetB();
    separateThread.SetBool(false, true);
    m_videoPlayer->RenderFrame();
    separateThread.SetBool(wasSeparate, true);
    if (m_device)
        m_device->EnableThreadSafeGuard(true);
}

}  // namespace tkx

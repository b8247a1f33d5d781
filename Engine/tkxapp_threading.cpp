// The render thread and the engine-wide wait for it. The thread exists from start-up to
// shutdown and draws a frame only when the main loop requests one (tkxapp_loop.cpp).
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/AssertHandler.h"
#include "Engine/RenderThreadState.h"
#include "Engine/SynchronizationData.h"
#include "Engine/ThreadChecks.h"
#include "Engine/WaitForRenderThread.h"
#include "Engine/tkxapp.h"
#include "Engine/tkxapp_threading.h"
#include "dxrender9/IDevice.h"
#include "platform/Thread.h"

namespace tkx {

// Frames pass between the two threads through events: the main loop resets m_renderFinished and
// sets m_renderRequest, RenderThreadProc draws and sets m_renderFinished again, and
// WaitForRenderFrame blocks on that with a time limit. Between frames the thread marks itself
// suspended, which lets another thread pass AssertRenderSide and use the device.
void WaitForRenderFrame()
{
    if (!APP0)
        return;
    if (SynchronizationData* sync = APP0->GetSyncData()) {
        sync->CountWait();
        sync->WaitForRenderFinished(SynchronizationData::kRenderWaitMilliseconds);
    }
    if (IDevice* device = APP0->GetDevice())
        device->EnableThreadSafeGuard(false);
}

unsigned RenderThreadProc(void* argument)
{
    auto* application = static_cast<tkxApplication*>(argument);
    SynchronizationData* sync = application->GetSyncData();
    SetRenderThreadId(platform::CurrentThreadId());
    LogLine(LOG_INFO, "Enter render thread");
    // The positions matter: the result of the wait is compared with 0 for exit and 1 for a
    // request.
    platform::SyncEvent* const waitList[] = {&sync->m_exit, &sync->m_renderRequest};
    for (;;) {
        // Set before m_renderFinished, so a thread woken by that event already finds the render
        // thread suspended. The first pass does this too, before any frame was requested.
        sync->m_suspended = true;
        sync->m_renderFinished.Set();
        const int signalled = platform::SyncEvent::WaitForAny(waitList, 2, platform::SyncEvent::kInfinite);
        sync->m_suspended = false;
        if (signalled == 0)
            break;
        if (signalled == 1)
            application->Render();
        else
            Assert(false, "0");
    }
    // The loop is left with the thread no longer marked suspended; this frees a thread that may
    // still be waiting for a frame.
    sync->m_renderFinished.Set();
    LogLine(LOG_INFO, "Exit render thread");
    SetRenderThreadId(0);
    return 0;
}

bool AssertMainThread()
{
    return Assert(platform::CurrentThreadId() == g_Kernel->GetMainThreadId(),
                  "GetCurrentThreadId() == tkx::g_Kernel->GetMainThreadId()");
}

bool AssertRenderSide()
{
    const RenderThreadState* sync = GetRenderThreadState();
    // One of the four is enough. Frame turns the setting off around a Render call on the main
    // thread, so that call passes by the first.
    const bool holds = !CVAR(mt_render_in_separate_thread).GetB() || !sync || sync->IsRenderThreadSuspended() ||
                       platform::CurrentThreadId() == sync->GetRenderThreadId();
    return Assert(holds, "!CVAR( mt_render_in_separate_thread ).GetB() || "
                         "APP0->GetSyncData()->IsRenderThreadSuspended() || "
                         "GetCurrentThreadId() == APP0->GetSyncData()->GetRenderThreadId()");
}

}  // namespace tkx

/*
 * Forwards the main thread's wait to an installed function, held in an atomic pointer because
 * threads may exchange and read it concurrently.
 */
#include "Engine/WaitForRenderThread.h"

#include "Core/Kernel.h"
#include "platform/Thread.h"

#include <atomic>

namespace tkx {

namespace {
std::atomic<RenderThreadWait> g_renderThreadWait {nullptr};
}

void WaitForRenderThread()
{
    if (platform::CurrentThreadId() != g_Kernel->GetMainThreadId())
        return;
    // One load serves both test and call, so a concurrent removal cannot turn the call into a null
    // one.
    if (const RenderThreadWait wait = g_renderThreadWait.load())
        wait();
}

void SetRenderThreadWait(RenderThreadWait wait)
{
    g_renderThreadWait.store(wait);
}

}  // namespace tkx

// The hand-over between the main thread and the render thread. The render thread (started by
// the application's init, tkxapp_threading.cpp) waits for a render request, draws one frame and
// sets render-finished; the main thread waits for render-finished before it touches anything
// the render thread reads, and WaitForRenderThread does that from anywhere in the engine.
// Render-finished is a manual-reset event, so it is clear exactly while a frame is drawn.
#pragma once
#include "Core/Allocate.h"
#include "Engine/RenderThreadState.h"
#include "platform/thread/NativeThread.h"
#include "platform/thread/SyncEvent.h"

#include <atomic>
#include <cstdint>

namespace tkx {

class Counters;
struct CounterEntry;

class SynchronizationData : public KernelHeap, public RenderThreadState {
public:
    static constexpr size_t kStackBytes = 0x100000;
    static constexpr unsigned kRenderWaitMilliseconds = 10000;

    // Registers the counter "waits for render finished" in the counters (once per process).
    explicit SynchronizationData(Counters* counters);
    ~SynchronizationData();
    SynchronizationData(const SynchronizationData&) = delete;
    SynchronizationData& operator=(const SynchronizationData&) = delete;

    // Runs the routine on a new thread with a 1 MB stack; false when it cannot start.
    bool Start(platform::NativeThread::Routine routine, void* argument);
    // Asks the thread to end and waits for it; nothing when no thread runs.
    void Stop();
    // Waits for the running thread's frame to end; a frame still drawing after the time is a
    // fatal error (logged, then the crash report). Returns at once without a thread.
    void WaitForRenderFinished(unsigned milliseconds);

    bool IsRenderThreadSuspended() const override { return m_suspended; }
    uint32_t GetRenderThreadId() const override { return m_thread.GetId(); }
    bool IsRunning() const { return m_thread.IsRunning(); }
    // One more wait counted by WaitForRenderThread.
    void CountWait();

    platform::SyncEvent m_spare{false, false};
    platform::SyncEvent m_renderFinished{true, false};
    platform::SyncEvent m_renderRequest{false, false};
    platform::SyncEvent m_exit{false, false};
    std::atomic<bool> m_suspended{false};

private:
    platform::NativeThread m_thread;
    CounterEntry* m_waitCounter = nullptr;
};

// Waits, on the main thread only, until the render thread has finished its frame, then
// switches the render device's thread guard off. Elsewhere it does nothing.
void WaitForRenderThread();

}  // namespace tkx

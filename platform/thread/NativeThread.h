// A thread of the engine's own (the render thread) with a stack of a chosen size. Start returns
// once the thread runs and its id is known; Join waits for it to end. A thread still running
// when its owner is destroyed is joined there, never abandoned.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

class NativeThread {
public:
    using Routine = unsigned (*)(void* argument);

    NativeThread() = default;
    ~NativeThread();
    NativeThread(const NativeThread&) = delete;
    NativeThread& operator=(const NativeThread&) = delete;

    // False when a thread runs already or the system cannot start one.
    bool Start(Routine routine, void* argument, size_t stackBytes);
    // Waits without a time limit; nothing when no thread runs.
    void Join();
    bool IsRunning() const { return m_running; }
    // The thread's id (platform::CurrentThreadId on it); 0 when no thread runs.
    uint32_t GetId() const { return m_id; }

private:
    unsigned long m_handle = 0;
    bool m_running = false;
    uint32_t m_id = 0;
};

}  // namespace platform

// Events that threads signal to each other, in the two kinds the engine uses: an auto-reset
// event lets one wait pass and clears itself; a manual-reset event stays set, letting every wait
// pass, until it is reset. WaitForAny waits for the first of several events, checking them in
// the order given, which is the order of their priority.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform {

class SyncEvent {
public:
    static constexpr unsigned kInfinite = ~0u;

    SyncEvent(bool manualReset, bool initiallySet);
    ~SyncEvent() = default;
    SyncEvent(const SyncEvent&) = delete;
    SyncEvent& operator=(const SyncEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was set within the time (an auto-reset event is then clear again).
    bool Wait(unsigned milliseconds);
    bool IsSet() const;

    // Index of the first set event of the list (consumed as Wait does), or -1 after the time.
    static int WaitForAny(SyncEvent* const* events, size_t count, unsigned milliseconds);

private:
    struct Waiter {
        std::mutex lock;
        std::condition_variable changed;
        bool signalled = false;
    };

    bool TryConsume();
    void AddWaiter(Waiter* waiter);
    void RemoveWaiter(Waiter* waiter);

    const bool m_manualReset;
    mutable std::mutex m_lock;
    bool m_set;
    std::vector<Waiter*> m_waiters;
};

}  // namespace platform

// Keeps visitors out of what one thread, the owner, changes all the time, at almost no cost to
// the owner: it enters and leaves with plain stores and loads, no locked instruction. A visitor,
// holding a mutex that serialises visitors, raises its flag and has every thread of the process
// pass a memory barrier (platform::ProcessBarrier); after that an owner inside is seen and
// waited for, and an owner entering sees the flag, fails to enter and takes the mutex instead,
// which the visitor holds until it is done. Where the system has no such barrier, both sides
// order their flags with full fences.
#pragma once
#include <atomic>

namespace tkx {

class AsymmetricLock {
public:
    AsymmetricLock();
    AsymmetricLock(const AsymmetricLock&) = delete;
    AsymmetricLock& operator=(const AsymmetricLock&) = delete;

    // The owner: true when it is inside (LeaveOwned ends it); false while a visitor is in, when
    // the owner does its work under the visitors' mutex.
    bool TryEnterOwned()
    {
        m_ownerInside.store(true, std::memory_order_relaxed);
        if (m_fenced)
            std::atomic_thread_fence(std::memory_order_seq_cst);
        else
            std::atomic_signal_fence(std::memory_order_seq_cst);
        if (!m_visitorInside.load(std::memory_order_acquire))
            return true;
        LeaveOwned();
        return false;
    }
    void LeaveOwned() { m_ownerInside.store(false, std::memory_order_release); }

    // A visitor holding the visitors' mutex: returns once the owner is out, and keeps it out
    // until EndVisit.
    void BeginVisit();
    void EndVisit() { m_visitorInside.store(false, std::memory_order_release); }

private:
    const bool m_fenced;
    std::atomic<bool> m_ownerInside {false};
    std::atomic<bool> m_visitorInside {false};
};

}  // namespace tkx

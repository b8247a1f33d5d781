/*
 * Lets a thread wait on several events at once through one Waiter that it registers with each of
 * them. Set stores the state, then marks and wakes the registered waiters; a woken thread tries to
 * consume the events in order, so waking is only a hint and m_set decides. Locks are taken event
 * first, then waiter, and WaitForAny holds no waiter lock while it calls into an event.
 */
#include "platform/thread/SyncEvent.h"

#include <algorithm>
#include <chrono>

namespace platform {

SyncEvent::SyncEvent(bool manualReset, bool initiallySet) : m_manualReset(manualReset), m_set(initiallySet) {}

void SyncEvent::Set()
{
    // A waiter unregisters under m_lock before it goes, so every waiter listed here is alive.
    std::lock_guard guard(m_lock);
    m_set = true;
    for (Waiter* waiter : m_waiters) {
        std::lock_guard waiterGuard(waiter->lock);
        waiter->signalled = true;
        waiter->changed.notify_all();
    }
}

void SyncEvent::Reset()
{
    std::lock_guard guard(m_lock);
    m_set = false;
}

bool SyncEvent::IsSet() const
{
    std::lock_guard guard(m_lock);
    return m_set;
}

bool SyncEvent::TryConsume()
{
    std::lock_guard guard(m_lock);
    if (!m_set)
        return false;
    if (!m_manualReset)
        m_set = false;
    return true;
}

void SyncEvent::AddWaiter(Waiter* waiter)
{
    std::lock_guard guard(m_lock);
    m_waiters.push_back(waiter);
}

void SyncEvent::RemoveWaiter(Waiter* waiter)
{
    std::lock_guard guard(m_lock);
    m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), waiter));
}

bool SyncEvent::Wait(unsigned milliseconds)
{
    SyncEvent* self = this;
    return WaitForAny(&self, 1, milliseconds) == 0;
}

int SyncEvent::WaitForAny(SyncEvent* const* events, size_t count, unsigned milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    Waiter waiter;
    for (size_t i = 0; i < count; ++i)
        events[i]->AddWaiter(&waiter);
    int result = -1;
    for (;;) {
        {
            std::lock_guard guard(waiter.lock);
            // Cleared before the events are checked: a Set that comes after the check leaves
            // signalled true, and the wait below returns at once. Clearing it after the check
            // could lose that wake-up.
            waiter.signalled = false;
        }
        for (size_t i = 0; i < count && result < 0; ++i)
            if (events[i]->TryConsume())
                result = static_cast<int>(i);
        if (result >= 0)
            break;
        std::unique_lock guard(waiter.lock);
        if (milliseconds == kInfinite) {
            waiter.changed.wait(guard, [&] { return waiter.signalled; });
        } else if (!waiter.changed.wait_until(guard, deadline, [&] { return waiter.signalled; })) {
            // Even with 0 milliseconds the events have been checked once by now.
            break;
        }
    }
    for (size_t i = 0; i < count; ++i)
        events[i]->RemoveWaiter(&waiter);
    return result;
}

}  // namespace platform

/*
 * Raises the visitor's flag, orders it by a barrier or fence, and only then reads the owner's
 * flag, so at least one side sees the other.
 */
#include "Core/memoryMan/AsymmetricLock.h"

#include "platform/thread/ProcessBarrier.h"

#include <thread>

namespace tkx {

AsymmetricLock::AsymmetricLock() : m_fenced(!platform::HasProcessBarrier()) {}

void AsymmetricLock::BeginVisit()
{
    m_visitorInside.store(true, std::memory_order_relaxed);
    if (m_fenced)
        std::atomic_thread_fence(std::memory_order_seq_cst);
    else
        platform::ProcessBarrier();
    while (m_ownerInside.load(std::memory_order_acquire))
        std::this_thread::yield();
}

}  // namespace tkx

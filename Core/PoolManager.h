// PoolManager keeps objects of one type for reuse, so that code which makes and drops many small
// records a frame (particle instances, particles, trail buffers) allocates only while the pool
// grows. Objects live on the kernel heap and carry their position in the pool in a member
// m_poolIndex (int). Get hands out the most recently released object, or a new one when none
// is free; Release takes an object back. Objects stay allocated until the pool is destroyed,
// which frees them when the pool owns them (the default). Not thread-safe: one thread per pool.
#pragma once
#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/KernelAllocator.h"

#include <deque>
#include <new>
#include <utility>

namespace tkx {

template <class T> class PoolManager {
public:
    // The pool makes initialCount objects at Init.
    explicit PoolManager(size_t initialCount = 0, bool owning = true) : m_initialCount(initialCount), m_owning(owning)
    {
        m_items.reserve(initialCount);
    }

    ~PoolManager()
    {
        if (!m_owning)
            return;
        for (T* item : m_items)
            DestroyItem(item);
    }

    PoolManager(const PoolManager&) = delete;
    PoolManager& operator=(const PoolManager&) = delete;

    // Makes the initial objects and queues them all as free; once only.
    void Init()
    {
        if (!Assert(!m_bInited, "!m_bInited"))
            return;
        for (size_t i = 0; i < m_initialCount; ++i)
            if (T* item = Append())
                Queue(item->m_poolIndex);
        m_bInited = true;
    }

    // The most recently released object, else a new one appended to the pool; null only when
    // the kernel heap has no room.
    T* Get()
    {
        if (m_free.empty())
            return Append();
        const int index = m_free.back();
        m_free.pop_back();
        m_isFree[index] = false;
        return m_items[index];
    }

    // Takes the object back and clears the caller's pointer. Null does nothing; an object of
    // another pool, or one already released, asserts and is not queued, so no object is ever
    // handed out twice.
    void Release(T*& item)
    {
        if (!item)
            return;
        const int index = item->m_poolIndex;
        const bool ours = index >= 0 && static_cast<size_t>(index) < m_items.size() && m_items[index] == item;
        if (Assert(ours, "item belongs to this pool") && Assert(!m_isFree[index], "item is not released twice"))
            Queue(index);
        item = nullptr;
    }

    size_t GetCount() const { return m_items.size(); }
    size_t GetFreeCount() const { return m_free.size(); }

    // Frees an object of a pool that does not own its objects, once that pool is gone.
    static void DestroyItem(T* item)
    {
        if (!item)
            return;
        item->~T();
        tkx::Release(item);
    }

private:
    T* Append()
    {
        void* block = Allocate(sizeof(T));
        if (!block)
            return nullptr;
        T* item = new (block) T();
        item->m_poolIndex = static_cast<int>(m_items.size());
        m_items.push_back(item);
        m_isFree.push_back(false);
        return item;
    }

    void Queue(int index)
    {
        m_isFree[index] = true;
        m_free.push_back(index);
    }

    Vector<T*> m_items;
    Vector<bool> m_isFree;
    std::deque<int, KernelAllocator<int>> m_free;
    size_t m_initialCount;
    bool m_owning;
    bool m_bInited = false;
};

}  // namespace tkx

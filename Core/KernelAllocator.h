// A standard-library allocator over the kernel's allocation entry points, so that the engine's
// containers count in the memory manager's figures like every other engine block.
#pragma once
#include "Core/Allocate.h"

#include <cstddef>
#include <map>
#include <new>
#include <set>
#include <vector>

namespace tkx {

template <class T> struct KernelAllocator {
    using value_type = T;

    KernelAllocator() = default;
    template <class U> KernelAllocator(const KernelAllocator<U>&) {}

    T* allocate(size_t count)
    {
        void* block = Allocate(count * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) { Release(block); }

    template <class U> bool operator==(const KernelAllocator<U>&) const { return true; }
};

template <class T> using Vector = std::vector<T, KernelAllocator<T>>;
template <class Key, class Value, class Less = std::less<Key>>
using Map = std::map<Key, Value, Less, KernelAllocator<std::pair<const Key, Value>>>;
template <class Key, class Less = std::less<Key>> using Set = std::set<Key, Less, KernelAllocator<Key>>;

}  // namespace tkx

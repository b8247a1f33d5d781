// The intrusive reference count of the net layer's objects (sockets, and the hosts, peers and
// payloads built on them). The count starts at 0; Release decrements it and destroys the object
// when it drops to 0 or below, so an object that nobody ever referenced dies at its first
// Release. Objects live on the kernel heap.
#pragma once
#include "Core/Allocate.h"

namespace tkx {

class NetRefCounted : public KernelHeap {
public:
    NetRefCounted() = default;
    NetRefCounted(const NetRefCounted&) = delete;
    NetRefCounted& operator=(const NetRefCounted&) = delete;

    void AddRef() { ++m_referenceCount; }
    // The count after the decrement; the object is gone when it is 0 or less.
    int Release()
    {
        const int count = --m_referenceCount;
        if (count <= 0)
            delete this;
        return count;
    }
    int GetReferenceCount() const { return m_referenceCount; }

protected:
    virtual ~NetRefCounted() = default;

private:
    int m_referenceCount = 0;
};

}  // namespace tkx

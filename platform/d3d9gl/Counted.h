// The reference counting every object of the layer shares: it starts at 1 for the creator and
// the object deletes itself when the last reference is released.
#pragma once
#include "platform/d3d9gl/D3D9Interfaces.h"

#include <atomic>
#include <cstdint>

namespace d3d9gl {

template <class Interface> class Counted : public Interface {
public:
    uint32_t AddRef() override { return ++m_refCount; }
    uint32_t Release() override
    {
        const uint32_t count = --m_refCount;
        if (count == 0)
            delete this;
        return count;
    }

private:
    std::atomic<uint32_t> m_refCount {1};
};

}  // namespace d3d9gl

// The reference-counted base of the objects the render device hands out: queries, effects and
// shaders. The count starts at 0; the creator adds the first reference and every holder gives
// its reference back with Release, which destroys the object at 0 or below.
#pragma once
#include "Core/Allocate.h"

#include <cstdint>

namespace tkx {

class DeviceObject : public KernelHeap {
public:
    DeviceObject() = default;
    DeviceObject(const DeviceObject&) = delete;
    DeviceObject& operator=(const DeviceObject&) = delete;

    virtual int AddRef();
    virtual int Release();
    virtual int GetRefCount();
    // Whether the object has what it needs to work (each kind says what that is).
    virtual bool IsValid() = 0;
    virtual ~DeviceObject() = default;

private:
    int32_t m_refCount = 0;
};

}  // namespace tkx

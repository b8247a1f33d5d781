// The root interface of the engine's reference-counted services (the render device among them):
// the destructor, Release, AddRef and a call forwarded to an optional owner, in this slot order.
// Release destroys the object when its count drops to 0.
#pragma once
#include <cstdint>

namespace tkx {

class IRefCounted {
public:
    virtual ~IRefCounted() = default;
    // The new count; the object is destroyed when it reaches 0 or less.
    virtual int Release() = 0;
    virtual int AddRef() = 0;
    // Forwards the argument to the owner's operation; 0 without an owner.
    virtual int OwnerCall(uint32_t argument) = 0;
};

}  // namespace tkx

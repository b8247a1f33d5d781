// What the multi-part objects (ComplexPhysicObj.h) ask of the part kinds that other modules
// define: a gun is told the turn range of its mount, a compound part shows the sub-parts it
// made, each sitting at one of its slot's load points. A part that implements neither is a plain
// part.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace ai {

class VehiclePart;

class IGunMount {
public:
    // The turn range about the mount's middle, relative to the turn offset.
    virtual void SetStopAngles(float low, float high) = 0;
    // The angle of the mount's middle about its up axis.
    virtual void SetTurnOffset(float offset) = 0;

protected:
    ~IGunMount() = default;
};

struct SubPart {
    VehiclePart* part = nullptr;
    // The number of the slot's load-point name at which the sub-part sits.
    int loadPoint = 0;
};
using SubParts = tkx::Map<CStr, SubPart>;

class ICompoundPart {
public:
    // By sub-part name.
    virtual const SubParts& GetSubParts() const = 0;

protected:
    ~ICompoundPart() = default;
};

}  // namespace ai

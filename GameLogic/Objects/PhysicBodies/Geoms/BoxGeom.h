// A box geom wrapper; no side is below 0.1.
#pragma once
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

namespace ai {

class BoxGeom : public Geom {
public:
    // In the space (none: in no space).
    static BoxGeom* Create(dSpaceID space, const CVector& lengths, phys::GeomCallback callback);
    CVector GetLengths() const;
    void SetLengths(const CVector& lengths);

private:
    using Geom::Geom;
};

}  // namespace ai

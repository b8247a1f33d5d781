// A sphere geom wrapper; the radius is never below 0.1.
#pragma once
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

namespace ai {

class SphereGeom : public Geom {
public:
    // In the space (none: in no space).
    static SphereGeom* Create(dSpaceID space, phys::GeomCallback callback, float radius);
    float GetRadius() const;
    void SetRadius(float radius);

protected:
    using Geom::Geom;
};

}  // namespace ai

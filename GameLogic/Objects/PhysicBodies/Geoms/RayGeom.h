// A ray geom wrapper: a start point, a direction and a length. The ray queries of the live world
// (DynamicScene.h) collide rays like these with what the collision cells along them hold.
#pragma once
#include "GameLogic/Objects/PhysicBodies/Geoms/Geom.h"

namespace ai {

class RayGeom : public Geom {
public:
    // In the space (none: in no space), along +Z from the origin.
    static RayGeom* Create(dSpaceID space, phys::GeomCallback callback, float length);
    float GetLength() const;
    void SetLength(float length);
    CVector GetStart() const;
    void SetStart(const CVector& start);
    CVector GetDirection() const;
    // Keeps the start point; the direction is normalised. A zero or not finite direction is
    // ignored (the library cannot normalise it).
    void SetDirection(const CVector& direction);

private:
    using Geom::Geom;
};

}  // namespace ai

/*
 * Creates and resizes box geoms, passing both paths through one clamp so that the library never
 * receives a side below 0.1.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"

#include <algorithm>
#include <ode/collision.h>

namespace ai {
namespace {

CVector Clamped(const CVector& lengths)
{
    // Each side is clamped alone: (0, 2, -1) becomes (0.1, 2, 0.1), so flat bounds still make a
    // box with volume.
    return {std::max(lengths.x, 0.1f), std::max(lengths.y, 0.1f), std::max(lengths.z, 0.1f)};
}

}  // namespace

BoxGeom* BoxGeom::Create(dSpaceID space, const CVector& lengths, phys::GeomCallback callback)
{
    const CVector sides = Clamped(lengths);
    const dGeomID geom = dCreateBox(nullptr, sides.x, sides.y, sides.z);
    if (space)
        phys::SpaceAdd(space, geom);
    return new BoxGeom(geom, callback);
}

CVector BoxGeom::GetLengths() const
{
    dVector3 sides;
    dGeomBoxGetLengths(GetGeom(), sides);
    return {float(sides[0]), float(sides[1]), float(sides[2])};
}

void BoxGeom::SetLengths(const CVector& lengths)
{
    const CVector sides = Clamped(lengths);
    dGeomBoxSetLengths(GetGeom(), sides.x, sides.y, sides.z);
}

}  // namespace ai

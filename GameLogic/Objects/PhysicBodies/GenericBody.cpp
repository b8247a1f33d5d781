/*
 * Gives a body the mass of a solid sphere sized from the world bounds of its first geom.
 */
#include "GameLogic/Objects/PhysicBodies/GenericBody.h"

#include <algorithm>

namespace ai {

tkx::Class GenericBody::s_class = {"GenericBody", sizeof(GenericBody), [] { return RefuseBodyCreation(); },
                                   &SimplePhysicBody::StaticClass};

GenericBody::GenericBody(float total)
{
    // With the geoms gone first, SetMassTotal finds none and takes radius 1.
    DestroyGeoms();
    SetMassTotal(total);
}

void GenericBody::SetMassTotal(float total)
{
    float radius = 1.0f;
    if (GetNumGeoms() > 0) {
        CVector minimum, maximum;
        GetGeom(0)->GetAABB(minimum, maximum);
        const CVector extent = maximum - minimum;
        // Extents of 2, 1 and 4 give radius 2.
        radius = 0.5f * std::max({extent.x, extent.y, extent.z});
    }
    dMassSetSphereTotal(&m_mass, total, radius);
}

}  // namespace ai

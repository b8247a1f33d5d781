/*
 * Builds a one-box physics body and computes its mass from the box's sides, at construction and
 * again whenever a new total is set.
 */
#include "GameLogic/Objects/PhysicBodies/BoxyBody.h"

#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"

#include <algorithm>

namespace ai {

tkx::Class BoxyBody::s_class = {"BoxyBody", sizeof(BoxyBody), [] { return RefuseBodyCreation(); },
                                &SimplePhysicBody::StaticClass};

BoxyBody::BoxyBody(const GeomDescriptions& descriptions, float total)
{
    const CVector size = descriptions.empty() ? CVector(0.0f, 0.0f, 0.0f) : descriptions.front().size;
    ReplaceShape(BoxGeom::Create(nullptr, size, nullptr));
    ScaleGeoms(descriptions, 1.0f);
    // The 0.1 floor keeps the moments of inertia above zero for a positive total: sides 2, 0, 0
    // are weighed as 2, 0.1, 0.1.
    dMassSetBoxTotal(&m_mass, total, std::max(size.x, 0.1f), std::max(size.y, 0.1f), std::max(size.z, 0.1f));
}

void BoxyBody::SetMassTotal(float total)
{
    // The cast relies on collider 0 still holding the BoxGeom put there by the constructor.
    const CVector sides = static_cast<const BoxGeom*>(GetCollider(0)->GetShape())->GetLengths();
    dMassSetBoxTotal(&m_mass, total, sides.x, sides.y, sides.z);
}

}  // namespace ai

/*
 * Builds the sphere body in two steps, first the shape in the collider and then the mass record
 * from a radius; later mass changes read the radius back from the shape.
 */
#include "GameLogic/Objects/PhysicBodies/SphericBody.h"

#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"

namespace ai {

tkx::Class SphericBody::s_class = {"SphericBody", sizeof(SphericBody), [] { return RefuseBodyCreation(); },
                                   &SimplePhysicBody::StaticClass};

bool SphericBodyPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    return LoadWithKey(file, node, "Radius", m_radius);
}

SphericBody::SphericBody(const GeomDescriptions& descriptions, float total)
{
    const float radius = descriptions.empty() ? 0.0f : descriptions.front().radius;
    ReplaceShape(SphereGeom::Create(nullptr, nullptr, radius));
    ScaleGeoms(descriptions, 1.0f);
    dMassSetSphereTotal(&m_mass, total, radius);
}

SphericBody::SphericBody(const SphericBodyPrototypeInfo* prototype) : SimplePhysicBody(prototype)
{
    ReplaceShape(SphereGeom::Create(nullptr, nullptr, prototype->GetRadius()));
    dMassSetSphereTotal(&m_mass, prototype->GetMass(), prototype->GetRadius());
}

void SphericBody::SetMassTotal(float total)
{
    // The cast holds because both constructors install a SphereGeom. The inertia is 0.4 x total x
    // radius squared: total 10 and radius 0.5 give 1 about each axis.
    dMassSetSphereTotal(&m_mass, total, static_cast<const SphereGeom*>(GetCollider(0)->GetShape())->GetRadius());
}

}  // namespace ai

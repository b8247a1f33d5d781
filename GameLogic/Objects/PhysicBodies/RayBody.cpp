/*
 * Gives bullets a body made of one ray: both constructors end in MakeRay, which swaps the ray geom
 * into the first collider and then writes the mass record over whatever the base constructor left
 * there.
 */
#include "GameLogic/Objects/PhysicBodies/RayBody.h"

#include "Core/Assert.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

tkx::Class RayBody::s_class = {"RayBody", sizeof(RayBody), [] { return RefuseBodyCreation(); },
                               &SimplePhysicBody::StaticClass};

bool RayBodyPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    return LoadWithKey(file, node, "Length", m_length);
}

RayBody::RayBody(float length)
{
    MakeRay(length);
}

RayBody::RayBody(const RayBodyPrototypeInfo* prototype) : SimplePhysicBody(prototype)
{
    MakeRay(prototype->GetLength());
}

void RayBody::MakeRay(float length)
{
    ReplaceShape(RayGeom::Create(nullptr, &OnGeomMoved, length));
    // Inertia is 0.4 x 1 x 1 = 0.4 about each axis, whatever the ray's length.
    dMassSetSphereTotal(&m_mass, 1.0f, 1.0f);
}

void RayBody::SetMassTotal(float)
{
    tkx::Assert(false, "0");
}

}  // namespace ai

#include "GameLogic/Objects/PhysicBodies/RayBody.h"

#include "Core/Assert.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/RayGeom.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"

namespace ai {

tkx::Class RayBody::s_class = {"RayBody", sizeof(RayBody), [] { return RefuseBodyCreation(); },
                               &SimplePhysicBody::StaticClass};

bool RayBodyPrototypeInfo::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    if (!PhysicBodyPrototypeInfo::LoadFromXml(file, node))
        return false;
    if (node)
        ReadFloatAttribute(m_length, node, "Length");
    return true;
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
    dMassSetSphereTotal(&m_mass, 1.0f, 1.0f);
}

void RayBody::SetMassTotal(float)
{
    tkx::Assert(false, "0");
}

}  // namespace ai

#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

#include "Core/Assert.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"

namespace ai {

tkx::Class SimplePhysicBody::s_class = {"SimplePhysicBody", sizeof(SimplePhysicBody), nullptr,
                                        &PhysicBody::StaticClass};

Object* RefuseBodyCreation(std::source_location where)
{
    tkx::Assert(false, "0", where);
    return nullptr;
}

Object* SimplePhysicBody::Clone() const
{
    return RefuseBodyCreation();
}

tkx::Class* SimplePhysicBody::GetBaseClass() const
{
    return &s_class;
}

void SimplePhysicBody::ReplaceShape(Geom* shape)
{
    m_geoms.front()->SetShape(shape);
}

}  // namespace ai

/*
 * Holds what the simple bodies share: a creation function that refuses, a prototype loader adding
 * one float attribute, and the shape swap their constructors use.
 */
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

#include "Core/Assert.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/GeomCollider.h"

namespace ai {

tkx::Class SimplePhysicBody::s_class = {"SimplePhysicBody", sizeof(SimplePhysicBody), nullptr,
                                        &PhysicBody::StaticClass};

Object* RefuseBodyCreation(std::source_location where)
{
    // The default argument is evaluated at the call, so the assertion points to the caller.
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

bool SimplePhysicBodyPrototypeInfo::LoadWithKey(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node, const char* key,
                                                float& value)
{
    if (!PhysicBodyPrototypeInfo::LoadFromXml(file, node))
        return false;
    // Without a node the value keeps its default and loading still succeeds.
    if (node)
        ReadFloatAttribute(value, node, key);
    return true;
}

void SimplePhysicBody::ReplaceShape(Geom* shape)
{
    m_geoms.front()->SetShape(shape);
}

}  // namespace ai

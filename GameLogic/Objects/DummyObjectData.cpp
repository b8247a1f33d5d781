// DummyObject as data: the property ModelName.
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/DummyObject.h"
#include "GameLogic/Objects/DummyObjectPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Objects/PhysicBodies/SimplePhysicBody.h"

namespace ai {
namespace {

constexpr int PROP_MODEL_NAME = 45;

}  // namespace

// The registry is created on the first call and linked to the base class's registry, so
// registration does not depend on the order in which static objects are initialised.
PropertyRegistry& DummyObject::GetDummyObjectPropertyRegistry()
{
    static PropertyRegistry registry(&SimplePhysicObj::GetSimplePhysicObjPropertyRegistry());
    return registry;
}

void DummyObject::RegisterProperties()
{
    GetDummyObjectPropertyRegistry().Register("ModelName", PROP_MODEL_NAME, PK_SAVED_WHEN_CHANGED);
}

void DummyObject::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetDummyObjectPropertyRegistry().AddNames(names);
    SimplePhysicObj::GetPropertyNames(names);
}

void DummyObject::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetDummyObjectPropertyRegistry().AddIds(ids);
    SimplePhysicObj::GetPropertyIds(ids);
}

// The dummy's own registry is asked first; -1 means that it does not hold the name, and the base
// class then decides.
int DummyObject::GetPropertyId(const char* name) const
{
    const int id = GetDummyObjectPropertyRegistry().FindId(name);
    return id != -1 ? id : SimplePhysicObj::GetPropertyId(name);
}

CStr DummyObject::GetPropertyName(int id) const
{
    CStr name;
    return GetDummyObjectPropertyRegistry().FindName(id, name) ? name : SimplePhysicObj::GetPropertyName(id);
}

// The geoms and the mass follow the model; the node stays.
bool DummyObject::SetPropertyById(int id, const tkx::AIParam& value)
{
    if (id != PROP_MODEL_NAME)
        return SimplePhysicObj::SetPropertyById(id, value);
    const CStr name = value.AsString();
    // The id is this class's own, so the call counts as handled even when the name is refused; the
    // old model stays.
    if (!IsKnownModel(name))
        return true;
    m_modelName = name;
    SimplePhysicBody* body = GetPhysicBody();
    // Only the body's model name changes here, unlike in ChangeModel, which sets the model itself.
    // The geom descriptions are therefore built by name, with triangle meshes only if the body
    // allows them.
    body->SetModelName(name);
    GeomDescriptions descriptions;
    BuildGeomDescriptionsByName(name, descriptions, body->IsCollisionTrimeshAllowed(), false, &IsBodyPrimitive, true);
    SetGeomDescriptions(descriptions);
    // Must follow the new geoms, so that the unchanged mass is applied to them.
    SetMass(GetMass());
    return true;
}

bool DummyObject::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_MODEL_NAME)
        return SimplePhysicObj::GetPropertyByIndex(id, value);
    value.SetString(m_modelName);
    return true;
}

bool DummyObject::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    if (id != PROP_MODEL_NAME)
        return SimplePhysicObj::GetDefaultPropertyByIndex(id, value);
    const DummyObjectPrototypeInfo* prototype = GetDummyPrototype();
    // The prototype's model file is the value that the current name is measured against when
    // deciding whether to save it; without a prototype the default is an empty string.
    value.SetString(prototype ? prototype->GetModelFile() : CStr());
    return true;
}

}  // namespace ai

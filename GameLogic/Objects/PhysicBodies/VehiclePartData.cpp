// VehiclePart as data: the properties Durability, MaxDurability and Price and the physics dump.
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePartPrototypeInfo.h"
#include "Core/xml/XmlNode.h"

#include <cmath>

namespace ai {

namespace {

// One set of ids serves the registry and the switches of the setter, the getter and the defaults,
// so a new property needs an entry in RegisterProperties and a case in all three switches. An id
// without a case goes on to PhysicBody.
enum VehiclePartPropertyId : int32_t {
    PROP_DURABILITY = 20,
    PROP_MAX_DURABILITY = 21,
    PROP_PRICE = 22,
};

}  // namespace

PropertyRegistry& VehiclePart::GetVehiclePartPropertyRegistry()
{
    // Built on the first call, so the registry exists whenever a caller asks for it, whatever the
    // start-up order of other statics.
    static PropertyRegistry registry(&Obj::GetObjPropertyRegistry());
    return registry;
}

void VehiclePart::RegisterProperties()
{
    // No kind entries: the kinds are the base object's.
    PropertyRegistry& registry = GetVehiclePartPropertyRegistry();
    registry.Register("Durability", PROP_DURABILITY, PK_SAVED_WHEN_CHANGED);
    registry.Register("MaxDurability", PROP_MAX_DURABILITY, PK_SAVED_WHEN_CHANGED);
    registry.Register("Price", PROP_PRICE, PK_SAVED_WHEN_CHANGED);
}

// FindKind overwrites the starting kind when the id is one of the part's own; otherwise the
// starting kind is dropped and PhysicBody answers.
int VehiclePart::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    return GetVehiclePartPropertyRegistry().FindKind(id, kind) ? kind : PhysicBody::GetPropertyType(id);
}

// Both levels add to the caller's set, so what it already holds stays and a name known to both
// levels stands once.
void VehiclePart::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetVehiclePartPropertyRegistry().AddNames(names);
    PhysicBody::GetPropertyNames(names);
}

void VehiclePart::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetVehiclePartPropertyRegistry().AddIds(ids);
    PhysicBody::GetPropertyIds(ids);
}

int VehiclePart::GetPropertyId(const char* name) const
{
    // -1 is the mark for an unknown name, so no property of the part may take it as its id.
    const int id = GetVehiclePartPropertyRegistry().FindId(name);
    return id != -1 ? id : PhysicBody::GetPropertyId(name);
}

CStr VehiclePart::GetPropertyName(int id) const
{
    CStr name;
    return GetVehiclePartPropertyRegistry().FindName(id, name) ? name : PhysicBody::GetPropertyName(id);
}

bool VehiclePart::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_DURABILITY:
        // Unclamped: a level file may give the durability before its maximum.
        StoreUnhooked(m_durability, value.AsFloat());
        InstallDurabilityHooks();
        return true;
    // Rounded to a whole number, with halves going to the even neighbour in the default rounding
    // mode: 100.5 becomes 100 and 101.5 becomes 102. The durability above is passed on unrounded.
    case PROP_MAX_DURABILITY: m_durability.Max().Set(std::nearbyint(value.AsFloat())); return true;
    case PROP_PRICE: m_price.Set(value.AsFloat()); return true;
    default: return PhysicBody::SetPropertyById(id, value);
    }
}

bool VehiclePart::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_DURABILITY: value.SetFloat(m_durability.GetValue()); return true;
    case PROP_MAX_DURABILITY: value.SetFloat(m_durability.GetMax()); return true;
    case PROP_PRICE: value.SetFloat(m_price.Get()); return true;
    default: return PhysicBody::GetPropertyByIndex(id, value);
    }
}

bool VehiclePart::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const VehiclePartPrototypeInfo* prototype = GetPartPrototype();
    switch (id) {
    case PROP_DURABILITY:
    // The prototype has one durability figure, which is the default of both the value and its
    // maximum. Without a prototype the default is 0, and the call still reports the property as
    // known.
    case PROP_MAX_DURABILITY: value.SetFloat(prototype ? prototype->GetDurability() : 0.0f); return true;
    case PROP_PRICE: value.SetFloat(prototype ? float(uint32_t(prototype->GetPrice())) : 0.0f); return true;
    default: return PhysicBody::GetDefaultPropertyByIndex(id, value);
    }
}

void VehiclePart::WritePhysicInfo(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const
{
    PhysicBody::WritePhysicInfo(file, element);
    element->SetAttribute("PartName", m_partName.c_str());
}

}  // namespace ai

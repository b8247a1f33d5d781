// Vehicle: its two properties and the decision-matrix hooks it registers.
#include "Core/AIParam.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/Objects/VehiclePrototypeInfo.h"

namespace ai {

namespace {

// These ids share one number space with the base class, because the switches below pass unknown
// ids on to it. A number used in both would be caught here and hide the base's property.
enum VehiclePropertyId : int32_t {
    PROP_DRIFT_COEFF = 13,
    PROP_GADGET_ANTI_MISSILE_RADIUS = 14,
};

// The matrices' hooks of the vehicle's AI states give no value.
tkx::AIParam NoValue(Obj*)
{
    return tkx::AIParam();
}

}  // namespace

PropertyRegistry& Vehicle::GetVehiclePropertyRegistry()
{
    // Built on the first call, which also makes sure the PhysicObj registry it is chained to
    // exists by then.
    static PropertyRegistry registry(&PhysicObj::GetPhysicObjPropertyRegistry());
    return registry;
}

void Vehicle::RegisterProperties(IAIFunctionRegistry* registry)
{
    // Without a function registry the hooks are skipped, but the properties are still registered.
    if (registry)
        for (const char* hook : {"VehicleAIOnDefend", "VehicleAIOnAttack", "VehicleAIOnMove", "VehicleAIOnDead"})
            registry->RegisterFunction(hook, &NoValue);
    // No kind entries: their kinds are PhysicObj's.
    PropertyRegistry& properties = GetVehiclePropertyRegistry();
    properties.Register("DriftCoeff", PROP_DRIFT_COEFF, PK_SAVED_WHEN_CHANGED);
    properties.Register("GadgetAntiMissileRadius", PROP_GADGET_ANTI_MISSILE_RADIUS, PK_SAVED_WHEN_CHANGED);
}

int Vehicle::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    // FindKind fills kind when it knows the id; otherwise the base class decides.
    return GetVehiclePropertyRegistry().FindKind(id, kind) ? kind : ComplexPhysicObj::GetPropertyType(id);
}

void Vehicle::GetPropertyNames(tkx::Set<CStr>& names) const
{
    // Both levels add to the same set, so a name reported twice is held once.
    GetVehiclePropertyRegistry().AddNames(names);
    ComplexPhysicObj::GetPropertyNames(names);
}

void Vehicle::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetVehiclePropertyRegistry().AddIds(ids);
    ComplexPhysicObj::GetPropertyIds(ids);
}

int Vehicle::GetPropertyId(const char* name) const
{
    const int id = GetVehiclePropertyRegistry().FindId(name);
    // -1 marks a name unknown to the registry, and the search goes on in the base.
    return id != -1 ? id : ComplexPhysicObj::GetPropertyId(name);
}

CStr Vehicle::GetPropertyName(int id) const
{
    CStr name;
    // FindName runs first and fills the local, so the name is ready when the true branch returns
    // it.
    return GetVehiclePropertyRegistry().FindName(id, name) ? name : ComplexPhysicObj::GetPropertyName(id);
}

bool Vehicle::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_DRIFT_COEFF: m_driftCoeff = value.AsFloat(); return true;
    case PROP_GADGET_ANTI_MISSILE_RADIUS: m_gadgetAntiMissileRadius = value.AsFloat(); return true;
    // The base's result is returned unchanged, so the caller learns whether any level took the id.
    default: return ComplexPhysicObj::SetPropertyById(id, value);
    }
}

bool Vehicle::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_DRIFT_COEFF: value.SetFloat(m_driftCoeff); return true;
    case PROP_GADGET_ANTI_MISSILE_RADIUS: value.SetFloat(m_gadgetAntiMissileRadius); return true;
    default: return ComplexPhysicObj::GetPropertyByIndex(id, value);
    }
}

bool Vehicle::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const VehiclePrototypeInfo* prototype = GetVehiclePrototype();
    switch (id) {
    // The default is the prototype's own figure, so it can differ between vehicles; 1.0 serves a
    // vehicle without a prototype.
    case PROP_DRIFT_COEFF: value.SetFloat(prototype ? prototype->GetKeys().driftCoeff : 1.0f); return true;
    case PROP_GADGET_ANTI_MISSILE_RADIUS: value.SetFloat(0.0f); return true;
    default: return ComplexPhysicObj::GetDefaultPropertyByIndex(id, value);
    }
}

}  // namespace ai

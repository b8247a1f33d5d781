/*
 * Loads a cabin's figures from XML into a prototype, copies them into a new cabin and offers four
 * of them as properties. LoadFromXml has to run before CreateObject, because the Cabin constructor
 * takes its starting values from the prototype once; later changes stay with that cabin. Property
 * calls try the cabin's own names and ids first and hand the rest to VehiclePart. Current values
 * come from the cabin, defaults from the prototype. The gadget slots stay in the prototype, which
 * answers questions about them.
 */
#include "GameLogic/Objects/Cabin.h"

#include "Core/AIParam.h"
#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"

#include <algorithm>
#include <climits>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class Cabin::s_class = {"Cabin", sizeof(Cabin), &CannotCreateDirectly, &VehiclePart::StaticClass};

namespace {

// The switches below test these ids before the part's, so a number VehiclePart also used would
// hide the part's property. MaxPower has no id here and is reached through its getter and setter.
enum CabinPropertyId : int32_t {
    PROP_MAX_TORQUE = 23,
    PROP_MAX_SPEED = 24,
    PROP_FUEL_CONSUMPTION = 25,
    PROP_CONTROL = 26,
};

constexpr float kKilometresPerHourToMetresPerSecond = 0.2777778f;

}  // namespace

bool CabinPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_maxPower, node, "MaxPower");
    ReadFloatAttribute(m_maxTorque, node, "MaxTorque");
    ReadFloatAttribute(m_maxSpeed, node, "MaxSpeed");
    ReadFloatAttribute(m_fuelConsumption, node, "FuelConsumption");
    tkx::SplitParamList(node->GetAttribute("EngineHighSound"), m_engineHighSounds);
    tkx::cmn::ReadXmlString(m_engineIdleSound, node, "EngineIdleSound");
    ReadFloatAttribute(m_control, node, "Control");
    m_control = std::clamp(m_control, 0.0f, 100.0f);
    // Converts once, after the read, so everything that takes the speed from the prototype gets
    // m/s: 90 in the XML becomes about 25. The MaxSpeed property is therefore in m/s too, both
    // current and default.
    m_maxSpeed *= kKilometresPerHourToMetresPerSecond;
    ReadGadgetSlots(file, node);
    return true;
}

// The slots of all types are numbered in one sequence in document order.
void CabinPrototypeInfo::ReadGadgetSlots(XmlFile* file, XmlNode* node)
{
    ref_ptr<XmlNode> description = FirstChildElement(file, node, "GadgetDescription");
    if (description->IsNull())
        return;
    ForEachChildElement(file, description.get(), "Slot", [&](XmlNode* slot) {
        CStr name;
        tkx::cmn::ReadXmlString(name, slot, "ResourceType");
        int count = 0;
        if (!slot->GetAttribute("MaxAmount"))
            tkx::LogLine(tkx::LOG_INFO, CStr("Gadget slot '") + name + "' of prototype '" + m_name +
                                            "' has no MaxAmount: it takes no gadget");
        ReadIntAttribute(count, slot, "MaxAmount");
        // The highest index so far is searched for because the map is ordered by type name, not by
        // document order. With no slots yet it is -1, so numbering starts at 0.
        int64_t last = -1;
        for (const auto& [type, slots] : m_gadgetSlots)
            last = std::max<int64_t>(last, slots.last);
        // The sum is made in 64 bits and then limited, so a huge MaxAmount cannot overflow the
        // int32_t index.
        const int64_t end = std::clamp<int64_t>(last + count, INT_MIN, INT_MAX);
        // Amounts 2 and 3 give the ranges 0..1 and 2..4; an amount of 0 after them gives 5..4,
        // which counts as empty. For a type already in the map emplace changes nothing, so a
        // repeated Slot uses up no indices.
        m_gadgetSlots.emplace(name, GadgetSlots{int32_t(last + 1), int32_t(end)});
    });
}

Obj* CabinPrototypeInfo::CreateObject() const
{
    return new Cabin(this);
}

int CabinPrototypeInfo::GetGadgetSlotCount(const char* resourceType) const
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (!types)
        return 0;
    const int id = types->GetResourceId(resourceType);
    // The first match ends the search, even if a later entry names the type exactly: an ancestor
    // type whose name sorts earlier wins. A range 2..4 gives 4 - 2 + 1 = 3.
    for (const auto& [name, slots] : m_gadgetSlots)
        if (types->IsKindOf(id, types->GetResourceId(name.c_str())))
            return slots.last - slots.first + 1;
    return 0;
}

Cabin::Cabin(const CabinPrototypeInfo* prototype)
    : VehiclePart(prototype),
      m_maxPower(prototype->GetMaxPower()),
      m_maxTorque(prototype->GetMaxTorque()),
      m_maxSpeed(prototype->GetMaxSpeed()),
      m_fuelConsumption(prototype->GetFuelConsumption()),
      m_control(prototype->GetControl())
{
}

const CabinPrototypeInfo* Cabin::GetCabinPrototype() const
{
    // The cast needs no check of the class because the constructor accepts nothing but a
    // CabinPrototypeInfo.
    return static_cast<const CabinPrototypeInfo*>(GetPrototypeInfo());
}

PropertyRegistry& Cabin::GetCabinPropertyRegistry()
{
    // Built on the first call, which also builds the part's registry it is linked to, so
    // registration doesn't depend on the order of static initialisation.
    static PropertyRegistry registry(&VehiclePart::GetVehiclePartPropertyRegistry());
    return registry;
}

void Cabin::RegisterProperties()
{
    // No kind entries: the kinds are the parents'.
    PropertyRegistry& registry = GetCabinPropertyRegistry();
    registry.Register("MaxTorque", PROP_MAX_TORQUE, PK_SAVED_WHEN_CHANGED);
    registry.Register("MaxSpeed", PROP_MAX_SPEED, PK_SAVED_WHEN_CHANGED);
    registry.Register("FuelConsumption", PROP_FUEL_CONSUMPTION, PK_SAVED_WHEN_CHANGED);
    registry.Register("Control", PROP_CONTROL, PK_SAVED_WHEN_CHANGED);
}

void Cabin::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetCabinPropertyRegistry().AddNames(names);
    VehiclePart::GetPropertyNames(names);
}

void Cabin::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetCabinPropertyRegistry().AddIds(ids);
    VehiclePart::GetPropertyIds(ids);
}

int Cabin::GetPropertyId(const char* name) const
{
    const int id = GetCabinPropertyRegistry().FindId(name);
    // -1 means the name is not one of the cabin's, so the part is asked.
    return id != -1 ? id : VehiclePart::GetPropertyId(name);
}

CStr Cabin::GetPropertyName(int id) const
{
    CStr name;
    return GetCabinPropertyRegistry().FindName(id, name) ? name : VehiclePart::GetPropertyName(id);
}

bool Cabin::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_MAX_TORQUE: m_maxTorque = value.AsFloat(); return true;
    case PROP_MAX_SPEED: m_maxSpeed = value.AsFloat(); return true;
    case PROP_FUEL_CONSUMPTION: m_fuelConsumption = value.AsFloat(); return true;
    case PROP_CONTROL: m_control = value.AsFloat(); return true;
    default: return VehiclePart::SetPropertyById(id, value);
    }
}

bool Cabin::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_MAX_TORQUE: value.SetFloat(m_maxTorque); return true;
    case PROP_MAX_SPEED: value.SetFloat(m_maxSpeed); return true;
    case PROP_FUEL_CONSUMPTION: value.SetFloat(m_fuelConsumption); return true;
    case PROP_CONTROL: value.SetFloat(m_control); return true;
    default: return VehiclePart::GetPropertyByIndex(id, value);
    }
}

bool Cabin::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const CabinPrototypeInfo* prototype = GetCabinPrototype();
    if (!prototype)
        return VehiclePart::GetDefaultPropertyByIndex(id, value);
    switch (id) {
    case PROP_MAX_TORQUE: value.SetFloat(prototype->GetMaxTorque()); return true;
    case PROP_MAX_SPEED: value.SetFloat(prototype->GetMaxSpeed()); return true;
    case PROP_FUEL_CONSUMPTION: value.SetFloat(prototype->GetFuelConsumption()); return true;
    case PROP_CONTROL: value.SetFloat(prototype->GetControl()); return true;
    default: return VehiclePart::GetDefaultPropertyByIndex(id, value);
    }
}

}  // namespace ai

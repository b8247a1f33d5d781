/*
 * Keeps a vehicle's health and fuel as bounded values that start full from the prototype, and
 * decides what a change of health sets off. A health change passes through OnHealthModify, which
 * can refuse it, tells the owner it is under attack and reports the player's hits on another
 * side's vehicle to the relation table. The constructor installs that hook, and setting the Health
 * property installs it again. Both values are saved with the runtime state and offered as
 * properties, with unknown ids passed on to VehiclePart.
 */
#include "GameLogic/Objects/Chassis.h"

#include "Core/AIParam.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Colliders/ShellTargets.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/CannotCreateDirectly.h"
#include "GameLogic/Objects/Base/GameEvent.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PropertyRegistry.h"

#include <cmath>

namespace ai {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

tkx::Class Chassis::s_class = {"Chassis", sizeof(Chassis), &CannotCreateDirectly, &VehiclePart::StaticClass};

namespace {

// The numbers are not one run, and they are tested before the part's, so a new id must not repeat
// one used by VehiclePart.
enum ChassisPropertyId : int32_t {
    PROP_FUEL = 10,
    PROP_MAX_FUEL = 11,
    PROP_HEALTH = 27,
    PROP_MAX_HEALTH = 28,
};

// Sides at or below this tolerance are enemies or neutrals.
constexpr float kHostileTolerance = 2.0f;
// The application's cinematic game mode.
constexpr int kCinematicGameMode = 1;

}  // namespace

bool ChassisPrototypeInfo::LoadFromXml(XmlFile* file, XmlNode* node)
{
    if (!VehiclePartPrototypeInfo::LoadFromXml(file, node))
        return false;
    ReadFloatAttribute(m_maxHealth, node, "MaxHealth");
    ReadFloatAttribute(m_maxFuel, node, "MaxFuel");
    tkx::cmn::ReadXmlString(m_brakingSound, node, "BrakingSound");
    tkx::cmn::ReadXmlString(m_pneumoSound, node, "PneumoSound");
    tkx::cmn::ReadXmlString(m_gearShiftSound, node, "GearShiftSound");
    return true;
}

Obj* ChassisPrototypeInfo::CreateObject() const
{
    return new Chassis(this);
}

// Both maxima are rounded to whole numbers, and the value starts equal to its maximum. In the
// default rounding mode halves go to the even neighbour: 100.5 becomes 100 and 101.5 becomes 102.
Chassis::Chassis(const ChassisPrototypeInfo* prototype)
    : VehiclePart(prototype),
      m_health(std::nearbyint(prototype->GetMaxHealth()), 0.0f, std::nearbyint(prototype->GetMaxHealth()), 0.0f),
      m_fuel(std::nearbyint(prototype->GetMaxFuel()), 0.0f, std::nearbyint(prototype->GetMaxFuel()), -1.0f)
{
    // From here on a change of the health value asks OnHealthModify first; fuel has no such hook.
    m_health.BeforeModify(BoundedValue::VALUE).Install(this, &Chassis::OnHealthModify);
}

const ChassisPrototypeInfo* Chassis::GetChassisPrototype() const
{
    return static_cast<const ChassisPrototypeInfo*>(GetPrototypeInfo());
}

bool Chassis::IsHostileSender(const Obj* sender) const
{
    IRelationTable* relations = GetObjServices().relations;
    // The table is asked how the sender's side stands to this one, in that order. A tolerance of
    // exactly 2 still counts as hostile; without a table nobody does. The sender must not be null.
    return relations && relations->GetTolerance(sender->GetBelong(), GetBelong()) <= kHostileTolerance;
}

bool Chassis::IsForeignPlayerVehicle(const Obj* sender, int belong)
{
    const LiveWorldServices& services = GetLiveWorldServices();
    const Obj* player = services.playerVehicle ? services.playerVehicle() : nullptr;
    // True when the sender is the very vehicle the player drives and belongs to another side than
    // the one given. With no player vehicle the pointers can't match, because a null sender has
    // already been ruled out.
    return sender && dynamic_cast<const IVehicle*>(sender) && sender == player && sender->GetBelong() != belong;
}

// Runs before the new health is stored: returning true refuses the change, false lets it through.
// The new value is read here but not altered.
bool Chassis::OnHealthModify(const Modifier* modifier, float* newValue)
{
    const ChassisPrototypeInfo* prototype = GetChassisPrototype();
    // Comes first, so a part that can't be damaged raises no attack event and no complaint.
    if (prototype && !prototype->IsDamageable())
        return true;
    PhysicObj* owner = GetOwner();
    const auto* vehicle = dynamic_cast<const IVehicle*>(owner);
    // A chassis not owned by a vehicle takes the change with nobody told.
    if (!vehicle)
        return false;
    const ObjId senderId = modifier->GetSenderId();
    // The sender may be gone by now although its id is set; it then counts neither as hostile nor
    // as the player.
    const Obj* sender = senderId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(senderId) : nullptr;
    if (sender && IsHostileSender(sender)) {
        tkx::AIParam attacker;
        attacker.SetId(senderId);
        owner->SendEvent(GE_UNDER_ATTACK, 0.0f, attacker, tkx::AIParam());
    }
    // Placed after the event on purpose of order: a vehicle in god mode keeps its health but still
    // learns that it is under attack.
    if (vehicle->IsInGodMode())
        return true;
    // Changes without a sender, and those made during a cinematic, go through without affecting
    // relations.
    if (senderId == INVALID_ID || (tkx::APP0 && tkx::APP0->GetGameMode() == kCinematicGameMode))
        return false;
    if (!IsForeignPlayerVehicle(sender, GetBelong()))
        return false;
    // Positive for damage, negative for repair, and repair is not reported. The table gets the
    // share of the maximum: from 80 down to 60 with a maximum of 200 is a loss of 20, passed as
    // 0.1.
    const float loss = m_health.GetValue() - *newValue;
    if (IRelationTable* relations = GetObjServices().relations; relations && loss > 0.0f)
        relations->OnPlayerHitsNeutral(owner, loss / m_health.GetMax());
    return false;
}

void Chassis::LoadRuntimeFromXml(XmlFile* file, XmlNode* runtime)
{
    VehiclePart::LoadRuntimeFromXml(file, runtime);
    // Starts from the current value, so that value is written back if the read stores nothing. The
    // same variable then serves for the fuel.
    float value = m_health.GetValue();
    ReadFiniteFloat(value, runtime, "Health");
    m_health.Value().Set(value);
    value = m_fuel.GetValue();
    ReadFiniteFloat(value, runtime, "Fuel");
    m_fuel.Value().Set(value);
}

void Chassis::SaveRuntimeToXml(XmlFile* file, XmlNode* runtime)
{
    VehiclePart::SaveRuntimeToXml(file, runtime);
    // Three decimals are kept, so 87.12345 comes back as 87.123 after loading.
    runtime->SetAttribute("Health", FormatStr("%.3f", double(m_health.GetValue())).c_str());
    runtime->SetAttribute("Fuel", FormatStr("%.3f", double(m_fuel.GetValue())).c_str());
}

PropertyRegistry& Chassis::GetChassisPropertyRegistry()
{
    static PropertyRegistry registry(&VehiclePart::GetVehiclePartPropertyRegistry());
    return registry;
}

void Chassis::RegisterProperties()
{
    // No kind entries: the kinds are the parents'.
    PropertyRegistry& registry = GetChassisPropertyRegistry();
    registry.Register("Health", PROP_HEALTH, PK_SAVED_WHEN_CHANGED);
    registry.Register("MaxHealth", PROP_MAX_HEALTH, PK_SAVED_WHEN_CHANGED);
    registry.Register("Fuel", PROP_FUEL, PK_SAVED_WHEN_CHANGED);
    registry.Register("MaxFuel", PROP_MAX_FUEL, PK_SAVED_WHEN_CHANGED);
}

int Chassis::GetPropertyType(int id) const
{
    int kind = PK_SAVED_WHEN_CHANGED;
    // The preset kind is just a place for the result; it is returned if the lookup succeeds,
    // otherwise the part answers.
    return GetChassisPropertyRegistry().FindKind(id, kind) ? kind : VehiclePart::GetPropertyType(id);
}

void Chassis::GetPropertyNames(tkx::Set<CStr>& names) const
{
    GetChassisPropertyRegistry().AddNames(names);
    VehiclePart::GetPropertyNames(names);
}

void Chassis::GetPropertyIds(tkx::Set<int>& ids) const
{
    GetChassisPropertyRegistry().AddIds(ids);
    VehiclePart::GetPropertyIds(ids);
}

int Chassis::GetPropertyId(const char* name) const
{
    const int id = GetChassisPropertyRegistry().FindId(name);
    return id != -1 ? id : VehiclePart::GetPropertyId(name);
}

CStr Chassis::GetPropertyName(int id) const
{
    CStr name;
    return GetChassisPropertyRegistry().FindName(id, name) ? name : VehiclePart::GetPropertyName(id);
}

bool Chassis::SetPropertyById(int id, const tkx::AIParam& value)
{
    switch (id) {
    case PROP_FUEL: StoreUnhooked(m_fuel, value.AsFloat()); return true;
    // New maxima are rounded as in the constructor, so 12.6 becomes 13; the current fuel and
    // health are passed on unrounded.
    case PROP_MAX_FUEL: m_fuel.Max().Set(std::nearbyint(value.AsFloat())); return true;
    case PROP_HEALTH:
        StoreUnhooked(m_health, value.AsFloat());
        // Setting the property goes around the hook, so a script's value is not treated as a hit.
        // The hook is then put in place again so that later damage reaches OnHealthModify.
        m_health.BeforeModify(BoundedValue::VALUE).Install(this, &Chassis::OnHealthModify);
        return true;
    case PROP_MAX_HEALTH: m_health.Max().Set(std::nearbyint(value.AsFloat())); return true;
    default: return VehiclePart::SetPropertyById(id, value);
    }
}

bool Chassis::GetPropertyByIndex(int id, tkx::AIParam& value) const
{
    switch (id) {
    case PROP_FUEL: value.SetFloat(m_fuel.GetValue()); return true;
    case PROP_MAX_FUEL: value.SetFloat(m_fuel.GetMax()); return true;
    case PROP_HEALTH: value.SetFloat(m_health.GetValue()); return true;
    case PROP_MAX_HEALTH: value.SetFloat(m_health.GetMax()); return true;
    default: return VehiclePart::GetPropertyByIndex(id, value);
    }
}

bool Chassis::GetDefaultPropertyByIndex(int id, tkx::AIParam& value) const
{
    const ChassisPrototypeInfo* prototype = GetChassisPrototype();
    switch (id) {
    case PROP_FUEL:
    // The value and its maximum share one default because a new chassis starts full. Without a
    // prototype the default is 1.
    case PROP_MAX_FUEL: value.SetFloat(prototype ? prototype->GetMaxFuel() : 1.0f); return true;
    case PROP_HEALTH:
    case PROP_MAX_HEALTH: value.SetFloat(prototype ? prototype->GetMaxHealth() : 1.0f); return true;
    default: return VehiclePart::GetDefaultPropertyByIndex(id, value);
    }
}

}  // namespace ai

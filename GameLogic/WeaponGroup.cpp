// One weapon group: its slot names, their firing and recharge, its element.
#include "GameLogic/WeaponGroup.h"

#include "Core/Log.h"
#include "Core/TextConvert.h"
#include "Engine/tkxapp.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Guns/CompoundGun.h"
#include "GameLogic/Objects/Guns/Gun.h"
#include "GameLogic/Objects/Vehicle.h"
#include "GameLogic/WeaponGroupManager.h"

namespace ai {
namespace {

// Judges the slot by the resource type of its name, not by what is mounted there, so an empty gun
// slot passes too. Without resource types no slot counts as a gun slot.
bool IsGunSlot(const CStr& slotName)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    return types && types->IsKindOf(types->GetPartResourceId(slotName.c_str()), GetGunResourceId());
}

}  // namespace

bool IsWeaponGroupId(int id)
{
    return id >= 0 && id < kWeaponGroupCount;
}

WeaponGroup& WeaponGroup::operator=(const WeaponGroup& other)
{
    // The manager is left out on purpose of this assignment: a copied group keeps reading the fire
    // buttons and vehicle of the manager it was made for.
    m_groupId = other.m_groupId;
    m_weaponParts = other.m_weaponParts;
    return *this;
}

bool WeaponGroup::AddPart(const CStr& slotName)
{
    if (slotName.IsEmpty() || !IsGunSlot(slotName))
        return false;
    // The set reports whether the name was new; a repeated one succeeds but raises no event, as
    // the content did not change.
    if (!m_weaponParts.insert(slotName).second)
        return true;
    if (tkx::APP0)
        tkx::APP0->PostEvent(AE_WEAPON_GROUP_CHANGED, m_groupId);
    return true;
}

bool WeaponGroup::RemovePart(const CStr& slotName)
{
    if (slotName.IsEmpty() || m_weaponParts.erase(slotName) == 0)
        return false;
    // Sent after the erase, so whoever handles the event already sees the group without the slot.
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_WEAPON_GROUP_CHANGED, m_groupId);
    return true;
}

void WeaponGroup::Update()
{
    Vehicle* vehicle = m_manager ? m_manager->GetVehicle() : nullptr;
    if (!vehicle)
        return;
    // An id outside the groups counts as not firing, and the manager is not asked about it.
    const bool firing = IsWeaponGroupId(m_groupId) && m_manager->IsFireButtonPressed(m_groupId);
    for (const CStr& slot : m_weaponParts)
        vehicle->SetGunFiring(slot, firing);
}

void WeaponGroup::Recharge()
{
    Vehicle* vehicle = m_manager ? m_manager->GetVehicle() : nullptr;
    if (!vehicle)
        return;
    for (const CStr& slot : m_weaponParts) {
        VehiclePart* part = vehicle->GetPartByName(slot);
        // Gun and CompoundGun are tested separately, each before its own static_cast. Empty slots
        // and parts of other kinds are passed over, so a name whose gun is gone does no harm.
        if (part && part->IsKindOf(Gun::StaticClass()))
            static_cast<Gun*>(part)->RechargeIfNeeded();
        else if (part && part->IsKindOf(CompoundGun::StaticClass()))
            static_cast<CompoundGun*>(part)->RechargeIfNeeded();
    }
}

bool WeaponGroup::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    // Cleared before the checks, so a failed load leaves no slots of the earlier state behind.
    // After an invalid id the group keeps that number, and Update then treats it as not firing.
    m_groupId = -1;
    m_weaponParts.clear();
    if (!file || !element) {
        tkx::LogLine(tkx::LOG_INFO, "WeaponGroup::LoadFromXml error - null xmlFile or xmlNode");
        return false;
    }
    ReadIntAttribute(m_groupId, element, "groupId");
    if (!IsWeaponGroupId(m_groupId)) {
        tkx::LogLine(tkx::LOG_INFO, CStr("WeaponGroup::LoadFromXml error - invalid group: id - ") + CStr(m_groupId));
        return false;
    }
    tkx::Vector<CStr> names;
    tkx::SplitParamList(element->GetAttribute("weaponParts"), names);
    for (const CStr& name : names)
        m_weaponParts.insert(name);
    return true;
}

bool WeaponGroup::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const
{
    if (!file || !element) {
        tkx::LogLine(tkx::LOG_INFO, "WeaponGroup::SaveToXml error - null xmlFile or xmlNode");
        return false;
    }
    element->SetAttribute("groupId", CStr(m_groupId).c_str());
    // Copied from the set, so the names are written in the set's order and not in the order they
    // were added.
    tkx::Vector<CStr> names(m_weaponParts.begin(), m_weaponParts.end());
    element->SetAttribute("weaponParts", tkx::JoinStrings(names).c_str());
    return true;
}

}  // namespace ai

// The weapon-group manager: the groups and their guns, the fire buttons, the frame's firing and
// the match with the player's vehicle.
#include "GameLogic/WeaponGroupManager.h"

#include "Core/Log.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/GameManagers.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/Base/GunResourceIds.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Player.h"
#include "GameLogic/Objects/Vehicle.h"

namespace ai {
namespace {

// The default group of a slot by its resource kind, the first kind that matches; any other gun
// takes group 1.
struct DefaultGroup {
    const char* kind;
    int group;
};
constexpr DefaultGroup kDefaultGroups[] = {
    {"SMALL_GUN", 0}, {"BIG_GUN", 1}, {"GIANT_GUN", 2}, {"SIDE_GUN", 3},
    {"SPECIAL_WEAPON", 4}, {"JUMPER", 5}, {"NITRO", 6},
};
constexpr int kOtherGunGroup = 1;

// The maps own their groups through raw pointers, so each group is deleted before its map is
// emptied.
void DeleteGroups(WeaponGroupManager::Groups& groups)
{
    for (auto& [id, group] : groups)
        delete group;
    groups.clear();
}

}  // namespace

WeaponGroupManager::~WeaponGroupManager()
{
    // ClearGroups is not used here, so no event is sent while the manager is being destroyed.
    DeleteGroups(m_currentGroups);
    DeleteSavedGroups();
}

void WeaponGroupManager::DeleteSavedGroups()
{
    DeleteGroups(m_savedGroups);
}

void WeaponGroupManager::Reset()
{
    ClearGroups();
    for (int id = 0; id < kWeaponGroupCount; ++id)
        CreateGroup(id);
}

void WeaponGroupManager::ClearGroups()
{
    DeleteGroups(m_currentGroups);
    if (tkx::APP0)
        tkx::APP0->SendEvent(AE_WEAPON_GROUP_CHANGED, -1);
}

WeaponGroup* WeaponGroupManager::CreateGroup(int id)
{
    if (!IsWeaponGroupId(id))
        return nullptr;
    auto* group = new WeaponGroup(this);
    group->SetId(id);
    // AddGroup refuses an id held by another group; that group stays, and the new one, which no
    // map owns, is deleted below.
    if (AddGroup(group) && GetGroup(id) == group)
        return group;
    delete group;
    return nullptr;
}

bool WeaponGroupManager::AddGroup(WeaponGroup* group)
{
    if (!group || !IsWeaponGroupId(group->GetId()))
        return false;
    // emplace does not overwrite an entry. After true the map owns the group; after false the
    // caller still does and has to delete it.
    const auto [entry, added] = m_currentGroups.emplace(group->GetId(), group);
    return added || entry->second == group;
}

WeaponGroup* WeaponGroupManager::GetGroup(int id) const
{
    const auto entry = m_currentGroups.find(id);
    return entry != m_currentGroups.end() ? entry->second : nullptr;
}

int WeaponGroupManager::FindGroupOfGun(const CStr& slotName) const
{
    if (slotName.IsEmpty())
        return -1;
    for (const auto& [id, group] : m_currentGroups)
        if (group->HasGun(slotName))
            return id;
    return -1;
}

int WeaponGroupManager::GetDefaultGroup(const CStr& slotName)
{
    IResourceTypes* types = GetObjServices().resourceTypes;
    if (!types)
        return -1;
    const int resource = types->GetPartResourceId(slotName.c_str());
    // Tested before the table, because the fallback at the end is for guns; the -1 for other parts
    // makes AddGun refuse them.
    if (!types->IsKindOf(resource, GetGunResourceId()))
        return -1;
    // A gun that is neither a SMALL_GUN nor a BIG_GUN but is a GIANT_GUN stops at the third entry
    // with group 2. For a resource of several kinds the table's order decides.
    for (const DefaultGroup& entry : kDefaultGroups)
        if (types->IsKindOf(resource, types->GetResourceId(entry.kind)))
            return entry.group;
    return kOtherGunGroup;
}

bool WeaponGroupManager::AddGun(const CStr& slotName, int group)
{
    const int target = group == -1 ? GetDefaultGroup(slotName) : group;
    // Tested before the slot is taken out of its old group, so a refused id leaves the gun where
    // it was.
    if (!IsWeaponGroupId(target))
        return false;
    const int current = FindGroupOfGun(slotName);
    // Moving a gun from group 1 to group 3 finds current 1, removes the slot there and adds it to
    // group 3 below, so it is not held twice.
    if (current != -1) {
        if (current == group)
            return true;
        RemoveGun(slotName);
    }
    WeaponGroup* entered = GetGroup(target);
    if (!entered)
        entered = CreateGroup(target);
    return entered && entered->AddPart(slotName);
}

bool WeaponGroupManager::RemoveGun(const CStr& slotName)
{
    // A slot in no group gives -1, which is no key of the map, so GetGroup returns null and the
    // result is false.
    WeaponGroup* group = GetGroup(FindGroupOfGun(slotName));
    return group && group->RemovePart(slotName);
}

void WeaponGroupManager::OnGunSlotChanged(const CStr& slotName)
{
    Vehicle* vehicle = GetVehicle();
    if (!vehicle || slotName.IsEmpty() || IsLiveNetworkGame())
        return;
    // Passing the slot's present group keeps a replaced gun in place: for one in group 3 AddGun
    // returns at once. A slot in no group passes -1 and goes to its default group.
    if (vehicle->GetPartByName(slotName))
        AddGun(slotName, FindGroupOfGun(slotName));
    else
        RemoveGun(slotName);
}

bool WeaponGroupManager::SyncWithVehicle()
{
    Vehicle* vehicle = GetVehicle();
    if (!vehicle)
        return false;
    if (IsLiveNetworkGame())
        return true;
    bool matched = true;
    // The names are gathered first because RemoveGun changes the groups' part lists, which must
    // not happen while those lists are walked.
    WeaponGroup::SlotNames grouped;
    for (const auto& [id, group] : m_currentGroups)
        grouped.insert(group->GetWeaponParts().begin(), group->GetWeaponParts().end());
    for (const CStr& slot : grouped)
        if (!vehicle->GetPartByName(slot)) {
            RemoveGun(slot);
            matched = false;
        }
    tkx::Vector<VehiclePart*> guns;
    vehicle->GetGuns(guns);
    for (VehiclePart* gun : guns) {
        if (FindGroupOfGun(gun->GetPartName()) != -1)
            continue;
        matched = false;
        AddGun(gun->GetPartName(), -1);
    }
    return matched;
}

void WeaponGroupManager::SaveWeaponGroups()
{
    // The old copies go first: emplace would otherwise keep an earlier copy under the same id and
    // lose the pointer to the new one.
    DeleteSavedGroups();
    for (const auto& [id, group] : m_currentGroups) {
        auto* copy = new WeaponGroup(this);
        *copy = *group;
        m_savedGroups.emplace(id, copy);
    }
    tkx::LogLine(tkx::LOG_INFO, "Weapon groups were successfully saved");
}

void WeaponGroupManager::RestoreWeaponGroups()
{
    if (m_savedGroups.empty()) {
        tkx::LogLine(tkx::LOG_INFO,
                     "WeaponGroupManager::RestoreWeaponGroups(): warning - weapon groups have not been saved");
        return;
    }
    ClearGroups();
    // Fresh copies are entered and the saved ones stay, so the same set can be restored again.
    for (const auto& [id, saved] : m_savedGroups) {
        auto* copy = new WeaponGroup(this);
        *copy = *saved;
        if (!AddGroup(copy))
            delete copy;
    }
    // SyncWithVehicle makes its corrections here, inside the log call, and its result picks the
    // message.
    tkx::LogLine(tkx::LOG_INFO, SyncWithVehicle()
                                    ? "Weapon groups were successfully restored"
                                    : "WeaponGroupManager::RestoreWeaponGroups(): warning - saved weapon groups not "
                                      "match current vehicle. Some corrections have been done");
}

void WeaponGroupManager::SetFireButton(int group, bool pressed)
{
    if (group < 0 || group >= 16)
        return;
    // Group 3 has the bit 8: pressing it turns a mask of 1 into 9, releasing it turns 9 back into
    // 1. The casts narrow the promoted int to 16 bits.
    const uint16_t bit = uint16_t(1u << group);
    m_fireMask = pressed ? uint16_t(m_fireMask | bit) : uint16_t(m_fireMask & ~bit);
}

bool WeaponGroupManager::IsFireButtonPressed(int group) const
{
    return group >= 0 && group < 16 && (m_fireMask & (1u << group)) != 0;
}

void WeaponGroupManager::KeepPreviousButtons()
{
    m_previousFireMask = m_fireMask;
    m_previousReload = m_reload;
}

bool WeaponGroupManager::SendFireButtons()
{
    // The previous values are not updated here, so KeepPreviousButtons has to run each frame
    // before the buttons are set; otherwise an old change is reported again.
    if (m_fireMask == m_previousFireMask && m_reload == m_previousReload)
        return false;
    if (INetwork* network = g_GameLogic ? g_GameLogic->GetNetwork() : nullptr)
        network->SendWeaponUpdate(m_fireMask, m_reload);
    return true;
}

void WeaponGroupManager::Update()
{
    // The reload comes before the vehicle check, so it reaches the groups even with no vehicle or
    // on an external path.
    if (m_reload)
        for (const auto& [id, group] : m_currentGroups)
            group->Recharge();
    const Vehicle* vehicle = GetVehicle();
    if (!vehicle || vehicle->IsMovingAlongExternalPath())
        return;
    for (const auto& [id, group] : m_currentGroups)
        group->Update();
}

Vehicle* WeaponGroupManager::GetVehicle() const
{
    return m_owner ? static_cast<const Player*>(m_owner)->GetVehicle() : nullptr;
}

}  // namespace ai

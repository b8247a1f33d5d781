// The player fires the guns of his vehicle in weapon groups: seven groups (ids 0 to 6), each a set
// of gun slot names of the vehicle with a fire button. Slots, not gun objects, are grouped, so a
// group survives the replacement of a gun in the same slot. The Player owns one
// WeaponGroupManager: it resets it at construction, syncs it with every vehicle it takes, runs
// Update every frame and saves it as the WeaponGroupManager element of its runtime state. The
// input handling sets the fire buttons (IPlayer::SetFireButton) and the reload flag.
//
// Application event 66569 tells the interface that a group's content changed: the group id, or
// -1 for all groups. A gun added to a group posts it, a gun taken out sends it at once.
//
// As data: a WeaponGroup element has "groupId" and "weaponParts" (the slot names joined by
// blanks, read split at any of "(), ;\t"); the manager's element holds CurrentWeaponGroups and,
// when groups were put aside by SaveWeaponGroups, SavedWeaponGroups. Main thread only.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Player;
class Vehicle;
class WeaponGroupManager;

constexpr int AE_WEAPON_GROUP_CHANGED = 66569;
constexpr int kWeaponGroupCount = 7;

// 0 to 6.
bool IsWeaponGroupId(int id);

class WeaponGroup {
public:
    using SlotNames = tkx::Set<CStr>;

    explicit WeaponGroup(WeaponGroupManager* manager) : m_manager(manager) {}
    // The id and the slot names; the manager stays.
    WeaponGroup& operator=(const WeaponGroup& other);
    WeaponGroup(const WeaponGroup&) = delete;

    // False for an empty name or a slot whose resource type is no gun's; true without change for
    // a slot already held; else inserted and event 66569 posted.
    bool AddPart(const CStr& slotName);
    // False for a slot not held; else erased and event 66569 sent.
    bool RemovePart(const CStr& slotName);
    bool HasGun(const CStr& slotName) const { return m_weaponParts.count(slotName) != 0; }
    // Every slot of the group is told whether the group's fire button is held.
    void Update();
    // Every gun of the group recharges when it needs to.
    void Recharge();

    // The id first reads as -1 and the set empties; false with a log line for a missing node or
    // an id outside 0 to 6. The names enter unchecked, without events.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;

    int GetId() const { return m_groupId; }
    void SetId(int id) { m_groupId = id; }
    const SlotNames& GetWeaponParts() const { return m_weaponParts; }

private:
    int m_groupId = -1;
    SlotNames m_weaponParts;
    WeaponGroupManager* m_manager;
};

}  // namespace ai

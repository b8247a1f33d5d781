// The player's weapon groups (WeaponGroup.h): the current groups by id, the copies put aside by
// SaveWeaponGroups, the 16-bit fire-button mask and the reload flag with their values of the
// previous frame. Update fires the held groups through Vehicle::SetGunFiring; SyncWithVehicle
// matches the groups to the guns of a vehicle the player takes, putting a gun in no group into
// its default group by the resource kind of its slot. Every refusal is a false result.
#pragma once
#include "GameLogic/WeaponGroup.h"

namespace ai {

class WeaponGroupManager {
public:
    using Groups = tkx::Map<int, WeaponGroup*>;

    explicit WeaponGroupManager(Player* owner) : m_owner(owner) {}
    ~WeaponGroupManager();
    WeaponGroupManager(const WeaponGroupManager&) = delete;
    WeaponGroupManager& operator=(const WeaponGroupManager&) = delete;

    // The groups cleared, then the seven empty groups.
    void Reset();
    // Every current group deleted; event 66569 with -1 sent.
    void ClearGroups();
    // Null for an id outside 0 to 6 or one that is taken.
    WeaponGroup* CreateGroup(int id);
    // True when entered, or when this same group holds the id already.
    bool AddGroup(WeaponGroup* group);
    // The first current group holding the slot, in id order; -1 for none.
    int FindGroupOfGun(const CStr& slotName) const;
    // The slot's default group by its resource kind, -1 for a slot that is no gun's.
    static int GetDefaultGroup(const CStr& slotName);
    // Group -1 is the slot's default group; the slot leaves the group it was in. False, with
    // nothing changed, for an id outside 0 to 6.
    bool AddGun(const CStr& slotName, int group);
    bool RemoveGun(const CStr& slotName);
    // The player's vehicle gained or lost a part in the slot.
    void OnGunSlotChanged(const CStr& slotName);
    // True when nothing had to change.
    bool SyncWithVehicle();
    void SaveWeaponGroups();
    void RestoreWeaponGroups();

    void SetFireButton(int group, bool pressed);
    bool IsFireButtonPressed(int group) const;
    void SetReloadButton(bool pressed) { m_reload = pressed; }
    // The input layer's step before it sets this frame's buttons: the mask and the reload flag
    // become the previous ones.
    void KeepPreviousButtons();
    // Whether the buttons changed since the previous frame; changed buttons go to the game's
    // network object (INetwork::SendWeaponUpdate), which sends them while a network game runs.
    bool SendFireButtons();
    uint16_t GetFireMask() const { return m_fireMask; }
    bool IsReloadPressed() const { return m_reload; }

    // The reload, then the held groups fire (not while the vehicle follows an external path).
    void Update();

    // The groups as the Part's element; a group that fails is dropped and the result false.
    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element);
    bool SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;

    // The owner's vehicle, null without owner.
    Vehicle* GetVehicle() const;
    const Groups& GetGroups() const { return m_currentGroups; }
    const Groups& GetSavedGroups() const { return m_savedGroups; }
    WeaponGroup* GetGroup(int id) const;

private:
    void DeleteSavedGroups();
    static bool SaveGroups(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element, const char* name,
                           const Groups& groups);

    Groups m_currentGroups;
    Groups m_savedGroups;
    Player* m_owner;
    uint16_t m_fireMask = 0;
    uint16_t m_previousFireMask = 0;
    bool m_reload = false;
    bool m_previousReload = false;
};

}  // namespace ai

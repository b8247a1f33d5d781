// The upgrade manager holds the player's bought vehicle upgrades: ten kinds (UpgradeKind) at
// levels up to 3, bought and sold in the garage for money. HEALTH and SPEED scale the vehicle's
// maximum health and its cabin's speed and power; the part kinds mount the Base, Extra or
// Superior part of their definition into a slot of the vehicle. The four weapon kinds share the
// main gun slot, and the manager remembers which of them is current; BASE_GUN at level 3 also
// mounts a gun in the aux gun slot.
//
// The player holds one as its child "upgradeManager", made from the prototype of that name when
// the player is built, and calls ApplyAll after making it. Every operation but the two restores
// acts on the local player and its vehicle; without them nothing on a vehicle changes. Every change of a level
// posts AE_UPGRADE_CHANGED (kind, new level) and moves money through Player::AddMoney.
//
// The object element holds "UpgradeLevels" and "IntermissionLevels" (ten integers joined by
// ","), "UP", "UsedUP", "Weapon" and "IntermissionWeapon"; a network client neither writes nor
// reads them. Objects come only from "UpgradeManager" prototypes (UpgradeManagerPrototypeInfo.h).
#pragma once
#include "GameLogic/GameObjectInterfaces.h"
#include "GameLogic/Objects/Base/Obj.h"
#include "GameLogic/Objects/UpgradeManagerPrototypeInfo.h"

#include <array>

namespace ai {

class Player;
class Vehicle;

constexpr int AE_UPGRADE_CHANGED = 66584;

class UpgradeManager : public Obj, public IUpgradeSlots {
public:
    explicit UpgradeManager(const UpgradeManagerPrototypeInfo* prototype);

    // Asserts "Object cannot be cloned" and gives null.
    Object* Clone() const override;
    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) override;

    // IUpgradeSlots.
    CStr GetMainGunSlot() const override;
    CStr GetAuxGunSlot() const override;

    // Queries; all but GetNextLevelPrice and GetValue answer false or 0 while the prototype is
    // invalid. A kind outside 0..9 answers false or 0.
    // Above 1 for HEALTH and SPEED, above 0 for the others.
    bool IsInstalled(int kind) const;
    // The price of the next level; 0 at level 3 and at the unbought level.
    int GetNextLevelPrice(int kind) const;
    bool CanBuyNextLevel(int kind) const;
    // Above the minimum level.
    bool CanSellLevel(int kind) const;
    // The value of the level (1 to 3); 0 for any other level.
    float GetValue(int kind, int level) const;
    int GetLevel(int kind) const;
    int GetIntermissionLevel(int kind) const;
    // The current weapon kind minus kFirstWeaponKind.
    int GetWeapon() const { return m_weapon; }
    static int GetMinimumLevel(int kind);

    // Changes of levels: the vehicle follows, the money moves, AE_UPGRADE_CHANGED is posted.
    void BuyNextLevel(int kind);
    void SellLevel(int kind);
    // Down to the minimum level with one refund of every level above it.
    void ResetUpgrade(int kind);

    // Every kind above its start level applied, then the current weapon.
    void ApplyAll();
    // Mounts a part of the prototype into the slot of the local player's vehicle, or of the
    // vehicle given (-1 empties it); a part of that prototype already there is kept. The part
    // replaced is removed.
    void SetSlotWeapon(int prototypeId, const CStr& slot);
    void SetSlotWeapon(Vehicle& vehicle, int prototypeId, const CStr& slot);
    // The vehicle's main gun slot as the upgrades have it: the current weapon kind's part of its
    // level (BASE_GUN at level 3 keeps its Extra part there), empty at level 0.
    void RestoreMainGun(Vehicle& vehicle);
    // The vehicle's aux gun slot as the upgrades have it: BASE_GUN's Superior gun while BASE_GUN
    // is current at level 3, else empty (the part there stays in the world).
    void RestoreAuxGun(Vehicle& vehicle);

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    const UpgradeManagerPrototypeInfo* Prototype() const;
    bool IsValid() const;
    static bool IsKind(int kind) { return kind >= 0 && kind < kUpgradeKindCount; }
    // The local player and its vehicle; null when either is missing.
    static Player* LocalPlayer();
    static Vehicle* LocalVehicle();
    // Applies the level (a weapon kind becomes current first) and stores it.
    void ChangeLevel(int kind, int level);
    // Kinds 0 to 5; the stored level is still the old one.
    void ApplyUpgrade(int kind, int level);
    void ApplyHealth(int level);
    void ApplySpeed(int level);
    // Weapon number 0 to 3.
    void ApplyWeapon(int weapon, int level);
    // The part of the level: -1 for 0, Base, Extra and Superior for 1 to 3.
    static int PartOfLevel(const UpgradeParts& parts, int level);
    void AnnounceChange(int kind) const;
    void ReadLevels(const char* text, std::array<int32_t, kUpgradeKindCount>& levels, const char* name);

    std::array<int32_t, kUpgradeKindCount> m_levels {};
    std::array<int32_t, kUpgradeKindCount> m_intermissionLevels {};
    int32_t m_up = 0;
    int32_t m_usedUp = 0;
    int32_t m_weapon = 0;
    int32_t m_intermissionWeapon = 0;
};

}  // namespace ai

// The prototype record of upgrade managers (UpgradeManager.h): the prices, values and start levels
// of the ten upgrade kinds and the parts each kind mounts. The element carries "MainGunSlot" and
// "AuxGunSlot" and one child "Upgrade" per kind: "Type" names the kind, "UP" and "Values" list
// comma-separated prices and values of which the last three count (for levels 1 to 3), and the
// part kinds name their "Slot" and the "Base", "Extra" and "Superior" prototypes of levels 1 to 3
// (THORNS: "Superior" is the throw force of level 3). A kind starts at level 3 minus the number
// of prices, so two prices start it at 1 and four at -1. Once every prototype is loaded the part
// names become ids; a name that gives none makes the record invalid, and nothing can be bought.
#pragma once
#include "GameLogic/Objects/Base/PrototypeInfo.h"

#include <array>

namespace ai {

enum UpgradeKind : int {
    UPGRADE_HEALTH = 0,
    UPGRADE_SPEED = 1,
    UPGRADE_THORNS = 2,
    UPGRADE_MINE_PUSHER = 3,
    UPGRADE_JUMPER = 4,
    UPGRADE_NITRO = 5,
    UPGRADE_BASE_GUN = 6,
    UPGRADE_ROCKET_GUN = 7,
    UPGRADE_FIRE_THROWER = 8,
    UPGRADE_ZENITH = 9,
};
constexpr int kUpgradeKindCount = 10;
constexpr int kUpgradeLevelCount = 3;
// Weapon number w is kind w + kFirstWeaponKind.
constexpr int kFirstWeaponKind = UPGRADE_BASE_GUN;
constexpr int kUpgradeWeaponCount = 4;
// The level below every minimum, whose next level costs nothing.
constexpr int kUnboughtUpgradeLevel = -1;

// The parts one kind mounts at levels 1, 2 and 3.
struct UpgradeParts {
    CStr slot;
    CStr base;
    CStr extra;
    CStr superior;
    int32_t baseId = -1;
    int32_t extraId = -1;
    int32_t superiorId = -1;
    float superiorValue = 0.0f;  // THORNS: the throw force of level 3
};

class UpgradeManagerPrototypeInfo : public PrototypeInfo {
public:
    UpgradeManagerPrototypeInfo();

    bool LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) override;
    // The part names as ids, after the base's parent.
    int ResolveParent() override;
    Obj* CreateObject() const override;

    // The kind of an upper-cased "Type" name; 0 for a name not in the table.
    static int KindOfName(const char* name);
    static bool IsWeaponKind(int kind) { return kind >= kFirstWeaponKind && kind < kUpgradeKindCount; }

    // Levels 1 to 3 are indices 0 to 2.
    int GetPrice(int kind, int index) const { return m_prices[size_t(kind)][size_t(index)]; }
    float GetValue(int kind, int index) const { return m_values[size_t(kind)][size_t(index)]; }
    int GetStartLevel(int kind) const { return m_startLevels[size_t(kind)]; }
    const UpgradeParts& GetParts(int kind) const { return m_parts[size_t(kind)]; }
    const CStr& GetMainGunSlot() const { return m_mainGunSlot; }
    const CStr& GetAuxGunSlot() const { return m_auxGunSlot; }
    bool IsValid() const { return m_valid; }

private:
    void LoadUpgrade(tkx::cmn::XmlNode* node);

    std::array<std::array<int32_t, kUpgradeLevelCount>, kUpgradeKindCount> m_prices;
    std::array<std::array<float, kUpgradeLevelCount>, kUpgradeKindCount> m_values;
    std::array<int32_t, kUpgradeKindCount> m_startLevels;
    std::array<UpgradeParts, kUpgradeKindCount> m_parts;
    CStr m_mainGunSlot;
    CStr m_auxGunSlot;
    bool m_valid = true;
};

}  // namespace ai

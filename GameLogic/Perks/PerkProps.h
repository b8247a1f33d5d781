// A player's perks: the counters of the player's deeds, the state of every perk of the shared
// definitions (PerkDefinitions.h) and the perk values that the economy, dynamic quest, loot and
// radio code read. When a counter changes, the perks whose thresholds are all reached become
// active; whenever perks or charisma change, the values are recomputed from their defaults and
// the active perks' lists for the current charisma. Scripts switch perks on and off through the
// player (ActivatePerk, IsPerkActive). In a network game perks neither activate nor apply.
//
// The player owns one PerkProps beside its Charisma record, which the PerkProps reads, and saves
// it as the child element "PerkProps": one "Counter" per counter kept ("id", "value"), then one
// "CurrentPerk" per perk ("name", "IsActive"). Main thread only.
#pragma once
#include "Core/Allocate.h"
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

class Charisma;

// Posted when a script switches a perk: the first integer kPerkSwitchedOn or kPerkSwitchedOff,
// the text the perk's name.
constexpr int AE_PERK_SWITCHED = 66564;
constexpr int kPerkSwitchedOn = 20;
constexpr int kPerkSwitchedOff = 21;

struct PerkValues {
    float gunsReloadingCost = 1.0f;
    float fuelReloadingCost = 1.0f;
    float freeCarGadgetChance = 0.0f;
    float freeWeaponGadgetChance = 0.0f;
    float repairCost = 1.0f;
    float freeRepairChance = 0.0f;
    float lootChance = 1.0f;
    float freeGoodsChance = 0.0f;
    float dynamicQuestReward = 1.0f;
    bool onlyCombatDQ = false;
    bool onlyTradeDQ = false;
    int32_t decreaseGoods = 0;
    bool neutralsHail = true;
    float loseProfitChance = 0.0f;
    float weaponToCarGadgetsRatio = 1.0f;
    float weaponCost = 1.0f;
    bool preferDrugsDQ = false;
    // The global properties' ProbToDropMoney / ProbToDropWares at each reset.
    float moneyToWaresRatio = 1.0f;
    int32_t moneyForKilling = 0;
};

class PerkState {
public:
    explicit PerkState(const CStr& name) : m_name(name) {}
    const CStr& GetName() const { return m_name; }
    bool IsActive() const { return m_active; }
    // With notify, a change posts AE_PERK_SWITCHED; then the flag is stored.
    void SetActive(bool active, bool notify);

private:
    CStr m_name;
    bool m_active = false;
};

class PerkProps : public tkx::KernelHeap {
public:
    // One inactive state per shared definition; charisma is the owner's record, which outlives
    // this object.
    explicit PerkProps(const Charisma& charisma);

    // The count += 1, then CheckPerks.
    void IncCounter(int kind);
    // The count = value, then CheckPerks.
    void SetCounter(int kind, int value);
    // The count = 0 without a check.
    void ResetCounter(int kind);
    // 0 for a kind that was never counted.
    int GetCounter(int kind) const;
    int GetCounterCount() const { return static_cast<int>(m_counters.size()); }

    // Activates, without notification, the perks whose thresholds every counter reaches (the
    // counters of all kinds are made at 0 on the way); when one became active, ApplyPerks with
    // the owner's charisma.
    void CheckPerks();
    // The values reset to their defaults, then every active perk's list for the charisma
    // applied, perks in name order.
    void ApplyPerks(int charisma);
    // One stat of a perk list; a name that is no perk value does nothing.
    void ApplyStat(const CStr& name, int value);

    // Null for a name that no perk has.
    PerkState* FindPerk(const CStr& name);
    const PerkState* FindPerk(const CStr& name) const;
    // The player's script methods: switching a perk notifies and re-applies the perks with the
    // owner's charisma, a name that no perk has does nothing; a perk that does not exist is not
    // active.
    void ActivatePerk(const CStr& name, bool activate);
    bool IsPerkActive(const CStr& name) const;
    // ApplyPerks with the owner's charisma, after the owner changed it.
    void OnCharismaChanged();

    void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const;
    // Counters and perk states from the node, every perk inactive unless the node says otherwise;
    // the owner then calls OnCharismaChanged.
    void LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node);

    const PerkValues& GetValues() const { return m_values; }

private:
    void ResetPerks();
    void ResetValues();

    const Charisma& m_charisma;
    tkx::Map<CStr, PerkState> m_perks;
    tkx::Map<int, int32_t> m_counters;
    PerkValues m_values;
};

}  // namespace ai

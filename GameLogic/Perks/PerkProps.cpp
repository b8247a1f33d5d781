/*
 * Turns counted deeds into perk switches, and perk switches into the numbers that other game code
 * reads. A counter change goes through CheckPerks, which reaches ApplyPerks only when a perk has
 * newly become due; script switches and charisma changes go to ApplyPerks directly. ApplyPerks
 * rebuilds the value record and hands the stats of the active perks to ApplyStat, where a static
 * rule table decides which value changes and how. Loading restores counters and perk states only,
 * so the values stay stale until the owner calls OnCharismaChanged.
 */
#include "GameLogic/Perks/PerkProps.h"

#include "Core/math/MathUtil.h"
#include "Core/ref_ptr.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Core/xml/XmlWrite.h"
#include "Engine/tkxapp.h"
#include "GameLogic/GameLogic.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"
#include "GameLogic/Perks/Charisma.h"
#include "GameLogic/Perks/PerkDefinitions.h"

namespace ai {

namespace {

enum class StatEffect {
    Scale,              // value = v x value x 0.01
    AddPercent,         // value += v x 0.01
    SetWhenNonZero,     // flag = true when v is not 0
    ClearWhenNonZero,   // flag = false when v is not 0
    Set,                // flag = true whatever v
    Add,                // value += v
};

// Exactly one of the three member pointers is set in a rule, and it must fit the effect: real for
// Scale and AddPercent, flag for the three flag effects, whole for Add. Apply follows the pointer
// without a null check, so a row with the wrong column filled breaks at run time, not at compile
// time.
struct StatRule {
    const char* name;
    StatEffect effect;
    float PerkValues::*real = nullptr;
    bool PerkValues::*flag = nullptr;
    int32_t PerkValues::*whole = nullptr;
};

using V = PerkValues;
const StatRule kStatRules[] = {
    {"GunsReloadingCost", StatEffect::Scale, &V::gunsReloadingCost},
    {"FuelReloadingCost", StatEffect::Scale, &V::fuelReloadingCost},
    {"RepairCost", StatEffect::Scale, &V::repairCost},
    {"LootChance", StatEffect::Scale, &V::lootChance},
    {"DynamicQuestReward", StatEffect::Scale, &V::dynamicQuestReward},
    {"WeaponToCarGadgetsRatio", StatEffect::Scale, &V::weaponToCarGadgetsRatio},
    {"WeaponCost", StatEffect::Scale, &V::weaponCost},
    {"MoneyToWaresRatio", StatEffect::Scale, &V::moneyToWaresRatio},
    {"FreeCarGadgetChance", StatEffect::AddPercent, &V::freeCarGadgetChance},
    {"FreeWeaponGadgetChance", StatEffect::AddPercent, &V::freeWeaponGadgetChance},
    {"FreeRepairChance", StatEffect::AddPercent, &V::freeRepairChance},
    {"FreeGoodsChance", StatEffect::AddPercent, &V::freeGoodsChance},
    {"LoseProfitChance", StatEffect::AddPercent, &V::loseProfitChance},
    {"OnlyCombatDQ", StatEffect::SetWhenNonZero, nullptr, &V::onlyCombatDQ},
    {"OnlyTradeDQ", StatEffect::SetWhenNonZero, nullptr, &V::onlyTradeDQ},
    {"NeutralsDoNotHail", StatEffect::ClearWhenNonZero, nullptr, &V::neutralsHail},
    {"PreferDrugsDQ", StatEffect::Set, nullptr, &V::preferDrugsDQ},
    {"DecreaseGoods", StatEffect::Add, nullptr, nullptr, &V::decreaseGoods},
    {"MoneyForKilling", StatEffect::Add, nullptr, nullptr, &V::moneyForKilling},
};

void Apply(const StatRule& rule, PerkValues& values, int v)
{
    switch (rule.effect) {
        case StatEffect::Scale: values.*rule.real = static_cast<float>(v) * values.*rule.real * 0.01f; break;
        case StatEffect::AddPercent: values.*rule.real += static_cast<float>(v) * 0.01f; break;
        case StatEffect::SetWhenNonZero:
            if (v != 0)
                values.*rule.flag = true;
            break;
        case StatEffect::ClearWhenNonZero:
            if (v != 0)
                values.*rule.flag = false;
            break;
        case StatEffect::Set: values.*rule.flag = true; break;
        // Sums of file values saturate instead of overflowing.
        case StatEffect::Add: values.*rule.whole = tkx::TruncateToInt(double(values.*rule.whole) + v); break;
    }
}

// Without a game logic object the answer is false, so perks then behave as in a single player
// game.
bool InNetworkGame()
{
    return g_GameLogic && g_GameLogic->IsNetworkGame();
}

// The result points into the shared definitions; null means that they have no perk of that name.
const PerkDefinition* FindDefinition(const CStr& name)
{
    const PerkDefinitions& definitions = GetPerkDefinitions();
    const auto found = definitions.find(name);
    return found == definitions.end() ? nullptr : &found->second;
}

}  // namespace

void PerkState::SetActive(bool active, bool notify)
{
    // The comparison needs the old flag, so the new one is stored only afterwards; switching a
    // perk to the state it already has posts nothing.
    if (notify && active != m_active && tkx::APP0)
        tkx::APP0->PostEvent(AE_PERK_SWITCHED, active ? kPerkSwitchedOn : kPerkSwitchedOff, 0, 0, 0, m_name);
    m_active = active;
}

PerkProps::PerkProps(const Charisma& charisma) : m_charisma(charisma)
{
    // All perks start inactive, so the default values are already the right ones and ApplyPerks is
    // not needed here.
    ResetPerks();
    ResetValues();
}

void PerkProps::IncCounter(int kind)
{
    int32_t& count = m_counters[kind];
    // The sum is formed in double, where a 32-bit count plus 1 is exact, so a count at the top of
    // the range does not overflow as an integer.
    count = tkx::TruncateToInt(double(count) + 1);
    CheckPerks();
}

void PerkProps::SetCounter(int kind, int value)
{
    m_counters[kind] = value;
    CheckPerks();
}

void PerkProps::ResetCounter(int kind)
{
    // Perks that this counter helped to activate stay active, since no check ever switches a perk
    // off.
    m_counters[kind] = 0;
}

int PerkProps::GetCounter(int kind) const
{
    // A lookup with find keeps this const and does not add an entry for a missing kind.
    const auto found = m_counters.find(kind);
    return found == m_counters.end() ? 0 : found->second;
}

void PerkProps::CheckPerks()
{
    if (InNetworkGame())
        return;
    // Every kind is read, so each counter exists from the first check on.
    for (int kind = 0; kind < PC_COUNT; ++kind)
        m_counters.try_emplace(kind, 0);
    bool activated = false;
    for (auto& [name, state] : m_perks) {
        const PerkDefinition* definition = FindDefinition(name);
        // A perk is due when no counter is below its threshold. With thresholds 10 and 0 for two
        // kinds, counts of 10 and 0 suffice, and a perk whose thresholds are all 0 becomes active
        // at the first check.
        bool due = definition != nullptr;
        for (int kind = 0; due && kind < PC_COUNT; ++kind)
            due = GetCounter(kind) >= definition->thresholds[kind];
        // Active perks are skipped, so repeated checks cost no recomputation. A perk that a script
        // switched off becomes active again at the next check if its thresholds are still reached.
        if (due && !state.IsActive()) {
            state.SetActive(true, false);
            activated = true;
        }
    }
    // One recomputation after the loop covers all the perks that became active together.
    if (activated)
        ApplyPerks(m_charisma.GetValue());
}

void PerkProps::ApplyPerks(int charisma)
{
    if (InNetworkGame())
        return;
    // Starting from the defaults keeps repeated calls from compounding: without the reset, a Scale
    // by 80 would give 0.8 on the first call and 0.64 on the second.
    ResetValues();
    for (const auto& [name, state] : m_perks) {
        const PerkDefinition* definition = state.IsActive() ? FindDefinition(name) : nullptr;
        if (definition)
            for (const PerkStat& stat : definition->GetStats(charisma))
                ApplyStat(stat.name, stat.value);
    }
}

void PerkProps::ApplyStat(const CStr& name, int value)
{
    for (const StatRule& rule : kStatRules)
        if (name == rule.name) {
            Apply(rule, m_values, value);
            // The first rule with the name wins, so a second row for the same stat would have no
            // effect.
            return;
        }
}

// The pointer leads into the map and is valid until ResetPerks clears it, which LoadFromXml does.
PerkState* PerkProps::FindPerk(const CStr& name)
{
    const auto found = m_perks.find(name);
    return found == m_perks.end() ? nullptr : &found->second;
}

const PerkState* PerkProps::FindPerk(const CStr& name) const
{
    const auto found = m_perks.find(name);
    return found == m_perks.end() ? nullptr : &found->second;
}

void PerkProps::ActivatePerk(const CStr& name, bool activate)
{
    PerkState* perk = FindPerk(name);
    if (!perk)
        return;
    // The state changes and the event is posted in a network game too; only the recomputation in
    // ApplyPerks is skipped there.
    perk->SetActive(activate, true);
    ApplyPerks(m_charisma.GetValue());
}

bool PerkProps::IsPerkActive(const CStr& name) const
{
    const PerkState* perk = FindPerk(name);
    return perk && perk->IsActive();
}

void PerkProps::OnCharismaChanged()
{
    ApplyPerks(m_charisma.GetValue());
}

void PerkProps::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node) const
{
    for (const auto& [kind, count] : m_counters) {
        ref_ptr<tkx::cmn::XmlNode> counter = NewElement(file, "Counter");
        // A failure ends the whole save here, so the remaining counters and the perk states are
        // not written.
        if (!counter || !node->AppendChild(counter.get()))
            return;
        counter->SetAttribute("id", CStr(kind).c_str());
        counter->SetAttribute("value", CStr(count).c_str());
    }
    for (const auto& [name, state] : m_perks) {
        ref_ptr<tkx::cmn::XmlNode> perk = NewElement(file, "CurrentPerk");
        if (!perk || !node->AppendChild(perk.get()))
            return;
        perk->SetAttribute("name", name.c_str());
        tkx::cmn::WriteXmlAttrBool(perk.get(), "IsActive", state.IsActive());
    }
}

void PerkProps::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* node)
{
    m_counters.clear();
    ForEachChildElement(file, node, "Counter", [this](const tkx::cmn::XmlNode* counter) {
        // A counter without a readable value loads as 0, and of two counters with the same id the
        // later one wins.
        int value = 0;
        ReadIntAttribute(value, counter, "value");
        int kind = -1;
        // Only the counter kinds that exist are kept.
        if (ReadIntAttribute(kind, counter, "id") && kind >= 0 && kind < PC_COUNT)
            m_counters[kind] = value;
    });
    // The states are rebuilt from the definitions before the file is read, so a perk that the file
    // does not mention ends up inactive.
    ResetPerks();
    ForEachChildElement(file, node, "CurrentPerk", [this](const tkx::cmn::XmlNode* element) {
        bool active = false;
        tkx::cmn::ReadXmlBool(active, element, "IsActive");
        CStr name;
        tkx::cmn::ReadXmlString(name, element, "name");
        // Saved names that no definition has any more are dropped, and loading posts no switch
        // events.
        if (PerkState* perk = FindPerk(name))
            perk->SetActive(active, false);
    });
}

void PerkProps::ResetPerks()
{
    m_perks.clear();
    for (const auto& [name, definition] : GetPerkDefinitions())
        m_perks.emplace(name, PerkState(name));
}

void PerkProps::ResetValues()
{
    m_values = PerkValues();
    const GlobalProperties& properties = g_GlobalProperties;
    // The default of this value comes from the global properties as they are at the reset: 0.6 for
    // money and 0.3 for wares give 2.
    m_values.moneyToWaresRatio = properties.m_probToDropMoney / properties.m_probToDropWares;
}

}  // namespace ai

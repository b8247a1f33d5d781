// The global properties instance and its queries; the loader is in GlobalPropertiesLoad.cpp.
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include "Core/Random.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"

#include <algorithm>

namespace ai {

GlobalProperties g_GlobalProperties;

namespace {

// Stand-ins while a list is empty (its fatal data error was already reported): normal
// difficulty and a type with no prototypes.
const DifficultyLevel kDefaultDifficultyLevel{CStr("Default"), 1.0f, 0.0f};
const MultiplayerType kDefaultMultiplayerType{};

// The result points into the list itself, so it holds only until the list next changes. An index
// past the end answers the last entry: 7 in a list of 3 gives entry 2.
template <class Record>
const Record* ClampedEntry(const tkx::Vector<Record>& list, unsigned index, const Record& fallback)
{
    if (list.empty())
        return &fallback;
    return &list[std::min<size_t>(index, list.size() - 1)];
}

}  // namespace

const CStr& MultiplayerType::GetGunSlotName(int slot) const
{
    return slot == 0 ? m_baseSlotName : slot == 1 ? m_auxSlotName : m_specialSlotName;
}

const tkx::Vector<CStr>& MultiplayerType::GetGunSlotPrototypes(int slot) const
{
    return slot == 0 ? m_baseGunsPrototypes : slot == 1 ? m_auxGunsPrototypes : m_specialGunsPrototypes;
}

const DifficultyLevel* GlobalProperties::GetCurrentDifficultyLevel() const
{
    const int index = m_currentSettings ? m_currentSettings->GetDifficultyLevel() : 0;
    return ClampedEntry(m_difficultyLevels, static_cast<unsigned>(std::max(index, 0)), kDefaultDifficultyLevel);
}

const MultiplayerType* GlobalProperties::GetCurrentMultiplayerType() const
{
    const int index = m_currentSettings ? m_currentSettings->GetMultiplayerTypeIndex() : 0;
    // Here a negative index is not raised to 0: the cast makes it huge, and ClampedEntry answers
    // the last type.
    return ClampedEntry(m_multiplayerTypes, static_cast<unsigned>(index), kDefaultMultiplayerType);
}

int GlobalProperties::ChooseDropType(float mult, float moneyToWaresRatio) const
{
    const float sum = m_probToDropMoney + m_probToDropWares + m_probToDropGuns + m_probToDropGadgetWeapon +
                      m_probToDropGadgetVehicle;
    // Caps the total chance at 1 and keeps the proportions: with the built-in sum of 0.47 a mult
    // of 3 would make 1.41, so it becomes 1 / 0.47.
    if (sum * mult > 1.0f)
        mult = 1.0f / sum;
    // One draw is spent down the chances in turn, and dividing it by mult equals multiplying each
    // chance. With the built-in chances, mult 1 and ratio 2, money gets 0.2 and wares 0.1: a draw
    // of 0.25 passes money, leaves 0.05 and hits wares, while 0.5 outlasts them all.
    float u = static_cast<float>(tkx::Rand()) / static_cast<float>(tkx::kRandMax) / mult;
    const float share = (m_probToDropMoney + m_probToDropWares) / (moneyToWaresRatio + 1.0f);
    const float chances[] = {share * moneyToWaresRatio, share, m_probToDropGuns, m_probToDropGadgetWeapon,
                             m_probToDropGadgetVehicle};
    for (int kind = DROP_MONEY; kind < DROP_NOTHING; ++kind) {
        if (chances[kind] > u)
            return kind;
        u -= chances[kind];
    }
    return DROP_NOTHING;
}

int GlobalProperties::GetConvoyTruckPrototype(uint32_t schwarz) const
{
    const PrototypeManager* prototypes = GetPrototypeManager();
    if (!theObjects || !prototypes)
        return -1;
    const char* truck = "Bug";
    // Tested from the highest threshold down, since a large value passes the lower ones too. With
    // the built-in 100, 1000 and 10000, 1500 gives "Ural" and 50 stays with "Bug".
    if (schwarz >= static_cast<uint32_t>(m_dqSchwarzForBelaz))
        truck = "Belaz";
    else if (schwarz >= static_cast<uint32_t>(m_dqSchwarzForUral))
        truck = "Ural";
    else if (schwarz >= static_cast<uint32_t>(m_dqSchwarzForMilky))
        truck = "Molokovoz";
    return prototypes->GetPrototypeIdByName(truck);
}

bool GlobalProperties::IsBelong(int belong) const
{
    return m_belongs.count(belong) != 0;
}

tkx::Vector<CStr> GlobalProperties::GetBelongNames() const
{
    tkx::Vector<CStr> names;
    for (const int belong : m_belongs)
        names.push_back(FormatStr("Belong_%d", belong));
    return names;
}

}  // namespace ai

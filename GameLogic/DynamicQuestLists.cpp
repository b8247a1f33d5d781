/*
 * Keeps each list in a function static, built on first use, and draws target names so that each
 * entry is given out once.
 */
#include "GameLogic/DynamicQuestLists.h"

#include "Core/Random.h"

namespace ai {

tkx::Vector<int>& GetDrugQuestSucceedingProbabilities()
{
    static tkx::Vector<int> probabilities;
    return probabilities;
}

tkx::Vector<CStr>& GetDestroyQuestTargetNames()
{
    static tkx::Vector<CStr> names;
    return names;
}

CStr TakeDestroyQuestTargetName()
{
    tkx::Vector<CStr>& names = GetDestroyQuestTargetNames();
    if (names.empty())
        return FormatStr("DynamicQuestDestroyTarget%d", tkx::Rand());
    const auto index = static_cast<size_t>(tkx::RandomBelow(static_cast<int>(names.size())));
    // Copied before the erase, which removes the entry and shifts the later ones down.
    CStr name = names[index];
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(index));
    return name;
}

}  // namespace ai

// Program-wide lists of the dynamic quests: the success percentages of the drug-selling quests,
// replaced when the global properties are loaded, and the target names of the destroy quests,
// replaced when a level's live world is loaded. Both start empty and are used on the main thread.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

namespace ai {

tkx::Vector<int>& GetDrugQuestSucceedingProbabilities();
tkx::Vector<CStr>& GetDestroyQuestTargetNames();

// Takes a random name off the target list; with the list empty, "DynamicQuestDestroyTarget"
// followed by a random number.
CStr TakeDestroyQuestTargetName();

}  // namespace ai

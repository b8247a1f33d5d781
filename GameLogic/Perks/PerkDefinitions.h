// The perks of the game, defined once for all players in the perks file (the global property
// "PerkValues"): for each perk the counter thresholds at which it becomes active and, for each
// charisma value from -3 to 3, the list of perk values it changes. The definitions are shared: the
// game logic loads them when it initialises and clears them when it ends; every player's
// PerkProps holds its own counters and perk states against them.
//
// File layout: root "Perks"; "Perk" elements with "name" (a name seen again continues the same
// definition); in each, "Counter" elements ("name" one of g_PerkCounterNames, "value") and
// "Charisma" elements ("value" -3..3, others skipped) whose "Stat" children ("name", "value")
// replace the list of that charisma value.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace ai {

// The counters of a player's deeds; the index is the number saved, the name the one of the file.
enum PerkCounter : int {
    PC_UNIQUE_ITEMS,
    PC_CRITICAL_HITS_IN_ROW,
    PC_MONEY,
    PC_DQ_COMPLETE_IN_ROW,
    PC_DQ_FAILED_IN_ROW,
    PC_MEN_KILLED,
    PC_NEUTRALS_QUARRELLED,
    PC_VEHICLES_KILLED,
    PC_NONE,  // counted by nothing: a threshold on it keeps a perk from activating by counters
    PC_COUNT,
};
extern const char* const g_PerkCounterNames[PC_COUNT];

struct PerkStat {
    CStr name;
    int32_t value = 0;
};
using PerkStats = tkx::Vector<PerkStat>;

struct PerkDefinition {
    static constexpr int kCharismaValues = 7;  // -3 to 3

    // The list for that charisma value; an empty list outside -3..3.
    const PerkStats& GetStats(int charisma) const;

    PerkStats stats[kCharismaValues];
    int32_t thresholds[PC_COUNT] = {};
};

using PerkDefinitions = tkx::Map<CStr, PerkDefinition>;

// Replaces the shared definitions by those of the file; true when it was read. A file that does
// not open or parse logs "No file: ", the path and the reader's error (info level); a file
// without the root "Perks" logs the error line of the perks loader. Both leave no definitions.
bool LoadPerkDefinitions(const CStr& path);
void ClearPerkDefinitions();
const PerkDefinitions& GetPerkDefinitions();

}  // namespace ai

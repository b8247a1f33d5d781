// One saved game as the save and load lists and the play screen see it, read from the save
// folder's "SaveInfo.xml" without loading the game. The saves manager keeps one record per save
// folder of the current profile, keyed and ordered by the folder name.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

struct SaveInfoRecord {
    // The checkpoint id; empty for numbered, quick and automatic saves.
    CStr id;
    CStr folderName;
    // The display name; empty for checkpoint saves.
    CStr name;
    // The in-game date when saving: [hour, minute, day, month, year].
    tkx::Vector<int> gameDate;
    // The level that was loaded when saving.
    CStr levelName;
    // The player's play time, "%03d:%02d:%02d" of hours, minutes and seconds.
    CStr timeFromGameStart;
    // The profile's difficulty level when saving.
    int difficulty = 0;
    // The last-write time of the information file, local, in 100 ns units since 1601.
    uint64_t fileTime = 0;
};

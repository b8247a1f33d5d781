// The saved game: a folder with "currentmap.xml", which holds the whole state of the map the
// player is on (the live world, quest states, the application's camera and modes, the game
// clock, the weather, the queued game events, the statistics and the interface), and one file
// for every other map visited in the game, copied from the profile's temporary-maps folder.
// The caller (the saves manager) passes the folder; each section is written and read by the
// object that owns its state.
//
// A save is built beside the folder as "<folder>.new" and swapped in only once it is complete,
// so that a failed save keeps the previous one; a save stopped at any step is recovered by the
// next load or save (Game/SavedGameCopies.h). A load checks the file and its map name before
// anything of the running game is unloaded. Main thread only.
#pragma once
#include "Core/stringtkx.h"

class CTessark3d;

// True when the live world was written. False, with nothing written, when no level is loaded
// ("Nothing to save") or the file can't be opened; silent draws no progress.
bool SaveGame(const CStr& folder, CTessark3d& app, bool silent);
// Restores the game from the folder, reloading the saved map first when another one runs;
// false, with the game unchanged, when the file is missing, does not read, or names no map
// that can be found.
bool LoadGame(CTessark3d& app, const CStr& folder);

// The saved games of the current profile. The application keeps the states of the maps visited
// in the running game in the profile's temporary-maps folder and empties it when the game ends.
#pragma once
#include "Core/stringtkx.h"

class SavesManager {
public:
    static constexpr const char* kTemporaryMapsFolder = "__temp_maps";

    // The current profile's folder followed by "\__temp_maps\", made when it is missing; empty
    // without a current profile, and empty with an error line when the folder can't be made.
    static CStr GetPathForTemporaryMaps();
};

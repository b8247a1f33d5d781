// The land-type catalogue shared by every level, data/tiles/tileInfo.xml: root "TileSetName",
// child "LandTypes" (attribute "name"), one "type" per land type (attributes "name" and
// "passmask", a decimal number) with a child "tile" (attribute "file", relative to
// data/tiles/). The landscape merges it into its land types by name and writes it back when
// editing; the level generator writes it.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

inline constexpr const char* kTileSetPath = "data/tiles/tileInfo.xml";

struct TileSetEntry {
    CStr name;
    // As the file gives it.
    CStr file;
    int passmask = 0;
};

// The types in file order; false with the log line "TileSet: cannot open resources ..." or
// "TileSet: cannot parse resources ( ... ) ..." when the file does not open or parse.
bool ReadTileSet(const char* path, tkx::Vector<TileSetEntry>& entries);
// The catalogue through the engine's safe XML writer; false with its error text.
bool WriteTileSet(const char* path, const tkx::Vector<TileSetEntry>& entries, CStr& error);

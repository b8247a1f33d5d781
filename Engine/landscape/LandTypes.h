// Land types: every height vertex of the landscape carries a small index into the landscape's
// list of detail textures, which the terrain shaders blend over the ground. The list joins the
// names of the level's tiles file with the shared catalogue data/tiles/tileInfo.xml (texture
// file and pass mask per name); each 128-unit landscape cell keeps the land types its 17 x 17
// vertices use, so that a cell draws with only those, and every cell vertex carries its type's
// slot in that list.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"
#include "dxrender9/DeviceTypes.h"

#include <cstdint>

// One land type; its index in the landscape's list is the number the tile map stores.
struct DetailTexture {
    // The key that joins the tiles file and the catalogue.
    CStr name;
    tkx::TexHandle texture = -1;
    // Below data/tiles/, lower case with back slashes.
    CStr file;
    // Kept for the catalogue; the landscape does not interpret it.
    int passmask = 0;
};

// The land types of one landscape cell.
struct CellTiles {
    static constexpr uint8_t kUnused = 255;
    // In order of first appearance over the cell's vertices (x offset outer, z offset inner).
    tkx::Vector<uint8_t> types;
    // Per land type (the first 256, which the tile map can name) its position in types; kUnused
    // when the cell does not use it.
    tkx::Vector<uint8_t> remap;
    int reserved = 0;
};

// One painted vertex.
struct TileEdit {
    int x = 0;
    int z = 0;
    uint8_t type = 0;
};

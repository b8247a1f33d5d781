// The tiles file of a level: the land type of every height vertex and the land-type names. A
// chunk container (Core/file/ChunkFile.h) of type "NMC", version 1, with one chunk 1:
// (N+1)^2 land-type bytes (rows by z then x; N comes from the level, not from the file), uint32
// count, then count 30-byte name fields (at most 29 characters, NUL-terminated, the rest of the
// field zero). The landscape reads it at load and saves it when editing; the level generator
// writes it.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstddef>
#include <cstdint>

namespace tkx {
class ChunkFile;
}

inline constexpr uint32_t kTilesChunk = 1;
inline constexpr int kLandTypeNameBytes = 30;

struct TilesFileData {
    tkx::Vector<uint8_t> tileMap;
    tkx::Vector<CStr> names;
};

// Chunk 1 of an open file for a map of vertexCount bytes. False, and data untouched, when the
// chunk is absent or shorter than the map, the count and the names it announces.
bool ReadTilesChunk(const tkx::ChunkFile& file, size_t vertexCount, TilesFileData& data);
// Type, version and chunk 1 into a file open for writing: the map and the names, each cut to
// 29 characters. False when the container refuses.
bool WriteTilesChunk(tkx::ChunkFile& file, const uint8_t* tileMap, size_t vertexCount, const tkx::Vector<CStr>& names);

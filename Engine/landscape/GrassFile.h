// The grass file: a chunk file (Core/file/ChunkFile.h) of type "Grass", version 1 or 2, written
// as version 2, whatever its name says ("grass.xml" in a level's folder). Little-endian, packed:
//
//   chunk 1: uint32 model count M, uint32 tile count T;
//   chunk 2: M model file names, each ending with a zero byte;
//   chunk 3: T tiles, each uint32 slot (tx + 256 tz), uint32 group count G, uint32 spare word,
//            then G groups, each uint32 model index (into the grass model table), uint32
//            instance count n and n instances: version 2 x, y, z, scale, sinYaw, cosYaw
//            (floats); version 1 x, y, z, sinYaw, cosYaw (scale 1).
//
// ReadGrassFile takes the file apart without judging model indices (the table does that);
// WriteGrassFile writes what it is given. The Grass and the level generator use both.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

struct GrassFileInstance {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float scale = 1.0f;
    float sinYaw = 0.0f, cosYaw = 1.0f;
};

struct GrassFileGroup {
    uint32_t model = 0;
    tkx::Vector<GrassFileInstance> instances;
};

struct GrassFileTile {
    uint32_t slot = 0;
    uint32_t spare = 0;
    tkx::Vector<GrassFileGroup> groups;
};

struct GrassFileContents {
    tkx::Vector<CStr> models;
    tkx::Vector<GrassFileTile> tiles;
};

enum class GrassFileStatus {
    Read,
    CannotRead,
    BadType,
    BadVersion,
    // The models and the tiles before the first bad record are in the contents: a chunk or name
    // missing, a slot of 65536 or more, counts that run past the end of chunk 3.
    BadRecord,
};

inline constexpr uint32_t kGrassFileVersion = 2;

GrassFileStatus ReadGrassFile(const CStr& path, GrassFileContents& contents);
// False when the file cannot be written.
bool WriteGrassFile(const CStr& path, const GrassFileContents& contents);

// The normal-map file: a level's precomputed terrain normals, so that loading need not derive
// them from the height field. A chunk container (Core/file/ChunkFile.h) of type "RIV", version 1,
// with one chunk 0x0BADF00D: int32 byte count 4 (N+1)^2 (not read back), then per height vertex
// in the height field's order two int16, normal components 0 (x) and 1 (z) x 32767 rounded half
// to even. The up component is rebuilt on reading. The vertex count comes from the landscape, not
// from the file. The landscape reads it at load (and computes the normals when that fails); the
// level generator writes it.
#pragma once
#include "Core/math/CVector.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kNormalMapChunk = 0x0BADF00D;

// Fills count normals (x, z, y) from the file. False with a log line when the file does not open,
// has another type or version, or holds no data chunk of the full count; normals then stay as
// they were.
bool ReadNormalMapFile(const char* path, CVector* normals, size_t count);
// Writes count normals (x, z, y); false when the file cannot be written.
bool WriteNormalMapFile(const char* path, const CVector* normals, size_t count);

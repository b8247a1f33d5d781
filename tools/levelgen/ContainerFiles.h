// The level's binary files in the engine's chunk container (Core/file/ChunkFile.h, written in
// mode 5, CRC fields 0) and its raw arrays. Each writer returns false when the file cannot be
// written.
//
// - normal map: type "RIV", version 1; chunk 0x0BADF00D: int32 4 (N+1)^2, then per vertex
//   {int16 x, int16 z}, each component x 32767 rounded half to even;
// - tiles: type "NMC", version 1; chunk 1: (N+1)^2 land-type bytes, uint32 count, count
//   30-byte names padded with NUL;
// - shore lines: type "SFF", version 1; chunk 1: uint32 line count, per line uint32 n and
//   n x (float x, y, z);
// - player pass map: type "PLAYERPASSMAP", version 3; chunk 0x0BADF00D: uint32 side, then the
//   packed cells.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

class PassMapCells;

inline constexpr uint32_t kNormalMapChunk = 0x0BADF00D;
inline constexpr uint32_t kTilesChunk = 1;
inline constexpr uint32_t kShoreLinesChunk = 1;
inline constexpr uint32_t kPassMapChunk = 0x0BADF00D;
inline constexpr int kLandTypeNameBytes = 30;

bool WriteBytes(const std::string& path, const void* bytes, size_t length);
// Normals in the landscape's order (x, z, y).
bool WriteNormalMap(const std::string& path, const std::vector<CVector>& normals);
// Names longer than 29 characters are refused.
bool WriteTiles(const std::string& path, const std::vector<uint8_t>& landTypes, const std::vector<std::string>& names);
bool WriteShoreLines(const std::string& path, const std::vector<std::vector<CVector>>& lines);
bool WritePassMap(const std::string& path, const PassMapCells& cells);

}  // namespace levelgen

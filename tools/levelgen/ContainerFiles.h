// The level's binary files that the engine has no writer for, in its chunk container
// (Core/file/ChunkFile.h, written in mode 5, CRC fields 0), and its raw arrays (the normal map
// and the tiles file come from the engine's own writers, Engine/landscape/NormalMapFile.h and
// TilesFile.h). Each writer returns false when the file cannot be written.
//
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

inline constexpr uint32_t kShoreLinesChunk = 1;
inline constexpr uint32_t kPassMapChunk = 0x0BADF00D;

bool WriteBytes(const std::string& path, const void* bytes, size_t length);
// The tiles file through the engine's chunk writer.
bool WriteTiles(const std::string& path, const std::vector<uint8_t>& landTypes, const std::vector<std::string>& names);
bool WriteShoreLines(const std::string& path, const std::vector<std::vector<CVector>>& lines);
bool WritePassMap(const std::string& path, const PassMapCells& cells);

}  // namespace levelgen

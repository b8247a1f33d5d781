// The level's binary files that the engine has no writer for, in its chunk container
// (Core/file/ChunkFile.h, written in mode 5, CRC fields 0), and its raw arrays (the normal map
// and the tiles file come from the engine's own writers, Engine/landscape/NormalMapFile.h and
// TilesFile.h, and the player pass map from Engine/PlayerPassMap.h). Each writer returns false
// when the file cannot be written.
//
// - shore lines: type "SFF", version 1; chunk 1: uint32 line count, per line uint32 n and
//   n x (float x, y, z).
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

inline constexpr uint32_t kShoreLinesChunk = 1;

bool WriteBytes(const std::string& path, const void* bytes, size_t length);
// The tiles file through the engine's chunk writer.
bool WriteTiles(const std::string& path, const std::vector<uint8_t>& landTypes, const std::vector<std::string>& names);
bool WriteShoreLines(const std::string& path, const std::vector<std::vector<CVector>>& lines);

}  // namespace levelgen

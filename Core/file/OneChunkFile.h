// A container file (ChunkFile.h) of one chunk, as several data files and their tests write it.
#pragma once
#include <cstdint>

namespace tkx {

// Writes path as a container of the type and version with one chunk of the given bytes; false
// when a step fails. The file is closed either way.
bool WriteOneChunkFile(const char* path, const char* type, uint32_t version, uint32_t chunk, const void* data,
                       uint32_t size);

}  // namespace tkx

// A chunk container (Core/file/ChunkFile.h) of one chunk with given bytes, for tests that read
// well-formed and broken data files of the engine's container formats.
#pragma once
#include "Core/file/ChunkFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test {

inline bool WriteChunkContainer(const std::string& path, const char* type, uint32_t version, uint32_t chunk,
                                const std::vector<uint8_t>& body)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK)
        return false;
    const bool filled = file.SetType(type) == tkx::ChunkFile::RESULT_OK &&
                        file.SetVersion(version) == tkx::ChunkFile::RESULT_OK &&
                        file.AddChunk(chunk) == tkx::ChunkFile::RESULT_OK &&
                        file.Write(chunk, uint32_t(body.size()), body.data()) == tkx::ChunkFile::RESULT_OK;
    return file.Close() == tkx::ChunkFile::RESULT_OK && filled;
}

// Appends the bytes of a value as it lies in memory (little-endian here).
template <class T> void AppendBytes(std::vector<uint8_t>& body, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    body.insert(body.end(), bytes, bytes + sizeof(T));
}

}  // namespace test

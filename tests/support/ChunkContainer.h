// A chunk container (Core/file/ChunkFile.h) of one chunk with given bytes, for tests that read
// well-formed and broken data files of the engine's container formats.
#pragma once
#include "Core/file/OneChunkFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline bool WriteChunkContainer(const std::string& path, const char* type, uint32_t version, uint32_t chunk,
                                const std::vector<uint8_t>& body)
{
    return tkx::WriteOneChunkFile(path.c_str(), type, version, chunk, body.data(), uint32_t(body.size()));
}

// Appends the bytes of a value as it lies in memory (little-endian here).
template <class T> void AppendBytes(std::vector<uint8_t>& body, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    body.insert(body.end(), bytes, bytes + sizeof(T));
}

}  // namespace test

/*
 * Converts between the tiles chunk and its map and name list. Reading checks the chunk's size in
 * two steps, first for the map and the count, then for the names that the count announces, before
 * it touches the output; writing assembles the whole body in memory and passes it to the container
 * in one call.
 */
#include "Engine/landscape/TilesFile.h"

#include "Core/file/ChunkFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kTilesType = "NMC";
constexpr uint32_t kTilesVersion = 1;
constexpr int kLongestName = kLandTypeNameBytes - 1;

}  // namespace

bool ReadTilesChunk(const tkx::ChunkFile& file, size_t vertexCount, TilesFileData& data)
{
    tkx::ChunkFile::ChunkInfo chunk{};
    if (file.GetChunkInfo(kTilesChunk, chunk) != tkx::ChunkFile::RESULT_OK)
        return false;
    const uint64_t size = chunk.size;
    if (size < uint64_t(vertexCount) + sizeof(uint32_t))
        return false;
    uint32_t count = 0;
    // The count follows the map bytes directly and may be unaligned, hence the copy.
    std::memcpy(&count, chunk.body + vertexCount, sizeof count);
    // The sum is done in 64 bits, so a huge count cannot wrap it. Nine vertices and two names need
    // 9 + 4 + 60 = 73 bytes.
    if (size < uint64_t(vertexCount) + sizeof(uint32_t) + uint64_t(kLandTypeNameBytes) * count)
        return false;
    data.tileMap.assign(chunk.body, chunk.body + vertexCount);
    data.names.clear();
    data.names.reserve(count);
    const char* fields = reinterpret_cast<const char*>(chunk.body + vertexCount + sizeof(uint32_t));
    for (uint32_t i = 0; i < count; ++i)
        data.names.emplace_back(fields + size_t(i) * kLandTypeNameBytes, kLongestName);
    return true;
}

bool WriteTilesChunk(tkx::ChunkFile& file, const uint8_t* tileMap, size_t vertexCount, const tkx::Vector<CStr>& names)
{
    tkx::Vector<uint8_t> body(tileMap, tileMap + vertexCount);
    const uint32_t count = uint32_t(names.size());
    const auto* countBytes = reinterpret_cast<const uint8_t*>(&count);
    body.insert(body.end(), countBytes, countBytes + sizeof count);
    for (const CStr& name : names) {
        // The field starts zeroed and takes at most 29 bytes, so its last byte stays a terminator.
        char field[kLandTypeNameBytes] = {};
        std::memcpy(field, name.c_str(), size_t(std::min(name.Length(), kLongestName)));
        body.insert(body.end(), field, field + kLandTypeNameBytes);
    }
    return file.SetType(kTilesType) == tkx::ChunkFile::RESULT_OK && file.SetVersion(kTilesVersion) == tkx::ChunkFile::RESULT_OK &&
           file.AddChunk(kTilesChunk) == tkx::ChunkFile::RESULT_OK &&
           file.Write(kTilesChunk, uint32_t(body.size()), body.data()) == tkx::ChunkFile::RESULT_OK;
}

/*
 * Writes level data to disk in two ways: as bare bytes, or inside the engine's chunk container.
 * Shore lines are first gathered in a memory buffer and then written as a single chunk, while
 * tiles go straight into an open chunk file.
 */
#include "tools/levelgen/ContainerFiles.h"

#include "Core/file/ChunkBytes.h"
#include "Core/file/ChunkFile.h"
#include "Core/file/OneChunkFile.h"
#include "Engine/landscape/TilesFile.h"

#include <fstream>

namespace levelgen {

namespace {

// One container with one chunk of the given bytes.
bool WriteContainer(const std::string& path, const char* type, uint32_t version, uint32_t chunk,
                    const tkx::ChunkBytes& body)
{
    const tkx::Vector<uint8_t>& bytes = body.Bytes();
    return tkx::WriteOneChunkFile(path.c_str(), type, version, chunk, bytes.data(), uint32_t(bytes.size()));
}

}  // namespace

bool WriteBytes(const std::string& path, const void* bytes, size_t length)
{
    // If the file cannot be opened the stream is already in a failed state, the write does nothing
    // and the result is false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), std::streamsize(length));
    return bool(out);
}

bool WriteTiles(const std::string& path, const std::vector<uint8_t>& landTypes, const std::vector<std::string>& names)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK)
        return false;
    // The engine's writer takes its own string type, so the names are copied over in the same
    // order.
    tkx::Vector<CStr> engineNames;
    for (const std::string& name : names)
        engineNames.emplace_back(name.c_str());
    // The result is kept rather than returned at once, so that the file is closed even when
    // filling the chunk fails; success needs both.
    const bool filled = WriteTilesChunk(file, landTypes.data(), landTypes.size(), engineNames);
    return file.Close() == tkx::ChunkFile::RESULT_OK && filled;
}

bool WriteShoreLines(const std::string& path, const std::vector<std::vector<CVector>>& lines)
{
    tkx::ChunkBytes body;
    // Counts come before the items they count. Two lines of 3 and 2 points take 4 + (4 + 36) + (4
    // + 24) = 72 bytes.
    body.Put(uint32_t(lines.size()));
    for (const std::vector<CVector>& line : lines) {
        body.Put(uint32_t(line.size()));
        for (const CVector& point : line) {
            const float xyz[3] = {point.x, point.y, point.z};
            body.Put(xyz);
        }
    }
    return WriteContainer(path, "SFF", 1, kShoreLinesChunk, body);
}

}  // namespace levelgen

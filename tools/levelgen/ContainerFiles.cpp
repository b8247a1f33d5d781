#include "tools/levelgen/ContainerFiles.h"

#include "Core/file/ChunkFile.h"
#include "Core/file/OneChunkFile.h"
#include "Engine/landscape/TilesFile.h"
#include "tools/levelgen/PassMapCells.h"

#include <fstream>

namespace levelgen {

namespace {

// One container with one chunk of the given bytes.
bool WriteContainer(const std::string& path, const char* type, uint32_t version, uint32_t chunk,
                    const std::vector<uint8_t>& body)
{
    return tkx::WriteOneChunkFile(path.c_str(), type, version, chunk, body.data(), uint32_t(body.size()));
}

template <class T> void Append(std::vector<uint8_t>& body, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    body.insert(body.end(), bytes, bytes + sizeof(T));
}

}  // namespace

bool WriteBytes(const std::string& path, const void* bytes, size_t length)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), std::streamsize(length));
    return bool(out);
}

bool WriteTiles(const std::string& path, const std::vector<uint8_t>& landTypes, const std::vector<std::string>& names)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK)
        return false;
    tkx::Vector<CStr> engineNames;
    for (const std::string& name : names)
        engineNames.emplace_back(name.c_str());
    const bool filled = WriteTilesChunk(file, landTypes.data(), landTypes.size(), engineNames);
    return file.Close() == tkx::ChunkFile::RESULT_OK && filled;
}

bool WriteShoreLines(const std::string& path, const std::vector<std::vector<CVector>>& lines)
{
    std::vector<uint8_t> body;
    Append(body, uint32_t(lines.size()));
    for (const std::vector<CVector>& line : lines) {
        Append(body, uint32_t(line.size()));
        for (const CVector& point : line) {
            Append(body, point.x);
            Append(body, point.y);
            Append(body, point.z);
        }
    }
    return WriteContainer(path, "SFF", 1, kShoreLinesChunk, body);
}

bool WritePassMap(const std::string& path, const PassMapCells& cells)
{
    if (cells.GetSide() == 0)
        return false;
    std::vector<uint8_t> body;
    Append(body, cells.GetSide());
    body.insert(body.end(), cells.GetBytes().begin(), cells.GetBytes().end());
    return WriteContainer(path, "PLAYERPASSMAP", 3, kPassMapChunk, body);
}

}  // namespace levelgen

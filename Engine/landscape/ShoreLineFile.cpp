/*
 * Loads and saves shore lines as the body of one chunk, with counts and floats copied in the
 * machine's own byte order. Writing gathers the whole body in memory first, because the chunk is
 * written in one call that needs its size. Reading checks the type, the version and the chunk in
 * turn, then walks the body with a bounds-checked cursor. The caller's list changes only once the
 * whole body has been read.
 */
#include "Engine/landscape/ShoreLineFile.h"

#include "Core/Log.h"
#include "Core/file/ChunkFile.h"

#include <cstring>

namespace {

constexpr const char* kShoreType = "SFF";
constexpr uint32_t kShoreVersion = 1;
constexpr uint32_t kShoresChunk = 1, kRegionChunk = 2;
// A point is x, y, z without padding, 12 bytes with 4-byte floats; the reader and the writer must
// keep to the same layout.
constexpr size_t kPointBytes = 3 * sizeof(float);

// Reads forward through a chunk body and fails instead of reading past it.
class BodyReader {
public:
    // The bytes are borrowed, not copied, so they must stay valid as long as the reader is used.
    BodyReader(const uint8_t* bytes, size_t size) : m_bytes(bytes), m_size(size) {}
    bool ReadCount(uint32_t& value) { return Read(&value, sizeof value); }
    bool Read(void* out, size_t bytes)
    {
        // The offset never passes the size, so this subtraction cannot wrap, whereas adding a huge
        // request to the offset could.
        if (bytes > m_size - m_offset)
            return false;
        std::memcpy(out, m_bytes + m_offset, bytes);
        m_offset += bytes;
        return true;
    }
    size_t Left() const { return m_size - m_offset; }

private:
    const uint8_t* m_bytes;
    size_t m_size;
    size_t m_offset = 0;
};

bool ReadLines(BodyReader& body, ShoreLineList& lines)
{
    uint32_t count = 0;
    // Every line needs at least its point count: a count beyond the body is refused before
    // anything is allocated.
    if (!body.ReadCount(count) || count > body.Left() / sizeof(uint32_t))
        return false;
    ShoreLineList read(count);
    for (tkx::Vector<CVector>& line : read) {
        uint32_t points = 0;
        // Dividing what is left avoids multiplying an unchecked count. With 24 bytes left, 2
        // points pass and 3 are refused before resize allocates for them.
        if (!body.ReadCount(points) || points > body.Left() / kPointBytes)
            return false;
        line.resize(points);
        for (CVector& point : line) {
            float xyz[3];
            if (!body.Read(xyz, sizeof xyz))
                return false;
            point = CVector(xyz[0], xyz[1], xyz[2]);
        }
    }
    // Bytes after the last counted line are ignored.
    lines = std::move(read);
    return true;
}

}  // namespace

bool ReadShoreLineFile(const char* path, ShoreLineList& lines)
{
    tkx::ChunkFile file;
    if (file.Open(path, tkx::ChunkFile::MODE_READ_2) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogF(tkx::LOG_INFO, "Couldn't load shore line from file %s", path);
        return false;
    }
    // Starts as an empty string so that strcmp has text to read even if GetType sets nothing.
    const char* type = "";
    file.GetType(type);
    if (std::strcmp(type, kShoreType) != 0) {
        tkx::LogF(tkx::LOG_ERROR, "Error Wrong shore line file format: '%s'", type);
        return false;
    }
    uint32_t version = 0;
    file.GetVersion(version);
    if (version != kShoreVersion) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Wrong shore line file format version: %u", version);
        return false;
    }
    tkx::ChunkFile::ChunkInfo chunk{};
    if (file.GetChunkInfo(kShoresChunk, chunk) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Shore line file %s holds no shore lines", path);
        return false;
    }
    BodyReader body(chunk.body, chunk.size);
    if (!ReadLines(body, lines)) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Shore line file %s holds fewer points than it counts", path);
        return false;
    }
    return true;
}

bool WriteShoreLineFile(const char* path, const ShoreLineList& lines, const tkx::Set<int32_t>& waterRegion)
{
    tkx::ChunkFile file;
    if (file.Open(path, tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogF(tkx::LOG_INFO, "Couldn't save shore line to file %s", path);
        return false;
    }
    tkx::Vector<uint8_t> body;
    const auto append = [&body](const void* bytes, size_t size) {
        const auto* first = static_cast<const uint8_t*>(bytes);
        body.insert(body.end(), first, first + size);
    };
    const uint32_t count = uint32_t(lines.size());
    append(&count, sizeof count);
    for (const tkx::Vector<CVector>& line : lines) {
        const uint32_t points = uint32_t(line.size());
        append(&points, sizeof points);
        for (const CVector& point : line) {
            const float xyz[3] = {point.x, point.y, point.z};
            append(xyz, sizeof xyz);
        }
    }
    // The chain stops at the first failure, and the chunk is added before its body is written.
    bool filled = file.SetType(kShoreType) == tkx::ChunkFile::RESULT_OK &&
                  file.SetVersion(kShoreVersion) == tkx::ChunkFile::RESULT_OK &&
                  file.AddChunk(kShoresChunk) == tkx::ChunkFile::RESULT_OK &&
                  file.Write(kShoresChunk, uint32_t(body.size()), body.data()) == tkx::ChunkFile::RESULT_OK;
    if (!waterRegion.empty()) {
        tkx::Vector<int32_t> keys;
        // The count shares the int32 array with the keys, so a region {3, 8} is written as 2, 3,
        // 8.
        keys.push_back(int32_t(waterRegion.size()));
        keys.insert(keys.end(), waterRegion.begin(), waterRegion.end());
        filled = filled && file.AddChunk(kRegionChunk) == tkx::ChunkFile::RESULT_OK &&
                 file.Write(kRegionChunk, uint32_t(keys.size() * sizeof(int32_t)), keys.data()) == tkx::ChunkFile::RESULT_OK;
    }
    // Close stands first so that it also runs after a failed write; with the operands swapped, a
    // failure would skip it.
    return file.Close() == tkx::ChunkFile::RESULT_OK && filled;
}

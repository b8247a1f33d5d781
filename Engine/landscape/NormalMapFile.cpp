/*
 * Packs each normal into four bytes and unpacks it again: x and y are stored as scaled 16-bit
 * integers, and z is recovered from what they leave of the unit length. Only unit normals with z
 * not negative therefore survive the round trip. The reader checks type, version and chunk size in
 * that order before it touches the output array.
 */
#include "Engine/landscape/NormalMapFile.h"

#include "Core/Log.h"
#include "Core/file/ChunkFile.h"
#include "Core/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kNormalMapType = "RIV";
constexpr uint32_t kNormalMapVersion = 1;
constexpr size_t kCountBytes = 4;
constexpr size_t kRecordBytes = 4;
constexpr float kScale = 32767.0f;
// The single-precision value of 1 / 32767.
constexpr float kInverseScale = 3.0518509e-05f;

// 0.5 scales to 16383.5 and is stored as the even 16384; 1.0 is stored as 32767.
int16_t Quantise(float component)
{
    // The default rounding mode rounds halves to even; far or not-a-number values saturate.
    const int scaled = tkx::TruncateToInt(double(std::nearbyint(component * kScale)));
    return int16_t(std::clamp(scaled, -32768, 32767));
}

// Copying the bytes puts no alignment demand on the offset.
template <class T> T ReadAt(const uint8_t* bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

}  // namespace

bool ReadNormalMapFile(const char* path, CVector* normals, size_t count)
{
    tkx::ChunkFile file;
    if (file.Open(path, tkx::ChunkFile::MODE_READ_2) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Couldn't load normal map from file '%s'", path);
        return false;
    }
    const char* type = "";
    file.GetType(type);
    if (std::strcmp(type, kNormalMapType) != 0) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Wrong normal map file format: '%s'", type);
        return false;
    }
    uint32_t version = 0;
    file.GetVersion(version);
    if (version != kNormalMapVersion) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Wrong normal map format version: %u", version);
        return false;
    }
    // A file made for a landscape of another size holds too few records.
    tkx::ChunkFile::ChunkInfo chunk{};
    // For 9 vertices the chunk must hold at least 4 + 4 * 9 = 40 bytes; a larger one passes and
    // its surplus is ignored.
    if (file.GetChunkInfo(kNormalMapChunk, chunk) != tkx::ChunkFile::RESULT_OK ||
        chunk.size < kCountBytes + kRecordBytes * count) {
        tkx::LogF(tkx::LOG_ERROR, "Error: Normal map '%s' holds no normals for %zu vertices", path, count);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t offset = kCountBytes + kRecordBytes * i;
        const float a = float(ReadAt<int16_t>(chunk.body, offset)) * kInverseScale;
        const float b = float(ReadAt<int16_t>(chunk.body, offset + 2)) * kInverseScale;
        // Rounding can push a near-vertical normal's two stored parts past the unit length.
        normals[i] = CVector(a, b, std::sqrt(std::max(0.0f, 1.0f - a * a - b * b)));
    }
    return true;
}

bool WriteNormalMapFile(const char* path, const CVector* normals, size_t count)
{
    tkx::ChunkFile file;
    if (file.Open(path, tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK)
        return false;
    tkx::Vector<int16_t> records;
    records.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) {
        records.push_back(Quantise(normals[i].x));
        records.push_back(Quantise(normals[i].y));
    }
    const int32_t bytes = int32_t(kRecordBytes * count);
    // The chain stops at the first failure, so the byte count and the records are written only to
    // a chunk that was added.
    const bool filled = file.SetType(kNormalMapType) == tkx::ChunkFile::RESULT_OK &&
                        file.SetVersion(kNormalMapVersion) == tkx::ChunkFile::RESULT_OK &&
                        file.AddChunk(kNormalMapChunk) == tkx::ChunkFile::RESULT_OK &&
                        file.Write(kNormalMapChunk, sizeof bytes, &bytes) == tkx::ChunkFile::RESULT_OK &&
                        file.Write(kNormalMapChunk, uint32_t(records.size() * sizeof(int16_t)), records.data()) ==
                            tkx::ChunkFile::RESULT_OK;
    // Close comes first so that it runs even when filling failed; with the operands swapped, a
    // failed write would skip it.
    return file.Close() == tkx::ChunkFile::RESULT_OK && filled;
}

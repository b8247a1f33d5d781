/*
 * Converts between the grass chunk file and GrassFileContents, in both directions. Reading accepts
 * the type and version first, then takes the counts from chunk 1, which say how many names and
 * tiles to read from chunks 2 and 3. The helpers return false at the first record that does not
 * fit, which ends the reading as BadRecord and keeps what was complete by then. Writing builds the
 * three chunks in memory before adding them to the file, with the counts taken from the same
 * vectors as the records.
 */
#include "Engine/landscape/GrassFile.h"

#include "Core/file/ChunkBytes.h"
#include "Core/file/ChunkFile.h"
#include "Core/file/ChunkReader.h"

#include <cstring>
#include <string>

namespace grassfile {
namespace {

constexpr const char* kType = "Grass";
constexpr uint32_t kCountsChunk = 1, kNamesChunk = 2, kTilesChunk = 3;
constexpr uint32_t kTileSlots = 65536;
// Model index and instance count, 4 bytes each: the least a group can take, even without
// instances.
constexpr size_t kGroupHeaderBytes = 8;

// An absent chunk gives a reader over no bytes, so the first read from it fails and the callers
// need not look at present.
tkx::ChunkReader ChunkOf(const tkx::ChunkFile& file, uint32_t id, bool& present)
{
    tkx::ChunkFile::ChunkInfo info{};
    present = file.GetChunkInfo(id, info) == tkx::ChunkFile::RESULT_OK;
    return present ? tkx::ChunkReader(info.body, info.size) : tkx::ChunkReader(nullptr, 0);
}

// The count needs no check of its own: each name uses up at least its zero byte, so a count that
// is too large ends with the bytes. An empty name still takes an entry, which keeps the later
// model indices right.
bool ReadNames(tkx::ChunkReader& reader, uint32_t count, tkx::Vector<CStr>& names)
{
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        for (char c = 0;;) {
            if (!reader.Read(c))
                return false;
            if (c == '\0')
                break;
            name += c;
        }
        names.emplace_back(name.c_str());
    }
    return true;
}

bool ReadInstance(tkx::ChunkReader& reader, uint32_t version, GrassFileInstance& instance)
{
    if (version == 1) {
        float v[5];
        if (!reader.Read(v))
            return false;
        // Version 1 has no scale, so 1 goes in between z and sinYaw. Both initialisers depend on
        // the field order of GrassFileInstance.
        instance = {v[0], v[1], v[2], 1.0f, v[3], v[4]};
        return true;
    }
    float v[6];
    if (!reader.Read(v))
        return false;
    instance = {v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

// Counts are checked against the bytes left before anything is reserved for them.
bool ReadTile(tkx::ChunkReader& reader, uint32_t version, GrassFileTile& tile)
{
    uint32_t groups = 0;
    if (!reader.Read(tile.slot) || !reader.Read(groups) || !reader.Read(tile.spare))
        return false;
    // Dividing the bytes left avoids a product that could overflow: with 80 bytes left, more than
    // 10 groups are refused.
    if (tile.slot >= kTileSlots || groups > reader.Remaining() / kGroupHeaderBytes)
        return false;
    // 20 bytes per instance in version 1, 24 in version 2; it must match what ReadInstance
    // consumes.
    const size_t instanceBytes = version == 1 ? 5 * sizeof(float) : 6 * sizeof(float);
    tile.groups.resize(groups);
    for (GrassFileGroup& group : tile.groups) {
        uint32_t count = 0;
        if (!reader.Read(group.model) || !reader.Read(count) || count > reader.Remaining() / instanceBytes)
            return false;
        group.instances.resize(count);
        for (GrassFileInstance& instance : group.instances)
            if (!ReadInstance(reader, version, instance))
                return false;
    }
    return true;
}

// Appends to the contents without clearing them, so the caller passes empty ones to get just this
// file.
GrassFileStatus ReadContents(const tkx::ChunkFile& file, uint32_t version, GrassFileContents& contents)
{
    bool present = false;
    tkx::ChunkReader counts = ChunkOf(file, kCountsChunk, present);
    uint32_t modelCount = 0, tileCount = 0;
    if (!counts.Read(modelCount) || !counts.Read(tileCount))
        return GrassFileStatus::BadRecord;
    tkx::ChunkReader names = ChunkOf(file, kNamesChunk, present);
    if (!ReadNames(names, modelCount, contents.models))
        return GrassFileStatus::BadRecord;
    tkx::ChunkReader tiles = ChunkOf(file, kTilesChunk, present);
    for (uint32_t i = 0; i < tileCount; ++i) {
        // Read into a local and moved over only when whole, so a tile that breaks off leaves
        // nothing behind. Two tiles with the same slot are both passed on.
        GrassFileTile tile;
        if (!ReadTile(tiles, version, tile))
            return GrassFileStatus::BadRecord;
        contents.tiles.push_back(std::move(tile));
    }
    return GrassFileStatus::Read;
}

}  // namespace
}  // namespace grassfile

// The contents stay untouched unless type and version are accepted. For BadRecord they hold the
// part read so far, which the caller may use or drop.
GrassFileStatus ReadGrassFile(const CStr& path, GrassFileContents& contents)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_READ_2) != tkx::ChunkFile::RESULT_OK)
        return GrassFileStatus::CannotRead;
    const char* type = nullptr;
    uint32_t version = 0;
    GrassFileStatus status = GrassFileStatus::Read;
    if (file.GetType(type) != tkx::ChunkFile::RESULT_OK || !type || std::strcmp(type, grassfile::kType) != 0)
        status = GrassFileStatus::BadType;
    else if (file.GetVersion(version) != tkx::ChunkFile::RESULT_OK || (version != 1 && version != 2))
        status = GrassFileStatus::BadVersion;
    else
        status = grassfile::ReadContents(file, version, contents);
    // Reached with every status once the file is open, and only after ReadContents has finished
    // with the chunk bodies.
    file.Close();
    return status;
}

// Slots and model indices are written unchecked; the caller must keep slots below 65536, or
// ReadTile refuses them later.
bool WriteGrassFile(const CStr& path, const GrassFileContents& contents)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK)
        return false;
    tkx::ChunkBytes counts, names, tiles;
    counts.Put(uint32_t(contents.models.size()));
    counts.Put(uint32_t(contents.tiles.size()));
    // The added 1 takes in the closing zero byte that ReadNames looks for.
    for (const CStr& name : contents.models)
        names.PutBytes(name.c_str(), std::strlen(name.c_str()) + 1);
    // The order of the fields mirrors ReadTile. A tile with one group of two instances takes 12 +
    // 8 + 48 = 68 bytes.
    for (const GrassFileTile& tile : contents.tiles) {
        tiles.Put(tile.slot);
        tiles.Put(uint32_t(tile.groups.size()));
        tiles.Put(tile.spare);
        for (const GrassFileGroup& group : tile.groups) {
            tiles.Put(group.model);
            tiles.Put(uint32_t(group.instances.size()));
            for (const GrassFileInstance& i : group.instances) {
                const float v[6] = {i.x, i.y, i.z, i.scale, i.sinYaw, i.cosYaw};
                tiles.Put(v);
            }
        }
    }
    // Stops at the first step that fails, and the result is kept until the file is closed.
    const bool filled = file.SetType(grassfile::kType) == tkx::ChunkFile::RESULT_OK &&
                        file.SetVersion(kGrassFileVersion) == tkx::ChunkFile::RESULT_OK &&
                        tkx::AddChunkBytes(file, grassfile::kCountsChunk, counts) &&
                        tkx::AddChunkBytes(file, grassfile::kNamesChunk, names) &&
                        tkx::AddChunkBytes(file, grassfile::kTilesChunk, tiles);
    // Close stands first so that it runs even when filling failed; its own failure also makes the
    // result false.
    return file.Close() == tkx::ChunkFile::RESULT_OK && filled;
}

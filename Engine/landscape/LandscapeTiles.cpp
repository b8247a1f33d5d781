// Land types: the tile map and names of the level's tiles file (TilesFile.h), merged with the
// shared catalogue (TileSetFile.h); the per-cell lists; painting, compacting and saving; the
// land types' textures. Without a tiles file the first half of the map is type 0 and the rest
// random types 0..4 of five default names.
#include "Core/Assert.h"
#include "Core/FilePath.h"
#include "Core/Log.h"
#include "Core/Random.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/file/ChunkFile.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/landscape/TileSetFile.h"
#include "Engine/landscape/TilesFile.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <array>

namespace {

constexpr const char* kDefaultNames[] = {"ground_waste", "ground_fall", "ground_dried", "grass_crk",
                                         "grass_fall_leaf_brown"};
constexpr int kDefaultTypes = 5;
constexpr const char* kTilesFolder = "data/tiles/";
constexpr int kTileTextureKind = 2;
// Cell keys of the painted vertices: row x 65536 + column.
constexpr uint32_t kKeyRow = 65536;

}  // namespace

// Replaces the map, the land types and the cell lists in one go. The map is zeroed to (m_size +
// 1)^2 entries first, since MakeDefaultTiles fills only its second half and relies on the zeros
// before it.
void Landscape::ReadTiles(tkx::ChunkFile& file)
{
    const size_t vertices = size_t(m_size + 1) * size_t(m_size + 1);
    m_tileMap.assign(vertices, 0);
    ReleaseDetailTextures();
    TilesFileData data;
    if (ReadTilesChunk(file, vertices, data)) {
        m_tileMap = data.tileMap;
        m_detailTextures.resize(data.names.size());
        for (size_t i = 0; i < data.names.size(); ++i)
            m_detailTextures[i].name = data.names[i];
    } else {
        // A file without the chunk falls back to default land types silently; the message is kept
        // for a chunk that is there but could not be read.
        if (file.IsChunkPresent(kTilesChunk))
            tkx::LogLine(tkx::LOG_INFO, "Tiles: the tile chunk holds less than its map and names; default land types");
        MakeDefaultTiles();
    }
    // The order matters: the catalogue can add land types, so map values are checked against the
    // list only after the merge, and the cell lists are built last from the corrected map.
    LoadTileSet();
    DropUnknownLandTypes();
    BuildAllCellTiles();
}

void Landscape::MakeDefaultTiles()
{
    // For a map of 17 x 17 = 289 vertices this starts at index 144, so vertices 0..143 keep the
    // type 0 that ReadTiles gave them.
    for (size_t i = m_tileMap.size() / 2; i < m_tileMap.size(); ++i)
        m_tileMap[i] = uint8_t(tkx::RandomBelow(kDefaultTypes));
    m_detailTextures.resize(kDefaultTypes);
    for (int i = 0; i < kDefaultTypes; ++i)
        m_detailTextures[size_t(i)].name = kDefaultNames[i];
}

void Landscape::DropUnknownLandTypes()
{
    // A tiles file may list fewer names than its map uses: such vertices take land type 0.
    size_t unknown = 0;
    for (uint8_t& type : m_tileMap) {
        // With five names and no additions from the catalogue, a vertex of type 6 becomes 0; with
        // three additions the list has eight types and the 6 stays. With an empty list even type 0
        // is counted here and stays 0.
        if (type >= m_detailTextures.size()) {
            type = 0;
            ++unknown;
        }
    }
    if (unknown)
        tkx::LogF(tkx::LOG_WARNING, "Tiles: %zu vertices carry land types beyond the %zu known; they get land type 0",
                  unknown, m_detailTextures.size());
}

bool Landscape::LoadTiles(const CStr& path)
{
    tkx::ChunkFile file;
    file.Open(path.c_str(), tkx::ChunkFile::MODE_READ_2);
    ReadTiles(file);
    ReloadDetailTextures();
    file.Close();
    return true;
}

bool Landscape::SaveTiles(const CStr& path)
{
    tkx::ChunkFile file;
    if (file.Open(path.c_str(), tkx::ChunkFile::MODE_WRITE) != tkx::ChunkFile::RESULT_OK) {
        tkx::LogLine(tkx::LOG_INFO, CStr("Couldn't create file ") + path);
        return false;
    }
    // Compacting puts the types in use at the front, so the first used names match the renumbered
    // map bytes and the rest need not be written. Saving therefore also changes the land type
    // indices in memory.
    const int used = CompactDetailTextures();
    tkx::Vector<CStr> names;
    for (int i = 0; i < used; ++i)
        names.push_back(m_detailTextures[size_t(i)].name);
    const bool written = WriteTilesChunk(file, m_tileMap.data(), m_tileMap.size(), names);
    return file.Close() == tkx::ChunkFile::RESULT_OK && written;
}

// Merges by name: a type already in the list takes the catalogue's file and passmask, an unknown
// name is appended. Appending at the end keeps the indices that the map already uses.
void Landscape::LoadTileSet()
{
    const size_t oldCount = m_detailTextures.size();
    tkx::Vector<TileSetEntry> entries;
    if (!ReadTileSet(kTileSetPath, entries))
        return;
    tkx::IDevice* device = Device();
    for (TileSetEntry& entry : entries) {
        entry.file.NormalizeBackslashPath();
        auto found = std::find_if(m_detailTextures.begin(), m_detailTextures.end(),
                                  [&](const DetailTexture& type) { return type.name == entry.name; });
        if (found == m_detailTextures.end())
            found = m_detailTextures.insert(m_detailTextures.end(), DetailTexture());
        found->name = entry.name;
        found->passmask = entry.passmask;
        found->file = entry.file;
        // Textures are loaded here only for types listed before the merge; appended ones wait
        // until PaintTiles first uses them. The old handle is released first, which also covers a
        // catalogue that names the same type twice.
        if (size_t(found - m_detailTextures.begin()) < oldCount) {
            if (device && found->texture >= 0)
                device->ReleaseTexture(found->texture);
            found->texture = LoadTileTexture(found->file);
        }
    }
}

void Landscape::SaveTileSet() const
{
    tkx::Vector<TileSetEntry> entries;
    for (const DetailTexture& type : m_detailTextures)
        entries.push_back({type.name, type.file, type.passmask});
    CStr error;
    if (!WriteTileSet(kTileSetPath, entries, error))
        tkx::LogLine(tkx::LOG_INFO, error);
}

// Returns the index of the land type using this file, appending one if there is none. Paths are
// compared after normalizing, so spellings that differ only in their separators share a type. The
// index holds until CompactDetailTextures reorders the list.
int Landscape::AddDetailTexture(const CStr& path)
{
    CStr file(path);
    file.NormalizeBackslashPath();
    for (size_t i = 0; i < m_detailTextures.size(); ++i)
        if (m_detailTextures[i].file == file)
            return int(i);
    DetailTexture type;
    type.name = ExtractFileName(path.c_str());
    // The type is named after the file without its last extension: "moss.old.dds" gives
    // "moss.old", and a name without a dot stays whole.
    const int dot = type.name.ReverseFind('.');
    if (dot >= 0)
        type.name = type.name.SubStr(0, dot);
    type.file = file;
    type.texture = LoadTileTexture(file);
    m_detailTextures.push_back(type);
    return int(m_detailTextures.size() - 1);
}

// Moves the land types found in the map to the front, keeping the relative order within the used
// and the unused group, and returns how many are used. With four types and a map using 1 and 3,
// newIndex becomes {2, 0, 3, 1} and the result is 2.
int Landscape::CompactDetailTextures()
{
    const size_t count = m_detailTextures.size();
    // The map's bytes reach the first 256 land types only.
    std::array<bool, 256> used{};
    int usedCount = 0;
    for (const uint8_t type : m_tileMap) {
        // Counts a type at its first vertex only, so this has to run before the next line marks
        // the type as used.
        usedCount += type < count && !used[type];
        used[type] = used[type] || type < count;
    }
    auto inMap = [&used](size_t i) { return i < used.size() && used[i]; };
    tkx::Vector<size_t> newIndex(count, 0);
    size_t j = 0;
    for (const bool first : {true, false})
        for (size_t i = 0; i < count; ++i)
            if (inMap(i) == first)
                newIndex[i] = j++;
    tkx::Assert(j == count, "j == ( short ) m_detailTextures.size()");

    tkx::Vector<DetailTexture> moved(count);
    for (size_t i = 0; i < count; ++i)
        moved[newIndex[i]] = std::move(m_detailTextures[i]);
    m_detailTextures.swap(moved);
    // At most 256 types can be in use and they take the lowest indices, so the new index of a
    // mapped type fits the byte. Values outside the list are left as they are.
    for (uint8_t& type : m_tileMap)
        if (type < count)
            type = uint8_t(newIndex[type]);
    BuildAllCellTiles();

    const int cells = LevelSize();
    tkx::IDevice* device = Device();
    // Without a vertex buffer, cells or a device the renumbering still stands; just the rewrite of
    // the vertices is skipped.
    if (m_cellVb < 0 || cells < 1 || !device)
        return usedCount;
    auto* vertices = static_cast<LandscapeVertex*>(
        device->LockVertexBuffer(m_cellVb, cells * cells * LandscapeVertex::kPerCell, 0, 0));
    if (!tkx::Assert(vertices != nullptr, "buff != 0"))
        return usedCount;
    for (int cellCol = 0; cellCol < cells; ++cellCol)
        for (int cellRow = 0; cellRow < cells; ++cellRow) {
            const CellTiles& tiles = m_cellTiles[size_t(cellCol)][size_t(cellRow)];
            LandscapeVertex* cell = vertices + FirstCellVertex(cellCol, cellRow, cells);
            WriteCellLandTypeSlots(cell, m_tileMap.data(), m_size, tiles.remap.data(), tiles.remap.size(), cellCol, cellRow);
            WriteCellLayerGroups(cellCol, cellRow, cell);
        }
    device->UnlockVertexBuffer(m_cellVb);
    return usedCount;
}

void Landscape::BuildAllCellTiles()
{
    const int cells = LevelSize();
    m_cellTiles.assign(size_t(cells), tkx::Vector<CellTiles>(size_t(cells)));
    for (int cellX = 0; cellX < cells; ++cellX)
        for (int cellZ = 0; cellZ < cells; ++cellZ)
            BuildCellTiles(cellX, cellZ);
}

// Gives each land type in the cell a slot, in the order the scan meets it: types lists slot to
// type, and remap holds the reverse. Vertices met as 4, 4, 0, 4 give types {4, 0}, remap[4] = 0
// and remap[0] = 1. Cells outside the grid are ignored.
void Landscape::BuildCellTiles(int cellX, int cellZ)
{
    const int cells = int(m_cellTiles.size());
    if (cellX < 0 || cellZ < 0 || cellX >= cells || cellZ >= cells)
        return;
    CellTiles& tiles = m_cellTiles[size_t(cellX)][size_t(cellZ)];
    // No vertex can carry a land type past 255, so the remap ends there.
    tiles.remap.assign(std::min<size_t>(m_detailTextures.size(), 256), CellTiles::kUnused);
    tiles.types.clear();
    tiles.reserved = 0;
    const size_t stride = size_t(m_size + 1);
    // The scan covers 17 vertices a side although cells are 16 apart, so border vertices count for
    // both neighbours and each cell has a slot for its own edge.
    for (int dx = 0; dx < LandscapeVertex::kSide; ++dx) {
        for (int dz = 0; dz < LandscapeVertex::kSide; ++dz) {
            const size_t vertex = size_t(kHeightCellsPerCell * cellZ + dz) * stride + size_t(kHeightCellsPerCell * cellX + dx);
            const uint8_t type = m_tileMap[vertex];
            if (type >= tiles.remap.size() || tiles.remap[type] != CellTiles::kUnused)
                continue;
            tiles.remap[type] = uint8_t(tiles.types.size());
            tiles.types.push_back(type);
        }
    }
}

// Works in three steps: write the edits to the map while collecting the touched cells, rebuild the
// list of each such cell once, then rewrite their vertices. The set of keys keeps many edits in
// one cell from repeating the work.
void Landscape::PaintTiles(const tkx::Vector<TileEdit>& edits)
{
    tkx::Set<uint32_t> keys;
    for (const TileEdit& edit : edits) {
        // Coordinates run to m_size inclusive because the map has one vertex more than cells on
        // each side. Edits with an unknown type or a position off the map are dropped singly.
        if (edit.type >= m_detailTextures.size() || edit.x < 0 || edit.z < 0 || edit.x > m_size || edit.z > m_size)
            continue;
        DetailTexture& type = m_detailTextures[edit.type];
        if (type.texture < 0)
            type.texture = LoadTileTexture(type.file);
        m_tileMap[size_t(edit.z) * size_t(m_size + 1) + size_t(edit.x)] = edit.type;
        // A vertex on a cell border belongs to the cells before it as well; keys that wrap
        // below 0 name no cell.
        const uint32_t key = uint32_t(edit.z / kHeightCellsPerCell) * kKeyRow + uint32_t(edit.x / kHeightCellsPerCell);
        // Vertex (32, 16) lies on a corner: its own key is 1 x 65536 + 2 = 65538, and the cells
        // before it are 65537, 2 and 1.
        const bool left = edit.x % kHeightCellsPerCell == 0, above = edit.z % kHeightCellsPerCell == 0;
        keys.insert(key);
        if (left)
            keys.insert(key - 1);
        if (above)
            keys.insert(key - kKeyRow);
        if (left && above)
            keys.insert(key - kKeyRow - 1);
    }
    const uint32_t cells = uint32_t(LevelSize());
    tkx::Vector<uint32_t> rebuilt;
    for (const uint32_t key : keys) {
        const uint32_t cellX = key % kKeyRow, cellZ = key / kKeyRow;
        // Drops the wrapped keys and also the cell past the far edge, which a vertex at m_size
        // yields through the division; the cell before it was collected as a border neighbour.
        if (cellX >= cells || cellZ >= cells)
            continue;
        BuildCellTiles(int(cellX), int(cellZ));
        rebuilt.push_back(key);
    }
    RefreshLandTypeSlots(rebuilt);
}

// Locks one cell's range at a time, so a small edit leaves the rest of the buffer alone. The cell
// lists must be rebuilt before this call, as the slots are read from them. A cell whose lock fails
// is passed over.
void Landscape::RefreshLandTypeSlots(const tkx::Vector<uint32_t>& cellKeys)
{
    const int cells = LevelSize();
    tkx::IDevice* device = Device();
    if (m_cellVb < 0 || !device)
        return;
    for (const uint32_t key : cellKeys) {
        const int cellX = int(key % kKeyRow), cellZ = int(key / kKeyRow);
        auto* vertices = static_cast<LandscapeVertex*>(
            device->LockVertexBuffer(m_cellVb, LandscapeVertex::kPerCell, FirstCellVertex(cellX, cellZ, cells), 0));
        if (!vertices)
            continue;
        const CellTiles& tiles = m_cellTiles[size_t(cellX)][size_t(cellZ)];
        WriteCellLandTypeSlots(vertices, m_tileMap.data(), m_size, tiles.remap.data(), tiles.remap.size(), cellX, cellZ);
        WriteCellLayerGroups(cellX, cellZ, vertices);
        device->UnlockVertexBuffer(m_cellVb);
    }
}

// Reads no texture file: it applies the current filter setting to the loaded land type, diffuse
// and lightmap textures. Negative handles are skipped, and anisotropic filtering also gets the
// device's maximum.
void Landscape::ReloadDetailTextures()
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    const int filter = CVAR(g_texturesFilter).GetI();
    const auto apply = [&](tkx::TexHandle texture) {
        if (texture < 0)
            return;
        device->SetTextureParam(texture, tkx::kFilterParam, filter);
        if (filter == tkx::kAnisotropicFilter)
            device->SetTextureParam(texture, tkx::kMaxAnisotropyParam, device->GetMaxAnisotropy());
    };
    for (const DetailTexture& type : m_detailTextures)
        apply(type.texture);
    for (const TexGrid* grid : {&m_diffuseTextures, &m_lightmapTextures})
        for (const auto& row : *grid)
            for (tkx::TexHandle texture : row)
                apply(texture);
}

void Landscape::ReleaseDetailTextures()
{
    if (tkx::IDevice* device = Device())
        for (DetailTexture& type : m_detailTextures)
            if (type.texture >= 0)
                device->ReleaseTexture(type.texture);
    // Swapping with an empty vector drops the types together with their handles and frees the
    // storage, so the released handles cannot be used again through the list.
    tkx::Vector<DetailTexture>().swap(m_detailTextures);
}

// Gives -1 without a device, for an empty file name or when loading fails. PaintTiles takes a
// negative handle as not loaded and tries again.
tkx::TexHandle Landscape::LoadTileTexture(const CStr& file)
{
    tkx::IDevice* device = Device();
    tkx::TexHandle texture = -1;
    if (!device || file.IsEmpty() || device->LoadTexture(&texture, CStr(kTilesFolder) + file, kTileTextureKind) < 0)
        return -1;
    device->SetTextureParam(texture, tkx::kAddressU, tkx::kWrap);
    device->SetTextureParam(texture, tkx::kAddressV, tkx::kWrap);
    return texture;
}

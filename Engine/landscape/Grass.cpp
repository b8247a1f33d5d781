// The grass data: shaders, the model table, the file and the editing operations.
#include "Engine/landscape/Grass.h"

#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/math/MathUtil.h"
#include "Engine/ReleaseShader.h"
#include "Engine/landscape/GrassFile.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>

namespace grassdata {
namespace {

constexpr tkx::HlslShaderFile kGrassVs = {"data/shaders/grassTest_vs11.vs", "GrassVS", tkx::HLSL_VS_1_1};
// This profile serves the plain variant only; LoadShaders asks for 2.0 when it loads the shadow
// variant of the same file.
constexpr tkx::HlslShaderFile kGrassPs = {"data/shaders/grassTest_ps11.ps", "GrassPS", tkx::HLSL_PS_1_1};
constexpr int kShadowMapSwitch = 1;
// 8 units.
constexpr float kNearestSquared = 64.0f;

// The profile is a parameter of its own, apart from the one in the file row, because one source
// file is loaded under different profiles. Without shadow maps the switch list stays empty.
tkx::IHlslShader* LoadShader(tkx::IDevice& device, const tkx::HlslShaderFile& file, int profile, bool shadowMaps)
{
    tkx::Vector<int> switches;
    if (shadowMaps)
        switches.push_back(kShadowMapSwitch);
    return device.LoadHlslShader(file.path, file.entry, profile, switches);
}

CStr LowerCase(const CStr& name)
{
    CStr lower = name;
    lower.MakeLower();
    return lower;
}

// The tile index of a world coordinate, -1 outside the grid.
int TileIndex(float coordinate)
{
    // The far edge is outside: a coordinate of kGridSide * kTileSize gives index kGridSide and
    // therefore -1.
    const int index = tkx::TruncateToInt(double(coordinate) / double(Grass::kTileSize));
    return index >= 0 && index < Grass::kGridSide ? index : -1;
}

// The first null entry, else the size (where an append puts the next entry).
template <class T> size_t FreeSlot(const tkx::Vector<T*>& entries)
{
    // Entries {a, null, b} give 1, and {a, b} give 2.
    return size_t(std::find(entries.begin(), entries.end(), nullptr) - entries.begin());
}

// The slot must come from FreeSlot or be 0 in an empty list: a larger one would index past the
// end, and an entry already there would be overwritten without being deleted.
template <class T> void Store(tkx::Vector<T*>& entries, size_t slot, T* entry)
{
    if (slot == entries.size())
        entries.push_back(entry);
    else
        entries[slot] = entry;
}

// Height is ignored, so the circle operations act on a vertical cylinder. The result stays squared
// and is compared with radius * radius, which spares the square root.
float HorizontalSquared(const GrassInstance& instance, const CVector& centre)
{
    const float dx = instance.x - centre.x, dz = instance.z - centre.z;
    return dx * dx + dz * dz;
}

}  // namespace
}  // namespace grassdata

// Removed instances leave null entries behind; deleting those does nothing.
GrassGroup::~GrassGroup()
{
    for (GrassInstance* instance : m_instances)
        delete instance;
}

// Each group deletes its own instances in turn, so deleting a tile frees all the grass on it.
GrassTile::~GrassTile()
{
    for (GrassGroup* group : m_groups)
        delete group;
}

Grass::Grass(Landscape& landscape) : m_landscape(landscape) {}

Grass::~Grass()
{
    Clear();
}

// Null while there is no application object; the callers test for that before they load or release
// anything.
tkx::IDevice* Grass::Device() const
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

// Loads the plain shader pair and, where shadow maps are available, the shadow pair as well. The
// tile array is made only once all of them have loaded.
bool Grass::LoadShaders()
{
    tkx::IDevice* device = Device();
    if (!device)
        return false;
    // The members are overwritten below, so what they held from an earlier call must be released
    // first.
    ReleaseShaders();
    m_vs = grassdata::LoadShader(*device, grassdata::kGrassVs, grassdata::kGrassVs.profile, false);
    m_ps = grassdata::LoadShader(*device, grassdata::kGrassPs, grassdata::kGrassPs.profile, false);
    if (!m_vs || !m_ps)
        return false;
    if (SceneGraph::AreShadowMapsAvailable()) {
        m_vsShadow = grassdata::LoadShader(*device, grassdata::kGrassVs, tkx::HLSL_VS_1_1, true);
        m_psShadow = grassdata::LoadShader(*device, grassdata::kGrassPs, tkx::HLSL_PS_2_0, true);
        if (!m_vsShadow || !m_psShadow)
            return false;
    }
    // An array that already exists is kept, so loading the shaders again does not lose the grass.
    if (m_tiles.empty())
        m_tiles.assign(size_t(kTileCount), nullptr);
    return true;
}

void Grass::ReleaseShaders()
{
    // Iterates over the members' addresses, so that the loop reaches the members themselves and
    // not copies of the pointers.
    for (tkx::IHlslShader** shader : {&m_vs, &m_ps, &m_vsShadow, &m_psShadow})
        tkx::ReleaseShader(*shader);
}

// Besides the tiles this gives up the tile array itself, which LoadShaders has to make again
// before grass can be added.
void Grass::Clear()
{
    FreeTiles();
    tkx::Vector<GrassTile*>().swap(m_tiles);
    tkx::IDevice* device = Device();
    for (int i = 0; i < m_modelCount; ++i)
        if (device)
            ReleaseGrassModel(*device, m_models[i]);
    // Reset even without a device, so the table counts as empty in either case.
    m_modelCount = 0;
    ReleaseShaders();
}

// Keeps the array at its length with null entries, so its slots can be filled again.
void Grass::FreeTiles()
{
    for (GrassTile*& tile : m_tiles) {
        delete tile;
        tile = nullptr;
    }
}

bool Grass::RegisterModel(const CStr& name)
{
    if (m_modelCount >= kMaxModels)
        return false;
    if (FindModel(name) >= 0)
        return true;
    tkx::IDevice* device = Device();
    // The model is loaded straight into the first unused row. The count rises only on success, so
    // after a failure the next attempt uses the same row.
    if (!device || !LoadGrassModel(*device, name, m_models[m_modelCount]))
        return false;
    ++m_modelCount;
    return true;
}

// Only the name asked for is lowered here; the rows are compared as stored. The index returned is
// the one that groups keep in m_model.
int Grass::FindModel(const CStr& name) const
{
    const CStr lower = grassdata::LowerCase(name);
    for (int i = 0; i < m_modelCount; ++i)
        if (lower == m_models[i].name.c_str())
            return i;
    return -1;
}

const CStr& Grass::GetModelName(int index) const
{
    // Static because the function returns a reference, which must outlive the call for an index
    // out of range too.
    static const CStr s_none;
    return index >= 0 && index < m_modelCount ? m_models[index].name : s_none;
}

// Adds the file's tiles to the grid: a slot the file names is replaced, and the others keep their
// grass. An unreadable file, a wrong type or a wrong version changes nothing.
void Grass::Load(const CStr& path)
{
    if (!HasGrid())
        return;
    GrassFileContents contents;
    const GrassFileStatus status = ReadGrassFile(path, contents);
    if (status == GrassFileStatus::CannotRead || status == GrassFileStatus::BadType ||
        status == GrassFileStatus::BadVersion) {
        const char* what = status == GrassFileStatus::CannotRead ? "Grass::Load - could not read file "
                           : status == GrassFileStatus::BadType  ? "Grass::Load - bad format for file "
                                                                 : "Grass::Load - bad format version for file ";
        tkx::LogLine(tkx::LOG_INFO, CStr(what) + path);
        return;
    }
    // All models are registered before the first tile is touched, so a model that fails to load
    // leaves the tiles as they were.
    for (const CStr& name : contents.models)
        if (!RegisterModel(name)) {
            tkx::LogLine(tkx::LOG_INFO, CStr("Error loading level grass: could not load model ") + name);
            return;
        }
    // A bad record does not discard the tiles the reader did deliver; they are installed below,
    // and the error is logged at the end.
    bool refused = status == GrassFileStatus::BadRecord;
    for (GrassFileTile& record : contents.tiles) {
        // Checked for the whole record before anything is allocated, so no tile is half built. The
        // record that fails and those after it are left out, while earlier tiles stay.
        const bool known = std::all_of(record.groups.begin(), record.groups.end(),
                                       [&](const GrassFileGroup& group) { return group.model < uint32_t(m_modelCount); });
        if (!known) {
            refused = true;
            break;
        }
        auto* tile = new GrassTile;
        tile->m_spare = int32_t(record.spare);
        // The counts must equal the number of non-null entries, because RemoveAt frees a group or
        // a tile when its count reaches zero.
        tile->m_groupCount = int32_t(record.groups.size());
        for (const GrassFileGroup& source : record.groups) {
            auto* group = new GrassGroup;
            group->m_model = int32_t(source.model);
            group->m_instanceCount = int32_t(source.instances.size());
            for (const GrassFileInstance& i : source.instances)
                group->m_instances.push_back(new GrassInstance{{}, i.x, i.y, i.z, i.scale, i.sinYaw, i.cosYaw});
            tile->m_groups.push_back(group);
        }
        // A slot named twice: the later tile replaces the earlier one.
        delete m_tiles[record.slot];
        m_tiles[record.slot] = tile;
    }
    if (refused)
        tkx::LogLine(tkx::LOG_INFO, CStr("Grass::Load - bad format for file ") + path);
}

void Grass::LoadTestFile()
{
    Load(kTestFile);
}

bool Grass::Save(const CStr& path) const
{
    GrassFileContents contents;
    // Written in table order, since each group refers to its model by index.
    for (int i = 0; i < m_modelCount; ++i)
        contents.models.push_back(m_models[i].name);
    for (size_t slot = 0; slot < m_tiles.size(); ++slot) {
        const GrassTile* tile = m_tiles[slot];
        if (!tile)
            continue;
        GrassFileTile record;
        record.slot = uint32_t(slot);
        record.spare = uint32_t(tile->m_spare);
        for (const GrassGroup* group : tile->m_groups) {
            // Empty slots are not written. Groups {null, g} are stored as one group, which gets
            // slot 0 when loaded, so instance ids do not survive saving and loading.
            if (!group)
                continue;
            GrassFileGroup& out = record.groups.emplace_back();
            out.model = uint32_t(group->m_model);
            for (const GrassInstance* i : group->m_instances)
                if (i)
                    out.instances.push_back({i->x, i->y, i->z, i->scale, i->sinYaw, i->cosYaw});
        }
        contents.tiles.push_back(std::move(record));
    }
    if (WriteGrassFile(path, contents))
        return true;
    tkx::LogLine(tkx::LOG_INFO, CStr("Grass::Save - could not create file ") + path);
    return false;
}

const GrassTile* Grass::GetTile(int slot) const
{
    return slot >= 0 && size_t(slot) < m_tiles.size() ? m_tiles[size_t(slot)] : nullptr;
}

int Grass::GetTileCount() const
{
    return int(std::count_if(m_tiles.begin(), m_tiles.end(), [](const GrassTile* tile) { return tile != nullptr; }));
}

// Returns the id of the new instance, built from its tile, group and instance slots, or -1 when
// there is no grid, the model is unknown, the position is off the grid or no slot is left. A tile
// has one group per model here: an existing group is extended, otherwise a new one is made.
int64_t Grass::AddInstance(int model, const CVector& position, float yaw, float scale, bool snapToGround)
{
    const int tx = grassdata::TileIndex(position.x), tz = grassdata::TileIndex(position.z);
    if (!HasGrid() || model < 0 || model >= m_modelCount || tx < 0 || tz < 0)
        return -1;
    const int slot = tx + kGridSide * tz;
    GrassTile* tile = m_tiles[size_t(slot)];
    // The slots are found before anything changes, so that an instance without an id adds nothing.
    size_t groupSlot = 0, instanceSlot = 0;
    GrassGroup* group = nullptr;
    if (tile) {
        const auto found = std::find_if(tile->m_groups.begin(), tile->m_groups.end(),
                                        [&](const GrassGroup* g) { return g && g->m_model == model; });
        group = found == tile->m_groups.end() ? nullptr : *found;
        // A null entry is reused before the list grows, which keeps slots low and within the range
        // of an id.
        groupSlot = group ? size_t(found - tile->m_groups.begin()) : grassdata::FreeSlot(tile->m_groups);
        instanceSlot = group ? grassdata::FreeSlot(group->m_instances) : 0;
    }
    // Ids have room only for slots below kMaxSlot in either list.
    if (groupSlot >= size_t(kMaxSlot) || instanceSlot >= size_t(kMaxSlot))
        return -1;
    if (!tile)
        tile = m_tiles[size_t(slot)] = new GrassTile;
    if (!group) {
        group = new GrassGroup;
        group->m_model = model;
        grassdata::Store(tile->m_groups, groupSlot, group);
        ++tile->m_groupCount;
    }
    auto* instance = new GrassInstance;
    instance->x = position.x;
    // When snapping, the height in position.y is ignored.
    instance->y = snapToGround ? m_landscape.GetHeight(position.x, position.z) : position.y;
    instance->z = position.z;
    instance->scale = scale;
    // The angle is in radians and is kept only as its sine and cosine; a yaw of 0 stores 0 and 1.
    instance->sinYaw = std::sin(yaw);
    instance->cosYaw = std::cos(yaw);
    grassdata::Store(group->m_instances, instanceSlot, instance);
    ++group->m_instanceCount;
    return MakeInstanceId(slot, int(groupSlot), int(instanceSlot));
}

// Takes the id apart and checks every level before calling RemoveAt, which checks nothing. An id
// names a slot rather than a particular instance: once removed, the same id may be given to a
// later instance.
bool Grass::RemoveInstance(int64_t id)
{
    // The upper bound keeps the tile slot below kTileCount. Id 131077, for example, belongs to
    // tile slot 2, as 131077 / 65536 is 2.
    if (id < 0 || id >= int64_t(kTileCount) * 65536 || !HasGrid())
        return false;
    const int slot = int(id / 65536), groupSlot = int(id / kMaxSlot % kMaxSlot), instanceSlot = int(id % kMaxSlot);
    const GrassTile* tile = m_tiles[size_t(slot)];
    if (!tile || size_t(groupSlot) >= tile->m_groups.size() || !tile->m_groups[size_t(groupSlot)])
        return false;
    const GrassGroup& group = *tile->m_groups[size_t(groupSlot)];
    if (size_t(instanceSlot) >= group.m_instances.size() || !group.m_instances[size_t(instanceSlot)])
        return false;
    RemoveAt(slot, groupSlot, instanceSlot);
    return true;
}

// All three slots must hold an entry. Entries are set to null rather than erased, so the slots,
// and with them the ids, of the remaining instances do not shift.
void Grass::RemoveAt(int tileSlot, int groupSlot, int instanceSlot)
{
    GrassTile*& tile = m_tiles[size_t(tileSlot)];
    GrassGroup*& group = tile->m_groups[size_t(groupSlot)];
    GrassInstance*& instance = group->m_instances[size_t(instanceSlot)];
    delete instance;
    instance = nullptr;
    if (--group->m_instanceCount > 0)
        return;
    // The last instance takes its group with it, and the last group its tile. After that the tile
    // pointer held by a caller is dangling, so it must be read again from m_tiles.
    delete group;
    group = nullptr;
    if (--tile->m_groupCount > 0)
        return;
    delete tile;
    tile = nullptr;
}

void Grass::ClearTile(int tx, int tz)
{
    if (!HasGrid() || tx < 0 || tz < 0 || tx >= kGridSide || tz >= kGridSide)
        return;
    GrassTile*& tile = m_tiles[size_t(tx + kGridSide * tz)];
    delete tile;
    tile = nullptr;
}

// Both ends are inclusive and clamped into the grid. An area wholly outside therefore still yields
// a border tile, and it is up to the visitor to test each instance.
void Grass::TileRange(float low, float high, int& first, int& last)
{
    first = std::clamp(tkx::TruncateToInt(double(low) / double(kTileSize)), 0, kGridSide - 1);
    last = std::clamp(tkx::TruncateToInt(double(high) / double(kTileSize)), 0, kGridSide - 1);
}

// visit(instance) -> true removes the instance. The tile and group are looked up again after
// every removal, which may have freed them.
template <class Visit> void Grass::ForEachInstance(int tx0, int tz0, int tx1, int tz1, Visit visit)
{
    // The tile bounds are used as indices without a further check, so they must come from
    // TileRange or be within the grid.
    if (!HasGrid())
        return;
    for (int tz = tz0; tz <= tz1; ++tz)
        for (int tx = tx0; tx <= tx1; ++tx) {
            const int slot = tx + kGridSide * tz;
            for (size_t g = 0; m_tiles[size_t(slot)] && g < m_tiles[size_t(slot)]->m_groups.size(); ++g)
                for (size_t i = 0;; ++i) {
                    const GrassTile* tile = m_tiles[size_t(slot)];
                    // RemoveAt never shortens m_groups, so g remains a valid index for as long as
                    // the tile exists.
                    const GrassGroup* group = tile ? tile->m_groups[g] : nullptr;
                    if (!group || i >= group->m_instances.size())
                        break;
                    if (GrassInstance* instance = group->m_instances[i]; instance && visit(*instance))
                        RemoveAt(slot, int(g), int(i));
                }
        }
}

void Grass::RemoveInstancesInRect(float x0, float z0, float x1, float z1)
{
    int tx0, tz0, tx1, tz1;
    TileRange(std::min(x0, x1), std::max(x0, x1), tx0, tx1);
    TileRange(std::min(z0, z1), std::max(z0, z1), tz0, tz1);
    // The comparisons are strict: an instance exactly on an edge stays.
    ForEachInstance(tx0, tz0, tx1, tz1, [&](const GrassInstance& i) { return x0 < i.x && i.x < x1 && z0 < i.z && i.z < z1; });
}

void Grass::RemoveInstancesInCircle(const CVector& centre, float radius)
{
    // The square around the circle selects the tiles; the distance test then picks the instances.
    int tx0, tz0, tx1, tz1;
    TileRange(centre.x - radius, centre.x + radius, tx0, tx1);
    TileRange(centre.z - radius, centre.z + radius, tz0, tz1);
    ForEachInstance(tx0, tz0, tx1, tz1,
                    [&](const GrassInstance& i) { return grassdata::HorizontalSquared(i, centre) < radius * radius; });
}

void Grass::ScaleInstancesInCircle(const CVector& centre, float radius, float factor)
{
    int tx0, tz0, tx1, tz1;
    TileRange(centre.x - radius, centre.x + radius, tx0, tx1);
    TileRange(centre.z - radius, centre.z + radius, tz0, tz1);
    ForEachInstance(tx0, tz0, tx1, tz1, [&](GrassInstance& i) {
        // The factor multiplies the current scale, so two calls with 2 give four times the size.
        if (grassdata::HorizontalSquared(i, centre) < radius * radius)
            i.scale *= factor;
        // False tells ForEachInstance to keep the instance.
        return false;
    });
}

// The visitor has no position test: the rectangle only chooses tiles, and every instance on them
// is snapped, also those beyond its edges.
void Grass::SnapToGround(float x0, float z0, float x1, float z1)
{
    int tx0, tz0, tx1, tz1;
    TileRange(std::min(x0, x1), std::max(x0, x1), tx0, tx1);
    TileRange(std::min(z0, z1), std::max(z0, z1), tz0, tz1);
    ForEachInstance(tx0, tz0, tx1, tz1, [&](GrassInstance& i) {
        i.y = m_landscape.GetHeight(i.x, i.z);
        return false;
    });
}

// Searches only the tile under the point and measures in three dimensions, unlike the circle
// operations. Returns -1 when nothing lies within 8 units.
int64_t Grass::FindNearestInstance(const CVector& point) const
{
    const int tx = grassdata::TileIndex(point.x), tz = grassdata::TileIndex(point.z);
    if (!HasGrid() || tx < 0 || tz < 0)
        return -1;
    const int slot = tx + kGridSide * tz;
    const GrassTile* tile = m_tiles[size_t(slot)];
    int64_t nearest = -1;
    float best = grassdata::kNearestSquared;
    // Entries from kMaxSlot on are passed over because no id can name them.
    for (size_t g = 0; tile && g < tile->m_groups.size() && g < size_t(kMaxSlot); ++g) {
        const GrassGroup* group = tile->m_groups[g];
        for (size_t i = 0; group && i < group->m_instances.size() && i < size_t(kMaxSlot); ++i) {
            const GrassInstance* instance = group->m_instances[i];
            if (!instance)
                continue;
            const CVector d(instance->x - point.x, instance->y - point.y, instance->z - point.z);
            const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
            // An offset of (3, 4, 0) gives 25, within the limit of 64. Because equality passes, a
            // distance of exactly 8 counts, and of two equally near instances the later one wins.
            if (squared <= best) {
                best = squared;
                nearest = MakeInstanceId(slot, int(g), int(i));
            }
        }
    }
    return nearest;
}

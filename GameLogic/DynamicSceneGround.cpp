// The live world's ground records and the impact-effect names built from them.
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Core/scoped_ptr.h"
#include "Core/file/FileServer.h"
#include "Core/file/IFile.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/xml/XmlRead.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/GameLogicNames.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/GlobalProperties.h"

#include <algorithm>

namespace ai {
namespace {

using tkx::cmn::XmlFile;
using tkx::cmn::XmlNode;

// Tile numbers are 8-bit.
constexpr int kMaxTiles = 255;

// Borrowed, never deleted here. While it is null, ReadSoilProps works with zero tiles and skips
// the wheel-trace setup.
ILevelGround* g_levelGround = nullptr;

// Plain joining with no separator added: "BIG", "MUD" and "EXPLOSION" give
// "ET_PS_BIGMUDEXPLOSION". Any underscore between the parts has to come with them.
CStr EffectName(const CStr& a, const CStr& b, const char* suffix)
{
    return CStr("ET_PS_") + a + b + suffix;
}

// The optional attributes of a type or tile element over the record.
void ReadSoilAttributes(SoilProps& record, const XmlNode* element)
{
    tkx::cmn::ReadXmlString(record.m_splash, element, "splash");
    ReadFiniteFloat(record.m_friction, element, "friction");
    ReadFiniteFloat(record.m_resistance, element, "resistance");
    tkx::cmn::ReadXmlString(record.m_wheelTraceTexture, element, "wheeltracetexture");
}

// The texture file name without its folder and without everything from the first '.'.
CStr TileName(const CStr& fileName)
{
    // Either kind of slash may end the folder part. With neither, both searches give -1 and the
    // name starts at 0. "land/mud.01.dds" becomes "mud".
    const int slash = std::max(fileName.ReverseFind('\\'), fileName.ReverseFind('/'));
    CStr name = fileName.SubStr(slash + 1);
    const int dot = name.Find('.');
    return dot < 0 ? name : name.SubStr(0, dot);
}

// Hands back a reference, either into the row or to the fallback, so the fallback must outlive the
// caller's use; the getters pass constants. A reference into a row lasts only until that row is
// rebuilt or grows.
const CStr& At(const NameRow& row, int index, const CStr& fallback)
{
    return index >= 0 && size_t(index) < row.size() ? row[size_t(index)] : fallback;
}

// The cast turns a negative kind into a large index: -1 becomes 65535, which is past the end of
// any shorter row and so gives the fallback.
const CStr& AtKind(const NameRow& row, int kind, const CStr& fallback)
{
    return At(row, uint16_t(kind), fallback);
}

int IndexOf(const NameRow& row, const CStr& name)
{
    const auto found = std::find(row.begin(), row.end(), name);
    return found == row.end() ? -1 : int(found - row.begin());
}

// Keeps the document next to the two nodes taken from it. A null document is the sign of failure
// that ReadSoilProps checks.
struct SoilFile {
    ref_ptr<XmlFile> document;
    ref_ptr<XmlNode> types;
    ref_ptr<XmlNode> tiles;
};

// The file's "types" and "tiles" elements; empty after an error line, or when the file has no
// "tileprops" element.
SoilFile OpenSoilFile(const CStr& path)
{
    scoped_ptr<tkx::IFile> file(tkx::g_Kernel->GetFileServer()->CreateFile());
    if (!file->Open(path.c_str(), tkx::FILE_READ) || !file->IsOpen()) {
        tkx::LogLine(tkx::LOG_ERROR, "[Error] DynamicScene::ReadSoilProps : Can't open file. ");
        return {};
    }
    ref_ptr<XmlFile> document(tkx::g_Kernel->CreateXmlFile());
    document->Load(file.get());
    file->Close();
    // A broken file shows up in the document's error text, so this check has to come after Load
    // and before any node is used.
    if (document->GetErrorText()) {
        tkx::LogLine(tkx::LOG_ERROR, "[Error] DynamicScene::ReadSoilProps : Can't read file. ");
        return {};
    }
    const ref_ptr<XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "tileprops"))
        return {};
    SoilFile soil {document, FirstChildElement(document.get(), root.get(), "types"),
                   FirstChildElement(document.get(), root.get(), "tiles")};
    // Both elements are required: tiles refer to types by name, and one is of no use without the
    // other.
    if (!soil.types->IsType(tkx::cmn::XML_ELEMENT) || !soil.tiles->IsType(tkx::cmn::XML_ELEMENT)) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: tile props file without types or tiles: ") + path);
        return {};
    }
    return soil;
}

}  // namespace

// Only stores the pointer. The tile and road data are read from it in ReadSoilProps, so it has to
// be set before that call.
void SetLevelGround(ILevelGround* ground)
{
    g_levelGround = ground;
}

ILevelGround* GetLevelGround()
{
    return g_levelGround;
}

void DynamicScene::RefreshDefaultSoil()
{
    SoilProps& soil = m_ground.m_defaultSoil;
    // Reset as a whole first, so that fields not assigned below return to their initial values and
    // keep nothing from an earlier level.
    soil = SoilProps();
    soil.m_wheelTraceTexture = CVAR(skidTexName).GetS();
    soil.m_friction = g_GlobalProperties.m_defaultLandscapeFriction;
    soil.m_resistance = g_GlobalProperties.m_defaultLandscapeResistance;
}

// Builds one record per tile texture, numbers the distinct splash names as soil kinds, hands the
// wheel-trace textures to the level and rebuilds the names that depend on these. If the file can't
// be used, it returns before changing anything, and the previous records stay.
void DynamicScene::ReadSoilProps(const CStr& path)
{
    const SoilFile file = OpenSoilFile(path);
    if (!file.document)
        return;
    // Has to precede the types, because each of them starts as a copy of the default record.
    RefreshDefaultSoil();

    tkx::Map<CStr, SoilProps> types;
    ForEachChildElement(file.document.get(), file.types.get(), "type", [&](XmlNode* element) {
        CStr name;
        if (!tkx::cmn::ReadXmlString(name, element, "name")) {
            tkx::LogLine(tkx::LOG_ERROR, "Error: tile type without a name");
            return;
        }
        SoilProps record = m_ground.m_defaultSoil;
        ReadSoilAttributes(record, element);
        // A type name that appears twice keeps the later record.
        types[name] = record;
    });

    ILevelGround* level = g_levelGround;
    int count = level ? level->GetTileCount() : 0;
    // With 300 textures only tiles 0 to 254 get records. For an index beyond them GetSoilProps
    // returns the default soil.
    if (count > kMaxTiles) {
        tkx::LogF(tkx::LOG_ERROR, "Error: %d tile textures, only the first %d get tile props", count, kMaxTiles);
        count = kMaxTiles;
    }
    // A negative count must be raised to 0 before the casts to size_t below, which would turn it
    // into a huge size.
    count = std::max(count, 0);
    m_ground.m_soilProps.assign(size_t(count), m_ground.m_defaultSoil);
    NameRow splashes(static_cast<size_t>(count));
    // Declared outside the loop on purpose of the value it carries: a tile whose texture is
    // negative keeps the name of the tile before it and so uses the same element.
    CStr name;
    for (int i = 0; i < count; ++i) {
        const int texture = level->GetTileTexture(i);
        CStr fileName;
        if (texture >= 0)
            name = level->GetTextureName(texture, fileName) ? TileName(fileName) : CStr();
        const ref_ptr<XmlNode> tile = FirstChildElement(file.document.get(), file.tiles.get(), name.c_str());
        // An empty name counts as absent, whatever element the lookup came back with.
        const bool present = !name.IsEmpty() && tile->IsType(tkx::cmn::XML_ELEMENT);
        // Used both for a tile without an element and for an element without a "type" attribute.
        CStr type = "GRASS_GENERAL";
        if (!present)
            tkx::LogLine(tkx::LOG_ERROR, CStr("Error: couldn't load tile props for tile '") + name + "'");
        else
            tkx::cmn::ReadXmlString(type, tile.get(), "type");
        SoilProps& record = m_ground.m_soilProps[size_t(i)];
        const auto found = types.find(type);
        // An unknown type leaves the record as the default soil assigned above; the tile's own
        // attributes are still applied to it.
        if (found == types.end()) {
            tkx::LogLine(tkx::LOG_ERROR,
                         CStr("Error: invalid tile type: '") + type + "' for texture '" + name + "'");
            tkx::Assert(false, "!\"Error reading tileprops, see log\"");
        } else {
            record = found->second;
        }
        // The last of three layers: default soil, type, tile. If the type says friction 0.8 and
        // resistance 0.2 and the tile says friction 0.5, the record ends with 0.5 and 0.2.
        if (present)
            ReadSoilAttributes(record, tile.get());
        // Must follow the copy from the type, which overwrites the whole record, index included.
        record.m_tileIndex = i;
        splashes[size_t(i)] = record.m_splash;
    }

    // unique drops only equal neighbours, so the list is sorted first. Splashes MUD, GRASS, MUD
    // become GRASS, MUD, and the three tiles get kinds 1, 0 and 1.
    std::sort(splashes.begin(), splashes.end());
    splashes.erase(std::unique(splashes.begin(), splashes.end()), splashes.end());
    m_ground.m_soilKinds = splashes;
    // The list was made from these same records, so each splash is found. With at most 255 tiles
    // the index fits into 16 bits.
    for (SoilProps& record : m_ground.m_soilProps)
        record.m_soilKind = int16_t(IndexOf(m_ground.m_soilKinds, record.m_splash));

    if (level) {
        NameRow roadTraces;
        for (int r = 0; r < level->GetRoadSetCount(); ++r)
            roadTraces.push_back(level->GetRoadSetWheelTrace(r));
        std::sort(roadTraces.begin(), roadTraces.end());
        roadTraces.erase(std::unique(roadTraces.begin(), roadTraces.end()), roadTraces.end());
        // Slots 0 to count-1 belong to the tiles and the distinct road textures follow. With 4
        // tiles and road textures A, B, A there are 6 slots, and the road sets point to 4, 5 and
        // 4.
        level->SetWheelTraceTextureCount(count + int(roadTraces.size()));
        for (int i = 0; i < count; ++i)
            level->SetWheelTraceTexture(i, m_ground.m_soilProps[size_t(i)].m_wheelTraceTexture);
        for (size_t t = 0; t < roadTraces.size(); ++t)
            level->SetWheelTraceTexture(count + int(t), roadTraces[t]);
        for (int r = 0; r < level->GetRoadSetCount(); ++r)
            level->SetRoadSetWheelTraceSlot(r, count + IndexOf(roadTraces, level->GetRoadSetWheelTrace(r)));
    }

    // One name per tile, not per soil kind, which is why GetSparkleEffectName looks it up by the
    // record's tile index.
    m_ground.m_sparkleNames.clear();
    for (const SoilProps& record : m_ground.m_soilProps)
        m_ground.m_sparkleNames.push_back(EffectName(record.m_splash, CStr(), "SPARKLE"));
    // These rows are laid out by soil kind, and the kinds have just been renumbered. Rebuilding in
    // the order of registration keeps the prefix numbers already handed out valid.
    m_ground.m_splashNames.clear();
    m_ground.m_roadSmokeNames.clear();
    for (const CStr& prefix : m_ground.m_splashPrefixes)
        BuildPrefixNames(prefix);
}

// Any tile outside the grid gets the default soil, so callers need no range check. Each column's
// length is tested separately, and a grid value without a record falls back too.
const SoilProps& DynamicScene::GetSoilProps(int tileX, int tileZ) const
{
    const auto& grid = m_ground.m_tileIndexGrid;
    if (tileX < 0 || tileZ < 0 || size_t(tileX) >= grid.size() || size_t(tileZ) >= grid[size_t(tileX)].size())
        return m_ground.m_defaultSoil;
    const uint16_t index = grid[size_t(tileX)][size_t(tileZ)];
    return index < m_ground.m_soilProps.size() ? m_ground.m_soilProps[index] : m_ground.m_defaultSoil;
}

// Appends one row for the prefix, with two entries per soil kind: the plain name at 2 * kind and
// the braking one right after it. Before any soil is loaded the row is empty, and the getter
// answers with the fallback until ReadSoilProps rebuilds it.
void DynamicScene::BuildPrefixNames(const CStr& prefix)
{
    NameRow row;
    for (const CStr& soil : m_ground.m_soilKinds) {
        row.push_back(EffectName(prefix, soil, "SPLASH"));
        row.push_back(EffectName(prefix, soil, "SPLASH_BRAKE"));
    }
    m_ground.m_splashNames.push_back(row);
    // Road smoke doesn't depend on the soil, so it sits in one flat list with two entries per
    // prefix.
    m_ground.m_roadSmokeNames.push_back(EffectName(prefix, CStr(), "ROADSMOKE"));
    m_ground.m_roadSmokeNames.push_back(EffectName(prefix, CStr(), "ROADSMOKE_BRAKE"));
}

// The row comes from the soil records present at the time of the call, so those must be loaded
// beforehand.
void DynamicScene::BuildExplosionNames(const CStr& kind)
{
    // Sized by tiles, which is always enough, as there can't be more kinds than tiles. With 5
    // tiles of 3 kinds, entries 0 to 2 are filled and the last two stay empty. Tiles of one kind
    // write the same name to the same entry.
    NameRow row(m_ground.m_soilProps.size());
    for (const SoilProps& record : m_ground.m_soilProps)
        if (record.m_soilKind >= 0 && size_t(record.m_soilKind) < row.size())
            row[size_t(record.m_soilKind)] = EffectName(kind, record.m_splash, "EXPLOSION");
    m_ground.m_explosionNames.push_back(row);
    m_ground.m_waterSplashNames.push_back(EffectName(kind, CStr(), "WATERSPLASH"));
    m_ground.m_roadExplosionNames.push_back(EffectName(kind, CStr(), "ROADEXPLOSION"));
    m_ground.m_staticsExplosionNames.push_back(EffectName(kind, CStr(), "STATICSEXPLOSION"));
    m_ground.m_unitExplosionNames.push_back(EffectName(kind, CStr(), "UNITEXPLOSION"));
    m_ground.m_vehicleExplosionNames.push_back(EffectName(kind, CStr(), "VEHICLEEXPLOSION"));
}

// A table with one row per vehicle hit kind and one column per explosion kind. A new entry in
// either list changes its shape, so both registrations rebuild it in full.
void DynamicScene::RebuildHitNames()
{
    m_ground.m_hitNames.clear();
    for (const CStr& target : m_ground.m_vehicleHitKinds) {
        NameRow row;
        for (const CStr& kind : m_ground.m_explosionKinds)
            row.push_back(EffectName(kind, target, "HIT"));
        m_ground.m_hitNames.push_back(row);
    }
}

// Returns the prefix's number, which the splash and road smoke getters expect. Registering the
// same prefix again gives the same number and adds no rows.
int DynamicScene::RegisterSplashPrefix(const CStr& prefix)
{
    const int index = IndexOf(m_ground.m_splashPrefixes, prefix);
    if (index >= 0)
        return index;
    m_ground.m_splashPrefixes.push_back(prefix);
    BuildPrefixNames(prefix);
    return int(m_ground.m_splashPrefixes.size()) - 1;
}

int DynamicScene::RegisterExplosionKind(const CStr& kind)
{
    const int index = IndexOf(m_ground.m_explosionKinds, kind);
    if (index >= 0)
        return index;
    // Added to the list before the names are built, because RebuildHitNames reads that list. The
    // rows BuildExplosionNames appends then stand at the same index as the kind.
    m_ground.m_explosionKinds.push_back(kind);
    BuildExplosionNames(kind);
    RebuildHitNames();
    return int(m_ground.m_explosionKinds.size()) - 1;
}

// These numbers are separate from those of RegisterExplosionKind; GetSurfaceEffectName takes one
// of each.
int DynamicScene::RegisterVehicleHitKind(const CStr& kind)
{
    const int index = IndexOf(m_ground.m_vehicleHitKinds, kind);
    if (index >= 0)
        return index;
    m_ground.m_vehicleHitKinds.push_back(kind);
    m_ground.m_vehicleHitNames.push_back(EffectName(kind, CStr(), "VEHICLEHIT"));
    RebuildHitNames();
    return int(m_ground.m_vehicleHitKinds.size()) - 1;
}

const CStr& DynamicScene::GetSplashEffectName(int prefix, int soilKind, bool braking) const
{
    if (prefix < 0 || size_t(prefix) >= m_ground.m_splashNames.size())
        return EFFECT_GROUND_SPLASH_FALLBACK;
    // Soil kind 3 is at entry 6, or 7 when braking. A kind of -1 becomes 65535 and lands far
    // outside the row, which gives the fallback.
    return At(m_ground.m_splashNames[size_t(prefix)], 2 * int(uint16_t(soilKind)) + (braking ? 1 : 0),
              EFFECT_GROUND_SPLASH_FALLBACK);
}

const CStr& DynamicScene::GetRoadSmokeEffectName(int prefix, bool braking) const
{
    if (prefix < 0)
        return EFFECT_ROAD_SMOKE_FALLBACK;
    // Follows the pairs BuildPrefixNames appends: prefix 2 uses entries 4 and 5.
    return At(m_ground.m_roadSmokeNames, 2 * prefix + (braking ? 1 : 0), EFFECT_ROAD_SMOKE_FALLBACK);
}

const CStr& DynamicScene::GetSparkleEffectName(const SoilProps& record) const
{
    return At(m_ground.m_sparkleNames, record.m_tileIndex, EFFECT_EXPLOSION_FALLBACK);
}

const CStr& DynamicScene::GetExplosionEffectName(int kind, int soilKind) const
{
    // The cast makes a negative kind a large row number, so the single comparison below covers
    // both ends of the range.
    const uint16_t row = uint16_t(kind);
    if (row >= m_ground.m_explosionNames.size())
        return EFFECT_EXPLOSION_FALLBACK;
    return AtKind(m_ground.m_explosionNames[row], soilKind, EFFECT_EXPLOSION_FALLBACK);
}

const CStr& DynamicScene::GetWaterSplashEffectName(int kind) const
{
    return AtKind(m_ground.m_waterSplashNames, kind, EFFECT_WATER_SPLASH_FALLBACK);
}

const CStr& DynamicScene::GetRoadExplosionEffectName(int kind) const
{
    return AtKind(m_ground.m_roadExplosionNames, kind, EFFECT_EXPLOSION_FALLBACK);
}

const CStr& DynamicScene::GetStaticsExplosionEffectName(int kind) const
{
    return AtKind(m_ground.m_staticsExplosionNames, kind, EFFECT_EXPLOSION_FALLBACK);
}

const CStr& DynamicScene::GetUnitExplosionEffectName(int kind) const
{
    return AtKind(m_ground.m_unitExplosionNames, kind, EFFECT_EXPLOSION_FALLBACK);
}

const CStr& DynamicScene::GetVehicleExplosionEffectName(int kind) const
{
    return AtKind(m_ground.m_vehicleExplosionNames, kind, EFFECT_EXPLOSION_FALLBACK);
}

// Expects a number from RegisterVehicleHitKind, unlike the getters above, which take an explosion
// kind.
const CStr& DynamicScene::GetVehicleHitEffectName(int vehicleHitKind) const
{
    return AtKind(m_ground.m_vehicleHitNames, vehicleHitKind, EFFECT_EXPLOSION_FALLBACK);
}

// The hit kind picks the row and the explosion kind the column, as RebuildHitNames lays them out.
// Swapped arguments would give another pair's name or the fallback.
const CStr& DynamicScene::GetSurfaceEffectName(int vehicleHitKind, int kind) const
{
    const uint16_t row = uint16_t(vehicleHitKind);
    if (row >= m_ground.m_hitNames.size())
        return EFFECT_EXPLOSION_FALLBACK;
    return AtKind(m_ground.m_hitNames[row], kind, EFFECT_EXPLOSION_FALLBACK);
}

}  // namespace ai

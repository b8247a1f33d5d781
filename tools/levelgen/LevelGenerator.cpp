#include "tools/levelgen/LevelGenerator.h"

#include "Core/stringtkx.h"
#include "Engine/CameraParams.h"
#include "Engine/PlayerPassMap.h"
#include "Engine/landscape/NormalMapFile.h"
#include "Engine/landscape/TerrainGrid.h"
#include "Engine/level/Level.h"
#include "tools/levelgen/ContainerFiles.h"
#include "tools/levelgen/LevelCameraPaths.h"
#include "tools/levelgen/DemoTerrain.h"
#include "tools/levelgen/FlatTerrain.h"
#include "tools/levelgen/LevelGrass.h"
#include "tools/levelgen/LevelNavigationGrid.h"
#include "tools/levelgen/LevelTextures.h"
#include "tools/levelgen/LevelWeather.h"
#include "tools/levelgen/LevelXmlFiles.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace levelgen {

namespace {

constexpr float kWaterAbsorption[3] = {0.3f, 0.12f, 0.08f};
// The border fog, in landscape cells of 128 units: it thickens from 48 units inside the map's edge
// to full at 8, beginning a hauler's length before the border walls (40 units in) on the edge of
// the navigation grid's blocked band, so that the ground a player may drive on lies clear of it
// and its edge shows where the walls stand.
constexpr float kBorderFogLength = 0.375f;
constexpr float kCameraAboveEdge = 40.0f;
// A negative pitch turns the view down (Engine/CameraParams.h).
constexpr float kCameraPitch = -0.35f;
// A main-menu level looks south from above the northern edge.
constexpr float kMenuCameraYaw = 3.14159265f;
// The demo level's southern border wall stands behind Dust Town's yard (z 17.75 to 42.25), which
// the default border at 40 would cut through.
constexpr float kDemoSouthernBorder = 8.0f;
// The demo tower stands in the start camera's view, to the right of the lake and short of it.
constexpr float kTowerRight = 30.0f, kTowerAhead = 64.0f;
// The pass map's wall: a short row of blocked 16-unit cells on dry ground in the east.
constexpr uint32_t kWallFirstX = 24, kWallLastX = 27, kWallY = 8;
// The flat level's wall (x 640 to 704, z 320 to 336) and soft zone (x 768 to 832, z 320 to 352),
// in 16-unit cells, and its static box.
constexpr uint32_t kFlatWallFirstX = 40, kFlatWallLastX = 43, kFlatWallY = 20;
constexpr uint32_t kSoftFirstX = 48, kSoftLastX = 51, kSoftFirstY = 20, kSoftLastY = 21;
constexpr float kFlatBoxX = 256.0f, kFlatBoxZ = 320.0f;

struct Folders {
    fs::path levelFile, level, textures, tiles;
};

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

std::vector<CVector> ComputeNormals(const DemoTerrain& terrain)
{
    const int n = terrain.size;
    std::vector<CVector> normals(size_t(n + 1) * size_t(n + 1), CVector(0.0f, 0.0f, 1.0f));
    ComputeTerrainNormals(TerrainGrid{terrain.heights.data(), n}, normals.data(), 0, 0, n, n);
    return normals;
}

std::vector<std::vector<CVector>> TraceShores(const DemoTerrain& terrain)
{
    const ShoreWater water{terrain.water.data(), 4 * terrain.levelSize, nullptr, 0};
    std::vector<std::vector<CVector>> lines;
    for (const ShorePolyline& line : TraceShoreLines(TerrainGrid{terrain.heights.data(), terrain.size}, water))
        lines.emplace_back(line.begin(), line.end());
    return lines;
}

PlayerPassMap MakePassMap(int levelSize)
{
    PlayerPassMap map;
    map.Create(uint32_t(8 * levelSize));
    const uint32_t first = kWallFirstX * uint32_t(levelSize) / 4, last = kWallLastX * uint32_t(levelSize) / 4;
    for (uint32_t x = first; x <= last; ++x)
        map.SetCell(x, kWallY * uint32_t(levelSize) / 4, 1);
    map.UpdateAllBorders();
    return map;
}

// The flat level's wall with its soft border, and a soft zone apart from it.
PlayerPassMap MakeFlatPassMap(int levelSize)
{
    PlayerPassMap map;
    map.Create(uint32_t(8 * levelSize));
    for (uint32_t x = kFlatWallFirstX; x <= kFlatWallLastX; ++x)
        map.SetCell(x, kFlatWallY, 1);
    map.UpdateAllBorders();
    for (uint32_t x = kSoftFirstX; x <= kSoftLastX; ++x)
        for (uint32_t y = kSoftFirstY; y <= kSoftLastY; ++y)
            map.SetCell(x, y, 2);
    return map;
}

std::vector<LandTypeEntry> LandTypeEntries()
{
    std::vector<LandTypeEntry> entries;
    for (const char* name : kLandTypeNames)
        entries.push_back({name, std::string(name) + ".dds"});
    return entries;
}

bool WriteTextures(const Folders& folders, const DemoTerrain& terrain, const std::vector<CVector>& normals,
                   const Level& level)
{
    bool written = true;
    auto write = [&](const fs::path& path, const std::vector<uint8_t>& bytes) {
        written = WriteBytes(path.string(), bytes.data(), bytes.size()) && written;
    };
    for (int type = 0; type < kLandTypeCount; ++type)
        write(folders.tiles / (std::string(kLandTypeNames[type]) + ".dds"), MakeTileDds(type));
    write(folders.tiles / "diff.dds", MakeTileDds(kLandTypeCount));
    write(folders.tiles / "atten.dds", MakeTileDds(kLandTypeCount + 1));
    for (int i = 0; i < kDiffuseGrid; ++i)
        for (int j = 0; j < kDiffuseGrid; ++j)
            write(folders.textures / ("diff" + std::to_string(i) + std::to_string(j) + ".dds"),
                  MakeDiffuseDds(terrain, kDiffuseGrid, i, j));
    // Night keeps the sunset sun, dimmed.
    const SunPhase phases[] = {{"sunrise", level.m_sunRiseAscention, 1.0f},
                               {"day", level.m_sunDayAscention, 1.0f},
                               {"sunset", level.m_sunSetAscention, 1.0f},
                               {"night", level.m_sunSetAscention, 0.3f}};
    for (const SunPhase& phase : phases)
        write(folders.textures / (std::string("atten") + phase.name + "00.dds"),
              MakeLightmapDds(terrain, normals, level.m_sunAzimuth, phase));
    return written;
}

void DescribeLevel(Level& level, CameraPose& camera, const LevelGenOptions& options, const DemoTerrain& terrain)
{
    level.SetNewLevelDefaults(camera, options.levelSize);
    level.m_path = ("data\\" + options.mapsFolder + "\\" + options.name).c_str();
    level.m_levelName = options.name.c_str();
    level.m_highMap = "heights.raw";
    level.m_detMap = "water.raw";
    level.m_roadMap = "roadMap.xml";
    level.m_diffTexsNum = kDiffuseGrid;
    level.m_lightTexsNum = 1;
    level.m_waterLevel = level.m_baseWaterLevel =
        options.kind == LevelKind::Flat ? 0.0f : float(kLakeSteps) * kHeightStep;
    level.m_waterSmallTex = "WaterSm.tga";
    level.m_waterBigTex = "Water.tga";
    level.m_waterAbsRed = kWaterAbsorption[0];
    level.m_waterAbsGreen = kWaterAbsorption[1];
    level.m_waterAbsBlue = kWaterAbsorption[2];
    level.m_borderFogLength = kBorderFogLength;
    level.m_passMap = "passmap.raw";
    level.m_passMapCellSize = kNavigationCellSize;
    if (options.name == "demo")
        level.m_minSafeY = kDemoSouthernBorder;
    // Above the middle of the southern edge, looking north over the lake (a menu level: of the
    // northern edge, looking south).
    const float middle = float(terrain.size) * 4.0f;
    const float edgeHeight = terrain.heights[size_t(terrain.size / 2)];
    const bool menu = options.kind == LevelKind::Menu;
    const float edgeZ = menu ? float(terrain.size) * 8.0f - 16.0f : 16.0f;
    camera.WorldOrigin = CVector(middle, edgeHeight + kCameraAboveEdge, edgeZ);
    camera.RotYaw = menu ? kMenuCameraYaw : 0.0f;
    camera.RotPitch = kCameraPitch;
    camera.RotRoll = 0.0f;
}

}  // namespace

bool GenerateLevel(const LevelGenOptions& options, std::string& error)
{
    if (!IsPlainName(options.name)) {
        error = "the level name must be a plain file name";
        return false;
    }
    error = CheckLevelSize(options.levelSize, kDiffuseGrid);
    if (!error.empty())
        return false;

    if (!IsPlainName(options.mapsFolder)) {
        error = "the maps folder must be a plain folder name";
        return false;
    }
    const fs::path data = fs::absolute(options.dataFolder);
    const fs::path maps = data / options.mapsFolder;
    const Folders folders{maps / (options.name + ".ssl"), maps / options.name, maps / options.name / "textures",
                          data / "tiles"};
    std::error_code created;
    fs::create_directories(folders.textures, created);
    fs::create_directories(folders.tiles, created);

    const bool flat = options.kind == LevelKind::Flat;
    const DemoTerrain terrain =
        flat ? MakeFlatTerrain(options.levelSize) : MakeDemoTerrain(options.levelSize, options.seed);
    const std::vector<CVector> normals = ComputeNormals(terrain);
    std::vector<std::string> names(std::begin(kLandTypeNames), std::end(kLandTypeNames));
    Level level;
    CameraPose camera;
    DescribeLevel(level, camera, options, terrain);

    const auto in = [&](const char* file) { return (folders.level / file).string(); };
    bool written = WriteBytes(in("heights.raw"), terrain.samples.data(), terrain.samples.size() * sizeof(uint16_t));
    written = WriteBytes(in("water.raw"), terrain.water.data(), terrain.water.size() * sizeof(int16_t)) && written;
    written = WriteNormalMapFile(in("NormalMap.bin").c_str(), normals.data(), normals.size()) && written;
    written = WriteTiles(in("level.tile"), terrain.landTypes, names) && written;
    written = WriteShoreLines(in("ShoreLine.bin"), TraceShores(terrain)) && written;
    const PlayerPassMap passMap = flat ? MakeFlatPassMap(options.levelSize) : MakePassMap(options.levelSize);
    written = passMap.Save(CStr(in("player_passmap.bin").c_str())) && written;
    const std::vector<uint8_t> navigation = MakeNavigationGrid(
        options.levelSize, {level.m_minSafeX, level.m_minSafeY, level.m_maxSafeX, level.m_maxSafeY}, !flat);
    written = WriteBytes(in("passmap.raw"), navigation.data(), navigation.size()) && written;
    written = WriteBeachSets(in("Beachsets.xml")) && written;
    // The tower stands ahead and to the right of the camera, whichever way it looks.
    const float facing = options.kind == LevelKind::Menu ? -1.0f : 1.0f;
    written = (flat ? WriteFlatWorld(in("world.xml"), kFlatBoxX, kFlatBoxZ)
                    : WriteDemoWorld(in("world.xml"), camera.WorldOrigin.x + facing * kTowerRight,
                                     camera.WorldOrigin.z + facing * kTowerAhead, options.name == "demo")) &&
              written;
    written = WriteLiveWorld(in("DynamicScene.xml"), options.name) && written;
    written = WriteExternalPaths(in("external_paths.xml"), options.name) && written;
    written = WriteLevelMessages(in("strings.xml"), options.name) && written;
    if (options.name != "demo")
        written = WriteEmptyLevelScripts(folders.level.string()) && written;
    written = WriteDemoGrass(in("grass.xml"), terrain, options.seed) && written;
    written = WriteWeatherDetail(in("WeatherDetail.xml")) && written;
    written = WriteRoadSets(in("Roads.xml")) && written;
    written = WriteRoadMap(in("roadMap.xml"), terrain) && written;
    written = WriteCameraPaths(in("camera_paths.xml"), options.levelSize, options.name) && written;
    written = WriteTileInfo((folders.tiles / "tileInfo.xml").string(), LandTypeEntries()) && written;
    written = WriteTextures(folders, terrain, normals, level) && written;
    written = level.Save(folders.levelFile.string().c_str(), camera) && written;
    if (!written)
        error = "cannot write the level's files under " + data.string();
    return written;
}

}  // namespace levelgen

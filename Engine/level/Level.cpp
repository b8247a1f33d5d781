/*
 * Holds the parts of the level descriptor that need no file: its script methods, its start state
 * and the values of a new level. SetServices has to come before anything that publishes the cube
 * map, since PublishCubeMap does nothing without the resources. SetNewLevelDefaults fills the same
 * fields that a level file would, and file names given there without a folder are meant to be
 * completed by MakePath.
 */
#include "Engine/level/Level.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/script/ScriptContext.h"
#include "Core/script/ScriptMethod.h"
#include "Engine/CameraParams.h"
#include "Engine/world/WorldServices.h"

namespace {

// The value goes back through the context. If object 0 is not a Level, nothing is pushed.
int GetLandSizeMethod(ScriptContext& context)
{
    if (auto* level = static_cast<Level*>(context.GetObject(0, "Level")))
        context.PushInt(level->m_levelSize);
    return 0;
}

int GetLevelNameMethod(ScriptContext& context)
{
    if (auto* level = static_cast<Level*>(context.GetObject(0, "Level")))
        context.PushString(level->m_levelName.c_str());
    return 0;
}

}  // namespace

// The entry of null pointers ends the table and has to stay last.
const ScriptMethod Level::s_scriptMethods[] = {
    {"GetLandSize", SCRIPT_METHOD_CONTEXT, {GetLandSizeMethod}, 0, "int", "", ""},
    {"GetLevelName", SCRIPT_METHOD_CONTEXT, {GetLevelNameMethod}, 0, "const char*", "", "returns current level name"},
    {nullptr, 0, {nullptr}, 0, nullptr, nullptr, nullptr},
};

tkx::Class Level::s_class = {"Level", sizeof(Level), tkx::CreateInstanceOf<Level>, &Object::StaticClass, -1,
                             Level::s_scriptMethods};

// The fog length starts from the configuration, as it does for a new level and for a level file
// without the key.
Level::Level() : m_borderFogLength(CVAR(g_borderFogLength).GetF()) {}

Level::~Level() = default;

Object* Level::Clone() const
{
    return new Level();
}

void Level::SetServices(IWorldHost* host, IWorldResources* resources)
{
    m_host = host;
    m_resources = resources;
}

// Normalizes a copy, so m_cubeMap keeps the text it was given and Save writes that text back
// unchanged.
void Level::PublishCubeMap()
{
    if (!m_resources)
        return;
    CStr path = m_cubeMap;
    path.NormalizeBackslashPath();
    m_resources->SetGlobalCubeMap(path);
}

CStr Level::MakePath(const CStr& fileName) const
{
    return m_path + "\\" + fileName;
}

// Sets the fields one by one on the existing object. Those not named here, such as the fog colour,
// the water textures and the backdrop faces, keep what they held before. The result is always
// true.
bool Level::SetNewLevelDefaults(CameraPose& camera, int levelSize)
{
    m_levelName = "Untitled";
    m_path = "data\\editor";
    m_highMap = "displace.bin";
    m_detMap = "water.raw";
    m_cameraMap = "cameramap.raw";
    m_maxHeight = 2500.0f;
    m_levelSize = levelSize;
    m_waterLevel = m_baseWaterLevel = 0.0f;
    m_reflectionTint = m_refractionTint = 0xFFFFFFFFu;
    m_skyDomeDivider = 8.0f;
    m_minSafeX = m_minSafeY = 40.0f;
    // The safe rectangle stays 40 units inside the world on all sides: a level of size 16 is 2048
    // units wide, so its maximum is 2008.
    m_maxSafeX = m_maxSafeY = float(levelSize) * 128.0f - 40.0f;
    m_serverDyn = "DynamicScene.xml";
    m_serverQuestStates = "QuestStates.xml";
    m_modelNames = "data\\if\\diz\\model_names.xml";
    m_objectNames = "object_names.xml";
    m_serverExternalPaths = "external_paths.xml";
    m_staticObstacles = "static_obstacles.xml";
    m_playerPassMap = "player_passmap.bin";
    m_servers = "data\\models\\servers.xml";
    m_staticServers = "data\\models\\commonservers.xml";
    m_roadMap = "LevelRoads.xml";
    m_roadSet = "Roads.xml";
    m_passMap = "passmap.raw";
    m_colorMap = "colormap.raw";
    m_wayPoints = "ways.xml";
    m_beachSets = "Beachsets.xml";
    m_shoreLine = "ShoreLine.bin";
    m_normalMap = "NormalMap.bin";
    m_cubeMap = kDefaultCubeMap;
    // Has to follow the assignment, because it reads m_cubeMap.
    PublishCubeMap();
    m_passMapCellSize = 16;
    m_triggersName = "triggers.xml";
    m_cinemaTriggersName = "cinemaTriggers.xml";
    m_dlgStrings = "strings.xml";
    m_localQuests = "localQuests.xml";
    m_localQuestInfo = "localQuestInfo.xml";
    m_localDialogs = "localDialogs.xml";
    m_diffTexsNum = kDefaultDiffuseGrid;
    m_lightTexsNum = kDefaultLightmapGrid;
    m_weatherDetail = "WeatherDetail.xml";
    m_tiles = "level.tile";
    // Any type but 0 means that no backdrop faces are read or saved, so none are set here.
    m_skyType = 1;
    m_envSky[kZPos] = "data\\env\\day4.front.tga";
    m_envSky[kZNeg] = "data\\env\\day4.back.tga";
    m_envSky[kYPos] = "data\\env\\day4.up.tga";
    m_envSky[kYNeg] = "";
    m_envSky[kXPos] = "data\\env\\day4.right.tga";
    m_envSky[kXNeg] = "data\\env\\day4.left.tga";
    m_envSkyScaleS = 0.8f;
    m_envSkyScaleT = 0.4f;
    m_envSkyScrollSpeed = 1.0f;
    m_envSkyRotateSpeed = 2.0f;
    m_sunAzimuthSpeed = 0.0f;
    m_sunAzimuth = 45.0f;
    m_sunDayAscention = 90.0f;
    m_sunRiseAscention = 53.0f;
    m_sunSetAscention = 127.0f;
    m_envSkyCloudsEnable = 1;
    m_borderFogLength = CVAR(g_borderFogLength).GetF();
    m_currentDayTime = 0;
    m_weatherType = "0";
    camera.RotYaw = 0.0f;
    // Radians, about 45 degrees.
    camera.RotPitch = -0.785f;
    camera.RotRoll = 0.0f;
    m_demoStartup = 0;
    m_demoFile = "demo.rec";
    m_infectionZoneDropoutTimeout = 120.0f;
    return true;
}

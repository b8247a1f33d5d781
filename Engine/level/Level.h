// The level descriptor: what a level file (data\maps\*.ssl) says about one level. The World owns
// one Level, reads the level file into it as the first step of a level load and builds every
// other file path of the level from it (MakePath); the landscape, the roads, the weather and the
// game logic read its fields directly. Scripts reach it as the global object "CurrentLevel".
//
// The file is a settings document (Core/xml/IniFile.h): section LEVEL holds the descriptor's
// keys, CAMERA the start camera (X, Y, Z and the angles A, B, G in radians, into the record the
// caller passes), DEMO the demo playback, and ILLUMINATION (written only) five colours and a
// factor. A missing key reads as empty text and takes the key's default (see LevelFile.cpp).
// Colours are packed A8R8G8B8; in the file they are "red green blue [alpha]".
#pragma once
#include "Core/Object.h"
#include "Core/stringtkx.h"

#include <cstdint>

struct CameraPose;
struct ScriptMethod;
class IWorldHost;
class IWorldResources;

class Level : public Object {
public:
    // Cube faces of the sky and the backdrop, in the order of the arrays.
    enum Face : int { kXPos, kXNeg, kYPos, kYNeg, kZPos, kZNeg, kFaceCount };
    static constexpr const char* kDefaultCubeMap = "data/models/textures/lobbycube.dds";
    // The rows of the texture grids of a level file that gives none.
    static constexpr int kDefaultDiffuseGrid = 2, kDefaultLightmapGrid = 1;

    // Empty texts, the start values of the fields that have one, the rest 0.
    Level();
    ~Level() override;
    // A new descriptor with the start values; no field is copied.
    Object* Clone() const override;
    tkx::Class* GetClass() const override { return &s_class; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    static const ScriptMethod s_scriptMethods[];

    // The loading screen and the published cube map go through these; either may be null.
    void SetServices(IWorldHost* host, IWorldResources* resources);

    // Reads the level file into the descriptor and the start camera; false (and one log line)
    // when the file cannot be opened or parsed. Unless silent, the loading screen shows the
    // stage "LoadingDots" at 0 once the level's name is known.
    bool Load(const CStr& path, CameraPose& camera, bool silent);
    // Writes every field and the start camera; false when the file cannot be written.
    bool Save(const CStr& path, const CameraPose& camera);
    // The descriptor of a new, empty level of the given size; the camera keeps its position.
    bool SetNewLevelDefaults(CameraPose& camera, int levelSize);
    // The level folder, a back slash, then the name.
    CStr MakePath(const CStr& fileName) const;

    CStr m_weatherDetail;
    CStr m_weatherType;
    int m_currentDayTime = 0;
    CStr m_path;
    CStr m_levelName;
    CStr m_highMap, m_detMap, m_cameraMap, m_colorMap;
    CStr m_roadSet, m_roadMap, m_wayPoints;
    CStr m_beachSets, m_shoreLine, m_normalMap;
    CStr m_cubeMap;
    int m_diffTexsNum = 0, m_lightTexsNum = 0;
    CStr m_serverDyn, m_serverQuestStates, m_serverExternalPaths, m_staticObstacles, m_playerPassMap;
    CStr m_modelNames, m_objectNames;
    CStr m_servers, m_staticServers;
    CStr m_passMap;
    int m_passMapCellSize = 1;
    CStr m_triggersName, m_cinemaTriggersName, m_dlgStrings, m_localQuests, m_localQuestInfo, m_localDialogs;
    // The world is m_levelSize x 128 units on a side.
    int m_levelSize = 0;
    // The playable rectangle: X keys along world x, Y keys along world z.
    float m_minSafeX = 0.0f, m_minSafeY = 0.0f, m_maxSafeX = 0.0f, m_maxSafeY = 0.0f;
    // 0: the sky has a second cube of backdrop faces.
    int m_skyType = 0;
    CStr m_envSky[kFaceCount];
    CStr m_envBackdrop[kFaceCount];
    float m_envSkyScaleS = 0.0f, m_envSkyScaleT = 0.0f;
    float m_envSkyScrollSpeed = 0.0f, m_envSkyRotateSpeed = 0.0f;
    int m_envSkyCloudsEnable = 0;
    // Degrees.
    float m_sunAzimuthSpeed = 0.0f, m_sunAzimuth = 0.0f;
    float m_sunDayAscention = 0.0f, m_sunRiseAscention = 0.0f, m_sunSetAscention = 0.0f;
    float m_borderFogLength = 0.0f;
    uint32_t m_fogColor = 0, m_skyColor = 0;
    float m_waterLevel = 0.0f, m_baseWaterLevel = 0.0f;
    float m_skyDomeDivider = 0.0f;
    uint32_t m_reflectionTint = 0, m_refractionTint = 0;
    float m_waterAbsRed = 0.0f, m_waterAbsGreen = 0.0f, m_waterAbsBlue = 0.0f;
    CStr m_waterSmallTex, m_waterBigTex;
    int m_demoStartup = 0;
    CStr m_demoFile;
    CStr m_tiles;
    float m_maxHeight = 0.0f;
    uint32_t m_modelAmbient = 0, m_modelDiffuse = 0, m_lsColor = 0, m_lsDiffuse = 0;
    float m_lsTFactor = 0.0f;
    // Seconds.
    float m_infectionZoneDropoutTimeout = 120.0f;

private:
    // Hands the cube map to the model code, lower-cased with back slashes.
    void PublishCubeMap();

    IWorldHost* m_host = nullptr;
    IWorldResources* m_resources = nullptr;
};

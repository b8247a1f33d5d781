// The World holds the one loaded level: its descriptor (Level, the script global
// "CurrentLevel"), the terrain (Landscape), the scene graph of the level's nodes, the invisible
// walls of the playable area and the direction of the sun, and reaches the game logic, the
// scene servers, the prefabs, the weather and the roads through WorldServices. One World lives
// for the whole run (WorldHolder) and is reused for every level: Load fills it in a fixed,
// logged order ("----------------------- <step> loaded in: <ms>"), Unload empties it again.
//
// Per frame (main thread): Update runs the weather, the timed nodes, the game logic, the scene
// graph's purge, the object container's queued ids and the collision cells; while the render
// side waits, PrepareDataForRender refreshes the render copies; Draw draws the landscape frame.
// Renderers read the lighting colours of the current weather as 0xFFRRGGBB (white, and the day,
// while there is no weather). The weather and the roads are the World's own WeatherManager and
// RoadManager unless the services name others.
#pragma once
#include "Core/cvar/CVar.h"
#include "Core/math/CVector.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/wheelTraces/WheelTraces.h"
#include "Engine/world/WorldServices.h"

#include <ode/common.h>

#include <cstdint>
#include <memory>

class Level;
class RoadManager;
class WeatherManager;
class WorldHolder;
struct CameraParams;

namespace tkx {
class ProfilerSection;
}

class World final {
public:
    // Slots 0, 1, 3 and 4 hold the walls at min x, max x, min z and max z; 2 and 5 stay empty.
    static constexpr int kBorderSlots = 6;
    static constexpr int kMaxLevelSize = 64;
    static constexpr int kLoadingShare = 15;

    // The Level is made by class name and published as "CurrentLevel"; the World's console
    // variables are registered.
    explicit World(const WorldServices& services);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Loads the level file at path and everything it names; false when the level file cannot
    // be read, its LEVELSIZE is not a power of two from 1 to 64, the height field cannot be
    // opened or the scene servers do not load. Unload empties the World after any result.
    bool Load(const CStr& path, CameraParams& camera, bool silent);
    // The world file's node tree into the scene graph, the player pass map's cells and the
    // static obstacles; false when the world file cannot be read.
    bool LoadWorld(const CStr& path, bool silent);
    // The level's static obstacle boxes (STATICOBSTACLES), when the file exists.
    void LoadStaticObstacles();
    // A flat level without files.
    bool CreateNewLevel(CameraParams& camera, int levelSize, float height);
    // The node tree as a world file, with "LastId".
    bool SaveWorld(const CStr& path);
    void Unload();

    void Update();
    void PrepareDataForRender();
    void Draw();

    // The sun's elevation by the time of day (the sunset's at night) and its azimuth, from the
    // level's angles.
    void UpdateSunDirection();
    const CVector& GetSunDirection() const { return m_sunDirection; }
    float GetSunElevationRadians() const;

    uint32_t GetFogColor() const { return Color(IWorldWeather::kFog); }
    uint32_t GetAmbientColor() const { return Color(IWorldWeather::kAmbient); }
    uint32_t GetDiffuseColor() const { return Color(IWorldWeather::kDiffuse); }
    uint32_t GetSunColor() const { return Color(IWorldWeather::kSun); }
    uint32_t GetPlantColor() const { return Color(IWorldWeather::kPlant); }
    uint32_t GetPlantDiffuseColor() const { return Color(IWorldWeather::kPlantDiffuse); }
    uint32_t GetSpecularColor() const { return Color(IWorldWeather::kSpecular); }
    uint32_t GetModelAmbientColor() const { return Color(IWorldWeather::kModelAmbient); }
    uint32_t GetModelDiffuseColor() const { return Color(IWorldWeather::kModelDiffuse); }
    int GetTimeOfDay() const;
    // 0.25 at sunrise, 1 by day, 0.75 at sunset, 0 at night.
    float GetTimeOfDayLightFactor() const;
    CVector GetWind() const;
    // Whether the current weather casts shadows at this time of day.
    bool GetShadowVisibility() const;
    // The weather's shadow transparency; kDefaultShadowTransparency without a weather.
    static constexpr float kDefaultShadowTransparency = 0.5f;
    float GetShadowTransparency() const;
    void UpdateSky();
    void DrawSky(bool reflection);
    // The current weather's effects around the camera, once a drawn frame.
    void PlaceWeatherEffects();
    // The weather's stretch of the terrain's fog band; 1 without weather.
    float GetFogDistanceFactor() const;
    // The current weather record's big and small wave heights; 0 without weather.
    void GetWaterWaveHeights(float& big, float& small) const;
    // The current weather record's water fields and sun colour; the defaults without weather.
    WaterWeather GetWaterWeather() const;

    // The game's space of the static world; null without one.
    dSpaceID GetPhysicsSpace() const;
    dGeomID GetBorderGeom(int slot) const { return m_borderGeoms[slot]; }
    // The road network: the World's own RoadManager unless the services name another one.
    IWorldRoads* GetRoads() const { return m_services.roads; }
    // The game logic; null without one.
    IWorldGame* GetGame() const { return m_services.game; }
    // The World's own weather manager; null when the services gave another weather.
    WeatherManager* GetWeatherManager() const { return m_ownWeather.get(); }

    Level& GetLevel() { return *m_level; }
    const Level& GetLevel() const { return *m_level; }
    Landscape& GetLandscape() { return m_landscape; }
    SceneGraph& GetSceneGraph() { return m_sceneGraph; }
    WheelTraces& GetWheelTraces() { return m_wheelTraces; }
    int GetLastId() const { return m_lastId; }
    // The loading-bar value Load reports at its end; the game continues from there.
    int GetLoadingShare() const { return m_loadingShare; }
    WorldHolder* GetHolder() const { return m_holder; }
    void SetHolder(WorldHolder* holder) { m_holder = holder; }

private:
    uint32_t Color(int type) const;
    void DrawLoadingScreen(int progress, const CStr& text, bool silent);
    CStr UiString(const char* id);
    // False, with a log line naming the file, for a size the landscape and the scene can't hold
    // or texture grids larger than the level.
    bool CheckLevelSize(const CStr& path);
    void LoadPrefabs();
    void LoadStaticObstacleNodes();
    void LoadPassCells();
    void LinkTopLevelNodes(int lastIdAttribute);
    void CreateBorderWalls();
    void DestroyBorderWalls();

    tkx::CVar m_lsIC, m_lsOC, m_skyIC, m_skyOC, m_sunColorR, m_sunColorG, m_sunColorB, m_lsFogStart;
    dGeomID m_borderGeoms[kBorderSlots] = {};
    Landscape m_landscape;
    SceneGraph m_sceneGraph;
    WheelTraces m_wheelTraces{*this};
    WorldServices m_services;
    std::unique_ptr<WeatherManager> m_ownWeather;
    std::unique_ptr<RoadManager> m_ownRoads;
    int m_lastId = 0;
    WorldHolder* m_holder = nullptr;
    Level* m_level = nullptr;
    CVector m_sunDirection{0.0f, 1.0f, 0.0f};
    float m_sunAzimuth = 45.0f;
    float m_sunElevation = 0.0f;
    tkx::ProfilerSection* m_otherUpdateSection = nullptr;
    int m_loadingShare = kLoadingShare;
};

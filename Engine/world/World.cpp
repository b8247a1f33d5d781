/*
 * Ties together the landscape, scene graph, wheel traces, level and the optional services for
 * weather, roads, game, host and resources. A frame runs through Update, then
 * PrepareDataForRender, then Draw. Calls to services go through m_services, and the query methods
 * return a neutral default when the service is absent.
 */
#include "Engine/world/World.h"

#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/console/IConsole.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/EngineConsole.h"
#include "Engine/level/Level.h"
#include "Engine/Weather/WeatherManager.h"
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/tkxapp.h"
#include "Engine/world/WorldClasses.h"
#include "Physics/Geom.h"

#include <cmath>

namespace {

constexpr const char* kCurrentLevel = "CurrentLevel";
constexpr float kDegrees = 0.017453292f;
constexpr float kSunDistance = 20000.0f;

}  // namespace

World::World(const WorldServices& services) : m_services(services)
{
    // One table serves both to initialise the variables and, further down, to register them with
    // the console; it holds references to the members themselves.
    const struct {
        tkx::CVar& variable;
        const char* name;
        const char* value;
    } variables[] = {
        {m_lsIC, "lsIC", "50"},          {m_lsOC, "lsOC", "50"},
        {m_skyIC, "skyIC", "50"},        {m_skyOC, "skyOC", "50"},
        {m_sunColorR, "sunColorR", "100"}, {m_sunColorG, "sunColorG", "40"},
        {m_sunColorB, "sunColorB", "10"},  {m_lsFogStart, "lsFogStart", "70"},
    };
    for (const auto& variable : variables)
        variable.variable.Init(variable.name, variable.value, tkx::CVAR_INT, tkx::CVAR_NORMAL);
    m_landscape.SetWorld(this);
    m_sceneGraph.SetWorld(this);
    // Weather and roads that the caller leaves out are made here and put into m_services, so later
    // code need not know who owns them. m_ownWeather and m_ownRoads are set only in that case.
    if (!m_services.weather) {
        m_ownWeather = std::make_unique<WeatherManager>(*this);
        m_services.weather = m_ownWeather.get();
    }
    if (!m_services.roads) {
        m_ownRoads = std::make_unique<RoadManager>(*this);
        m_services.roads = m_ownRoads.get();
    }

    // The classes are registered before the kernel is asked to make a level by its class name.
    RegisterWorldClasses();
    m_level = static_cast<Level*>(tkx::g_Kernel->New(Level::StaticClass()->m_name));
    // This reference is given back by the Release in the destructor.
    m_level->AddRef();
    m_level->SetServices(services.host, services.resources);
    // The name is freed first so that it refers to this world's level even if another one held it.
    tkx::g_Kernel->UnregisterGlobalObject(kCurrentLevel);
    tkx::g_Kernel->RegisterGlobalObject(m_level, kCurrentLevel);

    if (tkx::IConsole* console = tkx::EngineConsole())
        for (const auto& variable : variables)
            console->RegisterVariable(&variable.variable, nullptr);
    if (tkx::APP0) {
        tkx::Profiler& profiler = tkx::APP0->GetProfiler();
        m_otherUpdateSection = profiler.GetSection(profiler.AddSection("AI other update", 30));
    }
}

World::~World()
{
    // The variables are members of this object, so the console must drop them before they are
    // destroyed.
    if (tkx::IConsole* console = tkx::EngineConsole())
        for (tkx::CVar* variable :
             {&m_lsIC, &m_lsOC, &m_skyIC, &m_skyOC, &m_sunColorR, &m_sunColorG, &m_sunColorB, &m_lsFogStart})
            console->UnregisterVariable(variable);
    // If another level has taken the name since, its registration is left alone.
    if (tkx::g_Kernel->FindGlobalObject(kCurrentLevel) == m_level)
        tkx::g_Kernel->UnregisterGlobalObject(kCurrentLevel);
    m_level->Release();
    m_level = nullptr;
    if (m_services.resources)
        m_services.resources->ReleasePrefabs();
    // The own road network goes before the landscape, whose collision teardown asks for the
    // roads: it takes its geoms out of the cells itself.
    if (m_ownRoads) {
        m_ownRoads->Clear();
        // The landscape is a member and is destroyed after this body, so it must not find the
        // cleared network through m_services.
        m_services.roads = nullptr;
    }
}

// Advances the world by one step: weather, scene nodes, game, purge, queued ids. The collision
// cells come last, after nodes and game have had their turn.
void World::Update()
{
    IWorldWeather* weather = m_services.weather;
    IWorldGame* game = m_services.game;
    // With this switch on, the weather still runs and the scene graph is still purged, but nodes,
    // game and collision cells stand still.
    if (CVAR(dbg_doNotUpdateAI).GetB()) {
        if (weather)
            weather->Update();
        m_sceneGraph.Purge();
        return;
    }
    if (weather)
        weather->Update();
    m_sceneGraph.TickMainNodes();
    if (game)
        game->Update(0.0f, true);
    m_sceneGraph.Purge();
    {
        const tkx::ProfilerScope otherUpdate(m_otherUpdateSection);
        if (game)
            game->ProcessQueuedIds();
    }
    m_landscape.UpdateCollisionCells();
}

// Belongs between Update and Draw, once a frame: the wheel points queued during the update become
// vertices here, and a strip whose points go unprocessed for more than one frame is ended by
// ProcessPoint.
void World::PrepareDataForRender()
{
    if (m_services.host)
        m_services.host->SyncServersForRender();
    if (m_services.game)
        m_services.game->PrepareDataForRender();
    m_sceneGraph.Update(false);
    m_landscape.PrepareDataForRender();
    m_wheelTraces.ProcessPendingPoints();
}

void World::Draw()
{
    m_sceneGraph.TickRenderNodes();
    m_landscape.UpdateVisibleCells(true);
    m_landscape.Render();
    if (m_services.game)
        m_services.game->RenderDebugInfo();
}

// Empties the world but keeps the object usable: the level object and the world's own weather and
// road managers survive. The wheel texture table is emptied too and has to be set up again.
void World::Unload()
{
    m_landscape.Unload();
    m_wheelTraces.Clear();
    if (m_services.resources)
        m_services.resources->ReleasePrefabs();
    if (m_services.weather)
        m_services.weather->Unload();
    DestroyBorderWalls();
    if (m_services.roads)
        m_services.roads->Clear();
    m_sceneGraph.Clear();
}

void World::DestroyBorderWalls()
{
    // Taken by reference so that each handle is nulled once destroyed, which makes a second call
    // harmless.
    for (dGeomID& geom : m_borderGeoms) {
        if (geom)
            phys::GeomDestroy(geom);
        geom = nullptr;
    }
}

int World::GetTimeOfDay() const
{
    return m_services.weather ? m_services.weather->GetTimeOfDay() : IWorldWeather::kDay;
}

// Stores the sun's angles and unit direction for the current time of day, from the level's values
// in degrees. GetSunElevationRadians returns what the last call here stored, so a change of time
// shows only after another call.
void World::UpdateSunDirection()
{
    const Level& level = *m_level;
    switch (GetTimeOfDay()) {
    case IWorldWeather::kSunrise:
        m_sunElevation = level.m_sunRiseAscention;
        break;
    case IWorldWeather::kDay:
        m_sunElevation = level.m_sunDayAscention;
        break;
    // Night shares the sunset angle.
    case IWorldWeather::kSunset:
    case IWorldWeather::kNight:
        m_sunElevation = level.m_sunSetAscention;
        break;
    default:
        m_sunElevation = 0.0f;
        break;
    }
    m_sunAzimuth = level.m_sunAzimuth;
    const float elevation = m_sunElevation * kDegrees, azimuth = m_sunAzimuth * kDegrees;
    // Spherical to Cartesian with y up: elevation 30 and azimuth 0 give the direction (0.866, 0.5,
    // 0), elevation 90 gives (0, 1, 0). The distance cancels in the division by length.
    const float x = std::cos(elevation) * std::cos(azimuth) * kSunDistance;
    const float z = std::cos(elevation) * std::sin(azimuth) * kSunDistance;
    const float y = std::sin(elevation) * kSunDistance;
    const float length = std::sqrt(x * x + y * y + z * z + 1.1920929e-7f);
    m_sunDirection = CVector(x / length, y / length, z / length);
}

float World::GetSunElevationRadians() const
{
    return m_sunElevation * kDegrees;
}

uint32_t World::Color(int type) const
{
    return m_services.weather ? m_services.weather->GetColor(type) : tkx::kWhite;
}

// Night and unknown times give 0. Without weather the time is day, so the factor is 1.
float World::GetTimeOfDayLightFactor() const
{
    switch (GetTimeOfDay()) {
    case IWorldWeather::kSunrise:
        return 0.25f;
    case IWorldWeather::kDay:
        return 1.0f;
    case IWorldWeather::kSunset:
        return 0.75f;
    default:
        return 0.0f;
    }
}

CVector World::GetWind() const
{
    return m_services.weather ? m_services.weather->GetWind() : CVector(0.0f, 0.0f, 0.0f);
}

// No weather means no shadows.
bool World::GetShadowVisibility() const
{
    return m_services.weather && m_services.weather->GetShadowVisibility();
}

float World::GetShadowTransparency() const
{
    return m_services.weather ? m_services.weather->GetShadowTransparency() : kDefaultShadowTransparency;
}

void World::UpdateSky()
{
    if (m_services.weather)
        m_services.weather->UpdateSkyDome();
}

void World::DrawSky(bool reflection)
{
    if (m_services.weather)
        m_services.weather->RenderSky(reflection);
}

void World::PlaceWeatherEffects()
{
    if (m_services.weather)
        m_services.weather->PlaceEffects();
}

// A factor of 1 leaves the landscape's fog range as it is.
float World::GetFogDistanceFactor() const
{
    return m_services.weather ? m_services.weather->GetDistanceFactor() : 1.0f;
}

void World::GetWaterWaveHeights(float& big, float& small) const
{
    // Set first so that the caller gets defined heights without weather.
    big = small = 0.0f;
    if (m_services.weather)
        m_services.weather->GetWaterWaveHeights(big, small);
}

WaterWeather World::GetWaterWeather() const
{
    return m_services.weather ? m_services.weather->GetWaterWeather() : WaterWeather{};
}

// Null while there is no game service, so callers must be ready for that.
dSpaceID World::GetPhysicsSpace() const
{
    return m_services.game ? m_services.game->GetPhysicsSpace() : nullptr;
}

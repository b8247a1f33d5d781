/*
 * Connects a loaded World to the game logic through plain function pointers and one ground object.
 * The functions at the top can't carry an object, so they find the level through g_loadedWorld,
 * which OnLevelLoaded sets and OnLevelUnloading clears; with none set they return null or 0, or do
 * nothing.
 */
#include "Game/World/GameWorldServices.h"

#include "Core/math/Quaternion.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/world/World.h"
#include "GameLogic/LiveWorldServices.h"
#include "GameLogic/Objects/PhysicBodies/Effects.h"

namespace {

// The level the live-world entries answer from; null while none is loaded.
World* g_loadedWorld = nullptr;

dGeomID LoadedTerrainGeom()
{
    const GeomObject* terrain = g_loadedWorld ? g_loadedWorld->GetLandscape().GetGeomObject() : nullptr;
    return terrain ? terrain->GetGeom() : nullptr;
}

float LoadedTerrainHeight(float x, float z)
{
    return g_loadedWorld ? g_loadedWorld->GetLandscape().GetHeight(x, z) : 0.0f;
}

float LoadedWaterLevel(int column, int row)
{
    return g_loadedWorld ? g_loadedWorld->GetLandscape().GetHeightSample(column, row) : 0.0f;
}

void CreateLoadedWorldEffect(const CStr& name, const CVector& position)
{
    if (g_loadedWorld && !name.IsEmpty())
        ai::CreateOrientedEffect(name, position, Quaternion(0.0f, 0.0f, 0.0f, 1.0f), true, 1.0f);
}

}  // namespace

GameWorldServices::GameWorldServices(tkx::tkxApplication& application) : m_host(application) {}

GameWorldServices::~GameWorldServices()
{
    OnLevelUnloading();
}

WorldServices GameWorldServices::Get()
{
    // The pointers lead into this object, so it has to outlive the World that uses them.
    WorldServices services;
    services.host = &m_host;
    services.game = &m_game;
    services.resources = &m_resources;
    return services;
}

void GameWorldServices::OnLevelLoaded(World& world)
{
    m_ground = std::make_unique<WorldLevelGround>(world);
    ai::SetLevelGround(m_ground.get());
    g_loadedWorld = &world;
    ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    services.terrainGeom = &LoadedTerrainGeom;
    services.terrainHeight = &LoadedTerrainHeight;
    services.waterLevel = &LoadedWaterLevel;
    services.createOrientedEffect = &CreateLoadedWorldEffect;
}

void GameWorldServices::OnLevelUnloading()
{
    ai::LiveWorldServices& services = ai::GetLiveWorldServices();
    // An entry is cleared only while it still holds the function installed here, so one that
    // somebody else has put in since then stays.
    if (services.terrainGeom == &LoadedTerrainGeom)
        services.terrainGeom = nullptr;
    if (services.terrainHeight == &LoadedTerrainHeight)
        services.terrainHeight = nullptr;
    if (services.waterLevel == &LoadedWaterLevel)
        services.waterLevel = nullptr;
    if (services.createOrientedEffect == &CreateLoadedWorldEffect)
        services.createOrientedEffect = nullptr;
    g_loadedWorld = nullptr;
    // The game logic lets go of the ground before it is destroyed. After a first unload m_ground
    // is null, so the destructor's call leaves the level ground alone.
    if (m_ground)
        ai::SetLevelGround(nullptr);
    m_ground.reset();
}

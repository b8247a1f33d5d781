/*
 * Owns the World and answers the scene code's questions by passing them on to it, with a plain
 * value such as null, 0 or the default sun while there is none. The per-frame calls do nothing
 * until CreateWorld has run. The device found at construction is kept for the holder's lifetime,
 * and its resets are handed on to the landscape.
 */
#include "Engine/world/WorldHolder.h"

#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

WorldHolder::WorldHolder(const WorldServices& services) : m_services(services)
{
    m_device = tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
    if (m_device)
        m_device->RegisterResetCallback(this);
}

WorldHolder::~WorldHolder()
{
    // The listener goes first, so no reset is passed to a World that is being destroyed.
    if (m_device)
        m_device->UnregisterResetCallback(this);
    DestroyWorld();
}

void WorldHolder::DestroyWorld()
{
    // The nodes die while their scene graph is still the current one; the World's own members
    // then go with no current world to report to.
    if (m_world)
        m_world->GetSceneGraph().Clear();
    SetSceneWorld(nullptr);
    delete m_world;
    m_world = nullptr;
}

int WorldHolder::CreateWorld()
{
    // A repeated call replaces the World: the old one is gone before the new one is built, and the
    // new one becomes the scene's current world only once it is complete and knows its holder.
    DestroyWorld();
    m_world = new World(m_services);
    m_world->SetHolder(this);
    SetSceneWorld(this);
    return 1;
}

int WorldHolder::Update(float)
{
    if (m_world)
        m_world->Update();
    return 1;
}

void WorldHolder::PrepareDataForRender()
{
    if (m_world)
        m_world->PrepareDataForRender();
}

void WorldHolder::PurgeSceneGraph()
{
    if (!m_world)
        return;
    m_world->GetSceneGraph().DeleteTimedNodes();
    m_world->GetSceneGraph().DeleteRemoveIfFreeNodes();
}

SceneGraph* WorldHolder::GetSceneGraph()
{
    return m_world ? &m_world->GetSceneGraph() : nullptr;
}

ISceneLandscape* WorldHolder::GetLandscape()
{
    return m_world ? &m_world->GetLandscape() : nullptr;
}

int WorldHolder::GetLevelSize()
{
    return m_world ? m_world->GetLevel().m_levelSize : 0;
}

float WorldHolder::GetBorderFogLength()
{
    return m_world ? m_world->GetLevel().m_borderFogLength : 0.0f;
}

bool WorldHolder::GetShadowVisibility()
{
    return m_world && m_world->GetShadowVisibility();
}

float WorldHolder::GetShadowIntensity()
{
    // The light factor serves as the intensity: 1 by day, 0.75 at sunset, 0.25 at sunrise and 0 at
    // night.
    return m_world ? m_world->GetTimeOfDayLightFactor() : 1.0f;
}

float WorldHolder::GetShadowTransparency()
{
    return m_world ? m_world->GetShadowTransparency() : World::kDefaultShadowTransparency;
}

ISceneShadowReceivers* WorldHolder::GetShadowReceivers()
{
    return m_world ? &m_world->GetLandscape() : nullptr;
}

SceneSun WorldHolder::GetSun()
{
    if (!m_world)
        return {};
    return {m_world->GetSunDirection(), m_world->GetDiffuseColor(), m_world->GetAmbientColor(),
            m_world->GetModelDiffuseColor(), m_world->GetModelAmbientColor()};
}

void WorldHolder::OnResetDevice()
{
    if (m_world)
        m_world->GetLandscape().OnDeviceReset();
}

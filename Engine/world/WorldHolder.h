// The WorldHolder owns the one World of the run. The game creates the holder when it starts,
// CreateWorld makes the World, and the holder installs it as the scene's current world
// (Engine/scene/SceneWorld.h) until it is destroyed. Per frame the game calls Update and, while
// the render side waits, PrepareDataForRender; at a level change and at shutdown
// PurgeSceneGraph deletes the nodes still waiting in the scene graph. The holder listens to
// device resets for the landscape.
#pragma once
#include "Engine/scene/SceneWorld.h"
#include "Engine/world/WorldServices.h"
#include "dxrender9/DeviceTypes.h"

class World;

namespace tkx {
class IDevice;
}

class WorldHolder final : public ISceneWorld, private tkx::IDeviceResetCallback {
public:
    // Registers the device listener when the application has a device.
    explicit WorldHolder(const WorldServices& services);
    // Removes the listener and the current world, then destroys the World.
    ~WorldHolder() override;
    WorldHolder(const WorldHolder&) = delete;
    WorldHolder& operator=(const WorldHolder&) = delete;

    // A new World with the holder's services, installed as the current world; 1.
    int CreateWorld();
    World* GetWorld() const { return m_world; }
    // World::Update; the frame time is not read; 1.
    int Update(float frameSeconds);
    void PrepareDataForRender();
    // Deletes the scene graph's nodes whose time is up and the free nodes of its remove set.
    void PurgeSceneGraph();

    SceneGraph* GetSceneGraph() override;
    // The World's landscape; none without a world.
    ISceneLandscape* GetLandscape() override;
    // The current level's; 0 without a world.
    int GetLevelSize() override;
    float GetBorderFogLength() override;
    // The World's weather's answer; false without a world.
    bool GetShadowVisibility() override;
    // The day's without a world.
    float GetShadowIntensity() override;
    // The World's weather's answer; 0.5 without a world.
    float GetShadowTransparency() override;
    // The World's landscape; none without a world.
    ISceneShadowReceivers* GetShadowReceivers() override;
    // The World's sun direction and colours; the default sun without a world.
    SceneSun GetSun() override;

private:
    int OnReserved() override { return 0; }
    void OnLostDevice() override {}
    void OnResetDevice() override;
    void DestroyWorld();

    WorldServices m_services;
    tkx::IDevice* m_device = nullptr;
    World* m_world = nullptr;
};

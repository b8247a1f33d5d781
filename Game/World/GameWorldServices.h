// The services the game's World runs with (Engine/world/WorldServices.h): the application's side
// of a level load, the game logic (WorldGame), the prefabs, cube map and pass map
// (WorldResources); the weather and the roads are the World's own. While a level is loaded the
// game logic's ground reader sees it (WorldLevelGround) and the live world's terrain-geom and
// effect entries answer from it (LiveWorldServices). The application makes one with its world
// holder, calls OnLevelLoaded after the World's load and OnLevelUnloading before its unload.
#pragma once
#include "Engine/world/ApplicationWorldHost.h"
#include "Game/World/WorldGame.h"
#include "Game/World/WorldLevelGround.h"
#include "Game/World/WorldResources.h"

#include <memory>

class GameWorldServices {
public:
    explicit GameWorldServices(tkx::tkxApplication& application);
    // Removes what OnLevelLoaded installed.
    ~GameWorldServices();
    GameWorldServices(const GameWorldServices&) = delete;
    GameWorldServices& operator=(const GameWorldServices&) = delete;

    WorldServices Get();
    void OnLevelLoaded(World& world);
    void OnLevelUnloading();

    const WorldResources& GetResources() const { return m_resources; }

private:
    ApplicationWorldHost m_host;
    WorldGame m_game;
    WorldResources m_resources;
    std::unique_ptr<WorldLevelGround> m_ground;
};

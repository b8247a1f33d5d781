// The scene's view of the current world. The world holder installs its world here; every scene
// node and scene-graph call that needs "the current scene graph", the landscape, the level's
// size, the sun or the weather asks through GetSceneWorld, GetSceneGraph and GetSceneLandscape,
// which answer null while no world exists.
#pragma once
#include "Core/math/CVector.h"

#include <cstdint>

class ISceneLandscape;
class ISceneShadowReceivers;
class SceneGraph;

// The sun of the current weather: the unit vector from the scene toward it and its light, as
// packed 0xAARRGGBB colours, for the world and for models.
struct SceneSun {
    CVector direction{0.0f, 1.0f, 0.0f};
    uint32_t diffuse = 0xFFFFFFFFu;
    uint32_t ambient = 0xFFFFFFFFu;
    uint32_t modelDiffuse = 0xFFFFFFFFu;
    uint32_t modelAmbient = 0xFFFFFFFFu;
};

class ISceneWorld {
public:
    // The scene graph of the world; null while the world has none.
    virtual SceneGraph* GetSceneGraph() = 0;
    // The world's landscape; null while none is loaded.
    virtual ISceneLandscape* GetLandscape() = 0;
    // The current level's side in cells of 128 units (LEVELSIZE); 0 while no level is loaded.
    virtual int GetLevelSize() = 0;
    // The width of the level's fogged border in cells (BORDER_FOG_LENGTH).
    virtual float GetBorderFogLength() = 0;
    // Whether the current weather casts shadows; false while the world has no weather.
    virtual bool GetShadowVisibility() = 0;
    virtual SceneSun GetSun() = 0;
    // How strongly shadows darken at the time of day: 0.25 at sunrise, 1 by day, 0.75 at sunset,
    // 0 at night.
    virtual float GetShadowIntensity() = 0;
    // The current weather's shadow transparency as stored (0.5 without a weather).
    virtual float GetShadowTransparency() = 0;
    // The receivers of the projected shadow textures; null while no landscape is loaded.
    virtual ISceneShadowReceivers* GetShadowReceivers() = 0;

protected:
    virtual ~ISceneWorld() = default;
};

// Installs the current world (not owned); null when the world goes away.
void SetSceneWorld(ISceneWorld* world);
// The current world, or null.
ISceneWorld* GetSceneWorld();
// The current world's scene graph, or null.
SceneGraph* GetSceneGraph();
// The current world's landscape, or null.
ISceneLandscape* GetSceneLandscape();

// The scene's view of the current world. The world holder installs its world here; every scene
// node and scene-graph call that needs "the current scene graph", the landscape, the level's
// size or the weather asks through GetSceneWorld, GetSceneGraph and GetSceneLandscape, which
// answer null while no world exists.
#pragma once

class ISceneLandscape;
class SceneGraph;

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

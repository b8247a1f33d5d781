// The scene's view of the current world. The world holder installs its world here; every scene
// node and scene-graph call that needs "the current scene graph" or the landscape asks through
// GetSceneGraph and GetSceneLandscape, which answer null while no world exists.
#pragma once

class ISceneLandscape;
class SceneGraph;

class ISceneWorld {
public:
    // The scene graph of the world; null while the world has none.
    virtual SceneGraph* GetSceneGraph() = 0;
    // The world's landscape; null while none is loaded.
    virtual ISceneLandscape* GetLandscape() = 0;

protected:
    virtual ~ISceneWorld() = default;
};

// Installs the current world (not owned); null when the world goes away.
void SetSceneWorld(ISceneWorld* world);
// The current world's scene graph, or null.
SceneGraph* GetSceneGraph();
// The current world's landscape, or null.
ISceneLandscape* GetSceneLandscape();

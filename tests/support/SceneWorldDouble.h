// A current world for the scene tests and benchmarks: it owns a scene graph and is the current
// world while it lives. The level's size, its fogged border, the weather's shadows, the sun, the
// shadow intensity and transparency and the shadow receivers are fields; the landscape is the one
// given (none by default), which must outlive the scene's nodes: a world with a landscape of its
// own clears its graph in its own destructor.
#pragma once
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"

namespace testsupport {

class SceneWorldDouble : public ISceneWorld {
public:
    explicit SceneWorldDouble(ISceneLandscape* landscape = nullptr) : m_landscape(landscape) { SetSceneWorld(this); }
    ~SceneWorldDouble() override
    {
        graph.Clear();
        SetSceneWorld(nullptr);
    }
    SceneWorldDouble(const SceneWorldDouble&) = delete;
    SceneWorldDouble& operator=(const SceneWorldDouble&) = delete;

    SceneGraph* GetSceneGraph() override { return &graph; }
    ISceneLandscape* GetLandscape() override { return m_landscape; }
    int GetLevelSize() override { return levelSize; }
    float GetBorderFogLength() override { return borderFogLength; }
    bool GetShadowVisibility() override { return shadowVisibility; }
    SceneSun GetSun() override { return sun; }
    float GetShadowIntensity() override { return shadowIntensity; }
    float GetShadowTransparency() override { return shadowTransparency; }
    ISceneShadowReceivers* GetShadowReceivers() override { return receivers; }

    int levelSize = 16;
    float borderFogLength = 0.0f;
    bool shadowVisibility = true;
    float shadowIntensity = 1.0f;
    float shadowTransparency = 0.5f;
    ISceneShadowReceivers* receivers = nullptr;
    SceneSun sun;
    SceneGraph graph;

private:
    ISceneLandscape* m_landscape;
};

}  // namespace testsupport

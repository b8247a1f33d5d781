/*
 * Holds one world pointer that it does not own; the scene graph and landscape are asked of that
 * world on each call.
 */
#include "Engine/scene/SceneWorld.h"

namespace {
ISceneWorld* g_sceneWorld = nullptr;
}  // namespace

void SetSceneWorld(ISceneWorld* world)
{
    g_sceneWorld = world;
}

ISceneWorld* GetSceneWorld()
{
    return g_sceneWorld;
}

SceneGraph* GetSceneGraph()
{
    return g_sceneWorld ? g_sceneWorld->GetSceneGraph() : nullptr;
}

ISceneLandscape* GetSceneLandscape()
{
    return g_sceneWorld ? g_sceneWorld->GetLandscape() : nullptr;
}

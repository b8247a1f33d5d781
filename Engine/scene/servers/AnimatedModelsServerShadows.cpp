// The animated models as casters of stencil shadow volumes: every static mesh of more than 9
// triangles that a node shows is queued with the node's render matrix on the server's shadow
// manager, which then counts the volumes along the sun into the stencil buffer and darkens the
// stencilled screen by the time of day. Nothing happens without a manager.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/scene/shadows/ShadowManager.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <cmath>

using namespace tkx;

namespace {

constexpr int kMinimumCasterTriangles = 10;
// The alpha of a full-strength shadow.
constexpr float kShadowAlphaScale = 76.5f;

}  // namespace

void AnimatedModelsServer::SetShadowManager(std::unique_ptr<ShadowManager> manager)
{
    m_shadowManager = std::move(manager);
}

bool AnimatedModelsServer::RenderShadowVolumes(SgNode** nodes, int count)
{
    if (!CVAR(g_stencilShadows).GetB() || !m_shadowManager)
        return true;
    const ProfilerScope timer(m_animationSection);
    if (count <= 0)
        return true;
    ShadowManager& manager = *m_shadowManager;
    ISceneWorld* world = GetSceneWorld();
    const SceneSun sun = world ? world->GetSun() : SceneSun{};
    const float intensity = world ? world->GetShadowIntensity() : 1.0f;
    manager.SetLightDirection(-sun.direction);
    if (!manager.IsEnabled())
        manager.SetEnabled(true);
    manager.SetShadowColor(uint32_t(std::trunc(intensity * kShadowAlphaScale)) << 24);
    manager.RecreateOverlay();
    for (int i = 0; i < count; ++i) {
        SgNode* node = nodes[i];
        auto* configuration = ModelNodeParam<ModelConfiguration*>(node, model_node::kConfiguration, nullptr);
        if (!configuration)
            continue;
        for (const ModelMesh* mesh : configuration->GetVisibleMeshes())
            if (mesh->kind == ModelMesh::STATIC && mesh->triangleCount >= kMinimumCasterTriangles)
                manager.AddCaster(node->GetRenderMatrix(), *mesh);
    }
    manager.Render();
    manager.Darken();
    return true;
}

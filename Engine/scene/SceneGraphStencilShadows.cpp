// The selection of the stencil shadow casters: the models seen last frame near the camera,
// nearest first, for the animated models server's shadow volumes.
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/servers/DataServer.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kMaxStencilCasters = 100;

}  // namespace

// Needs the rings of BuildDistanceRings and the visibility bytes of the current view, since
// NextRingCell reads both. The walk keeps its position in members, so no other walk may start
// inside the loop.
void SceneGraph::SelectStencilShadowCasters()
{
    DataServer* models = SceneModelsServer();
    if (!CVAR(g_stencilShadows).GetB() || !models)
        return;
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount() - 1;
    // A set, so a model found in more than one cell is listed once.
    NodeSet casters;
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    StartRingWalk(CVAR(g_shadowFarDist).GetI());
    while (NextRingCell(&x, &z, &visible, &ring)) {
        if (!visible)
            continue;
        CollectVisibleModels(casters, SgAnimatedModelNode::StaticClass(), x, z, frame);
        CollectVisibleModels(casters, SgGameUnitNode::StaticClass(), x, z, frame);
    }
    tkx::IDevice* device = SceneDevice();
    const CVector eye = device ? *device->GetEyePosition() : CVector(0.0f, 0.0f, 0.0f);
    // Squared distances sort in the same order as distances and spare the square root.
    tkx::Vector<std::pair<float, SgNode*>> byDistance;
    for (SgNode* node : casters)
        byDistance.emplace_back((node->GetRenderWorldCenter() - eye).LengthSq(), node);
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    tkx::Vector<SgNode*> nearest;
    // Of 130 casters the nearest 100 are taken; with fewer than 100, all of them.
    for (size_t i = 0; i < std::min(byDistance.size(), kMaxStencilCasters); ++i)
        nearest.push_back(byDistance[i].second);
    // Called with a count of 0 when nothing was found. The array is local and is gone once this
    // function returns.
    models->RenderShadowVolumes(nearest.data(), int(nearest.size()));
}

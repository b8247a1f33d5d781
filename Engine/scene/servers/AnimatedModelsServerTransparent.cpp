// The see-through models of a frame: the scene graph's transparent list drawn after the opaque
// models, alpha-blended, nearest first and at full detail, every mesh effect given the node's
// transparency, the distance at which it starts and the object's width. The three values go
// back to opaque on every effect that took them once the list is drawn: effects are shared by
// all the materials of their file, and one left see-through would fade the opaque models drawn
// with it in the next frames.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/ShadowSplitFit.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <algorithm>
#include <iterator>
#include <utility>

using namespace tkx;

namespace {

constexpr int kTransparentAlphaReference = 1;
constexpr int kTransparentDepthMode = 1;  // test and write
constexpr int kTransparentTextureStages = 8;

// The three values a see-through node gives its effects, with the opaque values they end at.
constexpr int kTransparencyParams[] = {TRANSPARENCY, TRANS_START_DIST, TRANS_OBJECT_WIDTH};
constexpr float kOpaqueValues[] = {1.0f, 10000.0f, 0.0f};

// The minimum corner of the node's box in the world: its model's box through the render
// matrix; the node's position without a box.
CVector WorldBoxMinimum(SgNode& node)
{
    float box[6] = {};
    BoundingBoxQuery query{&node, box};
    if (!node.GetServerItemParam(model_item::kBoundingBox, &query))
        return node.GetRenderWorldPosition();
    ShadowFitBox local;
    local.min = CVector(box[0], box[1], box[2]);
    local.max = CVector(box[3], box[4], box[5]);
    float bounds[6];
    TransformedBoxBounds(bounds, local, node.GetRenderMatrix());
    return CVector(bounds[0], bounds[1], bounds[2]);
}

// Nearest first by the squared distance from the eye to the box corner.
void SortNearestFirst(SgNode** nodes, int count, const CVector& eye)
{
    Vector<std::pair<float, SgNode*>> order;
    order.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        order.emplace_back((WorldBoxMinimum(*nodes[i]) - eye).LengthSq(), nodes[i]);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < count; ++i)
        nodes[i] = order[size_t(i)].second;
}

}  // namespace

const MeshMaterial* AnimatedModelsServer::NodeMeshMaterial(SgNode& node, const AnimatedModel& model,
                                                           const ModelMesh& mesh) const
{
    return m_logos ? m_logos->GetMeshMaterial(node, model, mesh)
                   : model.GetMeshMaterial(mesh, ModelNodeParam<int32_t>(&node, model_node::kSkin, 0));
}

void AnimatedModelsServer::SetTransparentPassStates(IDevice& device)
{
    device.SetAlphaTest(kTransparentAlphaReference, false);
    device.SetBlendMode(kBlendAlpha, false);
    device.SetCullMode(kCullCounterClockwise, false);
    device.SetDepthMode(kTransparentDepthMode, false);
    device.SetFogEnable(false, false);
    for (int stage = 0; stage < kTransparentTextureStages; ++stage)
        device.ResetTexCoords(stage);
}

void AnimatedModelsServer::RenderTransparent(SgNode** nodes, int count)
{
    IDevice* device = ModelDevice();
    if (count <= 0 || !device)
        return;
    const int frame = g_Kernel->GetTimer()->GetFrameCount();
    SetTransparentPassStates(*device);
    UpdateRenderParams(true);
    SortNearestFirst(nodes, count, *device->GetEyePosition());
    Vector<IEffect*> receivers;
    for (int i = 0; i < count; ++i)
        if (AnimatedModel* model = ModelOf(ModelNodeItem(nodes[i])))
            DrawTransparentNode(*nodes[i], *model, frame, receivers);
    for (IEffect* effect : receivers)
        for (size_t value = 0; value < std::size(kTransparencyParams); ++value)
            if (effect->HasParam(kTransparencyParams[value]))
                effect->SetFloat(kTransparencyParams[value], kOpaqueValues[value]);
}

void AnimatedModelsServer::DrawTransparentNode(SgNode& node, AnimatedModel& model, int frame,
                                               Vector<IEffect*>& receivers)
{
    auto* configuration = ModelNodeParam<ModelConfiguration*>(&node, model_node::kConfiguration, nullptr);
    if (!configuration || !configuration->m_Model)
        return;
    if (SceneGraph* graph = GetSceneGraph())
        graph->SetSunLightForNode(node);
    const int variant = node.GetShadowFitFrame() == frame ? MaterialPass::SHADOW_MAP : MaterialPass::PLAIN;
    const float values[] = {node.GetTransparency(), node.GetTransparencyStartDistance(), node.GetObjectWidth()};
    const Vector<ModelMesh>& source = configuration->m_Model->m_Meshes;
    IDevice& device = *ModelDevice();
    for (const ModelMesh* listed : configuration->GetVisibleMeshes()) {
        const size_t index = size_t(listed - source.data());
        if (index >= model.m_Meshes.size())
            continue;
        const ModelMesh& mesh = model.m_Meshes[index];
        const MeshMaterial* material = NodeMeshMaterial(node, model, mesh);
        IEffect* effect = material ? material->Apply(variant) : nullptr;
        bool received = false;
        if (effect)
            for (size_t value = 0; value < std::size(kTransparencyParams); ++value)
                if (effect->HasParam(kTransparencyParams[value])) {
                    effect->SetFloat(kTransparencyParams[value], values[value]);
                    received = true;
                }
        if (received && std::find(receivers.begin(), receivers.end(), effect) == receivers.end())
            receivers.push_back(effect);
        const CMatrix placement = node.GetRenderMatrix();
        device.PushMultiplyViewMatrix(&placement);
        DrawMesh(&node, &model, &mesh, effect);
        device.PopViewMatrix();
    }
}

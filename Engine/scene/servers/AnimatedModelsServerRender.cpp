// The animated-model renderer: one entry point for the six pass modes. It lists every visible
// mesh of the nodes it is given with the material and level of detail of its node (or the node
// as an impostor), sorts the list so that equal effects, textures and meshes lie together, and
// draws it in three stages: runs of equal meshes instanced (lit pass, with the device's
// instancing), the other meshes one by one with the effect, textures and alpha test of the pass,
// and the impostors.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Assert.h"
#include "Core/Profiler.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ImpostorTransition.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/skelModel/ModelDevice.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

using namespace tkx;

namespace {

// Inside the water reflection impostors start at 150 units.
constexpr float kReflectionImpostorDistanceSq = 22500.0f;
constexpr int kLitPassTextureStages = 8;
constexpr int kDepthTestAndWrite = 1;
constexpr int kFillWireframe = 1;

// The point (x, y, z, 1) through the matrix, divided by its w.
CVector PointInFrame(const CMatrix& matrix, const CVector& point)
{
    const float in[4] = {point.x, point.y, point.z, 1.0f};
    float out[4];
    matrix.TransformVec4(out, in);
    const float w = out[3] != 0.0f ? out[3] : 1.0f;
    return CVector(out[0] / w, out[1] / w, out[2] / w);
}

IEffect* PlainEffect(const MeshMaterial* material)
{
    return material ? material->passes[MaterialPass::PLAIN].effect : nullptr;
}

// The material's plain effect exists and its first technique draws without alpha.
bool DrawsWithoutAlpha(const MeshMaterial* material)
{
    // A missing material, effect or technique gives false here, so callers treat such a mesh as
    // one that may need its alpha, not as a solid one.
    IEffect* effect = PlainEffect(material);
    return effect && effect->GetTechniqueCount() > 0 && !effect->GetTechnique(0).useAlpha;
}

bool HasBinding(const MeshMaterial* material)
{
    return material && !material->bindings.empty();
}

}  // namespace

void AnimatedModelsServer::AddStatLine(const char* name, int value)
{
    if (tkxApplication* application = APP0)
        application->AddStatLine(FormatStr("%s%d", name, value));
}

// Only mode 0, the lit pass, sets the common device states and refreshes the render parameters
// here; the other modes get their settings in BindPassMode, mesh by mesh. The result is 1 even
// without a device.
int AnimatedModelsServer::Render(SgNode** nodes, int count, ModelRenderParams params)
{
    const ProfilerScope timer(m_animationSection);
    IDevice* device = ModelDevice();
    if (!device)
        return 1;
    if (params.mode == 0) {
        SetLitPassStates(*device, params);
        UpdateRenderParams(true);
    }
    ModelDrawLists& lists = *m_drawLists;
    GatherVisibleMeshes(nodes, count, params, lists);
    // The two branches differ in sort key: with instancing, equal meshes must lie side by side to
    // form a run that one call can draw.
    if (device->GetFeature(FEATURE_INSTANCING)) {
        if (lists.meshCount > 0)
            SortByInstancingKey(lists.meshes.data(), lists.meshOrder.data(), lists.meshCount);
        DrawInstanced(lists.meshes.data(), lists.meshOrder.data(), lists.meshCount, params);
    } else if (lists.meshCount > 0) {
        SortByPlainKey(lists.meshes.data(), lists.meshOrder.data(), lists.meshCount);
    }
    DrawWholeModels(lists.meshes.data(), lists.meshOrder.data(), lists.meshCount, params);
    DrawImpostors(lists.impostors.data(), lists.impostorOrder.data(), lists.impostorCount);
    return 1;
}

void AnimatedModelsServer::SetLitPassStates(IDevice& device, const ModelRenderParams& params)
{
    device.SetAlphaTest(CVAR(alphaTestWorld).GetI(), false);
    device.SetBlendMode(kBlendOff, false);
    // A mirrored view reverses the winding of the triangles, so the reflected pass culls the
    // opposite side; with the usual mode the front faces would vanish.
    device.SetCullMode(params.reflectedPass ? kCullClockwise : kCullCounterClockwise, false);
    device.SetDepthMode(kDepthTestAndWrite, false);
    device.SetFogEnable(true, false);
    for (int stage = 0; stage < kLitPassTextureStages; ++stage)
        device.ResetTexCoords(stage);
    if (CVAR(lsWireframe).GetB())
        device.SetFillMode(kFillWireframe, false);
}

// Distance plays a part only in mode 0, where a node becomes an impostor, meshes with the
// transition flag or plain meshes. In the other modes it is listed at level 0 without transition,
// however far away it is.
void AnimatedModelsServer::GatherVisibleMeshes(SgNode** nodes, int count, const ModelRenderParams& params,
                                               ModelDrawLists& lists)
{
    IDevice* device = ModelDevice();
    const CVector camera = device ? *device->GetCameraPosition() : CVector(0.0f, 0.0f, 0.0f);
    const float threshold = CVAR(g_impostorThreshold).GetF();
    const float feature = CVAR(g_impostorFeatDist).GetF();
    const float thresholdSq = threshold * threshold;
    const float featureSq = feature * feature;
    lists.meshCount = 0;
    lists.impostorCount = 0;
    for (int n = 0; n < count; ++n) {
        SgNode* node = nodes[n];
        const ModelEntry* record = GetEntry(ModelNodeItem(node));
        // A record without models must be left out here: the clamp below would turn its level into
        // -1 and index before the first model.
        if (!record || record->modelCount == 0)
            continue;
        int lod = 0;
        bool transition = false;
        if (params.mode == 0) {
            const float d2 = (node->GetRenderWorldCenter() - camera).LengthSq();
            const bool eligible = params.impostors && ModelNodeParam<int32_t>(node, model_node::kUseImpostors, 0) != 0;
            // Say the threshold is 200 and the feature distance 120. A node 170 away has d2 =
            // 28900, below 40000, so the normal view lists its meshes, with the transition as
            // 28900 > 14400; a reflected pass makes it an impostor, as 28900 > 22500.
            if (eligible && (d2 > thresholdSq || (params.reflectedPass && d2 > kReflectionImpostorDistanceSq))) {
                AppendImpostor(lists, {node, record->models[0].get(), record});
                continue;
            }
            lod = DetailLevelForDistance(d2);
            transition = eligible && d2 > featureSq;
        }
        // The distance may ask for a coarser level than the model has: level 3 of a record with 2
        // models becomes 1, its last.
        lod = std::min(lod, int(record->modelCount) - 1);
        AppendNodeMeshes(lists, node, record->models[size_t(lod)].get(), transition);
    }
}

void AnimatedModelsServer::AppendImpostor(ModelDrawLists& lists, const ImpostorEntry& entry)
{
    if (!Assert(lists.impostorCount < ModelDrawLists::kMaxMeshes, "numImpostors <= MAX_NUM_MESHES"))
        return;
    lists.impostorOrder[size_t(lists.impostorCount)] = lists.impostorCount;
    lists.impostors[size_t(lists.impostorCount++)] = entry;
}

// The configuration names its visible meshes by address in its own model; that address less the
// start of the list gives the mesh number. The entries hold bare pointers, so meshes, materials
// and nodes have to stay in place until the drawing stages are done.
void AnimatedModelsServer::AppendNodeMeshes(ModelDrawLists& lists, SgNode* node, AnimatedModel* model, bool transition)
{
    auto* configuration = ModelNodeParam<ModelConfiguration*>(node, model_node::kConfiguration, nullptr);
    if (!configuration || !model || !configuration->m_Model)
        return;
    const Vector<ModelMesh>& source = configuration->m_Model->m_Meshes;
    for (const ModelMesh* listed : configuration->GetVisibleMeshes()) {
        // A level of detail shows the mesh of the same number in its own mesh list.
        const size_t index = size_t(listed - source.data());
        // A coarser level may have fewer meshes: number 5 has no partner in a level with 4 meshes
        // and is skipped.
        if (index >= model->m_Meshes.size())
            continue;
        if (!Assert(lists.meshCount < ModelDrawLists::kMaxMeshes, "numMeshes <= MAX_NUM_MESHES"))
            return;
        const ModelMesh& mesh = model->m_Meshes[index];
        const MeshMaterial* material = NodeMeshMaterial(*node, *model, mesh);
        lists.meshOrder[size_t(lists.meshCount)] = lists.meshCount;
        lists.meshes[size_t(lists.meshCount++)] = {&mesh, material, node, model, false, transition};
    }
}

// Draws what no earlier stage has marked as drawn. For a mesh in transition the order is fixed:
// the turned matrix goes into the node before the placement is read, and the old one comes back
// after the draw, so that the node's next mesh starts from its real matrix.
void AnimatedModelsServer::DrawWholeModels(MeshDrawEntry* entries, const int32_t* order, int count,
                                           const ModelRenderParams& params)
{
    IDevice* device = ModelDevice();
    if (!device)
        return;
    if (params.mode == 0)
        AddStatLine("wholeModelMeshes = ", count);
    for (int i = 0; i < count; ++i) {
        MeshDrawEntry& entry = entries[order[i]];
        if (entry.drawn)
            continue;
        entry.drawn = true;
        IEffect* effect = BindPassMode(*device, entry, params);
        SgNode* node = entry.node;
        if (entry.transition)
            ApplyImpostorTransition(entry);
        const CMatrix placement = node->GetRenderMatrix();
        device->PushMultiplyViewMatrix(&placement);
        DrawMesh(node, entry.model, entry.mesh, effect);
        device->PopViewMatrix();
        if (entry.transition)
            node->SetRenderMatrix(m_savedRenderMatrix);
    }
}

// Sets up the device for one mesh and returns the effect to draw it with. Null is a valid answer:
// DrawMesh then skips the parameter upload and hands the model a null effect.
IEffect* AnimatedModelsServer::BindPassMode(IDevice& device, const MeshDrawEntry& entry,
                                            const ModelRenderParams& params)
{
    const MeshMaterial* material = entry.material;
    SgNode& node = *entry.node;
    SceneGraph* graph = GetSceneGraph();
    switch (params.mode) {
    case 0: {
        if (graph)
            graph->SetSunLightForNode(node);
        const int frame = g_Kernel->GetTimer()->GetFrameCount();
        // The shadow-map variant is used only if the node's shadow fit is from this very frame; at
        // frame 500 a fit from frame 499 counts as stale and gives the plain variant.
        const int variant = node.GetShadowFitFrame() == frame ? MaterialPass::SHADOW_MAP : MaterialPass::PLAIN;
        return material ? material->Apply(variant) : nullptr;
    }
    case 1:
        if (!HasBinding(material) || DrawsWithoutAlpha(material)) {
            device.SetAlphaTest(0, false);
            device.ResetTexture(0);
        } else {
            device.SetAlphaTest(CVAR(g_shadowAlphaTest).GetI(), false);
            device.SetTexture(0, material->bindings[0].texture, -1.0);
        }
        return nullptr;
    case 2:
    case 3:
        return BindLightPass(device, entry, params, graph);
    case 4: {
        if (!HasBinding(material) || DrawsWithoutAlpha(material))
            device.ResetTexture(0);
        else
            device.SetTexture(0, material->bindings[0].texture, -1.0);
        device.SetTextureFactor(int32_t(node.GetContourColor()), false);
        IEffect* contour = graph ? graph->GetShadowResources().contourShader : nullptr;
        if (contour && contour->HasParam(USER_FLOAT_PARAM))
            contour->SetFloat(USER_FLOAT_PARAM, node.GetContourWidth());
        return contour;
    }
    case 5:
        return BindShadowCasterPass(device, material, graph);
    default:
        return nullptr;
    }
}

// Modes 2 and 3 share this path; mode 2 is the projector and adds a matrix and a direction. The
// light values are moved into the frame of the mesh, so they must be computed again for each mesh.
IEffect* AnimatedModelsServer::BindLightPass(IDevice& device, const MeshDrawEntry& entry,
                                             const ModelRenderParams& params, SceneGraph* graph)
{
    const MeshMaterial* material = entry.material;
    SgNode& node = *entry.node;
    const bool projector = params.mode == 2;
    IEffect* effect = nullptr;
    if (graph)
        effect = projector ? graph->GetProjectorModelShader(PlainEffect(material))
                           : graph->GetLightModelShader(PlainEffect(material));
    if (effect) {
        // The pass's values in the frame the mesh is drawn in: the node's, or for a rigid mesh
        // its model node's.
        CMatrix frame = node.GetRenderMatrix();
        auto* instance = ModelNodeInstance(&node);
        // A rigid mesh hangs on a node inside the model, so that node's transform is put in front
        // of the scene node's; in this product and the projection below the more local matrix
        // comes first.
        if (entry.mesh->kind == ModelMesh::RIGID && instance)
            frame = CMatrix::Multiply(instance->GetNodeTransform(entry.mesh->node), frame);
        const CMatrix inverse = frame.Inverse();
        const CVector position = PointInFrame(inverse, params.position);
        const float scaleY = node.GetScale().y;
        if (projector) {
            const CMatrix projection = CMatrix::Multiply(frame, params.matrix);
            effect->SetMatrix(USER_FLOAT4x4_PARAM, reinterpret_cast<const D3DMATRIX*>(&projection));
            const CVector direction = inverse.TransformNormal(params.direction);
            effect->SetVector3(USER_FLOAT3_PARAM, direction.x, direction.y, direction.z);
        }
        effect->SetVector(USER_FLOAT4_PARAM, position.x, position.y, position.z, 1.0f);
        // A length shrinks in the frame of an enlarged node: a value of 10 with a Y scale of 2 is
        // passed as 5. Only Y is used, so this relies on even scaling and a Y scale other than 0.
        effect->SetFloat(USER_FLOAT_PARAM, params.value / scaleY);
    }
    // In the projector pass stage 0 is left as it is and the mesh's texture goes to stage 1.
    const int stage = projector ? 1 : 0;
    if (!HasBinding(material)) {
        device.SetAlphaTest(0, false);
        device.ResetTexture(stage);
    } else {
        device.SetTexture(stage, material->bindings[0].texture, -1.0);
        device.SetAlphaTest(DrawsWithoutAlpha(material) ? 0 : CVAR(alphaTestWorld).GetI(), false);
    }
    return effect;
}

// The texture goes in through the effect, not a device stage. The alpha decision is given twice:
// as the device's alpha test and as a float, 1 for solid meshes and 0 for the others.
IEffect* AnimatedModelsServer::BindShadowCasterPass(IDevice& device, const MeshMaterial* material, SceneGraph* graph)
{
    IEffect* effect = graph ? graph->GetShadowResources().shadowmapShader : nullptr;
    bool alphaOff = !HasBinding(material) || material->bindings[0].texture < 0;
    if (!alphaOff) {
        if (effect)
            effect->SetTexture(DIFFUSE_MAP_0, material->bindings[0].texture);
        alphaOff = DrawsWithoutAlpha(material);
    }
    device.SetAlphaTest(alphaOff ? 0 : CVAR(alphaTestWorld).GetI(), false);
    if (effect)
        effect->SetFloat(USER_FLOAT_PARAM, alphaOff ? 1.0f : 0.0f);
    return effect;
}

// The rotation is worked out from the same two distances that GatherVisibleMeshes compares. There
// is room for one saved matrix, so the caller has to restore it before the next call, or the first
// node's matrix is lost.
void AnimatedModelsServer::ApplyImpostorTransition(const MeshDrawEntry& entry)
{
    SgNode& node = *entry.node;
    IDevice* device = ModelDevice();
    const CVector eye = device ? *device->GetCameraPosition() : CVector(0.0f, 0.0f, 0.0f);
    const CVector centre = node.GetRenderWorldPosition();
    const Quaternion turned =
        ImpostorTurnRotation(node.GetRenderWorldRotation(), centre, eye, CVAR(g_impostorFeatDist).GetF(),
                             CVAR(g_impostorThreshold).GetF());
    m_savedRenderMatrix = node.GetRenderMatrix();
    CMatrix matrix;
    matrix.SetRotationTranslation(turned, centre);
    const CVector& scale = node.GetScale();
    // The new matrix holds only rotation and position, so the scale is put back here, one axis per
    // row: a Y scale of 2 doubles m21, m22 and m23. The row pointers rely on a row's floats lying
    // next to each other.
    for (const auto& [row, factor] : {std::pair{&matrix.m11, scale.x}, std::pair{&matrix.m21, scale.y},
                                     std::pair{&matrix.m31, scale.z}})
        for (int column = 0; column < 3; ++column)
            row[column] *= factor;
    node.SetRenderMatrix(matrix);
}

// Expects the mesh to be an element of the model's own list, since its number is found by
// subtracting addresses. A node without an instance draws nothing. The node's placement has to be
// pushed on the view matrix before the call.
void AnimatedModelsServer::DrawMesh(SgNode* node, AnimatedModel* model, const ModelMesh* mesh, IEffect* effect)
{
    auto* instance = ModelNodeInstance(node);
    if (!instance || !model)
        return;
    if (effect) {
        UploadEffectParams(effect);
        SetFogPlaneParam(effect, node, mesh);
    }
    model->DrawMesh(int(mesh - model->m_Meshes.data()), *instance, effect);
}

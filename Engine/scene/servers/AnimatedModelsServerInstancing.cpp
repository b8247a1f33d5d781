// The instanced stage of the lit pass: runs of equal meshes (same mesh and material, no fog
// plane, not skinned) of different nodes, as the instancing sort lays them side by side, are
// drawn with one call each. The mesh's geometry is repeated once per node (stream 0 indexed n
// times, stream 1 the "InstancesInfo" numbers), and the nodes' matrices and light directions go
// to the material's instanced effect as arrays. The entries it leaves stay for the one-by-one
// stage.
#include "Engine/scene/servers/AnimatedModelsServer.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/scene/servers/AnimatedModelParams.h"
#include "Engine/scene/servers/ImpostorResources.h"
#include "Engine/scene/servers/ModelNodeAccess.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <algorithm>
#include <array>

using namespace tkx;

namespace {

// The device's stream frequency kinds.
constexpr int kPlainData = 0;
constexpr int kIndexedData = 1;
constexpr int kInstanceData = 2;

IEffect* InstancedEffect(const MeshMaterial* material)
{
    return material ? material->passes[MaterialPass::INSTANCED].effect : nullptr;
}

int CurrentMaxInstances(IEffect& effect)
{
    const int technique = effect.GetTechniqueIndex();
    return technique >= 0 && technique < effect.GetTechniqueCount() ? effect.GetTechnique(technique).maxInstances : 0;
}

// The most entries one batch of the effect holds: its technique's "MaxInstances", and never
// more than the instance numbers and the arrays have room for.
int BatchLimit(IEffect& effect)
{
    return std::min(CurrentMaxInstances(effect), kInstanceNumbers);
}

// The three rows of the matrix's rotation part applied to v, as dot products.
CVector ByRows(const CMatrix& m, const CVector& v)
{
    return CVector(m.m11 * v.x + m.m12 * v.y + m.m13 * v.z, m.m21 * v.x + m.m22 * v.y + m.m23 * v.z,
                   m.m31 * v.x + m.m32 * v.y + m.m33 * v.z);
}

bool SameRun(const MeshDrawEntry& a, const MeshDrawEntry& b)
{
    return a.mesh == b.mesh && a.material == b.material && b.node->GetBorderBand() == -1;
}

}  // namespace

bool AnimatedModelsServer::CanStartInstanceBatch(const MeshDrawEntry* entries, const int32_t* order, int count,
                                                 int i) const
{
    const MeshDrawEntry& entry = entries[order[i]];
    IEffect* instanced = InstancedEffect(entry.material);
    const int minimum = CVAR(g_minInstancingCount).GetI();
    // A technique whose arrays can't hold the smallest batch draws its entries singly.
    if (!instanced || BatchLimit(*instanced) <= minimum)
        return false;
    if (entry.mesh->kind == ModelMesh::SKINNED || entry.node->GetBorderBand() != -1)
        return false;
    const int64_t last = int64_t(i) + minimum;
    return minimum >= 0 && last < count && SameRun(entry, entries[order[last]]);
}

void AnimatedModelsServer::DrawInstanced(MeshDrawEntry* entries, const int32_t* order, int count,
                                         const ModelRenderParams& params)
{
    IDevice* device = ModelDevice();
    if (params.mode != 0 || !device)
        return;
    const int frame = g_Kernel->GetTimer()->GetFrameCount();
    const int minimum = CVAR(g_minInstancingCount).GetI();
    device->SetStreamSourceFreq(1, kInstanceData, 1);
    int dips = 0, meshes = 0;
    for (int i = 0; i < count;) {
        if (!CanStartInstanceBatch(entries, order, count, i)) {
            ++i;
            continue;
        }
        const MeshDrawEntry& first = entries[order[i]];
        const int variant = first.node->GetShadowFitFrame() == frame ? MaterialPass::INSTANCED_SHADOW_MAP
                                                                     : MaterialPass::INSTANCED;
        IEffect* effect = first.material->Apply(variant);
        if (!effect || BatchLimit(*effect) <= minimum) {
            ++i;
            continue;
        }
        const int limit = BatchLimit(*effect);
        int n = minimum;
        do
            ++n;
        while (n < limit && i + n < count && SameRun(first, entries[order[i + n]]));
        SetInstanceArrays(entries, order, i, i + n, effect);
        const ModelMesh& mesh = *first.mesh;
        device->SetStreamSourceFreq(0, kIndexedData, uint32_t(n));
        device->SetInstancedStreamSources(mesh.vertexBuffer.handle, m_instanceIndexBuffer);
        device->SetIbPoolFieldIndices(mesh.indexBuffer, mesh.vertexBuffer.offset);
        UploadEffectParams(effect);
        SetFogPlaneParam(effect, first.node, first.mesh);
        device->DrawIndexedPrimitiveEffect(PRIMITIVE_TRIANGLE_LIST, effect, 0, mesh.vertexCount,
                                           int(mesh.indexBuffer.offset), mesh.indexCount / 3);
        for (int k = i; k < i + n; ++k)
            entries[order[k]].drawn = true;
        ++dips;
        meshes += n;
        i += n;
    }
    device->SetStreamSourceFreq(0, kPlainData, 1);
    device->SetStreamSourceFreq(1, kPlainData, 1);
    AddStatLine("instancingDips = ", dips);
    AddStatLine("instancingMeshes = ", meshes);
}

void AnimatedModelsServer::SetInstanceArrays(const MeshDrawEntry* entries, const int32_t* order, int first, int end,
                                             IEffect* effect)
{
    IDevice* device = ModelDevice();
    const int n = std::clamp(end - first, 0, kInstanceNumbers);
    if (!device || !effect || n == 0)
        return;
    std::array<CMatrix, kInstanceNumbers> worlds;
    std::array<CMatrix, kInstanceNumbers> totals;
    std::array<float, 3 * kInstanceNumbers> directions;
    const bool wantsTotal = effect->HasParam(TOTAL_MATRIX);
    const bool wantsWorld = effect->HasParam(WORLD_MATRIX);
    const bool wantsLight = effect->HasParam(TMP_LIGHT0_DIR);
    const CMatrix& total = *device->GetTotalMatrix();
    ISceneWorld* world = GetSceneWorld();
    const CVector light = (world ? world->GetSun() : SceneSun{}).direction * -1.0f;
    for (int k = 0; k < n; ++k) {
        const MeshDrawEntry& entry = entries[order[first + k]];
        SgNode& node = *entry.node;
        if (entry.transition)
            ApplyImpostorTransition(entry);
        const CMatrix& placement = node.GetRenderMatrix();
        const AnimatedModelInstance* instance = ModelNodeInstance(&node);
        const bool rigid = entry.mesh->kind == ModelMesh::RIGID && instance;
        const CMatrix frame =
            rigid ? CMatrix::Multiply(instance->GetNodeTransform(entry.mesh->node), placement) : placement;
        if (wantsTotal)
            totals[size_t(k)] = CMatrix::Multiply(frame, total);
        if (wantsWorld)
            worlds[size_t(k)] = frame;
        CVector direction = ByRows(placement, light);
        if (rigid)
            direction = ByRows(instance->GetNodeTransform(entry.mesh->node), direction);
        directions[size_t(3 * k)] = direction.x;
        directions[size_t(3 * k + 1)] = direction.y;
        directions[size_t(3 * k + 2)] = direction.z;
        if (entry.transition)
            node.SetRenderMatrix(m_savedRenderMatrix);
    }
    if (wantsTotal)
        effect->SetMatrixArray(TOTAL_MATRIX, reinterpret_cast<const D3DMATRIX*>(totals.data()), n);
    if (wantsWorld)
        effect->SetMatrixArray(WORLD_MATRIX, reinterpret_cast<const D3DMATRIX*>(worlds.data()), n);
    if (wantsLight)
        effect->SetFloatArray(TMP_LIGHT0_DIR, directions.data(), 3 * n);
}

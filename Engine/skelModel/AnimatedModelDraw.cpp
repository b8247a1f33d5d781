// Mesh drawing for the model previews and the particles' model render class: one mesh at a
// time through the device, with the material of a skin row and the default effect values.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/DraftModel/ModelTextures.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "Engine/skelModel/ModelDevice.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// Binds the skinned block of the instance as the streaming vertices; false when there is none.
bool BindSkinnedVertices(IDevice& device, const ModelMesh& mesh, const Vector<uint8_t>& block)
{
    // Negative counts and strides are clamped to zero before the cast, so they end as an empty
    // block and not as a huge size_t. 100 vertices of 32 bytes need 3200 bytes; a shorter block is
    // refused, because the copy below reads exactly that many.
    const size_t stride = size_t(std::max(mesh.vertexStride, 0));
    const size_t bytes = size_t(std::max(mesh.vertexCount, 0)) * stride;
    if (bytes == 0 || block.size() < bytes)
        return false;
    const int handle = device.GetVbStreaming(VertexType(mesh.vertexFormat));
    if (handle < 0)
        return false;
    int baseVertex = 0;
    bool wrapped = false;
    void* target = device.LockVertexBufferStreaming(handle, mesh.vertexCount, &baseVertex, &wrapped);
    if (!target)
        return false;
    // The copy must fall between the lock and the unlock. The baseVertex given to the lock by
    // address then goes to the index binding, in the place where pooled meshes pass their vertex
    // buffer's offset.
    std::memcpy(target, block.data(), bytes);
    device.UnlockVertexBuffer(handle);
    device.SetVertexBuffer(handle);
    device.SetIbPoolFieldIndices(mesh.indexBuffer, baseVertex);
    return true;
}

}  // namespace

// Binds the buffers by mesh kind, then issues one indexed draw, through the effect if there is
// one. An index out of range, a missing device or skinned vertices that cannot be bound end the
// call with nothing drawn.
void AnimatedModel::DrawMesh(int meshIndex, const AnimatedModelInstance& instance, IEffect* effect) const
{
    IDevice* device = ModelDevice();
    if (!device || meshIndex < 0 || meshIndex >= int(m_Meshes.size()))
        return;
    const ModelMesh& mesh = m_Meshes[size_t(meshIndex)];
    switch (mesh.kind) {
    // A rigid mesh is drawn like a static one except for its world matrix, hence the fall-through.
    // The push needs the pop at the end of the method, so a return added to the shared static path
    // would leave the matrix stack unbalanced.
    case ModelMesh::RIGID:
        device->PushWorldMatrix();
        device->SetWorldMatrix(&instance.GetNodeTransform(mesh.node));
        [[fallthrough]];
    case ModelMesh::STATIC:
        device->SetVbPoolField(mesh.vertexBuffer);
        device->SetIbPoolFieldIndices(mesh.indexBuffer, mesh.vertexBuffer.offset);
        break;
    case ModelMesh::SKINNED:
        // Skinned vertices are already in model space, so no node matrix is set. Returning when
        // the binding fails keeps the draw from running on whatever buffers were bound before.
        if (size_t(meshIndex) >= instance.m_SkinnedVertices.size() ||
            !BindSkinnedVertices(*device, mesh, instance.m_SkinnedVertices[size_t(meshIndex)]))
            return;
        break;
    default:
        return;
    }
    const int startIndex = int(mesh.indexBuffer.offset);
    // Three indices make a triangle: 36 indices give 12 primitives, and a remainder of one or two
    // is dropped by the division.
    const int primitives = mesh.indexCount / 3;
    if (effect)
        device->DrawIndexedPrimitiveEffect(PRIMITIVE_TRIANGLE_LIST, effect, 0, mesh.vertexCount, startIndex, primitives);
    else
        device->DrawIndexedPrimitive(PRIMITIVE_TRIANGLE_LIST, 0, mesh.vertexCount, startIndex, primitives);
    if (mesh.kind == ModelMesh::RIGID)
        device->PopWorldMatrix();
}

void AnimatedModel::RenderMeshes(const CMatrix& view, const AnimatedModelInstance& instance,
                                 const ModelConfiguration& configuration, int skinRow) const
{
    IDevice* device = ModelDevice();
    if (!device)
        return;
    device->PushMultiplyViewMatrix(&view);
    // The mesh index comes from pointer subtraction, which is only meaningful inside this model's
    // own array. A configuration entry that points elsewhere is skipped.
    for (const ModelMesh* mesh : configuration.GetVisibleMeshes())
        if (mesh >= m_Meshes.data() && mesh < m_Meshes.data() + m_Meshes.size())
            DrawWithMaterial(int(mesh - m_Meshes.data()), instance, skinRow, true);
    device->PopViewMatrix();
}

// Draws in array order without a configuration. With setDefaults false the effects keep the
// parameter values they already hold, so a caller can supply its own lighting and fog.
void AnimatedModel::RenderAllMeshes(const CMatrix& view, const AnimatedModelInstance& instance, int skinRow,
                                    bool setDefaults) const
{
    IDevice* device = ModelDevice();
    if (!device)
        return;
    device->PushMultiplyViewMatrix(&view);
    for (int mesh = 0; mesh < int(m_Meshes.size()); ++mesh)
        DrawWithMaterial(mesh, instance, skinRow, setDefaults);
    device->PopViewMatrix();
}

void AnimatedModel::DrawWithMaterial(int meshIndex, const AnimatedModelInstance& instance, int skinRow,
                                     bool setDefaults) const
{
    // The index is used unchecked here, ahead of the check in DrawMesh, so callers must pass one
    // inside m_Meshes; both render methods do.
    const ModelMesh& mesh = m_Meshes[size_t(meshIndex)];
    if (mesh.node < 0)
        return;
    const MeshMaterial* material = GetMeshMaterial(mesh, skinRow);
    IEffect* effect = material ? material->Apply(MaterialPass::PLAIN) : nullptr;
    // The defaults go in after Apply and before the draw, so they win over a value Apply may have
    // written to the same parameter. A null effect passes through both calls and ends in the draw
    // without an effect.
    if (setDefaults)
        SetDefaultEffectParams(effect);
    DrawMesh(meshIndex, instance, effect);
}

void AnimatedModel::SetDefaultEffectParams(IEffect* effect)
{
    if (!effect)
        return;
    // Both helpers ask HasParam first, so one list of defaults serves effects that declare only
    // some of these parameters.
    const auto vector3 = [effect](int param, float x, float y, float z) {
        if (effect->HasParam(param))
            effect->SetVector3(param, x, y, z);
    };
    const auto vector4 = [effect](int param, float x, float y, float z, float w) {
        if (effect->HasParam(param))
            effect->SetVector(param, x, y, z, w);
    };
    vector3(LIGHT_AMBIENT, 0.5f, 0.5f, 0.5f);
    vector3(LIGHT_DIFFUSE, 0.7f, 0.7f, 0.7f);
    vector3(LIGHT_SPECULAR, 1.0f, 1.0f, 1.0f);
    vector3(FOG_TERM, 1075.0f, 665.0f, 409.0f);
    vector4(FOG_PLANE, 1.0f, 0.0f, 0.0f, 10000.0f);
    if (effect->HasParam(TIME_LINEAR))
        effect->SetFloat(TIME_LINEAR, float(g_Kernel->GetTimer()->GetTimeSeconds()));
    if (effect->HasParam(GLOBAL_LIGHTMAP))
        effect->SetTexture(GLOBAL_LIGHTMAP, g_FakeLightmap);
    vector4(USER_FLOAT4_PARAM, 0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace tkx

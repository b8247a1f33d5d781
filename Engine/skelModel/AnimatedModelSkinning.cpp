// CPU skinning of kind-2 meshes into an instance's blocks, and the export of an instance's
// geometry for users on the CPU.
#include "Engine/skelModel/AnimatedModel.h"

#include "Core/Kernel.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cstring>

namespace tkx {

namespace {

// Every skinned vertex format starts with a position and a normal.
constexpr size_t kPositionNormalBytes = 6 * sizeof(float);

bool OnMainThread()
{
    return platform::CurrentThreadId() == g_Kernel->GetMainThreadId();
}

// Adds one influence's weighted share to the caller's sums, which must start at zero. Each
// influence has its own position and normal, so the node matrix alone brings them to model space.
// Weights 0.75 and 0.25 on transformed x values 4 and 8 give 3 + 2 = 5. The normal leaves out the
// translation and is not normalised.
void Accumulate(const CMatrix& m, const SkinWeights::Influence& influence, float position[3], float normal[3])
{
    const float* p = influence.position;
    const float* n = influence.normal;
    const float w = influence.weight;
    position[0] += w * (p[0] * m.m11 + p[1] * m.m21 + p[2] * m.m31 + m.m41);
    position[1] += w * (p[0] * m.m12 + p[1] * m.m22 + p[2] * m.m32 + m.m42);
    position[2] += w * (p[0] * m.m13 + p[1] * m.m23 + p[2] * m.m33 + m.m43);
    normal[0] += w * (n[0] * m.m11 + n[1] * m.m21 + n[2] * m.m31);
    normal[1] += w * (n[0] * m.m12 + n[1] * m.m22 + n[2] * m.m32);
    normal[2] += w * (n[0] * m.m13 + n[1] * m.m23 + n[2] * m.m33);
}

}  // namespace

void AnimatedModel::UpdateSkinnedMeshes(AnimatedModelInstance& instance, bool skipVertexCopy,
                                        const ModelConfiguration* configuration) const
{
    const auto skin = [&](const ModelMesh& mesh) {
        // The index is the mesh's place in m_Meshes, taken from its address, so the lambda must be
        // given elements of that array and no copies. That is why the configuration's pointers are
        // range-checked below.
        const size_t index = size_t(&mesh - m_Meshes.data());
        if (mesh.node != -1 && mesh.kind == ModelMesh::SKINNED && index < instance.m_SkinnedVertices.size())
            SkinMesh(instance, mesh, instance.m_SkinnedVertices[index], skipVertexCopy);
    };
    // Without a configuration the whole model is skinned, hidden meshes included.
    if (!configuration) {
        for (const ModelMesh& mesh : m_Meshes)
            skin(mesh);
        return;
    }
    const bool main = OnMainThread();
    // The main thread walks one list and other threads the other, so the caller's thread decides
    // which meshes are skinned.
    const Vector<const ModelMesh*>& meshes = main ? configuration->m_MeshList : configuration->m_RenderMeshList;
    for (const ModelMesh* mesh : meshes)
        if (mesh >= m_Meshes.data() && mesh < m_Meshes.data() + m_Meshes.size())
            skin(*mesh);
}

// An influence on a node outside the pose is skipped: it adds nothing.
void AnimatedModel::SkinMesh(const AnimatedModelInstance& instance, const ModelMesh& mesh, Vector<uint8_t>& destination,
                             bool skipVertexCopy) const
{
    const size_t stride = size_t(std::max(mesh.vertexStride, 0));
    if (stride == 0)
        return;
    // The copy brings in the parts of a vertex that skinning does not write, and must come first
    // or it would undo the skinned positions. Skipping it relies on the block still holding them
    // from an earlier copy.
    if (!skipVertexCopy) {
        const size_t source = mesh.sourceVertices.empty() ? mesh.vertices.size() : mesh.sourceVertices.size();
        // The smallest of the three sizes keeps the copy inside both buffers, whichever is
        // shorter.
        const size_t bytes = std::min({destination.size(), source, size_t(std::max(mesh.drawVertexCount, 0)) * stride});
        if (bytes)
            std::memcpy(destination.data(), mesh.SourceVertices(), bytes);
    }
    // Position and normal take 24 bytes; with a smaller stride they would run into the next
    // vertex.
    if (stride < kPositionNormalBytes)
        return;
    const Vector<NodeTransform>& pose = instance.m_Pose;
    // Bounded by the weights and the block as well: 100 vertices with 90 weight entries skin 90,
    // and the rest keep their copied values.
    const size_t count = std::min({size_t(std::max(mesh.vertexCount, 0)), mesh.skinWeights.size(), destination.size() / stride});
    uint8_t* vertex = destination.data();
    for (size_t v = 0; v < count; ++v, vertex += stride) {
        const SkinWeights& weights = mesh.skinWeights[v];
        float position[3] = {};
        float normal[3] = {};
        const int influences = std::min<int>(weights.count, 4);
        for (int i = 0; i < influences; ++i) {
            const SkinWeights::Influence& influence = weights.influences[i];
            if (influence.node >= 0 && size_t(influence.node) < pose.size())
                Accumulate(pose[size_t(influence.node)].matrix, influence, position, normal);
        }
        // The block is raw bytes, so the floats are copied in and not assigned through a cast
        // pointer. A vertex with no usable influence gets zeros.
        std::memcpy(vertex, position, sizeof position);
        std::memcpy(vertex + sizeof position, normal, sizeof normal);
    }
}

void AnimatedModelInstance::GetGeometry(InstanceGeometry& out) const
{
    // Clearing first lets the same structure be filled again, since the entries below are
    // appended. Without a model it stays empty with a mesh count of 0.
    FreeGeometry(out);
    if (!m_Model)
        return;
    const Vector<ModelMesh>& meshes = m_Model->m_Meshes;
    out.meshCount = int(meshes.size());
    for (size_t i = 0; i < meshes.size(); ++i) {
        const ModelMesh& mesh = meshes[i];
        const bool skinned = mesh.kind == ModelMesh::SKINNED;
        const bool posed = !skinned && mesh.node >= 0 && size_t(mesh.node) < m_Pose.size();
        const Vector<uint8_t>* block = i < m_SkinnedVertices.size() ? &m_SkinnedVertices[i] : nullptr;
        // A skinned mesh without a block still gets an entry, a null one, so the arrays stay in
        // step by mesh index. The pointers are borrowed from the model and the instance, and end
        // when the pose or the blocks are freed.
        out.vertices.push_back(skinned ? (block && !block->empty() ? block->data() : nullptr) : mesh.SourceVertices());
        out.vertexCounts.push_back(mesh.vertexCount);
        out.indices.push_back(mesh.indices.data());
        out.triangleCounts.push_back(mesh.indexCount / 3);
        out.flags.push_back(0);
        out.worldMatrices.push_back(posed ? &m_Pose[size_t(mesh.node)].matrix : nullptr);
        out.vertexFormats.push_back(mesh.vertexFormat);
        out.vertexStrides.push_back(mesh.vertexStride);
    }
}

void AnimatedModelInstance::FreeGeometry(InstanceGeometry& geometry) const
{
    // Drops only the arrays themselves; the vertices, indices and matrices they point to belong to
    // the model and the instance.
    geometry = InstanceGeometry();
}

}  // namespace tkx

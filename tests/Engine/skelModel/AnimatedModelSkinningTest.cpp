// CPU skinning into the instance's blocks and the geometry export for CPU users.
#include "ModelBuilder.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/skelModel/AnimatedModelInstance.h"
#include "Engine/skelModel/ModelConfiguration.h"

#include <gtest/gtest.h>

#include <cstring>

namespace animatedmodelskinningtest {
namespace {

using namespace modelbuilder;
using tkx::AnimatedModelInstance;

// Mirrors the bytes of one vertex in the instance's block: 12 for the position, 12 for the normal
// and 8 for uv, 32 in all. The size has to match the block's stride, since VertexAt steps by it.
struct SkinnedVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Copies the bytes out instead of casting the pointer, so alignment does not matter. Nothing is
// checked: the mesh must have a block and the vertex must lie in it.
SkinnedVertex VertexAt(const AnimatedModelInstance& instance, int mesh, int vertex)
{
    SkinnedVertex out;
    std::memcpy(&out, instance.m_SkinnedVertices[size_t(mesh)].data() + size_t(vertex) * sizeof out, sizeof out);
    return out;
}

// Node 0 at the origin, node 1 at (10, 0, 0) turned a quarter about z; a skinned mesh of four
// vertices over them and a rigid mesh on node 1.
std::unique_ptr<tkx::AnimatedModel> SkinModel()
{
    auto model = NewModel();
    AddNode(*model, "root", -1);
    AddNode(*model, "tip", 0, CVector(10.0f, 0.0f, 0.0f), ZRotation(1.5707964f));
    AddAnimation(*model, "STAND1", 2, 100);
    // The reference points into the model's meshes. Adding the rigid mesh below may move them, so
    // the weights are filled in before that.
    tkx::ModelMesh& skinned = AddMesh(*model, tkx::ModelMesh::SKINNED, 0, 4);
    const CVector up(0.0f, 1.0f, 0.0f);
    skinned.skinWeights[0].count = 0;
    skinned.skinWeights[1].count = 1;
    // Position and normal are given in the space of the node. Turned a quarter, (1, 0, 0) becomes
    // (0, 1, 0), and the node's offset moves the position to (10, 1, 0).
    skinned.skinWeights[1].influences[0] = Influence(1, 1.0f, CVector(1.0f, 0.0f, 0.0f), CVector(1.0f, 0.0f, 0.0f));
    skinned.skinWeights[2].count = 2;
    // Weights are not scaled up to 1: 0.5 * 2 + 0.25 * 2 puts the vertex at x = 1.5, and the
    // normal shrinks to 0.75.
    skinned.skinWeights[2].influences[0] = Influence(0, 0.5f, CVector(2.0f, 0.0f, 0.0f), up);
    skinned.skinWeights[2].influences[1] = Influence(0, 0.25f, CVector(2.0f, 0.0f, 0.0f), up);
    skinned.skinWeights[3].count = 3;
    skinned.skinWeights[3].influences[0] = Influence(0, 1.0f, CVector(3.0f, 0.0f, 0.0f), up);
    skinned.skinWeights[3].influences[1] = Influence(40, 1.0f, CVector(9.0f, 9.0f, 9.0f), up);
    skinned.skinWeights[3].influences[2] = Influence(-2, 1.0f, CVector(9.0f, 9.0f, 9.0f), up);
    AddMesh(*model, tkx::ModelMesh::RIGID, 1);
    model->BindAnimationsToActions(false);
    return model;
}

TEST(AnimatedModelSkinning, SkinnedPositionsAndNormals)
{
    auto model = SkinModel();
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    // Four vertices of 32 bytes. The rigid mesh is drawn from its own vertices and gets no block.
    ASSERT_EQ(4u * 32u, instance.m_SkinnedVertices[0].size());
    EXPECT_TRUE(instance.m_SkinnedVertices[1].empty());
    // The memory past the pose holds far-off matrices, so a read outside the pose would show.
    tkx::NodeTransform stray;
    stray.matrix.m41 = 1000.0f;
    instance.m_Pose.reserve(64);
    // 64 entries cover the stray influence on node 40. Shrinking to 2 keeps the allocation, so the
    // matrices with x = 1000 stay behind the real pose.
    instance.m_Pose.resize(64, stray);
    instance.m_Pose.resize(2);
    model->UpdateSkinnedMeshes(instance, false, nullptr);
    const struct {
        int vertex;
        float position[3];
        float normal[3];
    } cases[] = {
        {0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},     // no influence
        {1, {10.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},    // rotated and moved by node 1
        {2, {1.5f, 0.0f, 0.0f}, {0.0f, 0.75f, 0.0f}},    // weights summing to 0.75 scale it
        {3, {3.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},     // influences on missing nodes skipped
    };
    for (const auto& c : cases) {
        const SkinnedVertex v = VertexAt(instance, 0, c.vertex);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(c.position[i], v.position[i], 1e-4f) << c.vertex << " " << i;
            EXPECT_NEAR(c.normal[i], v.normal[i], 1e-4f) << c.vertex << " " << i;
        }
        // The source vertices carry their own number in u, which shows that each vertex received
        // its own data and not a neighbour's.
        EXPECT_EQ(float(c.vertex), v.uv[0]);  // copied from the source vertices
    }
}

TEST(AnimatedModelSkinning, CopySkippedAndMeshesOffTheList)
{
    auto model = SkinModel();
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    // Byte 24 is where the uv of vertex 0 begins. Its source u is 0, so any other value afterwards
    // means that the copy did not run.
    std::memset(instance.m_SkinnedVertices[0].data() + 24, 0x7f, 8);
    tkx::g_Kernel->GetTimer()->Tick();
    model->Animate(instance, true, nullptr);
    EXPECT_NE(0.0f, VertexAt(instance, 0, 0).uv[0]);  // untouched: the copy was skipped

    tkx::ModelConfiguration empty;  // no mesh listed: nothing skinned
    instance.m_SkinnedVertices[0].assign(instance.m_SkinnedVertices[0].size(), 0);
    // A new stamp, so that a block left at zero is due to the empty list and not to work already
    // done for this frame.
    tkx::g_Kernel->GetTimer()->Tick();
    model->Animate(instance, false, &empty);
    // Vertex 1 would have x = 10 if it had been skinned, so 0 proves that it was not.
    EXPECT_EQ(0.0f, VertexAt(instance, 0, 1).position[0]);

    model->m_Meshes[0].node = -1;  // a mesh on node -1 is never skinned
    // The null list leaves no mesh out, so here the node of -1 is the sole reason for skipping.
    model->UpdateSkinnedMeshes(instance, false, nullptr);
    EXPECT_EQ(0.0f, VertexAt(instance, 0, 1).position[0]);
}

TEST(AnimatedModelSkinning, GeometryExport)
{
    auto model = SkinModel();
    AnimatedModelInstance instance;
    instance.SetModel(model.get());
    tkx::InstanceGeometry geometry;
    instance.GetGeometry(geometry);
    ASSERT_EQ(2, geometry.meshCount);
    // The export hands out pointers and copies no vertices. They hold only while the instance and
    // the model live and their vectors stay put.
    EXPECT_EQ(instance.m_SkinnedVertices[0].data(), geometry.vertices[0]);
    // Null because skinned vertices already include the node transforms. The rigid mesh is
    // exported untransformed, with the matrix of node 1 for the caller to apply.
    EXPECT_EQ(nullptr, geometry.worldMatrices[0]);
    EXPECT_EQ(model->m_Meshes[1].vertices.data(), geometry.vertices[1]);
    EXPECT_EQ(&instance.m_Pose[1].matrix, geometry.worldMatrices[1]);
    EXPECT_EQ(4, geometry.vertexCounts[0]);
    EXPECT_EQ(1, geometry.triangleCounts[0]);
    EXPECT_EQ(model->m_Meshes[1].indices.data(), geometry.indices[1]);
    EXPECT_EQ(0, geometry.flags[1]);
    EXPECT_EQ(7, geometry.vertexFormats[1]);
    EXPECT_EQ(32, geometry.vertexStrides[1]);
    // Empties the lists of the export; the vertices and indices they pointed to belong to the
    // instance and the model.
    instance.FreeGeometry(geometry);
    EXPECT_EQ(0, geometry.meshCount);
    EXPECT_TRUE(geometry.vertices.empty());
}

}  // namespace
}  // namespace animatedmodelskinningtest

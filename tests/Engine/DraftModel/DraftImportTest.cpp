// The import of a read draft file: mesh kinds, skin weights, empty meshes, bounds, node-space
// buffers and the action binding.
#include "Engine/DraftModel/DraftImport.h"

#include "DraftFixture.h"
#include "Engine/DraftModel/DraftRecords.h"
#include "Engine/skelModel/ModelActions.h"

#include <gtest/gtest.h>

namespace draftimporttest {

using namespace draftfixture;
using tkx::ModelMesh;

class DraftImport : public DraftTest {};

TEST_F(DraftImport, WithoutAnimationsEveryMeshIsStatic)
{
    dw::Model model = SmallModel();
    model.animations.clear();
    // With this mesh the file holds kinds 1, 2 and 4, and without animations all three must end up
    // static.
    model.meshes.push_back(Triangle(4, 0));
    ASSERT_TRUE(Load(model));
    for (const ModelMesh& mesh : m_model->m_Meshes)
        EXPECT_EQ(ModelMesh::STATIC, mesh.kind) << mesh.index;
    // The counts are indexed by drawn kind: 0 rigid, 1 skinned, 2 static. They go from 0, 0, 3
    // here to 2, 1, 0 once the default stand is on.
    EXPECT_EQ(0, m_model->m_HeaderMeshCounts[0]);
    EXPECT_EQ(0, m_model->m_HeaderMeshCounts[1]);
    EXPECT_EQ(3, m_model->m_HeaderMeshCounts[2]);
    // The skinned mesh drawn static keeps no influences.
    EXPECT_EQ(3u, m_model->m_Meshes[1].components.size());
    EXPECT_NE(-1, m_model->m_Meshes[1].vertexBuffer.handle);

    // Load creates a new model and copies this flag into it before reading, so the change applies
    // to the next load. The flag alone brings back the moving kinds, although the file still has
    // no animation.
    m_defaultStand = true;
    ASSERT_TRUE(Load(model));
    EXPECT_EQ(ModelMesh::RIGID, m_model->m_Meshes[2].kind);
    EXPECT_EQ(ModelMesh::SKINNED, m_model->m_Meshes[1].kind);
    EXPECT_EQ(2, m_model->m_HeaderMeshCounts[0]);
    EXPECT_EQ(1, m_model->m_HeaderMeshCounts[1]);
    EXPECT_EQ(0, m_model->m_HeaderMeshCounts[2]);
}

// Mesh 0 hangs on node 1 (arm, under root); the change is on the arm in a later animation, or on
// the root, or on a node outside the chain.
TEST_F(DraftImport, RigidMeshThatNeverMovesBecomesStatic)
{
    struct Case {
        int node;
        float change;
        int kind;
    };
    // The tolerance lies between the two small changes: 0.0001 counts as standing still, 0.0002 as
    // movement. A change on the root counts too, because the arm hangs from it, while even 0.5 on
    // the sibling node 2 is ignored.
    const Case cases[] = {
        {1, 0.0001f, ModelMesh::STATIC}, {1, 0.0002f, ModelMesh::RIGID}, {0, 0.0002f, ModelMesh::RIGID},
        {2, 0.5f, ModelMesh::STATIC},
    };
    for (const Case& c : cases) {
        dw::Model model = SmallModel();
        model.nodes.push_back({"other", 0, {}, {}});
        // Both animations are built after the third node is added, because a pose needs one entry
        // for each node. This also drops the arm movement SmallModel puts in its own animation,
        // which would keep the mesh rigid in every case.
        model.animations = {Rest(model, "STAND1", 2), Rest(model, "MOVE1", 3)};
        // The change sits in the last frame of the last animation, so a comparison that stops
        // early would miss it.
        model.animations[1].frames[2][size_t(c.node)].rotation.z += c.change;
        ASSERT_TRUE(Load(model));
        EXPECT_EQ(c.kind, m_model->m_Meshes[0].kind) << c.node << " " << c.change;
    }
    const tkx::DraftNodeFrame a = {{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}};
    tkx::DraftNodeFrame b = a;
    // The cases above change rotation only; scale is checked directly on the comparison.
    b.scale[2] = 1.0002f;
    EXPECT_FALSE(tkx::DraftFramesEqual(a, b));
}

TEST_F(DraftImport, StrongestFourInfluencesAsRead)
{
    dw::Model model = SmallModel();
    model.nodes.push_back({"n2", 1, {}, {}});
    model.nodes.push_back({"n3", 2, {}, {}});
    model.nodes.push_back({"n4", 3, {}, {}});
    model.nodes.push_back({"n5", 4, {}, {}});
    model.animations[0] = Rest(model, "STAND1", 2);
    // The six weights add up to 1. The strongest four, 0.3, 0.25, 0.2 and 0.1, add up to 0.85 and
    // are kept as read: rescaling would turn 0.3 into about 0.353.
    model.meshes[1].influences[0] = {{0, 0.1f}, {1, 0.3f}, {2, 0.05f}, {3, 0.2f}, {4, 0.25f}, {5, 0.1f}};
    ASSERT_TRUE(Load(model));
    const tkx::SkinWeights& six = m_model->m_Meshes[1].skinWeights[0];
    ASSERT_EQ(4, six.count);
    const float expected[4] = {0.3f, 0.25f, 0.2f, 0.1f};
    const int nodes[3] = {1, 4, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(expected[i], six.influences[i].weight) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nodes[i], six.influences[i].node) << i;
    // Nodes 0 and 5 tie at 0.1 for the last place, so either may be kept.
    EXPECT_TRUE(six.influences[3].node == 0 || six.influences[3].node == 5);
    EXPECT_EQ(2, m_model->m_Meshes[1].skinWeights[1].count);
    // A vertex without influences is accepted and keeps a count of 0.
    EXPECT_EQ(0, m_model->m_Meshes[1].skinWeights[2].count);
}

TEST_F(DraftImport, EmptyMeshStaysNamelessAndUndrawn)
{
    dw::Model model = SmallModel();
    model.meshes.push_back(Triangle(1, 1));
    // The three vertices stay; having no triangles is enough to make the mesh empty.
    model.meshes.back().triangles.clear();
    model.groups.reset();
    test::LogCapture log;
    ASSERT_TRUE(Load(model));
    EXPECT_EQ('E', log.LetterOf("ERROR: SAM model contains empty mesh named mesh2"));
    // The file puts this mesh on node 1, but an empty mesh gets neither its node nor its name.
    EXPECT_EQ(-1, m_model->m_Meshes[2].node);
    EXPECT_EQ('\0', m_model->m_Meshes[2].name[0]);
    EXPECT_STREQ("mesh1", m_model->m_Meshes[1].name);

    model.meshes = {Triangle(1, 1)};
    model.meshes[0].vertexCount = 0;
    for (dw::Component& component : model.meshes[0].components)
        component.data.clear();
    model.meshes[0].triangles.clear();
    ASSERT_TRUE(Load(model));
    // No vertex widens the box, so the bounds keep their starting values, with the minimum above
    // the maximum. Code that uses the bounds can meet such an inverted box.
    EXPECT_FLOAT_EQ(10000.0f, m_model->m_BoundsMin.x);
    EXPECT_FLOAT_EQ(-10000.0f, m_model->m_BoundsMax.y);
}

TEST_F(DraftImport, BadBoneIndexIsLoggedAndTheLoadGoesOn)
{
    dw::Model model = SmallModel();
    // The model has nodes 0 and 1, so 7 is out of range. The index is logged and still stored as
    // read.
    model.meshes[1].influences[1] = {{0, 0.5f}, {7, 0.5f}};
    test::LogCapture log;
    ASSERT_TRUE(Load(model));
    EXPECT_TRUE(test::Logged(log, "Error: invalid model: '" + PathOf("model.sam") +
                                      "': mesh 1 influence 1 bone index invalid: 7"));
    EXPECT_EQ(7, m_model->m_Meshes[1].skinWeights[1].influences[1].node);
}

// Node 1 stands at (0, 1, 0): the rigid mesh's buffer holds its vertices one unit lower, its
// vertex data stays where the file put it. A skinned vertex's influence position is in its node's space.
TEST_F(DraftImport, BuffersHoldNodeSpaceVertices)
{
    ASSERT_TRUE(Load(SmallModel()));
    const ModelMesh& rigid = m_model->m_Meshes[0];
    ASSERT_EQ(ModelMesh::RIGID, rigid.kind);
    ASSERT_GE(rigid.vertexBuffer.handle, 0);
    const auto* buffer = static_cast<const uint8_t*>(m_device->LockVbPoolField(rigid.vertexBuffer));
    ASSERT_NE(nullptr, buffer);
    // A vertex takes 32 bytes: three floats of position, three of normal and two of texture
    // coordinates. The bytes are copied out before the field is unlocked.
    tkx::Vector<uint8_t> copy(buffer, buffer + 3 * 32);
    m_device->UnlockVbPoolField(rigid.vertexBuffer);
    // Byte 32 is the x of vertex 1 and byte 36 its y. The file has (1, 0, 0), and less the node's
    // height of 1 the y becomes -1.
    EXPECT_FLOAT_EQ(1.0f, FloatAt(copy, 32));
    EXPECT_FLOAT_EQ(-1.0f, FloatAt(copy, 36));
    EXPECT_FLOAT_EQ(0.0f, FloatAt(rigid.vertices, 36));
    EXPECT_FLOAT_EQ(1.0f, FloatAt(copy, 12 + 4));  // the normal is not moved

    const uint16_t* indices = m_device->LockIbPoolField(rigid.indexBuffer);
    ASSERT_NE(nullptr, indices);
    EXPECT_EQ(2, indices[2]);
    m_device->UnlockIbPoolField(rigid.indexBuffer);

    const tkx::SkinWeights& weights = m_model->m_Meshes[1].skinWeights[1];
    ASSERT_EQ(2, weights.count);
    // Vertex 1 is stored once per influence: (1, 0, 0) for the root at the origin and (1, -1, 0)
    // for the arm. The bind matrix of the arm carries the same -1 as its y translation.
    EXPECT_FLOAT_EQ(0.0f, weights.influences[0].position[1]);
    EXPECT_FLOAT_EQ(-1.0f, weights.influences[1].position[1]);
    EXPECT_FLOAT_EQ(1.0f, weights.influences[1].position[0]);
    EXPECT_FLOAT_EQ(-1.0f, m_model->m_BindMatrices[1].m42);
}

TEST_F(DraftImport, AnimationsBindToActions)
{
    dw::Model model = SmallModel();
    model.animations = {Rest(model, "ATTACK1", 1), Rest(model, "BLOCK1", 1), Rest(model, "DANCE", 1)};
    model.animations[0].next = 2;
    ASSERT_TRUE(Load(dw::Encode(model), true));
    const int attack = tkx::FindModelAction("ATTACK1");
    // Checked before use, since -1 cast to size_t would index far outside the table.
    ASSERT_GE(attack, 0);
    EXPECT_EQ(0, m_model->m_ActionAnimations[size_t(attack)]);
    // The file's 2 arrives as index 1, so the model's value is one lower than the file's. An
    // animation without a successor gets -1.
    EXPECT_EQ(1, m_model->m_Animations[0].next);
    EXPECT_EQ(-1, m_model->m_Animations[2].next);

    // Without next actions the link in the file is ignored and each animation names itself as its
    // successor.
    ASSERT_TRUE(Load(dw::Encode(model), false));
    for (int16_t a = 0; a < 3; ++a)
        EXPECT_EQ(a, m_model->m_Animations[size_t(a)].next);
}

}  // namespace draftimporttest

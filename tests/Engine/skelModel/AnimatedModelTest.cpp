// The model's rest pose, its records and its release.
#include "Engine/skelModel/ModelFixture.h"

#include "Core/math/CMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using tkx::AnimatedModel;
using tkx::ModelNode;

ModelNode Node(const char* name, int parent, CVector position, Quaternion rotation = {})
{
    ModelNode node;
    // Copies at most one character less than the field holds, so a longer name is cut and the last
    // byte is not written.
    std::strncpy(node.name, name, sizeof node.name - 1);
    node.parent = parent;
    node.position = position;
    node.rotation = rotation;
    return node;
}

// A quarter turn about the vertical axis: x goes to -z (row-vector convention).
const Quaternion kQuarterTurnY(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));

void ExpectMatrix(const CMatrix& expected, const CMatrix& actual, const char* what)
{
    // Compares within 1e-5 because the quarter turn is built from rounded square roots. A mismatch
    // does not end the loop, so a failure lists every element that differs.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.Data()[i], actual.Data()[i], 1e-5f) << what << " element " << i;
}

CMatrix Translation(float x, float y, float z)
{
    CMatrix matrix;
    matrix.SetRotationTranslation(Quaternion(), CVector(x, y, z));
    return matrix;
}

// root (1, 0, 0) <- arm: quarter turn, (0, 2, 0) <- hand (3, 0, 0); "hand" twice; a loop between
// the last two nodes.
AnimatedModel& Chain(AnimatedModel& model)
{
    // The loop nodes are 4 and 5. Node 4 has a parent with a higher index than its own, so this
    // table can't be walked on the assumption that parents come first.
    model.m_Nodes = {Node("root", -1, {1, 0, 0}), Node("arm", 0, {0, 2, 0}, kQuarterTurnY),
                     Node("hand", 1, {3, 0, 0}),  Node("hand", -1, {9, 9, 9}),
                     Node("loopA", 5, {1, 0, 0}), Node("loopB", 4, {0, 1, 0})};
    return model;
}

TEST(AnimatedModel, RestPoseMatrices)
{
    AnimatedModel model;
    Chain(model);
    // hand: (3, 0, 0) turned by the arm to (0, 0, -3), moved by (0, 2, 0) and then (1, 0, 0).
    CMatrix hand = kQuarterTurnY.ToMatrix();
    // Translation sits in the fourth row. The upper part stays the arm's rotation, as neither root
    // nor hand turns.
    hand.m41 = 1.0f;
    hand.m42 = 2.0f;
    hand.m43 = -3.0f;
    const CMatrix identity = CMatrix::Identity();
    struct Case {
        const char* what;
        int index;
        CMatrix expected;
    };
    const Case cases[] = {
        {"root gives its local matrix", 0, Translation(1, 0, 0)},
        {"a chain multiplies up to the root", 2, hand},
        {"negative index", -1, identity},
        {"index past the last node", 6, identity},
    };
    for (const Case& c : cases) {
        // Starts away from every expected result, so a call that leaves the matrix untouched
        // fails, even where identity is expected. The returned matrix and the one passed in are
        // checked separately, since callers may use either.
        CMatrix out = Translation(5, 5, 5);
        ExpectMatrix(c.expected, model.GetNodeMatrix(out, c.index), c.what);
        ExpectMatrix(c.expected, out, c.what);
    }

    EXPECT_EQ(2, model.GetNodeIndexByName("hand")) << "the first of two equal names";
    EXPECT_EQ(-1, model.GetNodeIndexByName("Hand")) << "names compare exactly";
    CMatrix out;
    EXPECT_TRUE(model.GetNodeMatrixByName("hand", out, false));
    ExpectMatrix(hand, out, "by name");
    EXPECT_TRUE(model.GetNodeMatrixByName("hand", out, true));
    ExpectMatrix(Translation(3, 0, 0), out, "local only ignores the parents");
    // Filled again to show that a failed lookup writes identity and does not leave the caller's
    // old matrix in place.
    out = Translation(5, 5, 5);
    EXPECT_FALSE(model.GetNodeMatrixByName("foot", out, false));
    ExpectMatrix(identity, out, "a missing name");

    // A parent loop from a broken file ends after one pass over the nodes.
    EXPECT_TRUE(model.GetNodeMatrixByName("loopA", out, false));
    // Only a finite value is asked for, since the sum depends on where the walk stops. The main
    // point is that the call returns at all.
    EXPECT_TRUE(std::isfinite(out.m41));

    // Being const, it also holds both lookups to changing nothing in the model.
    const AnimatedModel empty;
    EXPECT_EQ(-1, empty.GetNodeIndexByName("root"));
    EXPECT_FALSE(empty.GetNodeMatrixByName("root", out, false));
}

TEST(AnimatedModel, MeshMaterialFallsBackToRowZero)
{
    AnimatedModel model;
    const tkx::ModelMesh mesh;
    EXPECT_EQ(nullptr, model.GetMeshMaterial(mesh, 0)) << "no rows";
    // Row 0 becomes {a, a2} and row 1 {b, b2}, so the effect name tells both the row and the
    // material that were picked.
    model.m_Skins = {{modeltest::Material("a", {})}, {modeltest::Material("b", {})}};
    model.m_Skins[0].push_back(modeltest::Material("a2", {}));
    model.m_Skins[1].push_back(modeltest::Material("b2", {}));

    struct Case {
        int material, row;
        const char* effect;
    };
    // A row out of range falls back to row 0 with the material kept: material 1 in row 2 or -1
    // gives a2. A negative material gives the first material of row 0 whatever the row, so -1 in
    // row 1 is a, not b. A material past the end has no fallback: 2 gives null, which callers must
    // expect.
    for (const Case& c : {Case{1, 1, "b2"}, Case{1, 2, "a2"}, Case{1, -1, "a2"}, Case{-1, 1, "a"}, Case{-5, 0, "a"},
                          Case{2, 0, nullptr}}) {
        tkx::ModelMesh user;
        user.material = c.material;
        const tkx::MeshMaterial* material = model.GetMeshMaterial(user, c.row);
        if (!c.effect) {
            EXPECT_EQ(nullptr, material) << c.material;
            continue;
        }
        ASSERT_NE(nullptr, material) << c.material << " in row " << c.row;
        EXPECT_STREQ(c.effect, material->passes[0].effectName.c_str()) << c.material << " in row " << c.row;
    }
}

TEST(AnimatedModel, ShapesByIndexAndFreshDefaults)
{
    AnimatedModel model;
    EXPECT_TRUE(model.m_LoadAllSkins);
    EXPECT_EQ(-1, model.m_ActionAnimations[0]);
    EXPECT_EQ(-1, model.m_ActionAnimations[31]);
    ExpectMatrix(CMatrix::Identity(), model.m_Transform, "transform");
    const tkx::NodeJointLimits limits;
    // The float value of two pi: a joint without limits of its own may make a full turn either
    // way.
    EXPECT_FLOAT_EQ(-6.2831855f, limits.minimum.y);
    EXPECT_FLOAT_EQ(6.2831855f, limits.maximum.z);

    // Different lengths on purpose: index 1 exists among the physic shapes but not among the node
    // shapes, so an accessor that checked against the wrong table would show.
    model.m_PhysicShapes.resize(2);
    model.m_NodeShapes.resize(1);
    model.m_PhysicShapes[1].group = 2;
    EXPECT_EQ(2, model.GetPhysicShape(1)->group);
    EXPECT_EQ(nullptr, model.GetPhysicShape(2));
    EXPECT_EQ(nullptr, model.GetPhysicShape(-1));
    EXPECT_NE(nullptr, model.GetNodeShape(0));
    EXPECT_EQ(nullptr, model.GetNodeShape(1));
    // The pointer leads into the model itself, not to a copy, so it is good only as long as the
    // model is.
    EXPECT_EQ(&model.m_CollisionVertices, model.GetCollisionVertices());
}

using AnimatedModelRelease = modeltest::ModelTest;

TEST_F(AnimatedModelRelease, ANeverLoadedModelTouchesNoDevice)
{
    // On the heap so that the destructor runs before the counts are read; they cover both the
    // explicit Clear and the one that may follow from deletion.
    auto* model = new AnimatedModel;
    model->m_Skins = {{modeltest::Material("plain", {0, 3})}};
    model->m_Meshes.resize(2);
    // A static mesh is the kind whose buffers Clear gives back, but this one never got any, so
    // there must be no call for it.
    model->m_Meshes[0].kind = tkx::ModelMesh::STATIC;
    Calls().Clear();
    model->Clear();
    delete model;
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_EQ(0, m_modelDevice->resourceCalls);
}

TEST_F(AnimatedModelRelease, ClearGivesEverythingBackOnceAndMayRunTwice)
{
    WriteEffect("plain");
    WriteTexture("models/0.dds");
    AnimatedModel model;
    model.m_FilePath = "models";
    model.m_Skins = {{modeltest::Material("plain", {0})}};
    // Loads models/0.dds, from the model's folder and the binding's name, and both variants of the
    // effect.
    model.LoadSkinResources(0);
    model.m_Meshes.resize(2);
    model.m_Meshes[0].kind = tkx::ModelMesh::STATIC;
    model.m_Meshes[0].vertexBuffer = m_device->AddVbPoolField(tkx::VertexType(7), 4);
    model.m_Meshes[0].indexBuffer = m_device->AddIbPoolField(6);
    model.m_Meshes[1].kind = tkx::ModelMesh::SKINNED;
    // Kept outside the model, because Clear empties m_Meshes and the mesh's own copy of the slot
    // goes with it.
    const tkx::VbPoolField streamed = m_device->AddVbPoolField(tkx::VertexType(7), 4);
    model.m_Meshes[1].vertexBuffer = streamed;
    ASSERT_EQ(1, LiveTextures());
    ASSERT_EQ(2u, LiveEffects()) << "variants 0 and 1";

    test::LogCapture log;
    model.Clear();
    EXPECT_EQ(0, LiveTextures());
    EXPECT_EQ(0u, LiveEffects());
    EXPECT_TRUE(model.m_Skins.empty());
    EXPECT_TRUE(model.m_Meshes.empty());
    Calls().Clear();
    // Taken after the first Clear, whose calls are expected. The second finds no rows or meshes
    // and must not reach the device; a repeated release would show here or as a logged line.
    const int calls = m_modelDevice->resourceCalls;
    model.Clear();
    EXPECT_EQ(0u, Calls().Size());
    EXPECT_EQ(calls, m_modelDevice->resourceCalls);
    EXPECT_TRUE(log.texts().empty()) << log.texts().front();
    // A copy, since the release resets the handle it is given and streamed is const. Clear skips
    // the buffers of skinned meshes, so whoever added the slot has to give it back.
    tkx::VbPoolField left = streamed;
    m_device->ReleaseVbPoolField(left);
    EXPECT_EQ(-1, left.handle) << "the skinned mesh's slot is not the model's to give back";
}

}  // namespace

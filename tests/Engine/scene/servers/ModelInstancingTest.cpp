// The lit pass's instanced stage: which runs of equal meshes become one draw, how large the
// batches grow, what the instanced effect receives and the streams it leaves behind.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "dxrender9/shaders/EffectParams.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace modelinstancingtest {

using modeldrawdoubles::RecordingEffect;
using modelrendertest::ModelRenderTest;

// Tells instanced from single draws by the effect used: the material gives the instanced passes
// one recording effect and the plain shadow-map pass another. A test sets maxInstances on the
// instanced technique, places boxes and counts what Draw reports.
class ModelInstancing : public ModelRenderTest {
protected:
    void SetUp() override
    {
        ModelRenderTest::SetUp();
        // Instancing is a device feature that the fake device reports only when it is listed here.
        m_serverDevice->features.insert(tkx::FEATURE_INSTANCING);
        // The nodes lie in the shadow-map area of this frame (PlaceBoxes): the receiving variants
        // are the ones drawn.
        m_material.passes[tkx::MaterialPass::SHADOW_MAP].effect = &m_plain;
        m_material.passes[tkx::MaterialPass::INSTANCED].effect = &m_instanced;
        m_material.passes[tkx::MaterialPass::INSTANCED_SHADOW_MAP].effect = &m_instanced;
        // The parameters the instanced effect claims to have; the arrays checked in the tests
        // below are the ones for these three.
        m_instanced.params = {tkx::TOTAL_MATRIX, tkx::WORLD_MATRIX, tkx::TMP_LIGHT0_DIR};
        // Every mesh gets the same material, so boxes differ only in position and fog plane and
        // can form runs of equal meshes.
        m_logos->materialOf = [this](const tkx::ModelMesh&) { return &m_material; };
    }
    // count boxes along x, the ones whose position is listed with a fog plane.
    std::vector<SgNode*> PlaceBoxes(int count, std::vector<int> fogged = {})
    {
        std::vector<SgNode*> nodes;
        for (int i = 0; i < count; ++i) {
            modelnodetest::ModelNodeDouble& node = Place(kBox, CVector(float(i), 0.0f, 5.0f));
            // Marks the node as fitted into the shadow map in the current frame. With another
            // frame number the variants without shadows would be asked for, and those have no
            // recording effect here.
            node.SetShadowFitFrame(tkx::g_Kernel->GetTimer()->GetFrameCount());
            if (std::find(fogged.begin(), fogged.end(), i) != fogged.end())
                node.SetBorderBand(1);
            nodes.push_back(&node);
        }
        return nodes;
    }
    // The sizes of the instanced batches drawn, and the number of meshes drawn singly.
    std::pair<std::vector<int>, int> Draw(std::vector<SgNode*> nodes)
    {
        m_serverDevice->streamCalls.clear();
        m_serverDevice->drawnEffects.clear();
        m_server->Render(nodes.data(), int(nodes.size()), ModelRenderParams{});
        std::vector<int> batches;
        // A batch announces its size as "Freq 0 1 N". The prefix is nine characters long, so the
        // number starts at position 9; the reset "Freq 0 0 1" does not match.
        for (const std::string& call : m_serverDevice->streamCalls)
            if (call.rfind("Freq 0 1 ", 0) == 0)
                batches.push_back(std::stoi(call.substr(9)));
        const auto single = std::count(m_serverDevice->drawnEffects.begin(), m_serverDevice->drawnEffects.end(), &m_plain);
        const auto instanced =
            std::count(m_serverDevice->drawnEffects.begin(), m_serverDevice->drawnEffects.end(), &m_instanced);
        // Each instanced draw must have exactly one size call, otherwise the batch list would not
        // describe what was drawn.
        EXPECT_EQ(size_t(instanced), batches.size());
        return {batches, int(single)};
    }

    RecordingEffect m_plain, m_instanced;
    tkx::MeshMaterial m_material;
};

// A run is cut into batches of at most maxInstances and never more than 100, and a rest of fewer
// than three is drawn singly. So 42 nodes at 20 give 20, 20 and two single draws, while 250 at 500
// give 100, 100 and 50.
TEST_F(ModelInstancing, RunsOfEqualMeshesBecomeBatchesUpToTheTechniquesAndTheArraysRoom)
{
    const struct {
        int nodes;
        int maxInstances;
        std::vector<int> fogged;
        std::vector<int> batches;
        int single;
    } cases[] = {
        {3, 50, {}, {3}, 0},
        {2, 50, {}, {}, 2},
        {50, 20, {}, {20, 20, 10}, 0},
        {52, 20, {}, {20, 20, 12}, 0},
        {51, 20, {}, {20, 20, 11}, 0},
        {42, 20, {}, {20, 20}, 2},
        {250, 500, {}, {100, 100, 50}, 0},
        {5, 2, {}, {}, 5},      // a technique too small for the least batch
        {5, 50, {0, 2}, {3}, 2},  // the fogged ones sort last and are drawn singly
        {4, 0, {}, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.nodes) + " nodes, MaxInstances " + std::to_string(c.maxInstances));
        // Set before the draw, since the batch size follows the technique's value at that time.
        m_instanced.technique.maxInstances = c.maxInstances;
        const auto [batches, single] = Draw(PlaceBoxes(c.nodes, c.fogged));
        EXPECT_EQ(batches, c.batches);
        EXPECT_EQ(single, c.single);
    }
}

// Four of the five boxes form the batch; box 4 has a fog plane and is drawn singly. Box 1 is
// turned to show that the light direction is worked out for each node and not once for the batch.
TEST_F(ModelInstancing, TheBatchGetsEveryNodesMatricesAndLightDirectionAndTheLines)
{
    m_instanced.technique.maxInstances = 50;
    m_world->sun.direction = CVector(0.0f, 0.0f, 1.0f);
    std::vector<SgNode*> nodes = PlaceBoxes(5, {4});
    Quaternion quarter;
    quarter.FromAxisAngle(CVector(0.0f, 1.0f, 0.0f), 1.5707963f);
    auto& turned = static_cast<modelnodetest::ModelNodeDouble&>(*nodes[1]);
    turned.SetRotation(quarter);
    // The turn is carried through Update and then into the render state before the draw, because
    // the direction expected for box 1 depends on it.
    turned.Update(true, true);
    turned.CopyToRenderState();
    const size_t first = StatLines().size();
    // The line wholeModelMeshes counts both kinds of draw, 4 instanced and 1 single, while the
    // instancing lines cover the batch alone.
    EXPECT_EQ(Draw(nodes), (std::pair<std::vector<int>, int>{{4}, 1}));
    EXPECT_EQ(StatLines(first),
              (std::vector<std::string>{"instancingDips = 1", "instancingMeshes = 4", "wholeModelMeshes = 5"}));
    const std::vector<D3DMATRIX>& worlds = m_instanced.matrixArrays[tkx::WORLD_MATRIX];
    ASSERT_EQ(worlds.size(), 4u);
    EXPECT_EQ(m_instanced.matrixArrays[tkx::TOTAL_MATRIX].size(), 4u);
    // Row 3 of a world matrix holds the translation. Finding x = k in entry k shows that the batch
    // keeps the order of the nodes.
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(worlds[size_t(k)].m[3][0], float(k)) << k;
        EXPECT_FLOAT_EQ(worlds[size_t(k)].m[3][2], 5.0f) << k;
    }
    // The sunlight travels along -z: in the space of the node turned a quarter about y, along x.
    const std::vector<float>& directions = m_instanced.floatArrays[tkx::TMP_LIGHT0_DIR];
    // Three floats for each of the four nodes, packed without padding, so node k starts at 3 * k.
    ASSERT_EQ(directions.size(), 12u);
    const float expected[2][3] = {{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}};
    for (int k = 0; k < 2; ++k)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(directions[size_t(3 * k + axis)], expected[k][axis], 1e-5f) << k << " " << axis;
}

// In Direct3D 9 a stream frequency stays set until it is changed, so an instanced setting left
// behind would affect the ordinary draws that follow. Two boxes are too few for a batch and three
// are just enough, which covers both ways out of the stage.
TEST_F(ModelInstancing, StreamsCarryPlainDataAgainAfterTheStageWithOrWithoutABatch)
{
    m_instanced.technique.maxInstances = 50;
    const tkx::ModelMesh& mesh = Level(kBox, 0)->m_Meshes[0];
    const std::string plain[] = {"Freq 0 0 1", "Freq 1 0 1"};
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        Draw(PlaceBoxes(count));
        std::vector<std::string> calls;
        for (const std::string& call : m_serverDevice->streamCalls)
            if (call.rfind("Freq", 0) == 0 || call.rfind("Instanced", 0) == 0)
                calls.push_back(call);
        // Guards the accesses below: the first call, the call at index 2 and the last two.
        ASSERT_GE(calls.size(), 3u);
        // Stream 1 is set up for instance data before any batch is formed, so this call appears
        // with two boxes as well and the reset is needed there too.
        EXPECT_EQ(calls.front(), "Freq 1 2 1");
        EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()), std::vector<std::string>(plain, plain + 2));
        if (count == 3)
            EXPECT_EQ(calls[2], "InstancedStreams " + std::to_string(mesh.vertexBuffer.handle) + " " +
                                    std::to_string(m_server->GetInstanceIndexBuffer()));
        else
            EXPECT_EQ(calls.size(), 3u);
    }
}

// Calls the stage directly instead of through Render, so that single draws cannot add stream calls
// of their own. The lists are gathered once with default parameters, as in the tests above, and
// the same lists go through modes 1 to 5.
TEST_F(ModelInstancing, OtherModesLeaveTheListAsItIsAndAddNoLine)
{
    m_instanced.technique.maxInstances = 50;
    std::vector<SgNode*> nodes = PlaceBoxes(4);
    m_server->GatherVisibleMeshes(nodes.data(), 4, ModelRenderParams{}, m_lists);
    const size_t first = StatLines().size();
    m_serverDevice->streamCalls.clear();
    for (const int mode : {1, 2, 3, 4, 5}) {
        ModelRenderParams params;
        params.mode = mode;
        m_server->DrawInstanced(m_lists.meshes.data(), m_lists.meshOrder.data(), m_lists.meshCount, params);
    }
    // The drawn flag marks a mesh the stage has dealt with. It must stay false here, so that the
    // meshes are still there for the single draws.
    for (int i = 0; i < m_lists.meshCount; ++i)
        EXPECT_FALSE(m_lists.meshes[size_t(i)].drawn) << i;
    EXPECT_TRUE(StatLines(first).empty());
    EXPECT_TRUE(m_serverDevice->streamCalls.empty());
}

}  // namespace modelinstancingtest

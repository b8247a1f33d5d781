// The renderer's lists: the level of detail by distance, the choice between geometry, the turn
// toward the impostor view and the impostor, the sort keys and the bound of the mesh list.
#include "Engine/scene/servers/ModelRenderFixture.h"

#include "Engine/scene/servers/ModelDrawLists.h"
#include "Engine/skelModel/MeshMaterial.h"
#include "support/AssertRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace modelrenderliststest {

using modelrendertest::ModelRenderTest;

// The argument is a squared distance, so the limits 10000, 40000 and 90000 stand for 100, 200 and
// 300 units. A distance exactly on a limit keeps the finer level.
TEST(ModelDetailLevel, DistancesAreComparedStrictlyAndSquared)
{
    // Each limit comes in a pair, the limit itself and a value just above it: 40000 gives level 1
    // and 40000.01 level 2. The last case shows that the level stops at 3 however far away the
    // model is.
    const std::pair<float, int> cases[] = {{0.0f, 0},       {10000.0f, 0}, {10000.01f, 1}, {40000.0f, 1},
                                           {40000.01f, 2},  {90000.0f, 2}, {90000.01f, 3}, {1e12f, 3}};
    for (const auto& [squared, level] : cases)
        EXPECT_EQ(level, DetailLevelForDistance(squared)) << squared;
}

class ModelRenderLists : public ModelRenderTest {};

// Modes 1 to 5 expect level 0 geometry even at 1000 units. Only mode 0 swaps by distance, and a
// reflected pass goes straight from geometry (140) to the impostor (160) with no turned stage
// between.
TEST_F(ModelRenderLists, EachNodeIsGeometryTurnedGeometryOrAnImpostorByModeAndDistance)
{
    enum Drawn { kGeometry, kTurned, kImpostor };
    const struct {
        int mode;
        bool reflection;
        // Either flag alone is enough to keep geometry: with the pass's or the node's flag off,
        // the rover at 400 is drawn as level 3.
        bool impostors;  // the pass's flag
        int32_t allowed;  // the node's flag
        int item;
        float distance;
        Drawn drawn;
        // The level expected of the mesh, not read for an impostor. The box at 280 expects 0,
        // though its distance alone would give 2.
        int level;
    } cases[] = {
        {0, false, true, 1, kRover, 50.0f, kGeometry, 0},   {0, false, true, 1, kRover, 240.0f, kGeometry, 2},
        {0, false, true, 1, kRover, 260.0f, kTurned, 2},    {0, false, true, 1, kRover, 300.0f, kTurned, 2},
        {0, false, true, 1, kRover, 310.0f, kImpostor, 0},  {0, true, true, 1, kRover, 140.0f, kGeometry, 1},
        {0, true, true, 1, kRover, 160.0f, kImpostor, 0},   {0, false, true, 0, kRover, 400.0f, kGeometry, 3},
        {0, true, true, 0, kRover, 400.0f, kGeometry, 3},   {0, false, false, 1, kRover, 400.0f, kGeometry, 3},
        {0, false, true, 1, kBox, 280.0f, kTurned, 0},      {1, false, true, 1, kRover, 1000.0f, kGeometry, 0},
        {2, false, true, 1, kRover, 1000.0f, kGeometry, 0}, {3, true, true, 1, kRover, 1000.0f, kGeometry, 0},
        {4, false, true, 1, kRover, 1000.0f, kGeometry, 0}, {5, false, true, 1, kRover, 1000.0f, kGeometry, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.distance) +
                     (c.reflection ? " reflected" : "") + (c.allowed ? "" : " not allowed"));
        // The node lies on the x axis, so the case's distance is its distance from the origin.
        modelnodetest::ModelNodeDouble& node = Place(c.item, CVector(c.distance, 0.0f, 0.0f));
        node.impostors = c.allowed;
        ModelRenderParams params;
        params.mode = c.mode;
        params.reflectedPass = c.reflection;
        params.impostors = c.impostors;
        SgNode* nodes[] = {&node};
        // The loop never clears m_lists, so the exact counts below hold only if each gathering
        // starts its lists over.
        m_server->GatherVisibleMeshes(nodes, 1, params, m_lists);
        // An impostor entry names the level 0 model whatever the distance, together with the
        // server's record of the item, and the node must leave no mesh behind in the other list.
        if (c.drawn == kImpostor) {
            ASSERT_EQ(m_lists.impostorCount, 1);
            EXPECT_EQ(m_lists.meshCount, 0);
            EXPECT_EQ(m_lists.impostors[0].node, &node);
            EXPECT_EQ(m_lists.impostors[0].model, Level(c.item, 0));
            EXPECT_EQ(m_lists.impostors[0].record, m_server->GetEntry(c.item));
            continue;
        }
        EXPECT_EQ(m_lists.impostorCount, 0);
        ASSERT_EQ(m_lists.meshCount, 1);
        const MeshDrawEntry& entry = m_lists.meshes[0];
        EXPECT_EQ(entry.model, Level(c.item, c.level));
        EXPECT_EQ(entry.mesh, &Level(c.item, c.level)->m_Meshes[0]);
        EXPECT_EQ(entry.node, &node);
        EXPECT_FALSE(entry.drawn);
        // A turned model has the same mesh and level as plain geometry; this flag alone tells the
        // two apart.
        EXPECT_EQ(entry.transition, c.drawn == kTurned);
    }
}

TEST_F(ModelRenderLists, EachMeshGetsItsMaterialForItsNode)
{
    tkx::MeshMaterial material;
    std::vector<const tkx::ModelMesh*> asked;
    // Records which mesh is asked about and gives the same material to all, so the address check
    // below shows that the manager's answer went into the entry.
    m_logos->materialOf = [&](const tkx::ModelMesh& mesh) {
        asked.push_back(&mesh);
        return &material;
    };
    // The rover at 150 has a squared distance of 22500, between 10000 and 40000, so the material
    // must be asked for its level 1 mesh and not for level 0.
    SgNode* nodes[] = {&Place(kTruck, CVector(1.0f, 0.0f, 0.0f)), &Place(kRover, CVector(0.0f, 0.0f, 150.0f))};
    m_server->GatherVisibleMeshes(nodes, 2, ModelRenderParams{}, m_lists);
    ASSERT_EQ(m_lists.meshCount, 2);
    EXPECT_EQ(asked, (std::vector<const tkx::ModelMesh*>{&Level(kTruck, 0)->m_Meshes[0], &Level(kRover, 1)->m_Meshes[0]}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(m_lists.meshes[size_t(i)].material, &material);
        EXPECT_EQ(m_lists.meshes[size_t(i)].node, nodes[i]);
        // Gathering leaves the order as 0, 1, ...; nothing is sorted yet.
        EXPECT_EQ(m_lists.meshOrder[size_t(i)], i);
    }
}

TEST_F(ModelRenderLists, MeshesBeyondTheListsRoomAreDroppedAfterTheAssertion)
{
    const std::string many = AddModel("many.sam", {{0, 0, 0}, {1, 1, 1}, {"root"}, true, [](tkx::AnimatedModel& model) {
                                           // The loop runs up to and including kMaxMeshes, which
                                           // makes exactly one mesh too many.
                                           for (int i = 0; i <= ModelDrawLists::kMaxMeshes; ++i)
                                               modelbuilder::AddMesh(model, tkx::ModelMesh::RIGID, 0);
                                           modelbuilder::ShowAllMeshes(model);
                                       }});
    ReadModels({"rover", "box", "truck", "many"}, modelservertest::Model("many", many));
    const int item = m_server->GetItemByName("many", true);
    ASSERT_GE(item, 0);
    modelnodetest::ModelNodeDouble& node = Place(item, CVector(1.0f, 0.0f, 0.0f));
    // Checks the setup first: if the node showed fewer meshes, the list would never overflow and
    // the test would prove nothing.
    ASSERT_EQ(node.configuration.GetVisibleMeshes().size(), size_t(ModelDrawLists::kMaxMeshes) + 1);
    // Must exist before the gathering, since it collects the text of the assertion raised there.
    test::AssertRecorder asserts;
    SgNode* nodes[] = {&node};
    m_server->GatherVisibleMeshes(nodes, 1, ModelRenderParams{}, m_lists);
    EXPECT_EQ(m_lists.meshCount, ModelDrawLists::kMaxMeshes);
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"numMeshes <= MAX_NUM_MESHES"});
    // The last place holds the mesh of the same index, so the surplus mesh is the one dropped and
    // no earlier mesh was overwritten.
    EXPECT_EQ(m_lists.meshes[ModelDrawLists::kMaxMeshes - 1].mesh,
              &Level(item, 0)->m_Meshes[ModelDrawLists::kMaxMeshes - 1]);
}

// Entries over six materials (three on each of two effects, alternating), two meshes and nodes
// with and without a fog plane, in gathering order.
class ModelSortKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nodes 1 and 3 get band 2, nodes 0 and 2 get -1, the value of a node without a fog plane.
        for (int i = 0; i < 4; ++i)
            m_nodes[i].SetBorderBand(i == 1 || i == 3 ? 2 : -1);
        for (int i = 0; i < 6; ++i) {
            // Even materials use effect 0 and odd ones effect 1, so an order by material index
            // alone would alternate the effects.
            m_materials[i].passes[0].effect = &m_effects[i % 2];
            m_materials[i].bindings.resize(1);
        }
        // Each row is material, mesh, node. Material 0 with mesh 0 comes at entries 1, 5, 6 and 8
        // with bands 2, -1, 2, -1, so the instancing key must give 5, 8, 1, 6.
        const int layout[][3] = {{1, 0, 1}, {0, 0, 1}, {2, 1, 0}, {0, 1, 3}, {1, 0, 0}, {0, 0, 2}, {0, 0, 3},
                                 {2, 1, 2}, {0, 0, 0}, {1, 1, 1}, {3, 0, 1}, {4, 1, 0}, {5, 0, 3}, {5, 0, 0}};
        for (const auto& [material, mesh, node] : layout) {
            m_entries.push_back({&m_meshes[mesh], &m_materials[material], &m_nodes[node], nullptr, false, false});
            // The order starts as the entries' own indices. The tests read the sorted result
            // through it and use the index as the gathering position.
            m_order.push_back(int32_t(m_order.size()));
        }
    }
    // Entries point into the fixture's arrays, so subtracting the array's start gives back the
    // index used in the layout.
    int Material(int32_t entry) const { return int(m_entries[size_t(entry)].material - m_materials); }
    int Mesh(int32_t entry) const { return int(m_entries[size_t(entry)].mesh - m_meshes); }
    int Band(int32_t entry) const { return m_entries[size_t(entry)].node->GetBorderBand(); }
    // The runs of equal effects along the sorted order: 2 when each effect's entries lie together.
    size_t EffectRuns() const
    {
        std::vector<const void*> effects;
        for (const int32_t entry : m_order)
            if (effects.empty() || effects.back() != m_entries[size_t(entry)].material->passes[0].effect)
                effects.push_back(m_entries[size_t(entry)].material->passes[0].effect);
        return effects.size();
    }

    modeldrawdoubles::RecordingEffect m_effects[2];
    tkx::MeshMaterial m_materials[6];
    tkx::ModelMesh m_meshes[2];
    SgNode m_nodes[4];
    std::vector<MeshDrawEntry> m_entries;
    std::vector<int32_t> m_order;
};

TEST_F(ModelSortKeys, TheInstancingKeyMakesRunsOfEqualMeshesWithNodesWithoutFogFirstAndKeepsTheOrder)
{
    SortByInstancingKey(m_entries.data(), m_order.data(), int(m_order.size()));
    std::map<std::pair<int, int>, int> runEnds;  // (material, mesh) -> the position after its run
    for (size_t i = 0; i < m_order.size(); ++i) {
        const std::pair<int, int> run{Material(m_order[i]), Mesh(m_order[i])};
        // A pair met before must have ended right here. If it was last seen at position 3, its run
        // end is 4, and meeting it again at 6 means that another run lies between.
        if (runEnds.count(run)) {
            EXPECT_EQ(runEnds[run], int(i)) << "the run of material " << run.first << " mesh " << run.second
                                            << " is split";
        }
        runEnds[run] = int(i) + 1;
        if (i == 0)
            continue;
        const int32_t before = m_order[i - 1], here = m_order[i];
        if (std::make_pair(Material(before), Mesh(before)) != run)
            continue;
        // Within a run the band may only rise, which puts -1 before 2.
        EXPECT_LE(Band(before), Band(here)) << i;
        if (Band(before) == Band(here)) {
            // Entries with equal keys keep their gathering order, so the smaller index comes
            // first.
            EXPECT_LT(before, here) << i;
        }
    }
    EXPECT_EQ(EffectRuns(), 2u);
}

// Mesh and band play no part in this key: material 0 keeps its entries as 1, 3, 5, 6, 8, although
// entry 3 has another mesh.
TEST_F(ModelSortKeys, ThePlainKeyGroupsEffectAndBindingsAndKeepsTheOrderInside)
{
    SortByPlainKey(m_entries.data(), m_order.data(), int(m_order.size()));
    std::vector<int> materials;
    for (size_t i = 0; i < m_order.size(); ++i) {
        if (materials.empty() || materials.back() != Material(m_order[i]))
            materials.push_back(Material(m_order[i]));
        if (i > 0 && Material(m_order[i - 1]) == Material(m_order[i])) {
            EXPECT_LT(m_order[i - 1], m_order[i]) << i;
        }
    }
    // All six materials occur in the layout, so six runs mean that none of them is split.
    EXPECT_EQ(materials.size(), 6u);
    EXPECT_EQ(EffectRuns(), 2u);
}

}  // namespace modelrenderliststest

// The node cells of the visibility grid: links and unlinks through the queue, shadow cells,
// border bands, updates by rectangle, the frustum cull of the level and the distance rings.
#include "Engine/scene/SceneGraph.h"

#include "Engine/scene/SceneDrawDoubles.h"
#include "support/AssertRecorder.h"
#include "support/LogCapture.h"
#include "support/PlaneFrustum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

// A namespace of its own: the test programs compile their files in batches.
namespace scenegridtest {

using scenetest::DrawScene;
using scenetest::NodeKind;
using scenetest::ScriptedNode;

// The first is the second half of a key in FakeServer::params, after the item's index; the second
// is a key of the node's own scriptedParams. The caster nodes get both set to 1, the plain node at
// the end of that test only the second.
constexpr int kItemShadowParam = 0, kCastShadowParam = 8721;

// Looks only in the list for the slot of the node's class, so a node filed under another slot
// counts as absent. It reads the cell and not the node's GridLink, which lets the tests check the
// two sides of a link separately.
bool Listed(SceneGraph& graph, int x, int z, SgNode* node)
{
    const GridCell::NodeList& list = graph.GetCell(x, z).classNodes[NodeClassSlot(node)];
    return std::find(list.begin(), list.end(), node) != list.end();
}

struct Rect {
    int x0, z0, x1, z1;
};

// An unlinked node gets the bounds 0 to -1, which are empty because both ends of a rectangle
// belong to it. The result is a copy and does not depend on the link living on.
Rect LinkedRect(const SgNode* node)
{
    const GridLink* link = node->GetGridLink();
    return link ? Rect{link->x0, link->z0, link->x1, link->z1} : Rect{0, 0, -1, -1};
}

TEST(SceneGrid, NodesAreLinkedAtTheNextUpdateAndOnlyUnderTheRoot)
{
    DrawScene scene;
    SceneGraph& graph = scene.world.graph;
    ScriptedNode* top = scene.AddNode("ScriptedNode", "top", {300.0f, 0.0f, 300.0f}, 10.0f, nullptr);
    auto* child = new ScriptedNode(&NodeKind("ScriptedNode"));
    top->AddChild(child);
    // The request names the child itself, yet the update below makes no link for it, because its
    // parent is top and not the root.
    graph.LinkToGrid(child);
    graph.Purge();
    EXPECT_FALSE(graph.IsLinkedToGrid(top));

    graph.Update(false);
    EXPECT_TRUE(graph.IsLinkedToGrid(top));
    // Cells are 128 units wide: 300 / 128 is 2.34, hence column 2 and row 2.
    EXPECT_TRUE(Listed(graph, 2, 2, top));
    EXPECT_FALSE(graph.IsLinkedToGrid(child));

    graph.UnlinkFromGrid(top);
    graph.Update(false);
    EXPECT_FALSE(graph.IsLinkedToGrid(top));
    EXPECT_FALSE(Listed(graph, 2, 2, top));
    EXPECT_EQ(nullptr, top->GetGridLink());
}

TEST(SceneGrid, RelinkQueuesNothingWhileTheCellsStayAndMovesANodeThatLeftThem)
{
    DrawScene scene;
    SceneGraph& graph = scene.world.graph;
    // Radius 17.3 around (300, 300): cells 2..2.
    ScriptedNode* node = scene.AddNode("ScriptedNode", "mover", {300.0f, 0.0f, 300.0f}, 10.0f, nullptr);
    graph.Purge();
    graph.Update(false);
    // The address stands for the link's identity. A link freed and made again could land at the
    // same address, so the landscape's record of unlinks is checked to be empty as well.
    const GridLink* first = node->GetGridLink();

    // 310 plus and minus 17.3 is 292.7 to 327.3, still inside column 2, which runs from 256 to
    // 384.
    node->SetOrigin({310.0f, 0.0f, 300.0f});
    graph.Purge();
    graph.RelinkToGrid(node, false);
    graph.Update(false);
    EXPECT_EQ(first, node->GetGridLink());
    EXPECT_TRUE(scene.world.landscape.unlinked.empty());

    // 500 plus and minus 17.3 is 482.7 to 517.3, which covers columns 3 and 4 and leaves column 2
    // altogether. The node had one cell and has no children, so the landscape hears of one unlink.
    node->SetOrigin({500.0f, 0.0f, 300.0f});
    graph.Purge();
    graph.RelinkToGrid(node, false);
    graph.Update(false);
    EXPECT_FALSE(Listed(graph, 2, 2, node));
    EXPECT_TRUE(Listed(graph, 3, 2, node));
    ASSERT_EQ(1u, scene.world.landscape.unlinked.size());
    EXPECT_EQ(2, scene.world.landscape.unlinked[0].x);
}

TEST(SceneGrid, ShadowCellsReachThirteenUnitsBesideTheBoxOfATenUnitModel)
{
    // Column 5 starts at x = 640. Thirteen units to the left of 652.5 is 639.5, in column 4;
    // thirteen to the left of 653.5 is 640.5, still in column 5. The two cases together pin the
    // reach between 12.5 and 13.5.
    const struct {
        float boxMinX;
        int firstShadowColumn;
    } cases[] = {{640.0f + 12.5f, 4}, {640.0f + 13.5f, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boxMinX);
        DrawScene scene;
        SceneGraph& graph = scene.world.graph;
        scenetest::FakeServer server;
        server.params[{0, kItemShadowParam}] = 1;
        // The half size is 5, so the origin sits five units right of the wanted box edge and the
        // box ends at boxMinX + 10. Thirteen units further is 676.5 at most, short of column 6 at
        // 768, so the last shadow column is 5 in both cases.
        ScriptedNode* node = scene.AddNode("ScriptedNode", "caster", {c.boxMinX + 5.0f, 0.0f, 700.0f}, 5.0f, &server);
        node->SetServerItem(0);
        node->boxMin.y = 0.0f;
        node->boxMax.y = 10.0f;
        node->scriptedParams[kCastShadowParam] = 1;
        graph.Purge();
        graph.Update(false);
        std::set<int> columns;
        // A shadow cell packs its column into the low 16 bits and its row above them: 327684 is 5
        // x 65536 + 4, column 4 of row 5. Each cell named by the link must hold the node in its
        // own shadowCasters too.
        for (const int32_t cell : node->GetGridLink()->shadowCells) {
            columns.insert(cell & 0xFFFF);
            EXPECT_EQ(1u, graph.GetCell(cell & 0xFFFF, cell >> 16).shadowCasters.count(node));
        }
        EXPECT_EQ(c.firstShadowColumn, *columns.begin());
        EXPECT_EQ(5, *columns.rbegin());

        graph.UnlinkFromGrid(node);
        graph.Update(false);
        // Row 5 is the row of z = 700, and columns 3 to 6 take in one more column on either side
        // of the 4 and 5 that could have been used.
        for (int x = 3; x <= 6; ++x)
            EXPECT_TRUE(graph.GetCell(x, 5).shadowCasters.empty());
    }

    // Without the item's shadow flag there are no shadow cells.
    DrawScene scene;
    ScriptedNode* plain = scene.AddNode("ScriptedNode", "plain", {700.0f, 0.0f, 700.0f}, 5.0f, nullptr);
    plain->scriptedParams[kCastShadowParam] = 1;
    scene.world.graph.Purge();
    scene.world.graph.Update(false);
    EXPECT_TRUE(plain->GetGridLink()->shadowCells.empty());
}

TEST(SceneGrid, TheBorderBandOfANodeAndAllItsDescendants)
{
    // A 16-cell level with a border fog of 1.5 cells: bands two cells wide.
    const struct {
        // With 128-unit cells the two-cell bands cover 0 to 256 and 1792 to 2048 on each axis. The
        // first case lies in the first columns and the first rows at once and expects 0, so the
        // first columns win there. Band -1 means no band.
        float x, z;
        int band;
    } cases[] = {
        {200.0f, 60.0f, 0},     // first columns, touching the first rows too
        {1000.0f, 60.0f, 1},    // first rows
        {1980.0f, 1000.0f, 2},  // last columns
        {1000.0f, 1980.0f, 3},  // last rows
        {1000.0f, 1000.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        DrawScene scene;
        scene.world.borderFogLength = 1.5f;
        ScriptedNode* node = scene.AddNode("ScriptedNode", "banded", {c.x, 0.0f, c.z}, 10.0f, nullptr);
        auto* child = new ScriptedNode();
        auto* grandchild = new ScriptedNode();
        // Both descendants start with band 3, so a band the update failed to hand down shows up in
        // each case except the one that expects 3. The case without a band needs the -1 written
        // over it too.
        child->SetBorderBand(3);
        grandchild->SetBorderBand(3);
        node->AddChild(child);
        child->AddChild(grandchild);
        scene.world.graph.Purge();
        scene.world.graph.Update(false);
        EXPECT_EQ(c.band, node->GetBorderBand());
        EXPECT_EQ(c.band, child->GetBorderBand());
        EXPECT_EQ(c.band, grandchild->GetBorderBand());
    }
}

TEST(SceneGrid, FogLengthsBeyondTheLevelGiveTheBandsOfItsEdges)
{
    // A node of the last columns of a 16-cell level: no band without a border, band 0 when the
    // border covers the level.
    const struct {
        // NaN, the infinities and 1e30 have no int value, so the length cannot simply be cast to a
        // number of cells. A border of 40 cells covers all 16, which puts this node in the first
        // and the last columns at once, and the expected 0 shows that the first ones win.
        float length;
        int band;
    } cases[] = {
        {-1e30f, -1}, {-INFINITY, -1}, {NAN, -1}, {-3.0f, -1}, {1e30f, 0}, {INFINITY, 0}, {40.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        DrawScene scene;
        scene.world.borderFogLength = c.length;
        ScriptedNode* node = scene.AddNode("ScriptedNode", "banded", {1980.0f, 0.0f, 1000.0f}, 10.0f, nullptr);
        scene.world.graph.Purge();
        scene.world.graph.Update(false);
        EXPECT_EQ(c.band, node->GetBorderBand());
    }
}

TEST(SceneGrid, UnlinkTakesTheNodeOutOfEveryCellAndItsGeometriesOutOfTheLandscape)
{
    DrawScene scene;
    SceneGraph& graph = scene.world.graph;
    // Around the corner of cells (3..4, 3..4).
    ScriptedNode* node = scene.AddNode("ScriptedNode", "wide", {512.0f, 0.0f, 512.0f}, 20.0f, nullptr);
    auto* child = new ScriptedNode();
    node->AddChild(child);
    graph.Purge();
    graph.Update(false);
    const Rect rect = LinkedRect(node);
    EXPECT_EQ(3, rect.x0);
    EXPECT_EQ(4, rect.x1);
    EXPECT_EQ(3, rect.z0);
    EXPECT_EQ(4, rect.z1);
    for (int x = 3; x <= 4; ++x)
        for (int z = 3; z <= 4; ++z)
            EXPECT_TRUE(Listed(graph, x, z, node));

    // A cell that lost the node already is logged, and the unlink goes on.
    GridCell::NodeList& list = graph.GetCell(4, 3).classNodes[NodeClassSlot(node)];
    // Breaks only the cell's side: the node's link still names cell (4, 3), so the unlink looks
    // there and finds nothing.
    list.erase(std::find(list.begin(), list.end(), node));
    test::LogCapture log;
    SgNode* deleted = node;
    graph.DeleteNode(&deleted);
    const auto texts = log.texts();
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), std::string("Warning, object not found: wide")));
    for (int x = 3; x <= 4; ++x)
        for (int z = 3; z <= 4; ++z)
            EXPECT_FALSE(Listed(graph, x, z, node));
    const auto& unlinked = scene.world.landscape.unlinked;
    // Four cells times two nodes, the linked one and its child, although only the parent is listed
    // in the cells.
    ASSERT_EQ(8u, unlinked.size());
    // The last flag belongs to the final cell of the rectangle, (4, 4), and is set there for the
    // node and for the child alike.
    for (const auto& call : unlinked)
        EXPECT_EQ(call.x == 4 && call.z == 4, call.last) << call.x << " " << call.z;
    EXPECT_EQ(4, std::count_if(unlinked.begin(), unlinked.end(), [&](const auto& call) { return call.node == child; }));
    graph.Update(false);
}

TEST(SceneGrid, NodesOfClassIdsBeyondTheGridAreNeverLinked)
{
    DrawScene scene;
    // Static, so that the class outlives the scene whose node was made with its address. The grid
    // has slots for ids 0 to 63, which makes 64 the first id without one.
    static tkx::Class outOfRange = {"OutOfRangeNode", sizeof(SgNode), nullptr, &SgNode::StaticClass, 64};
    auto* node = new ScriptedNode(&outOfRange);
    scene.world.graph.GetRoot()->AddChild(node);
    node->SetOrigin({300.0f, 0.0f, 300.0f});
    scene.world.graph.LinkToGrid(node);
    scene.world.graph.Purge();
    scene.world.graph.Update(false);
    EXPECT_FALSE(scene.world.graph.IsLinkedToGrid(node));

    // A registered node class whose id is not below 64 raises the assertion.
    tkx::Class& kind = NodeKind("ScriptedNode");
    // NodeKind hands out a reference to a class shared by name, so the id is put back straight
    // after the registration; otherwise later users of this kind would find 64.
    const int id = kind.m_classId;
    kind.m_classId = 64;
    test::AssertRecorder asserts;
    RegisterNodeClass(&kind);
    kind.m_classId = id;
    EXPECT_EQ(std::vector<std::string>{"node class id < 64"}, asserts.texts());
}

TEST(SceneGrid, ALevelLargerThanTheGridIsLimitedToItsSixtyFourCells)
{
    DrawScene scene;
    scene.world.levelSize = 100;
    test::LogCapture log;
    EXPECT_EQ(64, scene.world.graph.GetLevelCells());
    // The second call must give the same answer without logging again: the message is expected
    // once.
    EXPECT_EQ(64, scene.world.graph.GetLevelCells());
    const auto texts = log.texts();
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(),
                            std::string("Error: level size 100 exceeds the 64 cells of the visibility grid, using 64")));
    // 12000 / 128 is 93.75, far past the last cell, so the node is filed in the edge cell (63, 63)
    // and not dropped.
    ScriptedNode* far = scene.AddNode("ScriptedNode", "far", {12000.0f, 0.0f, 12000.0f}, 10.0f, nullptr);
    scene.world.graph.Purge();
    scene.world.graph.Update(false);
    EXPECT_TRUE(Listed(scene.world.graph, 63, 63, far));
}

TEST(SceneGrid, RequestUpdateInRectClampsToTheLevel)
{
    // The node is in cell (0, 0). A rectangle wholly outside, such as -5 to -1, must not be
    // clamped onto the edge cells, while -3 to 0 reaches cell 0 and counts. In the last case x0 is
    // greater than x1, which makes the rectangle empty.
    const struct {
        Rect rect;
        bool updated;
    } cases[] = {
        {{-5, -5, -1, 3}, false}, {{16, 0, 20, 2}, false}, {{0, 16, 3, 20}, false}, {{-3, -3, 0, 0}, true},
        {{14, 14, 99, 99}, false}, {{0, 0, 15, 15}, true},   {{5, 0, 3, 15}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.x0) + " " + std::to_string(c.rect.z0) + " " + std::to_string(c.rect.x1) +
                     " " + std::to_string(c.rect.z1));
        DrawScene scene;
        SceneGraph& graph = scene.world.graph;
        ScriptedNode* node = scene.AddNode("ScriptedNode", "corner", {60.0f, 0.0f, 60.0f}, 10.0f, nullptr);
        graph.Purge();
        // This update links the node and leaves its change flags at 0, so flags seen after the
        // request come from the request alone.
        graph.Update(false);
        ASSERT_TRUE(Listed(graph, 0, 0, node));
        graph.RequestUpdateInRect(c.rect.x0, c.rect.z0, c.rect.x1, c.rect.z1);
        EXPECT_EQ(c.updated, graph.GetUpdateNodes().count(node) == 1);
        EXPECT_EQ(c.updated ? SgNode::kAllChanged : 0, node->GetChangeFlags());
    }
}

// A level of 16 cells seen by four vertical planes around x 384..896 and z 640..1280: the cells
// inside and those touching the region (within the 50-unit tolerance of a box's nearest corner)
// are marked, every other cell is cleared.
TEST(SceneGrid, CullGridByFrustumMarksTheCellsTheFrustumSees)
{
    DrawScene scene;
    SceneGraph& graph = scene.world.graph;
    scene.Prepare();
    // A point is inside a plane when its dot product with the normal is at most the distance: -x
    // <= -384 keeps x from 384 up. The region is exactly columns 3 to 6 and rows 5 to 9; the
    // neighbours on each side touch it and are marked too, while column 1 ends at 256, 128 units
    // short.
    testsupport::PlaneFrustum frustum({{{-1.0f, 0.0f, 0.0f}, -384.0f},
                                       {{1.0f, 0.0f, 0.0f}, 896.0f},
                                       {{0.0f, 0.0f, -1.0f}, -640.0f},
                                       {{0.0f, 0.0f, 1.0f}, 1280.0f}});
    // A frustum without planes sees the whole level in one box; the other view's bit stays.
    testsupport::PlaneFrustum everything({});
    graph.CullGridByFrustum(&everything, 1);
    EXPECT_EQ(1u, everything.classifiedMasks.size());
    // Clears the mask first, so the 0xF expected further down has to be set by the cull and cannot
    // be left over from the frustum.
    frustum.SetPlaneMask(0);
    graph.CullGridByFrustum(&frustum, 2);
    for (int z = 0; z < 16; ++z)
        for (int x = 0; x < 16; ++x) {
            const bool seen = x >= 2 && x <= 7 && z >= 4 && z <= 10;
            // 3 is the bit of the first cull and the bit of the second; 1 is a cell that only the
            // first one saw.
            EXPECT_EQ(seen ? 3 : 1, graph.GetCellVisibility(x, z)) << x << " " << z;
        }
    // Cells beyond the level are never marked.
    EXPECT_EQ(0, graph.GetCellVisibility(16, 5));
    // The whole level started with every plane; boxes inside some planes were tested without
    // them, and the mask came back afterwards.
    EXPECT_EQ(0xFu, frustum.classifiedMasks.front());
    EXPECT_TRUE(std::any_of(frustum.classifiedMasks.begin(), frustum.classifiedMasks.end(),
                            [](uint32_t mask) { return mask != 0xFu; }));
    EXPECT_EQ(0xFu, frustum.GetPlaneMask());
}

TEST(SceneGrid, EveryCellWithinAHundredCellsIsWalkedOnceInTheOrderOfItsRing)
{
    DrawScene scene;
    scene.world.levelSize = 64;
    SceneGraph& graph = scene.world.graph;
    // The camera's cell is (-40, 10), outside the level: the far corner is beyond ring 100.
    scene.device.eye.Set(-40.0f * 128.0f - 5.0f, 0.0f, 10.0f * 128.0f + 5.0f);
    scene.Prepare();
    testsupport::PlaneFrustum everything({});
    graph.CullGridByFrustum(&everything, 1);
    graph.SetViewMask(1);
    // The argument is an exclusive limit: 101 walks rings 0 to 100.
    graph.StartRingWalk(101);
    std::set<std::pair<int, int>> walked;
    int x = 0, z = 0, ring = 0, lastDistance = 0;
    bool visible = false;
    while (graph.NextRingCell(&x, &z, &visible, &ring)) {
        EXPECT_TRUE(visible);
        // insert reports false for a cell already in the set, which is how a cell walked twice is
        // caught.
        EXPECT_TRUE(walked.insert({x, z}).second) << x << " " << z;
        // The eye's x is -5125, and -5125 / 128 = -40.04 loses its fraction to give -40. Cell (0,
        // 10) is then in ring 40, and cell (63, 63), at 115.8, is in ring 115 and not walked.
        const int distance = int(std::floor(std::sqrt(double((x + 40) * (x + 40) + (z - 10) * (z - 10)))));
        EXPECT_GE(distance, lastDistance);
        lastDistance = distance;
    }
    size_t within = 0;
    for (int cx = 0; cx < 64; ++cx)
        for (int cz = 0; cz < 64; ++cz) {
            const bool near = std::floor(std::sqrt(double((cx + 40) * (cx + 40) + (cz - 10) * (cz - 10)))) <= 100.0;
            within += near;
            EXPECT_EQ(near, walked.count({cx, cz}) == 1) << cx << " " << cz;
        }
    // The loop above asks only about cells of the level, so equal counts also rule out walked
    // cells that lie outside it.
    EXPECT_EQ(within, walked.size());

    // Another view's bit: the same cells, reported invisible.
    graph.SetViewMask(2);
    graph.StartRingWalk(101);
    // One cell is enough here: invisible cells are still handed out, and the caller has to look at
    // the flag.
    ASSERT_TRUE(graph.NextRingCell(&x, &z, &visible, &ring));
    EXPECT_FALSE(visible);
}

}  // namespace scenegridtest

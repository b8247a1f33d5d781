/*
 * Builds small road networks over a test level and checks the pieces laid between their nodes:
 * vertex positions, winding, welded borders, and the cells that index them. A piece belongs to the
 * node it starts from, so the last node of a chain has none. Load sets up the level, then the road
 * manager, the model sets and finally the map, and the tests read the finished nodes. The last
 * test drops a rigid body on a road to show that its collision mesh carries weight.
 */
#include "Engine/landscape/CollisionCell.h"
#include "Engine/tkxapp.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "Physics/World.h"
#include "dxrender9/IDevice.h"

#include "RoadFixture.h"

#include <ode/ode.h>

#include <algorithm>

namespace roadbuildtest {

using roadtest::NodeSpec;
using roadtest::PieceSpec;

// Vertex (column, row) of the fixture's 4 x 8 grid pieces.
int GridVertex(int column, int row)
{
    // A piece 4 cells wide has 5 vertices in a row and 9 rows, 45 in all. Column 2 is the middle
    // one, so (2, 0) is vertex 2 and (2, 8) is vertex 42, the two ends of the centre line.
    return row * 5 + column;
}

class RoadBuild : public roadtest::RoadTest {
protected:
    // The ASSERT macros need a void function and return from Load alone, not from the test that
    // calls it. Without a height function the ground is flat.
    void Load(const std::vector<NodeSpec>& nodes, const PieceSpec& straight = {}, const PieceSpec& end = {},
              std::function<float(int, int)> height = [](int, int) { return 6.0f; })
    {
        ASSERT_TRUE(LoadLevel(std::move(height)));
        roads->Init();
        ASSERT_TRUE(LoadSets(DemoSets(straight, end)));
        ASSERT_TRUE(LoadMap(nodes));
    }
    // Compares the ground position only; tests that care about the height check it themselves.
    static void ExpectAt(float x, float z, const CVector& p)
    {
        EXPECT_NEAR(x, p.x, 1e-3f);
        EXPECT_NEAR(z, p.z, 1e-3f);
    }
    const tkx::Vector<int32_t>& Border(const RoadNode& node, int border) const
    {
        // Border lists hold vertex indices of one model, so they must come from the model this
        // node uses, not just from its kind.
        return roads->GetKindModels(node)->m_edgeLists[size_t(node.m_modelNum)][size_t(border)];
    }
    std::vector<uint16_t> IndexField(const RoadNode& node) const
    {
        tkx::IDevice& device = *tkx::APP0->GetDevice();
        const uint16_t* indices = device.LockIbPoolField(node.m_ibField);
        // The indices are copied while the field is locked, so that the tests hold no pointer into
        // the buffer after the unlock.
        std::vector<uint16_t> copy(indices, indices + node.m_ibField.count);
        device.UnlockIbPoolField(node.m_ibField);
        return copy;
    }
};

TEST_F(RoadBuild, TheLastNodeHasNoPieceAndThePieceBeforeItEndsAtIt)
{
    Load(Chain({{40, 100}, {80, 100}, {120, 100}}));
    const RoadNode& last = *Node("C");
    EXPECT_EQ(nullptr, last.m_geom);
    EXPECT_EQ(nullptr, last.m_positions);
    // Holds for a negative handle: the node without a piece has no vertex field either.
    EXPECT_GT(0, last.m_vbField.handle);
    const RoadNode& before = *Node("B");
    ASSERT_NE(nullptr, before.m_geom);
    EXPECT_EQ(&before, before.m_geom->GetRoadNode());
    // The node keeps a pointer into the mesh and no copy, so m_positions is good only as long as
    // that mesh and its vertex array stay in place.
    EXPECT_EQ(before.m_geom->GetVertices().data(), before.m_positions) << "the collision mesh's own array";
    // Mirrored: the model's back row lies at the last node, kept as the curve puts it.
    const CVector end = Position(before, GridVertex(2, 0));
    // B starts at x = 80 and its piece ends at C, yet row 0 is the row found at 120, because the
    // mirrored model lies the other way round.
    ExpectAt(120.0f, 100.0f, end);
    EXPECT_FLOAT_EQ(world->GetLandscape().GetHeight(120.0f, 100.0f) + 0.15f, end.y);
}

TEST_F(RoadBuild, VerticesBeyondHalfTheLengthClampToTheEndsOfTheCurve)
{
    ASSERT_TRUE(LoadLevel());
    roads->Init();
    // End caps reaching 4 units past the front (model 0, whose length is the kind's) and past the
    // back (model 1).
    PieceSpec forward, backward;
    forward.shift = 4.0f;
    backward.shift = -4.0f;
    const std::string straight = WriteModel("straight.sam", roadtest::Piece({}));
    const std::string ahead = WriteModel("ahead.sam", roadtest::Piece(forward));
    const std::string behind = WriteModel("behind.sam", roadtest::Piece(backward));
    ASSERT_TRUE(LoadSets("<Roads><Set name=\"demo\"><Item model=\"" + straight + "\"/><Item model=\"" + ahead +
                         "\" type=\"3\"/><Item model=\"" + behind + "\" type=\"3\"/></Set></Roads>"));
    // A takes model 0 by default and C asks for model 1, so each chain tests one end of the curve.
    ASSERT_TRUE(LoadMap({{"A", 40, 100, "B", ""}, {"B", 80, 100, "", "A"}, {"C", 40, 200, "D", "", "ModelNum=\"1\""},
                         {"D", 80, 200, "", "C"}}));
    // Two rows are checked at each end: the outermost and the next one both lie on or past the end
    // of the curve, so both must land on the node itself instead of running on beyond it.
    const struct {
        const char* node;
        std::vector<int> rows;
        float x, z;
    } cases[] = {{"A", {7, 8}, 80.0f, 100.0f}, {"C", {0, 1}, 40.0f, 200.0f}};
    for (const auto& c : cases)
        for (const int row : c.rows) {
            SCOPED_TRACE(std::string(c.node) + " row " + std::to_string(row));
            ExpectAt(c.x, c.z, Position(*Node(c.node), GridVertex(2, row)));
        }
}

TEST_F(RoadBuild, AMirroredPieceWindsItsTrianglesTheOtherWayInTheBufferAndTheMesh)
{
    // A and B are both end caps of the same model, one plain and one mirrored, so their triangles
    // can be compared one by one.
    Load(Chain({{40, 100}, {80, 100}, {120, 100}}));
    const RoadNode& plain = *Node("A");
    const RoadNode& mirrored = *Node("B");
    ASSERT_FALSE(plain.m_mirrored);
    ASSERT_TRUE(mirrored.m_mirrored);
    const std::vector<uint16_t> a = IndexField(plain), b = IndexField(mirrored);
    const tkx::Vector<uint32_t>& meshA = plain.m_geom->GetIndices();
    const tkx::Vector<uint32_t>& meshB = mirrored.m_geom->GetIndices();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), meshB.size());
    // Mirroring turns a triangle's facing round, and swapping its first and third index turns it
    // back: (0, 5, 1) becomes (1, 5, 0). Buffer and mesh need the same swap, or drawing and
    // collision would disagree about the upper side.
    for (size_t t = 0; t < a.size(); t += 3) {
        EXPECT_EQ((std::vector<uint16_t>{a[t + 2], a[t + 1], a[t]}), (std::vector<uint16_t>{b[t], b[t + 1], b[t + 2]}));
        EXPECT_EQ((std::vector<uint32_t>{meshA[t + 2], meshA[t + 1], meshA[t]}),
                  (std::vector<uint32_t>{meshB[t], meshB[t + 1], meshB[t + 2]}));
    }
}

TEST_F(RoadBuild, ADrapedPieceLiesOnTheTerrainAndACliffKeepsItsCurve)
{
    // The ground rises by 0.5 per height cell along x.
    std::vector<NodeSpec> nodes = Chain({{40, 100}, {80, 100}});
    // The cliff runs parallel to the draped road over the same slope, with both nodes at height
    // 30. Its vertices stay at 30 + 0.15, whatever the ground below them does.
    nodes.push_back({"cliff", 40, 160, "top", "", "AsCliff=\"1\"", 30.0f});
    nodes.push_back({"top", 80, 160, "", "cliff", "AsCliff=\"1\"", 30.0f});
    Load(nodes, {}, {}, [](int x, int) { return 0.5f * float(x); });
    const RoadNode& draped = *Node("A");
    const RoadNode& cliff = *Node("cliff");
    for (int i = 0; i < 45; ++i) {
        const CVector p = Position(draped, i);
        EXPECT_NEAR(world->GetLandscape().GetHeight(p.x, p.z) + 0.15f, p.y, 1e-4f) << i;
        EXPECT_NEAR(30.15f, Position(cliff, i).y, 1e-4f) << i;
    }
    // The ground rises toward the second node, so the highest point of the piece is at its x = 80
    // end.
    EXPECT_NEAR(world->GetLandscape().GetHeight(80.0f, 100.0f) + 0.15f, draped.m_maxHeight, 0.1f);
}

TEST_F(RoadBuild, ThePieceBuiltLaterTakesTheBordersOfItsNeighbours)
{
    // A zigzag: A is an end cap, B a straight piece (built after the caps), C the mirrored end cap.
    Load(Chain({{40, 60}, {80, 100}, {120, 60}, {160, 100}}));
    const RoadNode& a = *Node("A");
    const RoadNode& b = *Node("B");
    const RoadNode& c = *Node("C");
    ASSERT_EQ(kRoadStraight, b.m_pieceKind);
    ASSERT_TRUE(c.m_mirrored);
    // C is mirrored, so its front faces B, and B's front meets a front instead of a back.
    const struct {
        const char* what;
        const RoadNode& neighbour;
        int ownBorder, theirBorder;
    } joins[] = {{"back to A's front", a, kBorderBack, kBorderFront}, {"front to C's front", c, kBorderFront, kBorderFront}};
    for (const auto& join : joins) {
        SCOPED_TRACE(join.what);
        const tkx::Vector<int32_t>& own = Border(b, join.ownBorder);
        const tkx::Vector<int32_t>& theirs = Border(join.neighbour, join.theirBorder);
        ASSERT_EQ(own.size(), theirs.size());
        // Borders are paired by position in their lists, entry j with entry j. The welded vertices
        // must match in height too, or a step would show at the bend.
        for (size_t j = 0; j < own.size(); ++j) {
            const CVector mine = Position(b, own[j]), other = Position(join.neighbour, theirs[j]);
            EXPECT_FLOAT_EQ(other.x, mine.x);
            EXPECT_FLOAT_EQ(other.y, mine.y);
            EXPECT_FLOAT_EQ(other.z, mine.z);
        }
    }
}

TEST_F(RoadBuild, PiecesReachingBeyondTheMapAreIndexedInTheCellsAtItsEdge)
{
    std::vector<NodeSpec> nodes = Chain({{-30, 100}, {20, 100}});
    nodes.push_back({"C", 230, 200, "D", ""});
    nodes.push_back({"D", 290, 200, "", "C"});
    Load(nodes);
    // A starts at x = -30 and C's piece ends at 290, both off the map. Their columns are held to 0
    // and 1, the outer ones here, so that the pieces can still be found.
    const struct {
        const char* node;
        int column, row;
    } cases[] = {{"A", 0, 0}, {"C", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        RoadNode& node = *Node(c.node);
        ASSERT_NE(nullptr, node.m_geom);
        EXPECT_EQ(c.column, node.m_geom->GetCellMin()[0]);
        EXPECT_EQ(c.column, node.m_geom->GetCellMax()[0]);
        // A piece is recorded twice: its node in the road manager's covered cells and its
        // collision mesh in the landscape's cells.
        const tkx::Vector<RoadNode*>& covered = *roads->GetCoveredCell(c.column, c.row);
        EXPECT_NE(covered.end(), std::find(covered.begin(), covered.end(), &node));
        EXPECT_EQ(1u, world->GetLandscape().GetCollisionCell(c.column, c.row)->m_geomObjects.count(node.m_geom));
    }
    // Unlinking empties the collision cells of road meshes while the nodes still hold them.
    roads->UnlinkGeomsFromCells();
    EXPECT_EQ(0u, world->GetLandscape().GetCollisionCell(0, 0)->m_geomObjects.count(Node("A")->m_geom));
}

TEST_F(RoadBuild, RebuildingANodeLaysItsPieceAgainAndIndexesItOnce)
{
    Load(Chain({{40, 60}, {80, 60}}));
    RoadNode& a = *Node("A");
    // Both nodes move from cell row 0 to row 1. Only A is passed for rebuilding, but its piece
    // ends at B, so B's new position has to be set first.
    a.m_org = CVector(40.0f, 0.0f, 180.0f);
    Node("B")->m_org = CVector(80.0f, 0.0f, 200.0f);
    roads->RebuildNodes({&a}, true);
    ASSERT_NE(nullptr, a.m_geom);
    // Row 8 at (80, 200) shows that the new curve was used at the far end as well.
    ExpectAt(80.0f, 200.0f, Position(a, GridVertex(2, 8)));
    EXPECT_TRUE(world->GetLandscape().GetCollisionCell(0, 0)->m_geomObjects.empty()) << "the old piece left its cell";
    const tkx::Vector<RoadNode*>& covered = *roads->GetCoveredCell(0, 1);
    // The list could hold the same node twice, so it is counted and not just searched.
    EXPECT_EQ(1, std::count(covered.begin(), covered.end(), &a));
    EXPECT_EQ(1u, world->GetLandscape().GetCollisionCell(0, 1)->m_geomObjects.count(a.m_geom));
}

TEST_F(RoadBuild, WeldedBordersOfDifferentLengthsAreReportedOncePerPiece)
{
    PieceSpec wideEnd;
    // Five cells across make six vertices in a row against the straight piece's five, so B's
    // borders match neither cap.
    wideEnd.columns = 5;
    Load(Chain({{40, 100}, {80, 100}, {120, 100}, {160, 100}}), {}, wideEnd);
    const std::vector<std::string> texts = log.texts();
    // The count looks for the common part of the message, which would catch a second report under
    // other names; the full text is checked after it.
    const auto reports = std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("have borders of different vertex counts") != std::string::npos;
    });
    EXPECT_EQ(1, reports) << "B meets the end caps A and C, both built before it";
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(),
                                     "RoadManager: the road piece of B and its neighbour C have borders of different "
                                     "vertex counts"));
}

namespace {

// Carries the world and the joint group through the untyped data pointer of the collision
// callback.
struct ContactStep {
    dWorldID world;
    dJointGroupID group;
};

// Called for each pair of geoms that may touch. It makes up to four contact joints, which act in
// the next world step only, since the loop empties the group afterwards.
void AddContacts(void* data, dGeomID a, dGeomID b)
{
    auto& step = *static_cast<ContactStep*>(data);
    dContactGeom geoms[4];
    const int count = phys::Collide(a, b, 4, geoms, sizeof(dContactGeom));
    for (int i = 0; i < count; ++i) {
        // Zeroed first, as only the mode, the friction and the contact geometry are filled in.
        dContact contact{};
        contact.surface.mode = dContactApprox1;
        contact.surface.mu = 1.0;
        contact.geom = geoms[i];
        const dJointID joint = dJointCreateContact(step.world, step.group, &contact);
        // A geom without a body gives a null body here, which ODE treats as the fixed
        // surroundings, so the road holds the box up without moving.
        dJointAttach(joint, dGeomGetBody(a), dGeomGetBody(b));
    }
}

}  // namespace

TEST_F(RoadBuild, ABoxDroppedOnTheRoadRestsOnItsMesh)
{
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    // Set before loading, so that the space is in place when the level and the road are made. The
    // box is created in the same space, as only geoms within it are tested against each other.
    doubles.game.space = space;
    Load({{"A", 60, 100, "B", "", "AsCliff=\"1\"", 10.0f}, {"B", 100, 100, "", "A", "AsCliff=\"1\"", 10.0f}});
    GeomObjectRoad& road = *Node("A")->m_geom;
    road.AddUser();
    ContactStep step{phys::WorldCreate(), dJointGroupCreate(0)};
    dWorldSetGravity(step.world, 0, -10, 0);
    const dBodyID body = phys::BodyCreate(step.world);
    dMass mass;
    dMassSetBox(&mass, 1.0, 1.0, 1.0, 1.0);
    dBodySetMass(body, &mass);
    // Halfway between the nodes, with the underside at 12.5. The fall of 2.35 units to the surface
    // takes about 0.7 of the 3 seconds simulated, which leaves the rest for settling.
    dBodySetPosition(body, 80.0, 13.0, 100.0);
    const dGeomID box = dCreateBox(space, 1.0, 1.0, 1.0);
    dGeomSetBody(box, body);
    for (int i = 0; i < 300; ++i) {
        // The order matters: contacts are found, used by the step, then dropped. Joints left in
        // the group would pile up and act on later steps.
        phys::SpaceCollide(space, &step, AddContacts);
        phys::WorldQuickStep(step.world, 0.01f);
        dJointGroupEmpty(step.group);
    }
    const dReal* position = dBodyGetPosition(body);
    // The position is the box's centre, half a unit above the road. Had the box fallen through the
    // mesh, it would come to lie well below this.
    EXPECT_NEAR(10.15 + 0.5, position[1], 0.05) << "on the road's surface, 10.15 up";
    phys::GeomDestroy(box);
    // The road's and the terrain's geoms go before their space, the road's out of the cells first.
    roads->UnlinkGeomsFromCells();
    // Unlinking comes first because the cells refer to these meshes; released earlier, they would
    // leave the cells pointing at freed objects.
    roads->ReleaseGeoms();
    world->Unload();
    // The joints were made in this world, so their group goes before it.
    dJointGroupDestroy(step.group);
    phys::WorldDestroy(step.world);
    phys::SpaceDestroy(space);
}

}  // namespace roadbuildtest

/*
 * Checks the terrain's collision grid: which geom wrappers a cell holds, when they are enabled and
 * who frees them. The fixture loads a flat level of 2 by 2 cells, each 128 units wide, and links
 * nodes whose statics come from a test collision server. An awake object put into a cell makes it
 * active at the next UpdateCollisionCells, and an active cell enables the wrappers it holds, so
 * the tests wake, update and then look. Statics belong to their node: they outlive the grid and go
 * with UnlinkNodeCollision.
 */
#include "Core/Kernel.h"
#include "Engine/DebugCounters.h"
#include "Engine/landscape/CellShape.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/VerticalRays.h"
#include "Engine/tkxapp.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/world/CellObjectsDouble.h"
#include "support/world/StaticsNode.h"
#include "support/world/WorldTest.h"

#include <ode/ode.h>

#include <memory>
#include <string>
#include <vector>

namespace landscapecollisiontest {

using Spec = test::LevelFixtureSpec;

// Wet water cells: (1, 1) in collision cell (0, 0) and (4, 0) in cell (1, 0), 10 steps high.
int Water(int col, int row)
{
    // Water cells are 32 units wide, so column 4 starts at 128, where collision cell (1, 0)
    // begins.
    return (col == 1 && row == 1) || (col == 4 && row == 0) ? 10 : 0;
}

class LandscapeCollision : public test::WorldTest {
protected:
    // The physics library has to run before the level loads, because loading creates geoms. The
    // server gets two shapes, a triangle mesh and a box, so a linked node yields two wrappers.
    LandscapeCollision()
    {
        phys::StartLibrary();
        Spec spec;
        spec.levelSize = 2;
        spec.height = [](int, int) { return 6.0f; };
        spec.waterForm = Spec::WaterForm::Map;
        spec.water = Water;
        EXPECT_TRUE(LoadFixture(spec));
        server.AddSquare();
        server.AddShape(tkx::PhysicShape::BOX, {0, 1, 0}, Quaternion(), {1, 1, 1});
    }
    // The level goes first, then each node's statics are freed without a grid; -1, -1 names no
    // cell. The nodes are members and still alive while this body runs.
    ~LandscapeCollision() override
    {
        world->Unload();
        for (auto& node : nodes)
            Terrain().UnlinkNodeCollision(node.get(), -1, -1, true);
    }
    // A node with the square and the box, its world box spanning x from x0 to x1 and z from z0 to z1.
    test::StaticsNode& Node(float x0, float x1, float z0 = 10, float z1 = 20)
    {
        nodes.push_back(std::make_unique<test::StaticsNode>(&server));
        test::StaticsNode& node = *nodes.back();
        // The box is stored relative to the node's place. Node(100, 160) is placed at (130, 0, 15)
        // with a box from (-30, 0, -5) to (30, 1, 5), which lies over cells (0, 0) and (1, 0).
        const CVector centre((x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f);
        node.boxMin = CVector(x0, 0, z0) - centre;
        node.boxMax = CVector(x1, 1, z1) - centre;
        node.Place(centre);
        Terrain().LinkNodeCollision(&node);
        return node;
    }
    std::vector<GeomObject*> Statics(SgNode& node, int x, int z)
    {
        std::vector<GeomObject*> found;
        for (GeomObject* wrapper : Cell(x, z).m_geomObjects)
            if (wrapper->IsKindOf(GeomObjectStatics::StaticClass()))
                found.push_back(wrapper);
        return found;
    }
    // The class check comes before the static_cast, since a cell mixes wrappers of several
    // classes.
    template <class T> std::vector<T*> OfClass(int x, int z)
    {
        std::vector<T*> found;
        for (GeomObject* wrapper : Cell(x, z).m_geomObjects)
            if (wrapper->IsKindOf(T::StaticClass()))
                found.push_back(static_cast<T*>(wrapper));
        return found;
    }
    // Asks the geom and not the wrapper, so the tests see the state the physics works with.
    static bool Enabled(GeomObject* wrapper) { return phys::GeomIsEnabled(wrapper->GetGeom()); }
    CollisionCell& Cell(int x, int z) { return *Terrain().GetCollisionCell(x, z); }
    // Puts an awake object with the id into the cell (x, z).
    void Wake(int32_t id, int x, int z)
    {
        // The object is entered under its id before the cell learns of the id. The cell does not
        // become active here but at the next update.
        movers.push_back(std::make_unique<test::FakeCellObject>());
        movers.back()->awake = true;
        objects.objects[id] = movers.back().get();
        Cell(x, z).AddObjectId(id);
    }
    static int32_t Param4357(SgNode& node)
    {
        // Parameter 4357 is nonzero while the node has statics and 0 without them. Starting at -1
        // keeps an unanswered call from passing as 0.
        int32_t value = -1;
        node.GetParam(4357, &value);
        return value;
    }

    // The nodes point to the server, so it is declared before them and destroyed after them.
    test::CollisionServer server;
    test::FakeCellObjects objects;
    std::vector<std::unique_ptr<test::FakeCellObject>> movers;
    std::vector<std::unique_ptr<test::StaticsNode>> nodes;
};

// Counts its holders and deletes nothing when the count falls to 0, so a test can keep it on the
// stack and read refs afterwards.
class CountedShape final : public ICellShape {
public:
    int Release() override { return --refs; }
    int AddRef() override { return ++refs; }
    int OwnerCall(uint32_t) override { return 0; }
    void GetAABB(CVector& minimum, CVector& maximum) const override
    {
        // From x = 100 to 140 the bounds cross the border at 128, so cells (0, 0) and (1, 0) take
        // the shape.
        minimum = CVector(100, 0, 10);
        maximum = CVector(140, 5, 20);
    }
    void ResetOwner() override {}
    int refs = 0;
};

// Stands in for the live world's ray query for as long as it exists: the constructor registers it
// and the destructor takes it out again. It keeps the start point and the flag of the last call.
class FixedRays final : public IVerticalRayQuery {
public:
    FixedRays() { SetVerticalRayQuery(this); }
    ~FixedRays() { SetVerticalRayQuery(nullptr); }
    bool TraceDown(const CVector& from, bool flag, float& height) override
    {
        start = from;
        passedFlag = flag;
        // The height is written on a miss too, so a caller that ignored the return value would
        // show up with 42.
        height = 42.0f;
        return hits;
    }
    bool hits = true;
    CVector start;
    bool passedFlag = false;
};

}  // namespace landscapecollisiontest

using namespace landscapecollisiontest;

TEST_F(LandscapeCollision, GridHoldsWaterQuadsOfWetCellsAndTheTerrainStaysEnabled)
{
    ASSERT_NE(Terrain().GetCollisionCell(1, 1), nullptr);
    EXPECT_EQ(Terrain().GetCollisionCell(2, 0), nullptr);
    EXPECT_EQ(Terrain().GetCollisionCell(0, -1), nullptr);
    const struct {
        int x, z;
        size_t quads;
    } cells[] = {{0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0}};
    for (const auto& c : cells) {
        const auto quads = OfClass<GeomObjectWater>(c.x, c.z);
        ASSERT_EQ(quads.size(), c.quads) << c.x << ", " << c.z;
        for (GeomObjectWater* quad : quads) {
            dReal box[6];
            dGeomGetAABB(quad->GetGeom(), box);
            // box[2] is the lower y bound, as ODE orders the box minx, maxx, miny, maxy, minz,
            // maxz. Ten water steps give 1.2, so one step is 0.12.
            EXPECT_NEAR(box[2], 1.2, 1e-5) << "at the cell's water height";
            EXPECT_FALSE(Enabled(quad)) << "no object moves";
        }
    }
    GeomObjectLandscape* terrain = Terrain().GetGeomObject();
    ASSERT_NE(terrain, nullptr);
    EXPECT_TRUE(Enabled(terrain));
    EXPECT_EQ(phys::GeomGetData(terrain->GetGeom()), terrain);
    // No cell is active, and the update still leaves the terrain enabled: its wrapper does not
    // depend on the cells.
    Terrain().UpdateCollisionCells();
    EXPECT_TRUE(Enabled(terrain));
}

TEST_F(LandscapeCollision, StaticsFollowTheActiveCellsUnderThem)
{
    test::StaticsNode& node = Node(100, 160);
    const auto wrappers = Statics(node, 0, 0);
    ASSERT_EQ(wrappers.size(), 2u);
    EXPECT_EQ(Statics(node, 1, 0), wrappers) << "both cells of the node's box hold them";
    for (GeomObject* wrapper : wrappers)
        EXPECT_FALSE(Enabled(wrapper));
    Wake(1, 0, 0);
    Wake(2, 1, 0);
    for (GeomObject* wrapper : wrappers)
        EXPECT_FALSE(Enabled(wrapper)) << "cells are evaluated at the update";
    Terrain().UpdateCollisionCells();
    for (GeomObject* wrapper : wrappers) {
        EXPECT_TRUE(Enabled(wrapper));
        // Two active cells hold the wrapper, so it has two users. It stays enabled when the first
        // cell goes quiet and is disabled with the second.
        EXPECT_EQ(wrapper->GetUsers(), 2);
    }
    Cell(0, 0).RemoveObjectId(1);
    Terrain().UpdateCollisionCells();
    for (GeomObject* wrapper : wrappers)
        EXPECT_TRUE(Enabled(wrapper)) << "the other cell is still active";
    Cell(1, 0).RemoveObjectId(2);
    Terrain().UpdateCollisionCells();
    for (GeomObject* wrapper : wrappers)
        EXPECT_FALSE(Enabled(wrapper));
}

TEST_F(LandscapeCollision, NodeLinkedIntoAnActiveCellIsEnabledAtOnce)
{
    // The cell is already active when the node arrives, and no update follows the link, so linking
    // itself has to enable the wrappers.
    Wake(1, 1, 1);
    Terrain().UpdateCollisionCells();
    test::StaticsNode& node = Node(200, 210, 200, 210);
    const auto wrappers = Statics(node, 1, 1);
    ASSERT_EQ(wrappers.size(), 2u) << "the triangle mesh and the box";
    for (GeomObject* wrapper : wrappers)
        EXPECT_TRUE(Enabled(wrapper));
}

TEST_F(LandscapeCollision, NodeFlagsDecideWhetherStaticsAreMade)
{
    // Parameter 4356 turns the node's statics off and 4358 overrides it. Just the pair 1, 0 yields
    // no wrappers.
    const struct {
        int32_t noCollision, collisionAnyway;
        size_t wrappers;
    } cases[] = {{0, 0, 2}, {1, 0, 0}, {1, 1, 2}, {0, 1, 2}};
    for (const auto& c : cases) {
        auto& node = *nodes.emplace_back(std::make_unique<test::StaticsNode>(&server));
        node.SetParam(4356, &c.noCollision);
        node.SetParam(4358, &c.collisionAnyway);
        node.Place({10, 0, 150});
        // The nodes of earlier cases stay linked in this cell, so the difference is compared and
        // not the size.
        const size_t before = Cell(0, 1).m_geomObjects.size();
        Terrain().LinkNodeCollision(&node);
        EXPECT_EQ(Cell(0, 1).m_geomObjects.size() - before, c.wrappers) << c.noCollision << c.collisionAnyway;
    }
    // A node that does not answer 4360, or shows no item, gets none either.
    for (auto* node : {new test::StaticsNode(&server, 0, false), new test::StaticsNode(&server, -1)}) {
        nodes.emplace_back(node)->Place({10, 0, 150});
        const size_t before = Cell(0, 1).m_geomObjects.size();
        Terrain().LinkNodeCollision(node);
        EXPECT_EQ(Cell(0, 1).m_geomObjects.size(), before);
        EXPECT_EQ(Param4357(*node), 0);
    }
}

TEST_F(LandscapeCollision, DescendantsTakeTheRootsRectangle)
{
    // Node has already linked the root by itself. The second link below finds three nodes with two
    // wrappers each and gives 6, not 8, so the root's first pair is replaced.
    test::StaticsNode& root = Node(100, 160, 10, 20);
    auto* child = new test::StaticsNode(&server);
    auto* grandchild = new test::StaticsNode(&server);
    root.AddChild(child);
    child->AddChild(grandchild);
    grandchild->Place({100, 0, 100});
    child->Place({0, 0, 150});
    Terrain().LinkNodeCollision(&root);
    EXPECT_EQ(Statics(root, 0, 0).size(), 6u) << "the root's, the child's and the grandchild's";
    EXPECT_EQ(Statics(root, 1, 0).size(), 6u);
    EXPECT_TRUE(Cell(1, 1).m_geomObjects.empty()) << "where the child lies, nothing";
    for (GeomObject* wrapper : Statics(root, 0, 0)) {
        // Index 0 is the cell column and index 1 the row. The descendants carry the root's range,
        // columns 0 to 1 in row 0, although the child is placed at z = 150.
        EXPECT_EQ(wrapper->GetCellMin()[0], 0);
        EXPECT_EQ(wrapper->GetCellMax()[0], 1);
        EXPECT_EQ(wrapper->GetCellMax()[1], 0);
    }
    root.RemoveAllChildren();
}

TEST_F(LandscapeCollision, BadIdsAreReportedAtEveryEvaluationAndObjectsAreCounted)
{
    // The sleeper 2 lies in two cells, the mover 3 in one.
    test::FakeCellObject sleeper;
    objects.objects[2] = &sleeper;
    Cell(0, 0).AddObjectId(2);
    Cell(1, 0).AddObjectId(2);
    Wake(3, 1, 0);
    Cell(0, 1).AddObjectId(7);
    tkx::Counters& counters = tkx::APP0->GetCounters();
    tkx::CounterEntry* counter = counters.GetEntry(counters.Register("PhysicObjs in cells", false));
    ASSERT_NE(counter, nullptr);
    for (int pass = 0; pass < 2; ++pass) {
        // The cell is marked by hand in each pass so that it is evaluated again. The missing
        // object has to be reported both times and must not make the cell active.
        Cell(0, 1).m_dirty = true;
        const size_t mark = testlog::Mark();
        Terrain().UpdateCollisionCells();
        EXPECT_NE(testlog::Since(mark).find("Error: NULL object is linked to collision cell x = 0, y = 1, id = 7"),
                  std::string::npos)
            << "pass " << pass;
        EXPECT_FALSE(Cell(0, 1).m_active);
    }
    // Both cells are evaluated in one update. The sleeper is met twice and counted once, and with
    // the mover this makes 2.
    Cell(0, 0).m_dirty = Cell(1, 0).m_dirty = true;
    Terrain().UpdateCollisionCells();
    EXPECT_EQ(counter->value, 2) << "three links, two objects";
}

TEST_F(LandscapeCollision, SceneGraphUnlinkFreesTheStaticsOnceOnTheLastCell)
{
    test::StaticsNode& node = Node(100, 160);
    ASSERT_NE(Param4357(node), 0);
    // The scene graph's pattern: every grid cell of the node, destroy with the last; then again.
    Terrain().UnlinkNodeCollision(&node, 0, 0, false);
    EXPECT_TRUE(Statics(node, 0, 0).empty());
    EXPECT_EQ(Statics(node, 1, 0).size(), 2u);
    Terrain().UnlinkNodeCollision(&node, 1, 0, true);
    EXPECT_TRUE(Statics(node, 1, 0).empty());
    EXPECT_EQ(Param4357(node), 0);
    // The statics are already gone here, so these calls have to leave everything as it is.
    Terrain().UnlinkNodeCollision(&node, 0, 0, false);
    Terrain().UnlinkNodeCollision(&node, 1, 0, true);
    // A copy carries the parameter word but owns nothing.
    test::StaticsNode& original = Node(10, 20);
    // The copied word is the original's handle. Unlinking the copy, even with the destroy flag,
    // must not free what the original owns, so the original's two wrappers remain.
    test::StaticsNode copy(&server);
    const int32_t handle = Param4357(original);
    copy.SetParam(4357, &handle);
    Terrain().UnlinkNodeCollision(&copy, 0, 0, true);
    EXPECT_EQ(Statics(original, 0, 0).size(), 2u);
}

TEST_F(LandscapeCollision, TeardownFreesTheGridsWrappersAndLeavesTheNodes)
{
    test::StaticsNode& node = Node(10, 20);
    const auto wrappers = Statics(node, 0, 0);
    ASSERT_EQ(wrappers.size(), 2u);
    bool gridDuringRoads = false;
    // The callback runs in the middle of the unload and notes whether the grid can still be
    // reached, which can't be seen from outside afterwards.
    doubles.roads.onUnlink = [&] { gridDuringRoads = Terrain().GetCollisionCell(0, 0) != nullptr; };
    doubles.calls.clear();
    world->Unload();
    EXPECT_TRUE(gridDuringRoads) << "road wrappers leave while the cells exist";
    const int unlink = IndexOf(doubles.calls, "RoadsUnlinkGeomsFromCells");
    EXPECT_GE(unlink, 0);
    // Releasing the road geoms has to follow the unlinking directly; the other way round the cells
    // would hold wrappers whose geoms are gone.
    EXPECT_EQ(IndexOf(doubles.calls, "RoadsReleaseGeoms"), unlink + 1);
    EXPECT_EQ(Terrain().GetCollisionCell(0, 0), nullptr);
    EXPECT_EQ(Terrain().GetGeomObject(), nullptr);
    for (GeomObject* wrapper : wrappers)
        EXPECT_EQ(phys::GeomGetData(wrapper->GetGeom()), wrapper) << "the node's statics are untouched";
    Terrain().UnlinkNodeCollision(&node, 0, 0, true);
    EXPECT_EQ(Param4357(node), 0) << "freed without the grid";
}

TEST_F(LandscapeCollision, PassCellsBoxTheMarkedCellsUntilTheirCellIsActive)
{
    // The pass map is read while a level loads, so the fixture's level is unloaded and the map put
    // in place before the next load.
    world->Unload();
    test::FakePassMap::Reads reads;
    auto map = std::make_unique<test::FakePassMap>(16, reads);
    map->SetCell(0, 0, 1);
    // Pass cells are 16 units wide: column 9 covers x from 144 to 160 and row 3 covers z from 48
    // to 64. This gives the centre (152, 56) expected below and puts the box into collision cell
    // (1, 0). The value 2 makes a slow zone, 1 does not.
    map->SetCell(9, 3, 2);
    doubles.resources.passMap = std::move(map);
    Spec spec;
    spec.levelSize = 2;
    spec.height = [](int, int) { return 6.0f; };
    ASSERT_TRUE(LoadFixture(spec));
    const auto wall = OfClass<GeomObjectPassCell>(0, 0);
    const auto slow = OfClass<GeomObjectPassCell>(1, 0);
    ASSERT_EQ(wall.size(), 1u);
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_FALSE(wall[0]->IsSlowZone());
    EXPECT_TRUE(slow[0]->IsSlowZone());
    EXPECT_TRUE(OfClass<GeomObjectPassCell>(0, 1).empty());
    dVector3 lengths;
    dGeomBoxGetLengths(slow[0]->GetGeom(), lengths);
    EXPECT_EQ(lengths[0], 16);
    EXPECT_EQ(lengths[1], 50);
    EXPECT_EQ(lengths[2], 16);
    const dReal* position = dGeomGetPosition(slow[0]->GetGeom());
    EXPECT_FLOAT_EQ(float(position[0]), 152.0f);
    EXPECT_FLOAT_EQ(float(position[1]), Terrain().GetHeight(152, 56));
    EXPECT_FLOAT_EQ(float(position[2]), 56.0f);
    EXPECT_FALSE(Enabled(slow[0]));
    Wake(1, 1, 0);
    Terrain().UpdateCollisionCells();
    EXPECT_TRUE(Enabled(slow[0]));
    EXPECT_FALSE(Enabled(wall[0]));
}

TEST_F(LandscapeCollision, SwitchedOffStaticsStayOffWhileTheirCellIsActive)
{
    test::StaticsNode& node = Node(10, 20);
    ASSERT_EQ(Statics(node, 0, 0).size(), 2u);
    // The switch is set before the cell becomes active and outlasts the update. Turning it back on
    // takes effect at once, with no further update, because the cell is active by then.
    Terrain().SetStaticsEnabled(&node, false);
    Wake(1, 0, 0);
    Terrain().UpdateCollisionCells();
    for (GeomObject* wrapper : Statics(node, 0, 0))
        EXPECT_FALSE(Enabled(wrapper));
    Terrain().SetStaticsEnabled(&node, true);
    for (GeomObject* wrapper : Statics(node, 0, 0))
        EXPECT_TRUE(Enabled(wrapper));
}

TEST_F(LandscapeCollision, ShapesAreHeldByEveryCellUnderTheirBounds)
{
    CountedShape shape;
    Terrain().LinkIntersectionShape(&shape);
    // One reference for each of the two cells. The shape starts at 0, so the count equals the
    // number of holders.
    EXPECT_EQ(shape.refs, 2);
    EXPECT_EQ(Cell(0, 0).m_shapes->count(&shape), 1u);
    EXPECT_EQ(Cell(1, 0).m_shapes->count(&shape), 1u);
    EXPECT_TRUE(Cell(0, 1).m_shapes->empty());
    world->Unload();
    EXPECT_EQ(shape.refs, 0) << "the cells let go of it with the grid";
}

TEST_F(LandscapeCollision, NodeShapesLinkUnlessTheNodeHasNoCollision)
{
    for (const int32_t noCollision : {0, 1}) {
        CountedShape shape;
        test::StaticsNode node(&server);
        node.shape = &shape;
        node.SetParam(4356, &noCollision);
        Terrain().LinkNodeShape(&node);
        EXPECT_EQ(shape.refs, noCollision ? 0 : 2) << noCollision;
        // The shape lives on the stack of this pass, so both cells have to drop it before the pass
        // ends. In the second pass it was not linked, and the removal has to cope with that.
        for (int x : {0, 1})
            Cell(x, 0).RemoveShape(&shape);
    }
}

TEST_F(LandscapeCollision, DeadIdCheckNamesEveryCellThatHoldsTheId)
{
    Cell(1, 0).AddObjectId(5);
    Cell(0, 1).AddObjectId(5);
    test::AssertRecorder recorded;
    const size_t mark = testlog::Mark();
    Terrain().CheckDeadObjId(5);
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: Dead objId: 5 in cell (1, 0)"), std::string::npos);
    EXPECT_NE(log.find("Error: Dead objId: 5 in cell (0, 1)"), std::string::npos);
    // One assertion for each cell that holds the id. The text is the same both times; the cell is
    // named in the log alone.
    EXPECT_EQ(recorded.texts(), std::vector<std::string>(2, "!\"Error in checking for dead obj ids, see log\""));
    recorded.clear();
    Terrain().CheckDeadObjId(6);
    EXPECT_TRUE(recorded.texts().empty());
}

TEST_F(LandscapeCollision, RebuiltTerrainIsANewEnabledWrapper)
{
    Terrain().RebuildTerrainGeom();
    ASSERT_NE(Terrain().GetGeomObject(), nullptr);
    EXPECT_TRUE(Enabled(Terrain().GetGeomObject()));
    // The geom's data pointer has to lead to the wrapper made by the rebuild, as the old one is no
    // longer the terrain's.
    EXPECT_EQ(phys::GeomGetData(Terrain().GetGeomObject()->GetGeom()), Terrain().GetGeomObject());
    Terrain().DestroyTerrainGeom();
    EXPECT_EQ(Terrain().GetGeomObject(), nullptr);
}

TEST_F(LandscapeCollision, HeightProbesLookDownThroughTheLiveWorld)
{
    // Without a ray query the two probes differ: TraceHeightBelow falls back to the terrain's
    // height 6, TraceHeightAt to 0. A ray that misses gives the same two results at the end of the
    // test.
    EXPECT_FLOAT_EQ(Terrain().TraceHeightBelow({20, 100, 20}, false), 6.0f) << "no live world: the terrain";
    EXPECT_FLOAT_EQ(TraceHeightAt(20, 20, false), 0.0f);
    FixedRays rays;
    EXPECT_FLOAT_EQ(Terrain().TraceHeightBelow({20, 100, 30}, true), 42.0f);
    // The ray starts half a unit above the given point, 100 + 0.5. TraceHeightAt gets no height
    // and starts at 3000.
    EXPECT_FLOAT_EQ(rays.start.y, 100.5f);
    EXPECT_FLOAT_EQ(rays.start.z, 30.0f);
    EXPECT_TRUE(rays.passedFlag);
    EXPECT_FLOAT_EQ(TraceHeightAt(20, 30, false), 42.0f);
    EXPECT_FLOAT_EQ(rays.start.y, 3000.0f);
    EXPECT_FLOAT_EQ(rays.start.x, 20.0f);
    rays.hits = false;
    EXPECT_FLOAT_EQ(Terrain().TraceHeightBelow({20, 100, 30}, false), 6.0f);
    EXPECT_FLOAT_EQ(TraceHeightAt(20, 30, false), 0.0f);
}

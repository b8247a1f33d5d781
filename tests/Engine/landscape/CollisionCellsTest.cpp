#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/StaticGeoms.h"
#include "Physics/Collide.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/TestLog.h"
#include "support/world/CellObjectsDouble.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <utility>
#include <vector>

namespace {

using FakeObject = test::FakeCellObject;

class CellGrid : public ::testing::Test {
protected:
    CellGrid()
    {
        testlog::Open();
        phys::StartLibrary();
        cells.Build(3);
    }
    ~CellGrid() override { cells.Destroy(); }
    // A wrapper owned by the grid in the cells of the rectangle.
    GeomObject* Wrapper(int x0, int x1)
    {
        auto* wrapper = new GeomObjectStatics();
        wrapper->SetGeom(dCreateSphere(nullptr, 1));
        wrapper->SetDestroyGeom(false);
        for (int x = x0; x <= x1; ++x)
            cells.GetCollisionCell(x, 0)->m_geomObjects.insert(wrapper);
        return wrapper;
    }

    CollisionCells cells;
    test::FakeCellObjects objects;
};

TEST_F(CellGrid, WrappersAreEnabledWhileAnActiveCellHoldsThem)
{
    GeomObject* wrapper = Wrapper(0, 1);
    EXPECT_FALSE(phys::GeomIsEnabled(wrapper->GetGeom())) << "a new wrapper waits for its cells";
    FakeObject left, right;
    left.awake = right.awake = true;
    objects.objects = {{1, &left}, {2, &right}};
    cells.GetCollisionCell(0, 0)->AddObjectId(1);
    cells.GetCollisionCell(1, 0)->AddObjectId(2);
    cells.Update();
    EXPECT_EQ(wrapper->GetUsers(), 2);
    EXPECT_TRUE(phys::GeomIsEnabled(wrapper->GetGeom()));
    left.awake = false;
    cells.GetCollisionCell(0, 0)->m_dirty = true;
    cells.Update();
    EXPECT_TRUE(phys::GeomIsEnabled(wrapper->GetGeom()));
    cells.GetCollisionCell(1, 0)->RemoveObjectId(2);
    cells.Update();
    EXPECT_FALSE(phys::GeomIsEnabled(wrapper->GetGeom()));
    EXPECT_EQ(wrapper->GetUsers(), 0);
    // The grid frees the wrapper it owns once, though two cells hold it (the sanitizer build
    // sees a second touch).
    cells.Destroy();
    EXPECT_EQ(cells.GetSize(), 0);
}

TEST_F(CellGrid, SleepersHearOfTheirCellsTurning)
{
    FakeObject sleeper, mover;
    sleeper.sleepingWithCollision = true;
    mover.awake = true;
    objects.objects = {{1, &sleeper}, {2, &mover}};
    CollisionCell& cell = *cells.GetCollisionCell(2, 2);
    cell.AddObjectId(1);
    cells.Update();
    EXPECT_EQ(sleeper.activations, 0) << "a sleeper alone does not activate its cell";
    cell.AddObjectId(2);
    cells.Update();
    EXPECT_EQ(sleeper.activations, 1);
    cell.RemoveObjectId(2);
    cells.Update();
    EXPECT_EQ(sleeper.activations, 0);
}

TEST_F(CellGrid, BadIdsAreLoggedAndNeverActivate)
{
    CollisionCell& cell = *cells.GetCollisionCell(1, 2);
    cell.AddObjectId(7);
    cell.AddObjectId(99);
    const size_t mark = testlog::Mark();
    cells.Update();
    const std::string log = testlog::Since(mark);
    EXPECT_NE(log.find("Error: NULL object is linked to collision cell x = 1, y = 2, id = 7"), std::string::npos);
    EXPECT_NE(log.find("Error: not PhysicObj is linked to collision cell x = 1, y = 2, id = 99"), std::string::npos);
    EXPECT_FALSE(cell.m_active);
    EXPECT_EQ(cells.GetCollisionCell(3, 0), nullptr);
    EXPECT_EQ(cells.GetCollisionCell(-1, 0), nullptr);
}

TEST(GeomObject, UsersAndThePermissionToEnable)
{
    phys::StartLibrary();
    GeomObjectWater wrapper;
    const dGeomID geom = dCreateSphere(nullptr, 1);
    wrapper.SetGeom(geom);
    EXPECT_EQ(dGeomGetCollideBits(geom), 0xFFFFFFFEul);
    EXPECT_EQ(phys::GeomGetData(geom), &wrapper);
    wrapper.AddUser();
    wrapper.AddUser();
    wrapper.RemoveUser();
    EXPECT_TRUE(phys::GeomIsEnabled(geom));
    wrapper.RemoveUser();
    EXPECT_FALSE(phys::GeomIsEnabled(geom));
    wrapper.SetEnableAllowed(false);
    wrapper.AddUser();
    wrapper.SetEnabled(true);
    EXPECT_FALSE(phys::GeomIsEnabled(geom));
    wrapper.SetDestroyGeom(false);
    wrapper.FreeGeom();
    EXPECT_EQ(wrapper.GetGeom(), geom) << "a wrapper that may not destroy its geom keeps it";
    wrapper.SetDestroyGeom(true);
    wrapper.FreeGeom();
    EXPECT_EQ(wrapper.GetGeom(), nullptr);
}

TEST(GeomObject, GridOwnedMeshKeepsItsGeomButNotItsArrays)
{
    phys::StartLibrary();
    RegisterLandscapeClasses();
    GeomObject* quad = staticgeoms::MakeWaterQuad(nullptr, 0, 0, 1.0f);
    ASSERT_NE(quad, nullptr);
    EXPECT_FALSE(quad->DestroysGeom());
    EXPECT_EQ(quad->GetVertices().size(), 12u);
    quad->FreeGeom();
    EXPECT_NE(quad->GetGeom(), nullptr);
    EXPECT_TRUE(quad->GetVertices().empty());
    EXPECT_TRUE(quad->GetIndices().empty());
    quad->SetDestroyGeom(true);
    quad->FreeGeom();
    EXPECT_EQ(quad->GetGeom(), nullptr);
    delete quad;
}

TEST(GeomObject, WrappedGeomsNeverMeetEachOther)
{
    phys::StartLibrary();
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    GeomObjectStatics first, second;
    first.SetGeom(dCreateSphere(space, 1));
    second.SetGeom(dCreateSphere(space, 1));
    first.AddUser();
    second.AddUser();
    const dGeomID mover = dCreateSphere(space, 1);
    std::vector<std::pair<dGeomID, dGeomID>> pairs;
    phys::SpaceCollide(space, &pairs, [](void* data, dGeomID a, dGeomID b) {
        static_cast<std::vector<std::pair<dGeomID, dGeomID>>*>(data)->emplace_back(a, b);
    });
    ASSERT_EQ(pairs.size(), 2u) << "the mover meets both statics, the statics not each other";
    for (const auto& [a, b] : pairs)
        EXPECT_TRUE(a == mover || b == mover);
    first.FreeGeom();
    second.FreeGeom();
    phys::GeomDestroy(mover);
    phys::SpaceDestroy(space);
}

}  // namespace

#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/CollisionCells.h"
#include "Engine/landscape/GeomObject.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <map>

namespace {

struct FakeObject : ICellObject {
    bool awake = false;
    bool sleepingWithCollision = false;
    int activations = 0;
    bool IsAwakeInPhysics() const override { return awake; }
    bool IsSleepingWithCollision() const override { return sleepingWithCollision; }
    void OnCellActivated() override { ++activations; }
    void OnCellDeactivated() override { --activations; }
};

struct FakeObjects : ICellObjects {
    Lookup Find(int32_t id, ICellObject*& object) override
    {
        const auto found = objects.find(id);
        if (found == objects.end())
            return id == 99 ? Lookup::kNotPhysicObj : Lookup::kMissing;
        object = found->second;
        return Lookup::kPhysicObj;
    }
    std::map<int32_t, FakeObject*> objects;
};

class CellGrid : public ::testing::Test {
protected:
    CellGrid()
    {
        testlog::Open();
        phys::StartLibrary();
        cells.Build(3);
        SetCellObjects(&objects);
    }
    ~CellGrid() override
    {
        SetCellObjects(nullptr);
        cells.Destroy();
    }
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
    FakeObjects objects;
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

}  // namespace

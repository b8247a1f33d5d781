// The info cone: a vehicle under the cursor along the view over the sky, never the player's own
// vehicle, one not drawn last frame or one behind an obstacle; a missing collision cell, the id of
// an object that is gone and a degenerate cone width; a hitched trailer stands for its tractor.
#include "PlayerWorldFixture.h"

#include "Core/timer/Timer.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "GameLogic/DebugOverlay.h"
#include "GameLogic/InfoCone.h"
#include "GameLogic/Objects/PhysicBodies/VehiclePart.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace infoconetest {
namespace {

using namespace ai;

// A ring walk over the cells given, every one visible.
struct WalkView : IDebugOverlayView {
    void SetDebugLineStates() override {}
    void RestoreDebugLineStates() override {}
    IDebugPrimitives& GetPrimitives() override { return *primitives; }
    void StartRingWalk(int) override { next = 0; }
    bool NextRingCell(int& x, int& z, bool& visible) override
    {
        if (next >= cells.size())
            return false;
        x = cells[next].first;
        z = cells[next].second;
        visible = true;
        ++next;
        return true;
    }
    bool TracePickRay(CVector&) override { return false; }
    bool IsCinematicDebugMode() override { return false; }
    void DrawCinematicDebug() override {}

    std::vector<std::pair<int, int>> cells{{0, 0}};
    size_t next = 0;
    IDebugPrimitives* primitives = nullptr;
};

class Cone : public playerworld::PlayerWorld {
protected:
    Cone() : PlayerWorld(vehicleworld::VehicleItem("trailer", "", "<Part id='CHASSIS' Prototype='chassis'/>", 2))
    {
        InstalledDebugOverlayView() = &view;
    }
    ~Cone() override { InstalledDebugOverlayView() = nullptr; }

    Vehicle* Hauler(const CVector& position, bool drawn = true)
    {
        Vehicle* vehicle = NewVehicle("hauler", position);
        Tick();
        MarkDrawn(*vehicle, drawn);
        return vehicle;
    }
    static void MarkDrawn(const Vehicle& vehicle, bool drawn = true)
    {
        const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
        vehicle.GetParts().begin()->second->GetNode()->SetPreviousVisibleFrame(drawn ? frame - 1 : frame - 2);
    }
    // The camera at the origin looking along +z, the cone a little wider than 1 degree.
    static ConeSight Sight(const CVector& origin)
    {
        ConeSight sight;
        sight.origin = origin;
        sight.forward = CVector(0.0f, 0.0f, 1.0f);
        sight.edge = CVector(0.02f, 0.0f, 1.0f);
        return sight;
    }

    WalkView view;
    InfoCone cone;
};

TEST_F(Cone, OverTheSkyTheConeRunsFarAlongTheViewAndFindsTheVehicle)
{
    const Vehicle* target = Hauler(CVector(64.0f, 5.0f, 100.0f));
    cone.Aim(INVALID_ID, Sight(CVector(64.0f, 6.0f, 40.0f)));
    EXPECT_NEAR(cone.GetTarget().z, 1000000.0f, 1.0f);
    EXPECT_NEAR(cone.GetMaxDistance(), 1000000.0f - 40.0f + 10.0f, 1.0f);
    EXPECT_NEAR(cone.GetSlope(), 0.02f, 1e-3f);
    EXPECT_EQ(cone.FindTarget(), target->GetId());
}

TEST_F(Cone, TheOwnVehicleAndOneNotDrawnLastFrameAreNeverFound)
{
    const Vehicle* own = Hauler(CVector(64.0f, 5.0f, 100.0f));
    Hauler(CVector(80.0f, 5.0f, 100.0f), false);
    cone.Aim(own->GetId(), Sight(CVector(64.0f, 6.0f, 40.0f)));
    EXPECT_EQ(cone.FindTarget(), INVALID_ID);
    cone.Aim(INVALID_ID, Sight(CVector(80.0f, 6.0f, 40.0f)));
    EXPECT_EQ(cone.FindTarget(), INVALID_ID);
}

TEST_F(Cone, AVehicleBehindAnObstacleIsNotFound)
{
    Hauler(CVector(64.0f, 5.0f, 100.0f));
    Hauler(CVector(64.0f, 5.0f, 70.0f), false);
    cone.Aim(INVALID_ID, Sight(CVector(64.0f, 6.0f, 40.0f)));
    EXPECT_EQ(cone.FindTarget(), INVALID_ID);
}

TEST_F(Cone, AMissingCellIsLoggedAGoneObjectSkippedAndADegenerateWidthGivesTheLeastSlope)
{
    view.cells = {{0, 0}, {40, 50}};
    cells.GetCollisionCell(0, 0)->AddObjectId(12345);
    ConeSight sight = Sight(CVector(64.0f, 6.0f, 40.0f));
    sight.edge = CVector(0.0f, 0.0f, 0.0f);
    cone.Aim(INVALID_ID, sight);
    EXPECT_FLOAT_EQ(cone.GetSlope(), 0.05f);
    const size_t mark = testlog::Mark();
    EXPECT_EQ(cone.FindTarget(), INVALID_ID);
    EXPECT_NE(testlog::Since(mark).find("Warning: null collision cell item, cellX = 40, cellZ = 50"),
              std::string::npos);
}

// The own truck's trailer in the cone is never found; another truck's gives the truck.
TEST_F(Cone, AHitchedTrailerStandsForItsTractor)
{
    Vehicle* tractor = NewVehicle("hauler", CVector(64.0f, 5.0f, 100.0f));
    container->SetObjName(tractor->GetId(), "Truck");
    tractor->AttachTrailer("trailer");
    ASSERT_TRUE(tractor->TrailerExists());
    Tick();
    MarkDrawn(*tractor);
    MarkDrawn(*tractor->GetTrailer());
    const CVector hitch = tractor->GetTrailer()->GetPosition();
    cone.Aim(tractor->GetId(), Sight(CVector(hitch.x, hitch.y + 1.0f, 40.0f)));
    EXPECT_EQ(cone.FindTarget(), INVALID_ID);
    cone.Aim(INVALID_ID, Sight(CVector(hitch.x, hitch.y + 1.0f, 40.0f)));
    EXPECT_EQ(cone.FindTarget(), tractor->GetId());
}

}  // namespace
}  // namespace infoconetest

/*
 * Counts the draw calls of the collision debug view while its conditions are switched one by one.
 * A box is drawn when cgDraw is on, its cell is active and its wrapper is enabled; the test sets
 * the cell's flag by hand instead of waking an object.
 */
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"
#include "Physics/Geom.h"
#include "dxrender9/CDevice.h"
#include "support/CVarOverride.h"
#include "support/world/WorldTest.h"

#include <ode/collision.h>

namespace {

class CollisionDebug : public test::WorldTest {
protected:
    // The draw calls of one cgDraw view.
    uint32_t DrawCalls()
    {
        tkx::CDevice& device = *environment.Device();
        device.ResetFrameStatistics();
        Terrain().DrawCollisionDebug(true);
        tkx::FrameStatistics statistics{};
        device.GetFrameStatistics(&statistics);
        return statistics.drawCalls;
    }
};

TEST_F(CollisionDebug, EnabledStaticsOfActiveCellsAreDrawnUnderCgDraw)
{
    ASSERT_TRUE(world->CreateNewLevel(camera, 1, 0.0f));
    CollisionCell* cell = Terrain().GetCollisionCell(0, 0);
    ASSERT_NE(nullptr, cell);
    auto* wrapper = new GeomObjectStatics();
    wrapper->SetGeom(dCreateBox(nullptr, 1, 2, 3));
    wrapper->SetEnableAllowed(true);
    wrapper->SetEnabled(true);
    cell->m_geomObjects.insert(wrapper);

    EXPECT_EQ(0u, DrawCalls()) << "cgDraw is off";
    test::CVarOverride on(CVAR(cgDraw), "yes");
    EXPECT_EQ(0u, DrawCalls()) << "no cell is active";
    cell->m_active = true;
    // The box's twelve edges.
    EXPECT_EQ(12u, DrawCalls());
    wrapper->SetEnabled(false);
    EXPECT_EQ(0u, DrawCalls()) << "a disabled wrapper";

    // The cell holds a plain pointer, so the wrapper leaves it before it is deleted. The geom goes
    // before the wrapper, since GetGeom needs the wrapper alive.
    cell->m_active = false;
    cell->m_geomObjects.erase(wrapper);
    phys::GeomDestroy(wrapper->GetGeom());
    delete wrapper;
}

}  // namespace

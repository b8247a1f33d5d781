// The cgDraw view of the collision cells and the landscape's geom drawing for game objects.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/CollisionCell.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Physics/Geom.h"
#include "dxrender9/IDevice.h"
#include "platform/Thread.h"

void Landscape::DrawDebugGeom(dGeomID geom)
{
    ApplicationDebugPrimitives draw;
    ::DrawDebugGeom(draw, geom);
}

void Landscape::DrawCollisionDebug(bool enabled)
{
    tkx::IDevice* device = Device();
    if (!enabled || !CVAR(cgDraw).GetB() || !device)
        return;
    // The cells and their wrapper sets change in the main thread's update: a frame drawn by
    // the render thread leaves them alone.
    if (platform::CurrentThreadId() != tkx::g_Kernel->GetMainThreadId())
        return;
    device->ResetTexture(0);
    device->ResetTexture(1);
    device->SetCullMode(landscapestates::kCullNone, true);
    device->PushAndSetFillMode(landscapestates::kFillWireframe);
    ApplicationDebugPrimitives draw;
    const int size = m_collisionCells.GetSize();
    for (int z = 0; z < size; ++z)
        for (int x = 0; x < size; ++x) {
            const CollisionCell* cell = m_collisionCells.GetCollisionCell(x, z);
            if (!cell || !cell->m_active)
                continue;
            for (GeomObject* wrapper : cell->m_geomObjects)
                if (wrapper->GetGeom() && phys::GeomIsEnabled(wrapper->GetGeom()))
                    ::DrawDebugGeom(draw, wrapper->GetGeom());
        }
    device->PopFillMode();
}

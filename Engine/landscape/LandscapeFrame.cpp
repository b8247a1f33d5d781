// The landscape's frame as far as its passes exist: the view frustum marks the visible cells of
// the scene graph's grid, and the terrain is drawn by the far pass. The full-detail pass, the
// water, the shores, the grass and the other passes of the frame join here as they are built.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/CameraParams.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

namespace {

constexpr float kFovDegreesToRadians = 0.017453292f;
constexpr uint8_t kViewBit = 1;
constexpr int kFillWireframe = 1, kFillSolid = 2;
constexpr int kDepthReadWrite = 1, kDepthLessEqual = 1, kTerrainBlendOff = 0, kCullCounterClockwise = 2;

}  // namespace

void Landscape::PrepareDataForRender()
{
    CopyFrustumForQueries();
}

void Landscape::UpdateVisibleCells(bool renderReflection)
{
    const tkx::ProfilerScope section(m_updateVisSection);
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_lockVis.GetB())
        return;
    m_renderReflection = renderReflection;
    const float fov = tkx::APP0 ? tkx::APP0->GetCamera().FovY * kFovDegreesToRadians : 0.0f;
    m_frustum.BuildFromView(*device, float(m_visibleCellRadius) * kCellSize, 1.0f, 1.0f, fov);
    SceneGraph& scene = m_world->GetSceneGraph();
    scene.UpdateVisibilityGrid(true, &m_frustum, true);
    scene.CullGridByFrustum(&m_frustum, kViewBit);
}

void Landscape::Render()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_heights.empty())
        return;
    const tkx::ProfilerScope section(m_renderSection);
    device->PushAndSetFillMode(CVAR(lsWireframe).GetB() ? kFillWireframe : kFillSolid);
    device->PushAndSetDepthMode(kDepthReadWrite);
    device->PushAndSetDepthFunc(kDepthLessEqual);
    device->PushAndSetBlendMode(kTerrainBlendOff);
    device->PushAndSetCullMode(kCullCounterClockwise);
    m_world->GetSceneGraph().SetViewMask(kViewBit);
    RenderFar(0, 0);
    device->PopCullMode();
    device->PopBlendMode();
    device->PopDepthFunc();
    device->PopDepthMode();
    device->PopFillMode();
}

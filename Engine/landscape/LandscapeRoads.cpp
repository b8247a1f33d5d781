// The roads of the visible landscape cells, drawn after the terrain in the main pass, and the
// wheel traces over them.
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

namespace landscaperoads {
namespace {

constexpr int kReservedCells = 1000;
constexpr int kBlendNone = 0;
constexpr int kMainPass = 0;
// The row sits in the upper 16 bits and the column in the lower ones: cell x = 3, z = 2 becomes 3
// + 2 x 65536 = 131075.
constexpr int32_t kRowKey = 65536;

}  // namespace
}  // namespace landscaperoads

void Landscape::RenderRoadsAndTraces()
{
    if (!m_world || !Device())
        return;
    if (CVAR(g_drawRoads).GetB())
        RenderRoads();
    if (CVAR(g_drawWheelTraces).GetB())
        m_world->GetWheelTraces().Render();
}

void Landscape::RenderRoads()
{
    IWorldRoads* roads = m_world->GetRoads();
    tkx::IDevice* device = Device();
    if (!roads)
        return;
    tkx::Vector<int32_t> keys;
    keys.reserve(landscaperoads::kReservedCells);
    SceneGraph& scene = m_world->GetSceneGraph();
    // The reflection pass switches this same scene graph to its own bit, so the walk picks the
    // main view's bit itself before it starts.
    scene.SetViewMask(landscapestates::kViewBit);
    scene.StartRingWalk(m_visibleCellRadius);
    const int cells = LevelSize();
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    // Hidden cells and those at or past the level's size on either axis are dropped; the rest go
    // to the roads in one call.
    while (scene.NextRingCell(&x, &z, &visible, &ring))
        if (visible && x < cells && z < cells)
            keys.push_back(x + z * landscaperoads::kRowKey);
    device->PushAndSetBlendMode(landscaperoads::kBlendNone);
    roads->Render(keys, landscaperoads::kMainPass, nullptr);
    device->PopBlendMode();
}

// Takes the keys in the form RenderRoads builds, but pushes no blend mode: the caller's stays in
// force.
void Landscape::RenderCellRoads(const tkx::Vector<int32_t>& cells, int kind)
{
    if (IWorldRoads* roads = m_world ? m_world->GetRoads() : nullptr)
        roads->Render(cells, kind, nullptr);
}

// The roads of the visible landscape cells, drawn after the terrain in the main pass. The wheel
// traces that follow them are not drawn yet.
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
constexpr int32_t kRowKey = 65536;

}  // namespace
}  // namespace landscaperoads

void Landscape::RenderRoadsAndTraces()
{
    IWorldRoads* roads = m_world ? m_world->GetRoads() : nullptr;
    tkx::IDevice* device = Device();
    if (!roads || !device || !CVAR(g_drawRoads).GetB())
        return;
    tkx::Vector<int32_t> keys;
    keys.reserve(landscaperoads::kReservedCells);
    SceneGraph& scene = m_world->GetSceneGraph();
    scene.SetViewMask(landscapestates::kViewBit);
    scene.StartRingWalk(m_visibleCellRadius);
    const int cells = LevelSize();
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    while (scene.NextRingCell(&x, &z, &visible, &ring))
        if (visible && x < cells && z < cells)
            keys.push_back(x + z * landscaperoads::kRowKey);
    device->PushAndSetBlendMode(landscaperoads::kBlendNone);
    roads->Render(keys, landscaperoads::kMainPass, nullptr);
    device->PopBlendMode();
}

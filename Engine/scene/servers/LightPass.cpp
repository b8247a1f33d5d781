/*
 * Finds what one light touches and hands it back for drawing. WalkLitCells goes through the ring
 * walk, drops cells that are unseen or out of the volume's reach, calls the drawing callback for
 * the rest and passes each to CollectLitModels, which searches the cell's node lists. Visibility
 * is judged by frame stamps compared with the kernel timer's frame count, so the walk belongs to
 * the frame being drawn. The servers count their work in LightPassStatistics, which prints and
 * clears the counters.
 */
#include "Engine/scene/servers/LightPass.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <cmath>

namespace lightpass {

constexpr float kCellSize = scenegrid::kCellSize;
// Packs a cell into one integer: cell (3, 2) becomes 2 * 65536 + 3 = 131075.
constexpr int32_t kCellRowKey = 65536;
constexpr int kRingLimit = 101;
constexpr const char* kStatisticsFont = "Lucida Console";
constexpr float kStatisticsFontSize = 10.0f;
constexpr float kStatisticsX = 724.0f;
constexpr uint32_t kStatisticsColour = 0xFF888888;

// A node drawn as transparent carries this frame's number in its transparent stamp and is turned
// down.
bool IsLitModel(SgNode* node, int frame, LightVolume& volume)
{
    return node->IsKindOf(SgAnimatedModelNode::StaticClass()) && node->GetTransparentFrame() != frame &&
           volume.ReachesNode(node->GetRenderWorldCenter(), node->GetRadius());
}

}  // namespace lightpass

World* LightPassWorld()
{
    SceneGraph* scene = GetSceneGraph();
    return scene ? scene->GetWorld() : nullptr;
}

float LightFadeDistance()
{
    // With g_projectorsFarDist at 5 the result is 4.5 * 128 = 576, half a cell short of five whole
    // cells.
    return (float(CVAR(g_projectorsFarDist).GetI()) - 0.5f) * lightpass::kCellSize;
}

bool VolumeRoadFilter::Accept(const RoadNode& node) const
{
    return m_volume.ReachesNode(node.m_sphereCenter, node.m_sphereRadius);
}

// Results are appended to lit and nothing is cleared, so pass an empty LitCells for each light.
void WalkLitCells(World& world, int rings, LightVolume& volume, const std::function<void(int x, int z)>& drawCell,
                  LitCells& lit)
{
    SceneGraph& scene = world.GetSceneGraph();
    const Landscape& landscape = world.GetLandscape();
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    scene.StartRingWalk(std::min(rings, lightpass::kRingLimit));
    while (scene.NextRingCell(&x, &z, &visible, &ring)) {
        if (!visible)
            continue;
        float low = 0.0f, high = 0.0f;
        landscape.GetCellHeightBounds(low, high, x, z);
        const float half = lightpass::kCellSize * 0.5f, halfHeight = (high - low) * 0.5f;
        // The cell's box is centred half a cell in from its corner and midway between its lowest
        // and highest ground: cell (2, 0) has its centre at x = 320.
        const CVector centre((float(x) + 0.5f) * lightpass::kCellSize, (low + high) * 0.5f,
                             (float(z) + 0.5f) * lightpass::kCellSize);
        // The radius is half the space diagonal of that box, so the sphere encloses the whole
        // cell. With half sides of 64 and a half height of 32 it is the root of 9216, which is 96.
        if (!volume.ReachesCell(x, z, centre, std::sqrt(half * half + halfHeight * halfHeight + half * half)))
            continue;
        drawCell(x, z);
        lit.keys.push_back(z * lightpass::kCellRowKey + x);
        CollectLitModels(scene, x, z, frame, volume, lit.models);
    }
}

void CollectLitModels(SceneGraph& scene, int x, int z, int frame, LightVolume& volume, SceneGraph::NodeSet& models)
{
    const int cells = scene.GetLevelCells();
    // The range tests come first so that the visibility lookup is reached only with coordinates
    // inside the level.
    if (x < 0 || z < 0 || x >= cells || z >= cells || (scene.GetCellVisibility(x, z) & landscapestates::kViewBit) == 0)
        return;
    const GridCell& cell = scene.GetCell(x, z);
    for (const tkx::Class* kind : {SgGameUnitNode::StaticClass(), SgAnimatedModelNode::StaticClass(), SgNode::StaticClass()}) {
        // The class id serves as an index into the cell's lists, so it is checked against the slot
        // count first.
        if (kind->m_classId < 0 || kind->m_classId >= scenegrid::kNodeClassSlots)
            continue;
        for (SgNode* node : cell.classNodes[kind->m_classId]) {
            // A listed node that fails here takes its whole subtree with it; the descendants are
            // not looked at.
            if (node->GetVisibleFrame() != frame || !volume.ReachesNode(node->GetRenderWorldCenter(), node->GetRadius()))
                continue;
            if (lightpass::IsLitModel(node, frame, volume))
                models.insert(node);
            // Descendants are tested one by one, whether or not the listed node is itself a lit
            // model. A game unit, for example, can contribute a model hanging below it.
            ForEachNodeBelow(node, [&](SgNode* below) {
                if (below->GetVisibleFrame() == frame && lightpass::IsLitModel(below, frame, volume))
                    models.insert(below);
            });
        }
    }
}

void LightPassStatistics::ShowOncePerFrame(tkx::IDevice& device, int frame)
{
    // Several lights begin a pass in one frame; only the first gets past this test. The printed
    // numbers are therefore those gathered since the previous showing.
    if (!CVAR(g_showProjectorsStats).GetB() || frame == lastShownFrame)
        return;
    if (tkx::tkxApplication* application = tkx::APP0) {
        device.PushAndSetDepthMode(0);
        application->GetFont(lightpass::kStatisticsFont, lightpass::kStatisticsFontSize, 1,
                             application->GetCodePageInfo().codePage);
        // The order must match that of lines, which supplies the names and heights.
        const int32_t values[3] = {lights, cells, models};
        for (int i = 0; i < 3; ++i)
            application->PrintText(lightpass::kStatisticsX, lines[i].y, lightpass::kStatisticsColour,
                                   FormatStr("%-12s %8d", lines[i].name, values[i]));
        device.PopDepthMode();
    }
    lights = cells = models = 0;
    lastShownFrame = frame;
}

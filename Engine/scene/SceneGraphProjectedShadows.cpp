// Projected shadow textures (ProjectedShadows.h): on devices without shadow maps, the models on
// the visible cells near the viewer are flattened onto the ground along the sun and drawn from
// straight above into a small target, one colour channel per cell and three cells a target; the
// target is then multiplied over the landscape, the roads and the grass of those cells. A finer
// texture, blurred on request, covers the square just ahead of the viewer. A target no caster was
// drawn into stays clear and shades by 1: it is not blurred, nor multiplied over the landscape and
// the roads (the grass of its cells is drawn by the grass pass of the shadows either way).
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/ISceneShadowReceivers.h"
#include "Engine/scene/ProjectedRenderStates.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/SunLight.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>
#include <utility>

namespace projectedpass {
namespace {

using namespace projectedshadows;

// The same mode the highlight mask uses in RenderHighlightPass.
constexpr int kMaskPassMode = 1;
constexpr int kRoadShadowKind = 1, kRoadDetailKind = 3;
constexpr int kDepthOff = 0;
constexpr uint32_t kClearTarget = 1;
constexpr int kReceiverAlphaReference = 10;
constexpr float kShortestGrassDistance = 10.0f;
// Brings the world's setting to a factor: 128 is full strength and 64 is half.
constexpr float kTransparencyScale = 1.0f / 128.0f;
constexpr float kBlurStepScale = 0.0001f;
// The group's target is bound at stage 3 for the grass. RenderShadowTexture resets stages 0 to 3
// (kUnsetStages), which must go on including this one.
constexpr int kGroupStage = 3, kDisabledStage = 4, kLightmapStage = 1;
constexpr int kTextureStages = 8, kUnsetStages = 4;
// Cells are passed to the receivers as x + z * 65536, so x = 5, z = 3 is 196613. Remainder and
// quotient give x and z back, as long as neither is negative.
constexpr int32_t kCellRowKey = 65536;
constexpr size_t kReservedCells = 20;
constexpr float kByteToFloat = 1.0f / 255.0f;

struct StatisticsLine {
    const char* name;
    int32_t Statistics::*value;
};
constexpr StatisticsLine kStatisticsLines[] = {
    {"shadowPutDIPS", &Statistics::putDips},       {"shadowPutPolys", &Statistics::putPolys},
    {"shadowToTexDIPs", &Statistics::toTexDips},   {"shadowToTexPolys", &Statistics::toTexPolys},
    {"shadowCells", &Statistics::cells},
};
constexpr float kStatisticsX = 724.0f, kStatisticsY = 224.0f, kStatisticsStep = 12.0f;
constexpr uint32_t kStatisticsColour = 0xFF888888u;

// SgGameUnitNode and SgAnimatedModelNode, compared by identity.
const SceneGraph::KindList& CasterClasses()
{
    // Built on the first call and not at program start, so it does not depend on the order in
    // which static objects of different files are set up.
    static const SceneGraph::KindList classes = {SgGameUnitNode::StaticClass(), SgAnimatedModelNode::StaticClass()};
    return classes;
}

// Draw calls and primitives of the frame so far.
struct DrawCounters {
    int32_t dips = 0;
    int32_t polys = 0;
};

// The counters run on through the frame, so one reading means little. RenderProjectedShadows takes
// readings before and after a step and adds the difference: 120 and then 150 calls count as 30.
DrawCounters CountersOf(tkx::IDevice& device)
{
    tkx::FrameStatistics statistics{};
    device.GetFrameStatistics(&statistics);
    return {int32_t(statistics.drawCalls + statistics.indexedDrawCalls), int32_t(statistics.primitives)};
}

// Without a world the strength is 0.
float ShadowStrength()
{
    ISceneWorld* world = GetSceneWorld();
    return (world ? world->GetShadowTransparency() : 0.0f) * kTransparencyScale;
}

ISceneShadowReceivers* Receivers()
{
    ISceneWorld* world = GetSceneWorld();
    return world ? world->GetShadowReceivers() : nullptr;
}

// A null effect is skipped, so callers can loop over shaders that may not be loaded. The cast
// relies on Data() pointing at sixteen floats laid out as in D3DMATRIX.
void SetMatrix(tkx::IEffect* effect, const CMatrix& matrix)
{
    if (effect)
        effect->SetMatrix(tkx::USER_FLOAT4x4_PARAM, reinterpret_cast<const D3DMATRIX*>(matrix.Data()));
}

void SetFactor(tkx::IEffect* effect, const std::array<float, 4>& factor)
{
    if (effect)
        effect->SetVector(tkx::USER_FLOAT4_PARAM, factor[0], factor[1], factor[2], factor[3]);
}

// A constant that the shader does not have is passed over silently, so the same code serves
// shaders that use only some of them.
void SetConstant(tkx::IHlslShader& shader, const char* name, const std::array<float, 4>& value)
{
    if (tkx::ShaderConstantHandle constant = shader.GetConstantByName(name))
        shader.SetVector(constant, value[0], value[1], value[2], value[3]);
}

void SetConstant(tkx::IHlslShader& shader, const char* name, const CMatrix& value)
{
    if (tkx::ShaderConstantHandle constant = shader.GetConstantByName(name))
        shader.SetMatrix(constant, reinterpret_cast<const D3DMATRIX*>(value.Data()));
}

// Reads red, green and blue from the top down and drops the highest byte: 0xFF804000 becomes about
// 0.50, 0.25, 0 with a fourth component of 0.
std::array<float, 4> ColourOf(uint32_t packed)
{
    return {float((packed >> 16) & 0xFFu) * kByteToFloat, float((packed >> 8) & 0xFFu) * kByteToFloat,
            float(packed & 0xFFu) * kByteToFloat, 0.0f};
}

// The states the casters are drawn with into a texture of an area width units wide centred on
// (cx, cz): added up, in one flat colour (SetCasterColour), seen from straight above. The models'
// meshes may be drawn by vertex programs, which bypass the fixed-function lighting: the colour
// comes from the texture factor, which follows the ambient colour.
void PushCasterStates(tkx::IDevice& device, float width, float cx, float cz)
{
    // Adding lets the blocks of a group share the target: what is drawn into one channel leaves
    // the other channels as they were. Depth is off because flattened models have no useful depth
    // order.
    device.PushAndSetBlendMode(tkx::kBlendAdd);
    device.PushAndSetDepthMode(kDepthOff);
    device.PushAndSetAlphaTest(CVAR(g_shadowAlphaTest).GetI());
    device.PushAndSetCullMode(tkx::kCullCounterClockwise);
    device.PushAndSetFogEnable(false);
    device.PushAndSetLighting(true);
    // With no light left, only the ambient colour reaches a lit surface, which makes the caster
    // one flat tone.
    DisableAllLights(device);
    device.PushAmbient();
    device.PushTextureFactor();
    device.SetTextureOp(0, tkx::kColourChannel, tkx::kSelectFactor);
    // Alpha still comes from the model's texture, so the alpha test can cut the see-through parts
    // out of the shadow.
    device.SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectTexture);
    device.SetTextureOp(1, tkx::kColourChannel, tkx::kStageOff);
    device.SetTextureOp(1, tkx::kAlphaChannel, tkx::kStageOff);
    // Depends on the width alone. Blocks of one size can therefore share it, and
    // RenderShadowTexture only changes the view from block to block.
    const CMatrix projection = CasterProjection(width);
    device.PushProjectionMatrix();
    device.SetProjectionMatrix(&projection);
    const CMatrix view = CasterView(cx, cz);
    device.PushViewMatrix();
    device.SetViewMatrix(&view);
}

// The colour of the casters drawn next.
void SetCasterColour(tkx::IDevice& device, uint32_t colour)
{
    // To be called between PushCasterStates and PopCasterStates, which save and restore the two
    // values overwritten here.
    device.SetAmbient(int32_t(colour), true);
    device.SetTextureFactor(int32_t(colour), true);
}

// Undoes PushCasterStates in reverse, ten pops for ten pushes; the two functions must change
// together.
void PopCasterStates(tkx::IDevice& device)
{
    device.PopViewMatrix();
    device.PopProjectionMatrix();
    device.PopTextureFactor();
    device.PopAmbient();
    device.PopLighting();
    device.PopFogEnable();
    device.PopCullMode();
    device.PopAlphaTest();
    device.PopDepthMode();
    device.PopBlendMode();
}

// Must run while target is still the render target. The picture is copied out first and drawn back
// from the copy, since a texture cannot be read while it is being drawn into. Without the shader
// the target stays sharp.
void BlurDetail(tkx::IDevice& device, const ShadowResources& shadow, tkx::TexHandle target)
{
    device.PushAndSetDepthMode(kDepthOff);
    device.PushAndSetCullMode(tkx::kCullNone);
    device.PushAndSetFogEnable(false);
    // With blending off the blurred picture replaces the sharp one instead of mixing with it.
    device.PushAndSetBlendMode(tkx::kBlendOff);
    device.PushAndSetAlphaTest(0);
    device.CopyTexture(shadow.texBlurShadow, target, false);
    if (tkx::IEffect* blur = shadow.blurShadowShader) {
        blur->SetTexture(tkx::DIFFUSE_MAP_0, shadow.texBlurShadow);
        blur->SetFloat(tkx::USER_FLOAT_PARAM, CVAR(g_shadowBlurCoeff).GetF() * kBlurStepScale);
        device.DrawFullScreenQuadEffect(blur);
    }
    device.PopAlphaTest();
    device.PopBlendMode();
    device.PopFogEnable();
    device.PopCullMode();
    device.PopDepthMode();
}

// Multiplied over what is drawn, at its depth.
void PushReceiverStates(tkx::IDevice& device)
{
    // The projected states, the blend mode and the fog pushed here are popped by
    // RenderShadowDetail and PutShadowsOnLandscape, each at its end.
    PushProjectedRenderStates(device);
    // Under multiplication a shade of 1 leaves the ground as it is, and smaller values darken it.
    device.PushAndSetBlendMode(tkx::kBlendMultiply);
    device.SetAlphaTest(kReceiverAlphaReference, true);
    device.PushAndSetFogEnable(false);
}

// The cell of a block is its corner with the lowest x and z. Cell (4, 6) with size 2 has its
// centre at 5 and 7 cell sizes; the height is left at 0.
CVector BlockCentre(const Cell& cell, int size)
{
    const float half = float(size) * 0.5f;
    return CVector((float(cell.x) + half) * kCellSize, 0.0f, (float(cell.z) + half) * kCellSize);
}

// The group's blocks in channel order, each with its channel factor and world-to-texture matrix
// (onBlock), then every cell of the block inside the level that the current view sees (onCell).
template <class OnBlock, class OnCell>
void ForEachSeenCell(const SceneGraph& graph, tkx::IDevice& device, const CellGroup& group, OnBlock onBlock,
                     OnCell onCell)
{
    int side = 0, height = 0;
    device.GetTextureSize(group.target, &side, &height);
    // Derived from the real side of the texture, so a change of the target's resolution needs no
    // change here.
    const float scale = GroupTextureScale(side, group.size);
    const float strength = ShadowStrength();
    const int cellsPerSide = graph.GetLevelCells();
    for (int i = 0; i < group.count; ++i) {
        const Cell& block = group.cells[i];
        const CVector middle = BlockCentre(block, group.size);
        // Comes before the cells of the block, which are drawn with the factor and matrix set
        // here. The index i must name the same channel that RenderShadowTexture drew the block
        // into.
        onBlock(ChannelFactor(i, strength), ShadowTextureTransform(scale, middle.x, middle.z));
        // A block can reach past the end of the level or contain cells the view does not see;
        // those are left out one by one.
        for (int x = block.x; x < block.x + group.size; ++x)
            for (int z = block.z; z < block.z + group.size; ++z)
                if (x < cellsPerSide && z < cellsPerSide && (graph.GetCellVisibility(x, z) & graph.GetViewMask()) != 0)
                    onCell(x, z);
    }
}

}  // namespace
}  // namespace projectedpass

// The fine texture ahead of the viewer is made and laid down first. Then the visible cells are
// gathered and grouped, and each group is drawn into the target and put on the ground before the
// next one begins.
void SceneGraph::RenderProjectedShadows()
{
    using namespace projectedpass;
    // Both are cleared before the first return, so that nothing of an earlier frame remains when
    // projected shadows are switched off.
    m_projectedStatistics = {};
    m_shadowedGrassCells.clear();
    tkx::IDevice* device = SceneDevice();
    if (!UseProjectedShadows() || !device)
        return;
    float fogStart = 0.0f, fogEnd = 0.0f;
    if (ISceneShadowReceivers* receivers = Receivers())
        receivers->GetFogRange(fogStart, fogEnd);
    const int rings = CVAR(g_shadowFarDist).GetI();
    float fadeStart = 0.0f, fadeEnd = 0.0f;
    FadeRange(fogStart, fogEnd, rings, fadeStart, fadeEnd);
    for (int stage = 0; stage < kTextureStages; ++stage)
        device->ResetTexCoords(stage);

    const float radius = CVAR(g_shadowDetailRadius).GetF();
    const CVector eye = *device->GetEyePosition();
    CVector right, up, forward;
    device->GetViewAxes(&right, &up, &forward);
    const CVector centre = DetailCentre(eye, forward, radius);
    // The two group shaders get the centre and radius of the detail square as well. The values are
    // set once here, so this must stay ahead of RenderShadowDetail and PutShadowsOnLandscape,
    // which draw with these effects.
    for (tkx::IEffect* effect : {m_shadow.lsDetailShadowShader, m_shadow.roadDetailShadowShader,
                                 m_shadow.lsShadowShader, m_shadow.roadShadowShader})
        if (effect) {
            effect->SetVector3(tkx::USER_FLOAT3_PARAM, centre.x, centre.y, centre.z);
            effect->SetFloat(tkx::USER_FLOAT_PARAM3, radius);
        }
    RenderShadowDetail(centre, radius, m_shadow.detTexShadow, CasterClasses());

    tkx::Vector<Cell> cells;
    cells.reserve(kReservedCells);
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    // The position of the walk is kept in the graph and not by the caller, so the walk is finished
    // into a list before any drawing that might start another one.
    StartRingWalk(rings);
    while (NextRingCell(&x, &z, &visible, &ring))
        if (visible)
            cells.push_back({x, z});
    for (CellGroup& group : GroupCells(std::move(cells), eye)) {
        group.fadeStart = fadeStart;
        group.fadeEnd = fadeEnd;
        // All groups share this one texture, and the next turn of the loop overwrites it. That is
        // why the shadows are put on the receivers within the same turn.
        group.target = m_shadow.texShadow;
        // The detail texture was drawn before this reading, so the statistics cover the groups
        // only.
        const DrawCounters beforeTexture = CountersOf(*device);
        // Without the texture pass the target keeps what it held, which may darken.
        const bool darkens = !CVAR(testShadowRenderToTexture).GetB() || RenderShadowTexture(group, CasterClasses());
        const DrawCounters afterTexture = CountersOf(*device);
        m_projectedStatistics.toTexDips += afterTexture.dips - beforeTexture.dips;
        m_projectedStatistics.toTexPolys += afterTexture.polys - beforeTexture.polys;
        m_projectedStatistics.cells += group.count;
        if (CVAR(testShadowRenderToLandscape).GetB() && darkens)
            PutShadowsOnLandscape(group);
        // darkens is not asked here: PutShadowsOnGrass draws the grass itself and records its
        // cells, which is needed even where no shadow falls.
        if (CVAR(testShadowRenderToGrass).GetB())
            PutShadowsOnGrass(group);
        const DrawCounters afterPut = CountersOf(*device);
        m_projectedStatistics.putDips += afterPut.dips - afterTexture.dips;
        m_projectedStatistics.putPolys += afterPut.polys - afterTexture.polys;
    }
    if (CVAR(g_showShadowsStats).GetB())
        ShowProjectedShadowStatistics(*device);
}

void SceneGraph::ShowProjectedShadowStatistics(tkx::IDevice& device)
{
    using namespace projectedpass;
    tkx::tkxApplication* application = tkx::APP0;
    if (!application)
        return;
    device.PushAndSetDepthMode(kDepthOff);
    application->GetFont("Lucida Console", 10.0f, 0, 0);
    float y = kStatisticsY;
    for (const StatisticsLine& line : kStatisticsLines) {
        application->DrawUiText(kStatisticsX, y, kStatisticsColour,
                                FormatStr("%-12s %8d", line.name, m_projectedStatistics.*line.value));
        // The five lines stand at heights from 224 to 272.
        y += kStatisticsStep;
    }
    device.PopDepthMode();
}

// Draws the casters around centre into target, blurs them if asked and multiplies the result over
// the roads and the landscape. Grass is not touched here.
void SceneGraph::RenderShadowDetail(const CVector& centre, float radius, tkx::TexHandle target, const KindList& classes)
{
    using namespace projectedpass;
    tkx::IDevice* sceneDevice = SceneDevice();
    if (!sceneDevice)
        return;
    tkx::IDevice& device = *sceneDevice;
    const int cellsPerSide = GetLevelCells();
    const auto cellOf = [&](float world) {
        // The inner limit keeps the clamp's range valid in a level without cells. Cell 0 then
        // comes out, and the comparisons with cellsPerSide further down reject it.
        return std::clamp(tkx::TruncateToInt(world / kCellSize), 0, std::max(cellsPerSide - 1, 0));
    };
    const int x0 = cellOf(centre.x - radius), z0 = cellOf(centre.z - radius);
    const int x1 = cellOf(centre.x + radius), z1 = cellOf(centre.z + radius);
    // Nothing has been pushed yet, so a missing texture or a failed start can simply return.
    if (target < 0 || !device.RenderToTexStart(&target, false, nullptr))
        return;
    device.Clear(kClearTarget, 0);
    // The texture covers the full square: a radius of 32 makes it 64 units wide.
    PushCasterStates(device, 2.0f * radius, centre.x, centre.z);
    // There is a single picture here, so the first channel is enough; the factor for channel 0 set
    // on the shaders below has to match it.
    SetCasterColour(device, kChannelColours[0]);
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
    bool drawn = false;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            for (const tkx::Class* nodeClass : classes) {
                NodeSet found, kept;
                CollectShadowCasters(found, nodeClass, x, z, 1, cellsPerSide, frame);
                for (SgNode* node : found) {
                    ShadowFitBox local;
                    local.min = node->GetLocalMin();
                    local.max = node->GetLocalMax();
                    float box[6];
                    TransformedBoxBounds(box, local, node->GetRenderMatrix());
                    const float dx = box[0] - centre.x, dz = box[2] - centre.z;
                    // The offset is taken from a corner of the box and not from its middle, so the
                    // node's whole diameter is added. With a node radius of 5 and a detail radius
                    // of 32 the reach is 42: offsets of 30 and 20 give 1300, below 1764, and the
                    // node is kept.
                    const float reach = 2.0f * node->GetRadius() + radius;
                    if (dx * dx + dz * dz < reach * reach)
                        kept.insert(node);
                }
                // The combined assignment does not cut evaluation short, so the casters are drawn
                // even when drawn is already true.
                drawn |= DrawShadowCasters(kept);
            }
    // The caster view and projection have to go before the blur, which sets up states of its own,
    // but the target stays open for it.
    PopCasterStates(device);
    if (drawn && CVAR(g_shadowBlur).GetB())
        BlurDetail(device, m_shadow, target);
    device.RenderToTexEnd();
    // Leaves only after the states are popped and the target is closed. An empty target would
    // shade by 1 and change nothing.
    if (!drawn)
        return;

    PushReceiverStates(device);
    // One mask spans both kinds of receiver, with the roads drawn first, so ground lying under a
    // road is not darkened a second time.
    device.BeginStencilMask();
    const float strength = ShadowStrength();
    // One over the width maps the square onto the texture: for a radius of 32 each world unit is
    // 1/64 of it.
    const CMatrix toTexture = ShadowTextureTransform(1.0f / (2.0f * radius), centre.x, centre.z);
    for (tkx::IEffect* effect : {m_shadow.lsDetailShadowShader, m_shadow.roadDetailShadowShader}) {
        if (!effect)
            continue;
        effect->SetTexture(tkx::DIFFUSE_MAP_0, target);
        SetFactor(effect, ChannelFactor(0, strength));
        SetMatrix(effect, toTexture);
    }
    ISceneShadowReceivers* receivers = Receivers();
    // Holds the cells of the square that the current view sees, packed as x + z * kCellRowKey. The
    // coordinates were clamped from 0 up, so they unpack correctly below.
    tkx::Vector<int32_t> keys;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (x < cellsPerSide && z < cellsPerSide && (GetCellVisibility(x, z) & m_viewMask) != 0)
                keys.push_back(x + z * kCellRowKey);
    // The roads take the whole list in one call, while the landscape is drawn cell by cell.
    if (receivers && !keys.empty()) {
        device.PushAndSetCullMode(tkx::kCullCounterClockwise);
        receivers->RenderCellRoads(keys, kRoadDetailKind);
        device.PopCullMode();
    }
    device.PushAndSetCullMode(tkx::kCullCounterClockwise);
    if (receivers)
        for (const int32_t key : keys)
            receivers->RenderCell(key % kCellRowKey, key / kCellRowKey, m_shadow.lsDetailShadowShader);
    device.PopCullMode();
    device.PopFogEnable();
    device.EndStencilMask();
    device.PopBlendMode();
    PopProjectedRenderStates(device);
}

// Returns true only if some caster was drawn. A target that cannot be opened also gives false, and
// RenderProjectedShadows then leaves the landscape alone.
bool SceneGraph::RenderShadowTexture(const projectedshadows::CellGroup& group, const KindList& classes)
{
    using namespace projectedpass;
    tkx::IDevice* sceneDevice = SceneDevice();
    if (!sceneDevice)
        return false;
    tkx::IDevice& device = *sceneDevice;
    // The grass pass of the previous group leaves the same target bound at stage 3. A texture must
    // not be bound for reading while it is drawn into, so the first four stages are emptied.
    for (int stage = 0; stage < kUnsetStages; ++stage)
        device.ResetTexture(stage);
    tkx::TexHandle target = group.target;
    if (target < 0 || !device.RenderToTexStart(&target, false, nullptr))
        return false;
    device.Clear(kClearTarget, 0);
    int side = 0, height = 0;
    device.GetTextureSize(target, &side, &height);
    const float width = float(group.size) * kCellSize;
    // The group must hold at least one block. This first view is only what PushCasterStates needs;
    // the loop sets the proper one for each block.
    const CVector first = BlockCentre(group.cells[0], group.size);
    PushCasterStates(device, width, first.x, first.z);
    // Leaves a rim of one texel undrawn: a side of 256 gives a picture of 254 starting at 1. The
    // rim stays clear, so coordinates clamped at the edge read "no shadow" instead of dragging the
    // last caster outward.
    const auto inner = uint32_t(std::max(side - 2, 1));
    D3DVIEWPORT9 viewport{1, 1, inner, inner, 0.0f, 1.0f};
    device.SetViewport(viewport);
    bool drawn = false;
    if (CVAR(testShadowActualRenderToTexture).GetB()) {
        const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount();
        for (int i = 0; i < group.count; ++i) {
            const Cell& cell = group.cells[i];
            const CVector middle = BlockCentre(cell, group.size);
            const CMatrix view = CasterView(middle.x, middle.z);
            // Replaces the pushed view without stacking. The blocks thus all land on the same area
            // of the texture and are told apart by their channel alone.
            device.SetViewMatrix(&view);
            SetCasterColour(device, kChannelColours[i]);
            for (const tkx::Class* nodeClass : classes) {
                // One set for the whole block, so a model standing on several of its cells is
                // drawn once for its class.
                NodeSet casters;
                CollectShadowCasters(casters, nodeClass, cell.x, cell.z, group.size, GetLevelCells(), frame);
                drawn |= DrawShadowCasters(casters);
            }
        }
    }
    PopCasterStates(device);
    device.SetAlphaTest(0, true);
    device.RenderToTexEnd();
    return drawn;
}

void SceneGraph::PutShadowsOnLandscape(const projectedshadows::CellGroup& group)
{
    using namespace projectedpass;
    tkx::IDevice* sceneDevice = SceneDevice();
    if (!sceneDevice)
        return;
    tkx::IDevice& device = *sceneDevice;
    ISceneShadowReceivers* receivers = Receivers();
    PushReceiverStates(device);
    // Texture and fade distances are the same for the whole group, so they are set once; the
    // factor and matrix follow for each block.
    for (tkx::IEffect* effect : {m_shadow.roadShadowShader, m_shadow.lsShadowShader})
        if (effect) {
            effect->SetTexture(tkx::DIFFUSE_MAP_0, group.target);
            effect->SetFloat(tkx::USER_FLOAT_PARAM, group.fadeStart);
            effect->SetFloat(tkx::USER_FLOAT_PARAM2, group.fadeEnd);
        }
    ForEachSeenCell(
        *this, device, group,
        [&](const std::array<float, 4>& factor, const CMatrix& toTexture) {
            for (tkx::IEffect* effect : {m_shadow.roadShadowShader, m_shadow.lsShadowShader}) {
                SetFactor(effect, factor);
                SetMatrix(effect, toTexture);
            }
        },
        [&](int x, int z) {
            // Each cell gets a mask of its own around its roads and its ground, so what is drawn
            // for one cell does not keep the next from being drawn.
            device.BeginStencilMask();
            device.PushAndSetCullMode(tkx::kCullCounterClockwise);
            if (receivers) {
                receivers->RenderCellRoads({x + z * kCellRowKey}, kRoadShadowKind);
                receivers->RenderCell(x, z, m_shadow.lsShadowShader);
            }
            device.PopCullMode();
            device.EndStencilMask();
        });
    device.PopBlendMode();
    device.PopFogEnable();
    PopProjectedRenderStates(device);
}

// Unlike the landscape, the grass is not darkened afterwards but drawn here with the shadow
// already in its shader. If a shader, the receivers or the device is missing, or the draw distance
// is under 10, nothing is drawn and no cell is recorded.
void SceneGraph::PutShadowsOnGrass(const projectedshadows::CellGroup& group)
{
    using namespace projectedpass;
    const float drawDistance = CVAR(g_grassDrawDist).GetF();
    tkx::IHlslShader* vs = m_shadow.grassShadowVs;
    tkx::IHlslShader* ps = m_shadow.grassShadowPs;
    ISceneShadowReceivers* receivers = Receivers();
    tkx::IDevice* sceneDevice = SceneDevice();
    if (drawDistance < kShortestGrassDistance || !vs || !ps || !receivers || !sceneDevice)
        return;
    tkx::IDevice& device = *sceneDevice;
    vs->Apply();
    ps->Apply();
    PushProjectedRenderStates(device);
    // Plain alpha blending and not multiplication, since the blades themselves are being drawn.
    device.PushAndSetBlendMode(tkx::kBlendAlpha);
    device.PushAndSetCullMode(tkx::kCullNone);
    device.SetAlphaTest(CVAR(g_grassAlphatest).GetI(), true);
    device.PushAndSetFogEnable(false);

    SetConstant(*vs, "mViewProj", CMatrix::Multiply(*device.GetViewMatrix(), *device.GetProjectionMatrix()));
    const CMatrix& inverse = *device.GetInverseViewMatrix();
    // The last row of the inverse view matrix is the position of the camera in the world.
    SetConstant(*vs, "viewPos", std::array<float, 4>{inverse.m41, inverse.m42, inverse.m43, 1.0f});
    if (tkx::ShaderConstantHandle constant = vs->GetConstantByName("drawDist"))
        vs->SetFloat(constant, drawDistance);
    // Without a world the two colours are not set, and the shader keeps the values it had.
    if (ISceneWorld* world = GetSceneWorld()) {
        const SceneSun sun = world->GetSun();
        SetConstant(*ps, "g_Ambient", ColourOf(sun.ambient));
        SetConstant(*ps, "g_Diffuse", ColourOf(sun.diffuse));
    }
    device.SetTexture(kGroupStage, group.target, -1.0);
    // Clamping makes blades just outside the block read the clear rim that RenderShadowTexture
    // left, not the opposite side of the texture.
    device.SetTextureParam(group.target, tkx::kAddressU, tkx::kClamp);
    device.SetTextureParam(group.target, tkx::kAddressV, tkx::kClamp);
    device.DisableTextureStage(kDisabledStage);
    const std::pair<const char*, float> fade[] = {{"FadeStart", group.fadeStart}, {"FadeEnd", group.fadeEnd}};
    for (const auto& [name, value] : fade)
        if (tkx::ShaderConstantHandle constant = vs->GetConstantByName(name))
            vs->SetFloat(constant, value);

    ForEachSeenCell(
        *this, device, group,
        [&](const std::array<float, 4>& factor, const CMatrix& toTexture) {
            // Set for each block before its cells, because RenderCellGrass draws with the
            // constants that are in the shader at that time.
            SetConstant(*vs, "TFactor", factor);
            SetConstant(*vs, "textureTransform", toTexture);
        },
        [&](int x, int z) {
            receivers->RenderCellGrass(x, z, vs);
            // Records the cells whose grass has been drawn here; RenderProjectedShadows empties
            // the list at its start.
            m_shadowedGrassCells.push_back({x, z});
        });
    device.PopFogEnable();
    device.PopCullMode();
    device.PopBlendMode();
    PopProjectedRenderStates(device);
    device.ResetTexture(kLightmapStage);
}

// Adds to the set without clearing it, so a node found in several cells is kept once. Cells past
// the far end are skipped: a block of size 2 at x = 99 in a level of 100 reads column 99 only. x0
// and z0 must not be negative.
void SceneGraph::CollectShadowCasters(NodeSet& set, const tkx::Class* nodeClass, int x0, int z0, int size,
                                      int cellsPerSide, int frame)
{
    using namespace projectedpass;
    for (int x = x0; x < x0 + size; ++x)
        for (int z = z0; z < z0 + size; ++z)
            if (x < cellsPerSide && z < cellsPerSide)
                CollectVisibleModels(set, nodeClass, x, z, frame);
}

// Lends the nodes flattened matrices for one draw call and then gives back their own. Returns
// false if there was nothing to draw or the nodes are not served by the models server.
bool SceneGraph::DrawShadowCasters(const NodeSet& casters)
{
    using namespace projectedpass;
    DataServer* models = SceneModelsServer();
    // The first caster speaks for the set, which holds nodes collected for a single class.
    if (casters.empty() || !models || (*casters.begin())->GetServer() != static_cast<INodeServer*>(models))
        return false;
    tkx::Vector<SgNode*> nodes(casters.begin(), casters.end());
    // A fixed order is needed here, so that saved[i] belongs to nodes[i] when the matrices are put
    // back.
    tkx::Vector<CMatrix> saved;
    saved.reserve(nodes.size());
    ISceneWorld* world = GetSceneWorld();
    ISceneLandscape* landscape = world ? world->GetLandscape() : nullptr;
    // Without a world the sun stands straight overhead and the ground lies at 0.
    const CVector sun = world ? world->GetSun().direction : CVector(0.0f, 1.0f, 0.0f);
    for (SgNode* node : nodes) {
        saved.push_back(node->GetRenderMatrix());
        const CVector& middle = node->GetRenderWorldCenter();
        // One height, taken under the middle of the model, serves for all of it: the shadow lies
        // in a level plane and does not follow a slope.
        const float ground = landscape ? landscape->GetHeightClamped(middle.x, middle.z, -1, 1) : 0.0f;
        // The flattening is applied after the node's own matrix and so works in world space, where
        // the sun's direction and the ground height are given.
        node->SetRenderMatrix(CMatrix::Multiply(saved.back(), FlatteningMatrix(sun, ground)));
    }
    ModelRenderParams params;
    params.mode = kMaskPassMode;
    params.reflectedPass = false;
    params.impostors = true;
    models->Render(nodes.data(), int(nodes.size()), params);
    // The node's real matrix must be back before anything else draws it, or it would appear flat
    // on the ground in the later passes.
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->SetRenderMatrix(saved[i]);
    return true;
}

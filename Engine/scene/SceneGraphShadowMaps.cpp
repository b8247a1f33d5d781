// The shadow-map cascade (ShadowCascade.h): each frame under shadow maps, three splits of the
// view depth are fitted (SceneGraphShadowFit.cpp) and drawn from the sun, terrain depth first and
// then the casters near the view through the models server's shadow-map mode, and the matrices
// that take world positions into each split's map are kept for the receivers. A debug overlay
// shows a map and the parameters of its fitting.
#include "Engine/scene/SceneGraph.h"

#include "Core/Kernel.h"
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/scene/ISceneLandscape.h"
#include "Engine/scene/NodeWalk.h"
#include "Engine/scene/SceneServices.h"
#include "Engine/scene/SceneWorld.h"
#include "Engine/scene/ShadowCascade.h"
#include "Engine/scene/nodes/SgAnimatedModelNode.h"
#include "Engine/scene/nodes/SgGameUnitNode.h"
#include "Engine/scene/servers/DataServer.h"
#include "Engine/sprite/Sprite.h"
#include "Engine/tkxapp.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace shadowcascade;


constexpr float kSplitCellSize = scenegrid::kCellSize;
constexpr float kSplitHalfDiagonal = 0.707f * kSplitCellSize;
constexpr int kSplitRingLimit = 101;
// Packs a cell into one integer, row times this plus column, so a column must stay below 65536 to
// be recoverable.
constexpr int kSplitCellKeyRow = 65536;
constexpr int kShadowMapCasterMode = 5;
// Initial room for the list of casters, not a limit on their number.
constexpr size_t kReservedCasters = 300;
constexpr int kSplitDepthOff = 0, kSplitDepthReadWrite = 1, kSplitLessEqual = 3;
constexpr uint32_t kClearDepthOnly = 2;
// Brings the blur setting down to the shader's step: a setting of 10 arrives as 0.001.
constexpr float kBlurStepScale = 0.0001f;

// The split's terrain cells: the visible cells of its rings whose sphere meets [near, far] along
// the view direction, as the fitting selects them.
template <class Visit> void ForEachSplitCell(SceneGraph& scene, float nearDepth, float farDepth, Visit visit)
{
    tkx::IDevice* device = SceneDevice();
    ISceneLandscape* landscape = GetSceneLandscape();
    if (!device)
        return;
    const CMatrix& view = *device->GetViewMatrix();
    CVector direction(view.m13, view.m23, view.m33);
    // Unit length is needed because depths along this vector are compared with distances; the
    // epsilon keeps the division finite for a zero vector.
    direction = direction * (1.0f / std::sqrt(direction.LengthSq() + CVector::kNormalizeEpsilon));
    const CVector eye = *device->GetEyePosition();
    // Same range as the fitting uses, and the two should change together: otherwise cells could be
    // drawn that the light's projection was not fitted to, or the reverse.
    const int firstRing = std::max(int(std::trunc((nearDepth - kSplitHalfDiagonal) / kSplitCellSize)) - 1, 0);
    const int endRing = int(std::ceil((farDepth + kSplitHalfDiagonal) / kSplitCellSize)) + 1;
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    // The walk's limit is kept in the scene graph, so the visitor must not start another ring walk
    // before this one ends.
    scene.StartRingWalk(std::min(endRing, kSplitRingLimit));
    while (scene.NextRingCell(&x, &z, &visible, &ring)) {
        if (!visible || ring < firstRing)
            continue;
        float low = 0.0f, high = 0.0f;
        if (landscape)
            landscape->GetCellHeightBounds(low, high, x, z);
        // A cell without usable heights becomes flat at height zero rather than being dropped as
        // in the fitting, so its models can still be collected as casters. The same happens when
        // there is no landscape.
        if (low > high)
            low = high = 0.0f;
        const float halfCell = kSplitCellSize * 0.5f, halfHeight = (high - low) * 0.5f;
        const CVector centre((float(x) + 0.5f) * kSplitCellSize, (low + high) * 0.5f, (float(z) + 0.5f) * kSplitCellSize);
        const float radius = std::sqrt(2.0f * halfCell * halfCell + halfHeight * halfHeight);
        const float depth = (centre - eye).Dot(direction);
        // Skips the cell only when its sphere lies entirely beyond the far depth or entirely
        // before the near one; touching either limit is enough to be visited.
        if (depth - radius > farDepth || depth + radius < nearDepth)
            continue;
        visit(x, z);
    }
}

// Returns the reversed sun direction at unit length, rotated into view space. With no world the
// sun is taken as straight up, so the result is the world's downward direction seen from the view.
CVector SunInView(const CMatrix& view)
{
    ISceneWorld* world = GetSceneWorld();
    const CVector sun = world ? world->GetSun().direction : CVector(0.0f, 1.0f, 0.0f);
    return view.TransformNormal(sun * (-1.0f / std::sqrt(sun.LengthSq() + CVector::kNormalizeEpsilon)));
}

// Blurs the split in place, so it has to run while the split's map is still the render target.
void BlurSplit(tkx::IDevice& device, const ShadowResources& shadow, tkx::TexHandle target, bool last)
{
    device.PushAndSetDepthMode(kSplitDepthOff);
    device.PushAndSetCullMode(tkx::kCullNone);
    device.PushAndSetFogEnable(false);
    device.PushAndSetBlendMode(tkx::kBlendOff);
    device.SetAlphaTest(0, true);
    // The last split is blurred in alpha and the others in blue; the mask leaves the remaining
    // channels of the map as they were drawn.
    device.PushAndSetColorWriteEnable(last ? kWriteAlpha : kWriteBlue);
    // The shader cannot read the map it is writing, so it samples this copy. Without a shader the
    // copy is made but the map stays unblurred.
    device.CopyTexture(shadow.texBlurShadow, target, false);
    if (shadow.blurShadowShader) {
        shadow.blurShadowShader->SetTexture(tkx::DIFFUSE_MAP_0, shadow.texBlurShadow);
        shadow.blurShadowShader->SetFloat(tkx::USER_FLOAT_PARAM, CVAR(g_shadowBlurCoeff).GetF() * kBlurStepScale);
        device.DrawFullScreenQuadEffect(shadow.blurShadowShader);
    }
    device.PopColorWriteEnable();
    device.PopBlendMode();
    device.PopFogEnable();
    device.PopCullMode();
    device.PopDepthMode();
}

}  // namespace

void SceneGraph::UpdateShadowMaps()
{
    if (!UseShadowMaps() || !SceneDevice())
        return;
    const tkx::ProfilerScope timing(m_shadow.shadowMapProfiler);
    const auto splits =
        SplitLayouts(CVAR(g_shadowMapDist0).GetF(), CVAR(g_shadowMapDist1).GetF(), CVAR(g_shadowMapDist2).GetF());
    // The result is ignored on purpose of the loop's simplicity: a split that fails leaves its
    // matrix from an earlier frame in place, and the remaining splits are still drawn.
    for (int i = 0; i < kSplits; ++i)
        RenderShadowSplit(i, splits[i], m_shadow.shadowMatrices[i]);
}

// Returns false when the map cannot be made the render target; the texture matrix is then
// untouched. On success it takes world positions into this split's map.
bool SceneGraph::RenderShadowSplit(int split, const shadowcascade::SplitLayout& layout, CMatrix& textureMatrix)
{
    tkx::IDevice& device = *SceneDevice();
    // Fitting comes first because it runs its own ring walk, which has to finish before the one
    // that gathers cells and casters below.
    const CMatrix light = FitShadowSplit(split, layout.nearDepth, layout.farDepth);
    const int mapSize = CVAR(g_shadowMapSize).GetI();
    const CMatrix offset = ShadowOffsetMatrix(light, mapSize);
    const int frame = tkx::g_Kernel->GetTimer()->GetFrameCount() - 1;
    tkx::Vector<int32_t> cells;
    NodeSet casters;
    ForEachSplitCell(*this, layout.nearDepth, layout.farDepth, [&](int x, int z) {
        // Cell x = 5, z = 3 becomes 3 * 65536 + 5 = 196613.
        cells.push_back(z * kSplitCellKeyRow + x);
        CollectSplitCasters(casters, SgGameUnitNode::StaticClass(), x, z, frame, layout.nearDepth, layout.farDepth);
        CollectSplitCasters(casters, SgAnimatedModelNode::StaticClass(), x, z, frame, layout.nearDepth,
                            layout.farDepth);
    });
    tkx::TexHandle target = layout.colourTarget == 0 ? m_shadow.shadowMapColor0 : m_shadow.shadowMapColor1;
    // A negative handle stands for no texture; here it makes the call below receive a null depth
    // target.
    tkx::TexHandle depth = -1;
    if (layout.hasDepthTarget)
        depth = layout.colourTarget == 0 ? m_shadow.shadowMapDepth0 : m_shadow.shadowMapDepth1;
    if (target < 0 || !device.RenderToTexStart(&target, true, depth >= 0 ? &depth : nullptr))
        return false;
    device.PushProjectionMatrix();
    device.SetProjectionMatrix(&light);
    // The choice decides both the effect's technique and, further down, the channels the casters
    // may write, so the two must come from the same value.
    const bool firstTechnique = UsesFirstTechnique(CVAR(g_shadowMapModels).GetB(), depth >= 0, layout.last);
    tkx::IEffect* effect = m_shadow.shadowmapShader;
    if (effect)
        effect->SetTechniqueByName(firstTechnique ? "Tech1" : "Tech2");
    // The last split clears depth alone, so colour already in its map survives; the other splits
    // start from a fully cleared target.
    device.Clear(layout.last ? kClearDepthOnly : tkx::kClearTargetAndDepth, kClearColour);
    device.PushAndSetCullMode(tkx::kCullNone);
    device.PushAndSetDepthFunc(kSplitLessEqual);
    device.PushAndSetDepthMode(kSplitDepthReadWrite);
    device.PushAndSetDepthBias(0.0f);
    device.PushAndSetSlopeScaleDepthBias(0.0f);
    device.PushAndSetBlendMode(tkx::kBlendOff);
    device.PushAndSetFogEnable(false);
    // Terrain goes in before the casters' write mask and alpha test are set, so those apply to the
    // models only. The cell list is moved away here and must not be used afterwards.
    if (ISceneLandscape* landscape = GetSceneLandscape())
        landscape->RenderShadowMapCells(std::move(cells));
    device.PushAndSetColorWriteEnable(CasterWriteMask(layout.last, firstTechnique));
    device.PushAndSetAlphaTest(CVAR(alphaTestWorld).GetI());
    // Only the projection was replaced by the light's; the view is still the camera's, which is
    // why the light matrix expects view-space input.
    const CMatrix& view = *device.GetViewMatrix();
    if (effect) {
        const CVector sun = SunInView(view);
        effect->SetVector3(tkx::USER_FLOAT3_PARAM2, sun.x, sun.y, sun.z);
        // The three bias settings travel in one vector, in the order plain, slope-scaled, inner.
        effect->SetVector3(tkx::USER_FLOAT3_PARAM, CVAR(g_shadowMapBias).GetF(), CVAR(g_shadowMapSlopeScaleBias).GetF(),
                           CVAR(g_shadowMapInBias).GetF());
        effect->SetMatrix(tkx::USER_FLOAT4x4_PARAM, reinterpret_cast<const D3DMATRIX*>(offset.Data()));
    }
    tkx::Vector<SgNode*> drawn;
    drawn.reserve(kReservedCasters);
    // Copies the set into contiguous storage, since the models server takes a pointer and a count.
    drawn.assign(casters.begin(), casters.end());
    if (DataServer* models = SceneModelsServer(); models && !drawn.empty()) {
        ModelRenderParams params;
        params.mode = kShadowMapCasterMode;
        params.reflectedPass = false;
        params.impostors = true;
        models->Render(drawn.data(), int(drawn.size()), params);
    }
    // Every push above needs its pop here. The order differs from that of the pushes, as each
    // state is restored by its own call; an early return added in between would leave states
    // behind.
    device.PopFogEnable();
    device.PopDepthMode();
    device.PopBlendMode();
    device.PopCullMode();
    device.PopDepthFunc();
    device.PopDepthBias();
    device.PopSlopeScaleDepthBias();
    device.PopAlphaTest();
    device.PopColorWriteEnable();
    // Placed after the casters' states are restored but before the target is released, because the
    // blur draws into the same map.
    if (layout.blur && CVAR(g_shadowBlur).GetB())
        BlurSplit(device, m_shadow, target, layout.last);
    device.PopProjectionMatrix();
    device.RenderToTexEnd();
    // Applied left to right: world to view, view to the light's projection, then projection to
    // texture coordinates for a map of this size.
    textureMatrix = CMatrix::Multiply(CMatrix::Multiply(view, light), ShadowTextureBias(mapSize));
    return true;
}

// Works like CollectVisibleModels but goes by the near-frame stamp instead of the visible one, and
// adds a distance test against the split's depth range.
void SceneGraph::CollectSplitCasters(NodeSet& set, const tkx::Class* nodeClass, int x, int z, int frame,
                                     float nearDepth, float farDepth)
{
    const int cells = GetLevelCells();
    tkx::IDevice* device = SceneDevice();
    if (!device || x < 0 || z < 0 || x >= cells || z >= cells || (GetCellVisibility(x, z) & m_viewMask) == 0)
        return;
    const CVector eye = *device->GetEyePosition();
    for (const GridCell::NodeList& nodes : GetCell(x, z).classNodes)
        for (SgNode* node : nodes) {
            if (node->GetNearFrame() != frame)
                continue;
            ShadowFitBox local;
            local.min = node->GetLocalMin();
            local.max = node->GetLocalMax();
            float box[6];
            // Turns the local box into six world-space bounds, with the minimum corner in the
            // first three.
            TransformedBoxBounds(box, local, node->GetRenderMatrix());
            const float distanceSq = (CVector(box[0], box[1], box[2]) - eye).LengthSq();
            // The distance is passed squared, and the test is made once for the top node; a
            // failure also drops all nodes below it.
            if (!CasterInSplit(distanceSq, node->GetRadius(), nearDepth, farDepth))
                continue;
            if (node->GetClass() == nodeClass)
                set.insert(node);
            ForEachNodeBelow(node, [&](SgNode* below) {
                if (below->GetClass() == nodeClass)
                    set.insert(below);
            });
        }
}

void SceneGraph::DrawShadowMapDebugInfo()
{
    const int shown = CVAR(g_shadowMapDebugInfo).GetI();
    tkx::IDevice* device = SceneDevice();
    if (shown == 0 || !device || !tkx::APP0)
        return;
    // A setting of 1 shows the first map and parameter set, any other nonzero value the second,
    // whose numbers come from whichever of splits 1 and 2 was fitted later.
    const ShadowSplitParams& params = m_splitParams[shown == 1 ? 0 : 1];
    device->SetBlendMode(tkx::kBlendOff, true);
    device->SetAlphaTest(0, true);
    device->SetTextureOp(0, tkx::kColourChannel, tkx::kSelectTexture);
    device->SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectTexture);
    device->DisableTextureStage(1);
    device->PushAndSetDepthMode(kSplitDepthOff);
    device->SetTexture(0, shown == 1 ? m_shadow.shadowMapColor0 : m_shadow.shadowMapColor1, -1.0);
    // A square of 256 virtual units in the top left corner; both corners are converted to screen
    // units in place before drawing.
    float left = 0.0f, top = 0.0f, right = 256.0f, bottom = 256.0f;
    device->VirtualToScreen(left, top);
    device->VirtualToScreen(right, bottom);
    tkx::DrawSpriteRectUV(left, top, 0.0f, 0.0f, right, bottom, 1.0f, 1.0f, tkx::kWhite);
    tkx::APP0->GetFont("Lucida Console", 10.0f, 0, 0);
    // The labels do not match the field names: shadowFovY prints minY, for example, and
    // shadowPPLightPos prints radius. Go by the fields when reading the overlay.
    const std::pair<const char*, float> lines[] = {
        {"shadowFovY ", params.minY},         {"shadowFovX ", params.minX},     {"shadowZNear ", params.zNear},
        {"shadowZFar ", params.zFar},         {"shadowPPLightPos ", params.radius}, {"shadowppFovY ", params.maxY},
        {"shadowppFovX ", params.maxX},       {"shadowppZNear ", params.minZ},  {"shadowppZFar ", params.maxZ},
    };
    constexpr uint32_t kTextColour = 0xFF888888u;
    float y = 224.0f;
    // Nine lines, 12 units apart from 224, end at 320; y is then 332, where the projection type is
    // written.
    for (const auto& [label, value] : lines) {
        tkx::APP0->DrawUiText(724.0f, y, kTextColour, CStr(label) + CStr(value));
        y += 12.0f;
    }
    tkx::APP0->DrawUiText(724.0f, y, kTextColour, CStr("shadowProjType ") + CStr(int(params.projType)));
    device->PopDepthMode();
}

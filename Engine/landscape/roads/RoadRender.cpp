// Drawing the road pieces: the frame's visibility stamps, and the pieces of a list of landscape
// cells once each per call, in the main pass with the road model's material fed with the cell's
// terrain textures and the shadow maps, in the other passes with the scene's effect of the pass.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/roads/RoadManager.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Engine/scene/SceneGraph.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/EffectParams.h"

#include <cmath>

namespace roadrender {
namespace {

// Values for the kind argument of Render. SelectEffect chooses the effect by them, and a value
// outside the list gives no effect, so DrawNode falls back to its plain draw call. Only kMain
// makes Render set render states and push a depth mode.
enum PassKind : int { kMain = 0, kShadowMap = 1, kProjector = 2, kShadowDetail = 3, kPointLight = 4, kSprite = 5 };

// Render-state codes of the main pass.
constexpr int kCullCounterClockwise = 2;
constexpr int kFillSolid = 2;
constexpr int kDepthTestWrite = 1;
constexpr int kBlendAlpha = 2;
constexpr int kShadowLevel = 2;
// GetCellShadowLevel uses this as the distance from the centre of a cell to each of its sides.
constexpr float kHalfCell = 0.5f * Landscape::kCellSize;
constexpr float kByteToFloat = 1.0f / 255.0f;
constexpr float kFogPlane[4] = {1.0f, 0.0f, 0.0f, 10000.0f};

// Null as long as there is no application object, so each user of the device in the code below
// tests the result before using it.
tkx::IDevice* Device()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

// The stamp that ties MarkVisibleNodes to Render: a piece is drawn only if its stamp equals the
// number read here at the start of Render, so marking has to happen earlier in the same frame.
int FrameNumber()
{
    return tkx::g_Kernel->GetTimer()->GetFrameCount();
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, and drops the top byte:
// 0xFFFF8040 gives about (1.0, 0.502, 0.251).
CVector ColourOf(uint32_t packed)
{
    return CVector(float((packed >> 16) & 0xFFu) * kByteToFloat, float((packed >> 8) & 0xFFu) * kByteToFloat,
                   float(packed & 0xFFu) * kByteToFloat);
}

void SetParams(tkx::IEffect& effect, int semantic, const std::array<float, 4>& values)
{
    effect.SetVector(semantic, values[0], values[1], values[2], values[3]);
}

}  // namespace
}  // namespace roadrender

namespace rr = roadrender;

// Stamps the pieces in view with the current frame number by walking rings of cells around the
// viewer. Nothing has to be reset between frames: a piece that is not reached keeps an older
// number, which Render takes as not visible.
void RoadManager::MarkVisibleNodes()
{
    if (m_coveredCells.empty())
        return;
    const int radius = Landscape::GetViewCellRadius(CVAR(lsViewDistanceDivider).GetF());
    const int frame = rr::FrameNumber();
    // The sphere test narrows nothing, but it is not const: one copy of the frame's frustum.
    Frustum frustum = m_world.GetLandscape().GetFrustum();
    SceneGraph& scene = m_world.GetSceneGraph();
    scene.SetViewMask(landscapestates::kViewBit);
    scene.StartRingWalk(radius);
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    while (scene.NextRingCell(&x, &z, &visible, &ring)) {
        // A cell the walk reports as hidden is not looked up at all, and a cell without road
        // pieces gives null; both are passed over below.
        const tkx::Vector<RoadNode*>* nodes = visible ? GetCoveredCell(x, z) : nullptr;
        if (!nodes)
            continue;
        // A piece listed in several cells may be tested more than once, which does no harm because
        // it gets the same number each time.
        for (RoadNode* node : *nodes)
            if (frustum.IsSphereVisible(node->m_sphereCenter, node->m_sphereRadius))
                node->m_visibleFrame = frame;
    }
}

// Collects the values shared by all pieces of one Render call and marks them as unwritten. Nothing
// reaches an effect here: WriteOnceConstants and SetShadowParams do that while the pieces are
// drawn, so this has to run before the first DrawNode.
void RoadManager::PrepareShaderConstants()
{
    m_ambient = rr::ColourOf(m_world.GetAmbientColor());
    m_sunColor = rr::ColourOf(m_world.GetDiffuseColor());
    m_world.GetLandscape().GetFogParams(m_fogTerm);
    if (tkx::IDevice* device = rr::Device()) {
        CVector right, up, forward;
        device->GetViewAxes(&right, &up, &forward);
        forward = forward.Normalized();
        const CVector& eye = *device->GetEyePosition();
        // Plane through the eye, facing along the view, so that the dot product with a point plus
        // the fourth value is the point's depth. With the eye at z = 100 looking along +z the
        // fourth value is -100, and a point at z = 250 gets 150. The forward axis is normalized
        // first to keep that depth in world units.
        m_viewPlane = {forward.x, forward.y, forward.z, -(forward.x * eye.x + forward.y * eye.y + forward.z * eye.z)};
    }
    const float fade = CVAR(g_shadowMapFadeLength).GetF();
    // The second value is the farthest shadow distance less the fade length: a distance of 200
    // with a fade of 20 gives 180.
    m_shadowParams = {fade, CVAR(g_shadowMapDist2).GetF() - fade, CVAR(g_shadowMapDist0).GetF(),
                      CVAR(g_shadowMapDist1).GetF()};
    // The strength is passed negated, and the smoothing scale is set in thousandths: 2 becomes
    // 0.002.
    m_shadowParams2 = {-CVAR(g_shadowMapStrength).GetF(), 1.0f, CVAR(g_shadowMapSmoothScale).GetF() * 0.001f};
    // All flags go up together, so that values written during an earlier call are not taken for
    // the ones just gathered.
    m_ambientDirty = m_sunColorDirty = m_fogTermDirty = m_fogPlaneDirty = m_shadowDirty = true;
}

// Gives kShadowLevel when the sphere around the cell comes within the farthest shadow distance of
// the eye, else 0. Without a device or with shadow maps off it is 0 for all cells. Render asks
// once per cell and hands the answer to every piece it draws from that cell.
int RoadManager::GetCellShadowLevel(int column, int row) const
{
    tkx::IDevice* device = rr::Device();
    if (!device || !m_world.GetSceneGraph().UseShadowMaps())
        return 0;
    float low = 0.0f, high = 0.0f;
    m_world.GetLandscape().GetCellHeightBounds(low, high, column, row);
    // Half the height span, while the centre sits midway between the bounds: heights 10 and 50
    // give h = 20 and a centre at y = 30.
    const float h = 0.5f * (high - low);
    const CVector centre((float(column) + 0.5f) * Landscape::kCellSize, 0.5f * (low + high),
                         (float(row) + 0.5f) * Landscape::kCellSize);
    // Half the cell along x, half its height span and half the cell along z, so the sphere reaches
    // the corners of the cell's box.
    const float radius = std::sqrt(rr::kHalfCell * rr::kHalfCell + h * h + rr::kHalfCell * rr::kHalfCell);
    const float reach = CVAR(g_shadowMapDist2).GetF() + radius;
    // Comparing squares saves a second square root.
    return reach * reach > (centre - *device->GetEyePosition()).LengthSq() ? rr::kShadowLevel : 0;
}

// Writes the shadow matrices, maps and distances at most once per Render call, into the first
// main-pass effect that has the SHADOWMAP0 parameter. An effect without it leaves the flag up for
// a later one.
void RoadManager::SetShadowParams(tkx::IEffect& effect)
{
    if (!m_shadowDirty || !effect.HasParam(tkx::SHADOWMAP0))
        return;
    const SceneGraph& scene = m_world.GetSceneGraph();
    const ShadowResources& shadow = scene.GetShadowResources();
    const int matrices[3] = {tkx::SHADOWMAP_MATRIX0, tkx::SHADOWMAP_MATRIX1, tkx::SHADOWMAP_MATRIX2};
    // The cast relies on the shadow matrices having the layout of D3DMATRIX, sixteen floats in a
    // row.
    for (int i = 0; i < 3; ++i)
        effect.SetMatrix(matrices[i], reinterpret_cast<const D3DMATRIX*>(shadow.shadowMatrices[i].Data()));
    effect.SetTexture(tkx::SHADOWMAP0, scene.GetShadowMap0(true));
    effect.SetTexture(tkx::SHADOWMAP1, scene.GetShadowMap1(true));
    rr::SetParams(effect, tkx::VIEW_PLANE, m_viewPlane);
    rr::SetParams(effect, tkx::SHADOWMAP_PARAMS, m_shadowParams);
    effect.SetVector3(tkx::SHADOWMAP_PARAMS2, m_shadowParams2[0], m_shadowParams2[1], m_shadowParams2[2]);
    if (tkx::IDevice* device = rr::Device()) {
        const CVector& eye = *device->GetEyePosition();
        effect.SetVector3(tkx::SHADOWMAP_VIEW_POS, eye.x, eye.y, eye.z);
    }
    m_shadowDirty = false;
}

// Each constant goes into the first effect of the call that has its parameter.
void RoadManager::WriteOnceConstants(tkx::IEffect& effect)
{
    // The dirty entries are references to the members, so clearing one in the loop clears the
    // manager's own flag, even though the entry itself is const.
    const struct {
        bool& dirty;
        int semantic;
        CVector value;
    } constants[] = {{m_ambientDirty, tkx::LIGHT_AMBIENT, m_ambient},
                     {m_sunColorDirty, tkx::LIGHT_DIFFUSE, m_sunColor},
                     {m_fogTermDirty, tkx::FOG_TERM, m_fogTerm}};
    for (const auto& constant : constants)
        if (constant.dirty && effect.HasParam(constant.semantic)) {
            effect.SetVector(constant.semantic, constant.value.x, constant.value.y, constant.value.z, 1.0f);
            constant.dirty = false;
        }
    // Kept out of the table because the plane needs its own fourth value, where the table's
    // constants all get 1.
    if (m_fogPlaneDirty && effect.HasParam(tkx::FOG_PLANE)) {
        effect.SetVector(tkx::FOG_PLANE, rr::kFogPlane[0], rr::kFogPlane[1], rr::kFogPlane[2], rr::kFogPlane[3]);
        m_fogPlaneDirty = false;
    }
}

// Picks the effect for one piece in one pass and, as a side effect, sets the textures and
// parameters that depend on the cell, so it has to be called for each draw. Null means that the
// model is missing, the material gave no effect or the kind is unknown.
tkx::IEffect* RoadManager::SelectEffect(int kind, const RoadNode& node, int column, int row, int shadowLevel)
{
    tkx::AnimatedModel* model = GetNodeModel(node);
    if (!model)
        return nullptr;
    // A skin number past the end falls back to the first skin: number 5 on a model with 3 skins
    // becomes 0.
    const int skin = node.m_skinNumber < int(model->m_Skins.size()) ? node.m_skinNumber : 0;
    const Landscape& landscape = m_world.GetLandscape();
    const ShadowResources& shadow = m_world.GetSceneGraph().GetShadowResources();
    tkx::IEffect* effect = nullptr;
    switch (kind) {
    case rr::kMain: {
        const tkx::MeshMaterial* material = model->GetMeshMaterial(model->m_Meshes.front(), skin);
        effect = material ? material->Apply(shadowLevel) : nullptr;
        if (!effect)
            return nullptr;
        // Texture and coordinates belong to the cell, so they are written for every piece, unlike
        // the constants that go out once per call. A material that does not have the parameter is
        // left alone.
        if (effect->HasParam(tkx::LIGHT_MAP_0)) {
            rr::SetParams(*effect, tkx::USER_FLOAT4_PARAM, landscape.GetLightmapTexParams(column, row, true));
            effect->SetTexture(tkx::LIGHT_MAP_0, landscape.GetLightmapTexture(column, row));
        }
        if (effect->HasParam(tkx::DIFFUSE_MAP_1)) {
            rr::SetParams(*effect, tkx::USER_FLOAT4_PARAM2, landscape.GetDiffuseTexParams(column, row, true));
            effect->SetTexture(tkx::DIFFUSE_MAP_1, landscape.GetDiffuseTexture(column, row));
        }
        SetShadowParams(*effect);
        break;
    }
    case rr::kProjector:
    case rr::kPointLight: {
        // Stays null for a model without skins, since skin 0 is then not below the size either.
        const tkx::SkinRow* row0 = skin < int(model->m_Skins.size()) ? &model->m_Skins[size_t(skin)] : nullptr;
        const tkx::MeshMaterial* material = row0 && !row0->empty() ? &row0->front() : nullptr;
        // The piece's own effect is only asked whether it takes the terrain texture; the drawing
        // is done with one of the scene's effects.
        tkx::IEffect* own = material ? material->passes[0].effect : nullptr;
        const bool textured = own && own->HasParam(tkx::DIFFUSE_MAP_1);
        // The projector pass has the surface texture on stage 1, the point-light pass on stage 0.
        const int stage = kind == rr::kProjector ? 1 : 0;
        if (kind == rr::kProjector)
            effect = textured ? shadow.roadProjectorShader : shadow.objProjectorShader;
        else
            effect = textured ? shadow.roadLightShader : shadow.objectLightShader;
        tkx::IDevice* device = rr::Device();
        // A road blended with the terrain gets the cell's diffuse texture and its coordinates; any
        // other gets the first texture bound by its material. If neither is available, the stage
        // is not touched.
        if (textured && effect) {
            rr::SetParams(*effect, tkx::USER_FLOAT4_PARAM2, landscape.GetDiffuseTexParams(column, row, true));
            if (device)
                device->SetTexture(stage, landscape.GetDiffuseTexture(column, row), -1.0);
        } else if (device && material && !material->bindings.empty()) {
            device->SetTexture(stage, material->bindings.front().texture, -1.0);
        }
        break;
    }
    case rr::kShadowMap:
        // The shadow pass: into the shadow maps, or the projected shadow textures laid over the road.
        effect = m_world.GetSceneGraph().UseProjectedShadows() ? shadow.roadShadowShader : shadow.shadowmapShader;
        break;
    case rr::kShadowDetail:
        effect = shadow.roadDetailShadowShader;
        break;
    case rr::kSprite:
        effect = shadow.roadSpriteShader;
        break;
    default:
        break;
    }
    if (effect)
        WriteOnceConstants(*effect);
    return effect;
}

// Draws the first mesh of the piece's model from the shared vertex and index pools. A piece
// without a model or without both pool fields is passed over and not counted.
void RoadManager::DrawNode(RoadNode& node, int kind, int column, int row, int shadowLevel)
{
    tkx::IDevice* device = rr::Device();
    const tkx::AnimatedModel* model = GetNodeModel(node);
    if (!device || !model || node.m_vbField.handle < 0 || node.m_ibField.handle < 0)
        return;
    const tkx::ModelMesh& mesh = model->m_Meshes.front();
    // The vertex field's offset goes along with the index field, and the draw below starts at the
    // index field's own offset, because the piece occupies only a part of each pool.
    device->SetIbPoolFieldIndices(node.m_ibField, node.m_vbField.offset);
    device->SetVbPoolField(node.m_vbField);
    const int startIndex = int(node.m_ibField.offset);
    if (tkx::IEffect* effect = SelectEffect(kind, node, column, row, shadowLevel)) {
        device->DrawIndexedPrimitiveEffect(tkx::PRIMITIVE_TRIANGLE_LIST, effect, 0, mesh.vertexCount, startIndex,
                                           mesh.triangleCount);
    } else {
        // The geometry is still drawn, with whatever state the device has, so the triangle count
        // stays the same on both paths.
        tkx::Assert(false, "road piece without an effect");
        device->DrawIndexedPrimitive(tkx::PRIMITIVE_TRIANGLE_LIST, 0, mesh.vertexCount, startIndex, mesh.triangleCount);
    }
    m_trianglesDrawn += mesh.triangleCount;
}

// Draws the stamped pieces of the given cells for one pass. False means only that there are no
// covered cells or no road sets; true is returned even if no piece was drawn. A null filter
// accepts every piece.
bool RoadManager::Render(const tkx::Vector<int32_t>& cells, int kind, const IRoadNodeFilter* filter)
{
    if (m_coveredCells.empty() || m_roadSets.empty())
        return false;
    tkx::Vector<RoadNode*> drawn;
    drawn.reserve(kDrawnReserve);
    const int frame = rr::FrameNumber();
    m_trianglesDrawn = 0;
    PrepareShaderConstants();
    m_world.GetSceneGraph().SetSunLight();
    tkx::IDevice* device = rr::Device();
    // The device is part of the condition, so the depth mode is pushed and popped under the same
    // flag and the stack stays balanced.
    const bool main = kind == rr::kMain && device;
    if (main) {
        device->SetFogEnable(true, true);
        device->SetCullMode(rr::kCullCounterClockwise, true);
        device->SetFillMode(rr::kFillSolid, true);
        device->SetAlphaTest(CVAR(g_roadAlphatest).GetI(), true);
        device->PushAndSetDepthMode(rr::kDepthTestWrite);
        device->SetBlendMode(rr::kBlendAlpha, true);
    }
    for (const int32_t key : cells) {
        // The column is in the low sixteen bits of the key and the row in the high ones:
        // 0x00030005 is column 5, row 3.
        const int column = key & 0xFFFF, row = (key >> 16) & 0xFFFF;
        const tkx::Vector<RoadNode*>* nodes = GetCoveredCell(column, row);
        if (!nodes)
            continue;
        const int shadowLevel = GetCellShadowLevel(column, row);
        for (RoadNode* node : *nodes) {
            // A piece that lies over several cells is in the list of each. The first listed cell
            // to reach it draws it, with that cell's textures and shadow level; later ones find
            // m_drawn set.
            if (node->m_drawn || node->m_visibleFrame != frame || (filter && !filter->Accept(*node)))
                continue;
            node->m_drawn = true;
            drawn.push_back(node);
            DrawNode(*node, kind, column, row, shadowLevel);
        }
    }
    if (main) {
        device->PopDepthMode();
        // APP0 cannot be null here, since the device in the condition came from it.
        tkx::APP0->AddStatLine(CStr("# road tris = ") + CStr(m_trianglesDrawn));
    }
    // The marks last for one call only. If they stayed set, the next pass would skip these pieces,
    // so the loop above must not be left early.
    for (RoadNode* node : drawn)
        node->m_drawn = false;
    return true;
}

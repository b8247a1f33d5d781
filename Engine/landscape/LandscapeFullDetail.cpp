// The full-detail pass: near the camera every cell shows its land types. The land types a draw
// blends sit on the texture stages and a one-hot table from vertex register c40 (row = the
// vertex's land-type slot) picks each vertex's weights. On the pixel-shader 2.0 path every cell
// takes the combined pass, drawn group by group (CellLayerGroups.h): a group's triangles show at
// most three land types, and its pixel stage samples only those, in one pass with the light.
// The 1.1 path draws layers of four, added up, and the lighting pass, which doubles the product
// of layers and light, for every cell. Cells beyond the shadow distance bind the unshadowed
// shaders.
#include "Core/Log.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeShaderConstants.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>
#include <cmath>

namespace landscapefulldetail {
namespace {

// Draws the near terrain in a number of passes planned from the land types of the visible cells.
// RenderFullDetail finds the largest count, lets CountDetailPasses turn it into passes, then walks
// the rings once per pass and sets shaders, constants and textures cell by cell. Layer passes
// share progress through each cell's reserved counter: SetCellLayerTextures advances it,
// PassDrawsCell reads it, and ResetReservedCounters must clear it before the next frame. The
// combined pass leaves that counter alone and draws the cell's prepared groups through
// DrawCellGroups.
constexpr int kLayerPass = 0, kLightingPass = 1, kCombinedPass = 2;
constexpr int kLayersPerPass = 4;
constexpr uint32_t kFogRegister = 4, kLayerTableRegister = 40;
// The registers of the layer table in the terrain's vertex shaders (data/shaders/landscapeCell.vsh).
constexpr int kLayerTableRegisters = 216;
// In the combined pass the land types own stages 0 to 3, so diffuse and lightmap follow on 4 and 5
// and the two shadow maps on 6 and 7. The lighting pass has no land types and packs the same
// textures into stages 0 to 3.
constexpr int kCombinedDiffuseStage = 4, kCombinedLightmapStage = 5;
constexpr int kLightingShadowStage = 2, kCombinedShadowStage = 6;
constexpr float kFirstLayerFade = 0.5f, kLaterLayerFade = 0.0f;
constexpr float kHalfCell = 64.0f, kAxisEpsilon = 1.1920929e-7f;

// Layer passes come first, then lighting. With two layer passes and one lighting pass, passes 0
// and 1 are layers and pass 2 is lighting; with neither, pass 0 is the combined one.
int PassKind(int pass, int layerPasses, int lightingPasses)
{
    if (pass < layerPasses)
        return kLayerPass;
    return pass == layerPasses && lightingPasses > 0 ? kLightingPass : kCombinedPass;
}

// Whether the pass draws a cell with count land types of which done are drawn.
bool PassDrawsCell(int kind, int count, int done)
{
    // A cell with five land types enters layer passes with 0, 4 and then 8 done, so it is drawn in
    // the first two and left out of later ones.
    return kind == kLightingPass || done < count;
}

}  // namespace
}  // namespace landscapefulldetail

namespace detail = landscapefulldetail;
namespace states = landscapestates;

// Counts how many table rows of perPass floats fit in the registers from c40 up, capped at the
// table's size in the shader. A device with 256 constants leaves 216 registers, which is 216 rows
// of four floats. Without a device, or with too few constants, the result is 0.
int Landscape::GetDrawableLandTypes(int perPass) const
{
    tkx::IDevice* device = Device();
    const int registers = device ? device->GetMaxVertexShaderConst() - int(detail::kLayerTableRegister) : 0;
    return std::max(0, std::min(registers, detail::kLayerTableRegisters)) * 4 / std::max(1, perPass);
}

void Landscape::CountDetailPasses(int layers, int& perPass, int& layerPasses, int& lightingPasses,
                                  int& combinedPasses) const
{
    perPass = detail::kLayersPerPass;
    // Rounds up, so five land types need (5 + 3) / 4 = 2 layer passes and zero types need none.
    layerPasses = m_usePs20 ? 0 : (layers + detail::kLayersPerPass - 1) / detail::kLayersPerPass;
    lightingPasses = m_usePs20 ? 0 : 1;
    combinedPasses = m_usePs20 ? 1 : 0;
}

void Landscape::GetPassShaders(int kind, tkx::IHlslShader*& vs, tkx::IHlslShader*& ps) const
{
    const bool shadowed = m_world && m_world->GetSceneGraph().UseShadowMaps();
    // Falls back to the unshadowed shader when shadow maps are off or the shadowed variant is
    // missing.
    const auto pick = [shadowed](tkx::IHlslShader* const (&pair)[2]) { return shadowed && pair[1] ? pair[1] : pair[0]; };
    switch (kind) {
    case detail::kLayerPass:
        vs = m_shaders.detailVs;
        ps = m_shaders.detailPs;
        break;
    case detail::kLightingPass:
        vs = pick(m_shaders.solidVs);
        ps = pick(m_shaders.solidPs);
        break;
    default:
        vs = pick(m_shaders.combinedVs);
        // This is the variant for a single slot. DrawCellGroups later applies the variant that
        // suits each group.
        ps = pick(m_shaders.combinedPs[0]);
        break;
    }
}

bool Landscape::IsCellBeyondShadows(int cellCol, int cellRow, const CVector& eye) const
{
    // Wraps the cell in a sphere around the middle of its height range. With heights from 0 to 60,
    // h is 30 and the radius is sqrt(64 * 64 * 2 + 30 * 30), about 95.4. The cell counts as beyond
    // only when the whole sphere is past the shadow distance, so a cell that is partly in reach
    // keeps its shadows.
    float low = 0.0f, high = 0.0f;
    GetCellHeightBounds(low, high, cellCol, cellRow);
    const float h = (high - low) * 0.5f;
    const float radius = std::sqrt(detail::kHalfCell * detail::kHalfCell * 2.0f + h * h);
    const CVector centre((float(cellCol) + 0.5f) * kCellSize, (low + high) * 0.5f, (float(cellRow) + 0.5f) * kCellSize);
    const CVector offset = centre - eye;
    const float reach = CVAR(g_shadowMapDist2).GetF() + radius;
    return offset.x * offset.x + offset.y * offset.y + offset.z * offset.z > reach * reach;
}

bool Landscape::CellTakesShadows(int cellCol, int cellRow) const
{
    // The world and the device must exist here; RenderFullDetail checks both before its passes
    // start.
    return m_world->GetSceneGraph().UseShadowMaps() && !IsCellBeyondShadows(cellCol, cellRow, *Device()->GetEyePosition());
}

void Landscape::BindCellShaders(int kind, tkx::IHlslShader* vs, tkx::IHlslShader* ps, int cellCol, int cellRow)
{
    // Only the lighting pass changes shaders by distance here. The shaders are applied again for
    // each cell, because the cell before may have bound the other pair.
    if (kind == detail::kLightingPass && !CellTakesShadows(cellCol, cellRow)) {
        vs = m_shaders.solidVs[0];
        ps = m_shaders.solidPs[0];
    }
    if (vs)
        vs->Apply();
    if (ps)
        ps->Apply();
}

void Landscape::SetCellLayerTextures(int kind, int perPass, CellTiles& cell, int cellCol, int cellRow)
{
    tkx::IDevice& device = *Device();
    if (kind == detail::kLightingPass) {
        device.SetTexture(0, GetDiffuseTexture(cellCol, cellRow), -1.0);
        if (!m_calculateLight)
            device.SetTexture(1, GetLightmapTexture(cellCol, cellRow), -1.0);
        // Returns before the reserved counter is touched, since lighting uses up no land types.
        return;
    }
    const int count = std::min(int(cell.types.size()), GetDrawableLandTypes(detail::kLayersPerPass));
    const int done = cell.reserved;
    int slots[detail::kLayersPerPass] = {};
    // With five types, the first pass binds slots 0 to 3 and the second only slot 4. The clamp
    // keeps the count at zero or above and within perPass, which must not exceed the size of the
    // slots array.
    const int used = std::clamp(count - done, 0, perPass);
    for (int stage = 0; stage < used; ++stage)
        slots[stage] = done + stage;
    BindLayerStages(cell, slots, used, perPass);
    // Advances by the full pass width even when fewer slots were used. The counter then passes the
    // type count, which is how PassDrawsCell knows the cell is finished.
    cell.reserved = done + perPass;
}

void Landscape::BindLayerStages(const CellTiles& cell, const int* slots, int used, int perPass)
{
    tkx::IDevice& device = *Device();
    const int types = int(cell.types.size());
    for (int stage = 0; stage < perPass; ++stage) {
        // Stages without a land type are reset, so a texture from the cell or group before does
        // not stay bound.
        if (stage < used && slots[stage] < types)
            device.SetTexture(stage, m_detailTextures[cell.types[size_t(slots[stage])]].texture, -1.0);
        else
            device.ResetTexture(stage);
    }
    // Row j of perPass floats: 1 in the column of the stage that holds slot j.
    float table[detail::kLayerTableRegisters * 4] = {};
    // A cell with more land types than fit writes the whole table, so that no slot reads a row
    // left by another cell.
    const int drawable = GetDrawableLandTypes(perPass);
    const int rows = types > drawable ? drawable : types;
    // With four columns and slots 1 and 3 on stages 0 and 1, entries 4 and 13 become 1. Rows of
    // slots that are not bound stay zero, so their vertices add no weight in this draw.
    for (int stage = 0; stage < used; ++stage)
        if (slots[stage] < rows)
            table[slots[stage] * perPass + stage] = 1.0f;
    // The float count is rounded up to whole registers of four. With four columns that is one
    // register per row.
    if (rows > 0)
        device.SetVertexShaderConstantF(detail::kLayerTableRegister, table, uint32_t((rows * perPass + 3) / 4));
}

void Landscape::DrawCellGroups(const CellTiles& cell, int cellCol, int cellRow, int& draws, int& triangles)
{
    tkx::IDevice& device = *Device();
    const int cells = LevelSize();
    // Groups are stored column by column: in a level 16 cells wide, column 3 and row 2 give index
    // 50. This differs from the packed keys of the depth pass, so the two must not be mixed.
    const size_t at = size_t(cellCol * cells + cellRow);
    if (at >= m_cellGroups.size())
        return;
    // The result indexes both the vertex and the pixel shader variants, so the two always match
    // within a cell.
    const int shadowed = m_shaders.combinedVs[1] && CellTakesShadows(cellCol, cellRow) ? 1 : 0;
    SetCellTexCoordConstants(detail::kCombinedPass, cellCol, cellRow);
    // The group index buffer is shared by all cells, and the base vertex moves its indices to this
    // cell's vertices.
    device.SetIndices(m_cellGroupIb, FirstCellVertex(cellCol, cellRow, cells));
    device.SetTexture(detail::kCombinedDiffuseStage, GetDiffuseTexture(cellCol, cellRow), -1.0);
    if (!m_calculateLight)
        device.SetTexture(detail::kCombinedLightmapStage, GetLightmapTexture(cellCol, cellRow), -1.0);
    if (m_shaders.combinedVs[shadowed])
        m_shaders.combinedVs[shadowed]->Apply();
    for (const CellLayerGroup& group : m_cellGroups[at]) {
        // Variants are ordered by slot count from one, so three slots use index 2. A group with no
        // slots uses the first variant, with its land-type stages reset.
        tkx::IHlslShader* ps = m_shaders.combinedPs[std::max(group.slotCount, 1) - 1][shadowed];
        if (!ps)
            continue;
        ps->Apply();
        int slots[CellLayerGroup::kMaxSlots] = {};
        std::copy(group.slots.begin(), group.slots.begin() + group.slotCount, slots);
        BindLayerStages(cell, slots, group.slotCount, detail::kLayersPerPass);
        // A group's firstIndex counts from the start of its own cell's block, so the start of that
        // block is added first.
        device.DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_LIST, 0, m_cellVertexCount,
                                          int(at) * kCellListIndices + group.firstIndex, group.triangles);
        ++draws;
        triangles += group.triangles;
    }
}

void Landscape::SetShadowConstants(int kind, tkx::IHlslShader* vs, tkx::IHlslShader* ps, int stage)
{
    SceneGraph& scene = m_world->GetSceneGraph();
    // Layer passes carry no light and therefore need no shadow data.
    if (kind == detail::kLayerPass || !scene.UseShadowMaps() || !vs)
        return;
    tkx::IDevice& device = *Device();
    // A negative stage asks for the pass's own default; a caller may name another, and the second
    // map goes on the stage after it.
    if (stage < 0)
        stage = kind == detail::kLightingPass ? detail::kLightingShadowStage : detail::kCombinedShadowStage;
    device.SetTexture(stage, scene.GetShadowMap0(true), -1.0);
    device.SetTexture(stage + 1, scene.GetShadowMap1(true), -1.0);
    const CMatrix* matrices = scene.GetShadowMatrices();
    landscapeshader::SetMatrix(*vs, "shadowmapMat0", matrices[0].Data());
    landscapeshader::SetMatrix(*vs, "shadowmapMat1", matrices[1].Data());
    landscapeshader::SetMatrix(*vs, "shadowmapMat2", matrices[2].Data());
    CVector right, up, forward;
    device.GetViewAxes(&right, &up, &forward);
    const float scale = 1.0f / std::sqrt(forward.x * forward.x + forward.y * forward.y + forward.z * forward.z + detail::kAxisEpsilon);
    const CVector n = forward * scale, eye = *device.GetEyePosition();
    // The plane passes through the eye along the view direction, so its product with a point gives
    // the depth in front of the camera. Looking along +z from z = 100, the last term is -100 and a
    // point at z = 150 gets depth 50.
    const float viewPlane[4] = {n.x, n.y, n.z, -(n.x * eye.x + n.y * eye.y + n.z * eye.z)};
    landscapeshader::SetVector(*vs, "viewPlane", viewPlane);
    const float fade = CVAR(g_shadowMapFadeLength).GetF();
    // The first value is where the fade begins: a distance of 200 with a fade length of 50 starts
    // fading at 150 and ends at the limit IsCellBeyondShadows also uses.
    const float smParams[4] = {CVAR(g_shadowMapDist2).GetF() - fade, fade, CVAR(g_shadowMapDist0).GetF(),
                               CVAR(g_shadowMapDist1).GetF()};
    landscapeshader::SetVector(*vs, "smParams", smParams);
    if (ps)
        landscapeshader::SetVector3(ps, "smParams2",
                                    CVector(-CVAR(g_shadowMapStrength).GetF(), 1.0f, CVAR(g_shadowMapSmoothScale).GetF() * 0.001f));
}

// Returns the highest number of land types in any visible cell of these rings, or 0 if there is
// none. The pass plan has to cover the busiest cell; simpler cells drop out of later passes.
int Landscape::LargestVisibleLandTypeCount(int rings)
{
    SceneGraph& scene = m_world->GetSceneGraph();
    const int cells = LevelSize();
    int largest = 0, x = 0, z = 0, ring = 0;
    bool visible = false;
    scene.StartRingWalk(rings);
    while (scene.NextRingCell(&x, &z, &visible, &ring))
        if (visible && x < cells && z < cells)
            largest = std::max(largest, int(m_cellTiles[size_t(x)][size_t(z)].types.size()));
    return largest;
}

// Must walk the same rings as the passes did. A counter left above zero would make the next
// frame's layer passes skip land types of that cell.
void Landscape::ResetReservedCounters(int rings)
{
    SceneGraph& scene = m_world->GetSceneGraph();
    const int cells = LevelSize();
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    scene.StartRingWalk(rings);
    while (scene.NextRingCell(&x, &z, &visible, &ring))
        if (visible && x < cells && z < cells)
            m_cellTiles[size_t(x)][size_t(z)].reserved = 0;
}

void Landscape::SetDetailPassStates(int kind, bool firstLayerPass)
{
    tkx::IDevice& device = *Device();
    switch (kind) {
    case detail::kLayerPass:
        device.SetFogEnable(false, true);
        // The first layer pass replaces the colour and writes depth; later ones add to it and
        // leave depth unchanged. Fog is off in both, because it comes in with the lighting pass.
        device.SetBlendMode(firstLayerPass ? states::kBlendOff : states::kBlendAdd, true);
        device.SetDepthMode(firstLayerPass ? states::kDepthReadWrite : states::kDepthReadOnly, true);
        break;
    case detail::kLightingPass:
        device.SetFogEnable(CVAR(r_enableFog).GetB(), true);
        device.SetBlendMode(states::kBlendModulate2x, true);
        device.SetDepthMode(states::kDepthReadOnly, true);
        break;
    default:
        // The combined pass produces the final colour at once, so it uses fog, overwrites the
        // target and writes depth itself.
        device.SetFogEnable(CVAR(r_enableFog).GetB(), true);
        device.SetBlendMode(states::kBlendOff, true);
        device.SetDepthMode(states::kDepthReadWrite, true);
        break;
    }
}

void Landscape::RenderFullDetail()
{
    tkx::IDevice* device = Device();
    if (!CVAR(lsRender).GetB() || !device || !m_world || m_cellVb < 0)
        return;
    CVector fog;
    GetFogParams(fog);
    device->SetFogColor(int32_t(m_world->GetFogColor()), true);
    device->PushFogEnable();
    device->PushBlendMode();
    device->PushDepthMode();
    device->PushAndSetDepthFunc(states::kDepthLess);
    device->SetAlphaTest(0, true);
    const CVector ambient = landscapeshader::LightColourOf(m_world->GetAmbientColor());
    const CVector diffuse = landscapeshader::LightColourOf(m_world->GetDiffuseColor());
    const int rings = GetDetailCellRadius(CVAR(lsTransitionDivider).GetF());
    const CMatrix viewProjection = landscapeshader::ViewProjection(*device);
    device->SetStreamSource(0, m_cellVb);

    const int largest = LargestVisibleLandTypeCount(rings);
    int perPass = 0, layerPasses = 0, lightingPasses = 0, combinedPasses = 0;
    CountDetailPasses(largest, perPass, layerPasses, lightingPasses, combinedPasses);
    // The one-hot table of a cell must fit the vertex constants: more land types are not drawn.
    const int drawable = GetDrawableLandTypes(perPass);
    // The passes are planned again from the capped count, otherwise the extra ones would find no
    // cell to draw. The warning is logged once, not every frame.
    if (largest > drawable) {
        if (!m_landTypeCapLogged)
            tkx::LogLine(tkx::LOG_WARNING, FormatStr("Landscape: a cell with %d land types, only %d drawn", largest, drawable));
        m_landTypeCapLogged = true;
        CountDetailPasses(drawable, perPass, layerPasses, lightingPasses, combinedPasses);
    }
    const int total = layerPasses + lightingPasses + combinedPasses;
    const int cells = LevelSize();
    int draws = 0, triangles = 0;
    for (int pass = 0; pass < total; ++pass) {
        const int kind = detail::PassKind(pass, layerPasses, lightingPasses);
        tkx::IHlslShader* vs = nullptr;
        tkx::IHlslShader* ps = nullptr;
        GetPassShaders(kind, vs, ps);
        // A pass that lacks either shader is left out, and the loop goes on with the next.
        if (!vs || !ps)
            continue;
        SetDetailPassStates(kind, pass == 0);
        vs->Apply();
        ps->Apply();
        if (kind != detail::kLayerPass)
            SetLightingConstants(vs, ps, ambient, diffuse);
        if (kind != detail::kLightingPass) {
            // The combined pass draws each cell once, as a first pass does.
            const bool first = pass == 0 || kind == detail::kCombinedPass;
            // The fade covers the outermost ring: with five rings and cells 128 wide it starts at
            // 512 and is 128 long. The first layer's 0.5 plus 0 from each later layer stays 0.5,
            // which the doubling in the lighting pass brings to 1.
            const float fadeData[4] = {float(rings - 1) * kCellSize, kCellSize,
                                       first ? detail::kFirstLayerFade : detail::kLaterLayerFade, 0.0f};
            landscapeshader::SetVector(*vs, "fadeData", fadeData);
        }
        landscapeshader::SetVector3(vs, "viewPos", *device->GetEyePosition());
        landscapeshader::SetMatrix(*vs, "mViewProj", viewProjection.Data());
        landscapeshader::SetRegister(*device, detail::kFogRegister, fog.x, fog.y, fog.z);
        landscapeshader::SetVector(*vs, "g_LayeredFogStart", m_borderFogScale);
        landscapeshader::SetMatrix(*vs, "g_FogPlanes", m_borderFogMatrix);
        SetShadowConstants(kind, vs, ps);

        SceneGraph& scene = m_world->GetSceneGraph();
        int x = 0, z = 0, ring = 0;
        bool visible = false;
        // Each pass starts the walk afresh. The walks for counting and resetting lie outside this
        // loop, so they cannot disturb its position.
        scene.StartRingWalk(rings);
        while (scene.NextRingCell(&x, &z, &visible, &ring)) {
            if (!visible || x >= cells || z >= cells)
                continue;
            CellTiles& tiles = m_cellTiles[size_t(x)][size_t(z)];
            const int count = std::min(int(tiles.types.size()), drawable);
            // This test reads the counter before SetCellLayerTextures moves it on; with the order
            // reversed, a cell's last layers would be lost.
            if (!detail::PassDrawsCell(kind, count, tiles.reserved))
                continue;
            // Groups bind their own shaders, indices and textures, so the per-cell setup below is
            // left out.
            if (kind == detail::kCombinedPass) {
                DrawCellGroups(tiles, x, z, draws, triangles);
                continue;
            }
            BindCellShaders(kind, vs, ps, x, z);
            SetCellTexCoordConstants(kind, x, z);
            device->SetIndices(m_cellIbs[0], FirstCellVertex(x, z, cells));
            triangles += m_cellIbPrims[0];
            ++draws;
            SetCellLayerTextures(kind, perPass, tiles, x, z);
            device->DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_STRIP, 0, m_cellVertexCount, 0, m_cellIbPrims[0]);
        }
    }
    if (tkx::APP0) {
        tkx::APP0->AddStatLine(FormatStr("lsFullDetailDips = %d", draws));
        tkx::APP0->AddStatLine(FormatStr("lsFullDetailTris = %d", triangles));
        // Only one of the two paths has passes in a frame, so the larger number is the real count.
        tkx::APP0->AddStatLine(FormatStr("lsFullDetailPasses = %d", std::max(layerPasses + lightingPasses, combinedPasses)));
    }
    // Runs after the last pass, because the counters have to survive from one layer pass to the
    // next.
    ResetReservedCounters(rings);
    device->PopDepthFunc();
    device->PopDepthMode();
    device->PopBlendMode();
    device->PopFogEnable();
}

// The passes over the cell mesh: the far pass (lit and fogged cells beyond the full-detail
// radius, or the whole visible terrain for the reflection), single cells with any effect, and
// the depth-only pass of the shadow code. Per cell the vertex shader gets c5 = (cx 128, cz 128,
// 8) to rebuild the world position, and the texture-grid transforms c6 (diffuse) and c7
// (lightmap, not when the shaders compute the light), each (uo, vo, s).
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeShaderConstants.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/LandscapeVertex.h"
#include "Engine/landscape/TexGridLayout.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/effects/IEffect.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "dxrender9/shaders/ShaderSemantics.h"

#include <cmath>

namespace {

// Draws terrain cells out of one shared vertex buffer: a base-vertex offset picks the cell, an
// index buffer picks its level of detail, and a few constant registers place it in the world.
// RenderFar sets the fog and hands a range of rings to DrawFarCells, which walks the scene graph's
// rings and draws the visible cells within that range. RenderDepthInRadius makes the same kind of
// walk but packs the cells into keys for RenderDepthCells. The cell registers hold one cell's
// values at a time, so SetCellConstants has to run before each of these draws.
constexpr uint32_t kFogRegister = 4, kCellRegister = 5, kDiffuseRegister = 6, kLightmapRegister = 7, kAbsorptionRegister = 15;
constexpr int kFilterLinearMip = 5;
// A cell key is x + z * 65536, so the cell at x = 3, z = 2 becomes 131075. RenderDepthCells relies
// on this layout when it splits the key again.
constexpr int kCellKeyRow = 65536;
// Keeps the square root above zero, so a zero sun vector gives a zero light direction instead of a
// division by zero.
constexpr float kDirectionEpsilon = 1.1920929e-7f;

}  // namespace

namespace states = landscapestates;

void Landscape::SetLightingConstants(tkx::IHlslShader* vs, tkx::IHlslShader* ps, const CVector& ambient,
                                     const CVector& diffuse)
{
    // The flag decides which shader does the lighting. The vertex shader needs the direction as
    // well as the colours; the pixel shader gets only the colours.
    if (m_calculateLight) {
        // Without a world the sun stands straight overhead, which makes LightDir (0, -1, 0) once
        // the sign is turned.
        const CVector sun = m_world ? m_world->GetSunDirection() : CVector(0.0f, 1.0f, 0.0f);
        const float length = std::sqrt(sun.x * sun.x + sun.y * sun.y + sun.z * sun.z + kDirectionEpsilon);
        landscapeshader::SetVector3(vs, "cDiffuse", diffuse);
        landscapeshader::SetVector3(vs, "cAmbient", ambient);
        landscapeshader::SetVector3(vs, "LightDir", sun * (-1.0f / length));
    } else {
        landscapeshader::SetVector3(ps, "cDiffuse", diffuse);
        landscapeshader::SetVector3(ps, "cAmbient", ambient);
    }
}

void Landscape::SetCellConstants(int cellCol, int cellRow, bool withTexCoords)
{
    tkx::IDevice& device = *Device();
    // For column 3 and row 2, with cells 128 wide, the register holds (384, 256, 8).
    landscapeshader::SetRegister(device, kCellRegister, float(cellCol) * kCellSize, float(cellRow) * kCellSize, kHeightCellSize);
    if (!withTexCoords)
        return;
    const std::array<float, 3> diffuse = DiffuseLayout().CellParams(cellCol, cellRow);
    landscapeshader::SetRegister(device, kDiffuseRegister, diffuse[0], diffuse[1], diffuse[2]);
    // When the shaders compute the light, the lightmap register keeps whatever it held before.
    if (m_calculateLight)
        return;
    const std::array<float, 3> lightmap = LightmapLayout().CellParams(cellCol, cellRow);
    landscapeshader::SetRegister(device, kLightmapRegister, lightmap[0], lightmap[1], lightmap[2]);
}

void Landscape::SetCellTexCoordConstants(int kind, int cellCol, int cellRow)
{
    // Kinds 1 and 2 are the lighting and combined passes of the full-detail code. Its layer pass,
    // kind 0, gets only the cell's position.
    if (Device())
        SetCellConstants(cellCol, cellRow, kind == 1 || kind == 2);
}

void Landscape::RenderFar(int kind, int lod)
{
    tkx::IDevice* device = Device();
    // Every test comes before the fog push, so an early return leaves the state stack balanced.
    // The lod is checked because it indexes the cell index buffers.
    if (!CVAR(lsRender).GetB() || !device || !m_world || m_cellVb < 0 || lod < 0 || lod >= kCellLevels)
        return;
    device->SetAlphaTest(0, false);
    device->SetFogColor(int32_t(m_world->GetFogColor()), false);
    device->PushAndSetFogEnable(CVAR(r_enableFog).GetB());
    // The normal far pass starts at the radius RenderFullDetail walks to, taken from the same
    // setting, so both must keep using it or the two passes would overlap or leave a gap. Other
    // kinds start at the camera's own ring.
    DrawFarCells(kind, lod, kind == states::kFarNormal ? GetDetailCellRadius(CVAR(lsTransitionDivider).GetF()) : 0,
                 m_visibleCellRadius + 1);
    device->PopFogEnable();
}

void Landscape::DrawFarCells(int kind, int lod, int firstRing, int endRing)
{
    // The refraction draws with the water's deep-water shaders: without them nothing is drawn.
    const bool refraction = kind == states::kFarRefraction;
    tkx::IHlslShader* vs = refraction ? m_deepVs : m_shaders.solidVs[0];
    tkx::IHlslShader* ps = refraction ? m_deepPs : m_shaders.solidPs[0];
    if (!vs || !ps)
        return;
    tkx::IDevice& device = *Device();
    CVector fog;
    GetFogParams(fog);
    const Level& level = m_world->GetLevel();
    // The fourth component carries the water level beside the three fog values.
    landscapeshader::SetRegister(device, kFogRegister, fog.x, fog.y, fog.z, level.m_waterLevel);
    const CVector ambient = landscapeshader::LightColourOf(m_world->GetAmbientColor()), diffuse = landscapeshader::LightColourOf(m_world->GetDiffuseColor());
    ps->Apply();
    vs->Apply();
    const CMatrix viewProjection = landscapeshader::ViewProjection(device);
    landscapeshader::SetMatrix(*vs, "mViewProj", viewProjection.Data());
    SetLightingConstants(vs, ps, ambient, diffuse);
    if (refraction) {
        landscapeshader::SetMatrix(*vs, "mTexture", CMatrix::Multiply(viewProjection, m_textureProjection).Data());
        const CVector& eye = *device.GetCameraPosition();
        const float view[4] = {eye.x, eye.y, eye.z, 1.0f};
        landscapeshader::SetVector(*vs, "viewPos", view);
        landscapeshader::SetRegister(device, kAbsorptionRegister, level.m_waterAbsRed, level.m_waterAbsGreen, level.m_waterAbsBlue);
        // RenderWaterSurface copies the back buffer into this texture just before it switches to
        // the refraction target, so the cells sample the scene as drawn so far.
        const tkx::TexHandle frame = device.GetFrameBufferTexture();
        device.SetTextureParam(frame, tkx::kFilterParam, kFilterLinearMip);
        device.SetTexture(0, frame, -1.0);
        // This happens inside the fog push made by RenderFar, whose pop ends the change.
        device.SetFogEnable(false, true);
    } else {
        const float layeredFogStart[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        landscapeshader::SetVector(*vs, "g_LayeredFogStart", layeredFogStart);
        landscapeshader::SetMatrix(*vs, "g_FogPlanes", m_borderFogMatrix);
    }

    device.SetStreamSource(0, m_cellVb);
    SceneGraph& scene = m_world->GetSceneGraph();
    const int cells = LevelSize();
    int draws = 0, triangles = 0;
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    // The walk's position is kept by the scene graph, not by this loop, so no other ring walk may
    // start before this one has finished.
    scene.StartRingWalk(endRing);
    while (scene.NextRingCell(&x, &z, &visible, &ring)) {
        // Cells past the level's edge are dropped before they can index textures or vertices.
        if (!visible || ring < firstRing || x >= cells || z >= cells)
            continue;
        SetCellConstants(x, z, true);
        // The level of detail changes only the index buffer; the cell's vertices stay the same.
        device.SetIndices(m_cellIbs[lod], FirstCellVertex(x, z, cells));
        // The refraction keeps the frame texture on stage 0 for the whole loop, so a cell's
        // diffuse texture must not replace it.
        if (!refraction) {
            device.SetTexture(0, GetDiffuseTexture(x, z), -1.0);
            if (!m_calculateLight)
                device.SetTexture(1, GetLightmapTexture(x, z), -1.0);
        }
        device.DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_STRIP, 0, m_cellVertexCount, 0, m_cellIbPrims[lod]);
        ++draws;
        triangles += m_cellIbPrims[lod];
    }
    if (tkx::APP0) {
        tkx::APP0->AddStatLine(FormatStr("lanscapeDips = %d", draws));
        tkx::APP0->AddStatLine(FormatStr("lanscapeTris = %d", triangles));
    }
}

void Landscape::RenderCell(int cellCol, int cellRow, tkx::IEffect* effect)
{
    tkx::IDevice* device = Device();
    const int cells = LevelSize();
    if (!device || !effect || m_cellVb < 0 || cellCol < 0 || cellRow < 0 || cellCol >= cells || cellRow >= cells)
        return;
    // The parameter id is looked up on the first call that gets this far and reused afterwards.
    static const int cellParam = tkx::GetEffectParamId("USER_FLOAT3_PARAM2");
    effect->SetVector3(cellParam, float(cellCol) * kCellSize, float(cellRow) * kCellSize, kHeightCellSize);
    // Depth is tested but not written, so the effect leaves the depth buffer as it found it.
    device->PushAndSetDepthMode(states::kDepthReadOnly);
    device->SetStreamSource(0, m_cellVb);
    device->SetIndices(m_cellIbs[0], FirstCellVertex(cellCol, cellRow, cells));
    device->DrawIndexedPrimitiveEffect(tkx::PRIMITIVE_TRIANGLE_STRIP, effect, 0, m_cellVertexCount, 0,
                                       m_cellIbPrims[0]);
    device->PopDepthMode();
}

void Landscape::RenderDepthCells(tkx::Vector<int32_t> cells)
{
    tkx::IDevice* device = Device();
    tkx::IHlslShader* vs = m_shaders.zPassVs;
    tkx::IHlslShader* ps = m_shaders.zPassPs;
    if (!CVAR(lsRender).GetB() || cells.empty() || !device || m_cellVb < 0 || !vs || !ps)
        return;
    const int levelCells = LevelSize();
    device->SetAlphaTest(0, false);
    // With all colour channels masked, the draws change nothing but depth.
    device->PushAndSetColorWriteEnable(0);
    ps->Apply();
    vs->Apply();
    const CMatrix viewProjection = landscapeshader::ViewProjection(*device);
    landscapeshader::SetMatrix(*vs, "mViewProj", viewProjection.Data());
    device->SetStreamSource(0, m_cellVb);
    for (const int32_t key : cells) {
        // The column is masked to 16 bits and cannot be negative, so only its upper bound is
        // tested below. The row keeps its sign: key -65533 splits into column 3 and row -1, and is
        // skipped.
        const int cellCol = int(uint32_t(key) & 0xFFFF), cellRow = key >> 16;
        // A key outside the map would draw another cell's vertices.
        if (cellCol >= levelCells || cellRow < 0 || cellRow >= levelCells)
            continue;
        SetCellConstants(cellCol, cellRow, false);
        device->SetIndices(m_cellIbs[0], FirstCellVertex(cellCol, cellRow, levelCells));
        device->DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_STRIP, 0, m_cellVertexCount, 0, m_cellIbPrims[0]);
    }
    device->PopColorWriteEnable();
}

void Landscape::RenderDepthInRadius(int firstRing, int endRing)
{
    if (!m_world)
        return;
    SceneGraph& scene = m_world->GetSceneGraph();
    tkx::Vector<int32_t> cells;
    int x = 0, z = 0, ring = 0;
    bool visible = false;
    scene.StartRingWalk(endRing);
    // Map bounds are not tested here, because RenderDepthCells drops keys that lie outside.
    while (scene.NextRingCell(&x, &z, &visible, &ring))
        if (visible && ring >= firstRing)
            cells.push_back(x + z * kCellKeyRow);
    RenderDepthCells(std::move(cells));
}

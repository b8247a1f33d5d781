// The landscape's share of the grass: its shaders and grid with the level, and the grass pass of
// the frame. The pass walks, for every pair of a diffuse and a lightmap grid texture, the visible
// cells within the grass draw distance that those two textures cover, collects their grass and
// draws it with the two textures bound, so that the grass takes the colour and light of the ground
// under it. Cells the shadow pass has drawn already are skipped; the projected shadow pass draws
// the grass of its cells one cell at a time.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeShaderConstants.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"

#include <algorithm>
#include <cmath>

namespace landscapegrass {
namespace {

// A draw distance below this turns the whole grass pass off.
constexpr float kShortestDrawDistance = 10.0f;
constexpr int kLightingPassKind = 1;
constexpr int kShadowMapStage = 3;
constexpr int kLightmapStage = 1, kDiffuseStage = 2;
// Upper limit of the ring walk, whatever draw distance is configured.
constexpr int kMaxRings = 101;

// A linear scan of the list, so the grass pass asks it last, after the cheaper tests of
// visibility, range and texture keys have ruled out other cells.
bool IsSkipped(const Landscape::CellList& skip, int x, int z)
{
    return std::any_of(skip.begin(), skip.end(), [&](const std::array<int, 2>& cell) { return cell[0] == x && cell[1] == z; });
}

}  // namespace
}  // namespace landscapegrass

namespace states = landscapestates;

bool Landscape::LoadGrassShaders()
{
    return m_grass.LoadShaders();
}

void Landscape::LoadGrass(const CStr& path)
{
    m_grass.Load(path);
}

void Landscape::ReleaseGrass()
{
    m_grass.Clear();
}

// Sets up shaders and states once, then walks the rings again for each texture pair, since a draw
// can bind just one diffuse and one lightmap texture.
void Landscape::RenderGrass(const CellList& skipCells)
{
    const float drawDistance = CVAR(g_grassDrawDist).GetF();
    tkx::IDevice* device = Device();
    // This return and the one for missing shaders both come before the depth mode is pushed, so
    // neither leaves an unmatched push behind.
    if (drawDistance < landscapegrass::kShortestDrawDistance || !device || !m_world || !m_grass.HasGrid())
        return;
    const tkx::ProfilerScope section(m_grassSection);
    SceneGraph& scene = m_world->GetSceneGraph();
    const bool shadowMaps = scene.UseShadowMaps();
    tkx::IHlslShader* vs = m_grass.GetVertexShader(shadowMaps);
    tkx::IHlslShader* ps = m_grass.GetPixelShader(shadowMaps);
    if (!vs || !ps)
        return;
    vs->Apply();
    ps->Apply();
    // Matched by PopDepthMode at the end. An early return added in between would have to pop as
    // well.
    device->PushAndSetDepthMode(states::kDepthReadOnly);
    device->SetAlphaTest(CVAR(g_grassAlphatest).GetI(), true);
    device->SetBlendMode(tkx::kBlendAlpha, true);
    device->SetFogEnable(false, true);
    device->SetCullMode(states::kCullNone, true);
    SetShadowConstants(landscapegrass::kLightingPassKind, vs, ps, landscapegrass::kShadowMapStage);

    const CMatrix viewProjection = landscapeshader::ViewProjection(*device);
    landscapeshader::SetMatrix(*vs, "mViewProj", viewProjection.Data());
    // The translation row of the inverse view matrix is the camera's position in the world.
    const CMatrix& inverse = *device->GetInverseViewMatrix();
    landscapeshader::SetVector3(vs, "viewPos", CVector(inverse.m41, inverse.m42, inverse.m43));
    if (tkx::ShaderConstantHandle constant = vs->GetConstantByName("drawDist"))
        vs->SetFloat(constant, drawDistance);
    landscapeshader::SetVector3(ps, "g_Ambient", landscapeshader::LightColourOf(m_world->GetAmbientColor()));
    landscapeshader::SetVector3(ps, "g_Diffuse", landscapeshader::LightColourOf(m_world->GetDiffuseColor()));

    // A reference, so the counters cleared here are the ones printed after the walks, and they
    // cover this pass alone.
    GrassStatistics& statistics = m_grass.Statistics();
    statistics = {};
    int total = 0;
    // The distance in cells, rounded up, plus one ring: a distance of 2.5 cells gives 3 + 1 = 4
    // rings. Beyond 99 cells the sum reaches the limit of 101.
    const int rings = std::min(tkx::TruncateToInt(std::ceil(double(drawDistance) / kCellSize)) + 1, landscapegrass::kMaxRings);
    const int cells = LevelSize();
    // Both arrays are shared by all texture pairs and filled in parallel. Resetting count to 0 for
    // each pair is what discards the previous pair's entries.
    const GrassInstance* instances[Grass::kMaxCollected];
    int models[Grass::kMaxCollected];
    for (size_t i = 0; i < m_diffuseTextures.size(); ++i)
        for (size_t k = 0; k < m_diffuseTextures[i].size(); ++k)
            for (size_t j = 0; j < m_lightmapTextures.size(); ++j)
                for (size_t l = 0; l < m_lightmapTextures[j].size(); ++l) {
                    // The first index sits in the low 16 bits and the second above them, so i = 3
                    // and k = 2 give 131075. The layout has to agree with GetDiffuseTexKey and
                    // GetLightmapTexKey, or no cell would match.
                    const int diffuseKey = int(i + 65536 * k), lightmapKey = int(j + 65536 * l);
                    int count = 0, x = 0, z = 0, ring = 0;
                    bool visible = false;
                    // The position of the walk is kept by the scene graph, so it must be restarted
                    // for each texture pair.
                    scene.StartRingWalk(rings);
                    while (scene.NextRingCell(&x, &z, &visible, &ring))
                        if (visible && x < cells && z < cells && GetDiffuseTexKey(x, z) == diffuseKey &&
                            GetLightmapTexKey(x, z) == lightmapKey && !landscapegrass::IsSkipped(skipCells, x, z))
                            m_grass.CollectVisible(x, z, count, instances, models);
                    // Pairs without visible grass cost no texture change and no draw.
                    if (count == 0)
                        continue;
                    // With false the two numbers are texture indices; RenderCellGrass passes a
                    // cell's column and row with true instead.
                    landscapeshader::SetVector(*vs, "lightmapTexParams", GetLightmapTexParams(int(j), int(l), false).data());
                    landscapeshader::SetVector(*vs, "diffuseTexParams", GetDiffuseTexParams(int(i), int(k), false).data());
                    device->SetTexture(landscapegrass::kLightmapStage, m_lightmapTextures[j][l], -1.0);
                    device->SetTexture(landscapegrass::kDiffuseStage, m_diffuseTextures[i][k], -1.0);
                    m_grass.DrawInstances(count, instances, models, false);
                    total += count;
                }
    // The totals are shown as debug text and need the application object; the grass itself is
    // drawn without it.
    if (tkx::APP0) {
        tkx::APP0->AddDebugText(FormatStr("grass instances = %d", total));
        tkx::APP0->AddDebugText(FormatStr("grass tiles cull s = %d", statistics.tilesCulled));
        tkx::APP0->AddDebugText(FormatStr("grass instances far away = %d", statistics.farAway));
        tkx::APP0->AddDebugText(FormatStr("grass instances behind cam = %d", statistics.behindCamera));
        tkx::APP0->AddDebugText(FormatStr("grass instances cull = %d", statistics.outsideFrustum));
    }
    device->PopDepthMode();
}

// Binds just the cell's two textures and their parameters. Shaders, matrices, blending and depth
// mode are not touched here, so the caller must have set them, and vertexProgram must be the
// shader in use for the constants to reach the draw.
void Landscape::RenderCellGrass(int cellCol, int cellRow, tkx::IHlslShader* vertexProgram)
{
    tkx::IDevice* device = Device();
    const int cells = LevelSize();
    if (!device || !vertexProgram || !m_grass.HasGrid() || cellCol < 0 || cellRow < 0 || cellCol >= cells ||
        cellRow >= cells)
        return;
    const GrassInstance* instances[Grass::kMaxCollected];
    int models[Grass::kMaxCollected];
    // CollectVisible appends from count onwards, so it has to start at 0.
    int count = 0;
    m_grass.CollectVisible(cellCol, cellRow, count, instances, models);
    if (count == 0)
        return;
    // Looked up by cell, because a single cell has exactly one texture of each kind and needs no
    // walk over pairs.
    device->SetTexture(landscapegrass::kLightmapStage, GetLightmapTexture(cellCol, cellRow), -1.0);
    device->SetTexture(landscapegrass::kDiffuseStage, GetDiffuseTexture(cellCol, cellRow), -1.0);
    landscapeshader::SetVector(*vertexProgram, "lightmapTexParams", GetLightmapTexParams(cellCol, cellRow, true).data());
    landscapeshader::SetVector(*vertexProgram, "diffuseTexParams", GetDiffuseTexParams(cellCol, cellRow, true).data());
    m_grass.DrawInstances(count, instances, models, true);
}

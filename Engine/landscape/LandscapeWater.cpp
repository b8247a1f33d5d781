// The water surface: render targets, the shader level and its programs, the patch buffers, the
// occlusion probe over the ring of three queries, the batched surface pass and the water
// regions of the tools. Batch constants sit from vertex register c30, one (col x 32, height,
// row x 32, 0) per patch, with the vertex step in c13.x.
#include "Core/Assert.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/Kernel.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeShaderConstants.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/landscape/WaterPatches.h"
#include "Engine/level/Level.h"
#include "Engine/tkxapp.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/Query.h"
#include "dxrender9/VertexTypes.h"
#include "dxrender9/shaders/IAsmShader.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace landscapewater {
namespace {

constexpr int kLowTargetSize = 256, kHighTargetSize = 512;
constexpr int kLevel11 = 11, kLevel14 = 14, kLevel20 = 20;
constexpr uint32_t kBatchRegister = 30, kStepRegister = 13, kSunDirectionRegister = 12, kSunColourRegister = 4;
constexpr int kCoarsestList = 3;
// Two different key layouts: patch keys leave 256 columns per row, region keys 65536. A key must
// be taken apart with the factor that built it.
constexpr int kPatchKeyRow = 256, kRegionKeyRow = 65536;
constexpr size_t kReservedPatches = 100;
constexpr int kPixelShaderType = 1;
constexpr int kBumpTextureKind = 2, kWaterTextureKind = 6;
constexpr int kFilterLinearNoMip = 2, kFilterLinearPointMip = 4, kFilterLinearMip = 5;
constexpr float kSunDistance = 20000.0f;

constexpr const char* kWaterVsEntry = "WaterVS";
constexpr const char* kWaterPsEntry = "WaterPS";

struct Level20Shaders {
    const char* vs;
    const char* ps;
};
constexpr Level20Shaders kHigh{"data/shaders/waterTest_ps20.vs", "data/shaders/waterTest_ps20.ps"};
constexpr Level20Shaders kMedium{"data/shaders/waterTestMed_ps20.vs", "data/shaders/waterTestMed_ps20.ps"};
constexpr Level20Shaders kLow{"data/shaders/waterTestLow_ps20.vs", "data/shaders/waterTestLow_ps20.ps"};

// Qualities 2 and 3 share the large render targets and the deep landscape shaders; any other value
// gets the small targets.
bool HighTargets(int quality)
{
    return quality == 2 || quality == 3;
}

void ReleaseShader(tkx::IHlslShader*& shader)
{
    if (shader)
        shader->Release();
    shader = nullptr;
}

// Setting the handle to -1 makes a second release harmless and marks the texture as absent for
// later checks.
void ReleaseTexture(tkx::IDevice& device, tkx::TexHandle& handle)
{
    if (handle >= 0)
        device.ReleaseTexture(handle);
    handle = -1;
}

// Clamping keeps lookups near the edge from wrapping round to the opposite side of the picture. On
// failure the negative handle is passed back with no parameters set.
tkx::TexHandle MakeTarget(tkx::IDevice& device, const char* name, int size)
{
    const tkx::TexHandle target = device.CreateRenderTargetTexture(name, size, size);
    if (target < 0)
        return target;
    device.SetTextureParam(target, tkx::kAddressU, tkx::kClamp);
    device.SetTextureParam(target, tkx::kAddressV, tkx::kClamp);
    device.SetTextureParam(target, tkx::kFilterParam, kFilterLinearNoMip);
    return target;
}

// The samples that passed while the query was open; 0 for a query never issued.
uint32_t SamplesPassed(tkx::Query* query)
{
    if (!query)
        return 0;
    uint32_t samples = 0;
    std::memcpy(&samples, query->GetResult()->data, sizeof samples);
    return samples;
}

// The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 gives (1, 0,
// 0), and the alpha of 128 / 255 is handled by the callers.
CVector TintOf(uint32_t packed)
{
    return {float(packed >> 16 & 0xFF) / 255.0f, float(packed >> 8 & 0xFF) / 255.0f, float(packed & 0xFF) / 255.0f};
}

void SetTint(tkx::IHlslShader* shader, const char* name, uint32_t packed)
{
    if (!shader)
        return;
    const CVector rgb = TintOf(packed);
    const float value[4] = {rgb.x, rgb.y, rgb.z, float(packed >> 24) / 255.0f};
    landscapeshader::SetVector(*shader, name, value);
}

uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

}  // namespace
}  // namespace landscapewater

namespace lw = landscapewater;
namespace states = landscapestates;

tkx::IAsmShader* Landscape::s_waterAsmPs = nullptr;

// Builds one vertex buffer holding a full batch of patches and one index buffer per detail list.
// The batch size comes from the number of vertex constants the device offers, as each patch in a
// batch takes a register of its own.
void Landscape::CreateWaterPatchBuffers()
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    m_patchesPerBatch = water::PatchesPerBatch(device->GetMaxVertexShaderConst());
    const std::vector<water::PatchVertex> vertices = water::BuildPatchVertices(m_patchesPerBatch);
    device->CreateVertexBuffer(&m_patchVb, tkx::VERTEX_WATERTEST, int(vertices.size()), "Water", 0);
    if (void* target = device->LockVertexBuffer(m_patchVb, int(vertices.size()), 0, 0)) {
        std::memcpy(target, vertices.data(), vertices.size() * sizeof(water::PatchVertex));
        device->UnlockVertexBuffer(m_patchVb);
    }
    for (int list = 0; list < water::kPatchLists; ++list) {
        const std::vector<uint16_t> indices = water::BuildPatchIndices(list, m_patchesPerBatch);
        // This is the index count of a single patch, while the buffer holds those of a whole
        // batch; DrawPatchList multiplies it by the patches it draws.
        m_patchIndexCounts[list] = water::PatchIndexCount(list);
        device->CreateIndexBuffer(&m_patchIbs[list], int(indices.size()), false);
        if (uint16_t* target = device->LockIndexBuffer(m_patchIbs[list], int(indices.size()), 0, 0)) {
            std::copy(indices.begin(), indices.end(), target);
            device->UnlockIndexBuffer(m_patchIbs[list]);
        }
        m_patchBatches[list].reserve(lw::kReservedPatches);
    }
    // Four floats, one register, for each patch. The size of this array also records the largest
    // batch the buffers were built for.
    m_patchScratch.assign(size_t(m_patchesPerBatch) * 4, 0.0f);
}

void Landscape::SetPatchesPerBatch(int patches)
{
    // The batch can shrink but not outgrow the buffers. The inner max keeps the upper bound at 1
    // or more when the scratch array is empty, since std::clamp needs ordered bounds. The lower
    // bound of 1 keeps DrawPatchList's loop advancing.
    m_patchesPerBatch = std::clamp(patches, 1, std::max(1, int(m_patchScratch.size() / 4)));
}

// Counterpart of CreateWaterPatchBuffers. The handles go back to -1, and the probe and the surface
// pass both test m_patchVb before drawing.
void Landscape::ReleaseWaterPatchBuffers()
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    if (m_patchVb >= 0)
        device->ReleaseVertexBuffer(m_patchVb);
    m_patchVb = -1;
    for (int& buffer : m_patchIbs) {
        if (buffer >= 0)
            device->ReleaseIndexBuffer(buffer);
        buffer = -1;
    }
    tkx::Vector<float>().swap(m_patchScratch);
    for (tkx::Vector<WaterPatch>& batch : m_patchBatches)
        tkx::Vector<WaterPatch>().swap(batch);
}

// Frees the targets, textures and shaders but not the patch buffers, which have their own release.
// Handles and pointers are reset as they go, so InitWater can call this whether or not anything
// was loaded.
void Landscape::ReleaseWaterResources()
{
    tkx::IDevice* device = Device();
    if (!device)
        return;
    lw::ReleaseTexture(*device, m_reflectionTarget);
    lw::ReleaseTexture(*device, m_refractionTarget);
    lw::ReleaseTexture(*device, m_waterBumpTex);
    lw::ReleaseTexture(*device, m_waterSmallTex);
    lw::ReleaseTexture(*device, m_fresnelTex);
    lw::ReleaseShader(m_waterVs);
    lw::ReleaseShader(m_waterPs);
    lw::ReleaseShader(m_waterProbeVs);
    lw::ReleaseShader(m_waterProbePs);
    lw::ReleaseShader(m_deepVs);
    lw::ReleaseShader(m_deepPs);
    // The pointer is static, so all landscapes share this program; clearing it makes RenderWater
    // skip its Apply.
    if (s_waterAsmPs)
        s_waterAsmPs->Release();
    s_waterAsmPs = nullptr;
}

// Takes over the two handles: a later call or ReleaseWaterResources releases them. They must
// differ from the targets currently held, which are released before the new ones are stored.
void Landscape::SetWaterRenderTargets(tkx::TexHandle reflection, tkx::TexHandle refraction)
{
    if (tkx::IDevice* device = Device()) {
        lw::ReleaseTexture(*device, m_reflectionTarget);
        lw::ReleaseTexture(*device, m_refractionTarget);
    }
    m_reflectionTarget = reflection;
    m_refractionTarget = refraction;
}

// Can be run again, for instance after a quality change: it releases the old resources, then
// creates targets, shaders and textures for the chosen level. The visibility state is reset even
// without a device.
void Landscape::InitWater()
{
    ReleaseWaterResources();
    // The first frame draws the water; the probe's ring takes over once it has answers.
    m_waterVisible = true;
    m_waterQueriesIssued = 0;
    tkx::IDevice* device = Device();
    if (!device)
        return;
    const int quality = CVAR(r_waterQuality).GetI();
    const int size = lw::HighTargets(quality) ? lw::kHighTargetSize : lw::kLowTargetSize;
    m_reflectionTarget = lw::MakeTarget(*device, "$RtReflection", size);
    m_refractionTarget = lw::MakeTarget(*device, "$RtRefraction", size);

    const int level = water::ChooseShaderLevel(CVAR(g_forceWaterPSVersion).GetI(), CVAR(r_allowPS20).GetB(),
                                               device->GetFeature(tkx::FEATURE_PS20), device->GetFeature(tkx::FEATURE_PS14));
    // Must be stored before LoadWaterTextures runs, because that method returns at once unless the
    // level is 20.
    m_waterShaderLevel = level;

    if (level == lw::kLevel20) {
        LoadLevelWaterShaders(quality);
        LoadWaterTextures();
        device->LoadTexture(&m_fresnelTex, "data/textures/fresnel.dds", lw::kWaterTextureKind);
        if (m_fresnelTex >= 0) {
            // The lookup texture is clamped so that coordinates at its ends do not blend with the
            // opposite end.
            device->SetTextureParam(m_fresnelTex, tkx::kAddressU, tkx::kClamp);
            device->SetTextureParam(m_fresnelTex, tkx::kAddressV, tkx::kClamp);
        }
    } else {
        // Every level other than 20 comes here, and all but 14 take the ps11 files. These levels
        // pair an assembler pixel program with an HLSL vertex shader and use one bump texture in
        // place of the two water textures.
        const bool ps14 = level == lw::kLevel14;
        s_waterAsmPs = device->LoadAsmShader(ps14 ? "data/shaders/waterTest_ps14.asm" : "data/shaders/waterTest_ps11.asm",
                                             lw::kPixelShaderType);
        m_waterVs = device->LoadHlslShader(ps14 ? "data/shaders/waterTest_ps14.vs" : "data/shaders/waterTest_ps11.vs",
                                           lw::kWaterVsEntry, tkx::HLSL_VS_1_1, {});
        device->LoadTexture(&m_waterBumpTex, "data/textures/water_dsdt.shader", lw::kBumpTextureKind);
        if (m_waterBumpTex >= 0) {
            device->SetTextureParam(m_waterBumpTex, tkx::kAddressU, tkx::kWrap);
            device->SetTextureParam(m_waterBumpTex, tkx::kAddressV, tkx::kWrap);
            device->SetTextureParam(m_waterBumpTex, tkx::kFilterParam, lw::kFilterLinearPointMip);
        }
    }
    m_waterProbePs = device->LoadHlslShader("data/shaders/water_dumb.ps", lw::kWaterPsEntry, tkx::HLSL_PS_1_1, {});
    m_waterProbeVs = device->LoadHlslShader("data/shaders/water_dumb.vs", lw::kWaterVsEntry, tkx::HLSL_VS_1_1, {});
    // Depends on the side of the render targets made above, so targets of another size need it
    // computed again.
    m_textureProjection = water::TextureProjection(size);
}

// Quality 3 loads the high set, 2 the medium one and anything else the low one. The caller must
// have checked the device, and the old shaders must be released already, as the pointers are
// simply overwritten.
void Landscape::LoadLevelWaterShaders(int quality)
{
    tkx::IDevice& device = *Device();
    const lw::Level20Shaders& set = quality == 3 ? lw::kHigh : quality == 2 ? lw::kMedium : lw::kLow;
    m_waterVs = device.LoadHlslShader(set.vs, lw::kWaterVsEntry, tkx::HLSL_VS_2_0, {});
    m_waterPs = device.LoadHlslShader(set.ps, lw::kWaterPsEntry, tkx::HLSL_PS_2_0, {});
    if (!lw::HighTargets(quality))
        return;
    m_deepVs = device.LoadHlslShader("data/shaders/landscapeDeep_ps20.vs", "LandscapeVS", tkx::HLSL_VS_2_0, {});
    m_deepPs = device.LoadHlslShader("data/shaders/landscapeDeep_ps20.ps", "LandscapePS", tkx::HLSL_PS_2_0, {});
}

// Separate from InitWater's other work so that the level's two water textures can be loaded again
// on their own. At levels other than 20 it does nothing, which leaves their bump texture in
// m_waterBumpTex untouched.
void Landscape::LoadWaterTextures()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_waterShaderLevel != lw::kLevel20)
        return;
    const Level& level = m_world->GetLevel();
    const CStr folder = CVAR(weather_PathToTextures).GetS();
    // The table holds references, so releasing and loading through it changes the members
    // themselves.
    const struct {
        tkx::TexHandle& handle;
        const CStr& file;
    } textures[] = {{m_waterBumpTex, level.m_waterBigTex}, {m_waterSmallTex, level.m_waterSmallTex}};
    for (const auto& texture : textures) {
        lw::ReleaseTexture(*device, texture.handle);
        // A texture that fails to load is left without parameters, and the loop still goes on to
        // the other one.
        if (device->LoadTexture(&texture.handle, folder + texture.file, lw::kWaterTextureKind) < 0)
            continue;
        device->SetTextureParam(texture.handle, tkx::kAddressU, tkx::kWrap);
        device->SetTextureParam(texture.handle, tkx::kAddressV, tkx::kWrap);
        device->SetTextureParam(texture.handle, tkx::kFilterParam, lw::kFilterLinearMip);
    }
}

// Sorts the wet cells of the visible landscape cells into the batches by detail. A probe puts them
// all in list 0, since it draws them with one index list. The batches are shared with RenderWater,
// so each pass has to collect its own patches before drawing.
void Landscape::CollectWaterPatches(bool probe)
{
    for (tkx::Vector<WaterPatch>& batch : m_patchBatches)
        tkx::Vector<WaterPatch>().swap(batch);
    const SceneGraph& scene = m_world->GetSceneGraph();
    const uint8_t mask = scene.GetViewMask();
    const int side = GetCollisionGridSize();
    const CVector camera = *Device()->GetCameraPosition();
    const bool coarseOnly = m_waterShaderLevel == lw::kLevel14 || CVAR(r_waterQuality).GetI() == 1;
    for (int col = 0; col < side; ++col)
        for (int block = 0; block < side; block += kWaterCellsPerCell) {
            // Visibility is stored per landscape cell, so it is tested once for a block of
            // kWaterCellsPerCell rows. The row loop below does not check the grid side again,
            // which therefore has to be a multiple of the block.
            if ((scene.GetCellVisibility(col / kWaterCellsPerCell, block / kWaterCellsPerCell) & mask) == 0)
                continue;
            for (int row = block; row < block + kWaterCellsPerCell; ++row) {
                const int16_t value = m_waterMap[size_t(row) * size_t(side) + size_t(col)];
                // Zero marks a dry cell; any other value is the water height in steps of
                // kHeightStep, negative values included.
                if (value == 0)
                    continue;
                int list = 0;
                // Shader level 14 and quality 1 use the coarsest list at any distance. Otherwise
                // the choice depends on the patch's position, the camera's x and z and the shader
                // level.
                if (!probe)
                    list = coarseOnly ? lw::kCoarsestList
                                      : water::ChoosePatchList(col, row, camera.x, camera.z, m_waterShaderLevel);
                // Column 5 in row 3 gets the key 5 + 3 x 256 = 773. The key can be undone only
                // while columns stay below 256.
                m_patchBatches[list].push_back({col + row * lw::kPatchKeyRow, float(value) * kHeightStep});
            }
        }
}

// Draws the patches in runs of at most m_patchesPerBatch: 70 patches at 30 per batch make draws of
// 30, 30 and 10. The list picks the index buffer and need not be the one the patches were
// collected in. The two counters are added to, so one pair can total several lists.
void Landscape::DrawPatchList(const tkx::Vector<WaterPatch>& patches, int list, int& draws, int& triangles)
{
    if (patches.empty())
        return;
    tkx::IDevice& device = *Device();
    device.SetIndices(m_patchIbs[list], 0);
    for (size_t first = 0; first < patches.size(); first += size_t(m_patchesPerBatch)) {
        const int n = int(std::min(patches.size() - first, size_t(m_patchesPerBatch)));
        for (int i = 0; i < n; ++i) {
            const WaterPatch& patch = patches[first + size_t(i)];
            float* c = &m_patchScratch[size_t(i) * 4];
            // Undoes the key from CollectWaterPatches: 773 gives column 5 and row 3, so with
            // patches 32 units wide the corner is at x 160, z 96.
            c[0] = float(patch.key % lw::kPatchKeyRow) * water::kPatchSize;
            c[1] = patch.height;
            c[2] = float(patch.key / lw::kPatchKeyRow) * water::kPatchSize;
            c[3] = 0.0f;
        }
        device.SetVertexShaderConstantF(lw::kBatchRegister, m_patchScratch.data(), uint32_t(n));
        // A strip of k indices makes k - 2 triangles, so this leaves out the last two indices of
        // the run. With 50 indices per patch and three patches, 146 primitives use 148 of the 150
        // indices. The count includes any degenerate triangles in the strip.
        const int primitives = n * m_patchIndexCounts[list] - 4;
        device.DrawIndexedPrimitiveInPass(tkx::PRIMITIVE_TRIANGLE_STRIP, 0, n * water::kPatchVertices, 0, primitives);
        ++draws;
        triangles += primitives;
    }
}

// Moves to the next slot of the ring and opens its query, so the slot after the current one is
// always the oldest. The issued count stops at the ring's size, where it means that the ring is
// full. The result may be null; otherwise the caller must call End after its draws.
tkx::Query* Landscape::BeginWaterQuery()
{
    m_waterQueryIndex = (m_waterQueryIndex + 1) % kOcclusionQueries;
    m_waterQueriesIssued = std::min(m_waterQueriesIssued + 1, kOcclusionQueries);
    tkx::Query* query = m_queries[m_waterQueryIndex];
    if (query)
        query->Begin();
    return query;
}

// Sets m_waterVisible from the oldest query and draws a probe only while the water is already
// hidden. Nothing is probed before the ring is full, so its first queries have to come from
// RenderWater with r_waterInQuery on; until then the water counts as visible.
void Landscape::ProbeWaterVisibility()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_patchVb < 0)
        return;
    // Until the ring has been round once its oldest query holds no answer: the water stays.
    const bool answered = m_waterQueriesIssued >= kOcclusionQueries;
    // Any passed sample brings the water back. Reading the oldest slot gives the device the
    // longest time to finish it, so the answer lags behind the current view by the length of the
    // ring.
    if (!answered || lw::SamplesPassed(m_queries[(m_waterQueryIndex + 1) % kOcclusionQueries]) > 0) {
        m_waterVisible = true;
        return;
    }
    // The first empty answer just hides the water. Probing starts with the next call, if the
    // oldest query is still empty then.
    if (m_waterVisible) {
        m_waterVisible = false;
        return;
    }
    // Opened before the draws and closed after them, so the samples counted are those of the
    // probe's patches.
    tkx::Query* query = BeginWaterQuery();
    CollectWaterPatches(true);
    device->PushAndSetDepthMode(states::kDepthReadWrite);
    device->PushAndSetBlendMode(states::kBlendOff);
    device->PushAndSetFogEnable(CVAR(r_enableFog).GetB());
    device->PushAndSetCullMode(states::kCullNone);
    device->DisableTextureStage(0);
    if (m_waterProbeVs && m_waterProbePs) {
        m_waterProbeVs->Apply();
        m_waterProbePs->Apply();
        const CMatrix viewProjection = landscapeshader::ViewProjection(*device);
        CVector fog;
        GetFogParams(fog);
        landscapeshader::SetMatrix(*m_waterProbeVs, "mViewProj", viewProjection.Data());
        landscapeshader::SetVector3(m_waterProbeVs, "g_FogTerm", fog);
    }
    landscapeshader::SetRegister(*device, lw::kStepRegister, water::kVertexStep, 0.0f, 0.0f);
    device->SetStreamSource(0, m_patchVb);
    int draws = 0, triangles = 0;
    // Patches collected for a probe are in list 0, but they are drawn with the coarsest indices.
    DrawPatchList(m_patchBatches[0], lw::kCoarsestList, draws, triangles);
    AddWaterStatistics(draws, triangles);
    device->PopDepthMode();
    device->PopBlendMode();
    device->PopFogEnable();
    device->PopCullMode();
    if (query)
        query->End();
}

void Landscape::AddWaterStatistics(int draws, int triangles)
{
    if (!tkx::APP0)
        return;
    tkx::APP0->AddStatLine(FormatStr("waterTris = %d", triangles));
    tkx::APP0->AddStatLine(FormatStr("waterDip = %d", draws));
}

// The stage order is a contract with the shaders: level 20 reads five textures, the other levels
// four, with the bump texture bound to both of the first two stages.
void Landscape::BindWaterTextures()
{
    tkx::IDevice& device = *Device();
    if (m_waterShaderLevel == lw::kLevel20) {
        const tkx::TexHandle stages[] = {m_waterBumpTex, m_waterSmallTex, m_fresnelTex, m_reflectionTarget, m_refractionTarget};
        for (int stage = 0; stage < 5; ++stage)
            device.SetTexture(stage, stages[stage], -1.0);
        return;
    }
    const tkx::TexHandle stages[] = {m_waterBumpTex, m_waterBumpTex, m_reflectionTarget, m_refractionTarget};
    for (int stage = 0; stage < 4; ++stage)
        device.SetTexture(stage, stages[stage], -1.0);
    device.DisableTextureStage(4);
    // The bump matrices below are for level 11 alone. They scale the offsets of stage 2, the
    // reflection, and stage 3, the refraction, equally on both axes.
    if (m_waterShaderLevel != lw::kLevel11)
        return;
    const float reflection = CVAR(g_ps11_water_reflection_amount).GetF();
    const float refraction = CVAR(g_ps11_water_refraction_amount).GetF();
    // Direct3D takes these values as 32-bit words, so the float's bits are passed on unchanged; a
    // numeric conversion would turn 0.5 into 0.
    device.SetBumpEnvMatrix(2, lw::FloatBits(reflection), 0, 0, lw::FloatBits(reflection));
    device.SetBumpEnvMatrix(3, lw::FloatBits(refraction), 0, 0, lw::FloatBits(refraction));
}

// Sends the constants of the current shader level. Names and registers differ between levels, down
// to "viewPos" against "ViewPos", so a renamed shader constant has to be changed in the matching
// branch. A shader that failed to load just has its constants left out.
void Landscape::SetWaterConstants(const CMatrix& viewProjection)
{
    tkx::IDevice& device = *Device();
    // Carries a vertex through the view and projection on to texture coordinates of the render
    // targets, so the reflection and refraction are looked up by screen position.
    const CMatrix texture = CMatrix::Multiply(viewProjection, m_textureProjection);
    const CVector& eye = *device.GetCameraPosition();
    const Level& level = m_world->GetLevel();
    if (m_waterVs) {
        landscapeshader::SetMatrix(*m_waterVs, "mViewProj", viewProjection.Data());
        landscapeshader::SetMatrix(*m_waterVs, "mTexture", texture.Data());
    }
    if (m_waterShaderLevel == lw::kLevel20) {
        const WaterWeather weather = m_world->GetWaterWeather();
        // Only the lowest byte of the specular colour, its blue part, scales the strength: 0x80
        // gives about 0.5 times specularS.
        const float specularBlue = float(m_world->GetSpecularColor() & 0xFF) / 255.0f;
        if (m_waterPs) {
            const float wave[4] = {weather.waveHSmall, weather.waveHBig, weather.specularS * specularBlue, weather.specularM};
            landscapeshader::SetVector(*m_waterPs, "waveHeightSpecular", wave);
        }
        lw::SetTint(m_waterPs, "reflectionTint", level.m_reflectionTint);
        lw::SetTint(m_waterPs, "refractionTint", level.m_refractionTint);
        if (m_waterVs) {
            const float view[4] = {eye.x, eye.y, eye.z, 1.0f};
            landscapeshader::SetVector(*m_waterVs, "viewPos", view);
            const float size[4] = {weather.waveSizeSmall, weather.waveSizeBig, std::cos(weather.courseAngle),
                                   std::sin(weather.courseAngle)};
            landscapeshader::SetVector(*m_waterVs, "waveSize", size);
        }
        // Stretches the direction into a point 20000 units from the origin.
        const CVector sun = m_world->GetSunDirection() * lw::kSunDistance;
        landscapeshader::SetRegister(device, lw::kSunDirectionRegister, sun.x, sun.y, sun.z);
        const float sunColour[4] = {weather.sun[0], weather.sun[1], weather.sun[2], 0.0f};
        device.SetPixelShaderConstantF(lw::kSunColourRegister, sunColour, 1);
    } else {
        if (m_waterVs) {
            const float fresnel[4] = {0.25f, 1.0f, 4.0f, 0.0f};
            landscapeshader::SetVector(*m_waterVs, "fresnelConstants", fresnel);
            const float view[4] = {eye.x, eye.y, eye.z, 1.0f};
            landscapeshader::SetVector(*m_waterVs, "ViewPos", view);
        }
        // The assembler programs read the two tints from different pairs of registers: c5 and c6
        // at level 14, c0 and c1 otherwise.
        const uint32_t first = m_waterShaderLevel == lw::kLevel14 ? 5 : 0;
        const uint32_t tints[2] = {level.m_reflectionTint, level.m_refractionTint};
        for (uint32_t i = 0; i < 2; ++i) {
            const CVector rgb = lw::TintOf(tints[i]);
            const float value[4] = {rgb.x, rgb.y, rgb.z, float(tints[i] >> 24) / 255.0f};
            device.SetPixelShaderConstantF(first + i, value, 1);
        }
    }
    if (m_waterVs) {
        CVector fog;
        GetFogParams(fog);
        landscapeshader::SetVector3(m_waterVs, "g_FogTerm", fog);
        landscapeshader::SetVector(*m_waterVs, "g_LayeredFogStart", m_borderFogScale);
        landscapeshader::SetMatrix(*m_waterVs, "g_FogPlanes", m_borderFogMatrix);
        const uint32_t now = tkx::g_Kernel->GetTimer()->GetCurrentTime();
        const WaterWeather weather = m_world->GetWaterWeather();
        if (m_waterShaderLevel == lw::kLevel20) {
            // At level 20 the weather sets the pace: with speed 2, a timer value of 3000 gives 6.
            // The other levels use a fixed rate, where 4000 gives 1.
            landscapeshader::SetFloat(*m_waterVs, "timeVal", weather.speed * float(now) * 0.001f);
        } else {
            landscapeshader::SetFloat(*m_waterVs, "timeVal", float(now) * 0.00025f);
            landscapeshader::SetFloat(*m_waterVs, "numVertsInWaterTileEdgeRec", 0.125f);
        }
    }
}

// Draws the full surface with the chosen shaders, going through the detail lists in turn. It does
// not look at m_waterVisible or m_hasVisibleWater, so deciding whether to draw at all is up to the
// caller.
void Landscape::RenderWater()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_patchVb < 0 || m_waterMap.empty())
        return;
    device->PushAndSetCullMode(states::kCullNone);
    // The surface is tested against the depth buffer but writes nothing to it, so later draws are
    // not hidden behind the water.
    device->PushAndSetDepthMode(states::kDepthReadOnly);
    for (int stage = 0; stage < 4; ++stage)
        device->SetTexCoordIndex(stage, 0, stage);
    device->SetBlendMode(states::kBlendOff, true);
    device->PushAndSetFogEnable(CVAR(r_enableFog).GetB());
    device->SetAlphaTest(0, true);
    device->SetLighting(false, true);
    // With r_waterInQuery on, the surface pass itself feeds the ring that ProbeWaterVisibility
    // reads; with it off no query is opened, and the End below is skipped.
    tkx::Query* query = CVAR(r_waterInQuery).GetB() ? BeginWaterQuery() : nullptr;
    BindWaterTextures();
    const CMatrix viewProjection = landscapeshader::ViewProjection(*device);
    CollectWaterPatches(false);
    SetWaterConstants(viewProjection);
    device->SetStreamSource(0, m_patchVb);
    if (m_waterVs)
        m_waterVs->Apply();
    if (m_waterShaderLevel == lw::kLevel20) {
        if (m_waterPs)
            m_waterPs->Apply();
    } else if (s_waterAsmPs) {
        s_waterAsmPs->Apply();
    }
    landscapeshader::SetRegister(*device, lw::kStepRegister, water::kVertexStep, 0.0f, 0.0f);
    int draws = 0, triangles = 0;
    for (int list = 0; list < water::kPatchLists; ++list)
        DrawPatchList(m_patchBatches[list], list, draws, triangles);
    AddWaterStatistics(draws, triangles);
    // Five stages are reset because level 20 binds that many; this takes the render targets off
    // the stages before they are drawn into again.
    for (int stage = 0; stage < 5; ++stage)
        device->ResetTexture(stage);
    device->PopFogEnable();
    if (query)
        query->End();
    device->PopDepthMode();
    device->PopCullMode();
}

// Marks or unmarks the connected water around a cell. It spreads to the four side neighbours
// through cells with a non-zero map value, whatever their heights, so lakes of different levels
// that touch form one region. A dry or outside start changes nothing.
void Landscape::FloodWaterRegion(int col, int row, bool erase)
{
    if (!tkx::Assert(!m_waterMap.empty(), "m_waterMap"))
        return;
    const int side = GetCollisionGridSize();
    tkx::Vector<uint8_t> visited(size_t(side) * size_t(side), 0);
    // An explicit stack replaces recursion, whose depth could reach the number of wet cells on a
    // large lake.
    tkx::Vector<std::array<int, 2>> pending{{col, row}};
    while (!pending.empty()) {
        const auto [c, r] = pending.back();
        pending.pop_back();
        // Neighbours are pushed unchecked, so the bounds have to be tested here before the index
        // is formed.
        if (c < 0 || r < 0 || c >= side || r >= side)
            continue;
        const size_t index = size_t(r) * size_t(side) + size_t(c);
        // The water map is not changed by the fill, so the visited marks are what makes it end;
        // without them two wet neighbours would push each other forever.
        if (visited[index] || m_waterMap[index] == 0)
            continue;
        visited[index] = 1;
        SetWaterRegionCell(c, r, erase);
        pending.push_back({c + 1, r});
        pending.push_back({c - 1, r});
        pending.push_back({c, r + 1});
        pending.push_back({c, r - 1});
    }
}

void Landscape::AddWaterRegion(int col, int row)
{
    FloodWaterRegion(col, row, false);
}

void Landscape::RemoveWaterRegion(int col, int row)
{
    FloodWaterRegion(col, row, true);
}

void Landscape::SetWaterRegionCell(int col, int row, bool erase)
{
    // Column 5 in row 3 gets the key 5 + 3 x 65536 = 196613. Adding a cell that is in the set
    // already, or erasing one that is not, has no effect, so regions may overlap.
    const int32_t key = col + row * lw::kRegionKeyRow;
    if (erase)
        m_waterRegion.erase(key);
    else
        m_waterRegion.insert(key);
}

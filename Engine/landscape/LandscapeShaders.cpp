// The landscape's shader set. The solid and depth-pass shaders always load; when r_allowPS20 is
// on and the device has pixel shaders 2.0 the combined vertex stage loads with a pixel stage for
// one, two and three land types, else the layer pair of the 1.1 files; with shadow maps in use
// the solid (and on the 2.0 path the combined) shaders load a second time with the shadow-map
// switch. With g_calcLsLight on every shader is compiled with CALCULATE_LANDSCAPE_LIGHT. A
// shader that does not load asserts its member's name and stays null.
#include "Core/Assert.h"
#include "Core/KernelAllocator.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/ReleaseShader.h"
#include "Engine/landscape/Landscape.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IHlslShader.h"
#include "dxrender9/shaders/ShaderMacro.h"

#include <iterator>

namespace {

constexpr int kShadowMapSwitch = 1;
constexpr const char* kLightDefine = "CALCULATE_LANDSCAPE_LIGHT";

constexpr tkx::HlslShaderFile kSolidVs = {"data/shaders/landscapeSolid_ps11.vs", "LandscapeVS", tkx::HLSL_VS_1_1};
constexpr tkx::HlslShaderFile kSolidPs = {"data/shaders/landscapeSolid_ps11.ps", "LandscapePS", tkx::HLSL_PS_2_0};
constexpr tkx::HlslShaderFile kCombinedVs = {"data/shaders/landscapeCombined_ps20.vs", "LandscapeVS", tkx::HLSL_VS_1_1};
// By the land types of a group: 1, 2, 3.
constexpr tkx::HlslShaderFile kCombinedPs[] = {
    {"data/shaders/landscapeCombined_ps20.ps", "LandscapePS1", tkx::HLSL_PS_2_0},
    {"data/shaders/landscapeCombined_ps20.ps", "LandscapePS2", tkx::HLSL_PS_2_0},
    {"data/shaders/landscapeCombined_ps20.ps", "LandscapePS3", tkx::HLSL_PS_2_0},
};
static_assert(std::size(kCombinedPs) == CellLayerGroup::kMaxSlots);
constexpr tkx::HlslShaderFile kDetail11Vs = {"data/shaders/landscapeDetail_ps11.vs", "LandscapeVS", tkx::HLSL_VS_1_1};
constexpr tkx::HlslShaderFile kDetail11Ps = {"data/shaders/landscapeDetail_ps11.ps", "LandscapePS", tkx::HLSL_PS_1_1};
constexpr tkx::HlslShaderFile kZPassVs = {"data/shaders/landscapeZpass.vs", "LandscapeVS", tkx::HLSL_VS_1_1};
constexpr tkx::HlslShaderFile kZPassPs = {"data/shaders/landscapeZpass.ps", "LandscapePS", tkx::HLSL_PS_1_1};

tkx::IHlslShader* LoadShader(tkx::IDevice& device, const tkx::HlslShaderFile& file, const char* member,
                             bool shadowMap = false)
{
    tkx::Vector<int> switches;
    if (shadowMap)
        switches.push_back(kShadowMapSwitch);
    tkx::IHlslShader* shader = device.LoadHlslShader(file.path, file.entry, file.profile, switches);
    tkx::Assert(shader != nullptr, member);
    return shader;
}

}  // namespace

void Landscape::LoadShaders()
{
    ReleaseShaders();
    tkx::IDevice* device = Device();
    if (!device)
        return;
    m_calculateLight = CVAR(g_calcLsLight).GetB();
    if (m_calculateLight)
        device->SetShaderMacro({kLightDefine, "true"});
    else
        device->RemoveShaderMacro(kLightDefine);
    Shaders& s = m_shaders;
    s.solidVs[0] = LoadShader(*device, kSolidVs, "m_solidVs[ 0 ]");
    s.solidPs[0] = LoadShader(*device, kSolidPs, "m_solidPs[ 0 ]");
    m_usePs20 = CVAR(r_allowPS20).GetB() && device->GetFeature(tkx::FEATURE_PS20);
    if (m_usePs20) {
        s.combinedVs[0] = LoadShader(*device, kCombinedVs, "m_combinedVs[ 0 ]");
        for (size_t i = 0; i < std::size(kCombinedPs); ++i)
            s.combinedPs[i][0] = LoadShader(*device, kCombinedPs[i], "m_combinedPs[ 0 ]");
    } else {
        s.detailVs = LoadShader(*device, kDetail11Vs, "m_detailVs");
        s.detailPs = LoadShader(*device, kDetail11Ps, "m_detailPs");
    }
    if (CVAR(g_shadowMap).GetB() && device->GetFeature(tkx::FEATURE_PS20)) {
        s.solidVs[1] = LoadShader(*device, kSolidVs, "m_solidVs[ 1 ]", true);
        s.solidPs[1] = LoadShader(*device, kSolidPs, "m_solidPs[ 1 ]", true);
        if (m_usePs20) {
            s.combinedVs[1] = LoadShader(*device, kCombinedVs, "m_combinedVs[ 1 ]", true);
            for (size_t i = 0; i < std::size(kCombinedPs); ++i)
                s.combinedPs[i][1] = LoadShader(*device, kCombinedPs[i], "m_combinedPs[ 1 ]", true);
        }
    }
    s.zPassVs = LoadShader(*device, kZPassVs, "m_zPassVs");
    s.zPassPs = LoadShader(*device, kZPassPs, "m_zPassPs");
}

void Landscape::ReleaseShaders()
{
    Shaders& s = m_shaders;
    for (tkx::IHlslShader** shader : {&s.solidVs[0], &s.solidPs[0], &s.solidVs[1], &s.solidPs[1], &s.combinedVs[0],
                                      &s.combinedVs[1], &s.detailVs, &s.detailPs, &s.zPassVs, &s.zPassPs})
        ReleaseShader(*shader);
    for (auto& pair : s.combinedPs)
        for (tkx::IHlslShader*& shader : pair)
            ReleaseShader(shader);
}

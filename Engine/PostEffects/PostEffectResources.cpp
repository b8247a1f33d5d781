// The resources of the post-effect passes: the device's frame-buffer texture, the two bloom
// targets "$tex1" and "$tex2" (a quarter of the screen when g_postEffectBloom is 1, else half;
// made again after every device reset), the film and noise textures and the fourteen shaders.
// A shader that does not load asserts its member's name and stays null; its pass is skipped.
#include "Core/Assert.h"
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/ReleaseShader.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IAsmShader.h"
#include "dxrender9/shaders/IHlslShader.h"

namespace tkx {

namespace posteffectresources {

// Sampling kinds and values of IDevice::SetTextureParam.
constexpr int kFilterKind = 0, kAddressU = 3, kAddressV = 4;
constexpr int kFilterPoint = 1, kWrap = 1, kClamp = 3;
constexpr int kPixelAsm = 1;

void SetAddress(IDevice& device, TexHandle texture, int mode)
{
    device.SetTextureParam(texture, kAddressU, mode);
    device.SetTextureParam(texture, kAddressV, mode);
}

// Returns -1 when the file does not load, the value the release code tests for, and sets no
// sampling on such a handle.
TexHandle LoadTexture(IDevice& device, const char* path, int address, bool point)
{
    TexHandle handle = -1;
    device.LoadTexture(&handle, CStr(path), 0);
    if (handle < 0)
        return -1;
    if (point)
        device.SetTextureParam(handle, kFilterKind, kFilterPoint);
    SetAddress(device, handle, address);
    return handle;
}

IHlslShader* LoadHlsl(IDevice& device, const HlslShaderFile& file, const char* member)
{
    IHlslShader* shader = device.LoadHlslShader(file.path, file.entry, file.profile, {});
    // The assertion only reports: the null is still returned and stored, and DrawQuad tests for
    // it.
    Assert(shader != nullptr, member);
    return shader;
}

IAsmShader* LoadAsm(IDevice& device, const char* path, const char* member)
{
    IAsmShader* shader = device.LoadAsmShader(path, kPixelAsm);
    Assert(shader != nullptr, member);
    return shader;
}

// The sets that depend on the pixel-shader version: 2.0 first, then 1.1.
struct VersionedShaders {
    // The composite's pixel shader is a bare path because it is assembly and needs no entry point
    // or profile.
    HlslShaderFile downsampleVs, downsamplePs, blurVs, blurPs, finalCompVs;
    const char* finalCompPs;
};
constexpr VersionedShaders kShaders20 = {
    {"data/shaders/post_downsample_vs20.vs", "VS_Downsample", HLSL_VS_2_0},
    {"data/shaders/post_downsample_ps20.ps", "PS_Downsample", HLSL_PS_2_0},
    {"data/shaders/post_blur_vs20.vs", "VS_Blur", HLSL_VS_2_0},
    {"data/shaders/post_blur_ps20.ps", "PS_Blur7", HLSL_PS_2_0},
    {"data/shaders/post_composite_vs20.vs", "VS_Quad", HLSL_VS_2_0},
    "data/shaders/post_composite_ps20.asm",
};
constexpr VersionedShaders kShaders11 = {
    {"data/shaders/post_downsample_vs11.vs", "VS_Downsample", HLSL_VS_1_1},
    {"data/shaders/post_downsample_ps11.ps", "PS_Downsample", HLSL_PS_1_1},
    {"data/shaders/post_blur_vs11.vs", "VS_Blur", HLSL_VS_1_1},
    {"data/shaders/post_blur_ps11.ps", "PS_Blur7", HLSL_PS_1_1},
    {"data/shaders/post_composite_vs11.vs", "VS_Quad", HLSL_VS_1_1},
    "data/shaders/post_composite_ps11.asm",
};
constexpr HlslShaderFile kFilmVs = {"data/shaders/post_film_vs11.vs", "VS_Film", HLSL_VS_1_1};
constexpr HlslShaderFile kBlackNWhiteVs = {"data/shaders/post_bw_ps11.vs", "VS_Quad", HLSL_VS_1_1};
constexpr HlslShaderFile kNoiseVs = {"data/shaders/post_noise_ps11.vs", "VS", HLSL_VS_1_1};
constexpr HlslShaderFile kNoisePs = {"data/shaders/post_noise_ps11.ps", "PS", HLSL_PS_1_1};
constexpr HlslShaderFile kNoiseVs1 = {"data/shaders/post_noise1_ps11.vs", "VS", HLSL_VS_1_1};
constexpr HlslShaderFile kNoisePs1 = {"data/shaders/post_noise1_ps11.ps", "PS", HLSL_PS_1_1};

}  // namespace posteffectresources

// Runs the size-dependent setup again. The screen size goes into the parameters even without a
// device, since the passes and callers read it from there; the textures need the device.
void PostEffectManager::OnDeviceReset()
{
    namespace res = posteffectresources;
    const float width = float(CVAR(r_width).GetI());
    const float height = float(CVAR(r_height).GetI());
    m_paramRecords[kParamScreenWidth].Set(width);
    m_paramRecords[kParamScreenHeight].Set(height);
    if (!m_device)
        return;
    const int divisor = CVAR(g_postEffectBloom).GetI() == 1 ? 4 : 2;
    // Integer division drops the remainder: 1366 x 768 with a divisor of 4 gives 341 x 192.
    const int targetWidth = int(width) / divisor, targetHeight = int(height) / divisor;
    // Fetched anew on each reset and owned by the device, so the old handle is simply overwritten
    // and not released.
    m_frameTex = m_device->GetFrameBufferTexture();
    if (m_frameTex >= 0) {
        m_device->SetTextureParam(m_frameTex, res::kFilterKind, res::kFilterPoint);
        // Clamping keeps samples just outside the image on its edge; wrapping would bleed the
        // opposite side of the screen in.
        res::SetAddress(*m_device, m_frameTex, res::kClamp);
    }
    for (auto [handle, name] : {std::pair{&m_tex1, "$tex1"}, std::pair{&m_tex2, "$tex2"}}) {
        // On the first call there is nothing to give back. Later the old target goes first,
        // because the new one takes over both its handle and its name.
        if (*handle >= 0)
            m_device->ReleaseTexture(*handle);
        m_device->CreateTexture(handle, name, targetWidth, targetHeight, 0);
        // Creation can leave the handle negative, and then there is no texture to set sampling on.
        if (*handle >= 0)
            res::SetAddress(*m_device, *handle, res::kClamp);
    }
}

void PostEffectManager::LoadTextures()
{
    namespace res = posteffectresources;
    if (!m_device)
        return;
    // The frame and shift images are clamped, while the scratches and both noises wrap so that
    // they can repeat. Only the shift image is point sampled. A file that fails to load leaves -1
    // in its handle and the rest still load.
    m_filmFrameTex = res::LoadTexture(*m_device, "data\\textures\\OldFilm\\Frame.dds", res::kClamp, false);
    m_filmShiftTex = res::LoadTexture(*m_device, "data\\textures\\OldFilm\\Shift.bmp", res::kClamp, true);
    m_filmScratchTex = res::LoadTexture(*m_device, "data\\textures\\OldFilm\\Scrach_dsdt.shader", res::kWrap, false);
    m_noiseTex = res::LoadTexture(*m_device, "data\\textures\\Noise.shader", res::kWrap, false);
    m_noise1Tex = res::LoadTexture(*m_device, "data\\textures\\Noise1.shader", res::kWrap, false);
}

void PostEffectManager::LoadShaders()
{
    namespace res = posteffectresources;
    if (!m_device)
        return;
    IDevice& device = *m_device;
    // Needs both the user's permission and the hardware: with either one absent the 1.1 set is
    // used.
    const bool ps20 = CVAR(r_allowPS20).GetB() && device.GetFeature(FEATURE_PS20);
    // One choice for the whole set, so a vertex shader is not paired with a pixel shader made for
    // the other version.
    const res::VersionedShaders& set = ps20 ? res::kShaders20 : res::kShaders11;
    Shaders& s = m_shaders;
    s.downsampleVs = res::LoadHlsl(device, set.downsampleVs, "g_DownsampleVs");
    s.downsamplePs = res::LoadHlsl(device, set.downsamplePs, "g_DownsamplePs");
    s.blurVs = res::LoadHlsl(device, set.blurVs, "g_BlurVs");
    s.blurPs = res::LoadHlsl(device, set.blurPs, "g_BlurPs");
    s.finalCompVs = res::LoadHlsl(device, set.finalCompVs, "g_FinalCompVs");
    s.finalCompPsAsm = res::LoadAsm(device, set.finalCompPs, "g_FinalCompPsAsm");
    s.filmVs = res::LoadHlsl(device, res::kFilmVs, "g_FilmVs");
    // The film's pixel shader depends on support for textures whose sides are not powers of two,
    // not on the shader version chosen above.
    s.filmPsAsm = res::LoadAsm(device,
                          device.GetFeature(FEATURE_NONPOW2_CONDITIONAL) ? "data/shaders/post_film_ps11.asm"
                                                                         : "data/shaders/post_film_ps11sp.asm",
                          "g_FilmPsAsm");
    s.blackNWhiteVs = res::LoadHlsl(device, res::kBlackNWhiteVs, "g_BlackNWhiteVs");
    s.blackNWhitePs = res::LoadAsm(device, "data/shaders/post_bw_ps11.asm", "g_BlackNWhitePs");
    s.noiseVs = res::LoadHlsl(device, res::kNoiseVs, "g_noiseVs");
    s.noisePs = res::LoadHlsl(device, res::kNoisePs, "g_noisePs");
    s.noiseVs1 = res::LoadHlsl(device, res::kNoiseVs1, "g_noiseVs1");
    s.noisePs1 = res::LoadHlsl(device, res::kNoisePs1, "g_noisePs1");
}

// Gives back what the load methods and OnDeviceReset acquired. The handle test skips textures that
// did not load, and ReleaseShader accepts the null of a shader that failed.
void PostEffectManager::ReleaseResources()
{
    namespace res = posteffectresources;
    if (m_device)
        for (TexHandle* handle : {&m_tex1, &m_tex2, &m_filmFrameTex, &m_filmShiftTex, &m_filmScratchTex, &m_noiseTex,
                                  &m_noise1Tex})
            if (*handle >= 0)
                m_device->ReleaseTexture(*handle);
    // The frame texture is the device's.
    m_frameTex = -1;
    Shaders& s = m_shaders;
    // Two loops, because the HLSL and assembly shaders have different pointer types. Each pointer
    // is null afterwards, so a pass that ran now would draw no quad. A shader added to the struct
    // must be added to one of these lists too.
    for (IHlslShader** shader : {&s.downsampleVs, &s.downsamplePs, &s.blurVs, &s.blurPs, &s.finalCompVs, &s.filmVs,
                                 &s.blackNWhiteVs, &s.noiseVs, &s.noisePs, &s.noiseVs1, &s.noisePs1})
        ReleaseShader(*shader);
    for (IAsmShader** shader : {&s.finalCompPsAsm, &s.filmPsAsm, &s.blackNWhitePs})
        ReleaseShader(*shader);
}

void PostEffectManager::RegisterWithDevice()
{
    // The flag makes repeated calls harmless: the device holds this object once at most, and the
    // matching call below removes it once.
    if (m_device && !m_registered) {
        m_device->RegisterResetCallback(this);
        m_registered = true;
    }
}

void PostEffectManager::UnregisterFromDevice()
{
    // Has to run while m_device is still set, or the device would keep a pointer to this object.
    if (m_device && m_registered) {
        m_device->UnregisterResetCallback(this);
        m_registered = false;
    }
}

}  // namespace tkx

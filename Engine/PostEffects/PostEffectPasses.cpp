// The passes of the post-effect frame, in their fixed order: motion blur (the previous frame
// laid over the new one), bloom (bright pass into a reduced target, four blurs between the two
// targets, composite), the coloured mask, sepia (only while the film is off), the motion-blur
// capture, the old film (bars, flicker, scroll, scratches) and the two noise overlays. A pass
// that needs the frame's image copies the back buffer into the frame texture unless the caller
// filled it already. The mask leaves alpha blending on for the passes after it.
#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Core/timer/Timer.h"
#include "Engine/DeviceValues.h"
#include "Engine/PostEffects/PostEffectManager.h"
#include "Engine/sprite/Sprite.h"
#include "dxrender9/FloatBits.h"
#include "dxrender9/IDevice.h"
#include "dxrender9/shaders/IAsmShader.h"
#include "dxrender9/shaders/IHlslShader.h"

#include <algorithm>
#include <cmath>

namespace tkx {

namespace posteffectpasses {

constexpr int kStages = 8;
// The film bars on the 1024 x 768 virtual screen.
constexpr float kBarHeight = 25.0f, kVirtualWidth = 1024.0f, kVirtualHeight = 768.0f;
constexpr int kNonPowerOfTwoCaps = 12;

// The low 8 bits of value x 255.
uint32_t ColourByte(float value)
{
    // Truncates, then wraps instead of saturating, so callers should stay within 0 to 1: 0.5 gives
    // 127 and 1.0 gives 255, but 2.0 gives 510, whose low byte is 254.
    return uint32_t(TruncateToInt(double(value) * 255.0)) & 0xFF;
}

void SetVertexConstant(IDevice& device, uint32_t index, float x, float y, float z, float w)
{
    const float data[4] = {x, y, z, w};
    device.SetVertexShaderConstantF(index, data, 1);
}

void SetPixelConstant(IDevice& device, uint32_t index, float x, float y, float z, float w)
{
    const float data[4] = {x, y, z, w};
    device.SetPixelShaderConstantF(index, data, 1);
}

// The bound pair draws the quad over the current target; a pair that did not load draws nothing.
template <class PixelShader> void DrawQuad(IDevice& device, IHlslShader* vertex, PixelShader* pixel)
{
    // The pixel shader's type is a template parameter because the passes pair an HLSL vertex
    // shader with either an HLSL or an assembly pixel shader.
    if (!vertex || !pixel)
        return;
    vertex->Apply();
    pixel->Apply();
    device.DrawFullScreenQuad(true);
}

void DisableStage(IDevice& device, int stage)
{
    device.SetTextureOp(stage, kColourChannel, kStageOff);
    device.SetTextureOp(stage, kAlphaChannel, kStageOff);
}

}  // namespace posteffectpasses

namespace postpasses = posteffectpasses;

// Runs the enabled passes over the back buffer. The order carries data: m_tex1 enters holding the
// previous frame for the motion blur, then serves as a bloom target, and is filled again for the
// next frame near the end. With frameCopied set, the passes that sample the frame use the image
// the caller put into m_frameTex.
void PostEffectManager::DrawPasses(bool frameCopied)
{
    IDevice& device = *m_device;
    const float seconds = float(g_Kernel->GetTimer()->GetCurrentTime()) * 0.001f;
    // Decided once, so that the early copy into m_tex2 and the bloom pass that reads it run
    // together or not at all, even if a parameter is written meanwhile.
    const bool bloom = Param(kParamBloom) != 0.0f && CVAR(g_postEffectBloom).GetI() != 0;
    for (int stage = 0; stage < postpasses::kStages; ++stage)
        device.ResetTexCoords(stage);
    // Taken before the motion blur draws, so the bright pass works on the new frame alone, without
    // the old one laid over it.
    if (bloom)
        device.CopyBackBufferToTexture(m_tex2);
    // Must come before the bloom, which renders into m_tex1 and would destroy the previous frame
    // kept there.
    if (Param(kParamMotionBlur) != 0.0f)
        DrawMotionBlur();
    // Undoes the motion blur's alpha blending and pushes a depth mode, which the pop at the end of
    // this method balances.
    SetCommonStates();
    if (bloom)
        DrawBloom(frameCopied);
    if (Param(kParamMask) != 0.0f)
        DrawMask();
    // The film pass sets the sepia intensity and colour for its own shader, so the separate pass
    // gives way to it.
    if (Param(kParamSepia) != 0.0f && Param(kParamFilm) == 0.0f)
        DrawSepia(frameCopied);
    // Captured after the mask and sepia but before the film and noise, so those two do not build
    // up in the trail. The bloom has finished with m_tex1 by now.
    if (Param(kParamMotionBlur) != 0.0f)
        device.CopyBackBufferToTexture(m_tex1);
    if (Param(kParamFilm) != 0.0f)
        DrawFilm(frameCopied, seconds);
    if (Param(kParamNoise) != 0.0f)
        DrawNoise(m_noiseTex, m_shaders.noiseVs, m_shaders.noisePs, seconds);
    if (Param(kParamNoise1) != 0.0f)
        DrawNoise(m_noise1Tex, m_shaders.noiseVs1, m_shaders.noisePs1, seconds);
    device.ResetTexture(0);
    device.ResetTexture(1);
    postpasses::DisableStage(device, 0);
    device.PopDepthMode();
}

// Called by each pass that samples the frame, so when frameCopied is false a later pass gets the
// back buffer with the earlier passes already drawn in.
void PostEffectManager::CopyFrame(bool frameCopied)
{
    if (!frameCopied)
        m_device->CopyBackBufferToTexture(m_frameTex);
}

void PostEffectManager::DrawFullScreenSprite(uint32_t colour)
{
    const float w = Param(kParamScreenWidth), h = Param(kParamScreenHeight);
    // Half a texel of a screen-sized texture, which lines texels up with pixels under Direct3D 9
    // rules; at a width of 1024 it is about 0.00049. The screen size starts at 0 and is set in
    // OnDeviceReset, which has to run before this division.
    const float u = 0.5f / w, v = 0.5f / h;
    // Corners go bottom left, top left, bottom right, top right, the same order in all four
    // arrays.
    const SpriteCorners corners{{0.0f, 0.0f, w, w}, {h, 0.0f, h, 0.0f}, {u, u, u + 1.0f, u + 1.0f},
                                {v + 1.0f, v, v + 1.0f, v}};
    DrawSprite(*m_device, corners, 0.0f, colour);
}

void PostEffectManager::DrawMotionBlur()
{
    IDevice& device = *m_device;
    device.SetBlendMode(kBlendAlpha, false);
    device.SetLighting(false, false);
    device.SetTexture(0, m_tex1, -1.0);
    device.SetTextureOp(0, kColourChannel, kSelectTexture);
    // Opacity comes from the texture factor, not from the alpha stored in the captured frame, so
    // one parameter fades the whole image.
    device.SetTextureOp(0, kAlphaChannel, kSelectFactor);
    postpasses::DisableStage(device, 1);
    // Alpha sits in the top byte over white: MotionBlurAlpha 0.5 gives 0x7FFFFFFF. A higher value
    // keeps more of the previous frame.
    device.SetTextureFactor(int32_t(postpasses::ColourByte(Param(kParamMotionBlurAlpha)) << 24 | 0x00FFFFFFu), false);
    DrawFullScreenSprite(0xFFFFFFFFu);
}

void PostEffectManager::SetCommonStates()
{
    IDevice& device = *m_device;
    device.SetCullMode(kCullNone, false);
    device.PushAndSetDepthMode(0);
    device.SetLighting(false, false);
    device.SetBlendMode(kBlendOff, false);
    device.SetAlphaTest(0, false);
    device.SetTextureOp(0, kColourChannel, kSelectTexture);
    device.SetTextureOp(0, kAlphaChannel, kSelectCurrent);
    postpasses::DisableStage(device, 1);
}

void PostEffectManager::DrawBloom(bool frameCopied)
{
    IDevice& device = *m_device;
    const Shaders& s = m_shaders;
    CopyFrame(frameCopied);
    if (device.RenderToTexStart(&m_tex1, false, nullptr)) {
        // The first three numbers are the usual luma weights for red, green and blue and add up to
        // 1; the threshold travels in the fourth component.
        postpasses::SetPixelConstant(device, 0, 0.3f, 0.59f, 0.11f, Param(kParamBloomThreshold));
        device.SetTexture(0, m_tex2, -1.0);
        postpasses::DrawQuad(device, s.downsampleVs, s.downsamplePs);
        device.RenderToTexEnd();
    }
    // The blurs alternate between the targets: passes 0 and 2 read m_tex1 and write m_tex2, passes
    // 1 and 3 go back. The number of passes must stay even, because the composite reads its result
    // from m_tex1.
    TexHandle* const targets[2] = {&m_tex2, &m_tex1};
    for (int pass = 0; pass < 4; ++pass) {
        TexHandle* target = targets[pass % 2];
        TexHandle source = *targets[(pass + 1) % 2];
        if (!device.RenderToTexStart(target, false, nullptr))
            continue;
        // The width grows by 1 each pass: with the default BloomWidth of 3 it runs 3.25, 4.25,
        // 5.25, 6.25.
        postpasses::SetVertexConstant(device, 0, Param(kParamBloomWidth) + 0.25f + float(pass), 0.0f, 0.0f, 0.0f);
        postpasses::SetVertexConstant(device, 1, Param(kParamScreenWidth), Param(kParamScreenHeight), 0.0f, 0.0f);
        // A 1.1 pixel shader can read each stage just once, so several samples of one image need
        // it bound to several stages.
        for (int stage = 0; stage < 4; ++stage)
            device.SetTexture(stage, source, -1.0);
        postpasses::DrawQuad(device, s.blurVs, s.blurPs);
        device.RenderToTexEnd();
    }
    postpasses::SetVertexConstant(device, 0, 0.05f, 0.0f, 0.0f, 0.0f);
    postpasses::SetVertexConstant(device, 1, Param(kParamScreenWidth), Param(kParamScreenHeight), 0.0f, 0.0f);
    const float orig = Param(kParamBloomOrigTerm), blur = Param(kParamBloomBlurTerm);
    const float intensity = Param(kParamBloomIntensity);
    postpasses::SetPixelConstant(device, 0, orig, orig, orig, orig);
    postpasses::SetPixelConstant(device, 1, blur, blur, blur, blur);
    postpasses::SetPixelConstant(device, 2, intensity, intensity, intensity, intensity);
    // The target is the back buffer again here, so its image is read from the copy made at the top
    // of this method.
    device.SetTexture(0, m_frameTex, -1.0);
    device.SetTexture(1, m_tex1, -1.0);
    postpasses::DrawQuad(device, s.finalCompVs, s.finalCompPsAsm);
}

void PostEffectManager::DrawMask()
{
    IDevice& device = *m_device;
    device.SetBlendMode(kBlendAlpha, false);
    device.SetTextureOp(0, kColourChannel, kSelectVertexColour);
    device.SetTextureOp(0, kAlphaChannel, kSelectVertexColour);
    // Packed as alpha, red, green, blue. With MaskIntensity 0.5 and the default colour 1, 0.5, 0.8
    // the result is 0x7FFF7FCC.
    const uint32_t colour = postpasses::ColourByte(Param(kParamMaskIntensity)) << 24 |
                            postpasses::ColourByte(Param(kParamMaskColorR)) << 16 |
                            postpasses::ColourByte(Param(kParamMaskColorG)) << 8 |
                            postpasses::ColourByte(Param(kParamMaskColorB));
    DrawFullScreenSprite(colour);
}

// Writes the clamped value back into the record, so a caller that set 1.4 later reads 1.0 by name.
// Both the sepia and the film pass get their intensity here.
float PostEffectManager::ClampedSepiaIntensity()
{
    PostEffectParam& intensity = m_paramRecords[kParamSepiaIntensity];
    const float clamped = std::clamp(intensity.Get(), 0.0f, 1.0f);
    intensity.Set(clamped);
    return clamped;
}

void PostEffectManager::DrawSepia(bool frameCopied)
{
    IDevice& device = *m_device;
    CopyFrame(frameCopied);
    device.SetTexture(0, m_frameTex, -1.0);
    device.ResetTexture(1);
    postpasses::DisableStage(device, 1);
    const float i = ClampedSepiaIntensity();
    // The intensity goes into constant 0 here but into constant 3 in the film pass, where constant
    // 0 holds the flicker; the colour is in constant 2 in both.
    postpasses::SetPixelConstant(device, 0, i, i, i, 0.0f);
    postpasses::SetPixelConstant(device, 2, Param(kParamSepiaColorR), Param(kParamSepiaColorG),
                                 Param(kParamSepiaColorB), 1.0f);
    postpasses::DrawQuad(device, m_shaders.blackNWhiteVs, m_shaders.blackNWhitePs);
}

void PostEffectManager::DrawFilm(bool frameCopied, float seconds)
{
    IDevice& device = *m_device;
    postpasses::DisableStage(device, 0);
    // The bars cover 0 to 25 and 743 to 768 of the virtual height. VirtualToScreen changes its
    // arguments in place, hence the fresh variables on each turn.
    for (const float top : {0.0f, postpasses::kVirtualHeight - postpasses::kBarHeight}) {
        float left = 0.0f, upper = top, right = postpasses::kVirtualWidth, lower = top + postpasses::kBarHeight;
        device.VirtualToScreen(left, upper);
        device.VirtualToScreen(right, lower);
        const SpriteCorners bar{
            {left, left, right, right}, {lower, upper, lower, upper}, {0, 0, 1, 1}, {1, 0, 1, 0}};
        DrawSprite(device, bar, 0.0f, 0);
    }
    // Comes after the bars, so that a copy made here contains them and the full-screen film quad
    // does not wipe them out.
    CopyFrame(frameCopied);
    device.SetTexture(0, m_filmShiftTex, -1.0);
    device.SetTexture(1, m_filmFrameTex, -1.0);
    device.SetTexture(2, m_filmScratchTex, -1.0);
    device.SetTexture(3, m_frameTex, -1.0);
    // The matrix takes raw float bits, as Direct3D 9 stage states do. It passes the first offset
    // through and flips the sign of the second.
    device.SetBumpEnvMatrix(3, FloatBits(1.0f), FloatBits(0.0f), FloatBits(0.0f), FloatBits(-1.0f));
    // A triangle wave between 0.875 and 1 for a FilmIntensity of 0 or more: a fraction of 0 gives
    // 0.125 + 0.875 = 1, and 0.5 gives 0 + 0.875. An intensity of 0 holds it at 1.
    const float flicker = std::fabs(std::fmod(seconds * Param(kParamFilmIntensity), 1.0f) * 0.25f - 0.125f) + 0.875f;
    postpasses::SetPixelConstant(device, 0, flicker, flicker, flicker, flicker);
    PostEffectParam& shift = m_paramRecords[kParamFilmShift];
    // Grows by the speed times the total time, not the frame time: the scroll speeds up.
    shift.Set(shift.Get() + Param(kParamFilmSpeed) * seconds);
    // Without this device feature the shader gets no scroll, though the stored shift keeps
    // growing.
    const float scroll = device.GetFeature(postpasses::kNonPowerOfTwoCaps) ? shift.Get() : 0.0f;
    postpasses::SetVertexConstant(device, 0, scroll, scroll, scroll, scroll);
    const float i = ClampedSepiaIntensity();
    postpasses::SetPixelConstant(device, 3, i, i, i, 0.0f);
    postpasses::SetPixelConstant(device, 2, Param(kParamSepiaColorR), Param(kParamSepiaColorG),
                                 Param(kParamSepiaColorB), 1.0f);
    // Maps -1 to 1 onto 0 to 1: the default of 1 stays 1, and 0 becomes 0.5.
    postpasses::SetVertexConstant(device, 1, (Param(kParamFilmFrameVis) + 1.0f) * 0.5f, 0.0f, 0.0f, 0.0f);
    postpasses::DrawQuad(device, m_shaders.filmVs, m_shaders.filmPsAsm);
    for (int stage = 1; stage < 4; ++stage)
        postpasses::DisableStage(device, stage);
}

void PostEffectManager::DrawNoise(TexHandle texture, IHlslShader* vertex, IHlslShader* pixel, float seconds)
{
    IDevice& device = *m_device;
    // Modulate 2x doubles the product of noise and screen, so mid-grey noise leaves the picture
    // unchanged. Push and pop stay balanced even when a shader is null, since DrawQuad just
    // returns.
    device.PushAndSetBlendMode(kBlendModulate2x);
    device.SetTexture(0, texture, -1.0);
    postpasses::DisableStage(device, 1);
    postpasses::SetVertexConstant(device, 0, seconds, 0.0f, 0.0f, 0.0f);
    postpasses::DrawQuad(device, vertex, pixel);
    device.PopBlendMode();
}

}  // namespace tkx

// The landscape's frame, in its fixed order: the shadow maps, the water reflection into its
// target, the sky and the sun's disc, the depth-only z guard, the full-detail and far terrain,
// roads and tracks, the scene's model and decal passes, the projected shadows, the water surface
// with its refraction, shores, grass, the late passes and the debug views of the water targets
// and the shadow maps.
// Every state the frame changes is pushed before and popped after it. The wheel traces join in
// their place as that part exists.
#include "Core/Profiler.h"
#include "Core/cvar/EngineConfig.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/level/Level.h"
#include "Engine/sprite/Sprite.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"
#include "platform/d3d9gl/D3D9Types.h"

namespace landscapeframe {
namespace {

constexpr int kBestWaterShaders = 20;
constexpr float kTargetViewSize = 256.0f;

bool DrawsRefractedTerrain(int waterQuality)
{
    return waterQuality == 3 || waterQuality == 2;
}

}  // namespace
}  // namespace landscapeframe

namespace states = landscapestates;

void Landscape::Render()
{
    tkx::IDevice* device = Device();
    if (!device || !m_world || m_heights.empty())
        return;
    device->PushAndSetFillMode(CVAR(lsWireframe).GetB() ? states::kFillWireframe : states::kFillSolid);
    m_waterPlane[3] = m_world->GetLevel().m_waterLevel;
    const int viewCells = GetViewCellRadius(GetViewDistanceDivider());
    // The probe later in the frame decides for the next frame, not for this one.
    const bool waterWasVisible = m_hasVisibleWater && m_waterVisible;
    SetFrameStates();
    m_world->GetSceneGraph().UpdateShadowMaps();
    UpdateSkyDome();
    if (waterWasVisible) {
        const tkx::ProfilerScope water(m_waterSection);
        FindSampledWaterTexels();
        RenderReflection();
    }
    {
        const tkx::ProfilerScope render(m_renderSection);
        RenderMainPasses(viewCells);
    }
    DrawCollisionDebug(true);
    RenderSceneAndWater(waterWasVisible);
    const tkx::ProfilerScope render(m_renderSection);
    PopFrameStates();
    if (CVAR(g_showReflRefrMaps).GetB())
        DrawWaterTargets();
    m_world->GetSceneGraph().DrawShadowMapDebugInfo();
}

void Landscape::UpdateSkyDome()
{
    if (!CVAR(g_drawSky).GetB())
        return;
    // Rebuilt every second frame, from the first frame of the level on, before the water's
    // mirror draws it.
    if (m_skyFrame % 2 == 0)
        m_world->UpdateSky();
    ++m_skyFrame;
}

void Landscape::SetFrameStates()
{
    tkx::IDevice& device = *Device();
    device.SetLighting(false, true);
    device.PushAndSetDepthFunc(states::kDepthLess);
    device.PushAndSetBlendMode(states::kBlendOff);
    device.PushCullMode();
    device.PushDepthMode();
    device.PushAndSetFogEnable(CVAR(r_enableFog).GetB());
    device.SetFogVertexMode(states::kFogLinear, true);
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device.SetMaterial(material);
}

void Landscape::PopFrameStates()
{
    tkx::IDevice& device = *Device();
    device.PopFogEnable();
    device.PopDepthFunc();
    device.PopBlendMode();
    device.PopCullMode();
    device.PopDepthMode();
}

void Landscape::RenderMainPasses(int viewCells)
{
    tkx::IDevice& device = *Device();
    m_fogMode = 0;
    device.SetFogEnable(false, true);
    device.SetBlendMode(states::kBlendOff, true);
    device.SetDepthMode(states::kDepthOff, true);
    if (CVAR(g_drawSky).GetB())
        m_world->DrawSky(false);
    DrawSunFlare();
    m_visibleCellRadius = viewCells;
    if (CVAR(r_renderZGuard).GetB())
        RenderZGuard();
    device.SetFogEnable(CVAR(r_enableFog).GetB(), true);
    device.PushAndSetDepthMode(states::kDepthReadWrite);
    device.PushAndSetDepthFunc(states::kDepthLess);
    device.PushAndSetBlendMode(states::kBlendOff);
    m_world->GetSceneGraph().SetViewMask(states::kViewBit);
    device.SetCullMode(states::kCullCounterClockwise, true);
    RenderFullDetail();
    RenderFar(states::kFarNormal, 0);
    device.SetDepthMode(states::kDepthReadWrite, true);
    RenderRoadsAndTraces();
    device.PopDepthMode();
    device.PopDepthFunc();
    device.PopBlendMode();
}

void Landscape::RenderSceneAndWater(bool waterWasVisible)
{
    tkx::IDevice& device = *Device();
    SceneGraph& scene = m_world->GetSceneGraph();
    const bool fog = CVAR(r_enableFog).GetB();
    device.SetFogEnable(fog, true);
    device.SetCullMode(states::kCullCounterClockwise, true);
    device.SetDepthMode(states::kDepthReadWrite, true);
    scene.UpdateVisibilityGrid(false, &m_frustum, true);
    scene.RenderCollected(SceneGraph::kMainPass);
    if (!CVAR(r_waterInQuery).GetB())
        m_waterVisible = true;
    else if (m_hasVisibleWater)
        ProbeWaterVisibility();
    device.SetFogEnable(false, true);
    scene.RenderCollected(SceneGraph::kShadowPass);
    scene.RenderProjectedShadows();
    device.SetFogEnable(fog, true);
    if (waterWasVisible) {
        const tkx::ProfilerScope water(m_waterSection);
        RenderWaterSurface();
    }
    if (CVAR(g_drawShores).GetB())
        RenderShores();
    // Under projected shadows the shadow pass has drawn the grass of its cells.
    RenderGrass(scene.GetShadowedGrassCells());
    device.SetDepthMode(states::kDepthReadOnly, true);
    scene.RenderCollected(SceneGraph::kBlendedPass);
    m_world->PlaceWeatherEffects();
    device.PopFillMode();
    device.SetFogEnable(false, true);
    device.SetDepthMode(states::kDepthOff, true);
    scene.RenderHighlighted();
}

void Landscape::RenderWaterSurface()
{
    tkx::IDevice& device = *Device();
    if (m_waterShaderLevel == landscapeframe::kBestWaterShaders && landscapeframe::DrawsRefractedTerrain(CVAR(r_waterQuality).GetI())) {
        device.CopyBackBufferToTexture(device.GetFrameBufferTexture());
        if (device.RenderToTexStart(&m_refractionTarget, true, nullptr)) {
            device.Clear(tkx::kClearTargetAndDepth, m_world->GetFogColor() & 0xFF000000u);
            ClipToSampledWaterTexels(m_refractionTarget);
            device.PushAndSetCullMode(states::kCullCounterClockwise);
            device.PushAndSetDepthMode(states::kDepthReadWrite);
            device.PushAndSetBlendMode(states::kBlendOff);
            RenderFar(states::kFarRefraction, 0);
            device.PopBlendMode();
            device.PopDepthMode();
            device.PopCullMode();
            ClipToSampledWaterTexels(-1);
            device.RenderToTexEnd();
        }
    } else if (m_refractionTarget >= 0) {
        device.CopyBackBufferToTexture(m_refractionTarget);
    }
    RenderWater();
}

void Landscape::DrawSunFlare()
{
    if (CVAR(lgtFlares).GetB())
        RenderLensFlare(m_lensFlare, kFlareSunDisc, m_world->GetSunDirection(), 1.0f, 1.0f);
}

void Landscape::DrawWaterTargets()
{
    tkx::IDevice& device = *Device();
    device.SetBlendMode(states::kBlendOff, true);
    device.SetAlphaTest(0, true);
    device.SetTextureOp(0, tkx::kColourChannel, tkx::kSelectTexture);
    device.SetTextureOp(0, tkx::kAlphaChannel, tkx::kSelectTexture);
    device.DisableTextureStage(1);
    const tkx::TexHandle targets[] = {m_reflectionTarget, m_refractionTarget};
    for (int i = 0; i < 2; ++i) {
        float left = landscapeframe::kTargetViewSize * float(i), top = 0.0f;
        float right = left + landscapeframe::kTargetViewSize, bottom = landscapeframe::kTargetViewSize;
        device.VirtualToScreen(left, top);
        device.VirtualToScreen(right, bottom);
        device.SetTexture(0, targets[i], -1.0);
        tkx::DrawSpriteRectUV(left, top, 0.0f, 0.0f, right, bottom, 1.0f, 1.0f, tkx::kWhite);
    }
}

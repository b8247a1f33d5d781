// The water reflection: the camera mirrored in the water plane draws the sky and, at the better
// water qualities, the terrain above the waves and the reflected models into the reflection
// target, once per visibility update. Its fog and radius follow a view distance shorter by
// g_reflectionDrawDistModifier, handed to the passes as the landscape's own value: the console
// variable is never written, so the user's setting stays exact and no other thread sees a
// temporary one.
#include "Core/cvar/EngineConfig.h"
#include "Core/math/MathUtil.h"
#include "Engine/DeviceValues.h"
#include "Engine/landscape/Landscape.h"
#include "Engine/landscape/LandscapeStates.h"
#include "Engine/level/Level.h"
#include "Engine/world/World.h"
#include "dxrender9/IDevice.h"

#include <algorithm>
#include <cmath>

namespace landscapereflection {
namespace {

constexpr int kCoarseCells = 1;
constexpr int kLowestWaterShaders = 11;
// The ring walk covers at most 101 rings.
constexpr int kMaxReflectionRadius = 100;
constexpr float kWaveMargin = 0.5f;

// The reflection's projection: a vertical angle a = 2 atan(tan(pi/8) x 1.1), a horizontal one of
// a x the configured aspect, near 1 and far 5000 (row-vector convention).
CMatrix ReflectionProjection()
{
    const float angle = 2.0f * std::atan(std::tan(0.3926991f) * 1.1f);
    const float aspect = float(CVAR(r_width).GetI()) / float(std::max(1, CVAR(r_height).GetI()));
    const float nearPlane = 1.0f, farPlane = 5000.0f;
    return CMatrix::Perspective(1.0f / std::tan(angle * aspect * 0.5f), 1.0f / std::tan(angle * 0.5f), nearPlane,
                                farPlane);
}

}  // namespace
}  // namespace landscapereflection

namespace states = landscapestates;

void Landscape::RenderReflection()
{
    if (!m_renderReflection)
        return;
    tkx::IDevice& device = *Device();
    m_renderReflection = false;
    m_fogMode = 1;
    // Without the water's target nothing is drawn: the back buffer must not receive the mirror.
    if (!device.RenderToTexStart(&m_reflectionTarget, true, nullptr))
        return;
    device.Clear(tkx::kClearTargetAndDepth, m_world->GetFogColor());
    ClipToSampledWaterTexels(m_reflectionTarget);
    const CMatrix camera = *device.GetCameraMatrix();
    const CMatrix projection = *device.GetProjectionMatrix();
    const CMatrix mirror = ReflectionMatrix(m_waterPlane);
    device.PushMultiplyViewMatrix(&mirror);
    const CMatrix mirroredCamera = CMatrix::Multiply(mirror, camera);
    device.SetCameraMatrix(&mirroredCamera);
    const CMatrix reflectionProjection = landscapereflection::ReflectionProjection();
    device.SetProjectionMatrix(&reflectionProjection);
    device.SetFogEnable(false, true);
    if (CVAR(g_drawSky).GetB()) {
        device.PushAndSetDepthMode(states::kDepthOff);
        m_world->DrawSky(true);
        device.PopDepthMode();
    }
    DrawSunFlare();
    device.SetFogEnable(CVAR(r_enableFog).GetB(), true);
    device.PushAndSetDepthMode(states::kDepthReadWrite);
    const int quality = CVAR(r_waterQuality).GetI();
    const bool terrain = CVAR(g_drawReflectedTerrain).GetB(), models = CVAR(g_drawReflectedModels).GetB();
    if (m_waterShaderLevel != landscapereflection::kLowestWaterShaders && (terrain || models) && (quality == 3 || quality == 2))
        RenderReflectedScene(quality);
    ClipToSampledWaterTexels(-1);
    device.RenderToTexEnd();
    device.PopDepthMode();
    device.PopViewMatrix();
    device.SetCameraMatrix(&camera);
    device.SetProjectionMatrix(&projection);
    m_world->GetSceneGraph().SetViewMask(states::kViewBit);
}

void Landscape::RenderReflectedScene(int waterQuality)
{
    tkx::IDevice& device = *Device();
    SceneGraph& scene = m_world->GetSceneGraph();
    const int savedRadius = m_visibleCellRadius;
    const float divider = CVAR(lsViewDistanceDivider).GetF() / CVAR(g_reflectionDrawDistModifier).GetF();
    m_visibleCellRadius = std::min(tkx::TruncateToInt(double(divider) * 8.0 + 4.0), landscapereflection::kMaxReflectionRadius);
    m_passDivider = divider;
    const bool clipping = device.GetMaxUserClipPlanes() > 0;
    const float waterLevel = m_world->GetLevel().m_waterLevel;
    if (clipping) {
        float big = 0.0f, small = 0.0f;
        m_world->GetWaterWaveHeights(big, small);
        device.SetClipPlane(0, 0.0f, 1.0f, 0.0f, waterLevel - 2.0f * (big + small) - landscapereflection::kWaveMargin);
        device.EnableClipPlane(0, true);
    }
    scene.SetViewMask(states::kReflectionBit);
    device.SetCullMode(states::kCullClockwise, true);
    if (CVAR(g_drawReflectedTerrain).GetB())
        RenderFar(states::kFarReflection, landscapereflection::kCoarseCells);
    if (clipping)
        device.SetClipPlane(0, 0.0f, 1.0f, 0.0f, waterLevel);
    device.SetCullMode(states::kCullClockwise, true);
    if (CVAR(g_drawReflectedModels).GetB() && waterQuality != 2) {
        scene.UpdateVisibilityGrid(false, &m_reflectionFrustum, false);
        scene.RenderCollected(SceneGraph::kReflectedPass);
    }
    if (clipping)
        device.EnableClipPlane(0, false);
    m_passDivider.reset();
    m_visibleCellRadius = savedRadius;
}

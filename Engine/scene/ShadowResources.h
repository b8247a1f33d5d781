// The shared resources of the passes that project light, shadows and sprites onto the world,
// held by each scene graph: the projector, light and sprite effects of the landscape, roads,
// objects and trees, the contour effect of the highlight, and the textures and effects of the
// shadow technique in use (shadow maps seen from the sun, or shadow textures projected onto the
// receivers). SceneGraph creates them with the world, re-creates the shadow textures when the
// quality settings change and releases them with the world; renderers read them here. An
// effect or shader that did not load is null, a texture that could not be made is -1.
#pragma once
#include "Core/math/CMatrix.h"
#include "dxrender9/DeviceTypes.h"

namespace tkx {
class IEffect;
class IHlslShader;
class ProfilerSection;
}  // namespace tkx

struct ShadowResources {
    tkx::IEffect* lsProjectorShader = nullptr;
    tkx::IEffect* roadProjectorShader = nullptr;
    tkx::IEffect* objProjectorShader = nullptr;
    tkx::IEffect* treeProjectorShader = nullptr;
    tkx::IEffect* roadLightShader = nullptr;
    tkx::IEffect* lsLightShader = nullptr;
    tkx::IEffect* objectLightShader = nullptr;
    tkx::IEffect* treeLightShader = nullptr;
    tkx::IEffect* roadSpriteShader = nullptr;
    tkx::IEffect* landscapeSpriteShader = nullptr;
    tkx::TexHandle texShadow = -1;
    tkx::TexHandle detTexShadow = -1;
    tkx::TexHandle texBlurShadow = -1;
    tkx::IEffect* shadowShader = nullptr;
    tkx::IEffect* blurShadowShader = nullptr;
    tkx::IEffect* lsShadowShader = nullptr;
    tkx::IEffect* roadShadowShader = nullptr;
    tkx::IEffect* lsDetailShadowShader = nullptr;
    tkx::IEffect* roadDetailShadowShader = nullptr;
    tkx::IHlslShader* grassShadowVs = nullptr;
    tkx::IHlslShader* grassShadowPs = nullptr;
    tkx::IEffect* shadowmapShader = nullptr;
    tkx::TexHandle shadowMapDepth0 = -1;
    tkx::TexHandle shadowMapDepth1 = -1;
    tkx::TexHandle shadowMapColor0 = -1;
    tkx::TexHandle shadowMapColor1 = -1;
    // Written by the shadow pass, read by the landscape, road and model drawing.
    CMatrix shadowMatrices[3] = {CMatrix::Identity(), CMatrix::Identity(), CMatrix::Identity()};
    // The application's "shadowmap" profiler section, or null.
    tkx::ProfilerSection* shadowMapProfiler = nullptr;
    tkx::IEffect* contourShader = nullptr;
};

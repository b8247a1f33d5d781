// The frame-wide values every model effect may declare: the lighting colours of the current
// weather, fog, the trees' wind bend, the terrain's global light map, the shadow-map set-up and
// the view plane. The animated models server refreshes them at the start of a lit pass
// (UpdateRenderParams) and uploads each one lazily: the first effect that declares a value after
// a refresh receives it and clears its flag. All model effects live in the device's shared
// parameter pool, so a value set on one is seen by all of them; an effect that lacks the
// parameter leaves the flag set for the next one.
#pragma once
#include "Core/math/CVector.h"
#include "dxrender9/DeviceTypes.h"

#include <array>
#include <cstdint>

// The upload groups, one dirty flag each.
enum ModelLightingFlag : int {
    kAmbientFlag,
    kDiffuseFlag,
    kSpecularFlag,
    kPlantFlag,
    kPlantDiffuseFlag,
    kFogTermFlag,
    kTimeFlag,
    kTreeBendFlag,
    kLightmapParamsFlag,
    kLightmapFlag,
    kShadowMapFlag,
    kFogPlaneResetFlag,
    kLightingFlagCount,
};

struct ModelLightingCache {
    // The fog factors that stand for no fog.
    static constexpr float kNeutralFog[3] = {1.2173914f, 0.00084918481f, 0.0083333338f};

    CVector ambient{1.0f, 1.0f, 1.0f};
    CVector diffuse{0.0f, 0.0f, 0.0f};
    CVector plant{1.0f, 1.0f, 1.0f};
    CVector plantDiffuse{0.0f, 0.0f, 0.0f};
    CVector specular{0.0f, 0.0f, 0.0f};
    CVector fogTerm{kNeutralFog[0], kNeutralFog[1], kNeutralFog[2]};
    CVector treeBend{0.0f, 0.0f, 0.0f};
    std::array<float, 4> lightmapParams{};
    tkx::TexHandle lightmap = -1;
    CVector shadowMapParams{0.0f, 0.0f, 0.0f};
    CVector shadowMapParams2{0.0f, 0.0f, 0.0f};
    CVector shadowMapViewPosition{0.0f, 0.0f, 0.0f};
    std::array<float, 4> viewPlane{};
    std::array<bool, kLightingFlagCount> dirty{};
};

// A packed 0xAARRGGBB colour as (r, g, b) in 0..1; alpha is ignored.
CVector ColorToVector(uint32_t color);

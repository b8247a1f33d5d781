// The layout of the sun's shadow-map cascade: three orthographic splits over the view depth,
// drawn into two colour targets (splits 2 and 3 share the second in its blue and alpha
// channels), and the matrices that carry a split's light projection to the shadow-map effect
// and to the receivers' texture lookups.
#pragma once
#include "Core/math/CMatrix.h"

#include <array>
#include <cstdint>

namespace shadowcascade {

// Colour-write bits of the device.
constexpr int32_t kWriteRed = 1, kWriteGreen = 2, kWriteBlue = 4, kWriteAlpha = 8;
// The clear colour of a split's target: red and green 1, blue and alpha 0.
constexpr uint32_t kClearColour = 0xFFFF00u;
constexpr int kSplits = 3;

struct SplitLayout {
    float nearDepth;
    float farDepth;
    int colourTarget;  // 0 or 1
    bool hasDepthTarget;  // the split's own depth texture, when the scene has depth textures
    int paramsRecord;  // the ShadowSplitParams record the fitting fills
    bool blur;
    bool last;  // writes alpha and clears depth only
};

// The splits for the distances D0 < D1 < D2 (g_shadowMapDist0..2); neighbours overlap by 0.2.
std::array<SplitLayout, kSplits> SplitLayouts(float dist0, float dist1, float dist2);

// The shadow-map effect's first technique ("Tech1", which also writes red and green) serves a
// split drawn with models fitted, without a depth texture, that is not the last; "Tech2" the rest.
bool UsesFirstTechnique(bool modelsFitted, bool hasDepthTexture, bool last);
// The channels open while the casters are drawn: alpha for the last split, else blue, and red
// and green under the first technique.
int32_t CasterWriteMask(bool last, bool firstTechnique);

// Whether a caster at squared distance distanceSq from the eye (its world box's minimum corner)
// with bounding radius radius is drawn into the split between nearDepth and farDepth.
bool CasterInSplit(float distanceSq, float radius, float nearDepth, float farDepth);

// I - M x T(s) x M^-1 with T(s) the translation by (s, s, 0) and s = 20 / mapSize: the view-space
// offset that moves a point by ten texels of the light's map, handed to the shadow-map effect.
CMatrix ShadowOffsetMatrix(const CMatrix& lightMatrix, int mapSize);
// Light clip space to texture space for a map of mapSize texels: u = x/2 + o, v = -y/2 + o,
// o = 0.5 + 0.5/mapSize (texel centres), depth unchanged.
CMatrix ShadowTextureBias(int mapSize);

}  // namespace shadowcascade

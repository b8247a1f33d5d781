#include "Engine/scene/ShadowCascade.h"

#include <algorithm>

namespace shadowcascade {

namespace {

constexpr float kSplitOverlap = 0.1f;
constexpr float kFirstSplitNear = 1.0f;
constexpr float kCasterReach = 3.2f;
constexpr float kOffsetTexels = 20.0f;

}  // namespace

std::array<SplitLayout, kSplits> SplitLayouts(float dist0, float dist1, float dist2)
{
    return {{
        {kFirstSplitNear, dist0 + kSplitOverlap, 0, true, 0, true, false},
        {dist0 - kSplitOverlap, dist1 + kSplitOverlap, 1, true, 1, false, false},
        {dist1 - kSplitOverlap, dist2, 1, false, 1, false, true},
    }};
}

bool UsesFirstTechnique(bool modelsFitted, bool hasDepthTexture, bool last)
{
    return modelsFitted && !hasDepthTexture && !last;
}

int32_t CasterWriteMask(bool last, bool firstTechnique)
{
    return (last ? kWriteAlpha : kWriteBlue) | (firstTechnique ? kWriteRed | kWriteGreen : 0);
}

bool CasterInSplit(float distanceSq, float radius, float nearDepth, float farDepth)
{
    const float reach = kCasterReach * radius;
    const float farLimit = farDepth + reach;
    const float nearLimit = std::max(nearDepth - reach, 0.0f);
    return distanceSq < farLimit * farLimit && distanceSq > nearLimit * nearLimit;
}

CMatrix ShadowOffsetMatrix(const CMatrix& lightMatrix, int mapSize)
{
    const float step = kOffsetTexels / float(std::max(mapSize, 1));
    CMatrix shift = CMatrix::Identity();
    shift.m41 = step;
    shift.m42 = step;
    const CMatrix moved = CMatrix::Multiply(CMatrix::Multiply(lightMatrix, shift), lightMatrix.Inverse());
    return CMatrix::Subtract(CMatrix::Identity(), moved);
}

CMatrix ShadowTextureBias(int mapSize)
{
    const float offset = 0.5f + 0.5f / float(std::max(mapSize, 1));
    CMatrix bias = CMatrix::Identity();
    bias.m11 = 0.5f;
    bias.m22 = -0.5f;
    bias.m41 = offset;
    bias.m42 = offset;
    return bias;
}

}  // namespace shadowcascade

/*
 * Computes the matrices, fade band and cell groups for shadow textures that hold up to three
 * cells, one per colour channel. The matrices are for row vectors, with the translation in the
 * fourth row. A caster is flattened by FlatteningMatrix, then seen through CasterView and
 * CasterProjection, and receivers look the result up through ShadowTextureTransform.
 */
#include "Engine/scene/ProjectedShadows.h"

#include <algorithm>
#include <cmath>

namespace projectedshadows {

namespace {

constexpr float kEyeHeight = 5000.0f;
constexpr float kDepthScale = 0.0001f;
constexpr float kFadeStartLimit = 128.0f;
constexpr float kFogShare = 0.75f;
constexpr float kMarginTexels = 4.0f;

float HorizontalDistanceSq(const Cell& cell, const CVector& eye)
{
    const float dx = (float(cell.x) + 0.5f) * kCellSize - eye.x;
    const float dz = (float(cell.z) + 0.5f) * kCellSize - eye.z;
    return dx * dx + dz * dz;
}

}  // namespace

CMatrix ShadowTextureTransform(float scale, float cx, float cz)
{
    CMatrix m{};
    m.m11 = scale;
    m.m33 = scale;
    m.m41 = 0.5f - scale * cx;
    m.m43 = 0.5f - scale * cz;
    m.m44 = 1.0f;
    return m;
}

// w comes out as sun.y, so the sun must not lie on the horizon. With sun (0.6, 0.8, 0) and height
// 0, the point (0, 8, 0) becomes (-4.8, 0, 0, 0.8), which is x = -6 after the divide.
CMatrix FlatteningMatrix(const CVector& sun, float height)
{
    CMatrix m{};
    m.m11 = sun.y;
    m.m21 = -sun.x;
    m.m23 = -sun.z;
    m.m33 = sun.y;
    m.m41 = height * sun.x;
    m.m42 = height * sun.y;
    m.m43 = height * sun.z;
    m.m44 = sun.y;
    return m;
}

CMatrix CasterProjection(float width)
{
    CMatrix m{};
    m.m11 = 2.0f / width;
    m.m22 = -2.0f / width;
    m.m33 = kDepthScale;
    // Depth is 0 at view z 1 and 1 at view z 10001, so height 0 seen from 5000 falls near the
    // middle.
    m.m43 = -kDepthScale;
    m.m44 = 1.0f;
    return m;
}

CMatrix CasterView(float cx, float cz)
{
    // Looking along y rules out y as the up vector, hence z.
    return CMatrix::LookAt(CVector(cx, kEyeHeight, cz), CVector(cx, 0.0f, cz), CVector(0.0f, 0.0f, 1.0f));
}

std::array<float, 4> ChannelFactor(int index, float strength)
{
    return {index == 2 ? strength : 0.0f, index == 1 ? strength : 0.0f, index == 0 ? strength : 0.0f, 0.0f};
}

void FadeRange(float fogStart, float fogEnd, int rings, float& fadeStart, float& fadeEnd)
{
    fadeStart = std::min(kFadeStartLimit, kFogShare * fogStart);
    fadeEnd = std::min((float(rings) - 0.5f) * kCellSize, kFogShare * fogEnd);
}

float GroupTextureScale(int textureSide, int blockSize)
{
    // 256 texels and a block of one cell give (1 - 4/256) / 128, about 0.00769.
    return (1.0f - kMarginTexels / float(std::max(textureSide, 1))) / (float(blockSize) * kCellSize);
}

CVector DetailCentre(const CVector& eye, const CVector& forward, float radius)
{
    return eye + forward * ((radius + 1.0f) / std::sqrt(forward.LengthSq() + CVector::kNormalizeEpsilon));
}

tkx::Vector<CellGroup> GroupCells(tkx::Vector<Cell> cells, const CVector& eye)
{
    // Reversing first makes the stable sort leave cells at equal distance in the reverse of their
    // given order.
    std::reverse(cells.begin(), cells.end());
    std::stable_sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
        return HorizontalDistanceSq(a, eye) > HorizontalDistanceSq(b, eye);
    });
    tkx::Vector<CellGroup> groups;
    for (size_t first = 0; first < cells.size(); first += kCellsPerGroup) {
        CellGroup group;
        group.count = int(std::min(cells.size() - first, size_t(kCellsPerGroup)));
        for (int i = 0; i < group.count; ++i)
            group.cells[i] = cells[first + size_t(i)];
        groups.push_back(group);
    }
    return groups;
}

}  // namespace projectedshadows

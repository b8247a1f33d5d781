// The fitting of one shadow-map split: the sun's shadows are drawn from a cascade of
// orthographic maps, each covering a range of view depth [near, far]. The scene graph gathers
// the boxes that can receive or cast shadow in the split (visible terrain cells and, with
// g_shadowMapModels, visible models), keeps the part of each box inside the view-frustum slice
// between near and far, and fits an orthographic light projection around those points
// (SceneGraph::FitShadowSplit). The helpers here are the geometric steps of that fitting.
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"

#include <cstdint>

// A box in its own space with the matrix that takes it to world space.
struct ShadowFitBox {
    CVector min{0.0f, 0.0f, 0.0f};
    CVector max{0.0f, 0.0f, 0.0f};
    CMatrix world = CMatrix::Identity();
};

// What the last successful fitting of a split found, in the light's space; kept for the debug
// overlay and unchanged by a fitting that finds no point.
struct ShadowSplitParams {
    float minY = 0.0f;
    float minX = 0.0f;
    float zNear = 0.0f;
    float zFar = 0.0f;
    float radius = 0.0f;  // of the bounding sphere of the fitted points
    int32_t projType = 0;  // 0: orthographic
    float maxY = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;  // less g_shadowMapSafeZOffset
    float maxZ = 0.0f;
};

// min x, y, z then max x, y, z of the eight corners of the box through the matrix (affine);
// the running minimum starts at 10000 and the maximum at -10000 on each axis.
void TransformedBoxBounds(float bounds[6], const ShadowFitBox& box, const CMatrix& matrix);

// Appends the points of the intersection of every box with the slice of the view frustum
// between near and far (halfWidth and halfHeight are its half extents at far), each mapped as
// (p, 1) x pointMatrix and divided by its w. view takes world space to view space.
void ClipBoxesToViewSlice(const tkx::Vector<ShadowFitBox>& boxes, const CMatrix& view, float nearDepth,
                          float farDepth, float halfWidth, float halfHeight, const CMatrix& pointMatrix,
                          tkx::Vector<CVector>& points);

// The orthographic light matrix of the points (view space) for light direction lightView (view
// space, unit): a look-at from beyond the points' bounding sphere times an off-centre projection
// onto x, y in [-1, 1] and z in [0, 1], its near plane pulled back by safeZOffset. Writes every
// field of params except projType. up is the view-space vector that becomes the light's up unless
// it lies within the |cos| > 0.9 cone of the light, where alternativeUp is taken.
CMatrix FitLightMatrix(const tkx::Vector<CVector>& points, const CVector& lightView, const CVector& up,
                       const CVector& alternativeUp, float safeZOffset, ShadowSplitParams& params);

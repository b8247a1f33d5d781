#include "Engine/scene/ShadowSplitFit.h"

#include "Core/math/PointSetFit.h"

#include <algorithm>
#include <cmath>

namespace {

struct SlicePlane {
    CVector normal;  // points into the slice; the planes pass through the origin
    bool Inside(const CVector& p) const { return normal.Dot(p) >= 0.0f; }
};

// Left, right, bottom, top: two opposite pairs.
struct SlicePlanes {
    SlicePlane planes[4];
};

constexpr float kBoxTolerance = 0.001f;
constexpr float kParallel = 0.00001f;

SlicePlanes MakeSlicePlanes(float farDepth, float halfWidth, float halfHeight)
{
    return {{{CVector(farDepth, 0.0f, halfWidth).Normalized()},
             {CVector(-farDepth, 0.0f, halfWidth).Normalized()},
             {CVector(0.0f, farDepth, halfHeight).Normalized()},
             {CVector(0.0f, -farDepth, halfHeight).Normalized()}}};
}

float BoxAxisValue(const CVector& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

bool WithinBox(const CVector& p, const float bounds[6])
{
    for (int axis = 0; axis < 3; ++axis)
        if (BoxAxisValue(p, axis) < bounds[axis] - kBoxTolerance ||
            BoxAxisValue(p, axis) > bounds[3 + axis] + kBoxTolerance)
            return false;
    return true;
}

CVector MapPoint(const CVector& p, const CMatrix& matrix)
{
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    float out[4];
    matrix.TransformVec4(out, in);
    const float w = out[3] != 0.0f ? out[3] : 1.0f;
    return CVector(out[0] / w, out[1] / w, out[2] / w);
}

// The distance along the unit direction from origin to the plane through the view origin;
// -1 when the ray runs parallel to the plane or away from it.
float RayDistance(const SlicePlane& plane, const CVector& origin, const CVector& direction)
{
    const float towards = -plane.normal.Dot(origin);
    if (std::fabs(towards) < kParallel)
        return 0.0f;
    const float along = plane.normal.Dot(direction);
    if (std::fabs(along) < kParallel)
        return -1.0f;
    const float t = towards / along;
    return t < 0.0f ? -1.0f : t;
}

CVector BoxCorner(const float bounds[6], int i)
{
    return CVector(bounds[(i & 1) ? 3 : 0], bounds[(i & 2) ? 4 : 1], bounds[(i & 4) ? 5 : 2]);
}

// Cuts the edge from the corner (outside a plane of one pair) toward its neighbour by that
// plane; the cut counts when it lies inside the other pair.
void ClipBoxEdgeBySlicePlane(const CVector& corner, const CVector& neighbour, const SlicePlanes& slice, int pair,
                             tkx::Vector<CVector>& found)
{
    const SlicePlane* planes = slice.planes + 2 * pair;
    const SlicePlane* other = slice.planes + 2 * (1 - pair);
    for (int side = 0; side < 2; ++side) {
        if (planes[side].Inside(corner) || !planes[side].Inside(neighbour))
            continue;
        const CVector direction = (neighbour - corner).Normalized();
        const float t = RayDistance(planes[side], corner, direction);
        if (t < 0.0f)
            continue;
        const CVector cut = corner + direction * t;
        if (other[0].Inside(cut) && other[1].Inside(cut))
            found.push_back(cut);
    }
}

// Cuts one lateral edge of the slice by one face plane of the box (axis, value).
void ClipSliceEdgeByBoxFace(const CVector& from, const CVector& to, int axis, float value, const float bounds[6],
                            tkx::Vector<CVector>& found)
{
    const float a = BoxAxisValue(from, axis), b = BoxAxisValue(to, axis);
    if (!((a < value && value < b) || (b < value && value < a)))
        return;
    const CVector cut = from + (to - from) * ((value - a) / (b - a));
    if (WithinBox(cut, bounds))
        found.push_back(cut);
}

void ClipBoxToSlice(const float bounds[6], const SlicePlanes& slice, const CVector nearCorners[4],
                    const CVector farCorners[4], tkx::Vector<CVector>& found)
{
    for (int i = 0; i < 8; ++i) {
        const CVector corner = BoxCorner(bounds, i);
        bool inside = true;
        for (const SlicePlane& plane : slice.planes)
            inside = inside && plane.Inside(corner);
        if (inside) {
            found.push_back(corner);
            continue;
        }
        for (const int bit : {1, 2, 4})
            for (int pair = 0; pair < 2; ++pair)
                ClipBoxEdgeBySlicePlane(corner, BoxCorner(bounds, i ^ bit), slice, pair, found);
    }
    for (int edge = 0; edge < 4; ++edge)
        for (int face = 0; face < 6; ++face)
            ClipSliceEdgeByBoxFace(nearCorners[edge], farCorners[edge], face % 3, bounds[face], bounds, found);
    for (int edge = 0; edge < 4; ++edge)
        for (const CVector& corner : {nearCorners[edge], farCorners[edge]})
            if (WithinBox(corner, bounds))
                found.push_back(corner);
}

}  // namespace

void TransformedBoxBounds(float bounds[6], const ShadowFitBox& box, const CMatrix& matrix)
{
    for (int axis = 0; axis < 3; ++axis) {
        bounds[axis] = 10000.0f;
        bounds[3 + axis] = -10000.0f;
    }
    for (int i = 0; i < 8; ++i) {
        const CVector corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                             (i & 4) ? box.max.z : box.min.z);
        const CVector p(corner.x * matrix.m11 + corner.y * matrix.m21 + corner.z * matrix.m31 + matrix.m41,
                        corner.x * matrix.m12 + corner.y * matrix.m22 + corner.z * matrix.m32 + matrix.m42,
                        corner.x * matrix.m13 + corner.y * matrix.m23 + corner.z * matrix.m33 + matrix.m43);
        for (int axis = 0; axis < 3; ++axis) {
            bounds[axis] = std::min(bounds[axis], BoxAxisValue(p, axis));
            bounds[3 + axis] = std::max(bounds[3 + axis], BoxAxisValue(p, axis));
        }
    }
}

void ClipBoxesToViewSlice(const tkx::Vector<ShadowFitBox>& boxes, const CMatrix& view, float nearDepth,
                          float farDepth, float halfWidth, float halfHeight, const CMatrix& pointMatrix,
                          tkx::Vector<CVector>& points)
{
    const SlicePlanes slice = MakeSlicePlanes(farDepth, halfWidth, halfHeight);
    const float nearScale = nearDepth / farDepth;
    CVector nearCorners[4], farCorners[4];
    for (int edge = 0; edge < 4; ++edge) {
        const float sx = (edge & 1) ? 1.0f : -1.0f, sy = (edge & 2) ? 1.0f : -1.0f;
        farCorners[edge] = CVector(sx * halfWidth, sy * halfHeight, farDepth);
        nearCorners[edge] = CVector(sx * halfWidth * nearScale, sy * halfHeight * nearScale, nearDepth);
    }
    tkx::Vector<CVector> found;
    for (const ShadowFitBox& box : boxes) {
        float bounds[6];
        TransformedBoxBounds(bounds, box, CMatrix::Multiply(box.world, view));
        if (!(bounds[5] > nearDepth && bounds[2] < farDepth))
            continue;
        bounds[2] = std::max(bounds[2], nearDepth);
        bounds[5] = std::min(bounds[5], farDepth);
        found.clear();
        ClipBoxToSlice(bounds, slice, nearCorners, farCorners, found);
        for (const CVector& p : found)
            points.push_back(MapPoint(p, pointMatrix));
    }
}

CMatrix FitLightMatrix(const tkx::Vector<CVector>& points, const CVector& lightView, const CVector& up,
                       const CVector& alternativeUp, float safeZOffset, ShadowSplitParams& params)
{
    const BoundingSphere sphere = ComputeBoundingSphere(points);
    const CVector& lightUp = std::fabs(up.Dot(lightView)) > 0.9f ? alternativeUp : up;
    const CVector eye = sphere.centre - lightView * (sphere.radius + 10.0f);
    const CMatrix lightViewMatrix = CMatrix::LookAt(eye, sphere.centre, lightUp);
    CVector low(1e32f, 1e32f, 1e32f), high(-1e32f, -1e32f, -1e32f);
    for (const CVector& point : points) {
        const CVector p = MapPoint(point, lightViewMatrix);
        low = CVector(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = CVector(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    const float zMin = low.z - safeZOffset;
    params.minY = low.y;
    params.minX = low.x;
    params.radius = sphere.radius;
    params.maxY = high.y;
    params.maxX = high.x;
    params.minZ = zMin;
    params.maxZ = high.z;
    CMatrix projection;
    projection.Zero();
    projection.m11 = 2.0f / (high.x - low.x);
    projection.m22 = 2.0f / (high.y - low.y);
    projection.m33 = 1.0f / (high.z - zMin);
    projection.m41 = (low.x + high.x) / (low.x - high.x);
    projection.m42 = (low.y + high.y) / (low.y - high.y);
    projection.m43 = zMin / (zMin - high.z);
    projection.m44 = 1.0f;
    return CMatrix::Multiply(lightViewMatrix, projection);
}

/*
 * Builds the six planes of a view and tests spheres and boxes against them. The matrix and device
 * builders end in the Build that takes axes, which replaces the planes and enables them all. The
 * tests compare signed distances, positive on the outer side, and skip planes whose mask bit is
 * clear. Pruning clears bits and they stay cleared for later tests, so a narrowed mask suits only
 * what lies within the pruned box until it is restored or reset.
 */
#include "Engine/scene/Frustum.h"

#include "Core/math/AABB.h"
#include "Core/math/CMatrix.h"
#include "dxrender9/IDevice.h"

#include <cmath>

namespace {

constexpr float kOutsideMargin = 50.0f;

Frustum::Plane PlaneThrough(const CVector& point, const CVector& normal)
{
    // Unit length makes Distance come out in world units, which the sphere radius and the 50 unit
    // margin rely on.
    const CVector n = normal.Normalized();
    return {n, n.Dot(point)};
}

float Distance(const Frustum::Plane& plane, const CVector& point)
{
    return plane.normal.Dot(point) - plane.d;
}

// The corner of the box farthest along the plane's normal, or the nearest.
CVector BoxCorner(const Frustum::Plane& plane, const AABB& box, bool farthest)
{
    // A positive component grows towards high, a negative one towards low: for n.x = -0.6 the
    // farthest corner takes box.min.x, the nearest box.max.x.
    const auto pick = [farthest](float component, float low, float high) {
        return (component >= 0.0f) == farthest ? high : low;
    };
    const CVector& n = plane.normal;
    return {pick(n.x, box.min.x, box.max.x), pick(n.y, box.min.y, box.max.y), pick(n.z, box.min.z, box.max.z)};
}

}  // namespace

void Frustum::Build(const CVector& eye, const CVector& right, const CVector& up, const CVector& forward,
                    float horizontalAngle, float verticalAngle, float cornerDepth, float farDistance)
{
    const float halfWidth = cornerDepth * std::tan(horizontalAngle * 0.5f);
    const float halfHeight = cornerDepth * std::tan(verticalAngle * 0.5f);
    // Each side plane holds the eye and one edge of the rectangle at the corner depth; its
    // normal points away from the view.
    m_planes[0] = PlaneThrough(eye, right * -cornerDepth - forward * halfWidth);
    // Perpendicular to the edge direction forward * cornerDepth + right * halfWidth, as the two
    // products cancel.
    m_planes[1] = PlaneThrough(eye, right * cornerDepth - forward * halfWidth);
    m_planes[2] = PlaneThrough(eye, up * cornerDepth - forward * halfHeight);
    m_planes[3] = PlaneThrough(eye, up * -cornerDepth - forward * halfHeight);
    m_planes[4] = PlaneThrough(eye + forward * farDistance, forward);
    m_planes[5] = PlaneThrough(eye + forward * cornerDepth, forward * -1.0f);
    m_count = kViewPlanes;
    ResetPlaneMask();
}

void Frustum::Build(const CVector& eye, const CMatrix& view, float horizontalAngle, float verticalAngle,
                    float cornerDepth, float farDistance)
{
    const CVector right(view.m11, view.m21, view.m31), up(view.m12, view.m22, view.m32);
    const CVector forward(view.m13, view.m23, view.m33);
    Build(eye, right, up, forward, horizontalAngle, verticalAngle, cornerDepth, farDistance);
}

void Frustum::BuildFromView(tkx::IDevice& device, float farDistance, float angleScale, float cornerDepth, float fov)
{
    CVector right, up, forward;
    device.GetViewAxes(&right, &up, &forward);
    D3DVIEWPORT9 viewport{};
    device.GetViewport(&viewport);
    const float w = float(viewport.Width), h = float(viewport.Height);
    const bool wide = w > h;
    // The aspect scales the angle itself, not its tangent: 1600 x 800 with fov 0.8 gives 1.6
    // across and 0.8 down. A zero height falls back to 1 instead of dividing.
    const float aspect = h > 0.0f ? w / h : 1.0f;
    const float horizontal = (wide ? aspect * fov : fov) * angleScale;
    const float vertical = (wide ? fov : aspect * fov) * angleScale;
    Build(*device.GetEyePosition(), right, up, forward, horizontal, vertical, cornerDepth, farDistance);
}

bool Frustum::IsSphereVisible(const CVector& centre, float radius)
{
    // True means only that no single plane excludes the sphere; one near a corner of the volume
    // can pass while wholly outside.
    for (int i = 0; i < m_count; ++i)
        if (Enabled(i) && Distance(m_planes[i], centre) > radius)
            return false;
    return true;
}

int Frustum::ClassifyBox(const AABB& box)
{
    return ClassifyBox(false, box, CVector(0.0f, 0.0f, 0.0f));
}

int Frustum::ClassifyBox(bool visibilityOnly, const AABB& box, const CVector& offset) const
{
    // Every plane gets its chance to reject before the second loop runs, since a box crossing one
    // plane may still be outside a later one.
    for (int i = 0; i < m_count; ++i)
        if (Enabled(i) && Distance(m_planes[i], BoxCorner(m_planes[i], box, false) + offset) > kOutsideMargin)
            return kOutside;
    if (visibilityOnly)
        return kIntersecting;
    for (int i = 0; i < m_count; ++i)
        if (Enabled(i) && Distance(m_planes[i], BoxCorner(m_planes[i], box, true) + offset) > 0.0f)
            return kIntersecting;
    return kInside;
}

bool Frustum::IsBoxVisibleAndPrune(const AABB& box, const CVector& offset)
{
    for (int i = 0; i < m_count; ++i) {
        if (!Enabled(i))
            continue;
        if (Distance(m_planes[i], BoxCorner(m_planes[i], box, false) + offset) > 0.0f)
            return false;
        // Bits cleared here remain cleared even when a later plane rejects the box.
        if (Distance(m_planes[i], BoxCorner(m_planes[i], box, true) + offset) <= 0.0f)
            m_mask &= ~(1u << i);
    }
    return true;
}

void Frustum::ResetPlaneMask()
{
    // Six planes give 0x3F; none give 0, with which every test passes. At most 26 planes keep the
    // shift within 32 bits.
    m_mask = (1u << m_count) - 1u;
}

void Frustum::NarrowPlaneMask(const AABB& box)
{
    PruneMaskByBox(box, CVector(0.0f, 0.0f, 0.0f));
}

void Frustum::PruneMaskByBox(const AABB& box, const CVector& offset)
{
    for (int i = 0; i < m_count; ++i)
        if (Enabled(i) && Distance(m_planes[i], BoxCorner(m_planes[i], box, true) + offset) <= 0.0f)
            m_mask &= ~(1u << i);
}

// A convex volume of up to 26 planes with a mask of the planes still worth testing: a point v
// lies outside plane (n, d) when n . v - d > 0. The view frustum has six: Build makes the four
// side planes through the eye and the edges of the view rectangle at the corner depth (left,
// right, top, bottom), a far plane and, last, the near plane at that depth; BuildFromView takes
// the eye, the axes and the viewport of the render device. BuildFromPolygon makes the pyramid
// from an eye through a convex polygon, its base plane last. The plane mask and the box and
// sphere tests follow the grid's interface (ISceneFrustum.h): a box is outside only when its
// nearest corner lies more than 50 units out. The clippers cut polygons and segments by the
// side planes or the last one (FrustumClip.cpp).
#pragma once
#include "Core/math/CVector.h"
#include "Engine/scene/ISceneFrustum.h"

#include <cstdint>

class CMatrix;

namespace tkx {
class IDevice;
}

class Frustum final : public ISceneFrustum {
public:
    static constexpr int kMaxPlanes = 26;
    static constexpr int kViewPlanes = 6;
    // The side planes a polygon gives at most.
    static constexpr int kMaxPolygonSides = kMaxPlanes - 1;

    struct Plane {
        CVector normal;
        float d = 0.0f;
    };

    // right, up and forward are the view's unit axes; angles in radians.
    void Build(const CVector& eye, const CVector& right, const CVector& up, const CVector& forward,
               float horizontalAngle, float verticalAngle, float cornerDepth, float farDistance);
    // The device's eye and view axes; with the viewport w x h, horizontal = (w/h x fov when
    // w > h, else fov) x scale and vertical = (fov when w > h, else w/h x fov) x scale.
    void BuildFromView(tkx::IDevice& device, float farDistance, float angleScale, float cornerDepth, float fov);
    // The view matrix's first three columns are the right, up and forward axes.
    void Build(const CVector& eye, const CMatrix& view, float horizontalAngle, float verticalAngle, float cornerDepth,
               float farDistance);
    // One plane through the eye per edge P[i] -> P[i + winding] (polygon order for winding +1,
    // reverse order for -1; at most 25 edges), its normal (P[i + w] - eye) x (P[i] - eye); an edge
    // that gives no normal leaves its plane as it was. The base plane follows: the one given, or
    // the plane of the first three points (negated for winding +1).
    void BuildFromPolygon(int winding, const CVector* points, int count, const CVector& eye, const Plane* base);

    bool IsSphereVisible(const CVector& centre, float radius) override;
    int ClassifyBox(const AABB& box) override;
    void ResetPlaneMask() override;
    void NarrowPlaneMask(const AABB& box) override;
    // The box moved by offset: 0 when its nearest corner is more than 50 units outside an
    // enabled plane; otherwise 1 when only visibility is asked; 2 without planes or when its
    // farthest corner is inside every enabled plane; 1 else.
    int ClassifyBox(bool visibilityOnly, const AABB& box, const CVector& offset) const;
    // False when the moved box's nearest corner is outside an enabled plane (no margin); the
    // planes the box lies entirely inside are disabled on the way.
    bool IsBoxVisibleAndPrune(const AABB& box, const CVector& offset);
    // Disables the planes the moved box lies entirely inside.
    void PruneMaskByBox(const AABB& box, const CVector& offset);
    // The planes moved by t.
    void Translate(const CVector& t);
    // The polygon clipped in place by every enabled plane but the last while it has 3 to 32
    // points; the buffer holds capacity points, at least kMaxClippedPoints (PolygonClip.h) for
    // a clip of 32 points to keep all it makes. The new count.
    int ClipPolygonBySides(CVector* polygon, int count, int capacity) const;
    // The polygon clipped in place by the last plane (a view frustum's near plane).
    int ClipPolygonByLastPlane(CVector* polygon, int count, int capacity) const;
    // The segment clipped by the last plane into out; 2, or 0 when nothing is left.
    int ClipSegmentByLastPlane(CVector out[2], const CVector segment[2]) const;
    uint32_t GetPlaneMask() const override { return m_mask; }
    void SetPlaneMask(uint32_t mask) override { m_mask = mask; }

    int GetPlaneCount() const { return m_count; }
    const Plane& GetPlane(int index) const { return m_planes[index]; }

private:
    bool Enabled(int index) const { return (m_mask >> index & 1u) != 0; }

    Plane m_planes[kMaxPlanes];
    int m_count = 0;
    uint32_t m_mask = 0;
};

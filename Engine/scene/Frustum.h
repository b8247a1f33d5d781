// A view frustum of up to six planes, for the visibility grid and the sphere tests of the
// landscape: a point v lies outside plane (n, d) when n . v - d > 0. Build makes the four side
// planes through the eye and the corners of the view rectangle at the corner depth, a near
// plane at that depth and a far plane; BuildFromView takes the eye, the axes and the viewport of
// the render device. The plane mask and the box and sphere tests follow the grid's interface
// (ISceneFrustum.h): a box is outside only when its nearest corner lies more than 50 units out.
#pragma once
#include "Core/math/CVector.h"
#include "Engine/scene/ISceneFrustum.h"

#include <cstdint>

namespace tkx {
class IDevice;
}

class Frustum final : public ISceneFrustum {
public:
    static constexpr int kMaxPlanes = 6;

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

    bool IsSphereVisible(const CVector& centre, float radius) override;
    int ClassifyBox(const AABB& box) override;
    void ResetPlaneMask() override;
    void NarrowPlaneMask(const AABB& box) override;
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

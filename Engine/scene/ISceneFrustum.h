// What the visibility grid and the node collection use of a view frustum: sphere and box tests
// against the planes its plane mask enables, and the mask itself, which the grid narrows while
// it subdivides the level and puts back afterwards. The renderer's frustum implements it.
#pragma once
#include <cstdint>

struct AABB;
class CVector;

class ISceneFrustum {
public:
    // Box classes of ClassifyBox.
    static constexpr int kOutside = 0;
    static constexpr int kIntersecting = 1;
    static constexpr int kInside = 2;

    // False when the sphere lies outside an enabled plane; true when no plane is enabled.
    virtual bool IsSphereVisible(const CVector& centre, float radius) = 0;
    // kOutside when the box's nearest corner is more than 50 units outside an enabled plane;
    // kInside when no plane is enabled or the box is inside every enabled one; else
    // kIntersecting.
    virtual int ClassifyBox(const AABB& box) = 0;
    // Enables every plane.
    virtual void ResetPlaneMask() = 0;
    // Disables the planes that the box lies entirely inside.
    virtual void NarrowPlaneMask(const AABB& box) = 0;
    virtual uint32_t GetPlaneMask() const = 0;
    virtual void SetPlaneMask(uint32_t mask) = 0;

protected:
    virtual ~ISceneFrustum() = default;
};

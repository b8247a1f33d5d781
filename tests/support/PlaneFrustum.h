// A frustum of a few planes for tests and benchmarks of the visibility grid: a point v lies
// outside plane (n, d) when n . v - d > 0; the plane mask and the box and sphere tests follow
// the grid's frustum interface (a box counts as outside only when its nearest corner lies more
// than 50 units out). It records the plane masks ClassifyBox ran with.
#pragma once
#include "Core/math/AABB.h"
#include "Core/math/CVector.h"
#include "Engine/scene/ISceneFrustum.h"

#include <cstdint>
#include <vector>

namespace testsupport {

class PlaneFrustum final : public ISceneFrustum {
public:
    struct Plane {
        CVector normal;
        float d;
    };

    explicit PlaneFrustum(std::vector<Plane> planes) : m_planes(std::move(planes)) { ResetPlaneMask(); }

    bool IsSphereVisible(const CVector& centre, float radius) override
    {
        for (size_t i = 0; i < m_planes.size(); ++i)
            if (Enabled(i) && m_planes[i].normal.Dot(centre) - m_planes[i].d > radius)
                return false;
        return true;
    }
    int ClassifyBox(const AABB& box) override
    {
        classifiedMasks.push_back(m_mask);
        bool inside = true;
        for (size_t i = 0; i < m_planes.size(); ++i) {
            if (!Enabled(i))
                continue;
            if (Distance(i, Corner(i, box, false)) > 50.0f)
                return kOutside;
            inside = inside && Distance(i, Corner(i, box, true)) <= 0.0f;
        }
        return inside ? kInside : kIntersecting;
    }
    void ResetPlaneMask() override { m_mask = m_planes.size() >= 32 ? ~0u : (1u << m_planes.size()) - 1u; }
    void NarrowPlaneMask(const AABB& box) override
    {
        for (size_t i = 0; i < m_planes.size(); ++i)
            if (Enabled(i) && Distance(i, Corner(i, box, true)) <= 0.0f)
                m_mask &= ~(1u << i);
    }
    uint32_t GetPlaneMask() const override { return m_mask; }
    void SetPlaneMask(uint32_t mask) override { m_mask = mask; }

    std::vector<uint32_t> classifiedMasks;

private:
    bool Enabled(size_t i) const { return (m_mask >> i & 1u) != 0; }
    float Distance(size_t i, const CVector& point) const { return m_planes[i].normal.Dot(point) - m_planes[i].d; }
    // The corner farthest out along the plane's normal, or the nearest.
    CVector Corner(size_t i, const AABB& box, bool farthest) const
    {
        const CVector& n = m_planes[i].normal;
        const auto pick = [farthest](float component, float low, float high) {
            return (component >= 0.0f) == farthest ? high : low;
        };
        return {pick(n.x, box.min.x, box.max.x), pick(n.y, box.min.y, box.max.y), pick(n.z, box.min.z, box.max.z)};
    }

    std::vector<Plane> m_planes;
    uint32_t m_mask = 0;
};

}  // namespace testsupport

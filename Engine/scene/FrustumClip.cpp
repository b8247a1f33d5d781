// The frustum through a polygon, its translation and the clippers by its planes.
#include "Engine/scene/Frustum.h"

#include "Engine/scene/PlaneHelpers.h"
#include "Engine/scene/nodes/PolygonClip.h"

#include <algorithm>

namespace {

// Edges whose planes' normals are shorter than this are left out.
constexpr float kDegenerateEdgeSq = 1e-20f;

}  // namespace

void Frustum::BuildFromPolygon(int winding, const CVector* points, int count, const CVector& eye, const Plane* base)
{
    const int sides = std::min(count, kMaxPolygonSides);
    // Fewer than three sides enclose nothing, so the frustum is left without planes and its tests
    // accept everything.
    if (sides < 3) {
        m_count = 0;
        ResetPlaneMask();
        return;
    }
    const int step = winding < 0 ? -1 : 1;
    for (int k = 0; k < sides; ++k) {
        const int i = step > 0 ? k : sides - 1 - k;
        const CVector& from = points[i];
        // Adding sides keeps the dividend from going negative: with four points and step -1, i = 0
        // gives (0 - 1 + 4) % 4 = 3.
        const CVector& to = points[(i + step + sides) % sides];
        const CVector normal = (to - eye).Cross(from - eye);
        if (normal.LengthSq() < kDegenerateEdgeSq)
            continue;
        m_planes[k].normal = normal.Normalized();
        m_planes[k].d = m_planes[k].normal.Dot(eye);
    }
    if (base) {
        m_planes[sides] = *base;
    } else {
        m_planes[sides] = MakePlaneFromPoints(points[0], points[1], points[2]);
        if (step > 0)
            m_planes[sides] = {-m_planes[sides].normal, -m_planes[sides].d};
    }
    m_count = sides + 1;
    ResetPlaneMask();
}

void Frustum::Translate(const CVector& t)
{
    // A moved point satisfies n . (p + t) = d + n . t, so the normals stay as they are.
    for (int i = 0; i < m_count; ++i)
        m_planes[i].d += m_planes[i].normal.Dot(t);
}

int Frustum::ClipPolygonBySides(CVector* polygon, int count, int capacity) const
{
    // The count is checked again before each plane, because a cut can empty the polygon or add
    // points to it.
    for (int i = 0; i < m_count - 1 && count > 2 && count <= kMaxClipPoints; ++i)
        if (Enabled(i))
            count = ClipPolygonByPlane(polygon, count, capacity, m_planes[i].normal, m_planes[i].d);
    return count;
}

int Frustum::ClipPolygonByLastPlane(CVector* polygon, int count, int capacity) const
{
    if (m_count == 0)
        return count;
    // The plane mask is not consulted here, so this plane cuts even while disabled.
    const Plane& last = m_planes[m_count - 1];
    return ClipPolygonByPlane(polygon, count, capacity, last.normal, last.d);
}

int Frustum::ClipSegmentByLastPlane(CVector out[2], const CVector segment[2]) const
{
    out[0] = segment[0];
    out[1] = segment[1];
    // The segment goes through as a polygon of two points, on a copy that leaves the input
    // untouched.
    return ClipPolygonByLastPlane(out, 2, 2);
}

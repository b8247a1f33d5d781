/*
 * Builds planes and runs small 2D tests on rectangles, polygons and intervals. The plane makers
 * all end in PlaneWithNormal, so their normals come out normalised and d is the normal's dot
 * product with the given point, plus an offset. ClipSegmentToRect steers by RectOutcode, and the
 * two must agree on which side of a border is inside.
 */
#include "Engine/scene/PlaneHelpers.h"

#include "Core/math/CMatrix.h"
#include "Core/math/CVector2.h"

#include <cmath>
#include <utility>

namespace {

constexpr int kRectClipSteps = 4;
constexpr float kEdgeTolerance = 0.001f;
constexpr float kShortEdge = 1e-5f;

Frustum::Plane PlaneWithNormal(const CVector& normal, const CVector& point, float offset)
{
    const CVector n = normal.Normalized();
    return {n, n.Dot(point) + offset};
}

}  // namespace

Frustum::Plane MakePlaneFromPoints(const CVector& p0, const CVector& p1, const CVector& p2)
{
    // The order of the points picks the side the normal faces: swapping p1 and p2 flips it.
    return PlaneWithNormal((p1 - p0).Cross(p2 - p0), p1, 0.0f);
}

Frustum::Plane MakePlaneFromViewNormal(const CVector& viewNormal, const CMatrix& view, const CVector& point,
                                       float offset)
{
    const CVector& v = viewNormal;
    // Multiplying by the rows applies the transpose, which undoes the view's rotation only while
    // the 3x3 part has no scale or shear.
    const CVector world(view.m11 * v.x + view.m12 * v.y + view.m13 * v.z, view.m21 * v.x + view.m22 * v.y + view.m23 * v.z,
                        view.m31 * v.x + view.m32 * v.y + view.m33 * v.z);
    return PlaneWithNormal(world, point, offset);
}

Frustum::Plane MakePlaneFromViewTriangle(const CVector& q0, const CVector& q1, const CVector& q2, const CMatrix& view,
                                         const CVector& point, float offset)
{
    return MakePlaneFromViewNormal((q0 - q1).Cross(q2 - q1), view, point, offset);
}

int RectOutcode(const CVector2& p, float xmin, float ymin, float xmax, float ymax)
{
    int code = 0;
    // Borders count as inside, so an end the clip has set to exactly xmin gets no left bit.
    if (p.x < xmin)
        code |= kLeftOfRect;
    else if (p.x > xmax)
        code |= kRightOfRect;
    if (p.y < ymin)
        code |= kBelowRect;
    else if (p.y > ymax)
        code |= kAboveRect;
    return code;
}

bool ClipSegmentToRect(float segment[4], float xmin, float ymin, float xmax, float ymax)
{
    CVector2 a{segment[0], segment[1]}, b{segment[2], segment[3]};
    int codeA = RectOutcode(a, xmin, ymin, xmax, ymax), codeB = RectOutcode(b, xmin, ymin, xmax, ymax);
    const float dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0.0f && dy == 0.0f)
        return codeA == 0 && codeB == 0;
    bool swapped = false, accepted = false;
    // An end may need one move in x and one in y, then a further step to accept. In the rectangle
    // 0..10, the segment (-5, 5) to (5, 10) has its first end moved to (0, 7.5) and is accepted on
    // the second step.
    for (int step = 0; step < kRectClipSteps; ++step) {
        if (codeA != 0 && codeB != 0)
            break;
        if (codeA == 0 && codeB == 0) {
            accepted = true;
            break;
        }
        if (codeA == 0) {
            std::swap(a, b);
            std::swap(codeA, codeB);
            swapped = !swapped;
        }
        // The outside end moves onto the boundary its outcode names, along the segment.
        if ((codeA & (kLeftOfRect | kRightOfRect)) != 0) {
            const float x = (codeA & kLeftOfRect) != 0 ? xmin : xmax;
            a.y += (x - a.x) * (dx != 0.0f ? dy / dx : 0.0f);
            a.x = x;
        } else {
            const float y = (codeA & kBelowRect) != 0 ? ymin : ymax;
            a.x += (y - a.y) * (dy != 0.0f ? dx / dy : 0.0f);
            a.y = y;
        }
        codeA = RectOutcode(a, xmin, ymin, xmax, ymax);
        codeB = 0;
    }
    if (swapped)
        std::swap(a, b);
    segment[0] = a.x, segment[1] = a.y, segment[2] = b.x, segment[3] = b.y;
    return accepted;
}

bool IsPointInConvexPolygon2D(const CVector2* points, int count, const CVector2& point)
{
    for (int i = 0; i < count; ++i) {
        const CVector2& from = points[i];
        const CVector2& to = points[(i + 1) % count];
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float lengthSq = dx * dx + dy * dy;
        const float scale = lengthSq > kShortEdge ? 1.0f / std::sqrt(lengthSq) : 0.0f;
        // side is the signed distance from the edge's line, positive on its right with y up, so
        // the points must run counterclockwise. For the edge (0, 0) to (1, 0), the point (0.5,
        // 0.5) gives -0.5 and passes.
        const float side = (dy * (point.x - from.x) - dx * (point.y - from.y)) * scale;
        if (std::fabs(side) < kEdgeTolerance)
            return true;
        if (side > 0.0f)
            return false;
    }
    return true;
}

bool IntervalOverlaps(float lo, float hi, float centre, float width)
{
    // Intervals that only touch still overlap: 0..10 meets centre 12 with width 4.
    return !(lo > centre + width / 2.0f || centre - width / 2.0f > hi);
}

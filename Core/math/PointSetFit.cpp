/*
 * Encloses points in a growing sphere, or aims a projector at them from an eye. The projector fit
 * first widens two flat cones, one in the YZ plane and one in the XZ plane, and joins their axes
 * into one direction. It then builds the view from that direction and passes over the points again
 * to measure depths and opening tangents, so the final extents come from the view and not from the
 * cones.
 */
#include "Core/math/PointSetFit.h"

#include "Core/Kernel.h"
#include "Core/cvar/EngineConfig.h"

#include <algorithm>
#include <cmath>

namespace {

// In radians; a point at no more than this angle from the axis never moves the cone.
constexpr float kMinimumTurn = 0.01f;

// Unit vectors of the plane fits round their dot product past 1 now and then: acos would
// answer NaN there.
float AngleBetween(const CVector& a, const CVector& b)
{
    return std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f));
}

// Widens one plane's cone so that it takes in u: the axis turns half-way towards u about the
// plane's normal, and the half-angle grows to cover both the old cone and u.
template <typename Turn>
void WidenCone(CVector& axis, float& halfAngle, const CVector& u, float side, Turn turn)
{
    const float angle = AngleBetween(u, axis);
    if (angle <= halfAngle || angle <= kMinimumTurn)
        return;
    // Half the excess goes to the turn and half to the width. With half-angle 0.2 and u at 0.6,
    // the axis turns 0.2 and the half-angle becomes 0.4, covering -0.2 to 0.6 of the old axis.
    const float r = (angle - halfAngle) * (side >= 0.0f ? 1.0f : -1.0f) * 0.5f;
    halfAngle = (angle + halfAngle) * 0.5f;
    axis = turn(axis, std::cos(r), std::sin(r)).Normalized();
}

// A matrix row as a direction: divided by its w (1 when w is below 0.001), made unit length.
CVector RowDirection(float x, float y, float z, float w)
{
    const float divisor = w < 0.001f ? 1.0f : w;
    return CVector{x / divisor, y / divisor, z / divisor}.Normalized();
}

CVector TransformPoint(const CMatrix& m, const CVector& p)
{
    return {p.x * m.m11 + p.y * m.m21 + p.z * m.m31 + m.m41, p.x * m.m12 + p.y * m.m22 + p.z * m.m32 + m.m42,
            p.x * m.m13 + p.y * m.m23 + p.z * m.m33 + m.m43};
}

}  // namespace

BoundingSphere ComputeBoundingSphere(const PointSet& points)
{
    BoundingSphere sphere;
    if (points.empty())
        return sphere;
    sphere.centre = points[0];
    for (size_t i = 1; i < points.size(); ++i) {
        const CVector offset = points[i] - sphere.centre;
        const float distanceSq = offset.LengthSq();
        // Duplicates of the first point stop here while the radius is still 0, so the division by
        // distance below never sees zero.
        if (distanceSq <= sphere.radius * sphere.radius)
            continue;
        const float distance = std::sqrt(distanceSq);
        const float radius = (sphere.radius + distance) * 0.5f;
        // The centre moves just enough to keep the far side of the old sphere on the new one:
        // radius 1 and a point at distance 3 give radius 2 and a shift of 1.
        sphere.centre += offset * ((radius - sphere.radius) / distance);
        sphere.radius = radius;
    }
    return sphere;
}

ProjectorFit FitProjectorToPoints(const PointSet& points, const CVector& eye, const CMatrix& orientation)
{
    ProjectorFit fit;
    fit.eye = eye;
    if (points.empty())
        return fit;

    const CVector first = points[0] - eye;
    CVector vertical = CVector{0.0f, first.y, first.z}.Normalized();
    CVector horizontal = CVector{first.x, 0.0f, first.z}.Normalized();
    float verticalHalf = 0.0f;
    float horizontalHalf = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const CVector v = points[i] - eye;
        const CVector uv = CVector{0.0f, v.y, v.z}.Normalized();
        // The sign of side must match the rotation in the lambda, where a positive angle turns +Y
        // towards +Z; changing one alone would turn the axis away from the point.
        WidenCone(vertical, verticalHalf, uv, uv.z * vertical.y - uv.y * vertical.z,
                  [](const CVector& a, float c, float s) { return CVector{a.x, a.y * c - a.z * s, a.y * s + a.z * c}; });
        const CVector uh = CVector{v.x, 0.0f, v.z}.Normalized();
        WidenCone(horizontal, horizontalHalf, uh, uh.x * horizontal.z - uh.z * horizontal.x,
                  [](const CVector& a, float c, float s) { return CVector{a.x * c + a.z * s, a.y, -a.x * s + a.z * c}; });
    }

    // Cross-multiplying keeps both slopes, x/z from the horizontal axis and y/z from the vertical
    // one, without dividing by either z.
    fit.direction = -CVector{horizontal.x * vertical.z, vertical.y * horizontal.z, vertical.z * horizontal.z}.Normalized();

    CVector up = RowDirection(orientation.m11, orientation.m12, orientation.m13, orientation.m14);
    // Past 0.9, within about 26 degrees of the viewing line, the first row is too nearly parallel
    // to serve as up, so the third row replaces it.
    if (std::fabs(up.Dot(fit.direction)) > 0.9f)
        up = RowDirection(orientation.m31, orientation.m32, orientation.m33, orientation.m34);
    fit.view = CMatrix::LookAt(eye, eye + fit.direction, up);

    float largestX = 0.0f;
    float largestY = 0.0f;
    for (const CVector& point : points) {
        const CVector p = TransformPoint(fit.view, point);
        largestX = std::max(largestX, std::fabs(p.x / p.z));
        largestY = std::max(largestY, std::fabs(p.y / p.z));
        fit.nearDepth = std::min(fit.nearDepth, p.z);
        fit.farDepth = std::max(fit.farDepth, p.z);
    }

    const float aspect = CVAR(g_shadowMapMinAspect).GetF();
    // With aspect 0.5 and tangents 1 and 0.2, the floor is 0.5 and the smaller tangent rises to
    // it.
    const float tangentFloor = aspect * std::max(largestX, largestY);
    fit.horizontalTangent = std::max(largestX, tangentFloor);
    fit.verticalTangent = std::max(largestY, tangentFloor);
    // The angles start from the unfloored tangents and get their own floor, so a raised half-angle
    // need not be the arctangent of the raised tangent.
    fit.horizontalHalfAngle = std::atan(largestX);
    fit.verticalHalfAngle = std::atan(largestY);
    const float angleFloor = aspect * std::max(fit.horizontalHalfAngle, fit.verticalHalfAngle);
    fit.horizontalHalfAngle = std::max(fit.horizontalHalfAngle, angleFloor);
    fit.verticalHalfAngle = std::max(fit.verticalHalfAngle, angleFloor);
    return fit;
}

float ArcTangent(float y)
{
    return std::atan2(y, 1.0f);
}

// Small geometric helpers beside the frustum: planes from points and from view-space normals,
// the outcodes and segment clip of a 2D rectangle, the point-in-convex-polygon test of the ray
// tracer, and an interval test. Normalisations add 1.1920929e-7 under the root
// (CVector::Normalized).
#pragma once
#include "Engine/scene/Frustum.h"

struct CVector2;

// Outcode bits of RectOutcode.
constexpr int kLeftOfRect = 1, kRightOfRect = 2, kBelowRect = 4, kAboveRect = 8;

// n = normalise((p1 - p0) x (p2 - p0)), d = n . p1.
Frustum::Plane MakePlaneFromPoints(const CVector& p0, const CVector& p1, const CVector& p2);
// n = the view-space normal taken to world space by the rows of the view matrix's 3x3 part,
// normalised; d = n . point + offset.
Frustum::Plane MakePlaneFromViewNormal(const CVector& viewNormal, const CMatrix& view, const CVector& point,
                                       float offset);
// MakePlaneFromViewNormal with the normal (q0 - q1) x (q2 - q1) of three view-space points.
Frustum::Plane MakePlaneFromViewTriangle(const CVector& q0, const CVector& q1, const CVector& q2, const CMatrix& view,
                                         const CVector& point, float offset);
// Left or right of the rectangle, plus below or above it.
int RectOutcode(const CVector2& p, float xmin, float ymin, float xmax, float ymax);
// Clips the segment (x0, y0, x1, y1) to the rectangle in place; false when rejected. A segment
// with both ends outside is rejected even when it crosses the rectangle.
bool ClipSegmentToRect(float segment[4], float xmin, float ymin, float xmax, float ymax);
// Inside every edge of the convex polygon; a point within 0.001 of an edge's line is inside at
// once, whatever the other edges say.
bool IsPointInConvexPolygon2D(const CVector2* points, int count, const CVector2& point);
// Whether [lo, hi] meets the interval of that width around centre.
bool IntervalOverlaps(float lo, float hi, float centre, float width);

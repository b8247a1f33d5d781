// Clipping of convex polygons and segments by planes, for the ray test of scene nodes and for
// the renderers. A plane (n, d) keeps the side where n.p - d <= 0; points within 0.1 of the
// plane count as lying on it.
#pragma once

class CVector;

// The most points a clip takes; cutting a convex polygon by one plane adds at most one point.
constexpr int kMaxClipPoints = 32;
constexpr int kMaxClippedPoints = kMaxClipPoints + 1;

// Clips the polygon of count points (the first kMaxClipPoints of them) in place and returns the
// new count. A polygon with no point outside (or every point on the plane) stays whole; one with
// no point inside becomes empty. At most min(capacity, kMaxClippedPoints) points are written:
// the buffer holds capacity points.
int ClipPolygonByPlane(CVector* points, int count, int capacity, const CVector& normal, float d);

// Clips the segment points[0]..points[1] to the box; false when nothing of it is left. The
// entry point, when the segment enters the box, ends up in points[0].
bool ClipSegmentToBox(CVector points[2], const CVector& boxMin, const CVector& boxMax);

#include "Physics/Terrain.h"

#include "Core/Allocate.h"
#include "Core/Log.h"
#include "platform/Truncate.h"
#include "Physics/ClassHooks.h"
#include "Physics/Cone.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace phys {
namespace {

constexpr int SUB_CONTACTS = 10;
constexpr dReal MARCH_STEP = 32;
constexpr dReal MIN_MARCH_REACH = 0.1;
// A ray marches at most this many segments; the rest of it is tested as one.
constexpr int MAX_MARCH_SEGMENTS = 4096;
// Cell indices stay within this many cells of the origin, so that their neighbours and the
// spans between them are ints; a geom spanning more cells than the grid has is tested over one
// grid's span from its first cell.
constexpr int CELL_INDEX_LIMIT = 1 << 29;

// The cell of a coordinate given in cells (NaN gives cell 0).
int CellIndex(dReal cells)
{
    return std::clamp(platform::TruncateToInt(std::floor(cells)), -CELL_INDEX_LIMIT, CELL_INDEX_LIMIT);
}

// Grid coordinates u (local x) and v, height w: the y-terrain has v = z, w = y; the z-terrain
// v = y, w = z.
template <bool zUp> struct Axes {
    static constexpr int v = zUp ? 1 : 2;
    static constexpr int w = zUp ? 2 : 1;
};

struct TerrainShape {
    float* heights;
    dReal length;
    dReal nodeLength;
    dReal inverseNodeLength;
    int nodes;
    unsigned shift;
    unsigned mask;
    bool powerOfTwo;
    bool finite;
    bool placeable;
    bool zUp;
    dReal lowest;
    dReal highest;

    int vAxis() const { return zUp ? Axes<true>::v : Axes<false>::v; }
    int wAxis() const { return zUp ? Axes<true>::w : Axes<false>::w; }

    int Wrap(int index) const
    {
        if (powerOfTwo)
            return static_cast<int>(static_cast<unsigned>(index) & mask);
        const int wrapped = index % nodes;
        return wrapped < 0 ? wrapped + nodes : wrapped;
    }
    // The height at a wrapped column and row.
    dReal Stored(int column, int row) const
    {
        return heights[powerOfTwo ? column + (row << shift) : column + row * nodes];
    }
    dReal Height(int i, int j) const { return Stored(Wrap(i), Wrap(j)); }
    void Compose(dReal u, dReal v, dReal w, dVector3 out) const
    {
        out[0] = u;
        out[vAxis()] = v;
        out[wAxis()] = w;
    }
    // The node (i, j) of the height given as a local point, on a terrain of that kind.
    template <bool zUpKind> void Place(int i, int j, dReal height, dVector3 out) const
    {
        out[0] = i * nodeLength;
        out[Axes<zUpKind>::v] = j * nodeLength;
        out[Axes<zUpKind>::w] = height;
    }
    template <bool zUpKind> void Node(int i, int j, dVector3 out) const { Place<zUpKind>(i, j, Height(i, j), out); }
};

TerrainShape& TerrainShapeOf(dGeomID terrain) { return *static_cast<TerrainShape*>(dGeomGetClassData(terrain)); }

dReal HeightY(const TerrainShape& s, dReal u, dReal v)
{
    const int i = CellIndex(u * s.inverseNodeLength);
    const int j = CellIndex(v * s.inverseNodeLength);
    const dReal fz = (v - j * s.nodeLength) * s.inverseNodeLength;
    const dReal gx = ((i + 1) * s.nodeLength - u) * s.inverseNodeLength;
    if (fz + gx < 1)
        return s.Height(i + 1, j) + (s.Height(i + 1, j + 1) - s.Height(i + 1, j)) * fz +
               (s.Height(i, j) - s.Height(i + 1, j)) * gx;
    return s.Height(i, j + 1) + (s.Height(i + 1, j + 1) - s.Height(i, j + 1)) * (1 - gx) +
           (s.Height(i, j) - s.Height(i, j + 1)) * (1 - fz);
}

dReal HeightZ(const TerrainShape& s, dReal u, dReal v)
{
    const int i = CellIndex(u / s.nodeLength);
    const int j = CellIndex(v / s.nodeLength);
    const dReal fx = (u - i * s.nodeLength) / s.nodeLength;
    const dReal fy = (v - j * s.nodeLength) / s.nodeLength;
    if (fx + fy < 1)
        return s.Height(i, j) + (s.Height(i + 1, j) - s.Height(i, j)) * fx + (s.Height(i, j + 1) - s.Height(i, j)) * fy;
    return s.Height(i + 1, j + 1) + (s.Height(i, j + 1) - s.Height(i + 1, j + 1)) * (1 - fx) +
           (s.Height(i + 1, j) - s.Height(i + 1, j + 1)) * (1 - fy);
}

dReal HeightAt(const TerrainShape& s, dReal u, dReal v) { return s.zUp ? HeightZ(s, u, v) : HeightY(s, u, v); }

// The terrain's pose: a placeable terrain maps its cell geometry into the world (the other
// geom may ride on a body and can't be moved); a non-placeable one sits at the origin.
struct Frame {
    bool placeable;
    const dReal* position;
    const dReal* rotation;

    void ToWorld(const dVector3 local, dVector3 world) const
    {
        if (!placeable) {
            dCopyVector3(world, local);
            return;
        }
        dMultiply0_331(world, rotation, local);
        for (int i = 0; i < 3; ++i)
            world[i] += position[i];
    }
    void ToLocal(const dReal* world, dVector3 local) const
    {
        if (!placeable) {
            dCopyVector3(local, world);
            return;
        }
        const dVector3 offset = {world[0] - position[0], world[1] - position[1], world[2] - position[2]};
        dMultiply1_331(local, rotation, offset);
    }
    void DirectionToWorld(const dVector3 local, dVector3 world) const
    {
        if (placeable)
            dMultiply0_331(world, rotation, local);
        else
            dCopyVector3(world, local);
    }
    void DirectionToLocal(const dReal* world, dVector3 local) const
    {
        if (placeable)
            dMultiply1_331(local, rotation, world);
        else
            dCopyVector3(local, world);
    }
    // The geom's rotation in the terrain's frame.
    void RotationToLocal(const dReal* world, dMatrix3 local) const
    {
        if (placeable)
            dMultiply1_333(local, rotation, world);
        else
            std::memcpy(local, world, sizeof(dMatrix3));
    }
};

Frame FrameOf(dGeomID terrain, const TerrainShape& shape)
{
    if (!shape.placeable)
        return {false, nullptr, nullptr};
    return {true, dGeomGetPosition(terrain), dGeomGetRotation(terrain)};
}

// The other geom's box in the terrain's frame, from its shape and pose (inside a transform the
// library gives the geom its world pose only for the call, so its stored box can't be used).
void LocalBox(dGeomID geom, int type, const Frame& frame, dReal box[6])
{
    dVector3 extent = {0, 0, 0};
    dVector3 centre;
    dMatrix3 rotation;
    auto column = [&](int i, int j) { return std::fabs(rotation[i * 4 + j]); };
    if (type == dRayClass) {
        dVector3 start, direction, end, localStart, localEnd;
        dGeomRayGet(geom, start, direction);
        const dReal length = dGeomRayGetLength(geom);
        for (int i = 0; i < 3; ++i)
            end[i] = start[i] + length * direction[i];
        frame.ToLocal(start, localStart);
        frame.ToLocal(end, localEnd);
        for (int i = 0; i < 3; ++i) {
            box[2 * i] = std::min(localStart[i], localEnd[i]);
            box[2 * i + 1] = std::max(localStart[i], localEnd[i]);
        }
        return;
    }
    frame.ToLocal(dGeomGetPosition(geom), centre);
    frame.RotationToLocal(dGeomGetRotation(geom), rotation);
    if (type == dSphereClass) {
        const dReal radius = dGeomSphereGetRadius(geom);
        dAssignVector3(extent, radius, radius, radius);
    } else if (type == dBoxClass) {
        dVector3 sides;
        dGeomBoxGetLengths(geom, sides);
        for (int i = 0; i < 3; ++i)
            extent[i] = (column(i, 0) * sides[0] + column(i, 1) * sides[1] + column(i, 2) * sides[2]) / 2;
    } else if (type == dCapsuleClass || type == dCylinderClass) {
        dReal radius, length;
        if (type == dCapsuleClass)
            dGeomCapsuleGetParams(geom, &radius, &length);
        else
            dGeomCylinderGetParams(geom, &radius, &length);
        for (int i = 0; i < 3; ++i) {
            const dReal axis = column(i, 2);
            const dReal side = type == dCapsuleClass ? radius : radius * std::sqrt(std::max<dReal>(0, 1 - axis * axis));
            extent[i] = axis * length / 2 + side;
        }
    } else if (type == ConeLibraryClass()) {
        float radius, length;
        ConeGetParams(geom, &radius, &length);
        for (int i = 0; i < 3; ++i)
            extent[i] = radius + length * column(i, 2);
    }
    for (int i = 0; i < 3; ++i) {
        box[2 * i] = centre[i] - extent[i];
        box[2 * i + 1] = centre[i] + extent[i];
    }
}

// A ball holding the geom, in the terrain's frame, for the classes whose edge contacts are
// tested (those with a point depth): its centre is the geom's position.
void EdgeBall(dGeomID geom, int type, const Frame& frame, dVector3 centre, dReal& radius)
{
    frame.ToLocal(dGeomGetPosition(geom), centre);
    if (type == dSphereClass) {
        radius = dGeomSphereGetRadius(geom);
    } else if (type == dBoxClass) {
        dVector3 sides;
        dGeomBoxGetLengths(geom, sides);
        radius = dCalcVectorLength3(sides) / 2;
    } else if (type == dCapsuleClass) {
        dReal capsuleRadius, length;
        dGeomCapsuleGetParams(geom, &capsuleRadius, &length);
        radius = length / 2 + capsuleRadius;
    } else if (type == ConeLibraryClass()) {
        // The position is the centre of the base; the apex lies the length along the axis.
        float coneRadius, length;
        ConeGetParams(geom, &coneRadius, &length);
        radius = std::max(coneRadius, length);
    } else {
        radius = dInfinity;
    }
}

// A segment whose points within the radius hold every point of the geom, in the terrain's frame:
// a capsule's axis, otherwise the ball's centre taken twice.
void CoreSegment(dGeomID geom, int type, const Frame& frame, const dVector3 ballCentre, dReal ballRadius,
                 dVector3 ends[2], dReal& radius)
{
    dCopyVector3(ends[0], ballCentre);
    dCopyVector3(ends[1], ballCentre);
    radius = ballRadius;
    if (type != dCapsuleClass)
        return;
    dReal length;
    dGeomCapsuleGetParams(geom, &radius, &length);
    const dReal* rotation = dGeomGetRotation(geom);
    const dVector3 worldAxis = {rotation[2], rotation[6], rotation[10]};
    dVector3 axis;
    frame.DirectionToLocal(worldAxis, axis);
    for (int k = 0; k < 3; ++k) {
        ends[0][k] += axis[k] * length / 2;
        ends[1][k] -= axis[k] * length / 2;
    }
}

// Node offsets (di, dj) from a cell's first node.
struct Offset {
    int di;
    int dj;
};
// A triangle of the cell, and the test whether a point (cell fractions fu, fv) lies on it: the
// sum of fv and fu (of 1 - fu when mirrored) at most 1 (at least 1 when not below).
struct Triangle {
    Offset corners[3];
    bool mirrored;
    bool below;

    bool Holds(dReal fu, dReal fv) const
    {
        const dReal sum = (mirrored ? 1 - fu : fu) + fv;
        return below ? sum <= 1 : sum >= 1;
    }
    // How far a point lies outside the half of the cell beyond the triangle's diagonal (negative
    // inside it), in cell lengths.
    dReal Outside(dReal fu, dReal fv) const
    {
        const dReal beyond = (mirrored ? 1 - fu : fu) + fv - 1;
        return (below ? beyond : -beyond) * (1 / std::numbers::sqrt2_v<dReal>);
    }
};
// An edge of the cell's second triangle and the nodes facing it in the two triangles that
// share it.
struct Edge {
    Offset from;
    Offset to;
    Offset facing[2];
};
struct CellLayout {
    Triangle triangles[2];
    Edge edges[3];
};

// y-terrain: diagonal from node (0, 0) to (1, 1); gx + fz <= 1 means fz <= fx.
constexpr CellLayout Y_CELL = {
    {{{{0, 0}, {1, 0}, {1, 1}}, true, true}, {{{0, 0}, {0, 1}, {1, 1}}, true, false}},
    {{{1, 1}, {0, 0}, {{1, 0}, {0, 1}}}, {{1, 1}, {0, 1}, {{0, 0}, {1, 2}}}, {{0, 0}, {0, 1}, {{1, 1}, {-1, 0}}}},
};
// z-terrain: diagonal from node (1, 0) to (0, 1).
constexpr CellLayout Z_CELL = {
    {{{{0, 0}, {1, 0}, {0, 1}}, false, true}, {{{1, 0}, {1, 1}, {0, 1}}, false, false}},
    {{{1, 0}, {0, 1}, {{0, 0}, {1, 1}}}, {{1, 0}, {1, 1}, {{0, 1}, {2, 0}}}, {{0, 1}, {1, 1}, {{1, 0}, {0, 2}}}},
};
template <bool zUp> constexpr const CellLayout& LAYOUT = zUp ? Z_CELL : Y_CELL;

// The four nodes of cell (i, j) as local points, read once for its edges and triangles:
// corners[di][dj] is node (i + di, j + dj).
struct CellNodes {
    dVector3 corners[2][2];

    const dReal* At(Offset offset) const { return corners[offset.di][offset.dj]; }
};

template <bool zUp> CellNodes NodesOf(const TerrainShape& shape, int i, int j)
{
    const int columns[2] = {shape.Wrap(i), shape.Wrap(i + 1)};
    const int rows[2] = {shape.Wrap(j), shape.Wrap(j + 1)};
    CellNodes nodes;
    for (int di = 0; di < 2; ++di)
        for (int dj = 0; dj < 2; ++dj)
            shape.Place<zUp>(i + di, j + dj, shape.Stored(columns[di], rows[dj]), nodes.corners[di][dj]);
    return nodes;
}

// Depth of a world point inside the other geom, for the classes that have a ray collider.
using PointDepthFn = dReal (*)(dGeomID geom, dReal x, dReal y, dReal z);
dReal ConeDepth(dGeomID cone, dReal x, dReal y, dReal z)
{
    return ConePointDepth(cone, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

PointDepthFn PointDepthOf(int type)
{
    switch (type) {
    case dSphereClass: return dGeomSpherePointDepth;
    case dBoxClass: return dGeomBoxPointDepth;
    case dCapsuleClass: return dGeomCapsulePointDepth;
    default: return type == ConeLibraryClass() ? ConeDepth : nullptr;
    }
}

// Every contact the library's colliders give for the other geom lies inside its box, so an edge
// or a triangle that can't reach the box is left out before its ray or plane is built: the
// contacts are those of testing everything. The margin (in units, and in cell fractions) keeps
// rounding from leaving out anything that touches.
constexpr dReal CULL_MARGIN = 1e-6;

// What the cells test the other geom by, worked out once per call; every member is set by the
// constructor.
struct CellQuery {
    CellQuery(dGeomID terrain, const TerrainShape& shape, const Frame& frame, dGeomID other, int type, int flags,
              const dReal* box)
        : terrain(terrain), shape(shape), frame(frame), other(other), pointDepth(PointDepthOf(type)),
          subFlags((flags & ~0xffff) | SUB_CONTACTS), contactsUnderCore(type == dSphereClass || type == dCapsuleClass),
          box(box), ballRadius(dInfinity)
    {
        for (int k = 0; k < 3; ++k) {
            grownBox[2 * k] = box[2 * k] - CULL_MARGIN;
            grownBox[2 * k + 1] = box[2 * k + 1] + CULL_MARGIN;
        }
        dZeroVector3(ballCentre);
        if (pointDepth)
            EdgeBall(other, type, frame, ballCentre, ballRadius);
        CoreSegment(other, type, frame, ballCentre, ballRadius, coreEnds, coreRadius);
    }

    dGeomID terrain;
    const TerrainShape& shape;
    Frame frame;
    dGeomID other;
    PointDepthFn pointDepth;
    int subFlags;
    bool contactsUnderCore;  // its plane contacts lie below the ends of its core segment (CoreContactMayLieOn)
    const dReal* box;  // the other geom's box in the terrain's frame (LocalBox)
    dVector3 ballCentre;  // and a ball around it there (EdgeBall), for the edge tests
    dReal ballRadius;
    dVector3 coreEnds[2];  // and its core segment (CoreSegment), for the triangle tests
    dReal coreRadius;
    dReal grownBox[6];  // the box grown by the margin, for the edge tests
};

// Whether the segment from a to b (local points) meets the box (grown by the margin, which also
// covers the rounding of the reciprocals the slabs are scaled by).
bool SegmentMeetsBox(const dVector3 a, const dVector3 b, const dReal grownBox[6])
{
    // Edges along grid lines are tried across their line first, where they miss the box most.
    for (int k = 0; k < 3; ++k)
        if (a[k] == b[k] && (a[k] < grownBox[2 * k] || a[k] > grownBox[2 * k + 1]))
            return false;
    dReal enter = 0, leave = 1;
    for (int k = 0; k < 3; ++k) {
        const dReal low = grownBox[2 * k];
        const dReal high = grownBox[2 * k + 1];
        const dReal delta = b[k] - a[k];
        if (delta == 0)
            continue;
        const dReal inverse = 1 / delta;
        const dReal t0 = (low - a[k]) * inverse;
        const dReal t1 = (high - a[k]) * inverse;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave)
            return false;
    }
    return true;
}

// Whether the segment from a to b passes within the radius (grown by the margin) of the centre.
bool SegmentNearPoint(const dVector3 a, const dVector3 b, const dVector3 centre, dReal radius)
{
    dVector3 along, toCentre;
    for (int k = 0; k < 3; ++k) {
        along[k] = b[k] - a[k];
        toCentre[k] = centre[k] - a[k];
    }
    const dReal lengthSquared = dCalcVectorDot3(along, along);
    const dReal t =
        lengthSquared > 0 ? std::clamp(dCalcVectorDot3(toCentre, along) / lengthSquared, dReal(0), dReal(1)) : 0;
    dReal distanceSquared = 0;
    for (int k = 0; k < 3; ++k) {
        const dReal d = toCentre[k] - t * along[k];
        distanceSquared += d * d;
    }
    const dReal reach = radius + CULL_MARGIN;
    return distanceSquared <= reach * reach;
}

// The part of the other geom's box over cell (i, j), in cell fractions grown by the margin;
// empty when the box misses the cell.
struct CellFootprint {
    dReal lowU;
    dReal highU;
    dReal lowV;
    dReal highV;

    bool Empty() const { return lowU > highU || lowV > highV; }
    // Whether it may hold a point of the triangle: the triangle's test is a half-plane, so it
    // fails everywhere on the footprint when it fails at its corners.
    bool MayMeet(const Triangle& triangle) const
    {
        return triangle.Holds(lowU, lowV) || triangle.Holds(lowU, highV) || triangle.Holds(highU, lowV) ||
               triangle.Holds(highU, highV);
    }
};

template <bool zUp> CellFootprint FootprintOf(const CellQuery& query, int i, int j)
{
    const dReal* box = query.box;
    constexpr int v = Axes<zUp>::v;
    const dReal scale = query.shape.inverseNodeLength;
    return {std::max<dReal>(0, (box[0] - i * query.shape.nodeLength) * scale) - CULL_MARGIN,
            std::min<dReal>(1, (box[1] - i * query.shape.nodeLength) * scale) + CULL_MARGIN,
            std::max<dReal>(0, (box[2 * v] - j * query.shape.nodeLength) * scale) - CULL_MARGIN,
            std::min<dReal>(1, (box[2 * v + 1] - j * query.shape.nodeLength) * scale) + CULL_MARGIN};
}

// Whether the box reaches below the plane through the point with the normal (not normalised,
// turned up along axis w here).
bool BoxReachesBelow(const dReal box[6], const dVector3 normal, const dVector3 point, int w)
{
    const dReal up = normal[w] < 0 ? -1 : 1;
    dReal lowest = 0, size = 0;
    for (int k = 0; k < 3; ++k) {
        const dReal n = up * normal[k];
        lowest += n * ((n > 0 ? box[2 * k] : box[2 * k + 1]) - point[k]);
        size += std::fabs(n);
    }
    return lowest <= CULL_MARGIN * size;
}

void Subtract(const dVector3 a, const dVector3 b, dVector3 out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}

void FillContact(dContactGeom* contact, const CellQuery& query, const dReal* position, const dReal* normal, dReal depth)
{
    dCopyVector3(contact->pos, position);
    dCopyVector3(contact->normal, normal);
    contact->depth = depth;
    contact->g1 = query.terrain;
    contact->g2 = query.other;
    contact->side1 = contact->side2 = -1;
}

// The first hit on the other geom of the edge ray cast from a to b (world points); the ray has
// the length of the edge already.
bool EdgeHit(const CellQuery& query, const dVector3 a, const dVector3 b, dVector3 hit)
{
    const dGeomID ray = Scratch().edgeRay;
    dVector3 direction;
    Subtract(b, a, direction);
    dGeomRaySet(ray, a[0], a[1], a[2], direction[0], direction[1], direction[2]);
    dContactGeom contacts[SUB_CONTACTS];
    if (dCollide(ray, query.other, query.subFlags, contacts, sizeof(dContactGeom)) == 0)
        return false;
    dCopyVector3(hit, contacts[0].pos);
    return true;
}

template <bool zUp>
int EdgeContacts(const CellQuery& query, const CellNodes& nodes, int i, int j, int allowed, dContactGeom* contacts,
                 int stride)
{
    int count = 0;
    for (const Edge& edge : LAYOUT<zUp>.edges) {
        if (count >= allowed)
            break;
        const dReal* localFrom = nodes.At(edge.from);
        const dReal* localTo = nodes.At(edge.to);
        if (!SegmentMeetsBox(localFrom, localTo, query.grownBox) ||
            !SegmentNearPoint(localFrom, localTo, query.ballCentre, query.ballRadius))
            continue;
        dVector3 from, to, forward, backward;
        query.frame.ToWorld(localFrom, from);
        query.frame.ToWorld(localTo, to);
        dVector3 edgeVector;
        Subtract(to, from, edgeVector);
        dGeomRaySetLength(Scratch().edgeRay, dCalcVectorLength3(edgeVector));
        if (!EdgeHit(query, from, to, forward) || !EdgeHit(query, to, from, backward))
            continue;
        dVector3 middle, first, second, along, across, localNormal, normal;
        for (int k = 0; k < 3; ++k)
            middle[k] = (forward[k] + backward[k]) / 2;
        query.shape.Node<zUp>(i + edge.facing[0].di, j + edge.facing[0].dj, first);
        query.shape.Node<zUp>(i + edge.facing[1].di, j + edge.facing[1].dj, second);
        Subtract(localTo, localFrom, along);
        Subtract(first, second, across);
        dCalcVectorCross3(localNormal, along, across);
        if (!dSafeNormalize3(localNormal))
            continue;
        if (localNormal[Axes<zUp>::w] > 0)
            dNegateVector3(localNormal);
        query.frame.DirectionToWorld(localNormal, normal);
        FillContact(ContactAt(contacts, count++, stride), query, middle,
                    normal, query.pointDepth(query.other, middle[0], middle[1], middle[2]));
    }
    return count;
}

// Whether a plane contact of a sphere or capsule may lie on the triangle of cell (i, j): the plane
// collider puts them at the ends of the core segment, moved the core radius down along the
// plane's unit normal (given here pointing up, not normalised).
template <bool zUp>
bool CoreContactMayLieOn(const CellQuery& query, const Triangle& triangle, const dVector3 upNormal, int i, int j)
{
    constexpr int v = Axes<zUp>::v;
    const dReal down = query.coreRadius / dCalcVectorLength3(upNormal);
    const dReal scale = query.shape.inverseNodeLength;
    for (const dVector3& end : query.coreEnds) {
        const dReal fu = (end[0] - upNormal[0] * down - i * query.shape.nodeLength) * scale;
        const dReal fv = (end[v] - upNormal[v] * down - j * query.shape.nodeLength) * scale;
        if (fu >= -CULL_MARGIN && fu <= 1 + CULL_MARGIN && fv >= -CULL_MARGIN && fv <= 1 + CULL_MARGIN &&
            triangle.Outside(fu, fv) <= CULL_MARGIN)
            return true;
    }
    return false;
}

// The contacts of the cell's triangle t (of the layout): the other geom against its plane, kept
// where they lie on the triangle.
template <bool zUp, int t>
int TriangleContacts(const CellQuery& query, const CellNodes& nodes, const CellFootprint& footprint, int i, int j,
                     int allowed, dContactGeom* contacts, int stride)
{
    constexpr const Triangle& triangle = LAYOUT<zUp>.triangles[t];
    constexpr int w = Axes<zUp>::w;
    if (!footprint.MayMeet(triangle))
        return 0;
    // Every contact of the plane lies within the core radius of the other geom's core segment, so
    // none is kept when the whole segment stays farther than that beyond the diagonal.
    const dReal scale = query.shape.inverseNodeLength;
    dReal outside = dInfinity;
    for (const dVector3& end : query.coreEnds)
        outside = std::min(outside, triangle.Outside((end[0] - i * query.shape.nodeLength) * scale,
                                                     (end[Axes<zUp>::v] - j * query.shape.nodeLength) * scale));
    if (outside * query.shape.nodeLength > query.coreRadius + CULL_MARGIN)
        return 0;
    const dReal* corners[3] = {nodes.At(triangle.corners[0]), nodes.At(triangle.corners[1]),
                               nodes.At(triangle.corners[2])};
    dVector3 sideA, sideB, localNormal, normal, through;
    Subtract(corners[1], corners[0], sideA);
    Subtract(corners[2], corners[0], sideB);
    dCalcVectorCross3(localNormal, sideA, sideB);
    if (!BoxReachesBelow(query.box, localNormal, corners[0], w))
        return 0;
    if (localNormal[w] < 0)
        dNegateVector3(localNormal);
    if (query.contactsUnderCore && !CoreContactMayLieOn<zUp>(query, triangle, localNormal, i, j))
        return 0;
    // The library scales the plane to a unit normal.
    query.frame.DirectionToWorld(localNormal, normal);
    query.frame.ToWorld(corners[0], through);
    const dGeomID plane = Scratch().plane;
    dGeomPlaneSetParams(plane, normal[0], normal[1], normal[2], dCalcVectorDot3(normal, through));
    dContactGeom found[SUB_CONTACTS];
    const int foundCount = dCollide(query.other, plane, query.subFlags, found, sizeof(dContactGeom));
    int count = 0;
    for (int k = 0; k < foundCount && count < allowed; ++k) {
        dVector3 local;
        query.frame.ToLocal(found[k].pos, local);
        const dReal u = local[0];
        const dReal v = local[Axes<zUp>::v];
        const dReal d = query.shape.nodeLength;
        if (u < i * d || u > (i + 1) * d || v < j * d || v > (j + 1) * d)
            continue;
        if (!triangle.Holds((u - i * d) / d, (v - j * d) / d))
            continue;
        dVector3 down;
        dCopyVector3(down, found[k].normal);
        dNegateVector3(down);
        FillContact(ContactAt(contacts, count++, stride), query, found[k].pos, down, found[k].depth);
    }
    return count;
}

template <bool zUp>
int CellContacts(const CellQuery& query, int i, int j, int allowed, dContactGeom* contacts, int stride)
{
    const CellNodes nodes = NodesOf<zUp>(query.shape, i, j);
    int count = 0;
    if (allowed > 0 && query.pointDepth)
        count += EdgeContacts<zUp>(query, nodes, i, j, allowed, contacts, stride);
    const CellFootprint footprint = FootprintOf<zUp>(query, i, j);
    if (footprint.Empty())
        return count;
    if (count < allowed)
        count += TriangleContacts<zUp, 0>(query, nodes, footprint, i, j, allowed - count,
                                          ContactAt(contacts, count, stride), stride);
    if (count < allowed)
        count += TriangleContacts<zUp, 1>(query, nodes, footprint, i, j, allowed - count,
                                          ContactAt(contacts, count, stride), stride);
    return count;
}

// Cell by cell over the range, i outer, j inner, while contacts are still allowed.
template <bool zUp>
int CollideRange(const CellQuery& query, int firstI, int lastI, int firstJ, int lastJ, int maximum,
                 dContactGeom* contacts, int stride)
{
    int count = 0;
    for (int i = firstI; i <= lastI; ++i)
        for (int j = firstJ; j <= lastJ && count < maximum; ++j)
            count += CellContacts<zUp>(query, i, j, maximum - count, ContactAt(contacts, count, stride), stride);
    return count;
}

// Cell range under the other geom's box, the deep-below shortcut, then cell by cell.
int CollideCells(dGeomID terrain, const TerrainShape& shape, dGeomID other, int type, int flags,
                 dContactGeom* contacts, int stride)
{
    const Frame frame = FrameOf(terrain, shape);
    dReal box[6];
    LocalBox(other, type, frame, box);
    const CellQuery query(terrain, shape, frame, other, type, flags, box);
    const int maximum = MaxContacts(flags);
    const int v = shape.vAxis();
    const int w = shape.wAxis();
    const dReal scale = 1 / shape.nodeLength;
    int firstI = CellIndex(box[0] * scale);
    int lastI = CellIndex(box[1] * scale);
    int firstJ = CellIndex(box[2 * v] * scale);
    int lastJ = CellIndex(box[2 * v + 1] * scale);
    if (shape.finite) {
        firstI = std::max(firstI, 0);
        firstJ = std::max(firstJ, 0);
        lastI = std::min(lastI, shape.nodes - 1);
        lastJ = std::min(lastJ, shape.nodes - 1);
    } else {
        lastI = std::min(lastI, firstI + shape.nodes);
        lastJ = std::min(lastJ, firstJ + shape.nodes);
    }
    if (firstI > lastI || firstJ > lastJ)
        return 0;
    if (type != dRayClass) {
        const dReal centreU = (box[0] + box[1]) / 2;
        const dReal centreV = (box[2 * v] + box[2 * v + 1]) / 2;
        const dReal top = box[2 * w + 1];
        const dReal height = HeightAt(shape, centreU, centreV);
        if (height > top) {
            dVector3 local, position, localNormal = {0, 0, 0}, normal;
            shape.Compose(centreU, centreV, top, local);
            localNormal[w] = -1;
            query.frame.ToWorld(local, position);
            query.frame.DirectionToWorld(localNormal, normal);
            FillContact(contacts, query, position, normal, std::min(height - top, (top - box[2 * w]) / 2));
            return 1;
        }
    }
    if (shape.zUp)
        return CollideRange<true>(query, firstI, lastI, firstJ, lastJ, maximum, contacts, stride);
    return CollideRange<false>(query, firstI, lastI, firstJ, lastJ, maximum, contacts, stride);
}

// A long ray over the y-terrain goes in segments of 32 units of horizontal travel; the first
// segment with a hit answers. Depths count from the start of the whole ray.
int MarchRay(dGeomID terrain, const TerrainShape& shape, dGeomID ray, dReal reach, int flags, dContactGeom* contacts,
             int stride)
{
    const dGeomID march = Scratch().marchRay;
    dGeomRaySetFirstContact(march, dGeomRayGetFirstContact(ray));
    dGeomRaySetBackfaceCull(march, dGeomRayGetBackfaceCull(ray));
    dGeomRaySetClosestHit(march, dGeomRayGetClosestHit(ray));
    dVector3 start, direction;
    dGeomRayGet(ray, start, direction);
    const dReal length = dGeomRayGetLength(ray);
    const dReal segment = length * MARCH_STEP / reach;
    dReal travelled = 0;
    auto run = [&](dReal segmentLength) {
        const dReal along = travelled * length / reach;
        dGeomRaySetLength(march, segmentLength);
        dGeomRaySet(march, start[0] + along * direction[0], start[1] + along * direction[1],
                    start[2] + along * direction[2], direction[0], direction[1], direction[2]);
        const int count = CollideCells(terrain, shape, march, dRayClass, flags, contacts, stride);
        for (int i = 0; i < count; ++i) {
            dContactGeom* contact = ContactAt(contacts, i, stride);
            contact->g2 = ray;
            contact->depth += along;
        }
        return count;
    };
    for (int segments = 0; travelled + MARCH_STEP < reach && segments < MAX_MARCH_SEGMENTS;
         travelled += MARCH_STEP, ++segments)
        if (const int count = run(segment))
            return count;
    return run((reach - travelled) * length / reach);
}

int CollideTerrain(dGeomID terrain, dGeomID other, int flags, dContactGeom* contacts, int stride)
{
    const TerrainShape& shape = TerrainShapeOf(terrain);
    const int type = dGeomGetClass(other);
    if (!shape.zUp && type == dRayClass) {
        dVector3 start, direction, local;
        dGeomRayGet(other, start, direction);
        FrameOf(terrain, shape).DirectionToLocal(direction, local);
        const dReal reach = dGeomRayGetLength(other) * std::sqrt(local[0] * local[0] + local[2] * local[2]);
        if (reach >= MIN_MARCH_REACH)
            return MarchRay(terrain, shape, other, reach, flags, contacts, stride);
    }
    return CollideCells(terrain, shape, other, type, flags, contacts, stride);
}

bool CollidesWithTerrain(int type, bool cylinder)
{
    return type == dSphereClass || type == dBoxClass || type == dCapsuleClass || type == dRayClass ||
           type == ConeLibraryClass() || (cylinder && type == dCylinderClass);
}

dGeomID Create(bool zUp, dSpaceID space, const float* heights, float length, int nodes,
               bool finite, bool placeable)
{
    if (!heights || nodes < 1 || !(length > 0)) {
        tkx::LogF(tkx::LOG_ERROR, "Terrain refused: %d nodes per side, length %g", nodes, length);
        return nullptr;
    }
    if (!StartLibrary())
        return nullptr;
    const bool powerOfTwo = std::has_single_bit(static_cast<unsigned>(nodes));
    if (!powerOfTwo)
        tkx::LogF(tkx::LOG_ERROR, "Terrain grid of %d nodes per side is not a power of two", nodes);
    const dGeomID terrain = dCreateGeom(zUp ? TerrainZLibraryClass() : TerrainYLibraryClass());
    TerrainShape& shape = TerrainShapeOf(terrain);
    const size_t count = static_cast<size_t>(nodes) * nodes;
    shape.heights = static_cast<float*>(tkx::Allocate(count * sizeof(float)));
    std::memcpy(shape.heights, heights, count * sizeof(float));
    shape.length = length;
    shape.nodeLength = static_cast<dReal>(length) / nodes;
    shape.inverseNodeLength = nodes / static_cast<dReal>(length);
    shape.nodes = nodes;
    shape.shift = static_cast<unsigned>(std::countr_zero(static_cast<unsigned>(nodes)));
    shape.mask = static_cast<unsigned>(nodes - 1);
    shape.powerOfTwo = powerOfTwo;
    shape.finite = finite;
    shape.placeable = placeable;
    shape.zUp = zUp;
    const auto [lowest, highest] = std::minmax_element(heights, heights + count);
    shape.lowest = *lowest;
    shape.highest = *highest;
    if (space)
        SpaceAdd(space, terrain);
    return terrain;
}

}  // namespace

dColliderFn* TerrainYColliderFor(int libraryClass)
{
    return CollidesWithTerrain(libraryClass, true) ? CollideTerrain : nullptr;
}

dColliderFn* TerrainZColliderFor(int libraryClass)
{
    return CollidesWithTerrain(libraryClass, false) ? CollideTerrain : nullptr;
}

void TerrainBox(dGeomID terrain, dReal box[6])
{
    const TerrainShape& shape = TerrainShapeOf(terrain);
    if (!shape.finite && shape.placeable) {
        dInfiniteAABB(terrain, box);
        return;
    }
    dReal local[6];
    const dReal span = shape.finite ? shape.length : dInfinity;
    local[0] = shape.finite ? 0 : -dInfinity;
    local[1] = span;
    local[2 * shape.vAxis()] = shape.finite ? 0 : -dInfinity;
    local[2 * shape.vAxis() + 1] = span;
    local[2 * shape.wAxis()] = shape.lowest;
    local[2 * shape.wAxis() + 1] = shape.highest;
    if (!shape.placeable) {
        std::memcpy(box, local, sizeof local);
        return;
    }
    const dReal* position = dGeomGetPosition(terrain);
    const dReal* rotation = dGeomGetRotation(terrain);
    for (int k = 0; k < 3; ++k) {
        box[2 * k] = box[2 * k + 1] = position[k];
        for (int j = 0; j < 3; ++j) {
            const dReal a = rotation[k * 4 + j] * local[2 * j];
            const dReal b = rotation[k * 4 + j] * local[2 * j + 1];
            box[2 * k] += std::min(a, b);
            box[2 * k + 1] += std::max(a, b);
        }
    }
}

void TerrainRelease(dGeomID terrain) { tkx::Release(TerrainShapeOf(terrain).heights); }

int TerrainClassBytes() { return sizeof(TerrainShape); }

dGeomID TerrainYCreate(dSpaceID space, const float* heights, float length, int nodes, bool finite, bool placeable)
{
    return Create(false, space, heights, length, nodes, finite, placeable);
}

dGeomID TerrainZCreate(dSpaceID space, const float* heights, float length, int nodes, bool finite, bool placeable)
{
    return Create(true, space, heights, length, nodes, finite, placeable);
}

float TerrainYPointDepth(dGeomID terrain, float x, float y, float z)
{
    return static_cast<float>(HeightY(TerrainShapeOf(terrain), x, z) - y);
}

float TerrainZPointDepth(dGeomID terrain, float x, float y, float z)
{
    return static_cast<float>(HeightZ(TerrainShapeOf(terrain), x, y) - z);
}

}  // namespace phys

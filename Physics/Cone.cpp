/*
 * Gives the library a cone class: the stored radius and length, the bounding box, and a collider
 * picked by the other geom's class. Planes are tested against three points of the solid, rays are
 * solved against side and base in the cone's own frame, and the other supported classes meet a
 * shared scratch sphere posed as the cone. Shape comes from the geom's class data and pose from
 * the library, so ConeCreate fills the shape before the geom joins a space.
 */
#include "Physics/Cone.h"

#include "Physics/ClassHooks.h"
#include "Physics/Geom.h"
#include "Physics/PhysicsLibrary.h"

#include <cmath>

namespace phys {
namespace {

struct ConeShape {
    dReal radius;
    dReal length;
};

// The shape sits in the class data the library keeps with the geom, so the cast needs a geom of
// the cone class and the reference lasts only as long as that geom.
ConeShape& ConeShapeOf(dGeomID cone) { return *static_cast<ConeShape*>(dGeomGetClassData(cone)); }

// Column of the rotation: 0 the local x axis, 2 the cone's axis.
void Axis(const dReal* rotation, int column, dVector3 axis)
{
    for (int i = 0; i < 3; ++i)
        axis[i] = rotation[i * 4 + column];
}

void Scale(dVector3 v, dReal factor)
{
    for (int i = 0; i < 3; ++i)
        v[i] *= factor;
}

// Plane n.p = d with a unit normal: the base centre, apex and the two ends of the base diameter
// nearest to and farthest from the plane are tried as contact points.
int CollideConePlane(dGeomID cone, dGeomID plane, int flags, dContactGeom* contacts, int stride)
{
    const int maximum = MaxContacts(flags);
    const ConeShape& shape = ConeShapeOf(cone);
    const dReal* centre = dGeomGetPosition(cone);
    const dReal* rotation = dGeomGetRotation(cone);
    dVector4 params;
    dGeomPlaneGetParams(plane, params);
    dVector3 axis, apex;
    Axis(rotation, 2, axis);
    for (int i = 0; i < 3; ++i)
        apex[i] = centre[i] + shape.length * axis[i];
    auto project = [&](const dReal* p, dVector3 out) {
        const dReal distance = dCalcVectorDot3(params, p) - params[3];
        for (int i = 0; i < 3; ++i)
            out[i] = p[i] - distance * params[i];
    };
    dVector3 centreOnPlane, otherOnPlane;
    project(centre, centreOnPlane);
    project(apex, otherOnPlane);
    // With the axis along the normal, centre and apex project to the same spot and give no
    // direction. A point out along the local x axis then replaces the apex; all base diameters are
    // equally near the plane in that pose.
    if (dCalcPointsDistance3(centreOnPlane, otherOnPlane) < 1e-9) {
        dVector3 side, sidePoint;
        Axis(rotation, 0, side);
        for (int i = 0; i < 3; ++i)
            sidePoint[i] = centre[i] + shape.length * side[i];
        project(sidePoint, otherOnPlane);
    }
    dVector3 toward;
    for (int i = 0; i < 3; ++i)
        toward[i] = centreOnPlane[i] - otherOnPlane[i];
    // Taking away the part along the axis leaves a radial direction, so after scaling to the
    // radius both ends lie on the base rim.
    const dReal along = dCalcVectorDot3(toward, axis);
    for (int i = 0; i < 3; ++i)
        toward[i] -= along * axis[i];
    dReal length = dCalcVectorLength3(toward);
    // The axis lies in the plane: the nearest base point is straight down the normal.
    if (length < 1e-12) {
        for (int i = 0; i < 3; ++i)
            toward[i] = -(params[i] - dCalcVectorDot3(params, axis) * axis[i]);
        length = dCalcVectorLength3(toward);
    }
    Scale(toward, shape.radius / length);
    dVector3 candidates[3];
    for (int i = 0; i < 3; ++i) {
        candidates[0][i] = apex[i];
        candidates[1][i] = centre[i] + toward[i];
        candidates[2][i] = centre[i] - toward[i];
    }
    int count = 0;
    for (const dVector3& point : candidates) {
        // Depth is positive behind the plane. A cone of radius 1 and length 2 standing upright at
        // z = -0.1 on the plane z = 0 gives -1.9 for the apex, which is dropped, and 0.1 for both
        // rim points: two contacts. If the limit is lower than the number of penetrating points,
        // the earlier candidates are kept, whatever their depth.
        const dReal depth = params[3] - dCalcVectorDot3(params, point);
        if (depth <= 0 || count >= maximum)
            continue;
        dContactGeom* contact = ContactAt(contacts, count++, stride);
        dCopyVector3(contact->pos, point);
        dCopyVector3(contact->normal, params);
        contact->depth = depth;
        contact->g1 = cone;
        contact->g2 = plane;
        contact->side1 = contact->side2 = -1;
    }
    return count;
}

// The roots u in [0, 1] of a u^2 + b u + c = 0; tiny negative discriminants (a ray through the
// apex) count as zero.
int Roots(dReal a, dReal b, dReal c, dReal roots[2])
{
    // A ray parallel to the slope of the side leaves a linear equation with at most one root to
    // report.
    if (std::fabs(a) < 1e-12) {
        if (b == 0)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    dReal discriminant = b * b - 4 * a * c;
    if (discriminant < 0 && discriminant > -1e-9 * b * b)
        discriminant = 0;
    if (discriminant < 0)
        return 0;
    if (discriminant == 0) {
        roots[0] = -b / (2 * a);
        return 1;
    }
    const dReal root = std::sqrt(discriminant);
    // With a negative a this is the larger root. The roots are neither sorted nor limited to [0,
    // 1] here; FirstRayHit does both jobs.
    roots[0] = (-b - root) / (2 * a);
    roots[1] = (-b + root) / (2 * a);
    return 2;
}

struct RayHit {
    dReal u;
    dVector3 point;   // local
    dVector3 normal;  // local, unit, outward
};

// The first hit of the ray on the cone's surface, in the cone's frame.
bool FirstRayHit(const ConeShape& shape, const dVector3 start, const dVector3 span, RayHit& first)
{
    // Room for two hits on the side and one on the base. A rejected candidate does not advance
    // count, so the next one overwrites its slot.
    RayHit hits[3];
    int count = 0;
    // The side satisfies x^2 + y^2 = k^2 (L - z)^2. Putting start + u * span into it gives a, b
    // and c, where w is how far the start lies below the apex.
    const dReal k = shape.radius / shape.length;
    const dReal w = shape.length - start[2];
    const dReal a = span[0] * span[0] + span[1] * span[1] - k * k * span[2] * span[2];
    const dReal b = 2 * (start[0] * span[0] + start[1] * span[1] + k * k * w * span[2]);
    const dReal c = start[0] * start[0] + start[1] * start[1] - k * k * w * w;
    dReal roots[2];
    const int rootCount = Roots(a, b, c, roots);
    for (int r = 0; r < rootCount; ++r) {
        RayHit& hit = hits[count];
        hit.u = roots[r];
        for (int i = 0; i < 3; ++i)
            hit.point[i] = start[i] + hit.u * span[i];
        // The equation describes an endless double cone; the height test drops the mirrored half
        // above the apex and everything below the base.
        if (hit.u < 0 || hit.u > 1 || hit.point[2] < 0 || hit.point[2] > shape.length)
            continue;
        // Gradient of x^2 + y^2 - k^2 (L - z)^2; at the apex it vanishes and the axis serves.
        hit.normal[0] = hit.point[0];
        hit.normal[1] = hit.point[1];
        hit.normal[2] = k * k * (shape.length - hit.point[2]);
        const dReal length = dCalcVectorLength3(hit.normal);
        if (length > 1e-12)
            Scale(hit.normal, 1 / length);
        else
            dAssignVector3(hit.normal, 0, 0, 1);
        ++count;
    }
    // A line crosses the closed surface at most twice, so two side hits rule out the base. A ray
    // level with the base is skipped because the step divides by span[2], and the strict radius
    // test leaves the rim to the side.
    if (count < 2 && span[2] != 0) {
        RayHit& hit = hits[count];
        hit.u = -start[2] / span[2];
        for (int i = 0; i < 3; ++i)
            hit.point[i] = start[i] + hit.u * span[i];
        if (hit.u >= 0 && hit.u <= 1 &&
            hit.point[0] * hit.point[0] + hit.point[1] * hit.point[1] < shape.radius * shape.radius) {
            dAssignVector3(hit.normal, 0, 0, -1);
            ++count;
        }
    }
    if (count == 0)
        return false;
    // Hits are not ordered by u. For radius 1, length 2, start (0, 0, -1) and span (0, 0, 4), the
    // side gives u = 0.75 at the apex and the base gives u = 0.25, so the base is returned with
    // normal (0, 0, -1).
    first = hits[0];
    for (int i = 1; i < count; ++i)
        if (hits[i].u < first.u)
            first = hits[i];
    return true;
}

// Ray first as the pair is defined; the library hands the cone first, so the contact is turned.
int CollideConeRay(dGeomID cone, dGeomID ray, int, dContactGeom* contacts, int)
{
    const ConeShape& shape = ConeShapeOf(cone);
    const dReal* position = dGeomGetPosition(cone);
    const dReal* rotation = dGeomGetRotation(cone);
    dVector3 rayStart, direction, offset, start, span, local;
    dGeomRayGet(ray, rayStart, direction);
    const dReal rayLength = dGeomRayGetLength(ray);
    // With the full length in the span, u from 0 to 1 covers exactly the ray, and u times the
    // length is the distance reported as depth.
    Scale(direction, rayLength);
    for (int i = 0; i < 3; ++i)
        offset[i] = rayStart[i] - position[i];
    // dMultiply1_331 applies the transposed rotation, world to local; dMultiply0_331 below turns
    // the hit back.
    dMultiply1_331(start, rotation, offset);
    dMultiply1_331(span, rotation, direction);
    RayHit hit;
    if (!FirstRayHit(shape, start, span, hit))
        return 0;
    dContactGeom* contact = contacts;
    dMultiply0_331(local, rotation, hit.point);
    for (int i = 0; i < 3; ++i)
        contact->pos[i] = position[i] + local[i];
    dMultiply0_331(contact->normal, rotation, hit.normal);
    // The hit normal points outward, but a contact normal points into g1, which is the cone here.
    Scale(contact->normal, -1);
    contact->depth = hit.u * rayLength;
    contact->g1 = cone;
    contact->g2 = ray;
    contact->side1 = contact->side2 = -1;
    return 1;
}

// Spheres, boxes, capsules and triangle meshes meet the cone's stand-in sphere.
int CollideConeAsSphere(dGeomID cone, dGeomID other, int flags, dContactGeom* contacts, int stride)
{
    // The sphere is shared, so radius and pose are set anew on each call. It is centred on the
    // base: with radius 1 and length 3, nothing above local height 1 gives a contact.
    const dGeomID sphere = Scratch().sphere;
    dGeomSphereSetRadius(sphere, ConeShapeOf(cone).radius);
    const dReal* position = dGeomGetPosition(cone);
    dGeomSetPosition(sphere, position[0], position[1], position[2]);
    dGeomSetRotation(sphere, dGeomGetRotation(cone));
    const int count = dCollide(sphere, other, flags, contacts, stride);
    for (int i = 0; i < count; ++i) {
        dContactGeom* contact = ContactAt(contacts, i, stride);
        // Contacts must lead back to the cone, not the scratch geom; both sides are checked, so
        // the order the library chose does not matter.
        if (contact->g1 == sphere)
            contact->g1 = cone;
        if (contact->g2 == sphere)
            contact->g2 = cone;
    }
    return count;
}

}  // namespace

dColliderFn* ConeColliderFor(int libraryClass)
{
    switch (libraryClass) {
    case dPlaneClass: return CollideConePlane;
    case dRayClass: return CollideConeRay;
    case dSphereClass:
    case dBoxClass:
    case dCapsuleClass:
    case dTriMeshClass: return CollideConeAsSphere;
    default: return nullptr;
    }
}

void ConeBox(dGeomID cone, dReal box[6])
{
    const ConeShape& shape = ConeShapeOf(cone);
    const dReal* position = dGeomGetPosition(cone);
    dVector3 axis;
    Axis(dGeomGetRotation(cone), 2, axis);
    for (int i = 0; i < 3; ++i) {
        const dReal extent = shape.radius + shape.length * std::fabs(axis[i]);
        box[2 * i] = position[i] - extent;
        box[2 * i + 1] = position[i] + extent;
    }
}

int ConeClassBytes() { return sizeof(ConeShape); }

dGeomID ConeCreate(dSpaceID space, float radius, float length)
{
    if (!StartLibrary())
        return nullptr;
    const dGeomID cone = dCreateGeom(ConeLibraryClass());
    ConeShapeOf(cone) = {radius, length};
    if (space)
        SpaceAdd(space, cone);
    return cone;
}

void ConeSetParams(dGeomID cone, float radius, float length)
{
    // The values are not checked here; length must not be zero, because the ray test and
    // ConePointDepth divide by it.
    ConeShapeOf(cone) = {radius, length};
    GeomMoved(cone);
}

void ConeGetParams(dGeomID cone, float* radius, float* length)
{
    *radius = static_cast<float>(ConeShapeOf(cone).radius);
    *length = static_cast<float>(ConeShapeOf(cone).length);
}

float ConePointDepth(dGeomID cone, float x, float y, float z)
{
    const ConeShape& shape = ConeShapeOf(cone);
    const dReal* position = dGeomGetPosition(cone);
    const dVector3 offset = {x - position[0], y - position[1], z - position[2]};
    dVector3 local;
    dMultiply1_331(local, dGeomGetRotation(cone), offset);
    // Room left to the side, measured parallel to the base, not square to the slope. For radius 1
    // and length 2, the local point (0, 0, 1) gives 1 - 0.5 - 0 = 0.5; its distances to base and
    // apex height are both 1, so the result is 0.5.
    const dReal radial = shape.radius - shape.radius * local[2] / shape.length -
                         std::sqrt(local[0] * local[0] + local[1] * local[1]);
    return static_cast<float>(std::fmin(radial, std::fmin(local[2], shape.length - local[2])));
}

}  // namespace phys

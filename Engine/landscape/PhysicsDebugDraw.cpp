/*
 * Turns physics geoms, universal joints and masses into debug lines, triangles and boxes sent
 * through IDebugPrimitives. DrawDebugGeom chooses the world matrix, then DrawGeomWireframe emits
 * the shape around its own origin under that matrix. ApplicationDebugPrimitives passes the
 * primitives on to the application and drops them while there is no device.
 */
#include "Engine/landscape/PhysicsDebugDraw.h"

#include "Core/Log.h"
#include "Core/stringtkx.h"
#include "Engine/DeviceValues.h"
#include "Engine/tkxapp.h"
#include "Physics/GeomClasses.h"
#include "dxrender9/IDevice.h"

#include <ode/collision.h>
#include <ode/objects.h>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace physicsdebugdraw {
namespace {

// The counts and the angles below belong together: 8 bands of 22.5 degrees reach from pole to
// pole, 8 sectors of 45 degrees go once round.
constexpr int kSphereBands = 8, kSphereSectors = 8, kRoundSectors = 8;
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kBandAngle = 22.5f * kDegree, kSectorAngle = 45.0f * kDegree;

tkx::IDevice* Device()
{
    return tkx::APP0 ? tkx::APP0->GetDevice() : nullptr;
}

CVector ToVector(const dReal* v)
{
    return CVector(float(v[0]), float(v[1]), float(v[2]));
}

// The library's quaternions put w first.
Quaternion ToQuaternion(const dReal* q)
{
    return Quaternion(float(q[1]), float(q[2]), float(q[3]), float(q[0]));
}

CMatrix Placement(const Quaternion& rotation, const CVector& position)
{
    CMatrix matrix;
    matrix.SetRotationTranslation(rotation, position);
    return matrix;
}

CMatrix GeomPlacement(dGeomID geom)
{
    dQuaternion rotation;
    dGeomGetQuaternion(geom, rotation);
    return Placement(ToQuaternion(rotation), ToVector(dGeomGetPosition(geom)));
}

// (r, 0, 0) turned by the latitude about z, then by the longitude about y: the poles on y.
CVector SpherePoint(float radius, int band, int sector)
{
    // Band 0 is the pole at -90 degrees and band 8 the one at +90. Band 4 with sector 2 has
    // latitude 0 and longitude 90, which gives (0, 0, -radius).
    const float latitude = float(band) * kBandAngle - 90.0f * kDegree;
    const float longitude = float(sector) * kSectorAngle;
    return CVector(radius * std::cos(latitude) * std::cos(longitude), radius * std::sin(latitude),
                   -radius * std::cos(latitude) * std::sin(longitude));
}

// The sphere's patches; with a length the sectors of the half with z <= 0 move by -length / 2
// along z and the others by +length / 2 (a capsule's ends).
void DrawSphereMesh(IDebugPrimitives& draw, float radius, float length, uint32_t colour)
{
    for (int band = 0; band < kSphereBands; ++band)
        for (int sector = 0; sector < kSphereSectors; ++sector) {
            // Sectors 0 to 3 cover longitudes 0 to 180, where z is not positive. All four corners
            // of a patch take the same shift, so the two halves move apart unstretched and leave a
            // gap at the middle, which DrawRoundSide closes for a capsule. A length of 0 leaves
            // the sphere whole.
            const CVector shift(0.0f, 0.0f, sector < kSphereSectors / 2 ? -length / 2 : length / 2);
            const CVector a = SpherePoint(radius, band, sector) + shift;
            const CVector b = SpherePoint(radius, band + 1, sector) + shift;
            const CVector c = SpherePoint(radius, band + 1, sector + 1) + shift;
            const CVector d = SpherePoint(radius, band, sector + 1) + shift;
            draw.Triangle(a, b, c, colour);
            draw.Triangle(a, c, d, colour);
        }
}

CVector RimPoint(float radius, int sector, float z)
{
    const float angle = float(sector) * kSectorAngle;
    return CVector(radius * std::cos(angle), radius * std::sin(angle), z);
}

// The side of a round shape around z between z = +length / 2 and -length / 2.
void DrawRoundSide(IDebugPrimitives& draw, float radius, float length, uint32_t colour)
{
    for (int sector = 0; sector < kRoundSectors; ++sector) {
        const CVector topA = RimPoint(radius, sector, length / 2), topB = RimPoint(radius, sector + 1, length / 2);
        const CVector lowA = RimPoint(radius, sector, -length / 2), lowB = RimPoint(radius, sector + 1, -length / 2);
        draw.Triangle(topA, topB, lowB, colour);
        draw.Triangle(topA, lowB, lowA, colour);
    }
}

void DrawCylinderCaps(IDebugPrimitives& draw, float radius, float length, uint32_t colour)
{
    // Each cap is a fan round its centre, with the same rim points as the side, so the edges meet.
    for (int sector = 0; sector < kRoundSectors; ++sector)
        for (float z : {length / 2, -length / 2})
            draw.Triangle(CVector(0.0f, 0.0f, z), RimPoint(radius, sector, z), RimPoint(radius, sector + 1, z), colour);
}

void DrawTriMesh(IDebugPrimitives& draw, dGeomID geom, uint32_t colour)
{
    const int count = dGeomTriMeshGetTriangleCount(geom);
    for (int i = 0; i < count; ++i) {
        dVector3 a, b, c;
        // ODE returns these corners in world space, with the geom's own position and rotation
        // already applied.
        dGeomTriMeshGetTriangle(geom, i, &a, &b, &c);
        draw.Triangle(ToVector(a), ToVector(b), ToVector(c), colour);
    }
}

}  // namespace
}  // namespace physicsdebugdraw

// PushWorld and PopWorld each look the device up anew, so the matrix stack stays balanced only if
// the device neither appears nor goes away between the two calls.
void ApplicationDebugPrimitives::PushWorld(const CMatrix& world)
{
    if (tkx::IDevice* device = physicsdebugdraw::Device()) {
        device->PushWorldMatrix();
        device->SetWorldMatrix(&world);
    }
}

void ApplicationDebugPrimitives::PopWorld()
{
    if (tkx::IDevice* device = physicsdebugdraw::Device())
        device->PopWorldMatrix();
}

void ApplicationDebugPrimitives::Line(const CVector& a, const CVector& b, uint32_t colour)
{
    if (physicsdebugdraw::Device())
        tkx::APP0->DrawLine(a, b, colour);
}

void ApplicationDebugPrimitives::Triangle(const CVector& a, const CVector& b, const CVector& c, uint32_t colour)
{
    if (physicsdebugdraw::Device())
        tkx::APP0->DrawTriangle(a, b, c, colour);
}

void ApplicationDebugPrimitives::Box(const CVector& min, const CVector& max, uint32_t colour)
{
    if (physicsdebugdraw::Device())
        tkx::APP0->DrawBox(min, max, colour);
}

uint32_t DebugColour(const void* handle)
{
    // The low 32 bits of the address serve as the colour, so an object keeps its colure for as
    // long as it stays at the same address.
    return uint32_t(reinterpret_cast<uintptr_t>(handle)) | tkx::kOpaqueBlack;
}

void DrawDebugGeom(IDebugPrimitives& draw, dGeomID geom)
{
    const int geomClass = phys::GeomClass(geom);
    // This range test depends on the order of the class numbers: whatever lies between these two
    // is drawn under its own placement.
    if (geomClass >= phys::SPHERE_CLASS && geomClass <= phys::CYLINDER_CLASS) {
        draw.PushWorld(physicsdebugdraw::GeomPlacement(geom));
        DrawGeomWireframe(draw, geom);
        draw.PopWorld();
    } else if (geomClass == phys::TRANSFORM_CLASS) {
        dGeomID inner = dGeomTransformGetGeom(geom);
        if (!inner)
            return;
        // The placement of the encapsulated geom is relative to the transform geom, so it is
        // applied first and the outer one after it. Without rotation, an inner geom at (1, 0, 0)
        // in a transform at (10, 0, 0) appears at (11, 0, 0).
        draw.PushWorld(CMatrix::Multiply(physicsdebugdraw::GeomPlacement(inner), physicsdebugdraw::GeomPlacement(geom)));
        DrawGeomWireframe(draw, inner);
        draw.PopWorld();
    } else {
        // Meshes come through here without a pushed matrix, since a placement would move their
        // world-space triangles a second time. Unsupported classes also arrive here and end in the
        // log line.
        DrawGeomWireframe(draw, geom);
    }
}

void DrawGeomWireframe(IDebugPrimitives& draw, dGeomID geom)
{
    using namespace physicsdebugdraw;
    const uint32_t colour = DebugColour(geom);
    switch (phys::GeomClass(geom)) {
    case phys::SPHERE_CLASS:
        DrawSphereMesh(draw, float(dGeomSphereGetRadius(geom)), 0.0f, colour);
        break;
    case phys::BOX_CLASS: {
        dVector3 lengths;
        dGeomBoxGetLengths(geom, lengths);
        // ODE gives full side lengths, while the box is drawn from its centre outwards.
        const CVector half = ToVector(lengths) * 0.5f;
        draw.Box(half * -1.0f, half, colour);
        break;
    }
    case phys::CAPSULE_CLASS: {
        dReal radius = 0, length = 0;
        dGeomCapsuleGetParams(geom, &radius, &length);
        // ODE's capsule length leaves out the round ends: radius 1 and length 4 reach from z = -3
        // to z = 3, with the side covering -2 to 2.
        DrawSphereMesh(draw, float(radius), float(length), colour);
        DrawRoundSide(draw, float(radius), float(length), colour);
        break;
    }
    case phys::CYLINDER_CLASS: {
        dReal radius = 0, length = 0;
        dGeomCylinderGetParams(geom, &radius, &length);
        DrawCylinderCaps(draw, float(radius), float(length), colour);
        DrawRoundSide(draw, float(radius), float(length), colour);
        break;
    }
    case phys::TRIMESH_CLASS:
        DrawTriMesh(draw, geom, colour);
        break;
    default:
        tkx::LogLine(tkx::LOG_INFO, FormatStr("Error: invalid geom class: %d", phys::GeomClass(geom)));
        break;
    }
}

void DrawDebugJoint(IDebugPrimitives& draw, dJointID joint)
{
    using namespace physicsdebugdraw;
    // The joint has to be a universal joint, as its anchor and axes are read with the getters for
    // that type.
    dVector3 anchor, axis1, axis2;
    dJointGetUniversalAnchor(joint, anchor);
    dJointGetUniversalAxis1(joint, axis1);
    dJointGetUniversalAxis2(joint, axis2);
    const CVector at = ToVector(anchor);
    // A joint may be attached to the static world on one side; that side has no body and gets no
    // line.
    for (int index : {0, 1})
        if (dBodyID body = dJointGetBody(joint, index))
            draw.Line(ToVector(dBodyGetPosition(body)), at, DebugColour(joint));
    // The axes are unit vectors, so each line is one world unit long.
    draw.Line(at, at + ToVector(axis1), tkx::kOpaqueBlack);
    draw.Line(at, at + ToVector(axis2), tkx::kOpaqueBlack);
}

void DrawDebugMass(IDebugPrimitives& draw, const dMass& mass, const CVector& position, const Quaternion& rotation)
{
    const float m = float(mass.mass);
    // ODE stores the inertia as three rows of four values, which puts the diagonal at 0, 5 and 10.
    // The other elements are ignored, so the box follows the given rotation and not the principal
    // axes.
    const float i11 = float(mass.I[0]), i22 = float(mass.I[5]), i33 = float(mass.I[10]);
    // The half extents of the box with that inertia; a mass of 0 or less has none.
    const auto half = [m](float sum) { return m > 0.0f ? 0.5f * std::sqrt(std::fmax(0.0f, 6.0f * sum / m)) : 0.0f; };
    // A box with sides x, y, z has i11 = m (y^2 + z^2) / 12 and so on, so i22 + i33 - i11 leaves m
    // x^2 / 6. With mass 12 and inertia 52, 40, 20 the first sum is 8, the side is sqrt(6 * 8 /
    // 12) = 2 and the half extent 1; the other two come to 2 and 3.
    const CVector extent(half(i22 + i33 - i11), half(i11 + i33 - i22), half(i11 + i22 - i33));
    draw.PushWorld(physicsdebugdraw::Placement(rotation, position));
    draw.Box(extent * -1.0f, extent, DebugColour(&mass));
    draw.PopWorld();
}

/*
 * Builds collision geoms in a given space and ties each to a wrapper object that the kernel
 * creates by class name. Terrain, water quads and pass cells take their place or extent when they
 * are made. Statics come from a model's collision mesh and shape records with the scale already in
 * their sizes, and keep an unscaled offset and a rotation relative to their node. Place then
 * combines that local transform with the node's, so it has to follow MakeStatics and needs the
 * same scale.
 */
#include "Engine/landscape/StaticGeoms.h"

#include "Core/Kernel.h"
#include "Core/Log.h"
#include "Core/math/CMatrix.h"
#include "Core/math/Quaternion.h"
#include "Engine/landscape/GeomObject.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "Physics/Geom.h"
#include "Physics/Terrain.h"

#include <cmath>
#include <numbers>
#include <ode/collision.h>

namespace staticgeoms {
namespace {

constexpr float kTerrainSampleSpacing = 8.0f;

// The cast is unchecked, so className must name T or a class derived from it. The result can be
// null, and the callers test for that.
template <class T> T* NewWrapper(const char* className)
{
    return static_cast<T*>(tkx::g_Kernel->New(className));
}

// Zero counts as a size; negative values, infinities and NaN do not.
bool IsSize(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}

bool IsFinite(const CVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The triangle mesh of the model's collision vertices and triangles; null without triangles, or
// when one names a vertex beyond the list or a vertex is not a point.
GeomObjectStatics* MakeStaticsMesh(dSpaceID space, const tkx::AnimatedModel& model, const CVector& scale,
                                   const CStr& nodeName)
{
    // Both lists are checked in full before the wrapper is created, so a refused mesh leaves
    // nothing behind to release.
    const tkx::Vector<CVector>& points = model.m_CollisionVertices;
    const tkx::Vector<tkx::CollisionTriangle>& triangles = model.m_CollisionTriangles;
    if (points.empty() || triangles.empty())
        return nullptr;
    tkx::Vector<uint32_t> indices;
    indices.reserve(triangles.size() * 3);
    for (const tkx::CollisionTriangle& triangle : triangles)
        for (const uint16_t vertex : triangle.vertices) {
            // Indices count from 0, so one equal to the number of points is already out of range:
            // with 8 points, 7 is the last that passes.
            if (vertex >= points.size()) {
                tkx::LogF(tkx::LOG_ERROR,
                          "Error: collision mesh of node '%s' names vertex %u of %u; the mesh is left out",
                          nodeName.c_str(), unsigned(vertex), unsigned(points.size()));
                return nullptr;
            }
            indices.push_back(vertex);
        }
    tkx::Vector<float> vertices;
    vertices.reserve(points.size() * 3);
    for (const CVector& point : points) {
        if (!IsFinite(point)) {
            tkx::LogF(tkx::LOG_ERROR,
                      "Error: collision mesh of node '%s' has a vertex that is not a point; the mesh is left out",
                      nodeName.c_str());
            return nullptr;
        }
        // The scale goes into the vertices themselves, since Place sets only a position and a
        // rotation on the geom.
        vertices.push_back(point.x * scale.x);
        vertices.push_back(point.y * scale.y);
        vertices.push_back(point.z * scale.z);
    }
    auto* wrapper = NewWrapper<GeomObjectStatics>("GeomObjectStatics");
    if (wrapper)
        wrapper->BuildTriMesh(space, std::move(vertices), std::move(indices));
    return wrapper;
}

// The geom of a shape record at the scale, and its rotation relative to the node (a capsule
// lies along the library's local z: it is turned 90 degrees about local x); null, with a log
// line, for an unknown kind, a size that is not one or a placement that is not finite.
dGeomID MakeShapeGeom(dSpaceID space, const tkx::PhysicShape& shape, const CVector& scale, const CStr& nodeName,
                      Quaternion& rotation)
{
    // The absolute value keeps a mirrored scale from turning a size negative. A negative size in
    // the record itself stays negative and is refused by IsSize.
    const CVector size(shape.size.x * std::fabs(scale.x), shape.size.y * std::fabs(scale.y),
                       shape.size.z * std::fabs(scale.z));
    // Spheres and capsules take the x scale alone, for the length as well, so they keep their
    // proportions under an uneven scale. A capsule of radius 0.5 and length 2 at scale (-2, 1, 1)
    // gets radius 1 and length 4.
    const float radius = shape.size.x * std::fabs(scale.x);
    const float length = shape.size.y * std::fabs(scale.x);
    rotation = shape.rotation;
    if (!IsFinite(shape.position) || !IsFinite(shape.rotation)) {
        tkx::LogF(tkx::LOG_ERROR, "Error: collision shape of node '%s' has a placement that is not one; it is left out",
                  nodeName.c_str());
        return nullptr;
    }
    switch (shape.kind) {
    case tkx::PhysicShape::BOX:
        if (IsSize(size.x) && IsSize(size.y) && IsSize(size.z))
            return dCreateBox(space, size.x, size.y, size.z);
        // A refused size leaves the switch here, as in the other cases, and reaches the shared log
        // line below it; an unknown kind logs and returns by itself.
        break;
    case tkx::PhysicShape::SPHERE:
        if (IsSize(radius))
            return dCreateSphere(space, radius);
        break;
    case tkx::PhysicShape::CAPSULE:
        if (IsSize(radius) && IsSize(length)) {
            // The sine and cosine of 45 degrees, half the turn, as a quaternion holds half the
            // angle.
            const float half = std::numbers::sqrt2_v<float> * 0.5f;
            rotation = shape.rotation * Quaternion(half, 0.0f, 0.0f, half);
            return dCreateCapsule(space, radius, length);
        }
        break;
    default:
        tkx::LogF(tkx::LOG_ERROR, "Error: collision shape of node '%s' has the unknown kind %d; it is left out",
                  nodeName.c_str(), int(shape.kind));
        return nullptr;
    }
    tkx::LogF(tkx::LOG_ERROR, "Error: collision shape of node '%s' has a size that is not one; it is left out",
              nodeName.c_str());
    return nullptr;
}

}  // namespace

// The side length passed on is n times the spacing, so n = 64 gives 512 units. The wrapper is made
// first, so that no geom is created when that fails.
GeomObjectLandscape* MakeTerrain(dSpaceID space, const float* heights, int n)
{
    auto* wrapper = NewWrapper<GeomObjectLandscape>("GeomObjectLandscape");
    if (!wrapper)
        return nullptr;
    wrapper->SetGeom(phys::TerrainYCreate(space, heights, float(n) * kTerrainSampleSpacing, n, true, false));
    phys::GeomEnable(wrapper->GetGeom());
    return wrapper;
}

GeomObjectWater* MakeWaterQuad(dSpaceID space, int col, int row, float height)
{
    auto* wrapper = NewWrapper<GeomObjectWater>("GeomObjectWater");
    if (!wrapper)
        return nullptr;
    // The corners are computed in the space's own coordinates, so the quad needs no placement
    // afterwards. Column 2 starts at twice kWaterQuadSize, where column 1 ends.
    const float x0 = float(col) * kWaterQuadSize, z0 = float(row) * kWaterQuadSize;
    const float x1 = x0 + kWaterQuadSize, z1 = z0 + kWaterQuadSize;
    // Corners 0 and 1 lie on the z0 edge, 2 and 3 on the z1 edge; the triangles share the diagonal
    // from 1 to 2. Changing this order means changing the indices too.
    tkx::Vector<float> vertices = {x0, height, z0, x1, height, z0, x0, height, z1, x1, height, z1};
    // Both triangles face up.
    tkx::Vector<uint32_t> indices = {2, 1, 0, 3, 1, 2};
    wrapper->BuildTriMesh(space, std::move(vertices), std::move(indices));
    wrapper->SetDestroyGeom(false);
    return wrapper;
}

GeomObjectPassCell* MakePassCell(dSpaceID space, const CVector& centre, bool slowZone)
{
    auto* wrapper = NewWrapper<GeomObjectPassCell>("GeomObjectPassCell");
    if (!wrapper)
        return nullptr;
    const dGeomID box = dCreateBox(space, kPassCellSize, kPassCellHeight, kPassCellSize);
    // A box geom is placed by its middle, so the cell reaches half of kPassCellHeight above and
    // below the centre.
    phys::GeomSetPosition(box, centre.x, centre.y, centre.z);
    wrapper->SetGeom(box);
    wrapper->SetLocalTransform(CVector(0.0f, 0.0f, 0.0f), Quaternion());
    wrapper->SetSlowZone(slowZone);
    wrapper->SetDestroyGeom(false);
    return wrapper;
}

// Appends to out without clearing it: at most one mesh wrapper, then one for each shape that could
// be made. A missing or refused mesh does not keep the shapes from being tried, and a refused
// shape does not stop the ones after it.
void MakeStatics(dSpaceID space, const tkx::AnimatedModel& model, const CVector& scale, const CStr& nodeName,
                 tkx::Vector<GeomObjectStatics*>& out)
{
    if (GeomObjectStatics* mesh = MakeStaticsMesh(space, model, scale, nodeName)) {
        mesh->SetLocalTransform(CVector(0.0f, 0.0f, 0.0f), Quaternion());
        out.push_back(mesh);
    }
    for (const tkx::PhysicShape& shape : model.m_PhysicShapes) {
        Quaternion rotation;
        const dGeomID geom = MakeShapeGeom(space, shape, scale, nodeName, rotation);
        if (!geom)
            continue;
        auto* wrapper = NewWrapper<GeomObjectStatics>("GeomObjectStatics");
        if (!wrapper) {
            // The geom already belongs to the space but has no wrapper to hold it, so it is
            // destroyed here rather than left colliding.
            phys::GeomDestroy(geom);
            continue;
        }
        wrapper->SetGeom(geom);
        // The position is stored unscaled because Place multiplies it by the scale; scaling it
        // here as well would apply the scale twice.
        wrapper->SetLocalTransform(shape.position, rotation);
        out.push_back(wrapper);
    }
}

// The wrapper must already hold its geom. The stored local transform is only read, so the call can
// be repeated whenever the node moves, without error building up.
void Place(GeomObject& wrapper, const CVector& scale, const CVector& nodePosition, const Quaternion& nodeRotation)
{
    const CVector& offset = wrapper.GetLocalPos();
    CMatrix local, node;
    local.SetRotationTranslation(wrapper.GetLocalRot(),
                                 CVector(offset.x * scale.x, offset.y * scale.y, offset.z * scale.z));
    node.SetRotationTranslation(nodeRotation, nodePosition);
    // The local transform applies first, then the node's. An offset of (1, 0, 0) at scale 2 under
    // an unrotated node at (10, 0, 0) ends at x = 12; with the factors swapped, a turned node
    // would no longer swing the offset around itself.
    const CMatrix world = CMatrix::Multiply(local, node);
    Quaternion rotation;
    rotation.FromMatrix(world);
    // ODE keeps quaternions with w first, so the rotation is converted before it is handed over.
    dQuaternion libraryRotation;
    phys::ToLibraryQuaternion(rotation, libraryRotation);
    phys::GeomSetQuaternion(wrapper.GetGeom(), libraryRotation);
    phys::GeomSetPosition(wrapper.GetGeom(), world.m41, world.m42, world.m43);
}

}  // namespace staticgeoms

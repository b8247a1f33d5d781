// Physics debug drawing: the wireframe of a physics geom at its world place (spheres, boxes,
// capsules, cylinders, geom transforms, triangle meshes), the anchor and axes of a universal
// joint, and the box whose inertia equals a body's mass. Game objects call these from their
// debug displays; the landscape draws the enabled statics of its active collision cells under
// cgDraw (Landscape::DrawCollisionDebug). Each physics object keeps one opaque colour: its
// handle with the top byte forced to 0xFF.
//
// Everything is drawn through IDebugPrimitives; ApplicationDebugPrimitives is the application's
// debug lines, triangles and boxes over its device's world-matrix stack.
#pragma once
#include "Core/math/CMatrix.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <ode/common.h>
#include <ode/mass.h>

#include <cstdint>

class IDebugPrimitives {
public:
    // Pushes the world matrix and sets it; PopWorld restores the one before.
    virtual void PushWorld(const CMatrix& world) = 0;
    virtual void PopWorld() = 0;
    virtual void Line(const CVector& a, const CVector& b, uint32_t colour) = 0;
    virtual void Triangle(const CVector& a, const CVector& b, const CVector& c, uint32_t colour) = 0;
    virtual void Box(const CVector& min, const CVector& max, uint32_t colour) = 0;

protected:
    ~IDebugPrimitives() = default;
};

// The application's helpers (tkxApplication::DrawLine, DrawTriangle, DrawBox) and its device's
// world stack; draws nothing without an application or a device.
class ApplicationDebugPrimitives final : public IDebugPrimitives {
public:
    void PushWorld(const CMatrix& world) override;
    void PopWorld() override;
    void Line(const CVector& a, const CVector& b, uint32_t colour) override;
    void Triangle(const CVector& a, const CVector& b, const CVector& c, uint32_t colour) override;
    void Box(const CVector& min, const CVector& max, uint32_t colour) override;
};

// The opaque colour of a physics object.
uint32_t DebugColour(const void* handle);
// The geom at its world place: spheres, boxes, capsules and cylinders under their own world
// matrix, a geom transform's geom under both placements, triangle meshes as they are.
void DrawDebugGeom(IDebugPrimitives& draw, dGeomID geom);
// The geom in its local frame (triangle meshes in world coordinates); any other class logs
// "Error: invalid geom class: <n>" and draws nothing.
void DrawGeomWireframe(IDebugPrimitives& draw, dGeomID geom);
// Lines from each body of the joint to its anchor, in the joint's colour, and the two axes from
// the anchor in opaque black.
void DrawDebugJoint(IDebugPrimitives& draw, dJointID joint);
// The box with the mass's inertia, centred at the position and turned by the rotation.
void DrawDebugMass(IDebugPrimitives& draw, const dMass& mass, const CVector& position, const Quaternion& rotation);

// Geom wraps one collision geom of a game object. It gives the geom the engine's defaults (all
// category and collide bits of the low 16 set, the owner's callback), and it remembers the
// rectangle of collision cells (CollisionCells.h) into which it links its owner's id, so that
// a moving object relinks only when its rectangle changes. SphereGeom, BoxGeom, RayGeom,
// CCylinderGeom, CylinderGeom, TriMeshGeom, GeomCollider and IntersectionSphere are its kinds.
// The wrapper owns its geom: deleting it destroys the geom.
//
// Moved notifications. The physics layer stores the callback given to a geom but never calls
// it (Physics/Geom.h). Game bodies give their geoms OnGeomMoved (PhysicHelpers.h) all the same:
// the slot marks a geom as one whose owner is found from its user data. What OnGeomMoved does
// (the nodes of the bodies follow their colliders, the cells follow the owner's link sphere)
// runs from PhysicObj::FollowBody, which calls the callbacks of the geoms on the owner's body and
// relinks its cells: after every integration (the body-moved callback) and after every kinematic
// move of the object (PhysicObj::SetMassCenter). The pose setters of PhysicBody move its node
// themselves.
#pragma once
#include "Core/Allocate.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"
#include "Physics/Geom.h"

#include <ode/common.h>

namespace tkx::cmn {
class XmlFile;
class XmlNode;
}  // namespace tkx::cmn

namespace ai {

// An inclusive rectangle of cells; (0, 0, -1, -1) covers none.
struct CellRect {
    int x0 = 0;
    int z0 = 0;
    int x1 = -1;
    int z1 = -1;
    bool operator==(const CellRect&) const = default;
};

class Geom : public tkx::KernelHeap {
public:
    Geom(dGeomID geom, phys::GeomCallback callback);
    virtual ~Geom();
    Geom(const Geom&) = delete;
    Geom& operator=(const Geom&) = delete;

    // The physics dump's attributes on the element: "Position" ("%.3f" x 3), "Rotation" (x y z w,
    // "%.4f" each), "Enabled" (0 or 1) and "Space", a number that tells the spaces of one dump
    // apart and is never read back.
    virtual void SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element) const;

    dGeomID GetGeom() const { return m_geom; }
    const CellRect& GetCellRect() const { return m_cellRect; }
    // The cells under the geom's bounds, clamped into the grid (counted as one relink in the
    // debug counter "relinks to collision cells"); the empty rectangle without a grid.
    CellRect ComputeCellRect() const;
    // Links the id into the cells of the rectangle (computed when none is given) and keeps it;
    // id -1 changes nothing.
    void LinkToCells(int32_t id, const CellRect* rect = nullptr);
    // Removes the id from the cells of the kept rectangle, which stays.
    void UnlinkFromCells(int32_t id);
    // Relinks only when the rectangle changed.
    void UpdateCells(int32_t id);
    // Sets the dirty flag of every cell of the kept rectangle.
    void FlagCellsDirty() const;

    bool IsEnabled() const { return phys::GeomIsEnabled(m_geom); }
    void Enable() { phys::GeomEnable(m_geom); }
    // Contact joints of this geom attach no body on its side: other bodies meet it as a fixed
    // obstacle and its own body is not pushed.
    void SetContactsStatic() { phys::GeomHideBody(m_geom); }
    void GetAABB(CVector& minimum, CVector& maximum) const;
    CVector GetPosition() const;
    Quaternion GetRotation() const;
    // The engine's class number (Physics/GeomClasses.h): 0 sphere, 1 box, 2 capsule, 3 cylinder,
    // 5 ray, 6 transform (GeomCollider), 7 triangle mesh.
    int GetClassId() const;
    // Out of the space that holds it, into the given one.
    void SetSpace(dSpaceID space);

private:
    dGeomID m_geom;
    CellRect m_cellRect;
};

// Registers the debug counter of the rectangle computations.
void RegisterCellRelinksCounter();

}  // namespace ai

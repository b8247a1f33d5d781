// The static world's collision wrappers: one registered object per physics geom of the terrain,
// a water quad, the statics of a scene node, a road piece or a cell of the player pass map. The
// geom's user data is the wrapper, so the contact dispatch learns from the wrapper's class what
// was hit. A wrapped geom collides only with movable objects (category 1, collide bits
// 0xFFFFFFFE) and is enabled only while an active collision cell holds it (AddUser and
// RemoveUser count those cells). The owner releases the geom with FreeGeom before deleting the
// wrapper: the destructor leaves the geom alone.
#pragma once
#include "Core/Object.h"

#include <ode/common.h>

class GeomObject : public Object {
public:
    GeomObject() = default;
    // A copy starts in the default state: nothing is copied.
    GeomObject(const GeomObject&) : Object() {}
    Object* Clone() const override;

    // Takes the geom: collision bits, the wrapper as user data, disabled while no cell uses it.
    void SetGeom(dGeomID geom);
    dGeomID GetGeom() const { return m_geom; }
    // The first active cell enables the geom (when enabling is allowed), the last one leaving
    // disables it.
    void AddUser();
    void RemoveUser();
    void ClearUsers();
    int GetUsers() const { return m_users; }
    // Switches the geom regardless of the cells; enabling waits for the enable permission.
    void SetEnabled(bool on);
    void SetEnableAllowed(bool allowed) { m_enableAllowed = allowed; }
    // The inclusive rectangle of cells (column x, row z) the wrapper lies in.
    void SetCellRect(const int first[2], const int last[2]);
    const int* GetCellMin() const { return m_cellMin; }
    const int* GetCellMax() const { return m_cellMax; }
    // Destroys the geom while the wrapper may; the collision-cell grid owns wrappers that may not.
    void FreeGeom();
    bool DestroysGeom() const { return m_destroyGeom; }
    void SetDestroyGeom(bool destroy) { m_destroyGeom = destroy; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    bool m_destroyGeom = true;
    dGeomID m_geom = nullptr;
    bool m_enableAllowed = true;
    int m_cellMin[2] = {0, 0};
    int m_cellMax[2] = {-1, -1};
    int m_users = 0;
};

// The level's terrain height grid.
class GeomObjectLandscape : public GeomObject {
public:
    Object* Clone() const override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

// One 32 x 32 water quad.
class GeomObjectWater : public GeomObject {
public:
    Object* Clone() const override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

// The collision of a static scene node.
class GeomObjectStatics : public GeomObject {
public:
    Object* Clone() const override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

// A piece of road.
class GeomObjectRoad : public GeomObject {
public:
    Object* Clone() const override;
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }
};

// A box over one cell of the player pass map: a wall, or a slow zone.
class GeomObjectPassCell : public GeomObject {
public:
    Object* Clone() const override;
    bool IsSlowZone() const { return m_slowZone; }
    void SetSlowZone(bool slowZone) { m_slowZone = slowZone; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    bool m_slowZone = false;
};

// Registers each of the six wrapper classes that is not registered yet.
void RegisterLandscapeClasses();

// The static world's collision wrappers: one registered object per physics geom of the terrain,
// a water quad, the statics of a scene node, a road piece or a cell of the player pass map. The
// geom's user data is the wrapper, so the contact dispatch learns from the wrapper's class what
// was hit. A wrapped geom collides only with movable objects (category 1, collide bits
// 0xFFFFFFFE) and is enabled only while an active collision cell holds it (AddUser and
// RemoveUser count those cells). The owner releases the geom with FreeGeom before deleting the
// wrapper: the destructor leaves the geom alone.
//
// A triangle-mesh wrapper keeps the vertex and index arrays its mesh data refers to (BuildTriMesh);
// a statics wrapper also keeps its placement relative to the owning scene node.
#pragma once
#include "Core/CreationOrder.h"
#include "Core/KernelAllocator.h"
#include "Core/Object.h"
#include "Core/math/CVector.h"
#include "Core/math/Quaternion.h"

#include <ode/common.h>
#include <ode/collision_trimesh.h>

#include <cstdint>

class RoadNode;

class GeomObject : public Object {
public:
    GeomObject() = default;
    // A copy starts in the default state: nothing is copied.
    GeomObject(const GeomObject&) : Object() {}
    Object* Clone() const override;

    // Takes the geom: collision bits, the wrapper as user data, disabled while no cell uses it.
    void SetGeom(dGeomID geom);
    dGeomID GetGeom() const { return m_geom; }
    // A triangle-mesh geom in the space over the arrays (three floats per vertex, three indices
    // per triangle), which the wrapper keeps while the geom lives; SetGeom follows.
    void BuildTriMesh(dSpaceID space, tkx::Vector<float> vertices, tkx::Vector<uint32_t> indices);
    const tkx::Vector<float>& GetVertices() const { return m_vertices; }
    const tkx::Vector<uint32_t>& GetIndices() const { return m_indices; }
    // The placement relative to the owning node: the offset in the node's unscaled units.
    void SetLocalTransform(const CVector& position, const Quaternion& rotation);
    const CVector& GetLocalPos() const { return m_localPos; }
    const Quaternion& GetLocalRot() const { return m_localRot; }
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
    // Destroys the geom and its mesh data while the wrapper may (the collision-cell grid owns
    // wrappers that may not); frees the arrays in every case.
    void FreeGeom();
    bool DestroysGeom() const { return m_destroyGeom; }
    void SetDestroyGeom(bool destroy) { m_destroyGeom = destroy; }
    const tkx::CreationOrder& Made() const { return m_made; }

    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    tkx::CreationOrder m_made;
    CVector m_localPos{0.0f, 0.0f, 0.0f};
    Quaternion m_localRot;
    dTriMeshDataID m_trimeshData = nullptr;
    tkx::Vector<float> m_vertices;
    tkx::Vector<uint32_t> m_indices;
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

// A piece of road: the road node whose piece it is (not owned).
class GeomObjectRoad : public GeomObject {
public:
    Object* Clone() const override;
    RoadNode* GetRoadNode() const { return m_roadNode; }
    void SetRoadNode(RoadNode* node) { m_roadNode = node; }
    static tkx::Class s_class;
    static tkx::Class* StaticClass() { return &s_class; }
    tkx::Class* GetClass() const override { return &s_class; }

private:
    RoadNode* m_roadNode = nullptr;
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

// Registers each of the six wrapper classes and the road node class that is not registered yet.
void RegisterLandscapeClasses();

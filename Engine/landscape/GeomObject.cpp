/*
 * Implements the wrapper that ties a physics geom to a registered class and decides when the geom
 * is enabled. A geom arrives through SetGeom, directly or from BuildTriMesh, and starts disabled
 * while the user count is zero. AddUser and RemoveUser then switch it as the count leaves or
 * reaches zero. FreeGeom takes everything down in reverse order of dependence. The subclasses here
 * add only their class record and their Clone.
 */
#include "Engine/landscape/GeomObject.h"

#include "Core/Kernel.h"
#include "Engine/landscape/roads/RoadNode.h"
#include "Physics/Geom.h"

#include <ode/collision.h>

// BuildTriMesh hands its uint32_t array to ODE, which reads it as dTriIndex.
static_assert(sizeof(dTriIndex) == sizeof(uint32_t), "triangle indices are 32-bit");

tkx::Class GeomObject::s_class = {"GeomObject", sizeof(GeomObject), tkx::CreateInstanceOf<GeomObject>,
                                  &Object::StaticClass};
tkx::Class GeomObjectLandscape::s_class = {"GeomObjectLandscape", sizeof(GeomObjectLandscape),
                                           tkx::CreateInstanceOf<GeomObjectLandscape>, &GeomObject::StaticClass};
tkx::Class GeomObjectWater::s_class = {"GeomObjectWater", sizeof(GeomObjectWater),
                                       tkx::CreateInstanceOf<GeomObjectWater>, &GeomObject::StaticClass};
tkx::Class GeomObjectStatics::s_class = {"GeomObjectStatics", sizeof(GeomObjectStatics),
                                         tkx::CreateInstanceOf<GeomObjectStatics>, &GeomObject::StaticClass};
tkx::Class GeomObjectRoad::s_class = {"GeomObjectRoad", sizeof(GeomObjectRoad),
                                      tkx::CreateInstanceOf<GeomObjectRoad>, &GeomObject::StaticClass};
tkx::Class GeomObjectPassCell::s_class = {"GeomObjectPassCell", sizeof(GeomObjectPassCell),
                                          tkx::CreateInstanceOf<GeomObjectPassCell>, &GeomObject::StaticClass};

// Each Clone makes a default object of its own class; geom, mesh and user count are not carried
// over.
Object* GeomObject::Clone() const { return new GeomObject(); }
Object* GeomObjectLandscape::Clone() const { return new GeomObjectLandscape(); }
Object* GeomObjectWater::Clone() const { return new GeomObjectWater(); }
Object* GeomObjectStatics::Clone() const { return new GeomObjectStatics(); }
Object* GeomObjectRoad::Clone() const { return new GeomObjectRoad(); }
Object* GeomObjectPassCell::Clone() const { return new GeomObjectPassCell(); }

void GeomObject::SetGeom(dGeomID geom)
{
    m_geom = geom;
    if (!geom)
        return;
    dGeomSetCategoryBits(geom, 1);
    // All bits but the lowest. Two wrapped geoms never match, since 1 & 0xFFFFFFFE is 0 in both
    // directions.
    dGeomSetCollideBits(geom, 0xFFFFFFFEu);
    phys::GeomSetData(geom, this);
    // With users already counted the geom is left as it came, because those cells expect it to be
    // active.
    if (m_users == 0)
        phys::GeomDisable(geom);
}

void GeomObject::BuildTriMesh(dSpaceID space, tkx::Vector<float> vertices, tkx::Vector<uint32_t> indices)
{
    // The arrays move into the members first, because ODE keeps pointers to them instead of
    // copying. They must not be resized while the mesh data lives.
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    m_trimeshData = dGeomTriMeshDataCreate();
    // ODE wants the number of vertices but the number of single indices: a quad of 12 floats and 6
    // indices passes 4 and 6.
    dGeomTriMeshDataBuildSingle(m_trimeshData, m_vertices.data(), 3 * sizeof(float), int(m_vertices.size() / 3),
                                m_indices.data(), int(m_indices.size()), 3 * sizeof(uint32_t));
    SetGeom(dCreateTriMesh(space, m_trimeshData, nullptr, nullptr, nullptr));
}

void GeomObject::SetLocalTransform(const CVector& position, const Quaternion& rotation)
{
    m_localPos = position;
    m_localRot = rotation;
}

void GeomObject::AddUser()
{
    if (m_users == 0 && m_enableAllowed && m_geom)
        phys::GeomEnable(m_geom);
    // Counted even when the geom could not be enabled, so that each RemoveUser has its match.
    ++m_users;
}

void GeomObject::RemoveUser()
{
    if (--m_users == 0 && m_geom)
        phys::GeomDisable(m_geom);
}

void GeomObject::ClearUsers()
{
    m_users = 0;
    if (m_geom)
        phys::GeomDisable(m_geom);
}

// Leaves the user count alone, so the next AddUser from zero or RemoveUser to zero switches the
// geom again.
void GeomObject::SetEnabled(bool on)
{
    if (!m_geom)
        return;
    if (!on)
        phys::GeomDisable(m_geom);
    else if (m_enableAllowed)
        phys::GeomEnable(m_geom);
}

void GeomObject::SetCellRect(const int first[2], const int last[2])
{
    m_cellMin[0] = first[0];
    m_cellMin[1] = first[1];
    m_cellMax[0] = last[0];
    m_cellMax[1] = last[1];
}

void GeomObject::FreeGeom()
{
    // The geom goes before the mesh data it refers to, and the arrays under both go last.
    if (m_destroyGeom) {
        if (m_geom)
            phys::GeomDestroy(m_geom);
        if (m_trimeshData)
            dGeomTriMeshDataDestroy(m_trimeshData);
        m_geom = nullptr;
        m_trimeshData = nullptr;
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    tkx::Vector<float>().swap(m_vertices);
    tkx::Vector<uint32_t>().swap(m_indices);
}

void RegisterLandscapeClasses()
{
    // The lookup by name lets this be called repeatedly without registering a class twice.
    for (tkx::Class* cl : {GeomObject::StaticClass(), GeomObjectWater::StaticClass(),
                           GeomObjectLandscape::StaticClass(), GeomObjectStatics::StaticClass(),
                           GeomObjectRoad::StaticClass(), GeomObjectPassCell::StaticClass(), RoadNode::StaticClass()})
        if (!tkx::g_Kernel->FindClass(cl->m_name))
            tkx::g_Kernel->RegisterClass(cl);
}

/*
 * Builds and manages the geoms by which an object or obstacle takes part in intersection queries.
 * Each Init call first resets the shape, then records an owner and makes a sphere around it;
 * obstacles get a box as well. Objects are remembered by id and looked up on demand, nodes by
 * pointer. The position, rotation and radius getters read the sphere, with neutral values when
 * there is none, while bounds and debug drawing also take in the box.
 */
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"

#include "Core/math/Quaternion.h"
#include "Engine/landscape/PhysicsDebugDraw.h"
#include "Engine/scene/nodes/SgNode.h"
#include "Engine/skelModel/AnimatedModel.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/PhysicObj.h"
#include "GameLogic/Objects/Base/PhysicObjPrototypeInfo.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/BoxGeom.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionSphere.h"
#include "GameLogic/Objects/PhysicBodies/PhysicHelpers.h"
#include "GameLogic/Utils.h"

#include <algorithm>
#include <ode/collision.h>

namespace ai {

IntersectionShape::~IntersectionShape()
{
    Clear();
}

int IntersectionShape::Release()
{
    // Kept in a local because the member is gone after the delete. The count starts at 0, so a
    // holder must call AddRef before its Release.
    const int count = --m_refCount;
    if (count <= 0)
        delete this;
    return count;
}

void IntersectionShape::Reset()
{
    // The reference count is left alone, so present holders keep a valid shape when it is
    // initialised again.
    Clear();
    m_enabled = true;
    m_ownerId = INVALID_ID;
    m_ownerNode = nullptr;
}

IntersectionShape* IntersectionShape::InitFromObj(PhysicObj* obj)
{
    Reset();
    const auto* prototype = static_cast<const PhysicObjPrototypeInfo*>(obj->GetPrototypeInfo());
    m_sphere = IntersectionSphere::Create(1, this, prototype ? prototype->GetIntersectionRadius() : 0.0f);
    // Attached to the body, the sphere takes its pose from then on and needs no positioning here.
    if (dBodyID body = obj->GetBody())
        dGeomSetBody(m_sphere->GetGeom(), body);
    m_ownerId = obj->GetId();
    return this;
}

IntersectionShape* IntersectionShape::InitFromDesc(const ShapeDescription& desc, SgNode* rootNode)
{
    Reset();
    m_ownerNode = rootNode;
    const CVector size = desc.boundsMax - desc.boundsMin;
    m_box = BoxGeom::Create(nullptr, size, nullptr);
    const Quaternion q = QuaternionFromRows(desc.axes[0], desc.axes[1], desc.axes[2]);
    dQuaternion libraryOrder;
    phys::ToLibraryQuaternion(q, libraryOrder);
    // The description's position serves directly as the box's centre; the bounds contribute only
    // the size.
    phys::GeomSetPosition(m_box->GetGeom(), desc.position.x, desc.position.y, desc.position.z);
    phys::GeomSetQuaternion(m_box->GetGeom(), libraryOrder);
    // Half the diagonal reaches the corners at any rotation: sides 2, 3 and 6 have diagonal 7, so
    // the radius is 3.5.
    m_sphere = IntersectionSphere::Create(1, this, size.Length() * 0.5f);
    phys::GeomSetPosition(m_sphere->GetGeom(), desc.position.x, desc.position.y, desc.position.z);
    return this;
}

IntersectionShape* IntersectionShape::InitFromNode(SgNode* node)
{
    Reset();
    m_ownerNode = node;
    const tkx::AnimatedModel* model = GetItemModel(GetNodeItem(node));
    // The shape keeps its owner node but has no geoms; GetRadius then returns 0.
    if (!model)
        return this;
    const CVector size = model->m_BoundsMax - model->m_BoundsMin;
    // Where the node's update placed it: a level's nodes stand on the terrain, their origins
    // relative to its height.
    const Quaternion& rotation = node->GetWorldRotation();
    // The model's origin need not be its middle, so the midpoint of the bounds is rotated and
    // added. Bounds (0, 0, 0) to (2, 4, 2) on an unturned node at (10, 0, 0) give centre (11, 2,
    // 1).
    const CVector centre =
        node->GetWorldPosition() + rotation.Rotate((model->m_BoundsMin + model->m_BoundsMax) * 0.5f);
    dQuaternion libraryOrder;
    phys::ToLibraryQuaternion(rotation, libraryOrder);
    m_box = BoxGeom::Create(nullptr, size, nullptr);
    phys::GeomSetPosition(m_box->GetGeom(), centre.x, centre.y, centre.z);
    phys::GeomSetQuaternion(m_box->GetGeom(), libraryOrder);
    m_sphere = IntersectionSphere::Create(1, this, size.Length() * 0.5f);
    phys::GeomSetPosition(m_sphere->GetGeom(), centre.x, centre.y, centre.z);
    return this;
}

void IntersectionShape::Clear()
{
    // Nulling the pointers lets Clear run repeatedly, as it does when a reset shape is later
    // destroyed.
    delete m_sphere;
    m_sphere = nullptr;
    delete m_box;
    m_box = nullptr;
}

void IntersectionShape::Enable()
{
    if (m_sphere)
        m_sphere->Enable();
    if (m_box)
        m_box->Enable();
    m_enabled = true;
}

void IntersectionShape::Disable()
{
    if (m_sphere)
        phys::GeomDisable(m_sphere->GetGeom());
    if (m_box)
        phys::GeomDisable(m_box->GetGeom());
    m_enabled = false;
}

Obj* IntersectionShape::GetOwnerObj() const
{
    // Resolving the id at each call means that an object already gone yields null instead of a
    // stale pointer.
    return m_ownerId != INVALID_ID && theObjects ? theObjects->GetEntityByObjId(m_ownerId) : nullptr;
}

Object* IntersectionShape::GetOwner() const
{
    // A valid id decides alone: if its object is gone the result is null, with no fall back to the
    // node.
    if (m_ownerId != INVALID_ID)
        return GetOwnerObj();
    return m_ownerNode;
}

void IntersectionShape::ResetOwner()
{
    m_ownerId = INVALID_ID;
    m_ownerNode = nullptr;
}

float IntersectionShape::GetRadius() const
{
    return m_sphere ? m_sphere->GetRadius() : 0.0f;
}

CVector IntersectionShape::GetPosition() const
{
    return m_sphere ? m_sphere->GetPosition() : CVector(0, 0, 0);
}

Quaternion IntersectionShape::GetRotation() const
{
    return m_sphere ? m_sphere->GetRotation() : Quaternion(0, 0, 0, 1);
}

CVector IntersectionShape::GetOwnerVelocity() const
{
    Obj* owner = GetOwnerObj();
    // The kind check is what makes the cast below valid, since the id may name an object that has
    // no physics.
    if (!owner || !owner->IsKindOf(PhysicObj::StaticClass()))
        return CVector(0, 0, 0);
    return static_cast<PhysicObj*>(owner)->GetLinearVelocity();
}

void IntersectionShape::GetAABB(CVector& minimum, CVector& maximum) const
{
    // Read without a null check, so a shape left without geoms must not get here.
    m_sphere->GetAABB(minimum, maximum);
    if (!m_box)
        return;
    CVector boxMinimum;
    CVector boxMaximum;
    m_box->GetAABB(boxMinimum, boxMaximum);
    minimum.Set(std::min(minimum.x, boxMinimum.x), std::min(minimum.y, boxMinimum.y), std::min(minimum.z, boxMinimum.z));
    maximum.Set(std::max(maximum.x, boxMaximum.x), std::max(maximum.y, boxMaximum.y), std::max(maximum.z, boxMaximum.z));
}

void IntersectionShape::DrawDebug(IDebugPrimitives& draw) const
{
    if (!m_enabled)
        return;
    if (const Obj* owner = GetOwnerObj()) {
        tkx::Vector<SgNode*> nodes;
        owner->CollectNodes(nodes);
        // Only the first node is tested. An owner without nodes, or a shape with no owner object,
        // goes on to be drawn.
        if (!nodes.empty() && !WasRenderedThisFrame(*nodes.front()))
            return;
    }
    if (m_box)
        DrawDebugGeom(draw, m_box->GetGeom());
    else if (m_sphere)
        DrawDebugGeom(draw, m_sphere->GetGeom());
}

}  // namespace ai

// PhysicObj: activation and sleep, the collision cells, the own space, physics on and off, the
// intersection shape and the queued changes.
#include "GameLogic/Objects/Base/PhysicObj.h"

#include "Core/Log.h"
#include "Engine/ThreadChecks.h"
#include "Engine/landscape/CollisionCell.h"
#include "GameLogic/DynamicScene.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/IntersectionShape.h"
#include "GameLogic/Objects/PhysicBodies/Geoms/SphereGeom.h"
#include "Physics/Body.h"
#include "Physics/Collide.h"
#include "Physics/Island.h"

#include <algorithm>
#include <ode/ode.h>

namespace ai {
namespace {

// Lets the collision cells, which store only ids, reach the container's objects. It has no state
// of its own, so one instance serves all callers.
class ContainerCellObjects final : public ICellObjects {
public:
    // The object is written only when the answer is kPhysicObj; with the other two answers the
    // caller's pointer keeps its old value.
    Lookup Find(int32_t id, ICellObject*& object) override
    {
        Obj* obj = theObjects ? theObjects->GetEntityByObjId(id) : nullptr;
        if (!obj)
            return Lookup::kMissing;
        if (!obj->IsKindOf(PhysicObj::StaticClass()))
            return Lookup::kNotPhysicObj;
        // The kind check above makes this cast valid. The cast is needed because ICellObject is a
        // second base, so its address within the object differs from that of Obj.
        object = static_cast<PhysicObj*>(obj);
        return Lookup::kPhysicObj;
    }
};

}  // namespace

ICellObjects& PhysicObj::GetCellObjects()
{
    static ContainerCellObjects objects;
    return objects;
}

// Undoes Deactivate: the body is enabled and its geoms are shown to contacts again. Collision that
// was switched off permanently stays off, because bit 1 is then clear.
void PhysicObj::Activate()
{
    if (const dBodyID body = GetBody())
        phys::BodyEnable(body);
    EnableGeoms();
    m_state |= PS_BODY_AWAKE;
    // With the awake bit already set, this only zeroes the active cell count and returns, so the
    // own space has to be switched on separately below.
    RelinkToCollisionCells();
    m_bodyEnabled = true;
    if (m_state & PS_COLLISION_ON)
        ResumeCollision(false);
}

void PhysicObj::DeactivateBody()
{
    const dBodyID body = GetBody();
    if (body)
        phys::BodyDisable(body);
    // Must be cleared before the relink, which counts cells only for a sleeping object.
    m_state &= ~PS_BODY_AWAKE;
    RelinkToCollisionCells();
    m_bodyEnabled = false;
    RelinkToCollisionCells();
    // A contact joint left over from an earlier pass could let an awake neighbour wake this body
    // again.
    if (body)
        phys::BodyDetachContactJoints(body);
}

void PhysicObj::Deactivate()
{
    DeactivateBody();
    DisableGeoms();
}

// The relink then only zeroes the cell count; the own space stays switched as it was.
void PhysicObj::MarkBodyAwake()
{
    m_state |= PS_BODY_AWAKE;
    RelinkToCollisionCells();
}

bool PhysicObj::IsAwakeInPhysics() const
{
    return m_updatedByPhysics != 0 && (m_state & PS_BODY_AWAKE);
}

bool PhysicObj::IsSleepingWithCollision() const
{
    // Both bits are compared at once: states 2 and 6 pass, 3 fails because the body is awake, and
    // 0 fails because collision is off.
    return (m_state & (PS_BODY_AWAKE | PS_COLLISION_ON)) == PS_COLLISION_ON;
}

void PhysicObj::RelinkToCollisionCells()
{
    tkx::AssertMainThread();
    // Counting restarts from zero, so repeated calls do not add up. An awake object, or one with
    // collision off, keeps the zero and leaves its space alone.
    m_activeCells = 0;
    if (!IsSleepingWithCollision())
        return;
    CellRect rect;
    GetCellBounds(rect);
    // The bounds are inclusive: x 2 to 3 and z 5 to 5 visit two cells. Without a grid the count
    // stays zero and the own space is switched off.
    if (const CollisionCells* cells = GetCollisionCells())
        for (int x = rect.x0; x <= rect.x1; ++x)
            for (int z = rect.z0; z <= rect.z1; ++z)
                if (CollisionCell* cell = cells->GetCollisionCell(x, z)) {
                    if (cell->m_active)
                        ++m_activeCells;
                    cell->m_dirty = true;
                }
    // Passing false keeps bit 1 set, so the object still counts as sleeping with collision and a
    // later cell activation can bring its space back.
    if (m_activeCells > 0)
        ResumeCollision(false);
    else
        SuspendCollision(false);
}

void PhysicObj::OnCellActivated()
{
    // Tested before the increment, so only the step from 0 to 1 switches the space on.
    if (IsSleepingWithCollision() && m_activeCells == 0)
        ResumeCollision(false);
    ++m_activeCells;
}

void PhysicObj::OnCellDeactivated()
{
    // Decremented before the test, so only the step to 0 switches the space off: with two active
    // cells, losing one changes nothing.
    --m_activeCells;
    if (IsSleepingWithCollision() && m_activeCells == 0)
        SuspendCollision(false);
}

void PhysicObj::SuspendCollision(bool permanently)
{
    // A space is itself a geom in the library, so disabling it takes out everything inside. A
    // space that is not owned is left alone, since it may hold other objects' geoms.
    if (m_ownSpace && m_ownsSpace)
        phys::GeomDisable(reinterpret_cast<dGeomID>(m_ownSpace));
    if (permanently)
        m_state &= ~PS_COLLISION_ON;
}

void PhysicObj::ResumeCollision(bool permanently)
{
    if (m_ownSpace && m_ownsSpace)
        phys::GeomEnable(reinterpret_cast<dGeomID>(m_ownSpace));
    if (permanently)
        m_state |= PS_COLLISION_ON;
}

void PhysicObj::LinkToCollisionCells()
{
    tkx::AssertMainThread();
    m_linkSphere->LinkToCells(GetId());
}

void PhysicObj::UnlinkFromCollisionCells()
{
    tkx::AssertMainThread();
    m_linkSphere->UnlinkFromCells(GetId());
}

void PhysicObj::UpdateCollisionCellLinks()
{
    tkx::AssertMainThread();
    // A removed object is skipped, so a late move cannot put its id back into the cells.
    if (!(GetFlags() & OF_REMOVED))
        m_linkSphere->UpdateCells(GetId());
}

void PhysicObj::FlagCollisionCellsDirty()
{
    m_linkSphere->FlagCellsDirty();
}

void PhysicObj::GetCellBounds(CellRect& rect) const
{
    rect = m_linkSphere->ComputeCellRect();
}

void PhysicObj::SetLinkRadius(float radius)
{
    // A radius of 0.3 becomes 1, and an infinite one becomes 1e30, which keeps the bounds finite.
    m_linkSphere->SetRadius(std::clamp(radius, 1.0f, 1e30f));
}

void PhysicObj::CreateSpace(bool force)
{
    if (!((!m_ownSpace && m_ownsSpace) || force))
        return;
    // The main space must not change while a pass is walking it, so a space created then goes into
    // the second one.
    const dSpaceID parent = phys::InCollisionPass() ? g_SecondSpace
                                                                                           : g_MainCollisionSpace;
    m_ownSpace = dSimpleSpaceCreate(nullptr);
    // By default the library destroys a space's geoms along with it; switched off, the geoms
    // outlive the space.
    dSpaceSetCleanup(m_ownSpace, 0);
    if (parent)
        phys::SpaceAdd(parent, reinterpret_cast<dGeomID>(m_ownSpace));
}

void PhysicObj::ReplaceSpace()
{
    const dSpaceID parent = phys::InCollisionPass() ? g_SecondSpace
                                                                                           : g_MainCollisionSpace;
    const dSpaceID space = dSimpleSpaceCreate(nullptr);
    dSpaceSetCleanup(space, 0);
    if (parent)
        phys::SpaceAdd(parent, reinterpret_cast<dGeomID>(space));
    // Destroys the old space if it was owned and marks the new one as not owned, hence the flag
    // set again below. If the old one was not owned, this does nothing and the assignments below
    // simply leave it behind.
    SetSpace(space);
    m_ownSpace = space;
    m_ownsSpace = true;
}

void PhysicObj::SetSpace(dSpaceID space)
{
    if (!m_ownSpace || !m_ownsSpace)
        return;
    phys::SpaceDestroy(m_ownSpace);
    m_ownSpace = space;
    // From here on suspending and resuming skip this space, and a further SetSpace has no effect.
    m_ownsSpace = false;
}

void PhysicObj::RelinkToSpace(dSpaceID space)
{
    if (!m_ownSpace || !m_ownsSpace) {
        tkx::LogLine(tkx::LOG_ERROR, CStr("Error: attempt to relink ") + Describe() +
                                         " which is transferred to another space");
        return;
    }
    const dGeomID own = reinterpret_cast<dGeomID>(m_ownSpace);
    // A geom can be in only one space at a time, so it must leave its holder before it is added.
    if (const dSpaceID holder = phys::GeomGetSpace(own))
        phys::SpaceRemove(holder, own);
    phys::SpaceAdd(space, own);
}

void PhysicObj::SetUpdatingByODE(bool byPhysics)
{
    const dBodyID body = GetBody();
    if (byPhysics && m_updatedByPhysics == 0) {
        if (body) {
            phys::BodyAttachIsland(body, g_World);
            // Velocity and gathered forces are cleared so that nothing left from before carries
            // into the first step.
            dBodySetLinearVel(body, 0, 0, 0);
            dBodySetAngularVel(body, 0, 0, 0);
            dBodySetForce(body, 0, 0, 0);
            dBodySetTorque(body, 0, 0, 0);
        }
        m_updatedByPhysics = 1;
        // Whether a cell is active depends on IsAwakeInPhysics, whose answer has just changed.
        FlagCollisionCellsDirty();
    } else if (!byPhysics && m_updatedByPhysics == 1) {
        if (body)
            phys::BodyDetachIsland(body);
        m_updatedByPhysics = 0;
        FlagCollisionCellsDirty();
    }
}

void PhysicObj::EnableIntersectionShape(bool enable)
{
    if (!m_intersectionShape)
        return;
    if (enable)
        m_intersectionShape->Enable();
    else
        m_intersectionShape->Disable();
}

void PhysicObj::DropIntersectionShape()
{
    if (!m_intersectionShape)
        return;
    // Others may still hold a reference to the shape, so it must forget this object before ours is
    // released.
    m_intersectionShape->ResetOwner();
    m_intersectionShape.reset();
}

void PhysicObj::QueueActivate()
{
    m_pendingChanges |= PC_ACTIVATE;
    if (theObjects)
        theObjects->AddToPendingList(this);
}

// Whether the body is awake is judged when the change is applied, not here.
void PhysicObj::QueueActivateIfAwake()
{
    m_pendingChanges |= PC_ACTIVATE_IF_AWAKE;
    if (theObjects)
        theObjects->AddToPendingList(this);
}

void PhysicObj::QueueDeactivate()
{
    m_pendingChanges |= PC_DEACTIVATE;
    if (theObjects)
        theObjects->AddToPendingList(this);
}

void PhysicObj::QueueSleep()
{
    m_pendingChanges |= PC_SLEEP;
    if (theObjects)
        theObjects->AddToPendingList(this);
}

// A second call before the changes are applied overwrites the first, so the last rotation wins.
void PhysicObj::QueueRotation(const Quaternion& rotation)
{
    m_pendingRotation = rotation;
    m_pendingChanges |= PC_ROTATION;
    if (theObjects)
        theObjects->AddToPendingList(this);
}

void PhysicObj::QueuePosition(const CVector& position)
{
    m_pendingPosition = position;
    m_pendingChanges |= PC_POSITION;
    if (theObjects)
        theObjects->AddToPendingList(this);
}

// The bits are applied in a fixed order, whatever order they were queued in. Sleep and
// deactivation come after activation, so activate and sleep queued together (0x4 | 0x8 = 0xC)
// leave the object asleep.
void PhysicObj::ApplyPendingChanges()
{
    const uint32_t changes = m_pendingChanges;
    if (changes & PC_ROTATION)
        SetRotation(m_pendingRotation);
    if (changes & PC_POSITION)
        SetPosition(m_pendingPosition);
    if (changes & PC_ACTIVATE)
        Activate();
    const dBodyID body = GetBody();
    // A body that is disabled but may fall asleep by itself also qualifies.
    if ((changes & PC_ACTIVATE_IF_AWAKE) && body &&
        (phys::BodyIsEnabled(body) || phys::BodyGetAutoDisableFlag(body)))
        Activate();
    if (changes & PC_SLEEP)
        DeactivateBody();
    if (changes & PC_DEACTIVATE) {
        Deactivate();
        // Clears bit 1 too, so state 3 ends as 0 and an activated cell no longer brings the space
        // back, as it can after QueueSleep.
        SuspendCollision(true);
    }
    m_pendingChanges = 0;
}

}  // namespace ai

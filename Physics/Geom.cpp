/*
 * Keeps disabled geoms out of the library's space lists by moving them to a linked list on the
 * space's own record, and holds back list changes while a collision pass walks those lists.
 * Enabling, disabling, adding and removing go through Request, which applies a change at once or
 * queues it for the outermost LeaveCollisionPass. The record hung on a geom also carries caller
 * data, a callback, the hidden-body flag and the link to an enclosing transform; GeomDestroy and
 * SpaceDestroy free it.
 */
#include "Physics/Geom.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/KernelAllocator.h"
#include "Core/Log.h"
#include "Core/math/Quaternion.h"
#include "Physics/GeomRecord.h"

#include <new>

// Transforms are deprecated in the library but are one of the engine's geom classes.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace phys {
namespace {

// A space is a geom (its first base in the library).
dGeomID AsGeom(dSpaceID space) { return reinterpret_cast<dGeomID>(space); }

// A list change asked for during a collision pass, carried out when the pass ends.
enum class Change { Settle, Add, Remove };
// A Settle carries no space, since it finds the current one when applied. The geom is a bare
// pointer and has to stay alive until the queue is worked off.
struct DeferredChange {
    Change change;
    dSpaceID space;
    dGeomID geom;
};

int g_passDepth = 0;
tkx::Vector<DeferredChange>& Deferred()
{
    static tkx::Vector<DeferredChange> changes;
    return changes;
}

GeomRecord* RecordFor(dGeomID geom)
{
    if (GeomRecord* record = FindRecord(geom))
        return record;
    // Records are made on first need, so code that only reads must expect null from FindRecord.
    // The record occupies the library's data pointer, which is why caller data goes into userData.
    GeomRecord* record = new (tkx::Allocate(sizeof(GeomRecord))) GeomRecord();
    record->geom = geom;
    dGeomSetData(geom, record);
    return record;
}

void UnlinkDisabled(GeomRecord* record)
{
    // tome is the address of the pointer that leads to this record, either the list head or the
    // previous record's next, so unlinking needs no search and no special case for the head. Null
    // means the geom is on no disabled list.
    if (!record->tome)
        return;
    *record->tome = record->next;
    if (record->next)
        record->next->tome = record->tome;
    // Must come before the space is cleared below. The space has a record because PushDisabled
    // made one.
    --FindRecord(AsGeom(record->space))->disabledCount;
    record->next = nullptr;
    record->tome = nullptr;
    record->space = nullptr;
}

void PushDisabled(dSpaceID space, GeomRecord* record)
{
    GeomRecord* owner = RecordFor(AsGeom(space));
    record->next = owner->disabledList;
    record->tome = &owner->disabledList;
    if (owner->disabledList)
        owner->disabledList->tome = &record->next;
    owner->disabledList = record;
    ++owner->disabledCount;
    record->space = space;
}

// The library cleans a space's boxes only along the run of moved geoms at the front of its list,
// and an added geom goes to the front without being marked moved: a moved geom behind it would
// keep a stale box. Marking the added geom keeps the run whole.
void AddToSpace(dSpaceID space, dGeomID geom)
{
    dSpaceAdd(space, geom);
    dGeomMoved(geom);
}

// Puts the geom into the list of its space that matches its enabled flag.
void Settle(dGeomID geom)
{
    GeomRecord* record = FindRecord(geom);
    // Goes by the flag as it is now, not as it was when requested. A geom disabled and enabled
    // again in one pass leaves two waiting Settles, and both find it in the right list and change
    // nothing.
    if (dGeomIsEnabled(geom)) {
        if (record && record->tome) {
            // Saved first, because UnlinkDisabled clears it.
            const dSpaceID space = record->space;
            UnlinkDisabled(record);
            AddToSpace(space, geom);
        }
    } else if (const dSpaceID space = dGeomGetSpace(geom)) {
        dSpaceRemove(space, geom);
        PushDisabled(space, RecordFor(geom));
    }
}

void Add(dSpaceID space, dGeomID geom)
{
    // GeomGetSpace also finds disabled members, which the library itself regards as being in no
    // space.
    if (GeomGetSpace(geom)) {
        tkx::LogLine(tkx::LOG_ERROR, "SpaceAdd refused: the geom is in a space already");
        return;
    }
    if (dGeomIsEnabled(geom))
        AddToSpace(space, geom);
    else
        PushDisabled(space, RecordFor(geom));
}

void Remove(dSpaceID space, dGeomID geom)
{
    GeomRecord* record = FindRecord(geom);
    if (record && record->tome && record->space == space)
        UnlinkDisabled(record);
    else if (dGeomGetSpace(geom) == space)
        dSpaceRemove(space, geom);
    else
        tkx::LogLine(tkx::LOG_ERROR, "SpaceRemove refused: the geom is not in this space");
}

void Apply(const DeferredChange& change)
{
    switch (change.change) {
    case Change::Settle: Settle(change.geom); break;
    case Change::Add: Add(change.space, change.geom); break;
    case Change::Remove: Remove(change.space, change.geom); break;
    }
}

// The latest waiting change of the geom; null when none waits.
DeferredChange* LatestDeferred(dGeomID geom)
{
    tkx::Vector<DeferredChange>& changes = Deferred();
    // Searched from the back, so a later remove hides an earlier add and a following add is queued
    // behind it.
    for (size_t i = changes.size(); i-- > 0;)
        if (changes[i].geom == geom)
            return &changes[i];
    return nullptr;
}

void Request(Change change, dSpaceID space, dGeomID geom)
{
    const DeferredChange request {change, space, geom};
    if (g_passDepth == 0) {
        Apply(request);
        return;
    }
    // The geom is in no space until its waiting add is applied: a second add names where it goes.
    if (DeferredChange* latest = change == Change::Add ? LatestDeferred(geom) : nullptr;
        latest && latest->change == Change::Add) {
        latest->space = space;
        return;
    }
    Deferred().push_back(request);
}

void ReleaseRecord(dGeomID geom)
{
    GeomRecord* record = FindRecord(geom);
    if (!record)
        return;
    // Neighbours in the disabled list point into this record, so it leaves the list before its
    // memory is released.
    UnlinkDisabled(record);
    dGeomSetData(geom, nullptr);
    tkx::Release(record);
}

void PropagateToTransforms(dGeomID geom)
{
    // Transforms can be nested, so the links are followed outward; each transform's box depends on
    // the geom inside it.
    for (const GeomRecord* record = FindRecord(geom); record && record->transform;
         record = FindRecord(record->transform))
        dGeomMoved(record->transform);
}

// The inner geom leaves the transform; it is destroyed with it when the cleanup flag is set.
void ReleaseInnerGeom(dGeomID transform)
{
    const dGeomID inner = dGeomTransformGetGeom(transform);
    if (!inner)
        return;
    const bool cleanup = dGeomTransformGetCleanup(transform) != 0;
    // With cleanup on, the library would delete the inner geom itself when it is replaced, and its
    // record would be left behind. The flag is off for the swap and then restored for the next
    // inner geom.
    dGeomTransformSetCleanup(transform, 0);
    dGeomTransformSetGeom(transform, nullptr);
    dGeomTransformSetCleanup(transform, cleanup);
    // The link is cut before GeomDestroy runs, which would otherwise go back to the transform to
    // detach the geom.
    if (GeomRecord* record = FindRecord(inner))
        record->transform = nullptr;
    if (cleanup)
        GeomDestroy(inner);
}

bool RefuseDuringPass(const char* operation)
{
    if (g_passDepth == 0)
        return false;
    tkx::LogF(tkx::LOG_ERROR, "%s refused: a collision pass is running", operation);
    tkx::Assert(false, "!InCollisionPass()");
    return true;
}

}  // namespace

void EnterCollisionPass() { ++g_passDepth; }

void LeaveCollisionPass()
{
    // A Collide called from a near callback only takes the depth from 2 to 1, so the queue waits
    // for the outer walk. Changes are then applied in the order requested.
    if (--g_passDepth > 0)
        return;
    // Changes applied here may not ask for more: the pass is over.
    tkx::Vector<DeferredChange>& changes = Deferred();
    for (size_t i = 0; i < changes.size(); ++i)
        Apply(changes[i]);
    changes.clear();
}

bool InCollisionPass() { return g_passDepth > 0; }

void GeomEnable(dGeomID geom)
{
    if (dGeomIsEnabled(geom))
        return;
    // The flag changes before the request, because Settle chooses the list by it and a running
    // pass skips geoms by it.
    dGeomEnable(geom);
    Request(Change::Settle, nullptr, geom);
}

void GeomDisable(dGeomID geom)
{
    if (!dGeomIsEnabled(geom))
        return;
    dGeomDisable(geom);
    Request(Change::Settle, nullptr, geom);
}

bool GeomIsEnabled(dGeomID geom) { return dGeomIsEnabled(geom) != 0; }

void GeomSetData(dGeomID geom, void* data) { RecordFor(geom)->userData = data; }

void* GeomGetData(dGeomID geom)
{
    const GeomRecord* record = FindRecord(geom);
    return record ? record->userData : nullptr;
}

void GeomSetCallback(dGeomID geom, GeomCallback callback) { RecordFor(geom)->callback = callback; }

GeomCallback GeomGetCallback(dGeomID geom)
{
    const GeomRecord* record = FindRecord(geom);
    return record ? record->callback : nullptr;
}

dSpaceID GeomGetSpace(dGeomID geom)
{
    const GeomRecord* record = FindRecord(geom);
    // A disabled member's space is known only to its record. A geom whose add is still waiting
    // reports null.
    return record && record->tome ? record->space : dGeomGetSpace(geom);
}

void GeomHideBody(dGeomID geom) { RecordFor(geom)->flags |= GEOM_BODY_HIDDEN; }

void GeomShowBody(dGeomID geom)
{
    if (GeomRecord* record = FindRecord(geom))
        record->flags &= ~GEOM_BODY_HIDDEN;
}

dBodyID GeomGetContactBody(dGeomID geom)
{
    const GeomRecord* record = FindRecord(geom);
    // Hiding affects only this answer; the library's link between geom and body stays.
    return record && (record->flags & GEOM_BODY_HIDDEN) ? nullptr : dGeomGetBody(geom);
}

dGeomID GeomGetTransform(dGeomID geom)
{
    const GeomRecord* record = FindRecord(geom);
    return record ? record->transform : nullptr;
}

void GeomTransformSetGeom(dGeomID transform, dGeomID geom)
{
    ReleaseInnerGeom(transform);
    dGeomTransformSetGeom(transform, geom);
    // The back link lets later moves of the inner geom reach the transform.
    if (geom)
        RecordFor(geom)->transform = transform;
}

void GeomSetPosition(dGeomID geom, dReal x, dReal y, dReal z)
{
    dGeomSetPosition(geom, x, y, z);
    PropagateToTransforms(geom);
}

void GeomSetRotation(dGeomID geom, const dMatrix3 rotation)
{
    dGeomSetRotation(geom, rotation);
    PropagateToTransforms(geom);
}

void GeomSetQuaternion(dGeomID geom, const dQuaternion quaternion)
{
    dGeomSetQuaternion(geom, quaternion);
    PropagateToTransforms(geom);
}

void GeomMoved(dGeomID geom)
{
    dGeomMoved(geom);
    PropagateToTransforms(geom);
}

void ToLibraryQuaternion(const Quaternion& rotation, dQuaternion out)
{
    // The library puts w first and the engine last: the identity is (1, 0, 0, 0) there and {0, 0,
    // 0, 1} here.
    out[0] = rotation.w;
    out[1] = rotation.x;
    out[2] = rotation.y;
    out[3] = rotation.z;
}

Quaternion FromLibraryQuaternion(const dQuaternion rotation)
{
    return {float(rotation[1]), float(rotation[2]), float(rotation[3]), float(rotation[0])};
}

void GeomDestroy(dGeomID geom)
{
    if (!geom || RefuseDuringPass("GeomDestroy"))
        return;
    if (dGeomIsSpace(geom)) {
        SpaceDestroy(reinterpret_cast<dSpaceID>(geom));
        return;
    }
    if (dGeomGetClass(geom) == dGeomTransformClass)
        ReleaseInnerGeom(geom);
    if (const dGeomID transform = GeomGetTransform(geom)) {
        // This geom is itself inside a transform. Cleanup is off while it is detached, or the
        // library would delete it here and dGeomDestroy below would free it a second time.
        const int cleanup = dGeomTransformGetCleanup(transform);
        dGeomTransformSetCleanup(transform, 0);
        dGeomTransformSetGeom(transform, nullptr);
        dGeomTransformSetCleanup(transform, cleanup);
    }
    // Needs the geom alive, since it clears the geom's data pointer.
    ReleaseRecord(geom);
    dGeomDestroy(geom);
}

void SpaceDestroy(dSpaceID space)
{
    if (!space || RefuseDuringPass("SpaceDestroy"))
        return;
    if (GeomRecord* record = FindRecord(AsGeom(space))) {
        // The library does not know these members, so they are taken off by hand while the space's
        // record, which their links point into, still exists. Without cleanup they survive in no
        // space.
        while (record->disabledList) {
            const dGeomID member = record->disabledList->geom;
            UnlinkDisabled(record->disabledList);
            if (dSpaceGetCleanup(space))
                GeomDestroy(member);
        }
    }
    // Members go through GeomDestroy so that their records are freed as well. Each one leaves the
    // space as it dies, so index 0 is the next.
    if (dSpaceGetCleanup(space))
        while (dSpaceGetNumGeoms(space) > 0)
            GeomDestroy(dSpaceGetGeom(space, 0));
    ReleaseRecord(AsGeom(space));
    dSpaceDestroy(space);
}

void SpaceAdd(dSpaceID space, dGeomID geom) { Request(Change::Add, space, geom); }
void SpaceRemove(dSpaceID space, dGeomID geom) { Request(Change::Remove, space, geom); }

int SpaceGetGeomCount(dSpaceID space)
{
    const GeomRecord* record = FindRecord(AsGeom(space));
    // Three enabled and two disabled members give 5. Changes still waiting in a pass are not
    // counted yet.
    return dSpaceGetNumGeoms(space) + (record ? record->disabledCount : 0);
}

}  // namespace phys

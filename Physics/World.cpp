/*
 * Pairs each library world with a WorldRecord that keeps what the layer manages itself: damping,
 * auto-disable settings and the lists of body records. WorldCreate starts the library, applies
 * fixed defaults and attaches the record to the world; the setters and getters then work on that
 * record, not on the library's settings. Body and joint queries walk the record's enabled and
 * disabled lists on demand. WorldDestroy frees the records first and the library world last, so no
 * query may follow it.
 */
#include "Physics/World.h"

#include "Core/Allocate.h"
#include "Core/Log.h"
#include "Physics/PhysicsLibrary.h"
#include "Physics/Records.h"

#include <new>

namespace phys {
namespace {

// The library's step arena on the kernel allocator; the library keeps its reservation between
// steps, so a step in a steady world allocates nothing.
void* ArenaAllocate(dsizeint size) { return tkx::Allocate(size); }
void* ArenaShrink(void* block, dsizeint, dsizeint newSize) { return tkx::Reallocate(block, newSize); }
// The library passes the block's size too, but the kernel allocator needs only the pointer.
void ArenaRelease(void* block, dsizeint) { tkx::Release(block); }

void SetLibraryDefaults(dWorldID world)
{
    dWorldSetGravity(world, 0, 0, 0);
    // A fifth of the joint error is corrected per step; the tiny CFM softens constraints slightly,
    // which keeps the solve stable.
    dWorldSetERP(world, 0.2);
    dWorldSetCFM(world, 1e-5);
    dWorldSetQuickStepNumIterations(world, 20);
    dWorldSetQuickStepW(world, 1.3);
    // Penetration is pushed out with no speed limit, and contacts come to rest at zero depth.
    dWorldSetContactMaxCorrectingVel(world, dInfinity);
    dWorldSetContactSurfaceLayer(world, 0);
    // The layer does auto-disable and damping itself; the library's own stay off on every body.
    dWorldSetAutoDisableFlag(world, 0);
    dWorldSetDamping(world, 0, 0);
    dWorldStepMemoryFunctionsInfo memory = {sizeof memory, ArenaAllocate, ArenaShrink, ArenaRelease};
    dWorldSetStepMemoryManager(world, &memory);
}

// Releases the records only; the library bodies they point to are left alone. An empty list is
// fine.
void FreeBodies(BodyRecord* list)
{
    while (list) {
        // Read before the release, since the link lives inside the freed record.
        BodyRecord* next = list->next;
        tkx::Release(list);
        list = next;
    }
}

int Length(const BodyRecord* list)
{
    int length = 0;
    for (; list; list = list->next)
        ++length;
    return length;
}

// Walks from the head, so index 2 takes two steps to the third record. A negative index or one
// past the end gives null.
dBodyID At(const BodyRecord* list, int index)
{
    for (; list && index > 0; list = list->next)
        --index;
    return list && index == 0 ? list->body : nullptr;
}

// Distinct joints attached to the bodies of one list: a joint to another body is counted from
// the body with the lower address, a joint to the environment once.
int CountJoints(const BodyRecord* list)
{
    int count = 0;
    for (; list; list = list->next) {
        const int nodes = dBodyGetNumJoints(list->body);
        for (int i = 0; i < nodes; ++i) {
            const dJointID joint = dBodyGetJoint(list->body, i);
            const dBodyID first = dJointGetBody(joint, 0);
            // The body at the other end, whichever slot this one occupies; null means the
            // environment.
            const dBodyID other = first == list->body ? dJointGetBody(joint, 1) : first;
            // With A below B in memory, their joint counts at A (A < B) and is skipped at B. A
            // body whose record names another world is not met in this walk, so its joint counts
            // from this side.
            if (!other || RecordOf(other)->world != list->world || list->body < other)
                ++count;
        }
    }
    return count;
}

}  // namespace

// Returns null, with nothing allocated, if the library fails to start.
dWorldID WorldCreate()
{
    if (!StartLibrary())
        return nullptr;
    const dWorldID world = dWorldCreate();
    SetLibraryDefaults(world);
    WorldRecord* record = new (tkx::Allocate(sizeof(WorldRecord))) WorldRecord();
    record->world = world;
    // Thresholds are stored squared.
    record->linearThreshold = 0.001f * 0.001f;
    record->angularThreshold = 0.001f * 0.001f;
    record->idleSteps = 10;
    record->idleTime = 0;
    record->linearDamping = 0.01f;
    record->angularDamping = 0.01f;
    // The library does not own user data, so WorldDestroy has to release the record.
    dWorldSetData(world, record);
    return world;
}

// Null is ignored, and a refused call leaves the world intact.
void WorldDestroy(dWorldID world)
{
    if (!world)
        return;
    WorldRecord* record = RecordOf(world);
    if (!RefuseWhileStepping(record, "WorldDestroy"))
        return;
    // Detached bodies only cause a warning; their records are freed below all the same.
    if (record->detachedList)
        tkx::LogF(tkx::LOG_WARNING, "warning: destroying world with %d detached bodies", Length(record->detachedList));
    FreeBodies(record->enabledList);
    FreeBodies(record->disabledList);
    FreeBodies(record->detachedList);
    // Placement new built the record, so its destructor is called by hand before the memory goes
    // back.
    record->~WorldRecord();
    tkx::Release(record);
    dWorldDestroy(world);
}

void WorldSetDamping(dWorldID world, float linear, float angular)
{
    RecordOf(world)->linearDamping = linear;
    RecordOf(world)->angularDamping = angular;
}

void WorldGetDamping(dWorldID world, float* linear, float* angular)
{
    *linear = RecordOf(world)->linearDamping;
    *angular = RecordOf(world)->angularDamping;
}

void WorldSetDampingFlag(dWorldID world, bool damping) { RecordOf(world)->damping = damping; }
bool WorldGetDampingFlag(dWorldID world) { return RecordOf(world)->damping; }
void WorldSetBodyNameCallback(dWorldID world, BodyNameCallback callback) { RecordOf(world)->bodyName = callback; }

void WorldSetAutoDisableFlag(dWorldID world, bool autoDisable) { RecordOf(world)->autoDisable = autoDisable; }
bool WorldGetAutoDisableFlag(dWorldID world) { return RecordOf(world)->autoDisable; }
// A threshold of 0.5 is kept as 0.25, and the getter's square root gives 0.5 back.
void WorldSetAutoDisableLinearThreshold(dWorldID world, float threshold) { RecordOf(world)->linearThreshold = threshold * threshold; }
float WorldGetAutoDisableLinearThreshold(dWorldID world) { return dSqrt(RecordOf(world)->linearThreshold); }
void WorldSetAutoDisableAngularThreshold(dWorldID world, float threshold) { RecordOf(world)->angularThreshold = threshold * threshold; }
float WorldGetAutoDisableAngularThreshold(dWorldID world) { return dSqrt(RecordOf(world)->angularThreshold); }
void WorldSetAutoDisableSteps(dWorldID world, int steps) { RecordOf(world)->idleSteps = steps; }
int WorldGetAutoDisableSteps(dWorldID world) { return RecordOf(world)->idleSteps; }
void WorldSetAutoDisableTime(dWorldID world, float time) { RecordOf(world)->idleTime = time; }
float WorldGetAutoDisableTime(dWorldID world) { return RecordOf(world)->idleTime; }

int WorldGetBodyCount(dWorldID world) { return RecordOf(world)->bodyCount; }
// Walks the whole list, unlike the body count, which is a stored field.
int WorldGetEnabledCount(dWorldID world) { return Length(RecordOf(world)->enabledList); }
int WorldGetDisabledCount(dWorldID world) { return Length(RecordOf(world)->disabledList); }
dBodyID WorldGetEnabledBody(dWorldID world, int index) { return At(RecordOf(world)->enabledList, index); }
dBodyID WorldGetDisabledBody(dWorldID world, int index) { return At(RecordOf(world)->disabledList, index); }

int WorldGetJointCount(dWorldID world)
{
    // The address rule holds across both lists, so a joint between an enabled and a disabled body
    // is still counted once.
    return CountJoints(RecordOf(world)->enabledList) + CountJoints(RecordOf(world)->disabledList);
}

}  // namespace phys

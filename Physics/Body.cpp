/*
 * Gives each ODE body a record of its own for flags, damping, idle limits and callbacks. The
 * record occupies the body's ODE data pointer, so the caller's data is kept inside the record.
 * BodyCreate links it into the world's enabled list, and enabling or disabling moves it between
 * the two lists and raises listChanges. Creating or destroying a body is refused while its world
 * is stepping.
 */
#include "Physics/Body.h"

#include "Core/Allocate.h"
#include "Core/Assert.h"
#include "Core/Log.h"
#include "Physics/Records.h"

#include <cmath>
#include <new>

namespace phys {

// tome is the address of the pointer that leads to this record: the list head or the previous
// record's next. In A, B, C, removing B writes C into A's next and points C's tome there, with no
// search and no need for the head. A null tome means that the record is in no list, so a second
// call does nothing.
void Unlink(BodyRecord* body)
{
    if (!body->tome)
        return;
    *body->tome = body->next;
    if (body->next)
        body->next->tome = body->tome;
    body->next = nullptr;
    body->tome = nullptr;
}

// The head is taken by reference because its address is stored in tome; it must be the world's own
// field, not a copy. The body must be in no list when it comes here.
void PushFront(BodyRecord*& head, BodyRecord* body)
{
    body->next = head;
    body->tome = &head;
    if (head)
        head->tome = &body->next;
    head = body;
}

BodyRecord*& ListFor(WorldRecord* world, const BodyRecord* body)
{
    return (body->flags & BODY_DISABLED) ? world->disabledList : world->enabledList;
}

void EnableRecord(BodyRecord* body)
{
    if (!(body->flags & BODY_DISABLED))
        return;
    // The idle countdowns start again from their full values, so idle time from before the body
    // was disabled does not count.
    body->idleTimeLeft = body->idleTime;
    body->idleStepsLeft = body->idleSteps;
    body->flags &= ~BODY_DISABLED;
    if (body->world) {
        Unlink(body);
        PushFront(body->world->enabledList, body);
        ++body->world->listChanges;
        dBodyEnable(body->body);
    }
    // DisableRecord runs this same callback, so a callback tells the two cases apart by
    // BodyIsEnabled; flag and lists are already up to date when it runs.
    if (body->enabled)
        body->enabled(body->body);
}

void DisableRecord(BodyRecord* body)
{
    if (body->flags & BODY_DISABLED)
        return;
    body->flags |= BODY_DISABLED;
    if (body->world) {
        Unlink(body);
        PushFront(body->world->disabledList, body);
        ++body->world->listChanges;
        dBodyDisable(body->body);
    }
    if (body->enabled)
        body->enabled(body->body);
}

// True means that the operation may go on, false that it was refused and logged; callers return at
// once on false. A null world refuses nothing.
bool RefuseWhileStepping(const WorldRecord* world, const char* operation)
{
    if (!world || !world->stepping)
        return true;
    tkx::LogF(tkx::LOG_ERROR, "%s refused: the world is stepping", operation);
    tkx::Assert(false, "!world->stepping");
    return false;
}

dBodyID BodyCreate(dWorldID world)
{
    WorldRecord* owner = RecordOf(world);
    if (!RefuseWhileStepping(owner, "BodyCreate"))
        return nullptr;
    const dBodyID body = dBodyCreate(world);
    BodyRecord* record = new (tkx::Allocate(sizeof(BodyRecord))) BodyRecord();
    record->body = body;
    record->world = owner;
    record->origin = owner;
    PushFront(owner->enabledList, record);
    ++owner->bodyCount;
    ++owner->listChanges;
    // The record must be attached, with its origin set, before the two calls below: they find it
    // through the body and copy the origin's defaults.
    dBodySetData(body, record);
    BodySetAutoDisableDefaults(body);
    BodySetDampingDefaults(body);
    return body;
}

void BodyDestroy(dBodyID body)
{
    if (!body)
        return;
    BodyRecord* record = RecordOf(body);
    // The check uses origin, because world may be null, as the test below allows.
    if (!RefuseWhileStepping(record->origin, "BodyDestroy"))
        return;
    if (record->world) {
        --record->world->bodyCount;
        ++record->world->listChanges;
    }
    // Taken out of its list before the release, because its neighbours hold pointers to it and
    // into it.
    Unlink(record);
    tkx::Release(record);
    dBodyDestroy(body);
}

dWorldID BodyGetWorld(dBodyID body)
{
    const BodyRecord* record = RecordOf(body);
    return record->world ? record->world->world : nullptr;
}

void BodySetData(dBodyID body, void* data) { RecordOf(body)->userData = data; }
void* BodyGetData(dBodyID body) { return RecordOf(body)->userData; }

void BodyEnable(dBodyID body) { EnableRecord(RecordOf(body)); }
void BodyDisable(dBodyID body) { DisableRecord(RecordOf(body)); }
bool BodyIsEnabled(dBodyID body) { return !(RecordOf(body)->flags & BODY_DISABLED); }

namespace {

void SetFlag(dBodyID body, uint32_t flag, bool on)
{
    BodyRecord* record = RecordOf(body);
    record->flags = on ? (record->flags | flag) : (record->flags & ~flag);
}

bool HasFlag(dBodyID body, uint32_t flag) { return (RecordOf(body)->flags & flag) != 0; }

// Runs action on each joint attached to the body, from the last node to the first: an action
// that takes the joint off the body leaves the nodes before it where they are.
template <class Action> void ForEachJoint(dBodyID body, bool contactsOnly, Action action)
{
    for (int i = dBodyGetNumJoints(body) - 1; i >= 0; --i) {
        const dJointID joint = dBodyGetJoint(body, i);
        if (!contactsOnly || IsContact(joint))
            action(joint);
    }
}

}  // namespace

void BodySetFrozen(dBodyID body, bool frozen) { SetFlag(body, BODY_FROZEN, frozen); }
bool BodyIsFrozen(dBodyID body) { return HasFlag(body, BODY_FROZEN); }
void BodySetDampingFlag(dBodyID body, bool damping) { SetFlag(body, BODY_DAMPING, damping); }
bool BodyGetDampingFlag(dBodyID body) { return HasFlag(body, BODY_DAMPING); }

void BodySetDamping(dBodyID body, float linear, float angular)
{
    RecordOf(body)->linearDamping = linear;
    RecordOf(body)->angularDamping = angular;
}

void BodyGetDamping(dBodyID body, float* linear, float* angular)
{
    *linear = RecordOf(body)->linearDamping;
    *angular = RecordOf(body)->angularDamping;
}

void BodySetDampingDefaults(dBodyID body)
{
    BodyRecord* record = RecordOf(body);
    const WorldRecord* world = record->origin;
    record->linearDamping = world->linearDamping;
    record->angularDamping = world->angularDamping;
    SetFlag(body, BODY_DAMPING, world->damping);
}

void BodySetAutoDisableFlag(dBodyID body, bool autoDisable) { SetFlag(body, BODY_AUTO_DISABLE, autoDisable); }
bool BodyGetAutoDisableFlag(dBodyID body) { return HasFlag(body, BODY_AUTO_DISABLE); }
void BodySetAutoDisableLinearThreshold(dBodyID body, float threshold) { RecordOf(body)->linearThreshold = threshold * threshold; }
void BodySetAutoDisableAngularThreshold(dBodyID body, float threshold) { RecordOf(body)->angularThreshold = threshold * threshold; }

void BodySetAutoDisableSteps(dBodyID body, int steps)
{
    // Setting the limit also restarts the countdown, so steps already counted are forgotten.
    RecordOf(body)->idleSteps = steps;
    RecordOf(body)->idleStepsLeft = steps;
}

void BodySetAutoDisableTime(dBodyID body, float time)
{
    RecordOf(body)->idleTime = time;
    RecordOf(body)->idleTimeLeft = time;
}

void BodySetAutoDisableDefaults(dBodyID body)
{
    BodyRecord* record = RecordOf(body);
    const WorldRecord* world = record->origin;
    // Copied without squaring, so the world's thresholds must already be squares.
    record->linearThreshold = world->linearThreshold;
    record->angularThreshold = world->angularThreshold;
    record->idleTime = record->idleTimeLeft = world->idleTime;
    record->idleSteps = record->idleStepsLeft = world->idleSteps;
    SetFlag(body, BODY_AUTO_DISABLE, world->autoDisable);
}

BodyAutoDisableState BodyGetAutoDisableState(dBodyID body)
{
    const BodyRecord* record = RecordOf(body);
    return {std::sqrt(record->linearThreshold), std::sqrt(record->angularThreshold), record->idleTime,
            record->idleSteps,                  record->idleTimeLeft,                 record->idleStepsLeft};
}

void BodySetMovedCallback(dBodyID body, BodyCallback callback) { RecordOf(body)->moved = callback; }
BodyCallback BodyGetMovedCallback(dBodyID body) { return RecordOf(body)->moved; }
void BodySetPreStepCallback(dBodyID body, BodyCallback callback) { RecordOf(body)->preStep = callback; }
BodyCallback BodyGetPreStepCallback(dBodyID body) { return RecordOf(body)->preStep; }
void BodySetEnabledCallback(dBodyID body, BodyCallback callback) { RecordOf(body)->enabled = callback; }

uint32_t BodyGetFlags(dBodyID body)
{
    // The stored flags are copied and completed with what ODE holds itself; the added bits are not
    // written back to the record.
    uint32_t flags = RecordOf(body)->flags;
    if (dBodyGetFiniteRotationMode(body))
        flags |= BODY_FINITE_ROTATION;
    dVector3 axis;
    dBodyGetFiniteRotationAxis(body, axis);
    if (axis[0] != 0 || axis[1] != 0 || axis[2] != 0)
        flags |= BODY_FINITE_ROTATION_AXIS;
    // ODE reports gravity as on, while the flag means off, hence the negation.
    if (!dBodyGetGravityMode(body))
        flags |= BODY_NO_GRAVITY;
    return flags;
}

void BodyDetachContactJoints(dBodyID body)
{
    // Attaching a joint to two null bodies takes it off this one but does not destroy it.
    ForEachJoint(body, true, [](dJointID joint) { dJointAttach(joint, nullptr, nullptr); });
}

void BodyDetachAllJoints(dBodyID body)
{
    ForEachJoint(body, false, [](dJointID joint) { dJointAttach(joint, nullptr, nullptr); });
}

void BodyDestroyAllJoints(dBodyID body)
{
    ForEachJoint(body, false, JointDestroy);
}

void JointDetach(dJointID joint) { dJointAttach(joint, nullptr, nullptr); }

void JointDestroy(dJointID joint)
{
    for (int side = 0; side < 2; ++side)
        if (const BodyRecord* body = RecordOf(dJointGetBody(joint, side))) {
            // The first attached body settles a refusal before anything is erased, so a refused
            // joint stays whole. A side with no body is passed over.
            if (!RefuseWhileStepping(body->origin, "JointDestroy"))
                return;
            // Erased before the joint is destroyed, so that detachedJoints does not keep a dead
            // id.
            body->origin->detachedJoints.erase(joint);
        }
    dJointDestroy(joint);
}

}  // namespace phys

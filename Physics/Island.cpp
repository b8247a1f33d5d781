// In the library a body can't leave its world, so a detached island stays there out of reach:
// its bodies are disabled, its joints other than contacts are disabled (and enabled again when
// it comes back), and contact joints are cut loose from its bodies, so that no step pulls it in.
#include "Physics/Island.h"

#include "Core/Log.h"
#include "Physics/Records.h"

namespace phys {
namespace {

dBodyID OtherBody(dJointID joint, dBodyID body)
{
    const dBodyID first = dJointGetBody(joint, 0);
    return first == body ? dJointGetBody(joint, 1) : first;
}

// A contact of a detached body keeps only its side in the world: a grouped contact goes with its
// group; any other is destroyed (the library refuses to destroy a grouped joint).
void CutContact(dJointID joint)
{
    const dBodyID first = dJointGetBody(joint, 0);
    const dBodyID second = dJointGetBody(joint, 1);
    const BodyRecord* firstRecord = RecordOf(first);
    const BodyRecord* secondRecord = RecordOf(second);
    dJointAttach(joint, firstRecord && firstRecord->world ? first : nullptr,
                 secondRecord && secondRecord->world ? second : nullptr);
    dJointDestroy(joint);
}

}  // namespace

void BodyDetachIsland(dBodyID handle)
{
    BodyRecord* start = RecordOf(handle);
    WorldRecord* world = start->world;
    if (!world || !RefuseWhileStepping(world, "BodyDetachIsland"))
        return;
    tkx::Vector<BodyRecord*> work {start};
    tkx::Set<dJointID> contacts;
    tkx::Set<dJointID> joints;
    while (!work.empty()) {
        BodyRecord* body = work.back();
        work.pop_back();
        if (!body->world)
            continue;
        Unlink(body);
        --world->bodyCount;
        ++world->listChanges;
        body->world = nullptr;
        PushFront(world->detachedList, body);
        dBodyDisable(body->body);
        const int nodes = dBodyGetNumJoints(body->body);
        for (int i = 0; i < nodes; ++i) {
            const dJointID joint = dBodyGetJoint(body->body, i);
            if (IsContact(joint)) {
                contacts.insert(joint);
                continue;
            }
            joints.insert(joint);
            BodyRecord* other = RecordOf(OtherBody(joint, body->body));
            if (other && other->world)
                work.push_back(other);
        }
    }
    for (const dJointID joint : contacts)
        CutContact(joint);
    for (const dJointID joint : joints)
        if (dJointIsEnabled(joint)) {
            dJointDisable(joint);
            world->detachedJoints.insert(joint);
        }
}

void BodyAttachIsland(dBodyID handle, dWorldID target)
{
    BodyRecord* start = RecordOf(handle);
    if (start->world)
        return;
    WorldRecord* world = target ? RecordOf(target) : nullptr;
    if (world != start->origin) {
        tkx::LogLine(tkx::LOG_ERROR, "BodyAttachIsland: an island can only go back into the world it came from");
        return;
    }
    if (!RefuseWhileStepping(world, "BodyAttachIsland"))
        return;
    tkx::Vector<BodyRecord*> work {start};
    tkx::Set<dJointID> joints;
    while (!work.empty()) {
        BodyRecord* body = work.back();
        work.pop_back();
        if (body->world)
            continue;
        Unlink(body);
        body->world = world;
        PushFront(ListFor(world, body), body);
        ++world->bodyCount;
        ++world->listChanges;
        if (!(body->flags & BODY_DISABLED))
            dBodyEnable(body->body);
        const int nodes = dBodyGetNumJoints(body->body);
        for (int i = 0; i < nodes; ++i) {
            const dJointID joint = dBodyGetJoint(body->body, i);
            if (IsContact(joint))
                continue;
            joints.insert(joint);
            BodyRecord* other = RecordOf(OtherBody(joint, body->body));
            if (other && !other->world)
                work.push_back(other);
        }
    }
    for (const dJointID joint : joints)
        if (world->detachedJoints.erase(joint))
            dJointEnable(joint);
}

}  // namespace phys

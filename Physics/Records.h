// The layer's own records beside the library's world and body (internal to Physics/). The
// library's user-data slot of each world and body points at its record; the game's user data
// lives in the record.
#pragma once
#include "Core/KernelAllocator.h"
#include "Physics/Body.h"
#include "Physics/World.h"

#include <ode/ode.h>

namespace phys {

struct WorldRecord;

struct BodyRecord {
    dBodyID body = nullptr;
    WorldRecord* world = nullptr;   // null while detached
    WorldRecord* origin = nullptr;  // the library world the body lives in
    // Links of the list that holds the body (enabled, disabled, or the origin's detached list).
    BodyRecord* next = nullptr;
    BodyRecord** tome = nullptr;
    void* userData = nullptr;
    uint32_t flags = 0;  // BODY_DISABLED, BODY_AUTO_DISABLE, BODY_FROZEN, BODY_DAMPING
    float linearDamping = 0;
    float angularDamping = 0;
    float linearThreshold = 0;  // squared
    float angularThreshold = 0; // squared
    float idleTime = 0;
    int idleSteps = 0;
    float idleTimeLeft = 0;
    int idleStepsLeft = 0;
    BodyCallback moved = nullptr;
    BodyCallback preStep = nullptr;
    BodyCallback enabled = nullptr;
    int tag = 0;  // non-zero while the step's island search has taken the body
    bool pulledIn = false;  // disabled when the step took it into an island
    // Pose and velocities before the library's step, for the layer's own integration.
    dVector3 savedPosition = {};
    dQuaternion savedQuaternion = {};
    dVector3 savedLinearVelocity = {};
    dVector3 savedAngularVelocity = {};
};

// One island of a step: its bodies in island order, and its joint count.
struct IslandRange {
    int first = 0;
    int count = 0;
    int joints = 0;
    int constraintRows = 0;  // estimated from the joint types
};

struct WorldRecord {
    dWorldID world = nullptr;
    BodyRecord* enabledList = nullptr;
    BodyRecord* disabledList = nullptr;
    BodyRecord* detachedList = nullptr;
    int bodyCount = 0;
    float linearThreshold = 0;  // squared
    float angularThreshold = 0; // squared
    float idleTime = 0;
    int idleSteps = 0;
    bool autoDisable = false;
    float linearDamping = 0;
    float angularDamping = 0;
    bool damping = false;
    BodyNameCallback bodyName = nullptr;
    bool stepping = false;
    // Grows on every list move, so the step sees when a callback enabled or disabled a body.
    unsigned listChanges = 0;
    // The step's working storage, kept between steps so that a step allocates nothing.
    tkx::Vector<BodyRecord*> islandBodies;
    tkx::Vector<BodyRecord*> searchStack;
    tkx::Vector<IslandRange> islands;
    // Joints that taking an island out disabled in the library, enabled again when it comes back.
    tkx::Set<dJointID> detachedJoints;
};

inline WorldRecord* RecordOf(dWorldID world) { return static_cast<WorldRecord*>(dWorldGetData(world)); }
inline BodyRecord* RecordOf(dBodyID body) { return body ? static_cast<BodyRecord*>(dBodyGetData(body)) : nullptr; }

inline bool IsContact(dJointID joint) { return dJointGetType(joint) == dJointTypeContact; }

// Unlinks the body from the list that holds it, in constant time.
void Unlink(BodyRecord* body);
// Inserts the body at the head of the list.
void PushFront(BodyRecord*& head, BodyRecord* body);
// The list of its world that matches the body's disabled bit.
BodyRecord*& ListFor(WorldRecord* world, const BodyRecord* body);
// The state changes of enabling and disabling, with list move and callback.
void EnableRecord(BodyRecord* body);
void DisableRecord(BodyRecord* body);
// Refuses (with an assertion) a change of the world's bodies, joints or islands while it steps.
bool RefuseWhileStepping(const WorldRecord* world, const char* operation);

}  // namespace phys

// Rigid bodies of the physics layer. Besides the library's body, a body has an enabled bit that
// decides which of its world's lists holds it, a frozen bit (the step leaves its pose and
// velocities as they are), its own damping factors with a damping bit, an auto-disable countdown,
// and three notifications: enabled (after every change between enabled and disabled), pre-step
// (before its island is solved, to add forces) and moved (after it has been integrated).
// Physical game objects own one body each; vehicle parts install pre-step callbacks.
#pragma once
#include <ode/common.h>

#include <cstdint>

namespace phys {

using BodyCallback = void (*)(dBodyID body);

// Bits of the body flag word as the physics dump writes it.
enum BodyFlag : uint32_t {
    BODY_FINITE_ROTATION = 1,
    BODY_FINITE_ROTATION_AXIS = 2,
    BODY_DISABLED = 4,
    BODY_NO_GRAVITY = 8,
    BODY_AUTO_DISABLE = 0x10,
    BODY_FROZEN = 0x8000,
    BODY_DAMPING = 0x10000,
};

// A new enabled body at the head of the world's enabled list, with the world's auto-disable and
// damping defaults and no callbacks.
dBodyID BodyCreate(dWorldID world);
// Frees the body, in a world or detached; its joints are detached from it.
void BodyDestroy(dBodyID body);
// The world that holds the body; null while it is detached.
dWorldID BodyGetWorld(dBodyID body);

void BodySetData(dBodyID body, void* data);
void* BodyGetData(dBodyID body);

// Enabling resets the auto-disable countdown. Each real change moves the body to the head of
// the other list (when it is in a world) and calls the enabled callback once.
void BodyEnable(dBodyID body);
void BodyDisable(dBodyID body);
bool BodyIsEnabled(dBodyID body);

void BodySetFrozen(dBodyID body, bool frozen);
bool BodyIsFrozen(dBodyID body);

void BodySetDampingFlag(dBodyID body, bool damping);
bool BodyGetDampingFlag(dBodyID body);
void BodySetDamping(dBodyID body, float linear, float angular);
void BodyGetDamping(dBodyID body, float* linear, float* angular);
// Copies the world's default damping factors and flag.
void BodySetDampingDefaults(dBodyID body);

void BodySetAutoDisableFlag(dBodyID body, bool autoDisable);
bool BodyGetAutoDisableFlag(dBodyID body);
void BodySetAutoDisableLinearThreshold(dBodyID body, float threshold);
void BodySetAutoDisableAngularThreshold(dBodyID body, float threshold);
void BodySetAutoDisableSteps(dBodyID body, int steps);
void BodySetAutoDisableTime(dBodyID body, float time);
// Copies the world's auto-disable settings and restarts the countdown.
void BodySetAutoDisableDefaults(dBodyID body);

// The auto-disable settings (thresholds as they were set) and the countdown, for the physics dump
// and saved games.
struct BodyAutoDisableState {
    float linearThreshold;
    float angularThreshold;
    float idleTime;
    int idleSteps;
    float idleTimeLeft;
    int idleStepsLeft;
};
BodyAutoDisableState BodyGetAutoDisableState(dBodyID body);

void BodySetMovedCallback(dBodyID body, BodyCallback callback);
BodyCallback BodyGetMovedCallback(dBodyID body);
void BodySetPreStepCallback(dBodyID body, BodyCallback callback);
BodyCallback BodyGetPreStepCallback(dBodyID body);
void BodySetEnabledCallback(dBodyID body, BodyCallback callback);

// The flag word of BodyFlag bits, composed from the body's state.
uint32_t BodyGetFlags(dBodyID body);

// Contact joints attached to the body are cut loose from both their bodies (not destroyed).
void BodyDetachContactJoints(dBodyID body);
// Every joint attached to the body is cut loose from both its bodies.
void BodyDetachAllJoints(dBodyID body);
// Every joint attached to the body that is not in a joint group is destroyed.
void BodyDestroyAllJoints(dBodyID body);
void JointDetach(dJointID joint);
// Destroys a joint that is not in a joint group (a grouped joint goes with its group).
void JointDestroy(dJointID joint);

}  // namespace phys

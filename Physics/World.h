// Rigid-body worlds of the physics layer. A world keeps its bodies in two lists, enabled and
// disabled, so that sleeping bodies are left out of the step's island search and of the
// auto-disable pass; it also holds the defaults that new bodies take (damping, auto-disable)
// and the body-name callback used by diagnostics. The live game world creates one world, sets
// its parameters and steps it once per physics tick.
//
// Handles are the library's own (dWorldID, dBodyID, dJointID): joints, masses, forces, gravity,
// ERP and CFM are set through the library directly. What this layer replaces (creation and
// destruction of worlds and bodies, stepping, enabling, auto-disable, damping, user data, joint
// destruction) is called only through here.
#pragma once
#include <ode/common.h>

namespace phys {

// Display name of a body's user data (the game object), for diagnostics.
using BodyNameCallback = const char* (*)(void* userData);

// A new world with the engine's defaults: gravity 0, ERP 0.2, CFM 1e-5, auto-disable off with
// thresholds 0.001, 10 idle steps and idle time 0, damping 0.01/0.01 off, QuickStep 20/1.3,
// unlimited correcting velocity, surface layer 0. Starts the library on first use; null when
// it can't be started.
dWorldID WorldCreate();
// Frees the world with every body of both lists and its joints. Bodies detached from it and
// never put back are freed with it (with a warning line): their handles end here too.
void WorldDestroy(dWorldID world);

void WorldSetDamping(dWorldID world, float linear, float angular);
void WorldGetDamping(dWorldID world, float* linear, float* angular);
void WorldSetDampingFlag(dWorldID world, bool damping);
bool WorldGetDampingFlag(dWorldID world);
void WorldSetBodyNameCallback(dWorldID world, BodyNameCallback callback);

// Auto-disable defaults for new bodies; thresholds are velocities (kept squared).
void WorldSetAutoDisableFlag(dWorldID world, bool autoDisable);
bool WorldGetAutoDisableFlag(dWorldID world);
void WorldSetAutoDisableLinearThreshold(dWorldID world, float threshold);
float WorldGetAutoDisableLinearThreshold(dWorldID world);
void WorldSetAutoDisableAngularThreshold(dWorldID world, float threshold);
float WorldGetAutoDisableAngularThreshold(dWorldID world);
void WorldSetAutoDisableSteps(dWorldID world, int steps);
int WorldGetAutoDisableSteps(dWorldID world);
void WorldSetAutoDisableTime(dWorldID world, float time);
float WorldGetAutoDisableTime(dWorldID world);

// Bodies of both lists, and the distinct joints attached to them.
int WorldGetBodyCount(dWorldID world);
int WorldGetJointCount(dWorldID world);
int WorldGetEnabledCount(dWorldID world);
int WorldGetDisabledCount(dWorldID world);
// Bodies of one list from its head (the most recently inserted first); null past the end.
dBodyID WorldGetEnabledBody(dWorldID world, int index);
dBodyID WorldGetDisabledBody(dWorldID world, int index);

// Checks the world's lists: no loops, back-pointers, counts, world pointers, the disabled bit
// matching the list, the library body pointing back at its record. Each failure is logged at
// error level and asserted; returns the number of failures.
int WorldCheck(dWorldID world);

// One step of size h: the auto-disable pass, then every island of enabled bodies (disabled
// bodies jointed to them are woken up and taken in). Both entries do exactly the same.
void WorldStep(dWorldID world, float h);
void WorldQuickStep(dWorldID world, float h);

}  // namespace phys

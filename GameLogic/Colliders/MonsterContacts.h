// The contact handlers (ContactHandlers.h) of zombies and physic units with each other, with
// vehicles, shells and blast waves. The monsters answer through IZombie and IPhysicUnit
// (ContactTargets.h), blast waves and shells through IBlastWave and IShell (ShellTargets.h); the
// handlers' rows join the live world's table when the monster classes are registered.
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

// Two zombies touch only while both stand, wander or chase.
int ZombieZombieContact(Object* zombie, Object* other, dContact* contacts, int* count, bool swapped);
// A vehicle (its part or wheel) faster than 1 along the first contact floors the zombie with 3 x
// the speed as piercing damage; slower, the player's vehicle makes it attack.
int ZombieVehicleContact(Object* zombie, Object* vehicle, dContact* contacts, int* count, bool swapped);
// A plasma bunch ignites the zombie, other shells explode or draw their tracer; a shell with a
// gun owner deals its damage and knocks the zombie; the gun's hit effect plays and every shell
// but a plasma bunch goes.
int ZombieShellContact(Object* zombie, Object* shell, dContact* contacts, int* count, bool swapped);
// A wave of a gun's owner deals its damage less by the distance; the wave floors the zombie.
int ZombieBlastWaveContact(Object* zombie, Object* wave, dContact* contacts, int* count, bool swapped);
// A shell kills the unit with a hit of strength ai_ragdoll_shell_coeff.
int PhysicUnitShellContact(Object* unit, Object* shell, dContact* contacts, int* count, bool swapped);
// A blast wave kills the unit with a hit from its centre.
int PhysicUnitBlastWaveContact(Object* unit, Object* wave, dContact* contacts, int* count, bool swapped);
// A light touch (shallower than 0.2 and slower than 0.1) makes the unit flinch; more kills it.
int PhysicUnitVehicleContact(Object* unit, Object* vehicle, dContact* contacts, int* count, bool swapped);

}  // namespace ai

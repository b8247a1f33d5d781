// The contact of a vehicle part, a wheel or a shell (A) with a breakable object (B): shells
// explode and may leave the breakable's blast wave; a vehicle's hit damages the vehicle (a wheel's
// does not) and, with energy above the breakable's CriticalHitEnergy or on a TriggersOnVehicle
// object, breaks or destroys it, possibly throwing the vehicle off and paying the player a bonus;
// slower grazes play the breakable's hit effect. A vehicle drives through what it smashed, so the
// contact is refused then.
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

int BreakableObjectContact(Object* first, Object* breakable, dContact* contacts, int* count, bool swapped);

}  // namespace ai

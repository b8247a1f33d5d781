// The contact handler (ContactHandlers.h) of a shell and water: the water-hit effect of the
// gun's explosion kind plays at the first contact and the shell goes. Water carries nothing. A
// null object, one that is no shell or a shell without gun prototype is asserted and left alone.
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

int ShellWaterContact(Object* shell, Object* water, dContact* contacts, int* count, bool swapped);

}  // namespace ai

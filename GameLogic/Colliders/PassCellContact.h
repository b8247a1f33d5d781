// The contact handler (ContactHandlers.h) of a vehicle part and a cell of the player's pass map.
// Only the local player's vehicle meets the cells (any vehicle while the game lists no player).
// An unpassable cell is an invisible wall: its contacts get the pass map's unpassable surface of
// the global properties and keep only the horizontal pushes. A soft cell slows the vehicle by
// PlayerPassMapSoftResistance and makes no contact.
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

int PartPassCellContact(Object* part, Object* cell, dContact* contacts, int* count, bool swapped);

}  // namespace ai

// How fast the two geoms of a contact close in along its normal: the velocities of their bodies
// at the contact point (a geom without body stands still), the second's less the first's, along
// the unit normal; 0 when they move apart. The monster handlers read it.
#pragma once
#include <ode/contact.h>

namespace ai {

float GetApproachSpeed(const dContact& contact);

}  // namespace ai

// Taking a body's island out of its world and putting it back. The island is the body, every
// body reached from it through joints other than contacts, and those joints. While out, no step,
// auto-disable pass or island search sees it; poses, velocities, flags, callbacks, geoms and the
// joints between its bodies stay as they were. Physical game objects switch their physics off
// and on with it.
#pragma once
#include <ode/common.h>

namespace phys {

// Nothing when the body is in no world. Contact joints are not carried: those in a joint group
// stay with their other body until the group is emptied, the others are destroyed.
void BodyDetachIsland(dBodyID body);
// Nothing when the body is in a world already. An island goes back only into the world it came
// from; another world is refused with an error line.
void BodyAttachIsland(dBodyID body, dWorldID world);

}  // namespace phys

// The contact handler of shells (ContactHandlers.h): a rocket, mortar shell, bullet or mine
// meeting an object, a wheel, a body part, scenery, a road, a bare geom or a mine. The shell
// explodes, hands the hit to its own hit processing (not on its shooter, not on its own side
// outside a network server game), pushes the target of a rocket, spawns the impact effect that
// the ground or target and the gun's explosion kind choose, and is removed. Only a mine resting
// on scenery keeps its contacts. Bullets come here at once through
// DynamicScene::ResolveInstantHit.
#pragma once
#include <ode/contact.h>

class Object;

namespace ai {

int ShellContact(Object* shell, Object* other, dContact* contacts, int* count, bool swapped);

}  // namespace ai

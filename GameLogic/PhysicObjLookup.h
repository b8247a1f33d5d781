// The game's side of the engine's physic object lookup (Engine/PhysicObjLookup.h): the object
// container's live physic objects by id, with their position and rotation. The game logic
// installs it in the game interface record for its lifetime.
#pragma once

namespace ai {

void InstallPhysicObjLookup();
void RemovePhysicObjLookup();

}  // namespace ai

// The game's side of the particle splinters (Engine/particles/ParticleSplinters.h): a
// "PhysicModel" effect asks the game logic for the network mode, makes its splinters from the
// prototype "particleSplinter" through the object container and reads their times from the
// global properties. An object whose class does not offer the splinter interface is left as
// it was made. The game logic installs the host for its lifetime.
#pragma once

namespace ai {

void InstallParticleSplinterHost();
void RemoveParticleSplinterHost();

}  // namespace ai
